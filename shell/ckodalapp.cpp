#include <shell/ckodalapp.h>

#include <core/cbasedatos.h>
#include <core/cmensajedlg.h>
#include <core/esquemadatred.h>
#include <platform/base/carpetas.h>
#include <platform/base/copiareferencias.h>
#include <platform/base/perfil.h>
#include <platform/base/temporaljunto.h>
#include <platform/db/basedatos.h>
#include <platform/ui/ayudacontextual.h>
#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/cdoctemplate.h>
#include <platform/ui/cframewnd.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/servicios.h>
#include <platform/ui/texto.h>
#include <platform/ui/traduccionqt.h>
#include <shell/cdlgacercade.h>
#include <shell/cdlgintroduccion.h>
#include <shell/cventanamensaje.h>
#include <shell/recursosnelvar.h>
#include <shell/rutasdatos.h>
#include <shell/textosnelvar.h>
#include <views/igestordeclaraciones.h>
#include <views/imarconelvar.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>
#include <QTranslator>

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <set>
#include <vector>

namespace {

std::string recorta(std::string s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.pop_back();
    return s;
}

std::string perfil(const char* seccion, const char* clave, const char* defecto)
{
    return GetProfileString(ARCHIVO_PERFIL, seccion, clave, defecto);
}

// How long the start waits for another copy that reorganises the declarations database, and for one
// that creates it, before it says so.
constexpr int kEsperaArranqueMs = 500;
constexpr int kEsperaCreacionMs = 10000;

// Fills the one "%d" of a string-table text.
std::string conNumero(const std::string& formato, int n)
{
    const auto p = formato.find("%d");
    if (p == std::string::npos)
        return formato;
    return formato.substr(0, p) + std::to_string(n) + formato.substr(p + 2);
}

}  // namespace

CKodalApp::CKodalApp() : m_ventanaMensaje(std::make_unique<CVentanaMensaje>([this] { return m_pMainWnd; }))
{
    InstalaRecursosNelvar(ventanas().recursos());
    m_nombreInstancia = "nelvar-" + std::to_string(getuid());
    // The connect strings keep their shape; the passwords are settings with these defaults.
    m_contexto.ConexionRed = ";PWD=" + perfil("BasesDatos", "ClaveRed", "WQIMD3759182");
    m_contexto.ConexionLocal = ";PWD=" + perfil("BasesDatos", "ClaveLocal", "KZOPU8561739");
    m_contexto.VersionPrograma = VersionPrograma().productVersion;
    registraComandos();
}

CKodalApp::~CKodalApp()
{
    cierraDocumentos();
    m_contexto.mensajes().setPresentador(nullptr);
    if (m_conBibliotecaIdioma && m_idiomaCargado)
        ventanas().recursos().LiberaPaquete();
    liberaInstancia();
}

void CKodalApp::PonGestor(std::unique_ptr<IGestorDeclaraciones> gestor)
{
    m_gestorPropio = std::move(gestor);
    m_gestor = m_gestorPropio.get();
}

void CKodalApp::PonGestor(IGestorDeclaraciones* gestor)
{
    m_gestorPropio.reset();
    m_gestor = gestor;
}

IMarcoNelvar* CKodalApp::marco() const { return dynamic_cast<IMarcoNelvar*>(m_pMainWnd); }

void CKodalApp::PonClasesVentana(FabricaMarcoPrincipal marco, FabricaHijo hijo, FabricaVista vista)
{
    m_fabricaMarco = std::move(marco);
    m_fabricaHijo = std::move(hijo);
    m_fabricaVista = std::move(vista);
}

void CKodalApp::registraComandos()
{
    for (int id = ID_IDIOMA_CASTELLANO; id <= ID_IDIOMA_VALENCIANO; ++id) {
        ManejaComando(id, [this, id] { OnIdioma(id); });
        ManejaEstado(id, [this](CCmdUI& ui) { OnUpdateIdioma(ui); });
    }
    ManejaComando(ID_REORGANIZAR, [this] { OnReorganizarDatos(); });
    ManejaComando(ID_CALCULADORA, [this] { OnCalculadora(); });
    ManejaComando(ID_APP_ABOUT, [this] { OnAcercaDe(); });
    ManejaComando(ID_CONTEXT_HELP, [this] { OnAyudaContextual(); });
    ManejaComando(ID_FILE_NEW, [this] {
        if (m_gestor)
            m_gestor->Nueva();
    });
    ManejaComando(ID_FILE_OPEN, [this] {
        if (m_gestor)
            m_gestor->Abrir();
    });
    ManejaComando(ID_HELP_FINDER, [this] { WinHelp(0, HELP_FINDER); });
    ManejaComando(ID_DEFAULT_HELP, [this] { WinHelp(0, HELP_FINDER); });
    ManejaComando(ID_HELP, [] {});
    ManejaComando(ID_FILE_PRINT_SETUP, [this] {
        DescripcionImpresora impresora = ImpresoraAplicacion().value_or(DescripcionImpresora{});
        if (servicios::dialogos().ConfiguraImpresora(m_pMainWnd, impresora))
            m_impresora = impresora;
    });
    ManejaComando(ID_APP_EXIT, [this] {
        if (m_pMainWnd)
            m_pMainWnd->close();
    });
}

bool CKodalApp::ActivaInstanciaPrevia()
{
    const QString nombre = aQt(m_nombreInstancia);
    m_cerrojo = std::make_unique<QLockFile>(QDir::temp().filePath(nombre + QStringLiteral(".lock")));
    m_cerrojo->setStaleLockTime(0);
    if (!m_cerrojo->tryLock(0)) {
        m_cerrojo.reset();
        // Another copy holds the lock: ask it to come to the front and end without a message.
        QLocalSocket canal;
        canal.connectToServer(nombre);
        if (canal.waitForConnected(2000)) {
            canal.write("activa\n");
            canal.waitForBytesWritten(2000);
            canal.disconnectFromServer();
        }
        m_copiaPrevia = true;
        return false;
    }
    QLocalServer::removeServer(nombre);
    m_servidor = new QLocalServer;
    m_servidor->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(m_servidor, &QLocalServer::newConnection, m_servidor, [this] {
        while (QLocalSocket* s = m_servidor->nextPendingConnection()) {
            QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            QObject::connect(s, &QLocalSocket::readyRead, s, [this, s] {
                if (!s->readAll().startsWith("activa"))
                    return;
                if (QWidget* w = QApplication::activeModalWidget()) {
                    w->showNormal();
                    w->raise();
                    w->activateWindow();
                } else if (IMarcoNelvar* m = marco()) {
                    m->Activa();
                }
            });
        }
    });
    m_servidor->listen(nombre);
    return true;
}

void CKodalApp::liberaInstancia()
{
    delete std::exchange(m_servidor, nullptr);
    if (m_cerrojo) {
        m_cerrojo->unlock();
        m_cerrojo.reset();
    }
}

bool CKodalApp::InitInstance()
{
    m_codigoSalida = 1;
    // 1. A running copy comes to the front and this one ends quietly.
    if (!ActivaInstanciaPrevia()) {
        m_codigoSalida = 0;
        return false;
    }
    // What the start changes in the settings is saved once, when the start is done.
    std::optional<LotePerfil> ajustesDelArranque(std::in_place);
    InstalaPerfil();
    // 2-4. Window class, OLE, controls: the running-copy channel stands for the class.
    m_claseRegistrada = true;
    m_contexto.mensajes().setPresentador(m_ventanaMensaje.get());
    // The log lives in the data folder.
    if (carpetas::crea(carpetas::datos()))
        m_contexto.PonRegistro(CRegistro(carpetas::datos() + "nelvar.log"));

    // 5. Shared settings.
    m_contexto.IdiomaV = perfil("Idioma", "IdiomaV", "e");
    m_contexto.Zoom = perfil("Aspecto", "Zoom", "1.0");
    m_contexto.Etiqueta = perfil("Pruebas", "Etiqueta", "");

    // 6-7.
    if (m_conBibliotecaIdioma)
        CargaIdioma();
    // The introduction comes before the main frame reads the folders: its help takes them here.
    m_pszHelpFilePath =
        rutaAyuda(m_contexto.LetraIdioma(), false, perfil("Directorios", "DirBase", carpetas::datos().c_str()));
    MuestraIntroduccion();

    // 8-9. Templates; there is no automation server on this platform.
    RegistraPlantillas();

    // 10-11. The main frame reads the rest of the settings when it is created.
    if (!m_fabricaMarco)
        return false;
    CFrameWnd* marcoPrincipal = m_fabricaMarco();
    if (!marcoPrincipal)
        return false;
    m_pMainWnd = marcoPrincipal;

    // 12. Command line: only the embedding and automation switches count.
    for (const std::string& a : m_argumentos) {
        if (a.size() < 2 || (a[0] != '/' && a[0] != '-'))
            continue;
        const QString s = aQt(a.substr(1)).toLower();
        if (s == QStringLiteral("embedding") || s == QStringLiteral("automation"))
            m_embebido = true;
    }
    if (m_embebido) {
        // Hidden, no database; with no automation to serve the loop ends at once.
        m_codigoSalida = 0;
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return true;
    }

    // 13.
    marcoPrincipal->setWindowTitle(aQt(ventanas().recursos().LoadString(2090)));
    IMarcoNelvar* marcoNelvar = marco();
    if (!marcoNelvar || !marcoNelvar->Muestra()) {
        if (marcoPrincipal->windowState() & Qt::WindowMaximized)
            marcoPrincipal->showMaximized();
        else
            marcoPrincipal->show();
    }
    if (!AbreBasesDatos())
        return false;
    m_pszHelpFilePath = rutaAyuda(m_contexto.LetraIdioma(), false);
    m_modoAyuda = false;
    m_codigoSalida = 0;
    ajustesDelArranque.reset();
    OnCmdMsg(ID_FILE_OPEN, nullptr);
    return true;
}

void CKodalApp::cierraDocumentos()
{
    // The windows and the manager's documents use the context and the databases: they go before them,
    // a declaration still open with its row lock (and a new one's row) released in its database.
    DestruyeVentanaPrincipal();
    BorraPlantillas();
    m_gestor = nullptr;
    m_gestorPropio.reset();
}

int CKodalApp::ExitInstance()
{
    m_exitEjecutado = true;
    cierraDocumentos();
    if (m_claseRegistrada) {
        liberaInstancia();
        m_claseRegistrada = false;
    }
    m_contexto.baseDatosRed().Cierra();
    m_contexto.baseDatosLocal().Cierra();
    if (m_conBibliotecaIdioma && m_idiomaCargado) {
        ventanas().recursos().LiberaPaquete();
        m_idiomaCargado = false;
    }
    m_contexto.mensajes().setPresentador(nullptr);
    return m_codigoSalida;
}

std::string CKodalApp::carpetaReferencia() const
{
    return m_carpetaReferencia.empty() ? carpetas::programa() + "../data/" : carpetas::conBarra(m_carpetaReferencia);
}

void CKodalApp::InstalaPerfil()
{
    if (QFileInfo::exists(aQt(rutaPerfil(ARCHIVO_PERFIL))))
        return;
    WriteProfileString(ARCHIVO_PERFIL, "Idioma", "IdioDisp", IdiomasInstalados());
}

std::string CKodalApp::IdiomasInstalados() const
{
    // Castellano is the program's own; the others count when their pack is there.
    std::string disponibles = "1";
    for (char letra : {'c', 'g', 'v'}) {
        std::string pack = m_bibliotecaIdioma;
        pack[7] = letra;
        disponibles += QFileInfo::exists(aQt(m_carpetaIdiomas + pack)) ? '1' : '0';
    }
    return disponibles;
}

bool CKodalApp::PreparaDatos(const std::string& red, const std::string& local)
{
    // There is no installer on this platform: the declarations database is created empty when
    // missing (an existing file, damaged or not, is never touched), and the reference files the
    // build made (DatLocal.mdb, the page images) are put in place or renewed, readable by all.
    const std::string base = recorta(m_contexto.DirBase);
    // What a killed write left in the program's folders (a submission file, a PDF, a copy) goes.
    std::set<std::string> carpetasDatos{carpetas::deFichero(red), carpetas::deFichero(local)};
    if (!base.empty())
        carpetasDatos.insert(carpetas::conBarra(base));
    for (const std::string& carpeta : carpetasDatos)
        BorraTemporalesAbandonados(carpeta);
    // And the copy of every declaration that a killed "Reorganizar datos" left (never one a
    // compaction in another copy is making), and what a killed creation left.
    if (db::Conexion::borraCompactacionAbandonada(red))
        m_contexto.Anota("reorganizar datos", "se ha borrado la copia que dejó una reorganización interrumpida");
    if (BorraCreacionAbandonada(red))
        m_contexto.Anota("crear la base de datos de declaraciones",
                         "se ha borrado lo que dejó una creación interrumpida");
    const bool creacionAceptada = creaBaseDatosRed(red);
    const QDir referencia(aQt(carpetaReferencia()));
    std::vector<CopiaReferencia> copias{{deQt(referencia.filePath(QStringLiteral("DatLocal.mdb"))), local}};
    if (!base.empty())
        for (const QString& imagen : referencia.entryList({QStringLiteral("*.wmf")}, QDir::Files))
            copias.push_back({deQt(referencia.filePath(imagen)), carpetas::conBarra(base) + deQt(imagen)});
    for (const std::string& fallo : copiaReferencias(copias, 0644))
        m_contexto.Anota("poner en su sitio los datos de referencia", fallo);
    return creacionAceptada;
}

bool CKodalApp::esCarpetaPropia(const std::string& carpeta)
{
    const QFileInfo esta(QDir::cleanPath(aQt(carpeta)));
    const QFileInfo propia(QDir::cleanPath(aQt(carpetas::datos())));
    if (esta.filePath() == propia.filePath())
        return true;
    return esta.exists() && propia.exists() && esta.canonicalFilePath() == propia.canonicalFilePath();
}

bool CKodalApp::creaBaseDatosRed(const std::string& red)
{
    // Only a file known to be missing is made. One that is there, or that may not be reached (a
    // folder the user may not search, such as a group's shared folder), is named by the open.
    struct stat st {};
    if (::stat(red.c_str(), &st) == 0 || errno != ENOENT)
        return true;
    const std::string carpeta = carpetas::deFichero(red);
    if (!esCarpetaPropia(carpeta)) {
        // A folder of the settings (a shared one, maybe not mounted) is never made: the open names it.
        // One that is there but holds no database may be the wrong one: the user decides, unless
        // another copy is creating it already or the folder may not be written, which the open says
        // before any question.
        if (!QFileInfo(aQt(carpeta)).isDir())
            return true;
        const db::EstadoFichero estado = db::diagnosticaFichero(red, true);
        if (estado == db::EstadoFichero::CarpetaSoloLectura)
            return true;
        if (estado != db::EstadoFichero::EnCreacion &&
            servicios::MessageBox(textos::PreguntaCrearBaseDatos(red, rutaPerfil(ARCHIVO_PERFIL)),
                                  ventanas().recursos().LoadString(2090), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
            return false;
    } else if (!carpetas::crea(carpeta)) {
        return true;
    }
    // Copies started together create it once: the others wait for it (a creation takes a moment, longer
    // on a loaded machine or a slow shared folder), then open it.
    if (const Resultado<void> creada = CreaBaseDatosRed(red, kEsperaCreacionMs); !creada)
        m_contexto.Anota("crear la base de datos de declaraciones", creada.fallo().texto);
    return true;
}

bool CKodalApp::AbreBasesDatos()
{
    const std::string red = recorta(m_contexto.DirBDRed) + "DatRed.mdb";
    const std::string local = recorta(m_contexto.DirBDLocal) + "DatLocal.mdb";
    if (m_preparaDatos && !PreparaDatos(red, local))
        return false;
    // The refusal names the file, what is wrong with it and the way out; the file stays as it is.
    const std::string perfil = rutaPerfil(ARCHIVO_PERFIL);
    CBaseDatos& baseRed = m_contexto.baseDatosRed();
    // Another copy reorganising or creating the file is named as what stands in the way; the start
    // ends as for any other refusal.
    if (!baseRed.Abre(red, 1, 3, "", m_contexto.ConexionRed, kEsperaArranqueMs)) {
        const db::EstadoFichero estado =
            baseRed.Reorganizandose() ? db::EstadoFichero::EnReorganizacion : db::diagnosticaFichero(red, true);
        servicios::MessageBox(textos::BaseDatosNoAbre(131, red, estado, perfil, db::ladoInaccesible(red)),
                              ventanas().recursos().LoadString(2090), MB_OK | MB_ICONSTOP);
        return false;
    }
    if (!m_contexto.baseDatosLocal().Abre(local, 0, 1, "", m_contexto.ConexionLocal)) {
        servicios::MessageBox(textos::BaseDatosNoAbre(130, local, db::diagnosticaFichero(local, false), perfil),
                              ventanas().recursos().LoadString(2090), MB_OK | MB_ICONSTOP);
        return false;
    }
    // Declarations that can be read but not written (the database opened read-only): said once,
    // here, naming what stands in the way (looked at by permissions only: the open file is not
    // opened again).
    if (!baseRed.conexion()->escritura()) {
        servicios::MessageBox(textos::DatosSoloLectura(red, db::ficheroSinEscritura(red)),
                              ventanas().recursos().LoadString(2090), MB_OK | MB_ICONEXCLAMATION);
    }
    return true;
}

void CKodalApp::CargaIdioma()
{
    if (m_idiomaCargado) {
        ventanas().recursos().LiberaPaquete();
        m_idiomaCargado = false;
    }
    std::string& idioma = m_contexto.IdiomaV;
    const char pedida = idioma.empty() ? ' ' : idioma[0];
    int error = 0;
    // The first character is the language; the rest of a longer text is not looked at.
    if (EsLetraIdioma(pedida)) {
        m_bibliotecaIdioma[7] = pedida;
        const std::string ruta = m_carpetaIdiomas + m_bibliotecaIdioma;
        if (ventanas().recursos().CargaPaquete(ruta)) {
            m_idiomaCargado = true;
            cargaTraduccionQt(pedida);
            return;
        }
        error = QFile::exists(aQt(ruta)) ? EINVAL : ENOENT;
    } else {
        error = ENOENT;
    }
    // The program's own (Castellano) resources serve; an unknown letter becomes e.
    if (!EsLetraIdioma(pedida)) {
        idioma = "e";
        m_contexto.IdiomaI = "e";
    }
    cargaTraduccionQt(idioma[0]);
    servicios::MessageBox(conNumero(ventanas().recursos().LoadString(136), error),
                          ventanas().recursos().LoadString(2090), MB_OK);
}

void CKodalApp::cargaTraduccionQt(char letra)
{
    if (m_traduccionQt) {
        QCoreApplication::removeTranslator(m_traduccionQt.get());
        m_traduccionQt.reset();
    }
    if (!QCoreApplication::instance())
        return;
    m_traduccionQt = InstalaTraduccionQt(letra, m_carpetaIdiomas);
    if (!m_traduccionQt)
        m_contexto.Anota("traducciones de Qt", "no se encuentran en " + CarpetaTraduccionesQt());
}

void CKodalApp::MuestraIntroduccion()
{
    if (perfil("Inicio", "Introduccion", "TRUE") != "TRUE")
        return;
    CDlgIntroduccion dialogo(m_contexto.LetraIdioma());
    if (dialogo.DoModal() == IDOK && dialogo.m_noVolverAMostrar)
        WriteProfileString(ARCHIVO_PERFIL, "Inicio", "Introduccion", "FALSE");
}

void CKodalApp::RegistraPlantillas()
{
    AddDocTemplate(std::make_unique<CDocTemplate>(126, nullptr, m_fabricaHijo, m_fabricaVista));
    AddDocTemplate(std::make_unique<CDocTemplate>(133, nullptr, m_fabricaHijo, m_fabricaVista));
}

std::optional<DescripcionImpresora> CKodalApp::ImpresoraAplicacion()
{
    if (m_impresora)
        return m_impresora;
    IDialogosSistema& dialogos = servicios::dialogos();
    const std::string predeterminada = dialogos.ImpresoraPredeterminada();
    if (!predeterminada.empty())
        for (DescripcionImpresora& d : dialogos.Impresoras())
            if (d.nombre == predeterminada)
                return std::move(d);
    return std::nullopt;
}

CKodalDoc* CKodalApp::DameDocumento() const { return m_gestor ? m_gestor->DocumentoAbierto() : nullptr; }

bool CKodalApp::AbreDeclaracion(const std::string& clave, int tipo, const std::string& paginas, int modo)
{
    return m_gestor && m_gestor->AbreDeclaracion(clave, tipo, paginas, modo);
}

std::string CKodalApp::rutaAyuda(char letra, bool minusculas, const std::string& base) const
{
    std::string nombre = m_archivoAyuda;
    nombre[7] = letra;
    if (minusculas)
        for (char& c : nombre)
            c = char(std::tolower(static_cast<unsigned char>(c)));
    return (base.empty() ? m_contexto.DirBase : base) + nombre;
}

void CKodalApp::WinHelp(unsigned datos, unsigned comando)
{
    if (datos == 0 || datos > CONTEXTO_AYUDA_MAXIMO)
        datos = 1;
    m_modoAyuda = false;
    if (m_pMainWnd)
        QTimer::singleShot(0, m_pMainWnd, [m = m_pMainWnd] { m->ActualizaComandos(); });
    servicios::escritorio().Ayuda(ResuelveArchivoDatos(m_pszHelpFilePath), datos, comando);
}

namespace {
char letraDeComando(int comando) { return "ecgv"[comando - ID_IDIOMA_CASTELLANO]; }
}  // namespace

void CKodalApp::OnIdioma(int comando) { CambiaIdioma(letraDeComando(comando)); }

void CKodalApp::OnUpdateIdioma(CCmdUI& ui)
{
    const size_t posicion = size_t(ui.id() - ID_IDIOMA_CASTELLANO);
    const std::string& disponibles = m_contexto.IdioDisp;
    ui.Enable(posicion < disponibles.size() && disponibles[posicion] == '1');
    ui.SetCheck(m_contexto.IdiomaV == std::string(1, letraDeComando(ui.id())));
}

void CKodalApp::OnReorganizarDatos()
{
    // Compaction replaces the database file under any open table: the open declaration
    // (with its row lock) is closed first, with the save question; a refusal stops here.
    if (m_gestor && m_gestor->DocumentoAbierto()) {
        m_gestor->ActualizaCampoActivo();
        if (!m_gestor->CierraDeclaracionAbierta())
            return;
    }
    // The wait cursor for the copy, check and replacement of the file; the previous one for the result.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool bien = m_contexto.baseDatosRed().Compacta(m_contexto.ConexionRed) != 0;
    QApplication::restoreOverrideCursor();
    m_contexto.mensajes().Muestra(bien ? "WIN090" : "WIN024", ICONO_AVISO);
}

void CKodalApp::OnCalculadora()
{
    if (m_calculadora)
        m_calculadora();
}

void CKodalApp::OnAcercaDe()
{
    CDlgAcercaDe dialogo(m_pMainWnd);
    dialogo.DoModal();
}

void CKodalApp::OnAyudaContextual()
{
    m_modoAyuda = true;
    ayudacontextual::Inicia(
        [this] {
            IMarcoNelvar* m = marco();
            return m ? m->ContextoAyuda() : 1;
        },
        [this](int contexto) { WinHelp(unsigned(contexto), HELP_CONTEXT); });
    if (m_pMainWnd)
        QTimer::singleShot(0, m_pMainWnd, [m = m_pMainWnd] { m->ActualizaComandos(); });
}
