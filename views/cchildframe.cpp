/*
 * Steps in when a page's frame is deactivated, closed or asked for the idle message. Leaving a
 * page first updates the document's views with the recalculation hint, then checks for a pending
 * field. If one remains, the focus is pulled back and the base class is not told of the
 * deactivation.
 */
#include <views/cchildframe.h>

#include <views/ckodalview.h>

#include <core/interfacesdocumento.h>
#include <platform/ui/cdocument.h>
#include <platform/ui/cframewnd.h>
#include <platform/ui/constantes.h>
#include <platform/ui/cview.h>
#include <views/itextoestado.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

namespace {
// The focus and a click at (1, 1), posted so they arrive after the activation change.
void recuperaFoco(QWidget* vista)
{
    // The view is the timer's context, so the call is dropped if the view is destroyed first.
    QTimer::singleShot(0, vista, [vista] {
        vista->setFocus();
        const QPointF p(1, 1);
        QMouseEvent pulsa(QEvent::MouseButtonPress, p, vista->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(vista, &pulsa);
    });
}
}  // namespace

CChildFrame::CChildFrame() = default;

void CChildFrame::OnMDIActivate(bool activar, CMDIChildWnd* activado, CMDIChildWnd* desactivado)
{
    if (activar || !GetActiveView())
        return CSpawnMDIChildWnd::OnMDIActivate(activar, activado, desactivado);
    CView* vista = GetActiveView();
    auto* pagina = dynamic_cast<IVistaPagina*>(vista);
    if (!pagina) {
        recuperaFoco(vista);
        return;
    }
    if (CDocument* doc = vista->GetDocument())
        doc->UpdateAllViews(nullptr, HINT_RECALCULA);
    // Read after the update, so the answer reflects the recalculated page.
    if (vista->isVisible() && pagina->CampoPendiente() != 0) {
        recuperaFoco(vista);
        return;
    }
    CSpawnMDIChildWnd::OnMDIActivate(activar, activado, desactivado);
}

bool CChildFrame::OnClose()
{
    // A false DestroyWindow stops the close before the base class acts.
    if (auto* pagina = dynamic_cast<CKodalView*>(GetActiveView()); pagina && !pagina->DestroyWindow())
        return false;
    return CSpawnMDIChildWnd::OnClose();
}

bool CChildFrame::OnSetMessageString(int id)
{
    if (id != AFX_IDS_IDLEMESSAGE)
        return false;
    CView* vista = GetActiveView();
    // Without a view the message counts as handled; a view lacking ITextoEstado leaves it to the
    // caller.
    if (!vista)
        return true;
    auto* texto = dynamic_cast<ITextoEstado*>(vista);
    if (!texto)
        return false;
    texto->MuestraTextoEstado(texto->CampoActual(), 0);
    if (CFrameWnd* marco = MarcoDe(this)) {
        marco->m_nIDTracking = AFX_IDS_IDLEMESSAGE;
        marco->m_nIDLastMessage = AFX_IDS_IDLEMESSAGE;
    }
    return true;
}
