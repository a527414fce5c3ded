#pragma once

#include <tests/common/procesoqueretiene.h>

#include <tests/core/basetemporal.h>

#include <core/ccontexto.h>
#include <core/ctabla.h>
#include <core/mensajesguion.h>
#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/serviciosguion.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLineEdit;
class QWidget;

/// One stored declaration of a fixture: its name (UTF-8) and its kind.
struct Declaracion {
    std::string nombre;
    int tipo;
};

/// A context of its own with a fresh DatRed.mdb as its network database, with the given
/// declarations, scripted message boxes and keyed messages, and the limit of 50 declarations.
class FixturaIndice {
public:
    explicit FixturaIndice(const std::vector<Declaracion>& declaraciones, int respuestaMensajes = BOTON_ACEPTAR);
    ~FixturaIndice();

    /// Adds a row with key and kind; `bloque` bytes of zeros as data when not 0.
    void anade(const std::string& nombre, int tipo, size_t bloque = 0);
    /// Keys (UTF-8, without trailing blanks) and kinds of DatosDec, in key order.
    std::vector<Declaracion> filas() const;

    BaseTemporal base;
    CContexto contexto;
    CContextoVentanas ventanas;
    ServiciosGuion servicios{ventanas};
    MensajesGuion mensajes;
};

/// The fixture of three declarations: two income tax, one wealth tax.
std::vector<Declaracion> TresDeclaraciones();
/// Fifty income-tax declarations "Declaracion 01" ... "Declaracion 50".
std::vector<Declaracion> CincuentaDeclaraciones();

/// A child process that holds the row of `nombre` in edit (its lock) until released.
class ProcesoQueBloquea {
public:
    ProcesoQueBloquea(const std::string& ruta, const std::string& nombre);
    bool bloqueando() const { return m_proceso->activo(); }

private:
    std::unique_ptr<CBaseDatos> m_bd;
    std::unique_ptr<CTabla> m_tabla;
    std::unique_ptr<ProcesoQueRetiene> m_proceso;
};

/// Types `textoUtf8` into `caja` key by key, as the user would (accented letters too).
void Teclea(QLineEdit* caja, const char* textoUtf8);

/// Writes NELVARW.INI in `carpeta`: the reference database the build made, no introduction.
void EscribePerfilPrueba(const std::string& carpeta);

/// Runs `accion` on the modal dialog that opens next (from inside its event loop).
void AlAbrirModal(std::function<void(QWidget*)> accion, int intentos = 300);
