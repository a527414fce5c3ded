/*
 * Binds the cells of the payment or refund document to the family and settlement blocks, and
 * decides from the sign of one amount what is paid, what is refunded and which cells can be typed.
 * EnlazaPagina sets the links that the table cannot hold and then runs ReglasPago; AplicaReglas
 * runs the same rules again. The rules settle the option marks and amounts of the person shown
 * first, and open or close the three bank accounts last, because the accounts depend on the marks.
 * Digits of a closed account wait in a map of the document until that account opens again.
 */
#include <pages/renta/ord015controllist.h>

#include <pages/renta/identificacion.h>

#include <calc/bloquedatos100.h>
#include <core/crentadoc.h>
#include <core/textos.h>
#include <views/controldescriptor.h>

#include <array>
#include <cstring>
#include <map>
#include <string>

namespace {

namespace DF = DatosFamiliares;
namespace DL = DatosLiquidacion;

constexpr std::size_t dfOrd015(std::size_t c) { return DF::Posicion.en(c); }
constexpr std::size_t dlOrd015(std::size_t c) { return DL::Posicion.en(c); }

namespace I = identificacion;

// Every cell but the spouse's name (field 19). The payment cells show the entry of the person view.
constexpr auto kTablaOrd015 = tablaenlaces::une(
    tablaenlaces::seguidos(1, I::kOficina),
    std::array<EnlaceCampos, 39>{{
        {5, 5, OrigenValor::Bloque, dfOrd015(DF::justificante(1))},
        {6, 6, OrigenValor::Bloque, dfOrd015(DF::nif(1))},
        {7, 7, OrigenValor::NombrePersona},
        {8, 8, OrigenValor::Bloque, dfOrd015(DF::TextoDocumentoIngreso)},
        {9, 9, OrigenValor::Bloque, dfOrd015(DF::campo8(1))},
        {10, 10, OrigenValor::Bloque, dfOrd015(DF::numeroVia(1))},
        {11, 11, OrigenValor::Bloque, dfOrd015(DF::escalera(1))},
        {12, 12, OrigenValor::Bloque, dfOrd015(DF::piso(1))},
        {13, 13, OrigenValor::Bloque, dfOrd015(DF::puerta(1))},
        {14, 14, OrigenValor::Bloque, dfOrd015(DF::campo22(1))},
        {15, 15, OrigenValor::Bloque, dfOrd015(DF::campo13(1))},
        {16, 16, OrigenValor::Bloque, dfOrd015(DF::campo14(1))},
        {17, 17, OrigenValor::Bloque, dfOrd015(DF::campo15(1))},
        {18, 18, OrigenValor::Bloque, dfOrd015(DF::nifOtroConyuge(1))},
        {20, 20, OrigenValor::Bloque, dlOrd015(DL::CuotaDiferencial)},
        {21, 21, OrigenValor::Bloque, dlOrd015(DL::ResultadoFinal)},
        {22, 22, OrigenValor::Bloque, dlOrd015(DL::opcion21(1))},
        {23, 23, OrigenValor::Bloque, dlOrd015(DL::opcion22(1))},
        {24, 24, OrigenValor::Bloque, dlOrd015(DL::PrimerPago)},
        {25, 25, OrigenValor::Bloque, dlOrd015(DL::opcion24(1))},
        {26, 26, OrigenValor::Bloque, dlOrd015(DL::opcion25(1))},
        {27, 27, OrigenValor::Bloque, dlOrd015(DL::CuentaPositivo1.entidad)},
        {28, 28, OrigenValor::Bloque, dlOrd015(DL::CuentaPositivo1.sucursal)},
        {29, 29, OrigenValor::Bloque, dlOrd015(DL::CuentaPositivo1.control)},
        {30, 30, OrigenValor::Bloque, dlOrd015(DL::CuentaPositivo1.numero)},
        {31, 31, OrigenValor::Bloque, dlOrd015(DL::opcion30(1))},
        {32, 32, OrigenValor::Bloque, dlOrd015(DL::opcion31(1))},
        {33, 33, OrigenValor::Bloque, dlOrd015(DL::SegundoPago)},
        {34, 34, OrigenValor::Bloque, dlOrd015(DL::CuentaPositivo2.entidad)},
        {35, 35, OrigenValor::Bloque, dlOrd015(DL::CuentaPositivo2.sucursal)},
        {36, 36, OrigenValor::Bloque, dlOrd015(DL::CuentaPositivo2.control)},
        {37, 37, OrigenValor::Bloque, dlOrd015(DL::CuentaPositivo2.numero)},
        {38, 38, OrigenValor::Bloque, dlOrd015(DL::opcion37(1))},
        {39, 39, OrigenValor::Bloque, dlOrd015(DL::opcion38(1))},
        {40, 40, OrigenValor::Bloque, dlOrd015(DL::ImporteDevolver)},
        {41, 41, OrigenValor::Bloque, dlOrd015(DL::CuentaNegativo.entidad)},
        {42, 42, OrigenValor::Bloque, dlOrd015(DL::CuentaNegativo.sucursal)},
        {43, 43, OrigenValor::Bloque, dlOrd015(DL::CuentaNegativo.control)},
        {44, 44, OrigenValor::Bloque, dlOrd015(DL::CuentaNegativo.numero)},
    }},
    tablaenlaces::seguidos(45, I::kFirma),
    std::array{EnlaceCampos{49, 49, OrigenValor::Bloque, I::kReferencia}, EnlaceCampos{50, 50, OrigenValor::Ejemplar}});

// Four office cells, 39 single entries, four signature cells and two closing ones make 49. Index
// 42 is the last of the 39, so it has to start at field 44; an entry added or dropped by mistake
// stops the build here.
static_assert(kTablaOrd015.size() == 49 && kTablaOrd015[42].desde == 44);

// ReglasPago walks this array with the same index as its own arrays of closed flags and first
// fields, so the order must stay payment 1, payment 2, refund.
constexpr DL::CuentaBancaria kCuentasOrd015[3] = {DL::CuentaPositivo1, DL::CuentaPositivo2, DL::CuentaNegativo};

}  // namespace

std::span<const EnlaceCampos> ORD015ControlList::TablaEnlaces() const { return kTablaOrd015; }

void ORD015ControlList::EnlazaPagina(int)
{
    identificacion::EnlazaOficinaYMes(*this, 47);
    // Field 19 is bound to the second name that the document holds outside the data blocks, which
    // is why it has no table entry. Without a document the cell gets a null value.
    if (ControlDescriptor* d = Campo(19)) {
        CRentaDoc* doc = Renta();
        d->valor = doc ? doc->m_nombreSegundo : nullptr;
    }
    AplicaReglas(0);
}

void ORD015ControlList::ResetRows() { BindControls(1); }

// A view outside 1 to 5 becomes 1, so that p - 1 stays a valid index, 0 to 4, into the per-person
// entries.
int ORD015ControlList::Persona() const
{
    const int p = DameModalidadDeclaracion(m_pDocumento);
    return p >= 1 && p <= 5 ? p : 1;
}

bool ORD015ControlList::MarcasPersona(int p) const
{
    const unsigned char* b = Bloque();
    return b && (b[dfOrd015(DF::marca146(p))] == 1 || b[dfOrd015(DF::marca147(p))] == 1);
}

// Returns 0 when there is no block, which the rules treat as nothing to pay and nothing to refund.
double ORD015ControlList::Importe(int p) const
{
    const unsigned char* b = Bloque();
    if (!b)
        return 0;
    double v = 0;
    // The value is copied out by bytes because an offset into the byte block need not be aligned
    // for a double.
    std::memcpy(&v, b + dlOrd015(slotVector(MarcasPersona(p) ? DL::ResultadoFinal : DL::CuotaDiferencial, p - 1)),
                sizeof v);
    return v;
}

// The order of steps matters: a default choice is written first, then the marks are read again
// from the block to pick the branch, so later tests depend on the earlier writes. Running the
// rules twice on the same data leaves the same result.
void ORD015ControlList::ReglasPago()
{
    unsigned char* b = Bloque();
    if (!b || !m_pDocumento)
        return;
    const int p = Persona();
    // Entry of person p of the byte array or the double array that starts at `base`.
    auto marca = [&](std::size_t base) { return b[dlOrd015(base) + static_cast<std::size_t>(p - 1)]; };
    auto ponMarca = [&](std::size_t base, unsigned char v) {
        m_pDocumento->EscribeBloque(dlOrd015(base) + static_cast<std::size_t>(p - 1), &v, 1,
                                    CKodalDoc::CambioBloque::Derivado);
    };
    auto ponImporte = [&](std::size_t base, double v) {
        m_pDocumento->EscribeBloque(dlOrd015(slotVector(base, p - 1)), &v, sizeof v, CKodalDoc::CambioBloque::Derivado);
    };
    // Fields without a descriptor are skipped, so a range may contain cells that are not on the
    // page.
    auto soloLectura = [&](int desde, int hasta, bool si) {
        for (int n = desde; n <= hasta; ++n)
            if (ControlDescriptor* d = Campo(n))
                d->SoloLectur = si ? 1 : 0;
    };
    // The four parts of account c of the person: block offset and width.
    auto partes = [&](const DL::CuentaBancaria& c) {
        // Each part is stored per person with its own width, so the position for person p has to
        // be worked out part by part.
        const std::size_t anchos[4] = {DL::AnchoEntidad, DL::AnchoSucursal, DL::AnchoControl, DL::AnchoNumeroCuenta};
        const std::size_t inicios[4] = {c.entidad, c.sucursal, c.control, c.numero};
        std::array<std::pair<std::size_t, std::size_t>, 4> r;
        for (int k = 0; k < 4; ++k)
            r[k] = {dlOrd015(dePersona(inicios[k], anchos[k], p)), anchos[k]};
        return r;
    };
    // Joins the four parts at full width with no separators, blanks and zero bytes included.
    // abreCuenta cuts the text again with the same widths, so both must go through partes.
    auto leeCuenta = [&](const DL::CuentaBancaria& c) {
        std::string cuenta;
        for (const auto& [desde, ancho] : partes(c))
            cuenta.append(reinterpret_cast<const char*>(b + desde), ancho);
        return cuenta;
    };
    // The length 2 is needed to get the zero byte into the set; without it the string would end
    // after the blank, and an account of zero bytes would not count as empty.
    auto vacia = [](const std::string& cuenta) {
        return cuenta.find_first_not_of(std::string(" \0", 2)) == std::string::npos;
    };
    // Gives the reference below something to bind to when there is no document; digits kept here
    // are gone when the call ends.
    std::map<std::size_t, std::string> sinDocumento;
    auto& apartadas = Renta() ? Renta()->cuentasApartadas() : sinDocumento;
    // A closed account holds no digits: what it held is kept aside for the declaration.
    auto cierraCuenta = [&](const DL::CuentaBancaria& c) {
        // The key is the block offset of the bank part, which differs by account and by person. An
        // empty account is not stored: the rules run repeatedly, and a second pass over a closed
        // account would otherwise replace the kept digits with zeros.
        const std::string cuenta = leeCuenta(c);
        if (!vacia(cuenta))
            apartadas[partes(c)[0].first] = cuenta;
        for (const auto& [desde, ancho] : partes(c))
            m_pDocumento->RellenaBloque(desde, 0, ancho, CKodalDoc::CambioBloque::Derivado);
    };
    // An open account left empty takes back what its side held when it closed.
    auto abreCuenta = [&](const DL::CuentaBancaria& c) {
        const auto guardada = apartadas.find(partes(c)[0].first);
        if (guardada == apartadas.end())
            return;
        // Digits already in the account win over the kept ones. The kept entry is erased in both
        // cases, so it cannot come back at a later opening.
        if (vacia(leeCuenta(c))) {
            std::size_t n = 0;
            for (const auto& [desde, ancho] : partes(c)) {
                m_pDocumento->EscribeBloque(desde, guardada->second.data() + n, ancho,
                                            CKodalDoc::CambioBloque::Derivado);
                n += ancho;
            }
        }
        apartadas.erase(guardada);
    };

    const double a = Importe(p);

    // Refund.
    bool cuenta3Cerrada = true;
    // An amount of exactly 0 clears the refund here and the payment below, and leaves all three
    // accounts closed.
    if (a >= 0) {
        ponMarca(DL::opcion37(1), 0);
        ponMarca(DL::opcion38(1), 0);
        ponImporte(DL::ImporteDevolver, 0);
    } else {
        // With neither mark set, opcion38 is the default; with both set, opcion37 wins. Account 3
        // opens only under opcion38. For an amount of -250 the refund written is 250.
        if (marca(DL::opcion37(1)) == 0 && marca(DL::opcion38(1)) == 0)
            ponMarca(DL::opcion38(1), 1);
        if (marca(DL::opcion37(1)) == 1) {
            ponMarca(DL::opcion38(1), 0);
        } else {
            ponMarca(DL::opcion37(1), 0);
            ponMarca(DL::opcion38(1), 1);
            cuenta3Cerrada = false;
        }
        ponImporte(DL::ImporteDevolver, -a);
    }
    soloLectura(38, 39, a >= 0);

    // Payment.
    bool cuenta1Cerrada = true, cuenta2Cerrada = true;
    if (a > 0) {
        // On a first payment with no choice made, a single amount and opcion25 are preset
        // together.
        if (marca(DL::opcion21(1)) == 0 && marca(DL::opcion22(1)) == 0) {
            ponMarca(DL::opcion21(1), 1);
            ponMarca(DL::opcion25(1), 1);
        }
        // opcion21 wins over opcion22: the whole amount goes to the first payment, and the second
        // payment, its marks and account 2 are cleared.
        if (marca(DL::opcion21(1)) == 1) {
            ponImporte(DL::PrimerPago, a);
            ponMarca(DL::opcion22(1), 0);
            ponMarca(DL::opcion30(1), 0);
            ponMarca(DL::opcion31(1), 0);
            ponImporte(DL::SegundoPago, 0);
            soloLectura(31, 32, true);
        } else {
            if (marca(DL::opcion30(1)) == 0 && marca(DL::opcion31(1)) == 0)
                ponMarca(DL::opcion30(1), 1);
            // 60 % in whole units of the declaration's currency; the second payment is the rest.
            const double primero = RedondeaDecimales(a * 0.6, m_pDocumento->moneda() == 'E' ? 2 : 0);
            // With currency 'E', 500.25 gives 300.15 now and 200.10 later. With another currency,
            // 1001 gives 600.6, rounded to 601, and 400 later. Taking the rest by subtraction
            // keeps the sum equal to the amount.
            ponImporte(DL::PrimerPago, primero);
            // opcion30 leaves the second amount at 0 and account 2 closed; otherwise the rest is
            // shown and account 2 opens.
            ponImporte(DL::SegundoPago, marca(DL::opcion30(1)) ? 0 : RedondeaDecimales(a - primero, 2));
            ponMarca(DL::opcion21(1), 0);
            soloLectura(31, 32, false);
            cuenta2Cerrada = marca(DL::opcion30(1)) == 1;
        }
        // Account 1 stays closed only under opcion24, for one payment or two.
        if (marca(DL::opcion24(1)) == 1) {
            ponMarca(DL::opcion25(1), 0);
        } else {
            ponMarca(DL::opcion24(1), 0);
            cuenta1Cerrada = false;
        }
    } else {
        for (std::size_t m :
             {DL::opcion21(1), DL::opcion22(1), DL::opcion24(1), DL::opcion25(1), DL::opcion30(1), DL::opcion31(1)})
            ponMarca(m, 0);
        ponImporte(DL::PrimerPago, 0);
        ponImporte(DL::SegundoPago, 0);
        soloLectura(31, 32, true);
    }
    // Fields 22, 23, 25 and 26 show opcion21, opcion22, opcion24 and opcion25. Fields 31 and 32
    // are left out because they also depend on the split and were set in the branches above.
    for (int n : {22, 23, 25, 26})
        soloLectura(n, n, !(a > 0));

    // The accounts: a closed one cannot be typed and holds no digits.
    const bool cerradas[3] = {cuenta1Cerrada, cuenta2Cerrada, cuenta3Cerrada};
    // The four parts of an account sit in consecutive fields, 27 to 30, 34 to 37 and 41 to 44, as
    // in the link table.
    const int primeros[3] = {27, 34, 41};
    for (int k = 0; k < 3; ++k) {
        soloLectura(primeros[k], primeros[k] + 3, cerradas[k]);
        if (cerradas[k])
            cierraCuenta(kCuentasOrd015[k]);
        else
            abreCuenta(kCuentasOrd015[k]);
    }
}
