/*
 * Fills the view with one tree control and passes it the focus the view receives.
 */
#include <platform/ui/ctreeview.h>

#include <platform/ui/ctreectrl.h>

#include <QVBoxLayout>

CTreeView::CTreeView(QWidget* padre) : CView(padre), m_arbol(new CTreeCtrl(this))
{
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(m_arbol);
    setFocusProxy(m_arbol);
}
