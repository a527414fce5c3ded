/*
 * Gives a test a real QApplication, throwaway settings and data folders, and a program object it
 * can start, drive and shut down. EntornoPradel comes first, since it redirects the folders
 * through environment variables; Programa is then built and inicia() called. Modal dialogs block
 * their caller, so whatever answers them is set up beforehand and works from timers that fire
 * inside the dialog's event loop. Other computers are imitated by writing to the database through
 * separate connections, and other programs by child processes that hold locks.
 */
#include "entornopradel.h"

#include <app/pradel/instalapradel.h>
#include <portfolio/ui/cdlgmensaje.h>
#include <portfolio/ui/cdocumentocartera.h>
#include <portfolio/ui/cleftview.h>
#include <portfolio/ui/cmainframe.h>

#include <portfolio/cdoc.h>
#include <portfolio/cesquema.h>
#include <portfolio/cmensajepradel.h>
#include <portfolio/crecordset.h>
#include <portfolio/crs_campos.h>
#include <portfolio/cservicioscartera.h>

#include <platform/base/cp1252.h>
#include <platform/db/basedatos.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/ctreectrl.h>
#include <platform/ui/texto.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <cstdlib>

namespace {
class EntornoQt : public ::testing::Environment {
public:
    void SetUp() override
    {
        // QApplication keeps references to argc and argv for as long as it lives, so they must
        // outlast SetUp.
        static int argc = 1;
        static char nombre[] = "pradel_test";
        static char* argv[] = {nombre, nullptr};
        m_app = new QApplication(argc, argv);
    }
    void TearDown() override { delete m_app; }

private:
    QApplication* m_app = nullptr;
};
// Registered during static initialisation, so the application exists before the first test;
// googletest owns the object and deletes it.
[[maybe_unused]] ::testing::Environment* const g_entorno = ::testing::AddGlobalTestEnvironment(new EntornoQt);

}  // namespace

EntornoPradel::EntornoPradel()
{
    setenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/cfg")).toLocal8Bit().constData(), 1);
    setenv("XDG_DATA_HOME", (dir.path() + QStringLiteral("/share")).toLocal8Bit().constData(), 1);
    servicios = std::make_unique<ServiciosGuion>(ventanas);
}

EntornoPradel::~EntornoPradel()
{
    // The services go first, while ventanas and the redirected folders are still in place.
    servicios.reset();
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
}

void EntornoPradel::escribePerfil(const std::string& contenido)
{
    QDir().mkpath(dir.path() + QStringLiteral("/cfg"));
    QFile f(dir.path() + QStringLiteral("/cfg/PRADEL.INI"));
    // A failed assertion returns from this function only; the calling test runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenido.data(), qint64(contenido.size()));
}

std::string EntornoPradel::leePerfil() const
{
    QFile f(dir.path() + QStringLiteral("/cfg/PRADEL.INI"));
    // A missing profile reads as an empty string, the same as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

std::string EntornoPradel::carpetaDatos() const { return deQt(dir.path()) + "/share/nelvar/pradel/"; }

std::string NombreInstanciaUnico()
{
    static std::atomic<int> n{0};
    // The process id separates test processes running side by side and the counter separates calls
    // within one: process 4321 gives pradel-prueba-4321-1, then pradel-prueba-4321-2.
    return "pradel-prueba-" + std::to_string(::getpid()) + "-" + std::to_string(++n);
}

CapturaMensajes::CapturaMensajes(int respuesta)
{
    m_reloj.setInterval(5);
    QObject::connect(&m_reloj, &QTimer::timeout, [this, respuesta] {
        auto* d = dynamic_cast<pradel::CDlgMensaje*>(QApplication::activeModalWidget());
        // Other kinds of modal window are left alone, and a message not yet visible waits for the
        // next tick.
        if (!d || !d->isVisible())
            return;
        claves.push_back(d->clave());
        textos.push_back(cp1252::aUtf8(d->mensaje().texto));
        iconos.push_back(d->windowIcon().pixmap(32, 32).toImage());
        // Closing comes last, once everything has been read from the dialog.
        d->EndDialog(respuesta);
    });
    m_reloj.start();
}

AtiendeMensajes::AtiendeMensajes()
{
    m_reloj.setInterval(5);
    QObject::connect(&m_reloj, &QTimer::timeout, [this] { revisa(); });
    m_reloj.start();
}

void AtiendeMensajes::revisa()
{
    auto* d = dynamic_cast<pradel::CDlgMensaje*>(QApplication::activeModalWidget());
    // The wait below runs the event loop, so this timer fires again meanwhile; without the flag
    // the same message would be recorded twice.
    if (m_atendiendo || !d || !d->isVisible())
        return;
    m_atendiendo = true;
    // Becomes null if something else destroys the dialog during the wait.
    QPointer<pradel::CDlgMensaje> mensaje(d);
    Visto v;
    v.clave = d->clave();
    v.conMenu = QApplication::activePopupWidget() != nullptr;
    QTest::qWait(50);
    v.esperaba = mensaje && mensaje->isVisible();
    vistos.push_back(v);
    if (mensaje)
        QTest::keyClick(mensaje, Qt::Key_Return);
    m_atendiendo = false;
}

std::vector<std::string> AtiendeMensajes::claves() const
{
    std::vector<std::string> r;
    for (const Visto& v : vistos)
        r.push_back(v.clave);
    return r;
}

namespace {
// What a document in another process asks of its windows: nothing is shown there.
class ServiciosMudos : public pradel::CServiciosCartera {
public:
    // Answers 1 at once, so the child process never waits for a user.
    int Muestra(const std::string&, int, const std::string&) override { return 1; }
    void InformaErrorDao(const std::exception&) override {}
    void MensajeSimple(const std::string&, int) override {}
};
}  // namespace

OtraCopia::OtraCopia(const pradel::CConfiguracion& configuracion, const std::string& titular)
    : m_proceso([configuracion, titular] {
          auto* doc = new pradel::CDoc(configuracion, *new ServiciosMudos);  // kept until the process ends
          if (!doc->OnNewDocument())
              return false;
          doc->CargaTitulares(true);
          return doc->BloqueaTitular(titular) == 1;
      })
{}

BaseRetenida::BaseRetenida(const std::string& ruta)
    : m_proceso([ruta] {
          // release() keeps the connection open after the lambda returns; closing it would roll
          // the transaction back and free the file. BEGIN EXCLUSIVE locks at once instead of at
          // the first write.
          auto* bd = db::Conexion::abreSql(ruta, false).release();  // kept until the process ends
          bd->ejecuta("BEGIN EXCLUSIVE");
          return true;
      })
{}

// Call it before the command that opens the dialog. It looks every 10 ms and reschedules itself
// until a modal widget is active: with intentos 2 it looks three times, and the default gives
// about 30 seconds. If none appears, accion is not run and nothing fails, so the test should check
// that it ran. Whatever accion refers to must still exist by then.
void AlAbrirModal(std::function<void(QWidget*)> accion, int intentos)
{
    QTimer::singleShot(10, qApp, [accion, intentos] {
        if (QWidget* w = QApplication::activeModalWidget())
            accion(w);
        else if (intentos > 0)
            AlAbrirModal(accion, intentos - 1);
    });
}

Programa::Programa(std::vector<std::string> argumentos)
{
    app.PonNombreInstancia(NombreInstanciaUnico());
    InstalaPradel(app);
    app.PonArgumentos(std::move(argumentos));
}

// Covers tests that did not call termina() themselves. The locks in m_bloqueosAjenos are released
// only after this body, so they hold throughout the exit.
Programa::~Programa() { termina(); }

bool Programa::inicia() { return app.InitInstance(); }

int Programa::termina()
{
    // Later calls do nothing and return 0, whatever the first one returned.
    if (m_terminado)
        return 0;
    m_terminado = true;
    app.DestruyeVentanaPrincipal();
    app.CloseAllDocuments();
    return app.ExitInstance();
}

pradel::CMainFrame* Programa::marco() const { return app.marco(); }

pradel::CLeftView* Programa::vista() const { return marco() ? marco()->vistaTitulares() : nullptr; }

// Needs the main frame, as do the command and holder lookups below: use them only between a
// successful inicia() and termina().
CTreeCtrl& Programa::arbol() const { return vista()->GetTreeCtrl(); }

pradel::CDocumentoCartera* Programa::documento() const { return app.documento(); }

bool Programa::activo(int id) const { return marco()->EstadoComando(id).activo(); }

bool Programa::marcado(int id) const { return marco()->EstadoComando(id).marcado(); }

bool Programa::ejecuta(int id) { return marco()->EjecutaComando(id); }

QTreeWidgetItem* Programa::titular(const std::string& nombre) const { return vista()->BuscaTitular(nombre); }

std::vector<std::string> Programa::titulares() const
{
    std::vector<std::string> r;
    QTreeWidgetItem* raiz = arbol().GetRootItem();
    for (int i = 0; raiz && i < raiz->childCount(); ++i)
        r.push_back(deQt(raiz->child(i)->text(0)));
    return r;
}

std::shared_ptr<db::BloqueoFila> Programa::titularDeOtroEquipo(const std::string& nombre, const std::string& por,
                                                               bool vivo)
{
    // Joined without a separator, so the folder must end in one.
    const std::string carteras = app.DameDirBDRed() + "CARTERAS.MDB";
    auto bd = pradel::CEsquema::Abre(carteras, false);
    db::Sentencia s(*bd, "INSERT INTO \"Titulares\" (\"Nombre\", \"Bloqueado\", \"Por\") VALUES (?, ?, ?)");
    pradel::CRecordset::LigaTexto(s, 1, cp1252::desdeUtf8(nombre));
    // The flag follows por alone: with por "PC2" it is 1 whether vivo is true or false, and only
    // the row lock differs.
    s.liga(2, std::int64_t{por.empty() ? 0 : 1});
    pradel::CRecordset::LigaTexto(s, 3, por);
    s.ejecuta();
    if (por.empty() || !vivo)
        return nullptr;
    // Locks the row just inserted, so it must follow the insert on this same connection.
    std::shared_ptr<db::BloqueoFila> bloqueo = db::BloqueoFila::toma(carteras, "Titulares", bd->ultimaFila());
    // A shared copy keeps the lock alive when the caller ignores the returned handle; dropping
    // that handle alone does not free the row.
    m_bloqueosAjenos.push_back(bloqueo);
    return bloqueo;
}

void Programa::operacionDe(const std::string& titular, const std::string& fecha, const std::string& codigo,
                           double titulos, double importe, const std::string& descripcion)
{
    auto bd = pradel::CEsquema::Abre(app.DameDirBDRed() + "CARTERAS.MDB", false);
    db::Sentencia id(*bd, "SELECT \"IdTitular\" FROM \"Titulares\" WHERE \"Nombre\" = ?");
    pradel::CRecordset::LigaTexto(id, 1, cp1252::desdeUtf8(titular));
    // The holder must already be stored, for instance by titularDeOtroEquipo.
    ASSERT_TRUE(id.paso()) << titular;
    db::Sentencia s(*bd,
                    "INSERT INTO \"Operaciones\" (\"IdTitular\", \"Descripcion\", \"Operacion\", \"Fecha\", "
                    "\"ntitulos1\", \"importe\") VALUES (?, ?, ?, ?, ?, ?)");
    s.liga(1, id.entero(0));
    pradel::CRecordset::LigaTexto(s, 2, cp1252::desdeUtf8(descripcion));
    pradel::CRecordset::LigaTexto(s, 3, codigo);
    // Turns DD/MM/YYYY into YYYY-MM-DD by position: 05/03/2000 becomes 2000-03-05, so day and
    // month need their leading zeros.
    s.liga(4, fecha.substr(6, 4) + "-" + fecha.substr(3, 2) + "-" + fecha.substr(0, 2));
    // Any fraction of a share is dropped: 10.9 is stored as 10.
    s.liga(5, static_cast<std::int64_t>(titulos));
    s.liga(6, importe);
    s.ejecuta();
}

std::vector<std::vector<std::string>> LeeCaso(const std::string& caso, const std::string& archivo)
{
    QFile f(QStringLiteral(NV_SOURCE_DIR "/tests/portfolio/cases/") + aQt(caso + "/" + archivo));
    // EXPECT because ASSERT cannot be used in a function that returns a value; a file that does
    // not open yields no rows.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caso << "/" << archivo;
    std::vector<std::vector<std::string>> filas;
    const QStringList lineas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Only operaciones.tsv has its first line skipped; other files are returned from their first
    // line.
    for (qsizetype i = archivo == "operaciones.tsv" ? 1 : 0; i < lineas.size(); ++i) {
        std::vector<std::string> campos;
        // Empty fields are kept, so columns stay in position.
        for (const QString& campo : lineas[i].split(QLatin1Char('\t')))
            campos.push_back(deQt(campo));
        filas.push_back(campos);
    }
    return filas;
}

void Programa::titularDeCaso(const std::string& titular, const std::string& caso)
{
    titularDeOtroEquipo(titular);
    for (const auto& f : LeeCaso(caso, "operaciones.tsv")) {
        ASSERT_EQ(f.size(), 5u) << caso;
        // Columns are date, code, shares, amount and description; atof reads an empty number as 0.
        operacionDe(titular, f[0], deQt(aQt(f[1]).toLower()), std::atof(f[2].c_str()), std::atof(f[3].c_str()), f[4]);
    }
    // The rows were written behind the document's back, so it has to read the holders again.
    documento()->doc().ActualizaTitulares();
}

void EscribeEtiqueta(CTreeCtrl& arbol, const std::string& texto)
{
    QLineEdit* editor = nullptr;
    // Editors already closed may still be children awaiting deletion; only a visible one counts.
    for (QLineEdit* e : arbol.findChildren<QLineEdit*>())
        if (e->isVisible())
            editor = e;
    ASSERT_NE(editor, nullptr);
    editor->setText(aQt(texto));
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits the text from the event loop; the closed editor goes too.
    QCoreApplication::processEvents();
    // processEvents leaves deferred deletions pending, so they are sent explicitly; the null
    // receiver covers every object waiting for one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
