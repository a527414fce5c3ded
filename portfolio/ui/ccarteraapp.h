#pragma once

#include <platform/base/registro.h>
#include <platform/ui/cwinapp.h>

#include <QLocale>

#include <pwd.h>
#include <sys/types.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CInstanciaUnica;
class QTranslator;
class QWidget;

namespace pradel {

class CCarteraVw;
class CDocumentoCartera;
class CLeftView;
class CMainFrame;
class CServiciosCartera;

// Settings file of pradel.
constexpr const char* ARCHIVO_PERFIL_PRADEL = "PRADEL.INI";

// True for a file system type (statfs's f_type) that lives on another computer.
bool EsTipoSistemaRed(unsigned long tipo);
// True when `carpeta` lies on such a file system; false for a folder that is not there.
bool EsCarpetaDeRed(const std::string& carpeta);

// The application object of pradel: one running copy, the settings, the interface language
// (resources, help file, message language), freeing the holder locks this computer left, the
// document with its frame and views, the holder-list timer, and the small services the rest of
// the program asks of it.
class CCarteraApp : public CWinApp {
public:
    using FabricaDocumento = std::function<CDocumentoCartera*(CCarteraApp&)>;
    using FabricaMarco = std::function<CMainFrame*(CCarteraApp&)>;

    CCarteraApp();
    ~CCarteraApp() override;

    bool InitInstance() override;
    int ExitInstance() override;
    // Opens the help file; a help file that is not there is reported with its path.
    void WinHelp(unsigned datos, unsigned comando) override;

    // Settings, read from the settings file at each call. Folders end with '/'; an empty or
    // missing folder setting is the data folder.
    std::string DameDirBDRed() const;
    std::string DameDirBDLocal() const;
    std::string DameDirBase() const;
    char DameIdioma() const;
    bool IdiomaDisponible(int posicion) const;
    int DameMaxTitulares() const;
    std::string DameMoneda() const { return "P"; }
    // Settings/Moneda: "E" shows amounts in euros with two decimals.
    std::string MonedaPerfil() const;
    static std::string CarpetaDatosPorDefecto();
    // The program's log, "pradel.log" in the data folder: failures the user is not shown.
    const CRegistro& registro() const { return m_registro; }

    bool EsRedRemota() const;
    bool HayResultados() const;
    void BorraResultados() const;
    const std::string& DameNombreEquipo() const { return m_nombreEquipo; }
    const std::string& DameRutaAyuda() const { return m_pszHelpFilePath; }
    std::string DameRutaLibreriaIdioma() const;
    std::string DameRutaReferencia() const;
    // The current interface language letter ('e', 'c', 'g' or 'v').
    char LetraIdioma() const { return m_idioma; }

    // Language switch (letters of "ECGVecgv"; others are ignored).
    void CambiaIdioma(char letra);
    // The first language load, once the document and both views exist.
    void IniciaIdioma();
    void OnAppAbout();
    void OnAyuda();
    // The help topic of the window that has the focus (F1): the grid's current column, else the
    // "contextoAyuda" of the widget or of the nearest window around it; the contents when none.
    static int ContextoAyuda(QWidget* foco);

    // The computer name written into holder locks (at most 15 characters); empty when unknown.
    static std::string LeeNombreEquipo();
    // The user's name: the account's entry in the system's user list, else $USER, else the
    // account's number (an account with no entry, as a container may run one, has no other name).
    static std::string LeeNombreUsuario(const std::function<const passwd*(uid_t)>& cuenta = ::getpwuid);

    // What the installation function supplies.
    void PonClases(FabricaDocumento documento, FabricaMarco marco);
    void PonServicios(CServiciosCartera* servicios);
    CServiciosCartera& servicios();
    // Arguments of the command line (without the program name).
    void PonArgumentos(std::vector<std::string> argumentos) { m_argumentos = std::move(argumentos); }
    // Name of the running-copy lock and channel (tests use their own).
    void PonNombreInstancia(const std::string& nombre);
    // Puts the reference data shipped with the program into the data folders (tests may turn it off),
    // and at the first start of a profile the empty holders database (PuedeCrearCarteras).
    void PreparaDatos();
    // Whether a missing holders database may be put in place: only while the profile records none
    // opened yet (Directorios/CarterasPreparada) and only in the program's own data folder (no
    // DirBDRed), never in a folder the settings name, which may be another computer's out of reach.
    bool PuedeCrearCarteras() const;
    // The empty holders database that ships with the program.
    static std::string RutaCarterasVacia();
    // The languages whose pack ships with the program, as IdioDisp writes them ("1111").
    static std::string IdiomasEnviados();
    bool m_preparaDatos = true;
    // The account's entry in the system's user list (tests stand in for an account with none).
    std::function<const passwd*(uid_t)> m_cuentaDelSistema = ::getpwuid;
    // Whether a folder lies on another computer (tests stand in for a network drive).
    std::function<bool(const std::string&)> m_esCarpetaDeRed = EsCarpetaDeRed;

    // The open document, or null (before start-up and once it closes).
    CDocumentoCartera* documento() const;
    CMainFrame* marco() const;
    bool copiaPrevia() const { return m_copiaPrevia; }
    bool embebido() const { return m_embebido; }
    bool exitInstanceEjecutado() const { return m_exitEjecutado; }
    bool libreriaCargada() const { return m_libreriaCargada; }

private:
    void LeeIdiomasDisponibles();
    void GuardaIdioma();
    bool CargaLibreriaIdioma();
    void CargaIdioma();
    // Qt's own texts (system dialogs, edit menus) and its dates in the interface language.
    void PonIdiomaQt();
    std::string perfil(const char* seccion, const char* clave, const std::string& defecto) const;
    std::string carpeta(const char* clave) const;

    std::string m_libreriaIdioma = "RPRADELX.lng";
    std::string m_archivoAyuda = "PL00W_X.HLP";
    char m_idioma = 'e';
    std::string m_idiomasDisponibles = "1000";
    std::string m_nombreEquipo;
    std::string m_nombreUsuario;
    bool m_libreriaCargada = false;
    CRegistro m_registro;
    std::unique_ptr<QTranslator> m_traduccionQt;
    std::unique_ptr<QObject> m_teclaAyuda;
    std::optional<QLocale> m_localeAnterior;

    std::string m_nombreInstancia;
    std::unique_ptr<CInstanciaUnica> m_instancia;
    std::vector<std::string> m_argumentos;
    FabricaDocumento m_fabricaDocumento;
    FabricaMarco m_fabricaMarco;
    std::unique_ptr<CServiciosCartera> m_serviciosVentanas;
    CServiciosCartera* m_servicios = nullptr;

    bool m_claseRegistrada = false;
    bool m_copiaPrevia = false;
    bool m_embebido = false;
    bool m_exitEjecutado = false;
};

}  // namespace pradel
