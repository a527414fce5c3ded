/*
 * Handles the payment choices and bank accounts of page 215 for the person shown. A selection
 * adjusts the opposite mark of its pair, and may fill the second account from the first; an edit
 * in an account joins its four parts and validates them together. Marks and accounts are written
 * to the block at the person's own slot, after which the list's payment rules run and the values
 * are repainted, so the cells reflect the new state.
 */
#include <pages/renta/ord015.h>

#include <pages/renta/ord015controllist.h>

#include <calc/bloquedatos100.h>
#include <core/cmensajedlg.h>
#include <core/crentadoc.h>
#include <core/cvalidador.h>

#include <cstring>
#include <string>

namespace {

namespace DF = DatosFamiliares;
namespace DL = DatosLiquidacion;

constexpr std::size_t dl(std::size_t c) { return DL::Posicion.en(c); }

// The three accounts: their first field and their parts (entries of person 1, widths).
struct CuentaPagina {
    int primerCampo;
    DL::CuentaBancaria cuenta;
};
// Each account takes four consecutive fields, one per part: 27 to 30, 34 to 37 and 41 to 44.
constexpr CuentaPagina kCuentas[] = {{27, DL::CuentaPositivo1}, {34, DL::CuentaPositivo2}, {41, DL::CuentaNegativo}};
// Same order as the offsets in parte, since both are indexed by the same k.
constexpr std::size_t kAnchos[4] = {DL::AnchoEntidad, DL::AnchoSucursal, DL::AnchoControl, DL::AnchoNumeroCuenta};

std::size_t parte(const DL::CuentaBancaria& c, int k)
{
    const std::size_t inicios[4] = {c.entidad, c.sucursal, c.control, c.numero};
    return inicios[k];
}

// The mark pairs of which exactly one is set.
int pareja(int campo)
{
    // Field 32 has no entry because seleccion treats it separately, as it may also copy an
    // account. A result of 0 means that the field has no partner here.
    switch (campo) {
        case 25:
            return 26;
        case 26:
            return 25;
        case 31:
            return 32;
        case 38:
            return 39;
        case 39:
            return 38;
        default:
            return 0;
    }
}

std::size_t baseMarca(int campo)
{
    // The offsets are those of person 1; marca and ponMarca add the person. The default answers
    // for field 39, so only mark fields should be passed.
    switch (campo) {
        case 22:
            return DL::opcion21(1);
        case 23:
            return DL::opcion22(1);
        case 25:
            return DL::opcion24(1);
        case 26:
            return DL::opcion25(1);
        case 31:
            return DL::opcion30(1);
        case 32:
            return DL::opcion31(1);
        case 38:
            return DL::opcion37(1);
        default:
            return DL::opcion38(1);
    }
}

}  // namespace

ORD015::ORD015() : CPaginaRenta(215, "ORD015", std::make_unique<ORD015ControlList>()) {}

// The cast holds because the constructor creates the list with exactly this type.
ORD015ControlList* ORD015::ListaPagina() const { return static_cast<ORD015ControlList*>(Lista()); }

void ORD015::ActualizaDatos()
{
    CRentaVista::ActualizaDatos();
    RepintaValores();
}

unsigned char ORD015::marca(std::size_t base) const
{
    const unsigned char* b = Bloque();
    // One byte per person, with person 1 at the base: person 3 is read at base + 2. Without a
    // block the mark reads as 0.
    return b ? b[dl(base) + static_cast<std::size_t>(ListaPagina()->Persona() - 1)] : 0;
}

void ORD015::ponMarca(std::size_t base, unsigned char valor)
{
    Escribe(dl(base) + static_cast<std::size_t>(ListaPagina()->Persona() - 1), &valor, 1);
}

void ORD015::marcaIdentificacion()
{
    const unsigned char* b = Bloque();
    CRentaDoc* d = Renta();
    // The document is notified only if the person's impreso byte is 1.
    if (b && d && b[DF::Posicion.en(DF::impreso(ListaPagina()->Persona()))] == 1)
        d->PonIdentificacionCambiada(1);
}

int ORD015::seleccion(int campo)
{
    const int p = ListaPagina()->Persona();
    int r = 0;
    bool tratado = true;
    if (campo == 22) {
        if (marca(DL::opcion21(1)) != 0) {
            ponMarca(DL::opcion22(1), 0);
        } else if (ListaPagina()->MarcasPersona(p)) {
            // The split is not open to this person: the payment stays in one amount.
            Muestra("100R187", ICONO_ERROR);
            ponMarca(DL::opcion21(1), 1);
        } else {
            ponMarca(DL::opcion22(1), 1);
        }
    } else if (campo == 23) {
        if (ListaPagina()->MarcasPersona(p)) {
            Muestra("100R187", ICONO_ERROR);
            // Leaves without changing a mark or calling marcaIdentificacion; OnSeleccionCampo
            // still applies the rules and repaints.
            return 0;
        }
        ponMarca(DL::opcion21(1), marca(DL::opcion22(1)) != 0 ? 0 : 1);
        r = 1;
    } else if (campo == 32) {
        if (marca(DL::opcion31(1)) != 0) {
            ponMarca(DL::opcion30(1), 0);
            copiaCuenta1();
        } else {
            ponMarca(DL::opcion30(1), 1);
        }
    } else if (const int otra = pareja(campo)) {
        // The partner gets the opposite value: with 25 at 1, 26 becomes 0, and with 25 at 0 it
        // becomes 1.
        ponMarca(baseMarca(otra), marca(baseMarca(campo)) == 1 ? 0 : 1);
    } else {
        tratado = false;
    }
    if (tratado)
        marcaIdentificacion();
    return r;
}

void ORD015::copiaCuenta1()
{
    unsigned char* b = Bloque();
    if (!b)
        return;
    const int p = ListaPagina()->Persona();
    // Account 2 takes account 1 when all its parts are empty.
    for (int k = 0; k < 4; ++k) {
        // A part counts as empty when its first byte is a space or zero; a single filled part
        // stops the copy, so an account already begun is not overwritten.
        const unsigned char c = b[dl(dePersona(parte(DL::CuentaPositivo2, k), kAnchos[k], p))];
        if (c != ' ' && c != 0)
            return;
    }
    for (int k = 0; k < 4; ++k)
        Escribe(dl(dePersona(parte(DL::CuentaPositivo2, k), kAnchos[k], p)),
                b + dl(dePersona(parte(DL::CuentaPositivo1, k), kAnchos[k], p)), kAnchos[k]);
}

int ORD015::OnSeleccionCampo(int campo)
{
    const int r = seleccion(campo);
    ListaPagina()->ReglasPago();
    RepintaValores();
    return r;
}

int ORD015::OnCellChanged(int campo)
{
    unsigned char* b = Bloque();
    const int p = ListaPagina()->Persona();
    for (const CuentaPagina& c : kCuentas) {
        // Field 36, for example, falls in the account that starts at 34, and gives part 2, the
        // control. Fields outside the three accounts go straight to the rules below.
        if (!b || campo < c.primerCampo || campo > c.primerCampo + 3)
            continue;
        // Zero-filled, so the joined text ends in a terminator as long as the four widths add up
        // to 20 at most.
        char cuenta[21] = {};
        std::size_t n = 0;
        for (int k = 0; k < 4; ++k) {
            std::memcpy(cuenta + n, b + dl(dePersona(parte(c.cuenta, k), kAnchos[k], p)), kAnchos[k]);
            n += kAnchos[k];
        }
        if (Validador().Valida(10, cuenta) == 0) {
            // The part just typed is blanked; the editor moves on.
            const int k = campo - c.primerCampo;
            // Only the edited part is overwritten, with spaces over its full width; the other
            // three stay. The temporary string lives until the call ends.
            Escribe(dl(dePersona(parte(c.cuenta, k), kAnchos[k], p)), std::string(kAnchos[k], ' ').data(), kAnchos[k]);
        }
        // Reached whether or not the account passed, since the block may have changed in both
        // cases.
        marcaIdentificacion();
    }
    ListaPagina()->ReglasPago();
    RepintaValores();
    ActualizaVistas(HINT_VALORES);
    return 1;
}

int ORD015::OnDetalleCambiado(int)
{
    // Unlike an account edit, this path validates nothing and only brings rules and cells up to
    // date.
    MarcaModificado();
    ListaPagina()->ReglasPago();
    RepintaValores();
    return 0;
}
