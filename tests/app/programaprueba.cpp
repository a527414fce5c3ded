#include "programaprueba.h"

#include <app/instalacion.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/cdlgmensaje.h>
#include <shell/cgestordeclaraciones.h>
#include <shell/crentaapp.h>
#include <views/cmainframe.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>

namespace {

class EntornoQt : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char nombre[] = "app_test";
        static char* argv[] = {nombre, nullptr};
        m_app = new QApplication(argc, argv);
    }
    void TearDown() override { delete m_app; }

private:
    QApplication* m_app = nullptr;
};
[[maybe_unused]] ::testing::Environment* const g_entorno = ::testing::AddGlobalTestEnvironment(new EntornoQt);

void ponVariable(const char* nombre, const QString& valor) { ::setenv(nombre, valor.toLocal8Bit().constData(), 1); }

}  // namespace

ProgramaPrueba::ProgramaPrueba(const std::string& perfil)
{
    const QString raiz = m_dir.path();
    for (const char* carpeta : {"/home", "/cfg", "/share", "/tmp"})
        QDir().mkpath(raiz + QString::fromLatin1(carpeta));
    ponVariable("HOME", raiz + QStringLiteral("/home"));
    ponVariable("XDG_CONFIG_HOME", raiz + QStringLiteral("/cfg"));
    ponVariable("XDG_DATA_HOME", raiz + QStringLiteral("/share"));
    ponVariable("TMPDIR", raiz + QStringLiteral("/tmp"));
    QFile ini(raiz + QStringLiteral("/cfg/NELVARW.INI"));
    if (ini.open(QIODevice::WriteOnly))
        ini.write(perfil.data(), qint64(perfil.size()));
    ini.close();

    m_app = std::make_unique<CRentaApp>();
    m_gestor = &InstalaNelvar(*m_app);
    m_app->PonNombreInstancia("nelvar-prueba-" + std::to_string(::getpid()));

    // The keyed messages come up modal in their own window: answer each with its first button.
    m_respondeMensajes = std::make_unique<QTimer>();
    m_respondeMensajes->setInterval(10);
    QObject::connect(m_respondeMensajes.get(), &QTimer::timeout, [this] {
        if (auto* m = dynamic_cast<CDlgMensaje*>(QApplication::activeModalWidget())) {
            m_mensajes.push_back(m->mensaje().clave);
            m->EndDialog(m->mensaje().resultados.empty() ? 1 : m->mensaje().resultados.front());
        }
    });
    m_respondeMensajes->start();
}

ProgramaPrueba::~ProgramaPrueba()
{
    Termina();
    m_respondeMensajes.reset();
    m_app.reset();
    for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"})
        ::unsetenv(v);
}

bool ProgramaPrueba::Arranca(const std::function<void(CDlgIndiceDeclaraciones&)>& enIndice)
{
    // The index runs modally from inside the start-up: it is reached from the event loop, while
    // the start-up lasts.
    QTimer buscaIndice;
    buscaIndice.setInterval(10);
    QObject::connect(&buscaIndice, &QTimer::timeout, [&] {
        auto* indice = dynamic_cast<CDlgIndiceDeclaraciones*>(QApplication::activeModalWidget());
        if (!indice)
            return;
        buscaIndice.stop();
        if (enIndice)
            enIndice(*indice);
        if (indice->isVisible())
            indice->EndDialog(2);
    });
    buscaIndice.start();
    return m_app->InitInstance();
}

void ProgramaPrueba::Termina()
{
    if (m_terminado || !m_app)
        return;
    m_terminado = true;
    if (m_app->m_pMainWnd)
        m_app->m_pMainWnd->close();
    m_app->DestruyeVentanaPrincipal();
    m_app->ExitInstance();
}

CMainFrame* ProgramaPrueba::marco() const { return dynamic_cast<CMainFrame*>(m_app->m_pMainWnd); }

bool ProgramaPrueba::Habilitado(int id) const
{
    CMainFrame* m = marco();
    if (!m)
        return false;
    m->ActualizaComandos();
    QAction* a = m->accion(id);
    return a && a->isEnabled();
}

std::string ProgramaPrueba::carpetaDatos() const
{
    return (m_dir.path() + QStringLiteral("/share/nelvar/")).toStdString();
}

std::string ProgramaPrueba::registro() const
{
    QFile f(QString::fromStdString(carpetaDatos() + "nelvar.log"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}
