#pragma once

#include <platform/db/bloqueofila.h>
#include <portfolio/ui/ccarteraapp.h>

#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/serviciosguion.h>

#include <tests/common/procesoqueretiene.h>

#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pradel {
struct CConfiguracion;
class CDocumentoCartera;
class CLeftView;
class CMainFrame;
}  // namespace pradel

class CTreeCtrl;
class QTreeWidgetItem;

/// A private settings and data folder, windows context (texts, language pack, services) and
/// scripted services, as a fresh start has them, for one test.
class EntornoPradel {
public:
    EntornoPradel();
    ~EntornoPradel();

    /// Writes PRADEL.INI with `contenido`.
    void escribePerfil(const std::string& contenido);
    std::string leePerfil() const;
    /// The data folder the defaults point to, ending in '/'.
    std::string carpetaDatos() const;

    QTemporaryDir dir;
    CContextoVentanas ventanas;
    std::unique_ptr<ServiciosGuion> servicios;
};

/// A name of the running-copy lock that no other test uses.
std::string NombreInstanciaUnico();

/// Records every message dialog that opens while it lives and closes it with `respuesta`.
class CapturaMensajes {
public:
    explicit CapturaMensajes(int respuesta = 1);
    std::vector<std::string> claves;
    std::vector<std::string> textos;
    /// The icon each one shows in its title bar, 32 pixels square.
    std::vector<QImage> iconos;

private:
    QTimer m_reloj;
};

/// The keyed messages that open while it lives, as the user meets them: each is left waiting a moment
/// (nothing else may answer it), read, and then answered with Enter as the user answers it.
class AtiendeMensajes {
public:
    AtiendeMensajes();
    struct Visto {
        std::string clave;
        bool esperaba = false;  ///< still up after the wait: nothing but this answered it
        bool conMenu = false;   ///< a menu was still open behind it
    };
    std::vector<Visto> vistos;
    std::vector<std::string> claves() const;

private:
    void revisa();
    QTimer m_reloj;
    bool m_atendiendo = false;
};

/// A second copy of the program on the same data folder, in another process, with holder `titular`
/// (CP1252) open, as its tree leaves it: locked for that copy until it ends.
class OtraCopia {
public:
    OtraCopia(const pradel::CConfiguracion& configuracion, const std::string& titular);
    bool activa() const { return m_proceso.activo(); }

private:
    ProcesoQueRetiene m_proceso;
};

/// Another program holding the file at `ruta` (an SQLite database) in another process, for reads and
/// writes, until it goes.
class BaseRetenida {
public:
    explicit BaseRetenida(const std::string& ruta);
    bool activa() const { return m_proceso.activo(); }

private:
    ProcesoQueRetiene m_proceso;
};

/// Runs `accion` on the modal dialog that opens next (from inside its event loop).
void AlAbrirModal(std::function<void(QWidget*)> accion, int intentos = 3000);

/// pradel started through its installation function, as main starts it.
class Programa {
public:
    explicit Programa(std::vector<std::string> argumentos = {});
    ~Programa();

    /// InitInstance.
    bool inicia();
    /// What the program's exit runs: the frame goes, then ExitInstance.
    int termina();

    pradel::CMainFrame* marco() const;
    pradel::CLeftView* vista() const;
    CTreeCtrl& arbol() const;
    pradel::CDocumentoCartera* documento() const;
    /// State of command `id` as the menus see it.
    bool activo(int id) const;
    bool marcado(int id) const;
    bool ejecuta(int id);
    /// The holder item named `nombre`, or null.
    QTreeWidgetItem* titular(const std::string& nombre) const;
    /// Names of the holder items, in tree order.
    std::vector<std::string> titulares() const;
    /// A holder added through the database, as another computer would. With `por` that computer
    /// holds it, and its flag names it, for as long as this object or the handle returned lives;
    /// with `vivo` false that computer has gone and left only the flag behind.
    std::shared_ptr<db::BloqueoFila> titularDeOtroEquipo(const std::string& nombre, const std::string& por = {},
                                                         bool vivo = true);
    /// An operation of holder `titular` (UTF-8) stored through the database; `fecha` is DD/MM/YYYY.
    void operacionDe(const std::string& titular, const std::string& fecha, const std::string& codigo, double titulos,
                     double importe, const std::string& descripcion = "TELEFONICA");
    /// Holder `titular` with the operations of golden case `caso` (tests/portfolio/cases), stored as
    /// an older file left them: the codes in lower case. The holder list is read again.
    void titularDeCaso(const std::string& titular, const std::string& caso);

    pradel::CCarteraApp app;

private:
    bool m_terminado = false;
    std::vector<std::shared_ptr<db::BloqueoFila>> m_bloqueosAjenos;
};

/// The rows of a tab-separated file of the golden cases, without its header line.
std::vector<std::vector<std::string>> LeeCaso(const std::string& caso, const std::string& archivo);

/// Commits the label editor of `arbol` with `texto` (as typing it and pressing Enter).
void EscribeEtiqueta(CTreeCtrl& arbol, const std::string& texto);
