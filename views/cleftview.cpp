/*
 * Fills the view with one tree without a header, laid out edge to edge.
 */
#include <views/cleftview.h>

#include <QTreeWidget>
#include <QVBoxLayout>

CLeftView::CLeftView(QWidget* padre) : CView(padre), m_arbol(new QTreeWidget(this))
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_arbol);
    m_arbol->setHeaderHidden(true);
}
