/*
 * Gives views their defaults: finding the child frame, repainting whole on a document's hint, and
 * drawing through a CDC around the painter.
 */
#include <platform/ui/cview.h>

#include <platform/ui/cdc.h>
#include <platform/ui/cdocument.h>
#include <platform/ui/cmdichildwnd.h>

#include <QPainter>

CView::CView(QWidget* padre) : QWidget(padre) { setFocusPolicy(Qt::StrongFocus); }

CView::~CView()
{
    // The document must drop its pointer to the view before the view is gone.
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

CMDIChildWnd* CView::GetParentFrame() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* marco = dynamic_cast<CMDIChildWnd*>(w))
            return marco;
    return nullptr;
}

void CView::OnUpdate(CView*, long, void*) { update(); }

void CView::OnDraw(CDC*) {}

void CView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    CDC dc(p);
    OnDraw(&dc);
}
