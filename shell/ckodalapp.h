#pragma once

#include <core/ccontexto.h>
#include <platform/ui/cimpresora.h>
#include <platform/ui/cwinapp.h>
#include <views/comandos.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CKodalDoc;
class CMDIChildWnd;
class CVentanaMensaje;
class CView;
class IGestorDeclaraciones;
class IMarcoNelvar;
class QLocalServer;
class QLockFile;
class QTranslator;

/// Help contexts 1 to 633 exist; any other opens context 1.
constexpr unsigned CONTEXTO_AYUDA_MAXIMO = 633;

/// The application object base of the main program: start-up in order, the running-copy
/// check, the language resources, the introduction, templates, main frame, databases, help.
/// It owns the program's context and its declarations manager.
class CKodalApp : public CWinApp {
public:
    using FabricaMarcoPrincipal = std::function<CFrameWnd*()>;
    using FabricaHijo = std::function<CMDIChildWnd*()>;
    using FabricaVista = std::function<CView*()>;

    CKodalApp();
    ~CKodalApp() override;

    bool InitInstance() override;
    int ExitInstance() override;
    void WinHelp(unsigned datos, unsigned comando) override;

    /// The settings, databases, messages and log of the program.
    CContexto& contexto() { return m_contexto; }

    /// The open declaration document (through the declarations manager), or null.
    CKodalDoc* DameDocumento() const;
    /// The application's printer, which the print dialog offers first: the one chosen in the
    /// printer set-up, with its settings; before any choice the system's default printer; none
    /// when the system has no default printer.
    std::optional<DescripcionImpresora> ImpresoraAplicacion() override;
    bool AbreBasesDatos();
    /// Puts the databases in place before they are opened (see AbreBasesDatos); tests turn it off.
    /// False when the user refused the creation of the declarations database.
    bool PreparaDatos(const std::string& red, const std::string& local);
    bool m_preparaDatos = true;
    /// Folder of the reference files the build made (DatLocal.mdb and the page images), ending in
    /// '/'; the program's "../data/" by default.
    void PonCarpetaReferencia(const std::string& carpeta) { m_carpetaReferencia = carpeta; }
    std::string carpetaReferencia() const;
    /// The first start (no settings file yet) writes the profile as an installation would: the
    /// languages this installation ships in IdioDisp.
    void InstalaPerfil();
    /// The languages whose packs this installation has, as IdioDisp gives them ("1111").
    std::string IdiomasInstalados() const;
    void CargaIdioma();
    /// True when no running copy was found (this copy goes on).
    bool ActivaInstanciaPrevia();
    void MuestraIntroduccion();
    /// Registers the two document templates (126 "VadOravi", 133 "VuzIdadar").
    void RegistraPlantillas();

    virtual bool AbreDeclaracion(const std::string& clave, int tipo, const std::string& paginas, int modo);
    virtual int EligeDeclaracion() { return m_tipoPorDefecto; }
    virtual void CambiaIdioma(char) {}

    // Command handlers.
    void OnIdioma(int comando);
    void OnUpdateIdioma(CCmdUI& ui);
    void OnReorganizarDatos();
    void OnCalculadora();
    void OnAcercaDe();
    void OnAyudaContextual();

    // Connections to the other parts of the program.
    /// The declarations manager, owned by the application.
    void PonGestor(std::unique_ptr<IGestorDeclaraciones> gestor);
    /// A manager owned elsewhere (tests).
    void PonGestor(IGestorDeclaraciones* gestor);
    IGestorDeclaraciones* gestor() const { return m_gestor; }
    void PonClasesVentana(FabricaMarcoPrincipal marco, FabricaHijo hijo, FabricaVista vista);
    void PonCalculadora(std::function<void()> calculadora) { m_calculadora = std::move(calculadora); }
    IMarcoNelvar* marco() const;

    /// Folder of the language packs ("zq00w__x.lng"); the packs shipped inside the program by default.
    void PonCarpetaIdiomas(const std::string& carpeta) { m_carpetaIdiomas = carpeta; }
    /// Name of the running-copy lock and channel (tests use their own).
    void PonNombreInstancia(const std::string& nombre) { m_nombreInstancia = nombre; }
    /// Arguments of the command line (without the program name).
    void PonArgumentos(std::vector<std::string> argumentos) { m_argumentos = std::move(argumentos); }

    // Fields of the application object.
    std::string m_archivoAyuda = "Nvr2000E.HLP";
    std::string m_nombreClase = "Nelvar";
    int m_tipoPorDefecto = 2;
    std::string m_ejecutable = "nelvar.EXE";
    std::string m_ejecutableVersion = "nelvar.EXE";
    bool m_conBibliotecaIdioma = true;
    std::uint16_t m_anioFiscal = 2000;
    std::string m_clsid = "{55B4DAA3-FCBD-11D2-8791-0010DC173D9B}";
    std::string m_bibliotecaIdioma = "zq00w__e.lng";

    bool m_modoAyuda = false;
    bool m_embebido = false;
    bool idiomaCargado() const { return m_idiomaCargado; }
    bool claseRegistrada() const { return m_claseRegistrada; }
    bool exitInstanceEjecutado() const { return m_exitEjecutado; }
    /// Set when start-up stopped because another copy runs.
    bool copiaPrevia() const { return m_copiaPrevia; }

protected:
    /// Help file for the language letter, in folder `base` (the context's DirBase when empty).
    std::string rutaAyuda(char letra, bool minusculas, const std::string& base = {}) const;
    void registraComandos();

    // The context goes last: the manager's documents and the windows use it until they go.
    CContexto m_contexto;
    std::unique_ptr<IGestorDeclaraciones> m_gestorPropio;
    IGestorDeclaraciones* m_gestor = nullptr;
    FabricaMarcoPrincipal m_fabricaMarco;
    FabricaHijo m_fabricaHijo;
    FabricaVista m_fabricaVista;
    std::function<void()> m_calculadora;

private:
    /// The main window, the templates and the manager's documents go (those still open without a
    /// question), before the databases and the context they use.
    void cierraDocumentos();
    void liberaInstancia();
    /// Creates the declarations database `red` when it is missing: in the program's own data folder
    /// (made too when missing) at once; in an existing folder the settings name, after the user's
    /// Aceptar; in a folder that is not there, never. False when the user refused the creation.
    bool creaBaseDatosRed(const std::string& red);
    /// Whether `carpeta` is the program's own data folder, where DirBDRed points by default.
    static bool esCarpetaPropia(const std::string& carpeta);

    /// Qt's own texts (standard buttons, file and printer dialogs) in the interface language.
    void cargaTraduccionQt(char letra);

    std::string m_carpetaIdiomas = ":/nelvar/idiomas/";
    std::string m_carpetaReferencia;
    std::unique_ptr<QTranslator> m_traduccionQt;
    std::string m_nombreInstancia;
    std::vector<std::string> m_argumentos;
    std::unique_ptr<QLockFile> m_cerrojo;
    QLocalServer* m_servidor = nullptr;
    std::unique_ptr<CVentanaMensaje> m_ventanaMensaje;
    /// The printer chosen in the printer set-up, kept for the run.
    std::optional<DescripcionImpresora> m_impresora;
    bool m_idiomaCargado = false;
    bool m_claseRegistrada = false;
    bool m_exitEjecutado = false;
    bool m_copiaPrevia = false;
};
