#pragma once

#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/serviciosguion.h>

#include <QObject>
#include <QSet>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDialog;
class CDlgIndiceDeclaraciones;
class CDlgMensaje;
class CGestorDeclaraciones;
class CMainFrame;
class CPaginaRenta;
class CRentaApp;
class QString;
class QTimer;
class QWidget;

/// Clicks the button `id` of `d`.
void pulsa(CDialog& d, int id);

/// What the index does for Alta of a new declaration named `nombre` of the kind button `tipo` gives
/// (767 income tax, 772 wealth tax): the name typed, the kind chosen, Alta.
std::function<void(CDlgIndiceDeclaraciones&)> altaEnIndice(const QString& nombre, int tipo);

/// While it lives, `alMostrarse` gets each keyed message window as it is shown, before it waits for an
/// answer: a message shown and answered between two looks of a timer is not missed.
class MensajesAlMostrarse : public QObject {
public:
    explicit MensajesAlMostrarse(std::function<void(CDlgMensaje&)> alMostrarse);
    ~MensajesAlMostrarse() override;
    MensajesAlMostrarse(const MensajesAlMostrarse&) = delete;
    MensajesAlMostrarse& operator=(const MensajesAlMostrarse&) = delete;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::function<void(CDlgMensaje&)> m_alMostrarse;
};

/// Runs `paso` answering with their first button the keyed messages it shows, whose keys it
/// returns (the program's own answering waits while a test's action runs).
std::vector<std::string> RespondeMensajes(const std::function<void()>& paso);

/// The program as `main` runs it: a CRentaApp wired by InstalaNelvar, with private settings, data
/// and temporary folders (the reference database is put in place from the build, the
/// declarations database created empty), offscreen. The message boxes and file dialogs of the
/// platform are scripted; the keyed messages show in their own window, which is answered with its
/// first button and remembered.
class ProgramaPrueba {
public:
    /// `perfil`: the settings file NELVARW.INI as the user left it; empty for none (a first start).
    explicit ProgramaPrueba(const std::string& perfil = "[Inicio]\nIntroduccion=FALSE\n");
    ~ProgramaPrueba();
    ProgramaPrueba(const ProgramaPrueba&) = delete;
    ProgramaPrueba& operator=(const ProgramaPrueba&) = delete;

    /// Starts the program. The declarations index it shows comes up modal: `enIndice` acts in it,
    /// and an index still open afterwards is cancelled. False when the start-up failed.
    bool Arranca(const std::function<void(CDlgIndiceDeclaraciones&)>& enIndice = {});
    /// Closes the main frame and ends the program as its loop would.
    void Termina();
    /// Ends the program and builds the application objects again on the same folders and settings,
    /// as a user who starts the program anew; Arranca starts it.
    void Reinicia();
    /// The reference files (DatLocal.mdb, page images) the program installs, instead of the build's.
    void PonCarpetaReferencia(const std::string& carpeta);
    /// Acts once on the next modal dialog of class T that comes up while the program runs.
    template <class T>
    void CuandoModal(std::function<void(T&)> accion)
    {
        m_acciones.push_back({[](QWidget* w) { return dynamic_cast<T*>(w) != nullptr; },
                              [accion](QWidget* w) { accion(*dynamic_cast<T*>(w)); }});
    }
    /// Whether an action waits for `modal` or is answering it.
    bool EsperaModal(QWidget* modal) const;

    CRentaApp& app() { return *m_app; }
    CGestorDeclaraciones& gestor() { return *m_gestor; }
    CMainFrame* marco() const;
    /// The form page the open declaration shows (null when none shows).
    CPaginaRenta* paginaRenta() const;
    /// Goes to page `indice` (2 for 202) as Ir a página does, makes the main frame the active window
    /// and puts the editor on the page's field index `campo`: the page, null when none shows.
    CPaginaRenta* editaCampo(int indice, int campo);
    /// Whether command `id` is enabled on the main frame's menus and bars, refreshed first.
    bool Habilitado(int id) const;
    /// Whether command `id` carries its check mark, refreshed first.
    bool Marcado(int id) const;
    /// Runs command `id` through the main frame as a menu item would.
    bool Ejecuta(int id);
    /// Rows of table DatosDec in the declarations database.
    int FilasDatosDec() const;

    /// The program's data folder, ending in '/'.
    std::string carpetaDatos() const;
    /// The program's log as it stands (empty when there is none).
    std::string registro() const;
    /// Keys of the keyed messages shown so far, in order (those the test answers itself left out).
    const std::vector<std::string>& mensajes() const { return m_mensajes; }

    CContextoVentanas ventanas;
    ServiciosGuion servicios{ventanas};
    /// Called with the key of each keyed message as it is answered.
    std::function<void(const std::string&)> alResponderMensaje;
    /// False while the test answers the keyed messages itself, as the user does.
    bool respondeMensajes = true;

private:
    void creaAplicacion();

    QTemporaryDir m_dir;
    std::string m_referencia;
    struct Accion {
        std::function<bool(QWidget*)> es;
        std::function<void(QWidget*)> actua;
    };
    std::vector<Accion> m_acciones;
    QSet<QWidget*> m_atendiendo;
    std::unique_ptr<CRentaApp> m_app;
    CGestorDeclaraciones* m_gestor = nullptr;
    std::unique_ptr<QTimer> m_respondeMensajes;
    std::unique_ptr<MensajesAlMostrarse> m_alMostrarse;
    std::vector<std::string> m_mensajes;
    bool m_terminado = false;
};

/// Exportar with every declaration of its list chosen ("Seleccionar todas"), written to `fichero`;
/// false when the command did not run.
bool ExportaTodas(ProgramaPrueba& programa, const std::string& fichero);
