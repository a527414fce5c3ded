/*
 * Carries the application from start-up to exit. The constructor takes the current windows
 * context, or makes one, and registers the application there; Run then goes through InitInstance,
 * the message loop and ExitInstance. Requests to save or close documents pass through the
 * templates held here. An event filter on the QApplication watches windows hide and gives the
 * activation back.
 */
#include <platform/ui/cwinapp.h>

#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/cdoctemplate.h>
#include <platform/ui/cframewnd.h>

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// When a window of the program closes and none of its windows is left active (there is no window
// manager to choose one), the activation goes to the modal window still open, else to the closed
// window's owner, else to the main window: the keyboard keeps working without a click.
class DevuelveActivacion : public QObject {
public:
    explicit DevuelveActivacion(CWinApp& app) : m_app(app) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::Hide || !objeto->isWidgetType())
            return false;
        auto* ventana = static_cast<QWidget*>(objeto);
        if (!ventana->isWindow() || (ventana->windowType() != Qt::Dialog && ventana->windowType() != Qt::Window))
            return false;
        QPointer<QWidget> dueno = ventana->parentWidget() ? ventana->parentWidget()->window() : nullptr;
        // Waits for the event loop, when the hide is over and Qt may have activated another
        // window. The owner can be destroyed in between, hence the QPointer.
        QTimer::singleShot(0, this, [this, dueno] {
            if (QApplication::activeWindow())
                return;
            QWidget* destino = QApplication::activeModalWidget();
            if (!destino && dueno && dueno->isVisible())
                destino = dueno;
            if (!destino && m_app.m_pMainWnd && m_app.m_pMainWnd->isVisible())
                destino = m_app.m_pMainWnd;
            if (destino)
                destino->activateWindow();
        });
        return false;
    }

private:
    CWinApp& m_app;
};

}  // namespace

CWinApp::CWinApp()
{
    if (!CContextoVentanas::HayActual())
        m_ventanasPropias = std::make_unique<CContextoVentanas>();
    m_ventanas = &CContextoVentanas::Actual();
    m_ventanas->PonAplicacion(this);
    if (auto* qt = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        m_devuelveActivacion = std::make_unique<DevuelveActivacion>(*this);
        qt->installEventFilter(m_devuelveActivacion.get());
    }
}

CWinApp::~CWinApp()
{
    DestruyeVentanaPrincipal();
    m_plantillas.clear();
    // Another application may have registered in the context since; its entry stays.
    if (m_ventanas->aplicacion() == this)
        m_ventanas->PonAplicacion(nullptr);
}

int CWinApp::Run()
{
    // Closing the last window does not end the loop; it runs until something quits it explicitly.
    QApplication::setQuitOnLastWindowClosed(false);
    if (!InitInstance()) {
        DestruyeVentanaPrincipal();
        return ExitInstance();
    }
    // A start-up that succeeds without a main window skips the loop and goes straight to
    // ExitInstance.
    if (m_pMainWnd)
        m_codigoSalida = QApplication::exec();
    DestruyeVentanaPrincipal();
    return ExitInstance();
}

void CWinApp::DestruyeVentanaPrincipal()
{
    // The pointer is cleared first, so code that runs during DestroyWindow finds no main window
    // and a nested call does nothing.
    CFrameWnd* marco = std::exchange(m_pMainWnd, nullptr);
    if (marco) {
        marco->DestroyWindow();
        delete marco;
    }
}

void CWinApp::WinHelp(unsigned datos, unsigned comando)
{
    m_ventanas->escritorio().Ayuda(m_pszHelpFilePath, datos, comando);
}

void CWinApp::AddDocTemplate(std::unique_ptr<CDocTemplate> plantilla) { m_plantillas.push_back(std::move(plantilla)); }

void CWinApp::BorraPlantillas()
{
    CloseAllDocuments();
    m_plantillas.clear();
}

bool CWinApp::SaveAllModified()
{
    // Stops at the first refusal; later templates are not asked.
    for (auto& p : m_plantillas)
        if (!p->SaveAllModified())
            return false;
    return true;
}

void CWinApp::CloseAllDocuments()
{
    for (auto& p : m_plantillas)
        p->CloseAllDocuments();
}
