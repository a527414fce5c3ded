#pragma once

#include <platform/ui/cview.h>

class CTreeCtrl;

/// A view that is a tree window filling the view.
class CTreeView : public CView {
public:
    explicit CTreeView(QWidget* padre = nullptr);

    CTreeCtrl& GetTreeCtrl() const { return *m_arbol; }

private:
    CTreeCtrl* m_arbol;
};
