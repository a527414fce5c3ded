#include <platform/ui/cwinapp.h>

#include <platform/ui/cdoctemplate.h>
#include <platform/ui/cframewnd.h>
#include <platform/ui/servicios.h>

#include <QApplication>

namespace {
CWinApp* g_app = nullptr;
}

CWinApp::CWinApp() { g_app = this; }

CWinApp::~CWinApp()
{
    DestruyeVentanaPrincipal();
    m_plantillas.clear();
    if (g_app == this)
        g_app = nullptr;
}

CWinApp* CWinApp::instancia() { return g_app; }

CFrameWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

int CWinApp::Run()
{
    QApplication::setQuitOnLastWindowClosed(false);
    if (!InitInstance()) {
        DestruyeVentanaPrincipal();
        return ExitInstance();
    }
    if (m_pMainWnd)
        m_codigoSalida = QApplication::exec();
    DestruyeVentanaPrincipal();
    return ExitInstance();
}

void CWinApp::DestruyeVentanaPrincipal()
{
    CFrameWnd* marco = std::exchange(m_pMainWnd, nullptr);
    if (marco) {
        marco->DestroyWindow();
        delete marco;
    }
}

void CWinApp::WinHelp(unsigned datos, unsigned comando)
{
    servicios::escritorio().Ayuda(m_pszHelpFilePath, datos, comando);
}

void CWinApp::AddDocTemplate(std::unique_ptr<CDocTemplate> plantilla) { m_plantillas.push_back(std::move(plantilla)); }

void CWinApp::BorraPlantillas()
{
    CloseAllDocuments();
    m_plantillas.clear();
}

bool CWinApp::SaveAllModified()
{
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
