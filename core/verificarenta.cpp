/*
 * Checks a whole income-tax block for the person shown and records each broken rule with the page
 * and field to jump to. VerificaRenta refuses unusable input, deletes the old findings and runs
 * the methods of Verificacion in turn over the same block, person and recorder. Rows are reached
 * as record offset plus list offset plus row width times index, and many rules filter them by the
 * holder code in the row. The result is 0 with findings, 1 when the pass is complete, and 2 when
 * it was refused or the user goes off to mark the tax assignment.
 */
#include <core/verificarenta.h>

#include <core/ckodaldoc.h>
#include <core/cmensajedlg.h>
#include <core/crentadoc.h>
#include <core/cvalidador.h>
#include <core/datosfamiliares.h>
#include <core/destinosfilas.h>
#include <core/identificacion.h>
#include <core/textos.h>

#include <calc/bloquedatos100.h>
#include <calc/camposregistro.h>
#include <calc/liquidor.h>

#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <utility>

using verificacion::enBlanco;
using verificacion::lleno;

namespace {

using Bloque = const unsigned char*;

constexpr std::size_t sz(int n) { return static_cast<std::size_t>(n); }

namespace DP = DatosPersonales;
namespace DF = DatosFamiliares;
namespace E12 = DatosApartadoE12;
namespace E4 = DatosApartadoE4;
namespace E5 = DatosApartadoE5;
namespace AI = DatosApartadoI;
namespace AM = DatosApartadoM;
namespace DL = DatosLiquidacion;

// Identification and family data (person p = 1 ... 5), as block offsets.
constexpr std::size_t df(std::size_t campo) { return DF::Posicion.en(campo); }
constexpr std::size_t kDelegacionRenta = df(DF::Delegacion);
constexpr std::size_t kAdministracionRenta = df(DF::Administracion);
constexpr std::size_t kNifUnidad = df(DF::nif(1));
constexpr std::size_t nifPersona(int p) { return df(DF::nif(p)); }
constexpr std::size_t nombrePersona(int p) { return df(DF::nombre(p)); }
constexpr std::size_t apellidoPersona(int p) { return df(DF::apellido1(p)); }
constexpr std::size_t campo22(int p) { return df(DF::campo22(p)); }
constexpr std::size_t nifOtroConyuge(int p) { return df(DF::nifOtroConyuge(p)); }
constexpr std::size_t nombreOtroConyuge(int p) { return df(DF::nombreOtroConyuge(p)); }
constexpr std::size_t apellidoOtroConyuge(int p) { return df(DF::apellido1OtroConyuge(p)); }
constexpr std::size_t kNifProvisional = nifOtroConyuge(1);  // the other spouse's NIF as shown with person view 1
constexpr std::size_t marcaAsignacion1(int p) { return df(DF::marcaAsignacion1(p)); }
constexpr std::size_t marcaAsignacion2(int p) { return df(DF::marcaAsignacion2(p)); }
constexpr std::size_t respuestaAsignacion(int p) { return df(DF::respuestaAsignacion(p)); }
constexpr std::size_t marca146(int p) { return df(DF::marca146(p)); }
constexpr std::size_t marca147(int p) { return df(DF::marca147(p)); }
/// Disability percentage of member code 2 ... 5.
constexpr std::size_t minusvalia(int titular) { return DP::Posicion.en(DP::minusvalia(titular - 1)); }

// Payer rows of section A.
constexpr std::size_t kPagadores = DatosApartadoA::Posicion.en(DatosApartadoA::Pagadores);
constexpr std::size_t kAnchoPagador = DatosApartadoA::TamanoPagador;
constexpr std::size_t kPagadorPlanesMinusvalidos =
    DatosApartadoA::columnaPagador(DatosApartadoA::ColumnaPlanesMinusvalidos);

// Business activity records E1 and E2: three lists of two activity rows, three lists of two short rows.
constexpr std::size_t kE1 = DatosApartadoE1::Posicion.offset;
constexpr std::size_t kE2 = DatosApartadoE2::Posicion.offset;
// These list offsets count from the start of a record, so kE1 or kE2 must be added to reach the
// block. One table serves both records because they share their layout.
constexpr std::size_t kListaActividad[3] = {E12::actividadLista(0, 0), E12::actividadLista(1, 0),
                                            E12::actividadLista(2, 0)};  // lists A, B, C
constexpr std::size_t kAnchoActividad = E12::TamanoActividad;
constexpr const std::size_t (&kCodigoActividad)[3] = E12::CodigosActividad;
constexpr std::size_t kListaCorta[3] = {E12::filaCortaLista(0, 0), E12::filaCortaLista(1, 0),
                                        E12::filaCortaLista(2, 0)};  // lists D, E, F
constexpr std::size_t kAnchoCorta = E12::TamanoFilaCorta;
constexpr std::size_t kE4 = E4::Posicion.offset;
constexpr std::size_t kAnchoModulo = E4::TamanoFila;
constexpr std::size_t kE5 = E5::Posicion.offset;
constexpr std::size_t kAnchoAgraria = E5::TamanoFila;
constexpr std::size_t kF1 = DatosApartadoF1::Posicion.offset;
constexpr std::size_t kF2 = DatosApartadoF2::Posicion.offset;
constexpr std::size_t kG1 = DatosApartadoG1::Posicion.offset;
constexpr std::size_t kG2 = DatosApartadoG2::Posicion.offset;
constexpr std::size_t kI = AI::Posicion.offset;

// Member vectors.
constexpr std::size_t kVectorE1 = DatosApartadoE1::Posicion.en(E12::Resultados);
constexpr std::size_t kVectorE2 = DatosApartadoE2::Posicion.en(E12::Resultados);
constexpr std::size_t kVectorD = DatosApartadoD::Posicion.en(DatosApartadoD::RendimientoIntegro);
constexpr std::size_t kVectorE4 = E4::Posicion.en(E4::Resultados);
constexpr std::size_t kVectorE5 = E5::Posicion.en(E5::Resultados);
constexpr std::size_t kVectorE3 = DatosApartadoE3::Posicion.en(DatosApartadoE3::Total);
constexpr std::size_t kVectorF2 = DatosApartadoF2::Posicion.en(DatosApartadoF2::Rentas);
constexpr std::size_t kTotalAplicadoM4 = AM::Posicion.en(AM::TotalAplicadoM4);
constexpr std::size_t kDeduccionCanarias = AM::Posicion.en(AM::DeduccionCanarias);
constexpr std::size_t kDeduccionReserva = AM::Posicion.en(AM::DeduccionReserva);
constexpr std::size_t kRetencionesInmobiliario = DL::Posicion.en(DL::RetencionesCapitalInmobiliario);
constexpr std::size_t kPagosCuenta1 = DL::Posicion.en(DL::PagosCuenta1);
constexpr std::size_t kPagosCuenta2 = DL::Posicion.en(DL::PagosCuenta2);
constexpr std::size_t kBaseGeneral = AI::Posicion.en(AI::BaseLiquidableGeneral);
constexpr std::size_t kBaseEspecial = DatosApartadoJ::Posicion.en(DatosApartadoJ::BaseLiquidableEspecial);

// Results and payment of person p.
constexpr std::size_t dl(std::size_t campo) { return DL::Posicion.en(campo); }
// Takes the person number, not the index: person 3 reads element 2 of the vector. The function
// elemento below takes the index instead.
constexpr std::size_t deMiembro(std::size_t vector, int p) { return dl(slotVector(vector, p - 1)); }
constexpr std::size_t cuotaDiferencial(int p) { return deMiembro(DL::CuotaDiferencial, p); }
constexpr std::size_t resultadoFinal(int p) { return deMiembro(DL::ResultadoFinal, p); }
constexpr std::size_t importePagina1(int p) { return deMiembro(DL::ImportePagina1, p); }
constexpr std::size_t importePagina2(int p) { return deMiembro(DL::ImportePagina2, p); }

double elemento(Bloque b, std::size_t vector, int i) { return leeDouble(b, slotVector(vector, i)); }

std::string textoRenta(Bloque b, std::size_t desplazamiento, std::size_t ancho)
{
    // The full width is copied, zero bytes included, so the length of the result does not depend
    // on what the field holds.
    return std::string(reinterpret_cast<const char*>(b + desplazamiento), ancho);
}

/// Bank account `c` of person p.
std::string cuenta(Bloque b, const DL::CuentaBancaria& c, int p)
{
    // The parts are joined at full width, so a part left empty keeps its place as zero bytes and
    // does not pull the later digits forward.
    return textoRenta(b, dl(dePersona(c.entidad, DL::AnchoEntidad, p)), DL::AnchoEntidad) +
           textoRenta(b, dl(dePersona(c.sucursal, DL::AnchoSucursal, p)), DL::AnchoSucursal) +
           textoRenta(b, dl(dePersona(c.control, DL::AnchoControl, p)), DL::AnchoControl) +
           textoRenta(b, dl(dePersona(c.numero, DL::AnchoNumeroCuenta, p)), DL::AnchoNumeroCuenta);
}

/// A terminated copy of a 9-character identity number.
std::string nif9(Bloque b, std::size_t desplazamiento)
{
    // A number that fills its 9 characters has no terminator in the block, so the copy is made
    // first and then cut at the first zero byte, if it has one.
    std::string n = textoRenta(b, desplazamiento, AnchoNif);
    return n.substr(0, std::strlen(n.c_str()));
}

bool nombreValido(Bloque b, std::size_t nif, const std::string& nombre)
{
    // Accents are removed before the cut to 47 characters, so the limit applies to the text that
    // is really validated. The number goes along because name and number are judged together.
    const std::string limpio = CRentaDoc::QuitaAcentos(nombre).substr(0, 47);
    const std::string n = nif9(b, nif);
    return ValidaApellidosNombre(n.c_str(), limpio.c_str(), nullptr, 0, 0) != 0;
}

int anio(Bloque b, std::size_t desplazamiento)
{
    // A blank year reads as 0, which callers have to tell apart from a real year.
    return EnteroDeTexto(reinterpret_cast<const char*>(b + desplazamiento), AnchoAnio);
}

/// The amount-pair test: sign part and size part.
bool fallaSigno(double a, double b) { return (a > 0 && b < 0) || (a < 0 && b > 0); }
// The second amount may reach 30 percent of the first plus a margin of 10. For 1000 the limit is
// 310, so 311 fails; for -1000 it is -310, so -311 fails. A first amount of 0 never fails here.
bool fallaTamanio(double a, double b) { return (a > 0 && 0.3 * a + 10 < b) || (a < 0 && 0.3 * a - 10 > b); }

/// Disability class of a percentage: 0 up to 32, 1 from 33 to 64, 3 from 65 and for negatives.
int claseMinusvalia(double porcentaje)
{
    // The fraction is dropped before the class is chosen: 32.9 becomes 32 and gives 0, and 64.9
    // becomes 64 and gives 1.
    const int t = static_cast<int>(porcentaje);
    if (t < 0 || t >= 65)
        return 3;
    return t >= 33 ? 1 : 0;
}

// One pass over one block. The person shown is read once, in the constructor, and serves every
// check and finding of the pass. The check methods hand no results to each other; they share only
// the recorder, so their order decides the order in which findings are recorded.
class Verificacion {
public:
    Verificacion(Bloque b, CValidador& v, int modo, IEntornoVerificacionRenta& e)
        : b(b), m_validador(v), m_modo(modo), m_entorno(e), h(v), p(e.VistaPersona())
    {}

    void identificacion();
    void rendimientosTrabajo();
    void actividades();             // 28 - 37
    void reduccionesYResultados();  // 38 - 52
    void actividadesRepetidas();    // 53 - 56
    void pago();                    // 57 - 63
    bool presentacion();            // the submission check; true when it recorded

    bool hayHallazgos() const { return h.hayHallazgos(); }

private:
    // Findings made through here carry the person shown. The one exception in this class is
    // WINR009, which goes to the recorder directly because it belongs to person 1.
    void anota(const char* clave, int pagina, int campo, int severidad = 1)
    {
        h.anota(clave, pagina, campo, severidad, p);
    }
    /// A finding about row `fila` of the rows of `ancho` bytes at `filas` (block offset): the jump
    /// lands on the list's cell in that row as the page lists it for the person shown.
    void anotaFila(const char* clave, const ListaHallazgo& lista, std::size_t filas, std::size_t ancho, int fila,
                   int severidad = 1)
    {
        anota(clave, lista.pagina, lista.campoFila(FilaListada(b + filas, ancho, fila, p)), severidad);
    }
    // Differs from titularSegunVista for children: with p = 4, a row of holder 1 counts here but
    // not there.
    bool titularPo1(int titular) const { return p == 1 || titular == p || titular == 1; }
    /// Filter "p = 1 all rows; p = 2 or 3 holder p or 1; p = 4 or 5 holder p".
    bool titularSegunVista(int titular) const
    {
        if (p == 1)
            return true;
        return titular == p || (p <= 3 && titular == 1);
    }
    // First and last index of the member vectors to check, both included: p = 1 gives 0 to 4, and
    // p = 3 gives 2 to 2.
    std::pair<int, int> elementos() const { return p == 1 ? std::pair{0, 4} : std::pair{p - 1, p - 1}; }
    /// Check 53 on two activity rows: the finding names the second, row `k2` of the list at `lista2`.
    void comparaActividades(std::size_t fila1, std::size_t c1, std::size_t lista2, int k2, std::size_t c2,
                            const char* clave, const ListaHallazgo& destino);

    Bloque b;
    CValidador& m_validador;
    int m_modo;
    IEntornoVerificacionRenta& m_entorno;
    AnotadorHallazgos h;
    int p;
};

void Verificacion::identificacion()
{
    if (m_entorno.SinDesbordamiento() == 0)
        anota("WIN032", 11, 0);
    // VerificaRenta has already turned this placeholder number away unless the status indicator is
    // set, so at this point it is listed as a finding and the pass goes on.
    if ((p == 1 || p == 3) && m_entorno.IndicadorEstado() &&
        std::memcmp(b + kNifProvisional, "X00000000", AnchoNif) == 0)
        anota("100RIMP", 1, 23);
    // Asked for in mode 1 only. A zero byte in the unit's number counts for every person, a blank
    // only when a child is shown.
    if (m_modo == 1 && (b[kNifUnidad] == '\0' || (b[kNifUnidad] == ' ' && (p == 4 || p == 5))))
        h.anota("WINR009", 1, 4, 1, 1);
    // The numbers of descendants and ascendants are not examined in a child's own declaration.
    if (p != 4 && p != 5) {
        if (!m_entorno.NifsDescendientesCorrectos())
            anota("104R051", 100, 0);
        if (!m_entorno.NifsAscendientesCorrectos())
            anota("104R052", 100, 0);
    }
    if (!m_entorno.NifsDistintos())
        anota("104R047", 1, 0);
    if (!m_entorno.NifsHijosDistintos())
        anota("104R048", 1, 0);
    if (!m_entorno.NifsFamiliaresDistintos())
        anota("104R047", 1, 0);
    if (enBlanco(b + kDelegacionRenta))
        anota("WIN001", 1, 0);
    if (enBlanco(b + kAdministracionRenta))
        anota("WIN002", 1, 1);
    if (enBlanco(b + nifPersona(p)))
        anota("WIN003", 1, 4);
    const bool nombreLleno = lleno(b + apellidoPersona(p)) && lleno(b + nombrePersona(p));
    if (!nombreLleno)
        anota("100R160", 1, 5);
    // The name is validated only when both of its parts are filled, so a missing name gives
    // 100R160 alone and not a second finding about its form.
    if (nombreLleno && !nombreValido(b, nifPersona(p), m_entorno.NombrePrimero()))
        anota("NOME01", 1, 5);
    // The second pair's name is judged with the number of the person shown, as the first pair's is.
    if (lleno(b + apellidoOtroConyuge(p)) && lleno(b + nombreOtroConyuge(p)) &&
        !nombreValido(b, nifPersona(p), m_entorno.NombreSegundo()))
        anota("NOME01", 1, 24);
    // With spouse code 1 the number and name of the second pair become compulsory for persons 1 to
    // 3. With another code they may stay empty, and the test above judges the name only if it is
    // there.
    if (DameCodigoConyuge(b) == 1 && p < 4) {
        if (enBlanco(b + nifOtroConyuge(p)))
            anota("WIN003", 1, 23);
        if (enBlanco(b + apellidoOtroConyuge(p)) || enBlanco(b + nombreOtroConyuge(p)))
            anota("WIN100", 1, 24);
    }
    if (enBlanco(b + campo22(p)))
        anota("100V139", 1, 22, 0);
    // The four fields share one warning, however many of them are blank.
    if (enBlanco(b + df(DF::campo8(p))) || enBlanco(b + df(DF::campo13(p))) || enBlanco(b + df(DF::campo14(p))) ||
        enBlanco(b + df(DF::campo15(p))))
        anota("100V140", 1, 8, 0);
    // Children's own declarations: checks 19 to 24.
    if (p == 4 || p == 5) {
        // Either field is enough; the finding needs both to be blank.
        if (enBlanco(b + df(DF::campo16(p))) && enBlanco(b + df(DF::campo18(p))))
            anota("100R204", 1, 16);
        const std::size_t anioHijo = df(DF::anioNacimiento(p));
        if (enBlanco(b + anioHijo))
            anota("100R140", 1, 20);
        const int a = anio(b, anioHijo);
        // The lower bound of 1 keeps a blank year, read as 0, out of this rule, since it already
        // has its own finding. A child born in 1982 with 40 percent is recorded; one born in 1983,
        // or with 65 percent, is not.
        if (a >= 1 && a <= 1982 && leeDouble(b, df(DF::minusvalia(p))) < 65.0)
            anota("100R225", 1, 0);
    }
    // One of the two marks is set although both page amounts are zero, so the mark has nothing to
    // apply to.
    if ((lleno(b + marca146(p)) || lleno(b + marca147(p))) && leeDouble(b, importePagina1(p)) == 0.0 &&
        leeDouble(b, importePagina2(p)) == 0.0)
        anota("100R226", 12, 44);
}

void Verificacion::rendimientosTrabajo()
{
    // 26: the disabled-worker key of a payer row against its holder's disability.
    namespace A = DatosApartadoA;
    for (int r = 0; r < A::NumPagadores; ++r) {
        const unsigned char* fila = b + kPagadores + kAnchoPagador * sz(r);
        const unsigned char* clave = fila + A::PagadorClaveMinusvalia;
        int grado = enBlanco(clave) ? 0 : EnteroDeTexto(reinterpret_cast<const char*>(clave), 1);
        // Key 2 is compared as key 1, which goes with a holder from 33 to 64 percent. Key 3 needs
        // a holder of class 3.
        if (grado == 2)
            grado = 1;
        const int titular = fila[A::PagadorCodigo];
        // A holder code outside 2 to 5 has no percentage of its own and gets class 0, so a key on
        // such a row always ends in a warning.
        const int clase = titular >= 2 && titular <= 5 ? claseMinusvalia(leeDouble(b, minusvalia(titular))) : 0;
        // A row without a key passes even when its holder has a disability. The loop does not
        // stop, so each row that disagrees gives its own warning.
        if (grado != 0 && grado != clase)
            anota("100V136", 100, 0, 0);
    }
    // 27: employer contributions for disabled persons need a holder of 65 percent or more.
    for (int r = 0; r < A::NumPagadores; ++r) {
        const unsigned char* fila = b + kPagadores + kAnchoPagador * sz(r);
        if (leeDouble(fila, kPagadorPlanesMinusvalidos) == 0.0)
            continue;
        const int titular = fila[A::PagadorCodigo];
        // The unit's view accepts members 2 to 5, and the views of persons 2 and 3 accept their
        // own rows. In a child's view no row counts.
        const bool cuenta = p == 1 ? titular >= 2 && titular <= 5 : (p == 2 || p == 3) && titular == p;
        if (cuenta && leeDouble(b, minusvalia(titular)) < 65.0) {
            // The jump goes to a fixed field and not to a row, so one finding covers all the rows
            // that fail.
            anota("100R136", 2, 7);
            break;
        }
    }
}

// Check 28 can record several findings, and it collects them differently for the unit and for a
// single person. Checks 29 to 37 stop at the first failure, so each leaves at most one finding and
// the next failing row shows up only after that one is corrected.
void Verificacion::actividades()
{
    // 28: the amount pairs of E1 and E2.
    const std::size_t registros[2] = {kE1, kE2};
    auto filaCorta = [&](int e, int lista, int k) {
        return b + registros[e] + kListaCorta[lista] + kAnchoCorta * sz(k);
    };
    auto filaActividad = [&](int e, int lista, int k) {
        return b + registros[e] + kListaActividad[lista] + kAnchoActividad * sz(k);
    };
    // A pair is two neighbouring amounts, the second lying TamanoImporte bytes after the first. A
    // pair cannot fail both tests: the sign test needs opposite signs, and the size test needs
    // equal ones.
    auto falla = [](const unsigned char* fila, std::size_t a, bool signo) {
        return signo ? fallaSigno(leeDouble(fila, a), leeDouble(fila, a + TamanoImporte))
                     : fallaTamanio(leeDouble(fila, a), leeDouble(fila, a + TamanoImporte));
    };
    // A finding names the first list whose row fails, on the page of its record.
    auto anota28 = [&](bool cortas, int e, int lista, int k) {
        if (cortas)
            anotaFila("100V207", destinos::kIngresoCorta[e][lista], registros[e] + kListaCorta[lista], kAnchoCorta, k,
                      0);
        else
            anotaFila("100V208", destinos::kReduccionActividad[e][lista], registros[e] + kListaActividad[lista],
                      kAnchoActividad, k, 0);
    };
    // In the unit's view the holder does not matter. The break leaves only the loop over lists, so
    // each combination of row, kind, test and record gives at most one finding, 2 x 2 x 2 x 2 = 16
    // in all.
    if (p == 1) {
        for (int k = 0; k < 2; ++k) {
            for (int cortas = 1; cortas >= 0; --cortas) {
                for (bool signo : {true, false}) {
                    for (int e = 0; e < 2; ++e) {
                        for (int lista = 0; lista < 3; ++lista) {
                            if (cortas ? falla(filaCorta(e, lista, k), E12::CortaIngresos, signo)
                                       : falla(filaActividad(e, lista, k), E12::RendimientoNeto, signo)) {
                                anota28(cortas, e, lista, k);
                                break;
                            }
                        }
                    }
                }
            }
        }
    } else {
        // The first failing list and row of each record: -1 none.
        int corta[2][2] = {{-1, -1}, {-1, -1}}, actividad[2][2] = {{-1, -1}, {-1, -1}};
        // The row is the outer loop, so row 0 of list F is found before row 1 of list D. Each
        // record keeps only its first failure of each kind, which makes at most four findings.
        for (int k = 0; k < 2; ++k) {
            for (int e = 0; e < 2; ++e) {
                for (int lista = 0; lista < 3; ++lista) {
                    const unsigned char* c = filaCorta(e, lista, k);
                    // The value -1 means that nothing has been found yet, and testing it first
                    // keeps later rows from replacing the first failure. Sign and size count as
                    // one test here, unlike in the unit's view.
                    if (corta[e][0] < 0 && titularPo1(c[E12::Codigo]) &&
                        (falla(c, E12::CortaIngresos, true) || falla(c, E12::CortaIngresos, false))) {
                        corta[e][0] = lista;
                        corta[e][1] = k;
                    }
                    const unsigned char* a = filaActividad(e, lista, k);
                    if (actividad[e][0] < 0 && titularPo1(a[E12::Codigo]) &&
                        (falla(a, E12::RendimientoNeto, true) || falla(a, E12::RendimientoNeto, false))) {
                        actividad[e][0] = lista;
                        actividad[e][1] = k;
                    }
                }
            }
        }
        // Recording waits until the scan is over, so the short rows of both records come before
        // the activity rows.
        for (int e = 0; e < 2; ++e)
            if (corta[e][0] >= 0)
                anota28(true, e, corta[e][0], corta[e][1]);
        for (int e = 0; e < 2; ++e)
            if (actividad[e][0] >= 0)
                anota28(false, e, actividad[e][0], actividad[e][1]);
    }

    // 29: staff of the module activities against their hours.
    for (int i = 0; i < E4::NumFilas; ++i) {
        const unsigned char* m = b + kE4 + kAnchoModulo * sz(i);
        // Code 0 marks an unused row, which the unit's view skips. The other views take only the
        // rows of the person shown.
        if (p == 1 ? m[E4::Codigo] == 0 : m[E4::Codigo] != p)
            continue;
        const unsigned char* m0 = m + E4::modulo(0);
        const unsigned char* m1 = m + E4::modulo(1);
        double s = leeDouble(m0, E4::ModuloHoras1) + leeDouble(m0, E4::ModuloHoras2);
        const unsigned char tipo = m1[E4::ModuloTipo];
        // The hours of the second module are added only for these three kinds; for the rest the
        // first module alone is compared.
        if (tipo == 1 || tipo == 15 || tipo == 16)
            s += leeDouble(m1, E4::ModuloHoras1) + leeDouble(m1, E4::ModuloHoras2);
        const double personal = leeDouble(m, E4::NoAsalariados96);
        // Fails when only one side is present: 1 person with 0 hours, or 0 persons with 1800
        // hours. A row with neither passes, and the size of the two amounts is not compared.
        if ((personal > 0 && s == 0) || (personal == 0 && s > 0)) {
            anotaFila("100M012", destinos::kModuloCantidad, kE4, kAnchoModulo, i);
            break;
        }
    }
    // 30: module result reductions.
    for (int i = 0; i < E4::NumFilas; ++i) {
        const unsigned char* m = b + kE4 + kAnchoModulo * sz(i);
        if (0.3 * leeDouble(m, E4::RendimientoPropio) + 10 < leeDouble(m, E4::MinoracionFinal)) {
            anotaFila("100V209", destinos::kModuloResultado, kE4, kAnchoModulo, i, 0);
            break;
        }
    }
    // 31: agricultural result reductions.
    for (int i = 0; i < E5::NumFilas; ++i) {
        const unsigned char* f = b + kE5 + kAnchoAgraria * sz(i);
        // The limit applies only to a positive result: 2000 allows a reduction of up to 610. The
        // holder plays no part, so the rows of all members are checked in any view.
        if (leeDouble(f, E5::RendimientoPropio) > 0 &&
            0.3 * leeDouble(f, E5::RendimientoPropio) + 10 < leeDouble(f, E5::MinoracionFinal)) {
            anotaFila("100V210", destinos::kAgrariaResultado, kE5, kAnchoAgraria, i, 0);
            break;
        }
    }
    // 32: imputation rows of F2.
    namespace F2 = DatosApartadoF2;
    for (int i = 0; i < F2::NumFilas; ++i) {
        const unsigned char* f = b + kF2 + F2::fila(i);
        // Equal amounts pass; the second must be strictly larger than the first to give the
        // warning.
        if (leeDouble(f, F2::Importe2) > leeDouble(f, F2::Importe1)) {
            anotaFila("100R170", destinos::kF2Importe2, kF2, F2::TamanoFila, i, 0);
            break;
        }
    }
    // 33, 34: gains and losses of G1.
    namespace G1 = DatosApartadoG1;
    for (int i = 0; i < G1::NumFilas; ++i) {
        const unsigned char* f = b + kG1 + G1::fila(i);
        if (p != 1 && f[G1::Codigo] != p)
            continue;
        const double g = leeDouble(f, G1::General), e = leeDouble(f, G1::Especial);
        // A negative amount counts as 0 so that a loss in one column does not lower the limit
        // earned by the other. With 500 and -200 the base is 500 and the limit 0.2 x 500 + 10 =
        // 110.
        const double x = (g < 0 ? 0 : g) + (e < 0 ? 0 : e);
        if (0.2 * x + 10 < leeDouble(f, G1::Liquidacion)) {
            anotaFila("100V211", destinos::kG1Liquidacion, kG1, G1::TamanoFila, i, 0);
            break;
        }
    }
    for (int i = 0; i < G1::NumFilas; ++i) {
        const unsigned char* f = b + kG1 + G1::fila(i);
        // The description is needed as soon as either amount is not zero. For persons 2 and 3 the
        // rows of holder 1 count too, while the check above takes only their own.
        if (titularSegunVista(f[G1::Codigo]) && enBlanco(f + G1::Texto) &&
            (leeDouble(f, G1::General) != 0.0 || leeDouble(f, G1::Especial) != 0.0)) {
            anotaFila("100V212", destinos::kG1Descripcion, kG1, G1::TamanoFila, i, 0);
            break;
        }
    }
    // 35, 36: the five lists of G2 with an upper bound and an amount.
    // The jump goes to the row's second amount (35) or to the amount it lacks (36).
    struct Lista {
        std::size_t desplazamiento, ancho;
    };
    namespace G2 = DatosApartadoG2;
    // The order must match the destination tables kG2Importe1 and kG2Importe2, which are read with
    // the same index. Group 5 is left out because its rows have another layout and check 37 reads
    // them.
    const Lista listasG2[] = {{G2::Grupo2, G2::TamanoFila2},
                              {G2::Grupo3, G2::TamanoFila3},
                              {G2::Grupo4, G2::TamanoFila4},
                              {G2::Grupo6, G2::TamanoFila6},
                              {G2::Grupo7, G2::TamanoFila7}};
    for (int prueba = 0; prueba < 2; ++prueba) {
        // Cleared for each test, so 35 and 36 can each leave one finding. Once set, it also stops
        // the row loop in the lists that follow.
        bool hecho = false;
        for (std::size_t n = 0; n < std::size(listasG2); ++n) {
            const Lista& l = listasG2[n];
            for (int i = 0; i < G2::FilasGrupo && !hecho; ++i) {
                const unsigned char* f = b + kG2 + l.desplazamiento + l.ancho * sz(i);
                if (!titularSegunVista(f[G2::Codigo]))
                    continue;
                // An empty row passes both tests. A row with 0 and 50 fails both: 50 is above 0,
                // and only one of the two amounts is filled. With 80 and 50 it passes both.
                const double primero = leeDouble(f, G2::Tope), segundo = leeDouble(f, G2::Importe);
                if (prueba == 0 && segundo > primero) {
                    anotaFila("100R220", destinos::kG2Importe2[n], kG2 + l.desplazamiento, l.ancho, i);
                    hecho = true;
                } else if (prueba == 1 && ((primero != 0.0) != (segundo != 0.0))) {
                    anotaFila("100R221", primero == 0.0 ? destinos::kG2Importe1[n] : destinos::kG2Importe2[n],
                              kG2 + l.desplazamiento, l.ancho, i);
                    hecho = true;
                }
            }
        }
    }
    // 37: exempt transfers of G2.
    for (int i = 0; i < G2::FilasGrupo; ++i) {
        const unsigned char* f = b + kG2 + G2::Grupo5 + G2::TamanoFila5 * sz(i);
        // Rows are chosen by code 1 and class 1 whatever person is shown; a row without an exempt
        // amount passes.
        if (f[G2::Fila5::Codigo] == 1 && f[G2::Fila5::Clase] == 1 && leeDouble(f, G2::Fila5::Exencion) > 0) {
            anotaFila("100V151", destinos::kG2Transmision, kG2 + G2::Grupo5, G2::TamanoFila5, i);
            break;
        }
    }
}

void Verificacion::reduccionesYResultados()
{
    // 38: pension-plan contributions against the cap of the holder's birth year.
    constexpr std::size_t anchoAportacion = AI::FilasAportaciones[1] - AI::FilasAportaciones[0];
    // The width is the distance between the two rows, because anotaFila expects evenly spaced rows
    // counted from the first.
    constexpr std::size_t anchoLimitada = AI::FilasLimitadas[1] - AI::FilasLimitadas[0];
    for (int r = 0; r < 2; ++r) {
        // The row's code decides whose birth year sets the cap: 2 the declarant's, 3 the spouse's.
        // Other codes are skipped, so the cap is always set before it is compared, and a child's
        // view selects no row.
        const unsigned char* f = b + kI + AI::FilasAportaciones[r];
        double tope;
        if (f[FilaMiembro::Codigo] == 2 && (p == 1 || p == 2))
            tope = DameCuantiaMaximaPlanPensiones(anio(b, DP::Posicion.en(DP::AnioNacimientoDeclarante)));
        else if (f[FilaMiembro::Codigo] == 3 && (p == 1 || p == 3))
            tope = DameCuantiaMaximaPlanPensiones(anio(b, DP::Posicion.en(DP::AnioNacimientoConyuge)));
        else
            continue;
        // The second amount is tested before the third, and either failure ends the check. With a
        // cap of 1000, a row holding 1200 and 1500 gives 100R209 only.
        if (tope < leeDouble(f, AI::AportacionImporte2)) {
            anotaFila("100R209", destinos::kPlanes, kI + AI::FilasAportaciones[0], anchoAportacion, r);
            break;
        }
        if (tope < leeDouble(f, AI::AportacionImporte3)) {
            anotaFila("100R210", destinos::kPlanes, kI + AI::FilasAportaciones[0], anchoAportacion, r);
            break;
        }
    }
    // 39, 40: contributions for disabled persons.
    for (int r = 0; r < 2; ++r) {
        const unsigned char* f = b + kI + AI::FilasLimitadas[r];
        // The two contributions are added, and a sum of zero needs no disability. A sum of 100 is
        // recorded for a holder of 64 percent and passes for one of 65.
        const double suma = leeDouble(f, AI::LimitadaImporte1) + leeDouble(f, AI::LimitadaImporte2);
        if (suma > 0 && ((f[FilaMiembro::Codigo] == 2 && (p == 1 || p == 2) && leeDouble(b, minusvalia(2)) < 65.0) ||
                         (f[FilaMiembro::Codigo] == 3 && (p == 1 || p == 3) && leeDouble(b, minusvalia(3)) < 65.0))) {
            anotaFila("100R157", destinos::kLimitadas, kI + AI::FilasLimitadas[0], anchoLimitada, r);
            break;
        }
    }
    for (int r = 0; r < 2; ++r) {
        const unsigned char* f = b + kI + AI::FilasLimitadas[r];
        if (p != 1 && f[FilaMiembro::Codigo] != p)
            continue;
        // A row may carry the person's contributions or the company amount, but not both. Unlike
        // the check before it, this one also takes a child's rows.
        if (leeDouble(f, AI::LimitadaImporte1) + leeDouble(f, AI::LimitadaImporte2) > 0 &&
            leeDouble(f, AI::LimitadaEmpresa) > 0) {
            anotaFila("WIN089", destinos::kLimitadas, kI + AI::FilasLimitadas[0], anchoLimitada, r);
            break;
        }
    }

    // Both ends are included, and the same range serves checks 41 to 52: five elements for the
    // unit, one for any other person.
    const auto [desde, hasta] = elementos();
    // 41: liquidation rows and their member sums go together.
    const std::size_t pares[3][2] = {{dl(DL::IncrementoEstatal1), dl(DL::IncrementoEstatal2)},
                                     {dl(DL::IncrementoCompartido1), dl(DL::IncrementoCompartido2)},
                                     {dl(DL::IncrementoAutonomico1), dl(DL::IncrementoAutonomico2)}};
    for (int i = desde; i <= hasta; ++i) {
        for (int n = 0; n < 3; ++n) {
            // The field comes from the pair's index: for the third pair, n = 2, it is 13 when only
            // the first amount is filled and 14 when only the second is. The break leaves the loop
            // over pairs, so each member gets at most one warning.
            const double x = elemento(b, pares[n][0], i), y = elemento(b, pares[n][1], i);
            if (x != 0.0 && y == 0.0) {
                anota("100V157", 12, 9 + 2 * n, 0);
                break;
            }
            if (x == 0.0 && y != 0.0) {
                anota("100V157", 12, 10 + 2 * n, 0);
                break;
            }
        }
    }
    // 42 - 50, one group per element.
    for (int i = desde; i <= hasta; ++i) {
        const double e1 = elemento(b, kVectorE1, i), e2 = elemento(b, kVectorE2, i);
        // Adds the results of E1, E2, E4 and E5. The narrower sum e12 is kept apart because the
        // deductions and E3 below are measured against E1 and E2 alone.
        const double actividades = e1 + e2 + elemento(b, kVectorE4, i) + elemento(b, kVectorE5, i);
        const double e12 = e1 + e2;
        if (actividades == 0.0 && elemento(b, kPagosCuenta1, i) != 0.0)
            anota("100I005", 12, 34, 0);
        if (e1 + elemento(b, kVectorD, i) + e2 == 0.0 && elemento(b, kRetencionesInmobiliario, i) != 0.0)
            anota("100I006", 12, 33, 0);
        if (actividades == 0.0 && elemento(b, kPagosCuenta2, i) != 0.0)
            anota("100I007", 12, 35, 0);
        // The mirror of the test above: there a payment has no activity result behind it, here a
        // result has no payment. A member with neither gets no warning.
        if (actividades != 0.0 && elemento(b, kPagosCuenta2, i) == 0.0)
            anota("100I008", 12, 35, 0);
        if (elemento(b, kTotalAplicadoM4, i) > 0 && e12 == 0.0)
            anota("100I013", 11, 47, 0);
        const double e3 = elemento(b, kVectorE3, i);
        if (e3 > 0 && e12 == 0.0)
            anota("100I012", 4, 105, 0);
        // With 100 in E3 and nothing in E1 and E2, both this warning and the one before it are
        // recorded. With 50 in E1 and E2 together, only this one is.
        if (e3 > 0 && e12 < e3)
            anota("100V171", 4, 105, 0);
        if (e12 == 0.0 && elemento(b, kDeduccionReserva, i) > 0)
            anota("100R180", 11, 49, 0);
        if (e12 == 0.0 && elemento(b, kDeduccionCanarias, i) > 0)
            anota("100R181", 11, 48, 0);
    }
    // 51, 52: activity results that carry withholdings.
    double k[9][5] = {};  // K1 ... K8 at index 1 ... 8
    // Every row is added to column 0, the unit's total, and a row of member 2 to 5 also to its own
    // column. A row of code 3 with 400 goes to columns 0 and 2, which are the indexes of the
    // member vectors.
    auto suma = [&](int acumulador, const unsigned char* fila, std::size_t importe) {
        const double v = leeDouble(fila, importe);
        k[acumulador][0] += v;
        if (fila[0] >= 2 && fila[0] <= 5)
            k[acumulador][fila[0] - 1] += v;
    };
    const std::size_t registros[2] = {kE1, kE2};
    for (int e = 0; e < 2; ++e) {
        for (int f = 0; f < 2; ++f) {
            const unsigned char* listaF = b + registros[e] + kListaCorta[2] + kAnchoCorta * sz(f);
            const unsigned char* listaE = b + registros[e] + kListaCorta[1] + kAnchoCorta * sz(f);
            const unsigned char* listaC = b + registros[e] + kListaActividad[2] + kAnchoActividad * sz(f);
            const unsigned char* listaB = b + registros[e] + kListaActividad[1] + kAnchoActividad * sz(f);
            // E1 fills sums 1, 2, 5 and 6, and E2 fills 3, 4, 7 and 8. Sums 1 to 4 take lists F
            // and C without condition; sums 5 to 8 take lists E and B only for rows whose mark is
            // 1.
            suma(1 + 2 * e, listaF, E12::CortaResultado);
            suma(2 + 2 * e, listaC, E12::Resultado);
            if (listaE[E12::CortaMarca] == 1)
                suma(5 + 2 * e, listaE, E12::CortaResultado);
            if (listaB[E12::MarcaActividad] == 1)
                suma(6 + 2 * e, listaB, E12::Resultado);
        }
    }
    for (int i = desde; i <= hasta; ++i) {
        // Results in the unconditional lists call for a payment on account. The loop stops at the
        // first member without one, so the warning appears once.
        if (k[1][i] + k[2][i] + k[3][i] + k[4][i] != 0.0 && elemento(b, kPagosCuenta1, i) == 0.0) {
            anota("100V168", 12, 34, 0);
            break;
        }
    }
    for (int i = desde; i <= hasta; ++i) {
        // The same rule for the marked rows, with the agricultural results of E5 added to them.
        if (k[5][i] + k[6][i] + k[7][i] + k[8][i] + elemento(b, kVectorE5, i) != 0.0 &&
            elemento(b, kPagosCuenta1, i) == 0.0) {
            anota("100V169", 12, 34, 0);
            break;
        }
    }
}

void Verificacion::comparaActividades(std::size_t fila1, std::size_t c1, std::size_t lista2, int k2, std::size_t c2,
                                      const char* clave, const ListaHallazgo& destino)
{
    // Only rows of one holder are compared, and the finding is that their codes differ; equal
    // codes pass. The code's position is given for each row because it depends on the list.
    const unsigned char* a = b + fila1;
    const unsigned char* d = b + lista2 + kAnchoActividad * sz(k2);
    if (a[0] != d[0] || a[c1] == d[c2])
        return;
    // Both rows have the same holder at this point, so testing one of them against the person
    // shown is enough.
    if (p != 1 && a[0] != p)
        return;
    anotaFila(clave, destino, lista2, kAnchoActividad, k2);
}

void Verificacion::actividadesRepetidas()
{
    // 53: one activity code per holder across the activity rows.
    // A finding names the later row of the two, on the page of its record.
    auto fila = [](std::size_t registro, int lista, int k) {
        return registro + kListaActividad[lista] + kAnchoActividad * sz(k);
    };
    // Compares the two rows of one list with each other, which is why the second row index is
    // always 1.
    auto dentro = [&](int e, std::size_t registro, int lista, const char* clave) {
        comparaActividades(fila(registro, lista, 0), kCodigoActividad[lista], fila(registro, lista, 0), 1,
                           kCodigoActividad[lista], clave, destinos::kCodigoActividad[e][lista]);
    };
    // Compares the two rows of one list with the two of another, four pairs in all. The finding
    // names the row of the second list, so the later list must be passed as l2.
    auto entre = [&](int e, std::size_t registro, int l1, int l2) {
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                comparaActividades(fila(registro, l1, i), kCodigoActividad[l1], fila(registro, l2, 0), j,
                                   kCodigoActividad[l2], "100R222", destinos::kCodigoActividad[e][l2]);
    };
    // In E1 the first list takes no part, while in E2 all three do. Rows of E1 are never compared
    // with rows of E2, so one holder may have different codes in the two records.
    dentro(0, kE1, 1, "100R222");
    dentro(0, kE1, 2, "100R222");
    entre(0, kE1, 1, 2);
    dentro(1, kE2, 0, "100R223");
    dentro(1, kE2, 1, "100R223");
    dentro(1, kE2, 2, "100R223");
    entre(1, kE2, 0, 1);
    entre(1, kE2, 0, 2);
    entre(1, kE2, 1, 2);

    // 54: a short row with an amount needs its text.
    const std::size_t registros[2] = {kE1, kE2};
    for (int e = 0; e < 2; ++e)
        for (int lista = 0; lista < 3; ++lista)
            for (int k = 0; k < 2; ++k) {
                // There is no early exit: each of the 2 x 3 x 2 = 12 short rows that has an amount
                // but no text gets its own finding.
                const unsigned char* f = b + registros[e] + kListaCorta[lista] + kAnchoCorta * sz(k);
                if ((p == 1 || f[E12::Codigo] == p) && leeDouble(f, E12::CortaImporte) != 0.0 &&
                    enBlanco(f + E12::CortaTexto))
                    anotaFila("100V195", destinos::kTextoCorta[e][lista], registros[e] + kListaCorta[lista],
                              kAnchoCorta, k);
            }

    // 55: one code per holder among the own agricultural rows.
    std::map<int, unsigned char> referencia;
    for (int i = 0; i < E5::NumFilas; ++i) {
        const unsigned char* f = b + kE5 + kAnchoAgraria * sz(i);
        // A row with an entity percentage is not the holder's own activity, so it neither sets the
        // reference code nor is compared with it.
        if (leeDouble(f, E5::EntidadPorcentaje) > 0)
            continue;
        const unsigned char titular = f[E5::Codigo];
        if (p == 1 ? (titular < 2 || titular > 5) : titular != p)
            continue;
        const auto it = referencia.find(titular);
        // The first row of each holder sets the code that the later ones must repeat. For one
        // holder with the codes 1, 1 and 3, the third row is named and the check ends.
        if (it == referencia.end()) {
            referencia[titular] = f[E5::CodigoActividad];
        } else if (it->second != f[E5::CodigoActividad]) {
            anotaFila("100R224", destinos::kAgrariaTipo, kE5, kAnchoAgraria, i);
            break;
        }
    }

    // 56: an imputation row with a kind needs its second byte.
    namespace F1 = DatosApartadoF1;
    for (int i = 0; i < F1::NumFilas; ++i) {
        const unsigned char* f = b + kF1 + F1::fila(i);
        if ((p == 1 || f[F1::Codigo] == p) && lleno(f + F1::Clase) && enBlanco(f + F1::Texto))
            anotaFila("100V199", destinos::kF1Nif, kF1, F1::TamanoFila, i);
    }
}

void Verificacion::pago()
{
    // 57
    for (int r = 0; r < 2; ++r) {
        const unsigned char* f = b + kI + AI::FilasOtras[r];
        if ((p == 1 || f[FilaMiembro::Codigo] == p) && leeDouble(f, AI::OtraImporte) != 0.0 &&
            enBlanco(f + AI::OtraMarca))
            anotaFila("100R227", destinos::kOtras, kI + AI::FilasOtras[0], AI::FilasOtras[1] - AI::FilasOtras[0], r);
    }
    // 58 - 62: the refund and payment accounts.
    const bool sinMarcas = enBlanco(b + marca146(p)) && enBlanco(b + marca147(p));
    const double diferencial = leeDouble(b, cuotaDiferencial(p));
    const double final = leeDouble(b, resultadoFinal(p));
    // The differential quota counts only while neither mark 146 nor mark 147 is filled; the final
    // result always counts. With a quota of -300, a mark set and a final result of 0, no refund
    // account is asked for.
    const bool negativo = (diferencial < 0 && sinMarcas) || final < 0;
    const bool positivo = (diferencial > 0 && sinMarcas) || final > 0;
    // The account is needed only while option 37 is 0; any other value lifts the rule.
    if (negativo && b[dl(DL::opcion37(p))] == 0 &&
        !verificacion::cuentaValida(m_validador, cuenta(b, DL::CuentaNegativo, p)))
        anota("100I001", 15, 40);
    if (positivo) {
        // One finding per key: a payment whose account is missing stays an error when no way of
        // paying is chosen either, since the page then charges the payment to that account.
        bool error = false;
        if (b[dl(DL::opcion24(p))] == 0 &&
            !verificacion::cuentaValida(m_validador, cuenta(b, DL::CuentaPositivo1, p))) {
            anota("100I002", 15, 26);
            error = true;
        }
        // Option 22 needs a further choice, 30 or 31; leaving both at 0 is an error even if the
        // account tested above is valid.
        if (b[dl(DL::opcion22(p))] == 1 && b[dl(DL::opcion30(p))] == 0 && b[dl(DL::opcion31(p))] == 0) {
            anota("100I002", 15, 31);
            error = true;
        }
        // Option 31 brings in a second account, with its own fields, which is checked apart from
        // the first.
        if (b[dl(DL::opcion31(p))] == 1 &&
            !verificacion::cuentaValida(m_validador, cuenta(b, DL::CuentaPositivo2, p))) {
            anota("100I002", 15, 33);
            error = true;
        }
        // Only a warning, and only when none of the three tests above failed, so that the same key
        // does not appear both as error and as warning.
        if (!error && b[dl(DL::opcion21(p))] == 0 && b[dl(DL::opcion22(p))] == 0)
            anota("100I002", 15, 22, 0);
    }
    // 63: the unit's region must be that of a member with the largest taxable base.
    if (p == 1) {
        // The argument is an index of the member vectors, so 1 to 4 stand for persons 2 to 5.
        // General and special base are added before comparing.
        auto importe = [&](int m) {
            return leeDouble(b, slotVector(kBaseGeneral, m)) + leeDouble(b, slotVector(kBaseEspecial, m));
        };
        // Index 1 is the first candidate without a test of its region. At most three more can join
        // it, so four places are enough.
        int candidatos[4] = {1};
        int n = 1;
        double maximo = importe(1);
        for (int m = 2; m <= 4; ++m) {
            const std::size_t region = DP::Posicion.en(DP::comunidad(m));
            // A member without a region cannot be a candidate, however large the base.
            if (!lleno(b + region))
                continue;
            // A larger base starts the list again and an equal one joins it. Bases of 30000, 30000
            // and 10000 leave indexes 1 and 2; if the third were 40000, only index 3 would remain.
            if (importe(m) > maximo) {
                candidatos[0] = m;
                n = 1;
                maximo = importe(m);
            } else if (importe(m) == maximo) {
                candidatos[n++] = m;
            }
        }
        bool coincide = false;
        // One match is enough: when several members share the largest base, the unit may have the
        // region of any of them.
        for (int c = 0; c < n; ++c)
            coincide =
                coincide || std::memcmp(b + DP::Posicion.en(DP::comunidad(0)),
                                        b + DP::Posicion.en(DP::comunidad(candidatos[c])), DP::AnchoComunidad) == 0;
        if (!coincide)
            anota("100R154", 0, 0);
    }
}

bool Verificacion::presentacion()
{
    // Any amount in the F2 vector blocks the submission. The unit's view looks at all five
    // elements, so an amount of a single member is enough; the other views read only their own
    // element.
    bool falla = false;
    if (p == 1) {
        for (int i = 0; i < 5; ++i)
            falla = falla || elemento(b, kVectorF2, i) != 0.0;
    } else {
        falla = elemento(b, kVectorF2, p - 1) != 0.0;
    }
    if (falla)
        anota("INET003", 7, 72);
    return falla;
}

}  // namespace

EntornoVerificacionRentaDoc::EntornoVerificacionRentaDoc(CRentaDoc& documento,
                                                         std::function<int(int)> preguntaAsignacion,
                                                         std::function<void(int, int)> irAPagina)
    : m_documento(documento), m_pregunta(std::move(preguntaAsignacion)), m_irA(std::move(irAPagina))
{}

int EntornoVerificacionRentaDoc::VistaPersona() const { return m_documento.vistaPersona(); }
int EntornoVerificacionRentaDoc::SinDesbordamiento() const { return m_documento.SinDesbordamiento(); }
void EntornoVerificacionRentaDoc::EscribeBloque(std::size_t desplazamiento, const void* origen, std::size_t n)
{
    // Written as a derived change, because a check on an untouched declaration must not leave
    // anything to save.
    m_documento.EscribeBloque(desplazamiento, origen, n, CKodalDoc::CambioBloque::Derivado);
}
int EntornoVerificacionRentaDoc::IndicadorEstado() const { return m_documento.indicadorEstado(); }
std::string EntornoVerificacionRentaDoc::NombrePrimero() const
{
    // The length is bounded at 47 characters, so the read stays within that width even when the
    // name fills it and no zero byte follows.
    return std::string(m_documento.m_nombrePrimero, strnlen(m_documento.m_nombrePrimero, 47));
}
std::string EntornoVerificacionRentaDoc::NombreSegundo() const
{
    return std::string(m_documento.m_nombreSegundo, strnlen(m_documento.m_nombreSegundo, 47));
}
int EntornoVerificacionRentaDoc::NifsDescendientesCorrectos() const { return m_documento.NifsDescendientesCorrectos(); }
int EntornoVerificacionRentaDoc::NifsAscendientesCorrectos() const { return m_documento.NifsAscendientesCorrectos(); }
int EntornoVerificacionRentaDoc::NifsDistintos() const { return m_documento.NifsDistintos(); }
int EntornoVerificacionRentaDoc::NifsHijosDistintos() const { return m_documento.NifsHijosDistintos(); }
int EntornoVerificacionRentaDoc::NifsFamiliaresDistintos() const { return m_documento.NifsFamiliaresDistintos(); }
int EntornoVerificacionRentaDoc::PreguntaAsignacion(int presentacion)
{
    // The question function may be empty. The answer is then 0, as it comes back to the closing
    // step of VerificaRenta.
    return m_pregunta ? m_pregunta(presentacion) : 0;
}
void EntornoVerificacionRentaDoc::IrAPagina(int pagina, int campo)
{
    // Without a navigation function the request is dropped, so the check can also run where there
    // is no page to show.
    if (m_irA)
        m_irA(pagina, campo);
}

int VerificaRenta(const unsigned char* b, CValidador& validador, int modo, IEntornoVerificacionRenta& entorno)
{
    // A person outside 1 to 5 would give offsets of other fields, so the pass is refused before
    // anything is read or deleted.
    const int p = entorno.VistaPersona();
    if (p < 1 || p > 5)
        return 2;
    // A placeholder spouse number refuses the pass, except for the status command, which lists it.
    if ((p == 1 || p == 3) && std::memcmp(b + kNifProvisional, "X00000000", AnchoNif) == 0 &&
        !entorno.IndicadorEstado()) {
        // This refusal shows its message at once and leaves the findings of the previous check in
        // place, because the deletion comes after it.
        validador.MuestraError("100RIMP", ICONO_ERROR, {});
        return 2;
    }
    validador.BorraErrores();

    Verificacion v(b, validador, modo, entorno);
    // No section ends the pass: all six run even after a failure, so the user gets the findings of
    // every section together.
    v.identificacion();
    v.rendimientosTrabajo();
    v.actividades();
    v.reduccionesYResultados();
    v.actividadesRepetidas();
    v.pago();
    // Runs in modes 1 and 3 only. A finding here ends the pass with 0 before the closing question.
    if ((modo == 1 || modo == 3) && v.presentacion())
        return 0;
    if (v.hayHallazgos())
        return 0;
    // Mode 3 ends here without asking the user anything and without writing to the block.
    if (modo == 3)
        return 1;

    // Closing question on the tax assignment when neither box is marked.
    if (b[marcaAsignacion1(p)] == 0 && b[marcaAsignacion2(p)] == 0) {
        const int respuesta = entorno.PreguntaAsignacion(modo == 1 ? 1 : 0);
        // Choosing to mark the boxes now sends the user to the page and returns 2, since the
        // declaration is about to change. Nothing is written in this case.
        if (respuesta == ASIGNACION_MARCAR_AHORA) {
            entorno.IrAPagina(1, 143);
            return 2;
        }
        // The two answers are stored for the person shown, 1 for not wanted and 0 for by hand. Any
        // other answer leaves the byte as it was, and the pass still ends with 1.
        if (respuesta == ASIGNACION_NO_DESEADA || respuesta == ASIGNACION_A_MANO) {
            const unsigned char valor = respuesta == ASIGNACION_NO_DESEADA ? 1 : 0;
            entorno.EscribeBloque(respuestaAsignacion(p), &valor, 1);
        }
    }
    return 1;
}
