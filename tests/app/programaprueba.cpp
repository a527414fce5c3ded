/*
 * Runs the application inside the test process and plays the user's part. The constructor points
 * the environment at a temporary folder tree before the application object is built; Arranca,
 * Ejecuta and Termina then drive it. A modal dialog blocks the code that opened it, so dialogs are
 * handled from 10 ms timers and an application-wide event filter. The queue of one-shot actions,
 * the set of dialogs being attended and the counter g_respondeFuera settle who answers a message
 * and whether its key is kept.
 */
#include "programaprueba.h"

#include <app/instalacion.h>
#include <core/ckodaldoc.h>
#include <pages/paginarenta.h>
#include <platform/db/basedatos.h>
#include <platform/ui/cdialog.h>
#include <shell/cdlgexportacion.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/cdlgmensaje.h>
#include <shell/cgestordeclaraciones.h>
#include <shell/crentaapp.h>
#include <views/cmainframe.h>
#include <views/comandos.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>

namespace {

class EntornoQt : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Static because QApplication keeps references to argc and argv for as long as it lives.
        static int argc = 1;
        static char nombre[] = "app_test";
        static char* argv[] = {nombre, nullptr};
        m_app = new QApplication(argc, argv);
    }
    void TearDown() override { delete m_app; }

private:
    QApplication* m_app = nullptr;
};
// Registered during static initialisation, so SetUp creates the QApplication before the first
// test; gtest owns the environment and deletes it.
[[maybe_unused]] ::testing::Environment* const g_entorno = ::testing::AddGlobalTestEnvironment(new EntornoQt);

void ponVariable(const char* nombre, const QString& valor) { ::setenv(nombre, valor.toLocal8Bit().constData(), 1); }

}  // namespace

// `id` must be a QAbstractButton of the dialog. The click runs its slots before returning, and a
// disabled button ignores it.
void pulsa(CDialog& d, int id) { dynamic_cast<QAbstractButton*>(d.GetDlgItem(id))->click(); }

// Name and kind are captured by value: the function runs later, from inside the start-up, when the
// caller's arguments may be gone.
std::function<void(CDlgIndiceDeclaraciones&)> altaEnIndice(const QString& nombre, int tipo)
{
    return [nombre, tipo](CDlgIndiceDeclaraciones& indice) {
        QTest::keyClicks(indice.cajaNombre(), nombre);
        pulsa(indice, tipo);
        pulsa(indice, 355);  // Alta
    };
}

bool ExportaTodas(ProgramaPrueba& programa, const std::string& fichero)
{
    // Queued before the command runs, because Ejecuta does not return while the list is up.
    programa.CuandoModal<CDlgExportacion>([](CDlgExportacion& lista) {
        pulsa(lista, 605);  // Seleccionar todas
        pulsa(lista, 1);
    });
    programa.servicios.archivos = {fichero};
    return programa.Ejecuta(ID_EXPORTAR);
}

MensajesAlMostrarse::MensajesAlMostrarse(std::function<void(CDlgMensaje&)> alMostrarse)
    : m_alMostrarse(std::move(alMostrarse))
{
    QCoreApplication::instance()->installEventFilter(this);
}

MensajesAlMostrarse::~MensajesAlMostrarse()
{
    // The application object may already be gone, and its filter list with it.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool MensajesAlMostrarse::eventFilter(QObject* objeto, QEvent* evento)
{
    // Spontaneous show events come from the window system, as when a minimised window is restored,
    // and would count the same message twice.
    if (evento->type() == QEvent::Show && !evento->spontaneous())
        if (auto* m = dynamic_cast<CDlgMensaje*>(objeto))
            m_alMostrarse(*m);
    // False lets the event go on to its receiver; this filter only watches.
    return false;
}

namespace {

// While above 0, RespondeMensajes answers the keyed messages and keeps their keys.
int g_respondeFuera = 0;

}  // namespace

std::vector<std::string> RespondeMensajes(const std::function<void()>& paso)
{
    std::vector<std::string> claves;
    const MensajesAlMostrarse mostrados([&claves](CDlgMensaje& m) { claves.push_back(m.mensaje().clave); });
    QTimer reloj;
    reloj.setInterval(10);
    QObject::connect(&reloj, &QTimer::timeout, [] {
        if (auto* m = dynamic_cast<CDlgMensaje*>(QApplication::activeModalWidget()))
            m->EndDialog(m->mensaje().resultados.empty() ? 1 : m->mensaje().resultados.front());
    });
    reloj.start();
    // A counter, not a flag, so that calls can nest: an inner one takes it from 2 back to 1 and
    // the outer one still holds the recording off.
    ++g_respondeFuera;
    paso();
    --g_respondeFuera;
    return claves;
}

ProgramaPrueba::ProgramaPrueba(const std::string& perfil)
{
    const QString raiz = m_dir.path();
    for (const char* carpeta : {"/home", "/cfg", "/share", "/tmp"})
        QDir().mkpath(raiz + QString::fromLatin1(carpeta));
    // Set before creaAplicacion, so that paths the application derives from these variables fall
    // under m_dir. They belong to the whole process: only one ProgramaPrueba can live at a time.
    ponVariable("HOME", raiz + QStringLiteral("/home"));
    ponVariable("XDG_CONFIG_HOME", raiz + QStringLiteral("/cfg"));
    ponVariable("XDG_DATA_HOME", raiz + QStringLiteral("/share"));
    ponVariable("TMPDIR", raiz + QStringLiteral("/tmp"));
    if (!perfil.empty()) {
        QFile ini(raiz + QStringLiteral("/cfg/NELVARW.INI"));
        if (ini.open(QIODevice::WriteOnly))
            ini.write(perfil.data(), qint64(perfil.size()));
        ini.close();
    }

    creaAplicacion();

    // A keyed message is kept as it shows when this program's timer is the one to answer it: no action
    // of the test waits for it or runs (the timer waits while one does) and the test does not answer
    // the messages itself.
    m_alMostrarse = std::make_unique<MensajesAlMostrarse>([this](CDlgMensaje& m) {
        if (respondeMensajes && g_respondeFuera == 0 && m_atendiendo.isEmpty() && !EsperaModal(&m))
            m_mensajes.push_back(m.mensaje().clave);
    });
    // The dialogs the test waits for get their action; the keyed messages, which come up modal in
    // their own window, are answered with their first button.
    m_respondeMensajes = std::make_unique<QTimer>();
    m_respondeMensajes->setInterval(10);
    QObject::connect(m_respondeMensajes.get(), &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (m_atendiendo.contains(modal))
            return;
        // Tested before the queue, so with respondeMensajes false even an action queued for
        // CDlgMensaje stays unused.
        if (dynamic_cast<CDlgMensaje*>(modal) && !respondeMensajes)
            return;
        // The oldest matching action wins and the others stay: two queued for the same class serve
        // its first and second dialog in turn.
        for (std::size_t i = 0; i < m_acciones.size(); ++i)
            if (m_acciones[i].es(modal)) {
                // The action may open dialogs of its own, in which this timer runs again.
                const Accion accion = m_acciones[i];
                // Erased before it runs, and run from a copy, since the action may call
                // CuandoModal and so move the vector's elements.
                m_acciones.erase(m_acciones.begin() + long(i));
                m_atendiendo.insert(modal);
                accion.actua(modal);
                m_atendiendo.remove(modal);
                return;
            }
        if (auto* m = dynamic_cast<CDlgMensaje*>(modal)) {
            if (alResponderMensaje)
                alResponderMensaje(m->mensaje().clave);
            // A message that names no results is ended with 1.
            m->EndDialog(m->mensaje().resultados.empty() ? 1 : m->mensaje().resultados.front());
        }
    });
    m_respondeMensajes->start();
}

// Consumes nothing, so the recorder can ask while the window is being shown and the timer still
// finds the action afterwards.
bool ProgramaPrueba::EsperaModal(QWidget* modal) const
{
    return m_atendiendo.contains(modal) ||
           std::any_of(m_acciones.begin(), m_acciones.end(), [modal](const Accion& a) { return a.es(modal); });
}

void ProgramaPrueba::creaAplicacion()
{
    m_app = std::make_unique<CRentaApp>();
    m_gestor = &InstalaNelvar(*m_app);
    // The process id keeps test processes running side by side from sharing an instance name.
    m_app->PonNombreInstancia("nelvar-prueba-" + std::to_string(::getpid()));
    // A new CRentaApp starts without the folder given earlier, so it is applied again after each
    // rebuild.
    if (!m_referencia.empty())
        m_app->PonCarpetaReferencia(m_referencia);
}

// References taken from app() or gestor() are invalid afterwards. Queued actions and recorded keys
// carry over.
void ProgramaPrueba::Reinicia()
{
    Termina();
    m_app.reset();
    creaAplicacion();
    m_terminado = false;
}

void ProgramaPrueba::PonCarpetaReferencia(const std::string& carpeta)
{
    m_referencia = carpeta;
    m_app->PonCarpetaReferencia(carpeta);
}

ProgramaPrueba::~ProgramaPrueba()
{
    // The timer is still running here, so messages brought up by closing get their answer; it and
    // the filter go before the application.
    Termina();
    m_respondeMensajes.reset();
    m_alMostrarse.reset();
    m_app.reset();
    // The windows the program left to be deleted go now, with the calls still queued for them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
        // Stopped before `enIndice` runs, so it acts on the first index only.
        buscaIndice.stop();
        if (enIndice)
            enIndice(*indice);
        // An index that `enIndice` has already closed keeps its own result.
        if (indice->isVisible())
            indice->EndDialog(2);
    });
    buscaIndice.start();
    return m_app->InitInstance();
}

// May be called repeatedly: a test, Reinicia and the destructor can each call it, and only the
// first call after a start acts.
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

CPaginaRenta* ProgramaPrueba::paginaRenta() const
{
    CKodalDoc* doc = m_app->DameDocumento();
    return doc ? dynamic_cast<CPaginaRenta*>(doc->vistaActual()) : nullptr;
}

CPaginaRenta* ProgramaPrueba::editaCampo(int indice, int campo)
{
    marco()->OnIrAPaginaCampo(static_cast<uintptr_t>(indice), 0);
    // Lets events queued by the page change run before the current view is asked for.
    QApplication::processEvents();
    CPaginaRenta* vista = paginaRenta();
    if (!vista)
        return nullptr;
    // Key events reach a field only through the focus of the active window, and here no user
    // activates it.
    QApplication::setActiveWindow(marco());
    vista->ActivaCampo(campo);
    QApplication::processEvents();
    return vista;
}

bool ProgramaPrueba::Habilitado(int id) const
{
    CMainFrame* m = marco();
    if (!m)
        return false;
    // A command of no menu or bar gets its action here, before the states are refreshed.
    QAction* a = m->accion(id);
    m->ActualizaComandos();
    return a && a->isEnabled();
}

bool ProgramaPrueba::Marcado(int id) const
{
    CMainFrame* m = marco();
    if (!m)
        return false;
    QAction* a = m->accion(id);
    m->ActualizaComandos();
    return a && a->isChecked();
}

// A disabled command is refused, as in a menu. One that opens a modal dialog returns only once it
// closes, so its CuandoModal must come first.
bool ProgramaPrueba::Ejecuta(int id)
{
    CMainFrame* m = marco();
    if (!m || !Habilitado(id))
        return false;
    return m->EjecutaComando(id);
}

// Counts through a connection of its own; -1 means the query gave no row, which differs from an
// empty table's 0.
int ProgramaPrueba::FilasDatosDec() const
{
    auto red = db::Conexion::abre(carpetaDatos() + "DatRed.mdb", false);
    db::Sentencia cuenta(*red, "SELECT count(*) FROM DatosDec");
    return cuenta.paso() ? int(cuenta.entero(0)) : -1;
}

std::string ProgramaPrueba::carpetaDatos() const
{
    // Must stay in step with the XDG_DATA_HOME the constructor sets.
    return (m_dir.path() + QStringLiteral("/share/nelvar/")).toStdString();
}

std::string ProgramaPrueba::registro() const
{
    QFile f(QString::fromStdString(carpetaDatos() + "nelvar.log"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}
