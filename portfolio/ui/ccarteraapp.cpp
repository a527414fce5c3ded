#include <portfolio/ui/ccarteraapp.h>

#include <portfolio/ui/ccarteravw.h>
#include <portfolio/ui/cdlgacercacartera.h>
#include <portfolio/ui/cdocumentocartera.h>
#include <portfolio/ui/cleftview.h>
#include <portfolio/ui/cmainframe.h>
#include <portfolio/ui/comandospradel.h>
#include <portfolio/ui/cserviciosventanas.h>
#include <portfolio/ui/cvsgridview.h>
#include <portfolio/ui/recursospradel.h>

#include <portfolio/ficherosresultado.h>
#include <portfolio/usotitulares.h>

#include <platform/base/carpetas.h>
#include <platform/base/copiareferencias.h>
#include <platform/base/perfil.h>
#include <platform/base/temporaljunto.h>
#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/cdoctemplate.h>
#include <platform/ui/cinstanciaunica.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/ctemporizadores.h>
#include <platform/ui/servicios.h>
#include <platform/ui/texto.h>
#include <platform/ui/traduccionqt.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScreen>
#include <QSysInfo>
#include <QTranslator>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

namespace pradel {

namespace {

constexpr const char* CARTERAS = "CARTERAS.MDB";
constexpr const char* REFERENCIA = "VPRADEL.MDB";
constexpr const char* LETRAS_IDIOMA = "ECGVecgv";
// Set once a holders database has opened for this profile.
constexpr const char* CARTERAS_PREPARADA = "CarterasPreparada";

std::string recorta(std::string s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.pop_back();
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    return s.substr(i);
}

// Adds the shipped file `origen` to the copies to put at `destino`; a file that does not ship goes to
// the log (the program then says what it misses when it needs it).
void anadeCopia(const QString& origen, const QString& destino, std::vector<CopiaReferencia>& copias,
                const CRegistro& registro)
{
    if (!QFileInfo::exists(origen)) {
        registro.Anota("preparar los datos", "no se encuentra " + deQt(origen));
        return;
    }
    copias.push_back({deQt(origen), deQt(destino)});
}

// F1 anywhere in the program opens the help topic of what has the focus.
class TeclaAyuda : public QObject {
public:
    explicit TeclaAyuda(CCarteraApp& app) : m_app(app) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F1 ||
            static_cast<QKeyEvent*>(e)->modifiers() != Qt::NoModifier || !objeto->isWidgetType())
            return false;
        // The key reaches first the widget with the focus.
        m_app.WinHelp(static_cast<unsigned>(CCarteraApp::ContextoAyuda(static_cast<QWidget*>(objeto))), HELP_CONTEXT);
        return true;
    }

private:
    CCarteraApp& m_app;
};

}  // namespace

bool EsTipoSistemaRed(unsigned long tipo)
{
    // NFS, SMB, CIFS, SMB2, Coda, AFS, NCP, 9P and Ceph.
    static const unsigned long tipos[] = {0x6969UL,     0x517BUL, 0xFF534D42UL, 0xFE534D42UL, 0x73757245UL,
                                          0x5346414FUL, 0x564CUL, 0x01021997UL, 0x00C36400UL};
    for (unsigned long t : tipos)
        if (t == tipo)
            return true;
    return false;
}

bool EsCarpetaDeRed(const std::string& carpeta)
{
    struct statfs datos {};
    if (carpeta.empty() || ::statfs(carpeta.c_str(), &datos) != 0)
        return false;
    return EsTipoSistemaRed(static_cast<unsigned long>(datos.f_type));
}

CCarteraApp::CCarteraApp() : m_nombreInstancia("pradel-" + std::to_string(::getuid()))
{
    InstalaRecursosPradel(ventanas().recursos());
    m_serviciosVentanas =
        std::make_unique<CServiciosVentanas>([this] { return DameRutaReferencia(); }, [this] { return m_idioma; },
                                             m_registro, [this] { return static_cast<QWidget*>(m_pMainWnd); });
    m_servicios = m_serviciosVentanas.get();
}

CCarteraApp::~CCarteraApp()
{
    DestruyeVentanaPrincipal();
    BorraPlantillas();
    if (m_localeAnterior)
        QLocale::setDefault(*m_localeAnterior);
}

CMainFrame* CCarteraApp::marco() const { return dynamic_cast<CMainFrame*>(m_pMainWnd); }

CDocumentoCartera* CCarteraApp::documento() const
{
    return plantillas().empty() ? nullptr : dynamic_cast<CDocumentoCartera*>(plantillas().front()->primerDocumento());
}

void CCarteraApp::PonClases(FabricaDocumento documento, FabricaMarco marco)
{
    m_fabricaDocumento = std::move(documento);
    m_fabricaMarco = std::move(marco);
}

void CCarteraApp::PonServicios(CServiciosCartera* servicios)
{
    m_servicios = servicios ? servicios : m_serviciosVentanas.get();
}

CServiciosCartera& CCarteraApp::servicios() { return *m_servicios; }

void CCarteraApp::PonNombreInstancia(const std::string& nombre) { m_nombreInstancia = nombre; }

std::string CCarteraApp::perfil(const char* seccion, const char* clave, const std::string& defecto) const
{
    return GetProfileString(ARCHIVO_PERFIL_PRADEL, seccion, clave, defecto);
}

std::string CCarteraApp::CarpetaDatosPorDefecto() { return carpetas::datos() + "pradel/"; }

std::string CCarteraApp::carpeta(const char* clave) const
{
    const std::string valor = recorta(perfil("Directorios", clave, ""));
    return valor.empty() ? CarpetaDatosPorDefecto() : carpetas::conBarra(valor);
}

std::string CCarteraApp::DameDirBDRed() const { return carpeta("DirBDRed"); }
std::string CCarteraApp::DameDirBDLocal() const { return carpeta("DirBDLocal"); }
std::string CCarteraApp::DameDirBase() const { return carpeta("DirBase"); }

char CCarteraApp::DameIdioma() const
{
    const std::string v = perfil("Idioma", "IdiomaV", "e");
    // File names are case-sensitive here: the letter is taken in lower case.
    return v.size() == 1 ? static_cast<char>(std::tolower(static_cast<unsigned char>(v[0]))) : 'e';
}

void CCarteraApp::LeeIdiomasDisponibles()
{
    const std::string v = perfil("Idioma", "IdioDisp", "1000");
    m_idiomasDisponibles = v.size() == 4 ? v : "1000";
}

bool CCarteraApp::IdiomaDisponible(int posicion) const
{
    return posicion >= 0 && posicion < 4 && m_idiomasDisponibles[static_cast<size_t>(posicion)] == '1';
}

int CCarteraApp::DameMaxTitulares() const
{
    const int v = GetProfileInt(ARCHIVO_PERFIL_PRADEL, "Parametros", "MaxDeclar", 50);
    // Compared unsigned: negative values give the limit too.
    return static_cast<unsigned>(v) >= 50u ? 50 : v;
}

std::string CCarteraApp::MonedaPerfil() const { return recorta(perfil("Settings", "Moneda", "P")); }

bool CCarteraApp::EsRedRemota() const { return m_esCarpetaDeRed && m_esCarpetaDeRed(DameDirBDRed()); }

bool CCarteraApp::HayResultados() const { return pradel::HayResultados(DameDirBDLocal()); }

void CCarteraApp::BorraResultados() const { pradel::BorraResultados(DameDirBDLocal()); }

std::string CCarteraApp::DameRutaLibreriaIdioma() const { return DameDirBDLocal() + m_libreriaIdioma; }

std::string CCarteraApp::DameRutaReferencia() const { return DameDirBase() + REFERENCIA; }

std::string CCarteraApp::LeeNombreEquipo() { return deQt(QSysInfo::machineHostName().left(15)); }

std::string CCarteraApp::LeeNombreUsuario(const std::function<const passwd*(uid_t)>& cuenta)
{
    if (const passwd* pw = cuenta(::getuid()); pw && pw->pw_name && *pw->pw_name)
        return pw->pw_name;
    if (const std::string usuario = deQt(qEnvironmentVariable("USER")); !usuario.empty())
        return usuario;
    return std::to_string(::getuid());
}

std::string CCarteraApp::IdiomasEnviados()
{
    // Castellano is the program's own; the others count when their pack ships.
    std::string disponibles = "1";
    for (char letra : {'c', 'g', 'v'})
        disponibles +=
            QFileInfo::exists(aQt(carpetas::programa() + "../data/pradel/RPRADEL" + letra + ".lng")) ? '1' : '0';
    return disponibles;
}

std::string CCarteraApp::RutaCarterasVacia()
{
    return deQt(QDir::cleanPath(aQt(carpetas::programa() + "../data/pradel/" + CARTERAS)));
}

bool CCarteraApp::PuedeCrearCarteras() const
{
    return perfil("Directorios", CARTERAS_PREPARADA, "") != "1" &&
           recorta(perfil("Directorios", "DirBDRed", "")).empty();
}

void CCarteraApp::PreparaDatos()
{
    // There is no installer: the reference data shipped with the program is put in place (or
    // renewed) in the folders the settings name.
    const QDir enviado(aQt(carpetas::programa() + "../data/pradel"));
    const QString base = aQt(DameDirBase());
    const QString local = aQt(DameDirBDLocal());
    // What a killed write left in the program's folders goes first.
    for (const std::string& carpeta : std::set<std::string>{DameDirBase(), DameDirBDLocal(), DameDirBDRed()})
        BorraTemporalesAbandonados(carpeta);
    std::vector<CopiaReferencia> copias;
    // The reference database: the document reads it in DirBDLocal, the messages and Reorganizar
    // Datos in DirBase.
    anadeCopia(enviado.filePath(aQt(REFERENCIA)), base + aQt(REFERENCIA), copias, m_registro);
    if (local != base)
        anadeCopia(enviado.filePath(aQt(REFERENCIA)), local + aQt(REFERENCIA), copias, m_registro);
    // The code lists: the field checks read them in DirBase, the grid's lists in DirBDLocal.
    const QStringList listas = enviado.entryList({QStringLiteral("*.TAB")}, QDir::Files);
    if (listas.isEmpty())
        m_registro.Anota("preparar los datos",
                         "no hay listas de c\xC3\xB3"
                         "digos en " +
                             deQt(enviado.path()));
    for (const QString& lista : listas) {
        anadeCopia(enviado.filePath(lista), base + lista, copias, m_registro);
        anadeCopia(enviado.filePath(lista), local + lista, copias, m_registro);
    }
    for (char letra : std::string("ecgv")) {
        const QString pack = QStringLiteral("RPRADEL%1.lng").arg(QLatin1Char(letra));
        const QString ayuda = QStringLiteral("PL00W_%1.HLP").arg(QLatin1Char(letra));
        anadeCopia(enviado.filePath(pack), local + pack, copias, m_registro);
        anadeCopia(enviado.filePath(ayuda), local + ayuda, copias, m_registro);
    }
    // The holders database is the user's: the empty one is put in place only where it never was
    // (an empty file or a folder is not missing). The document refuses one that is not there.
    const std::string carteras = DameDirBDRed() + CARTERAS;
    struct stat st {};
    if (PuedeCrearCarteras() && ::lstat(carteras.c_str(), &st) != 0 && errno == ENOENT)
        anadeCopia(aQt(RutaCarterasVacia()), aQt(carteras), copias, m_registro);
    for (const std::string& fallo : copiaReferencias(copias, 0600))
        m_registro.Anota("preparar los datos", fallo);
}

bool CCarteraApp::InitInstance()
{
    m_codigoSalida = 1;
    // The log lives in the program's data folder, whatever the folder settings say.
    carpetas::crea(CarpetaDatosPorDefecto());
    m_registro = CRegistro(CarpetaDatosPorDefecto() + "pradel.log");
    // 1. A running copy comes forward and this one ends without a message.
    m_instancia = std::make_unique<CInstanciaUnica>(m_nombreInstancia);
    if (!m_instancia->Toma([this] {
            if (CMainFrame* m = marco())
                m->Activa();
        })) {
        m_copiaPrevia = true;
        m_codigoSalida = 0;
        return false;
    }
    // 2-4. The running-copy channel stands for the window class; there is no OLE here.
    m_claseRegistrada = true;

    // 5-6. Help file, language pack and the language letter. A first start offers the languages
    // whose pack ships with the program, as an installation would.
    if (m_preparaDatos && !QFileInfo::exists(aQt(rutaPerfil(ARCHIVO_PERFIL_PRADEL))))
        WriteProfileString(ARCHIVO_PERFIL_PRADEL, "Idioma", "IdioDisp", IdiomasEnviados());
    m_archivoAyuda = "PL00W_X.HLP";
    m_libreriaIdioma = "RPRADELX.lng";
    LeeIdiomasDisponibles();
    m_idioma = DameIdioma();
    m_archivoAyuda[6] = m_idioma;
    m_libreriaIdioma[7] = m_idioma;
    m_pszHelpFilePath = m_archivoAyuda;
    PonIdiomaQt();

    // 7. Computer and user; every account has a name, at least its number.
    m_nombreEquipo = LeeNombreEquipo();
    m_nombreUsuario = LeeNombreUsuario(m_cuentaDelSistema);
    if (m_nombreEquipo.empty()) {
        m_registro.Anota("iniciar", "no se conoce el nombre de este equipo");
        return false;
    }

    if (m_preparaDatos)
        PreparaDatos();

    // 8. The holder flags that copies which ended left behind, on any computer: none a running
    // copy holds.
    LiberaBloqueosAntiguos(DameDirBDRed() + CARTERAS, &m_registro);

    // 9. The single-document template.
    if (!m_fabricaDocumento || !m_fabricaMarco)
        return false;
    AddDocTemplate(std::make_unique<CDocTemplate>(
        IDS_PLANTILLA, [this]() -> CDocument* { return m_fabricaDocumento(*this); }, nullptr, nullptr));

    // 10. Started for embedding or automation: no window, no document, no timer.
    for (const std::string& a : m_argumentos) {
        if (a.size() < 2 || (a[0] != '/' && a[0] != '-'))
            continue;
        const QString s = aQt(a.substr(1)).toLower();
        if (s == QStringLiteral("embedding") || s == QStringLiteral("automation"))
            m_embebido = true;
    }
    if (m_embebido) {
        m_codigoSalida = 0;
        return true;
    }

    // 11. The new document: databases, frame, views, holders and the language.
    CDocTemplate* plantilla = plantillas().front().get();
    auto* documento = dynamic_cast<CDocumentoCartera*>(plantilla->CreaDocumento());
    if (!documento)
        return false;
    if (!documento->OnNewDocument()) {
        plantilla->RemoveDocument(documento);
        return false;
    }
    // From now on a holders database that goes missing is refused, never made anew.
    if (perfil("Directorios", CARTERAS_PREPARADA, "") != "1")
        WriteProfileString(ARCHIVO_PERFIL_PRADEL, "Directorios", CARTERAS_PREPARADA, "1");
    CMainFrame* marcoPrincipal = m_fabricaMarco(*this);
    if (!marcoPrincipal)
        return false;
    m_pMainWnd = marcoPrincipal;
    if (!marcoPrincipal->Crea())
        return false;
    marcoPrincipal->vistaTitulares()->OnInitialUpdate();
    marcoPrincipal->vistaOperaciones()->OnInitialUpdate();

    m_teclaAyuda = std::make_unique<TeclaAyuda>(*this);
    qApp->installEventFilter(m_teclaAyuda.get());

    // 12. Maximised; without a window manager to maximise it, it covers the screen all the same.
    if (QScreen* pantalla = QApplication::primaryScreen())
        marcoPrincipal->setGeometry(pantalla->availableGeometry());
    marcoPrincipal->showMaximized();

    // 13. On a network drive the holder list is read again every ten minutes.
    if (EsRedRemota())
        marcoPrincipal->temporizadores().SetTimer(TEMPORIZADOR_TITULARES, MS_TEMPORIZADOR_TITULARES);
    // A portfolio that may be read but not written is said once, over the window, in its language.
    documento->AvisaSoloLectura();
    m_codigoSalida = 0;
    return true;
}

int CCarteraApp::ExitInstance()
{
    m_exitEjecutado = true;
    m_teclaAyuda.reset();
    if (m_claseRegistrada) {
        // Only a copy that ran deletes the result files: a second start leaves the first copy's.
        BorraResultados();
        m_instancia->Libera();
        m_claseRegistrada = false;
    }
    if (m_libreriaCargada) {
        ventanas().recursos().LiberaPaquete();
        m_libreriaCargada = false;
    }
    return m_codigoSalida;
}

void CCarteraApp::GuardaIdioma()
{
    WriteProfileString(ARCHIVO_PERFIL_PRADEL, "Idioma", "IdiomaV", std::string(1, m_idioma));
}

bool CCarteraApp::CargaLibreriaIdioma()
{
    if (m_libreriaCargada) {
        ventanas().recursos().LiberaPaquete();
        m_libreriaCargada = false;
    }
    m_libreriaIdioma[7] = m_idioma;
    m_archivoAyuda[6] = m_idioma;
    const std::string ruta = DameRutaLibreriaIdioma();
    if (ventanas().recursos().CargaPaquete(ruta)) {
        m_libreriaCargada = true;
        m_pszHelpFilePath = DameDirBDLocal() + m_archivoAyuda;
        return true;
    }
    // The program's own (Castellano) texts serve.
    const int error = QFile::exists(aQt(ruta)) ? EINVAL : ENOENT;
    servicios::MessageBox("No se ha podido cargar DLL de idioma. \nError: " + std::to_string(error), {}, MB_OK);
    return false;
}

void CCarteraApp::PonIdiomaQt()
{
    if (!m_localeAnterior)
        m_localeAnterior = QLocale();
    const QLocale::Language idiomas[] = {QLocale::Spanish, QLocale::Catalan, QLocale::Galician, QLocale::Catalan};
    const char* letras = "ecgv";
    const QLocale::Language idioma =
        idiomas[std::strchr(letras, m_idioma) ? std::strchr(letras, m_idioma) - letras : 0];
    QLocale::setDefault(QLocale(idioma, QLocale::Spain));
    m_traduccionQt.reset();
    m_traduccionQt = InstalaTraduccionQt(m_idioma, ":/pradel/");
    if (!m_traduccionQt)
        m_registro.Anota("traducciones de Qt", "no se encuentran en " + CarpetaTraduccionesQt());
}

void CCarteraApp::CargaIdioma()
{
    GuardaIdioma();
    CargaLibreriaIdioma();
    PonIdiomaQt();
    if (CMainFrame* m = marco())
        m->CargaMenu();
    if (CDocumentoCartera* d = documento())
        d->AplicaIdioma(m_idioma);
}

void CCarteraApp::CambiaIdioma(char letra)
{
    if (letra == '\0' || !std::strchr(LETRAS_IDIOMA, letra))
        return;
    m_idioma = static_cast<char>(std::tolower(static_cast<unsigned char>(letra)));
    CargaIdioma();
}

void CCarteraApp::IniciaIdioma() { CargaIdioma(); }

void CCarteraApp::OnAppAbout()
{
    CDlgAcercaCartera dialogo(DameRutaLibreriaIdioma(), m_pMainWnd);
    dialogo.DoModal();
}

void CCarteraApp::OnAyuda() { WinHelp(0, HELP_FINDER); }

int CCarteraApp::ContextoAyuda(QWidget* foco)
{
    for (QWidget* w = foco; w; w = w->parentWidget()) {
        if (auto* rejilla = dynamic_cast<CVSGridView*>(w))
            return rejilla->ContextoAyuda();
        const QVariant contexto = w->property("contextoAyuda");
        if (contexto.isValid() && contexto.toInt() > 0)
            return contexto.toInt();
    }
    return AYUDA_CONTENIDO;
}

void CCarteraApp::WinHelp(unsigned datos, unsigned comando)
{
    if (!QFileInfo(aQt(m_pszHelpFilePath)).isFile()) {
        const std::string texto = ventanas().recursos().Texto(
            "texto:sinayuda",
            "No se encuentra el archivo de ayuda %s.\nCompruebe la carpeta DirBDLocal de PRADEL.INI.");
        servicios::MessageBox(ConTexto(texto, m_pszHelpFilePath), {}, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CWinApp::WinHelp(datos, comando);
}

}  // namespace pradel
