#pragma once

#include <platform/ui/cview.h>

class QTreeWidget;

/// The templates' view class: a plain tree view; the documents show their pages in page views.
class CLeftView : public CView {
public:
    explicit CLeftView(QWidget* padre = nullptr);
    QTreeWidget* arbol() const { return m_arbol; }

private:
    QTreeWidget* m_arbol;
};
