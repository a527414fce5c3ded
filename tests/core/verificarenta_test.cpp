/*
 * Checks the income-tax rules of VerificaRenta. Each table entry patches a clean declaration,
 * chooses a person view and a mode, and lists the rows expected in Corregix. Later tests cover
 * what the table cannot show: the closing question on the assignment marks, the refusal to print,
 * and the replacement of earlier findings. The last two use a real CRentaDoc, one of them with a
 * declaration read from a text file and calculated first. Block writes made by the check go
 * through an environment object, so they can be observed.
 */
#include "verificaprueba.h"

#include <calc/bloquedatos100.h>
#include <core/ckodaldoc.h>
#include <core/cvalidador.h>
#include <core/verificarenta.h>

#include <calc/liquidor.h>

#include <core/crentadoc.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>

namespace {

namespace DP = DatosPersonales;
namespace DF = DatosFamiliares;
namespace DL = DatosLiquidacion;
namespace E12 = DatosApartadoE12;
namespace E4 = DatosApartadoE4;
namespace E5 = DatosApartadoE5;
namespace AI = DatosApartadoI;
namespace G1 = DatosApartadoG1;
namespace G2 = DatosApartadoG2;

// Block offsets of the fields the cases set.
constexpr std::size_t dp(std::size_t campo) { return DP::Posicion.en(campo); }
// These short forms turn a field of a record into its offset in the whole block, which is what the
// patches write to.
constexpr std::size_t df(std::size_t campo) { return DF::Posicion.en(campo); }
constexpr std::size_t dl(std::size_t campo) { return DL::Posicion.en(campo); }
/// Element of person p (1 family unit ... 5 child 2) of a vector of DatosLiquidacion.
constexpr std::size_t dlPersona(std::size_t vector, int p) { return dl(slotVector(vector, p - 1)); }
/// Block offset of slot s of a vector of a record.
constexpr std::size_t slotEn(const Registro& r, std::size_t vector, int s) { return r.en(slotVector(vector, s)); }

/// The document side of the check: person view, identification texts, the family identity
/// tests as flags, the question's scripted answer, and what the check wrote or asked.
class EntornoRenta : public IEntornoVerificacionRenta {
public:
    // Keeps a reference to the block the check reads, so both must be used together and the block
    // must outlive this object.
    explicit EntornoRenta(BloqueDatos100& bloque) : m_bloque(bloque) {}

    int VistaPersona() const override { return vista; }
    int SinDesbordamiento() const override { return desbordamiento; }
    void EscribeBloque(std::size_t desplazamiento, const void* origen, std::size_t n) override
    {
        unsigned char* destino = m_bloque.datos.data() + desplazamiento;
        // Only a write that changes bytes counts as a modification; the test of the closing
        // question relies on this to tell an untouched answer from a written one.
        if (std::memcmp(destino, origen, n) != 0)
            modificado = true;
        std::memcpy(destino, origen, n);
    }
    int IndicadorEstado() const override { return estado; }
    std::string NombrePrimero() const override { return nombrePrimero; }
    std::string NombreSegundo() const override { return nombreSegundo; }
    int NifsDescendientesCorrectos() const override { return descendientes; }
    int NifsAscendientesCorrectos() const override { return ascendientes; }
    int NifsDistintos() const override { return distintos; }
    int NifsHijosDistintos() const override { return hijosDistintos; }
    int NifsFamiliaresDistintos() const override { return familiaresDistintos; }
    // Records how the question was put and gives the prepared answer at once, so a test can check
    // both that it was asked and in which mode.
    int PreguntaAsignacion(int presentacion) override
    {
        preguntas.push_back(presentacion);
        return respuesta;
    }
    void IrAPagina(int pagina, int campo) override { saltos.emplace_back(pagina, campo); }

    int vista = 2;
    // 1 means that no amount was cut, and case 1 sets it to 0.
    int desbordamiento = 1;
    int estado = 0;
    // Both names have surnames, a comma and a given name, a form the check accepts. Cases 13 and
    // 14 replace them with texts it refuses.
    std::string nombrePrimero = "GARCIA LOPEZ, JUAN";
    std::string nombreSegundo = "PEREZ RUIZ, ANA";
    // 1 stands for a family identity test that passed. Cases 4 to 8 set one of them to 0, so the
    // rules are tried without building real family data.
    int descendientes = 1, ascendientes = 1, distintos = 1, hijosDistintos = 1, familiaresDistintos = 1;
    int respuesta = 0;
    bool modificado = false;
    std::vector<int> preguntas;
    std::vector<std::pair<int, int>> saltos;

private:
    BloqueDatos100& m_bloque;
};

/// A declaration that passes every rule for any person view, with both assignment marks set.
BloqueDatos100 declaracionRentaLimpia()
{
    BloqueDatos100 d;
    unsigned char* b = d.datos.data();
    ponTexto(b, df(DF::Delegacion), "MADRID");
    ponTexto(b, df(DF::Administracion), "CENTRO");
    const char* nifs[] = {"12345678Z", "87654321X", "11111111H", "22222222J", "33333333P"};
    // Index 1 is the family unit, 2 the declarant, 3 the spouse, 4 and 5 the children. Filling all
    // five lets a case pick a view without further preparation.
    for (int q = 1; q <= 5; ++q) {
        ponTexto(b, df(DF::nif(q)), nifs[q - 1]);
        ponTexto(b, df(DF::nombre(q)), "JUAN");
        ponTexto(b, df(DF::apellido1(q)), "GARCIA");
        ponTexto(b, df(DF::campo22(q)), "1");
        ponTexto(b, df(DF::campo8(q)), "CALLE");
        ponTexto(b, df(DF::campo13(q)), "MADRID");
        ponTexto(b, df(DF::campo14(q)), "MADRID");
        ponTexto(b, df(DF::campo15(q)), "28001");
        // With both marks set the closing question is not asked, so the table cases never depend
        // on its answer.
        b[df(DF::marcaAsignacion1(q))] = 1;
        b[df(DF::marcaAsignacion2(q))] = 1;
    }
    // These marks are the character '1', not the byte 1, and only the children need them for rules
    // 19 and 22.
    b[df(DF::campo16(4))] = '1';
    b[df(DF::campo16(5))] = '1';
    // Both children are minors in 2000, the year the cases work with, so rules 21 and 24 stay
    // quiet until a case writes an earlier year.
    ponTexto(b, df(DF::anioNacimiento(4)), "1990");
    ponTexto(b, df(DF::anioNacimiento(5)), "1992");
    // Entry 0 is the region of the family unit and entry 1 that of the declarant. They agree,
    // which is what rule 63 asks for.
    ponTexto(b, dp(DP::comunidad(0)), "28");
    ponTexto(b, dp(DP::comunidad(1)), "28");
    return d;
}

// Takes the arguments in the order of the fields of Hallazgo: key, page, field, severity, person.
// Severity 0 marks a warning and 1 an error.
Hallazgo H(const char* clave, int pagina, int campo, int severidad, int persona)
{
    return {clave, pagina, campo, severidad, persona};
}

using Parche = std::function<void(unsigned char*, EntornoRenta&)>;

// p becomes the person view. In the cases, modo 0 is printing, 1 is submission and 3 is the status
// command; 1 and 3 also compare the F2 difference. The patch receives the environment too, since
// some rules depend on it and not on the block.
struct CasoRenta {
    const char* nombre;
    int p;
    int modo;
    Parche parche;
    std::vector<Hallazgo> esperado;
};

// Offsets used by the patches.
constexpr std::size_t kE1 = DatosApartadoE1::Posicion.offset, kE2 = DatosApartadoE2::Posicion.offset;
// Argument e is the start of E1 or E2, which share one layout, so the same helper reaches a row of
// either. Lists A to C hold the long activity rows and D to F the short ones; k counts rows from
// 0.
constexpr std::size_t filaA(std::size_t e, int k) { return e + E12::actividadLista(0, k); }
constexpr std::size_t filaB(std::size_t e, int k) { return e + E12::actividadLista(1, k); }
constexpr std::size_t filaC(std::size_t e, int k) { return e + E12::actividadLista(2, k); }
constexpr std::size_t filaD(std::size_t e, int k) { return e + E12::filaCortaLista(0, k); }
constexpr std::size_t filaE(std::size_t e, int k) { return e + E12::filaCortaLista(1, k); }
constexpr std::size_t filaF(std::size_t e, int k) { return e + E12::filaCortaLista(2, k); }
// Offset of the first payer row. Its first byte names the holder, as in the rows of the other
// lists: 1 common, 2 declarant, 3 spouse, 4 and 5 children.
constexpr std::size_t kPagador = DatosApartadoA::Posicion.en(DatosApartadoA::Pagadores);
constexpr std::size_t kE4 = E4::Posicion.offset, kE5 = E5::Posicion.offset;
constexpr std::size_t kF1 = DatosApartadoF1::Posicion.offset, kF2 = DatosApartadoF2::Posicion.offset;
constexpr std::size_t kG1 = G1::Posicion.offset, kG2 = G2::Posicion.offset;
constexpr std::size_t kPlanes = AI::Posicion.en(AI::FilasAportaciones[0]);
constexpr std::size_t kPlanes2 = AI::Posicion.en(AI::FilasAportaciones[1]);
constexpr std::size_t kMinusvalidos = AI::Posicion.en(AI::FilasLimitadas[0]);
constexpr std::size_t kOtros2 = AI::Posicion.en(AI::FilasOtras[1]);

/// The amount pair at `a` of a row: a and the amount after it.
void par(unsigned char* b, std::size_t fila, std::size_t a, double va, double vb)
{
    ponDoble(b, fila + a, va);
    ponDoble(b, fila + a + TamanoImporte, vb);
}

// Asks the calculation for the cap instead of writing a number, so the cases of rule 38 keep
// hitting it exactly or passing it by 1 if the amount is changed there.
double topeSinAnio() { return DameCuantiaMaximaPlanPensiones(0); }

// A leading number in a name is the rule under test. Expected rows may be listed in any order,
// because the test sorts them by key. When adding a case, start from the clean block and make sure
// the patch does not break a neighbouring rule as well.
std::vector<CasoRenta> casosRenta()
{
    // Shared by the clean cases, which prove that the starting block has no findings for the
    // declarant, the unit and a child.
    const Parche nada = [](unsigned char*, EntornoRenta&) {};
    return {
        {"clean declarant", 2, 0, nada, {}},
        {"clean family unit", 1, 0, nada, {}},
        {"clean child", 4, 0, nada, {}},
        // Checks 1 to 27.
        {"1 amount cut",
         2,
         0,
         [](unsigned char*, EntornoRenta& e) { e.desbordamiento = 0; },
         {H("WIN032", 11, 0, 1, 2)}},
        {"2 placeholder spouse number listed by the status command",
         3,
         3,
         [](unsigned char* b, EntornoRenta& e) {
             // The number is written for the unit, entry 1, while the view is the spouse's. With
             // the status command it becomes an ordinary finding; printing refuses with a message
             // instead, as a later test shows.
             ponTexto(b, df(DF::nifOtroConyuge(1)), "X00000000");
             e.estado = 1;
         },
         {H("100RIMP", 1, 23, 1, 3)}},
        {"3 submission without unit number",
         2,
         1,
         [](unsigned char* b, EntornoRenta&) { b[df(DF::nif(1))] = 0; },
         {H("WINR009", 1, 4, 1, 1)}},
        {"3 blank unit number with a child's view",
         4,
         1,
         [](unsigned char* b, EntornoRenta&) { b[df(DF::nif(1))] = ' '; },
         {H("WINR009", 1, 4, 1, 1)}},
        {"3 printing never asks for the unit number",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) { b[df(DF::nif(1))] = 0; },
         {}},
        {"4 descendants",
         2,
         0,
         [](unsigned char*, EntornoRenta& e) { e.descendientes = 0; },
         {H("104R051", 100, 0, 1, 2)}},
        {"4 not for a child", 4, 0, [](unsigned char*, EntornoRenta& e) { e.descendientes = 0; }, {}},
        {"5 ascendants",
         1,
         0,
         [](unsigned char*, EntornoRenta& e) { e.ascendientes = 0; },
         {H("104R052", 100, 0, 1, 1)}},
        {"6 equal numbers", 2, 0, [](unsigned char*, EntornoRenta& e) { e.distintos = 0; }, {H("104R047", 1, 0, 1, 2)}},
        {"7 equal children",
         5,
         0,
         [](unsigned char*, EntornoRenta& e) { e.hijosDistintos = 0; },
         {H("104R048", 1, 0, 1, 5)}},
        {"8 equal family numbers",
         2,
         0,
         [](unsigned char*, EntornoRenta& e) { e.familiaresDistintos = 0; },
         {H("104R047", 1, 0, 1, 2)}},
        {"9 delegation",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) { b[df(DF::Delegacion)] = 0; },
         {H("WIN001", 1, 0, 1, 2)}},
        {"10 administration",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) { b[df(DF::Administracion)] = ' '; },
         {H("WIN002", 1, 1, 1, 2)}},
        {"11 own number",
         3,
         0,
         [](unsigned char* b, EntornoRenta&) { ponBlanco(b, df(DF::nif(3)), AnchoNif); },
         {H("NOME01", 1, 5, 1, 3), H("WIN003", 1, 4, 1, 3)}},
        {"12 name",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) { b[df(DF::nombre(2))] = 0; },
         {H("100R160", 1, 5, 1, 2)}},
        {"13 name text refused",
         2,
         0,
         [](unsigned char*, EntornoRenta& e) { e.nombrePrimero = "JU"; },
         {H("NOME01", 1, 5, 1, 2)}},
        {"14 spouse's name judged with the person's number, not the spouse's",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // No spouse number is written, and the name still passes because it is judged
             // together with the declarant's own number.
             ponTexto(b, df(DF::nombreOtroConyuge(2)), "ANA");
             ponTexto(b, df(DF::apellido1OtroConyuge(2)), "PEREZ");
         },
         {}},
        {"14 second name text refused",
         2,
         0,
         [](unsigned char* b, EntornoRenta& e) {
             // The declarant's number is that of a person, so a second name without comma and
             // given name is refused even though the spouse has a number.
             ponTexto(b, df(DF::nifOtroConyuge(2)), "44444444A");
             ponTexto(b, df(DF::nombreOtroConyuge(2)), "ANA");
             ponTexto(b, df(DF::apellido1OtroConyuge(2)), "PEREZ");
             e.nombreSegundo = "PEREZ";
         },
         {H("NOME01", 1, 24, 1, 2)}},
        {"14 an entity number of the person accepts the second name",
         3,
         0,
         [](unsigned char* b, EntornoRenta& e) {
             // The person's own number now begins with a letter, as an entity's does, and the same
             // short text is accepted as a name.
             ponTexto(b, df(DF::nif(3)), "A58818501");
             ponTexto(b, df(DF::nombreOtroConyuge(3)), "ANA");
             ponTexto(b, df(DF::apellido1OtroConyuge(3)), "PEREZ");
             e.nombreSegundo = "PEREZ";
         },
         {}},
        {"15 spouse taking part with a name and no number",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // The code says that the spouse takes part. A name is present, so rule 16 is quiet
             // and only the absent number is reported, at field 23.
             b[dp(DP::CodigoConyuge)] = 1;
             ponTexto(b, df(DF::nombreOtroConyuge(2)), "ANA");
             ponTexto(b, df(DF::apellido1OtroConyuge(2)), "PEREZ");
         },
         {H("WIN003", 1, 23, 1, 2)}},
        {"16 spouse taking part without name",
         3,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // The reverse of the case above: the number is there and the name is not, so the
             // finding moves to field 24.
             b[dp(DP::CodigoConyuge)] = 1;
             ponTexto(b, df(DF::nifOtroConyuge(3)), "44444444A");
         },
         {H("WIN100", 1, 24, 1, 3)}},
        {"16 not for a child", 4, 0, [](unsigned char* b, EntornoRenta&) { b[dp(DP::CodigoConyuge)] = 1; }, {}},
        {"17 field 22",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) { b[df(DF::campo22(2))] = 0; },
         {H("100V139", 1, 22, 0, 2)}},
        {"18 address",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) { b[df(DF::campo13(2))] = ' '; },
         {H("100V140", 1, 8, 0, 2)}},
        {"19 first child's marks",
         4,
         0,
         [](unsigned char* b, EntornoRenta&) { b[df(DF::campo16(4))] = ' '; },
         {H("100R204", 1, 16, 1, 4)}},
        {"19 one mark is enough",
         4,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // Field 16 is emptied but field 18 is set, and one of the marks is enough for the
             // rule.
             b[df(DF::campo16(4))] = 0;
             b[df(DF::campo18(4))] = '1';
         },
         {}},
        {"20 first child's birth year",
         4,
         0,
         [](unsigned char* b, EntornoRenta&) { ponBlanco(b, df(DF::anioNacimiento(4)), AnchoAnio); },
         {H("100R140", 1, 20, 1, 4)}},
        {"21 adult child without disability",
         4,
         0,
         [](unsigned char* b, EntornoRenta&) { ponTexto(b, df(DF::anioNacimiento(4)), "1982"); },
         {H("100R225", 1, 0, 1, 4)}},
        {"21 adult child with 65 percent",
         4,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // Born in 1982, the child turns 18 in 2000 and would be refused as an adult. A
             // disability of 65 percent lifts the limit.
             ponTexto(b, df(DF::anioNacimiento(4)), "1982");
             ponDoble(b, df(DF::minusvalia(4)), 65.0);
         },
         {}},
        {"22 second child's marks",
         5,
         0,
         [](unsigned char* b, EntornoRenta&) { b[df(DF::campo16(5))] = 0; },
         {H("100R204", 1, 16, 1, 5)}},
        {"23 second child's birth year",
         5,
         0,
         [](unsigned char* b, EntornoRenta&) { b[df(DF::anioNacimiento(5))] = 0; },
         {H("100R140", 1, 20, 1, 5)}},
        {"24 adult second child",
         5,
         0,
         [](unsigned char* b, EntornoRenta&) { ponTexto(b, df(DF::anioNacimiento(5)), "1970"); },
         {H("100R225", 1, 0, 1, 5)}},
        {"25 marks without amounts",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) { b[df(DF::marca146(2))] = 'X'; },
         {H("100R226", 12, 44, 1, 2)}},
        {"25 marks with an amount",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // The mark needs an amount to go with it. 1000 in the declarant's element satisfies
             // the rule, whereas the case before has only a mark and is an error.
             b[df(DF::marca147(2))] = 'X';
             ponDoble(b, dlPersona(DL::ImportePagina2, 2), 1000);
         },
         {}},
        // No rule reads the dates of death: one out of the year, or no date at all, records nothing.
        {"death date that is no date",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) { ponTexto(b, dp(DP::FechaFallecimientoDeclarante), "31022000"); },
         {}},
        {"spouse's death before the year, family unit",
         1,
         0,
         [](unsigned char* b, EntornoRenta&) { ponTexto(b, dp(DP::FechaFallecimientoConyuge), "15061999"); },
         {}},
        {"death on the eve of the year",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) { ponTexto(b, dp(DP::FechaFallecimientoDeclarante), "31121999"); },
         {}},
        {"death after the year",
         3,
         0,
         [](unsigned char* b, EntornoRenta&) { ponTexto(b, dp(DP::FechaFallecimientoConyuge), "01012001"); },
         {}},
        {"deaths on the first and the last day of the year",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // The two days that bound the year. Like the other dates in this group they give no
             // finding; the group is here to notice if a rule on them is ever added.
             ponTexto(b, dp(DP::FechaFallecimientoDeclarante), "01012000");
             ponTexto(b, dp(DP::FechaFallecimientoConyuge), "31122000");
         },
         {}},
        {"26 key without disability",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // The holder is the declarant, whose degree of disability is 0 in the clean block. A
             // key that claims a disability without any degree gives a warning.
             b[kPagador] = 2;
             b[kPagador + DatosApartadoA::PagadorClaveMinusvalia] = '1';
         },
         {H("100V136", 100, 0, 0, 2)}},
        {"26 key 2 counts as class 1",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // Key '2' is accepted with 40 percent, so it asks for no more than the lowest class
             // does.
             b[kPagador] = 2;
             b[kPagador + DatosApartadoA::PagadorClaveMinusvalia] = '2';
             ponDoble(b, dp(DP::minusvalia(1)), 40.0);
         },
         {}},
        {"26 the spouse's own degree",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // kPagador already points at row 0, so only the distance between rows is added to
             // reach row 1. The degree that counts is the holder's: holder 3 is looked up at index
             // 2.
             b[kPagador + DatosApartadoA::pagador(1) - DatosApartadoA::pagador(0)] = 3;
             b[kPagador + DatosApartadoA::pagador(1) - DatosApartadoA::pagador(0) +
               DatosApartadoA::PagadorClaveMinusvalia] = '3';
             ponDoble(b, dp(DP::minusvalia(2)), 70.0);
         },
         {}},
        {"26 the second child's own degree",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // Holder 5 uses index 4, with 33 percent. Index 3 is set to 0 so that an index wrong
             // by one would make the case fail.
             b[kPagador] = 5;
             b[kPagador + DatosApartadoA::PagadorClaveMinusvalia] = '1';
             ponDoble(b, dp(DP::minusvalia(4)), 33.0);
             ponDoble(b, dp(DP::minusvalia(3)), 0.0);
         },
         {}},
        {"26 degree 0 never fails", 2, 0, [](unsigned char* b, EntornoRenta&) { b[kPagador] = 3; }, {}},
        {"27 contributions for a holder below 65",
         1,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // 64.9 is just below the 65 percent the contributions require. The row belongs to the
             // spouse, but the finding carries person 1 because the unit's view is being checked.
             b[kPagador] = 3;
             ponDoble(b, kPagador + DatosApartadoA::columnaPagador(DatosApartadoA::ColumnaPlanesMinusvalidos), 500);
             ponDoble(b, dp(DP::minusvalia(2)), 64.9);
         },
         {H("100R136", 2, 7, 1, 1)}},
        {"27 the spouse's row is not the declarant's",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // The same row and amount with the spouse's degree at 0. In the declarant's view the
             // row is skipped, so nothing is recorded.
             b[kPagador] = 3;
             ponDoble(b, kPagador + DatosApartadoA::columnaPagador(DatosApartadoA::ColumnaPlanesMinusvalidos), 500);
         },
         {}},
        // Checks 28 to 37.
        {"28 a = 100, b = 40 passes",
         1,
         0,
         [](unsigned char* b, EntornoRenta&) { par(b, filaD(kE1, 0), E12::CortaIngresos, 100, 40); },
         {}},
        {"28 a = 100, b = 41 fails",
         1,
         0,
         [](unsigned char* b, EntornoRenta&) { par(b, filaD(kE1, 0), E12::CortaIngresos, 100, 41); },
         {H("100V207", 3, 82, 0, 1)}},
        {"28 a = -100, b = -41 fails",
         1,
         0,
         [](unsigned char* b, EntornoRenta&) { par(b, filaE(kE2, 1), E12::CortaIngresos, -100, -41); },
         {H("100V207", 4, 91, 0, 1)}},
        {"28 a = -100, b = -40 passes",
         1,
         0,
         [](unsigned char* b, EntornoRenta&) { par(b, filaF(kE2, 1), E12::CortaIngresos, -100, -40); },
         {}},
        {"28 sign of an activity row",
         1,
         0,
         [](unsigned char* b, EntornoRenta&) { par(b, filaB(kE1, 1), E12::RendimientoNeto, 100, -1); },
         {H("100V208", 3, 51, 0, 1)}},
        {"28 the last of several steps stays",
         1,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // Both rows break the rule but share one key, and only one finding is kept. The later
             // step wins: list C of E1 is looked at after list A of E2, so page 3, field 76
             // remains.
             par(b, filaA(kE2, 0), E12::RendimientoNeto, 100, 50);
             par(b, filaC(kE1, 1), E12::RendimientoNeto, -5, 5);
         },
         {H("100V208", 3, 76, 0, 1)}},
        {"28 own view: common rows count",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // Holder 1 makes the row common to the family, and an own view includes such rows. 41
             // is more than 40 percent of 100.
             b[filaC(kE2, 0)] = 1;
             par(b, filaC(kE2, 0), E12::RendimientoNeto, 100, 41);
         },
         {H("100V208", 4, 77, 0, 2)}},
        {"28 own view: the spouse's rows do not",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // The same amounts would fail here too, but the holder is the spouse and the view is
             // the declarant's.
             b[filaD(kE1, 0)] = 3;
             par(b, filaD(kE1, 0), E12::CortaIngresos, 100, 41);
         },
         {}},
        {"29 staff without hours",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // One employee is declared and no hours are given, which is what the rule reports as
             // an error at field 8.
             b[kE4] = 2;
             ponDoble(b, kE4 + E4::NoAsalariados96, 1);
         },
         {H("100M012", 5, 8, 1, 2)}},
        {"29 hours of the second module count for kind 15",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // The hours are put in the second module of the second row. They are found there
             // because the module has kind 15, so the employee has hours and the row passes.
             b[kE4 + E4::fila(1)] = 2;
             ponDoble(b, kE4 + E4::fila(1) + E4::NoAsalariados96, 1);
             b[kE4 + E4::fila(1) + E4::modulo(1) + E4::ModuloTipo] = 15;
             ponDoble(b, kE4 + E4::fila(1) + E4::modulo(1) + E4::ModuloHoras1, 1800);
         },
         {}},
        {"30 module reduction",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // The limit is again 40 percent, so 41 of 100 is too much. The holder byte is left at
             // 0 and the declarant's view still reports the row.
             ponDoble(b, kE4 + E4::RendimientoPropio, 100);
             ponDoble(b, kE4 + E4::MinoracionFinal, 41);
         },
         {H("100V209", 5, 43, 0, 2)}},
        {"31 agricultural reduction",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // Same limit for the agricultural rows, here in the second one and again without a
             // holder.
             ponDoble(b, kE5 + E5::fila(1) + E5::RendimientoPropio, 100);
             ponDoble(b, kE5 + E5::fila(1) + E5::MinoracionFinal, 41);
         },
         {H("100V210", 6, 63, 0, 2)}},
        {"32 imputation",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // The second amount may not exceed the first: 6 against 5 gives the warning.
             ponDoble(b, kF2 + DatosApartadoF2::fila(1) + DatosApartadoF2::Importe1, 5);
             ponDoble(b, kF2 + DatosApartadoF2::fila(1) + DatosApartadoF2::Importe2, 6);
         },
         {H("100R170", 7, 56, 0, 2)}},
        {"33 a loss counts as 0: 210 passes",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // The loss of 500 is not taken off the other amount. It counts as 0, the base is
             // 1000, and 21 percent of it is 210, which is exactly the limit. The text is filled
             // in so that rule 34 has nothing to report.
             b[kG1] = 2;
             ponTexto(b, kG1 + G1::Texto, "A28000000");
             par(b, kG1, G1::General, -500, 1000);
             ponDoble(b, kG1 + G1::Liquidacion, 210);
         },
         {}},
        {"33 211 fails",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // One unit more than the case above, 211 against 210, and the rule fires.
             b[kG1] = 2;
             ponTexto(b, kG1 + G1::Texto, "A28000000");
             par(b, kG1, G1::General, -500, 1000);
             ponDoble(b, kG1 + G1::Liquidacion, 211);
         },
         {H("100V211", 8, 7, 0, 2)}},
        {"34 gain without text on a common row",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // The first row has no holder and is not listed, so the common row is the first line
             // on the page and the finding points to field 4.
             b[kG1 + G1::fila(1)] = 1;
             ponDoble(b, kG1 + G1::fila(1) + G1::General, 5);
         },
         {H("100V212", 8, 4, 0, 2)}},
        {"35 amount above its bound",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // 20 is above the bound of 10. The row is the second in the block but the first with
             // a holder, and field 25 belongs to the first line listed.
             b[kG2 + G2::Grupo4 + G2::TamanoFila4] = 1;
             par(b, kG2 + G2::Grupo4 + G2::TamanoFila4, G2::Tope, 10, 20);
         },
         {H("100R220", 9, 25, 1, 2)}},
        {"35 the spouse's row is ignored by the declarant",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // The amounts are the same as in the case above, but the row is the spouse's and the
             // declarant's view does not read it.
             b[kG2 + G2::Grupo2] = 3;
             par(b, kG2 + G2::Grupo2, G2::Tope, 10, 20);
         },
         {}},
        {"36 one value alone",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // A bound of 10 with its partner left at 0 is an incomplete pair, an error of its own
             // and not one of rule 35.
             b[kG2 + G2::Grupo7] = 2;
             ponDoble(b, kG2 + G2::Grupo7 + G2::Tope, 10);
         },
         {H("100R221", 9, 111, 1, 2)}},
        // A finding that names a row jumps to a cell of that row as the page lists it.
        {"36 a row of list C that lacks its second amount",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // The first row is complete, 30 and 20, so it is listed and passes. The second lacks
             // its partner amount and is reported one line further down, at field 30 instead of
             // 25.
             const std::size_t c = kG2 + G2::Grupo4;
             b[c] = 2;
             par(b, c, G2::Tope, 30, 20);
             b[c + G2::TamanoFila4] = 2;
             ponDoble(b, c + G2::TamanoFila4 + G2::Tope, 20);
         },
         {H("100R221", 9, 30, 1, 2)}},
        {"36 the spouse's row is not listed for the declarant",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // The spouse's row comes first in the block but takes no line in the declarant's
             // view. The incomplete row therefore becomes line one, and the jump goes to field 5.
             // Counting block rows here would send the user to the wrong cell.
             const std::size_t a = kG2 + G2::Grupo2;
             b[a] = 3;
             par(b, a, G2::Tope, 30, 20);
             b[a + G2::TamanoFila2] = 2;
             ponDoble(b, a + G2::TamanoFila2 + G2::Tope, 20);
         },
         {H("100R221", 9, 5, 1, 2)}},
        {"35 a row below the shown ones: the list's last shown row",
         1,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // Five rows are filled and only the fifth fails, with 40 against 30. The page shows
             // fewer lines than that, so the finding points to the last line it does show.
             const std::size_t e = kG2 + G2::Grupo6;
             for (int r = 0; r < 5; ++r) {
                 b[e + G2::TamanoFila6 * std::size_t(r)] = 2;
                 par(b, e + G2::TamanoFila6 * std::size_t(r), G2::Tope, 30, r == 4 ? 40 : 20);
             }
         },
         {H("100R220", 9, 107, 1, 1)}},
        {"33 the fourth row of G1",
         1,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // Rows 0 to 3 all get a holder and a text, so each takes a line on the page. The
             // failing row is the fourth: a line has five fields, and 7 + 3 * 5 gives field 22.
             for (int r = 0; r < 4; ++r) {
                 b[kG1 + G1::fila(r)] = 2;
                 ponTexto(b, kG1 + G1::fila(r) + G1::Texto, "A28000000");
             }
             par(b, kG1 + G1::fila(3), G1::General, 1000, 0);
             ponDoble(b, kG1 + G1::fila(3) + G1::Liquidacion, 211);
         },
         {H("100V211", 8, 22, 0, 1)}},
        {"37 exempt transfer",
         3,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // A common row checked from the spouse's view. Class 1 together with an exemption
             // amount is what the rule reports.
             b[kG2 + G2::Grupo5 + G2::TamanoFila5] = 1;
             b[kG2 + G2::Grupo5 + G2::TamanoFila5 + G2::Fila5::Clase] = 1;
             ponDoble(b, kG2 + G2::Grupo5 + G2::TamanoFila5 + G2::Fila5::Exencion, 1);
         },
         {H("100V151", 9, 39, 1, 3)}},
        // Checks 38 to 52.
        {"38 contribution above the cap",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // One unit above the cap is enough to fail; the next case shows that the cap itself
             // is allowed.
             b[kPlanes] = 2;
             ponDoble(b, kPlanes + AI::AportacionImporte2, topeSinAnio() + 1);
         },
         {H("100R209", 10, 27, 1, 2)}},
        {"38 second amount above the cap",
         1,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // The first amount equals the cap and passes. Only the second is above it, and it has
             // a key of its own, 100R210 instead of 100R209.
             b[kPlanes2] = 3;
             ponDoble(b, kPlanes2 + AI::AportacionImporte2, topeSinAnio());
             ponDoble(b, kPlanes2 + AI::AportacionImporte3, topeSinAnio() + 1);
         },
         {H("100R210", 10, 27, 1, 1)}},
        {"38 the declarant's row is not the spouse's",
         3,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // The amount is over the cap, but the holder is the declarant and the view is the
             // spouse's, so the row is not judged.
             b[kPlanes] = 2;
             ponDoble(b, kPlanes + AI::AportacionImporte2, topeSinAnio() + 1);
         },
         {}},
        {"39 contributions for a declarant below 65",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // No degree of disability is written, so the holder counts as below 65 percent and
             // may not receive this contribution.
             b[kMinusvalidos] = 2;
             ponDoble(b, kMinusvalidos + AI::LimitadaImporte2, 100);
         },
         {H("100R157", 10, 36, 1, 2)}},
        {"40 both kinds of contribution",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // The degree is set to 65 so that rule 39 passes. What remains is that the holder's
             // and the company's contributions appear in the same row.
             b[kMinusvalidos] = 2;
             ponDoble(b, dp(DP::minusvalia(1)), 65.0);
             ponDoble(b, kMinusvalidos + AI::LimitadaImporte1, 100);
             ponDoble(b, kMinusvalidos + AI::LimitadaEmpresa, 1);
         },
         {H("WIN089", 10, 36, 1, 2)}},
        {"41 a row without its sum",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) { ponDoble(b, dlPersona(DL::IncrementoEstatal1, 2), 5); },
         {H("100V157", 12, 9, 0, 2)}},
        {"41 a sum without its row",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) { ponDoble(b, dlPersona(DL::IncrementoAutonomico2, 2), 5); },
         {H("100V157", 12, 14, 0, 2)}},
        {"41 the first failing pair ends the element",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // Both pairs fail, yet a single finding at field 12 is expected: the rule stops at
             // the first failing pair of a person. Rule 28 behaves the other way round and keeps
             // the last.
             ponDoble(b, dlPersona(DL::IncrementoCompartido2, 2), 5);
             ponDoble(b, dlPersona(DL::IncrementoAutonomico1, 2), 5);
         },
         {H("100V157", 12, 12, 0, 2)}},
        {"42 withholdings without activity",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) { ponDoble(b, dlPersona(DL::PagosCuenta1, 2), 5); },
         {H("100I005", 12, 34, 0, 2)}},
        {"42 another member is not the declarant's",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) { ponDoble(b, dlPersona(DL::PagosCuenta1, 3), 5); },
         {}},
        {"43 real-estate withholdings",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) { ponDoble(b, dlPersona(DL::RetencionesCapitalInmobiliario, 2), 5); },
         {H("100I006", 12, 33, 0, 2)}},
        {"44 withholdings of the second list",
         1,
         0,
         [](unsigned char* b, EntornoRenta&) { ponDoble(b, dlPersona(DL::PagosCuenta2, 5), 5); },
         {H("100I007", 12, 35, 0, 1)}},
        {"45 activity without withholdings",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) { ponDoble(b, slotEn(E4::Posicion, E4::Resultados, 1), 5); },
         {H("100I008", 12, 35, 0, 2)}},
        {"46 deduction without activity",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // Slots count from 0, so slot 1 is person 2, the declarant. A deduction is applied
             // although no activity has a result.
             ponDoble(b, slotEn(DatosApartadoM::Posicion, DatosApartadoM::TotalAplicadoM4, 1), 5);
         },
         {H("100I013", 11, 47, 0, 2)}},
        {"47 shared amounts without activity",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // With no activity at all, the shared 5 breaks two rules at once: there is nothing to
             // share, and 5 is above an activity total of 0.
             ponDoble(b, slotEn(DatosApartadoE3::Posicion, DatosApartadoE3::Total, 1), 5);
         },
         {H("100I012", 4, 105, 0, 2), H("100V171", 4, 105, 0, 2)}},
        {"48 shared amounts above the activity",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // Now there is an activity, so rule 47 passes, but the shared 5 is still above its
             // result of 3.
             ponDoble(b, slotEn(DatosApartadoE3::Posicion, DatosApartadoE3::Total, 1), 5);
             ponDoble(b, slotEn(DatosApartadoE1::Posicion, E12::Resultados, 1), 3);
             // Gives the activity a withholding, which leaves the amount above the result as the
             // only thing to report.
             ponDoble(b, dlPersona(DL::PagosCuenta2, 2), 1);
         },
         {H("100V171", 4, 105, 0, 2)}},
        {"49 reserve deduction",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // The deduction for the reserve is claimed without anything in the block to support
             // it, which gives a warning.
             ponDoble(b, slotEn(DatosApartadoM::Posicion, DatosApartadoM::DeduccionReserva, 1), 5);
         },
         {H("100R180", 11, 49, 0, 2)}},
        {"50 Canary Islands deduction",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             ponDoble(b, slotEn(DatosApartadoM::Posicion, DatosApartadoM::DeduccionCanarias, 1), 5);
         },
         {H("100R181", 11, 48, 0, 2)}},
        {"51 activity of list F without withholdings",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // The result of 100 in list F has no withholding anywhere in the declarant's amounts,
             // which the rule reports as a warning.
             b[filaF(kE1, 1)] = 2;
             ponDoble(b, filaF(kE1, 1) + E12::CortaResultado, 100);
         },
         {H("100V168", 12, 34, 0, 2)}},
        {"52 activity of list E with mark 1",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // List E is included only when the mark of the row is 1; the case after this one has
             // the same result without the mark and records nothing.
             b[filaE(kE2, 0)] = 2;
             b[filaE(kE2, 0) + E12::CortaMarca] = 1;
             ponDoble(b, filaE(kE2, 0) + E12::CortaResultado, 100);
         },
         {H("100V169", 12, 34, 0, 2)}},
        {"52 without the mark nothing is taken",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             b[filaE(kE2, 0)] = 2;
             ponDoble(b, filaE(kE2, 0) + E12::CortaResultado, 100);
         },
         {}},
        // Checks 53 to 56.
        {"53 two codes of one holder in list B of E1",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // Codes 1 and 2 for the same holder within one list are not compatible. The index
             // into CodigosActividad has to match the list: 0 for A, 1 for B, 2 for C.
             b[filaB(kE1, 0)] = 2;
             b[filaB(kE1, 0) + E12::CodigosActividad[1]] = 1;
             b[filaB(kE1, 1)] = 2;
             b[filaB(kE1, 1) + E12::CodigosActividad[1]] = 2;
         },
         {H("100R222", 3, 30, 1, 2)}},
        {"53 list C of E1",
         1,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // The same conflict in list C, with the spouse as holder. The unit's view compares
             // the rows of each member, so it is found there.
             b[filaC(kE1, 0)] = 3;
             b[filaC(kE1, 0) + E12::CodigosActividad[2]] = 1;
             b[filaC(kE1, 1)] = 3;
             b[filaC(kE1, 1) + E12::CodigosActividad[2]] = 2;
         },
         {H("100R222", 3, 55, 1, 1)}},
        {"53 list A of E2",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // List A of E2 reports through a key of its own, 100R223, unlike the conflicts in the
             // other lists.
             b[filaA(kE2, 0)] = 2;
             b[filaA(kE2, 0) + E12::CodigosActividad[0]] = 1;
             b[filaA(kE2, 1)] = 2;
             b[filaA(kE2, 1) + E12::CodigosActividad[0]] = 2;
         },
         {H("100R223", 4, 5, 1, 2)}},
        {"53 across the lists of E2",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // The two rows lie in different lists. Codes 1 and 4 of the same holder are compared
             // across the lists of E2, and the conflict is reported at list C.
             b[filaA(kE2, 1)] = 2;
             b[filaA(kE2, 1) + E12::CodigosActividad[0]] = 1;
             b[filaC(kE2, 0)] = 2;
             b[filaC(kE2, 0) + E12::CodigosActividad[2]] = 4;
         },
         {H("100R222", 4, 56, 1, 2)}},
        {"53 list A of E1 takes part in nothing",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // The same pair of codes as in the case for E2 gives nothing here, because the rule
             // leaves list A of E1 out.
             b[filaA(kE1, 0)] = 2;
             b[filaA(kE1, 0) + E12::CodigosActividad[0]] = 1;
             b[filaA(kE1, 1)] = 2;
             b[filaA(kE1, 1) + E12::CodigosActividad[0]] = 2;
         },
         {}},
        {"53 other holders do not count in an own view",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // Both rows belong to the spouse. They would conflict in a view that includes her
             // rows, but the declarant's does not.
             b[filaB(kE1, 0)] = 3;
             b[filaB(kE1, 0) + E12::CodigosActividad[1]] = 1;
             b[filaB(kE1, 1)] = 3;
             b[filaB(kE1, 1) + E12::CodigosActividad[1]] = 2;
         },
         {}},
        {"54 amount without text in list E of E1",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // The amount is present and the text that should describe it is empty, which is an
             // error. The second row of the list gives field 86.
             b[filaE(kE1, 1)] = 2;
             ponDoble(b, filaE(kE1, 1) + E12::CortaImporte, 5);
         },
         {H("100V195", 3, 86, 1, 2)}},
        {"54 list F of E2",
         1,
         0,
         [](unsigned char* b, EntornoRenta&) { ponDoble(b, filaF(kE2, 0) + E12::CortaImporte, 5); },
         {H("100V195", 4, 95, 1, 1)}},
        {"55 two codes of one holder",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // Rows 0 and 2 conflict although row 1 between them is empty, so the comparison is
             // not limited to neighbours.
             b[kE5] = 2;
             b[kE5 + E5::CodigoActividad] = 1;
             b[kE5 + E5::fila(2)] = 2;
             b[kE5 + E5::fila(2) + E5::CodigoActividad] = 2;
         },
         {H("100R224", 6, 67, 1, 2)}},
        {"55 a shared row takes no part",
         1,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // A percentage of 50 marks the second row as shared with an entity. It drops out of
             // the comparison, and a single code cannot conflict with itself.
             b[kE5] = 2;
             b[kE5 + E5::CodigoActividad] = 1;
             b[kE5 + E5::fila(1)] = 2;
             b[kE5 + E5::fila(1) + E5::CodigoActividad] = 2;
             ponDoble(b, kE5 + E5::fila(1) + E5::EntidadPorcentaje, 50);
         },
         {}},
        {"56 kind without second byte",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // The class needs a second byte to complete it. That byte stays 0 here, and the row
             // is the first one listed, at field 4.
             b[kF1 + DatosApartadoF1::fila(1)] = 2;
             b[kF1 + DatosApartadoF1::fila(1) + DatosApartadoF1::Clase] = 'A';
         },
         {H("100V199", 7, 4, 1, 2)}},
        // Checks 57 to 63.
        {"57 amount without its byte",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // An amount of 5 is given while the byte that should accompany it in the row stays 0.
             b[kOtros2] = 2;
             ponDoble(b, kOtros2 + AI::OtraImporte, 5);
         },
         {H("100R227", 10, 47, 1, 2)}},
        {"58 refund without account",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) { ponDoble(b, dlPersona(DL::CuotaDiferencial, 2), -100); },
         {H("100I001", 15, 40, 1, 2)}},
        {"58 the byte excuses the account",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // A negative quota is a refund and normally needs an account. This option byte
             // removes the need, and the case before shows the error without it.
             ponDoble(b, dlPersona(DL::CuotaDiferencial, 2), -100);
             b[dl(DL::opcion37(2))] = 1;
         },
         {}},
        {"58 a valid account passes",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // Here the refund comes from the final result and not from the differential quota;
             // both are looked at. The 20 digits are stored in four fields: 4 for the entity, 4
             // for the branch, 2 control digits and 10 for the number.
             ponDoble(b, dlPersona(DL::ResultadoFinal, 2), -100);
             ponTexto(b, dl(dePersona(DL::CuentaNegativo.entidad, DL::AnchoEntidad, 2)), std::string(kCuentaValida, 4));
             ponTexto(b, dl(dePersona(DL::CuentaNegativo.sucursal, DL::AnchoSucursal, 2)),
                      std::string(kCuentaValida + 4, 4));
             ponTexto(b, dl(dePersona(DL::CuentaNegativo.control, DL::AnchoControl, 2)),
                      std::string(kCuentaValida + 8, 2));
             ponTexto(b, dl(dePersona(DL::CuentaNegativo.numero, DL::AnchoNumeroCuenta, 2)),
                      std::string(kCuentaValida + 10, 10));
         },
         {}},
        {"58 the marks leave the differential quota aside",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // With the mark set, the quota of -100 is not taken as a refund and no account is
             // asked for. The amount of 1 is needed so that the mark does not break rule 25.
             ponDoble(b, dlPersona(DL::CuotaDiferencial, 2), -100);
             b[df(DF::marca146(2))] = 'X';
             ponDoble(b, dlPersona(DL::ImportePagina1, 2), 1);
         },
         {}},
        {"59 payment without account and no option chosen stays an error: the page charges it to the account",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) { ponDoble(b, dlPersona(DL::CuotaDiferencial, 2), 100); },
         {H("100I002", 15, 26, 1, 2)}},
        {"59 payment by an option without account",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // Option 21 pays through the account, so the empty account is an error at field 26,
             // the same place as when no option is chosen.
             ponDoble(b, dlPersona(DL::ResultadoFinal, 2), 100);
             b[dl(DL::opcion21(2))] = 1;
         },
         {H("100I002", 15, 26, 1, 2)}},
        {"60 option without its choice",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // Options 24 and 22 are chosen, but the further choice that 22 requires is not made.
             // The finding points to field 31.
             ponDoble(b, dlPersona(DL::ResultadoFinal, 2), 100);
             b[dl(DL::opcion24(2))] = 1;
             b[dl(DL::opcion22(2))] = 1;
         },
         {H("100I002", 15, 31, 1, 2)}},
        {"61 second account",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // Option 31 asks for a second account, which is empty. The first is empty too, and on
             // its own that gives field 26, but the findings share one key and only field 33 is
             // left.
             ponDoble(b, dlPersona(DL::ResultadoFinal, 2), 100);
             b[dl(DL::opcion24(2))] = 1;
             b[dl(DL::opcion21(2))] = 1;
             b[dl(DL::opcion31(2))] = 1;
         },
         {H("100I002", 15, 33, 1, 2)}},
        {"62 no payment option",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // Option 24 alone does not say how to pay. This is the only case of key 100I002 that
             // is a warning and not an error.
             ponDoble(b, dlPersona(DL::ResultadoFinal, 2), 100);
             b[dl(DL::opcion24(2))] = 1;
         },
         {H("100I002", 15, 22, 0, 2)}},
        {"63 unit region of no candidate",
         1,
         0,
         [](unsigned char* b, EntornoRenta&) { ponTexto(b, dp(DP::comunidad(1)), "08"); },
         {H("100R154", 0, 0, 1, 1)}},
        {"63 equal amounts: either region passes",
         1,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // The unit keeps region 28, the declarant has 08 and the spouse 28. Their bases are
             // both 0, so either region is acceptable and the unit's matches one of them.
             ponTexto(b, dp(DP::comunidad(1)), "08");
             ponTexto(b, dp(DP::comunidad(2)), "28");
         },
         {}},
        {"63 the larger base decides",
         1,
         0,
         [](unsigned char* b, EntornoRenta&) {
             // The spouse's base of 10 is above the declarant's 0, so the unit should have the
             // spouse's region, 08. It has 28 and the case fails.
             ponTexto(b, dp(DP::comunidad(2)), "08");
             ponDoble(b, slotEn(DatosApartadoJ::Posicion, DatosApartadoJ::BaseLiquidableEspecial, 2), 10);
         },
         {H("100R154", 0, 0, 1, 1)}},
        {"63 never in a member's view",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) { ponTexto(b, dp(DP::comunidad(1)), "08"); },
         {}},
        // Submission check.
        {"submission with an F2 difference",
         2,
         1,
         [](unsigned char* b, EntornoRenta&) {
             // Submission requires the F2 amounts to agree; the last case of the table has the
             // same 5 in printing mode and records nothing.
             ponDoble(b, slotEn(DatosApartadoF2::Posicion, DatosApartadoF2::Rentas, 1), 5);
         },
         {H("INET003", 7, 72, 1, 2)}},
        {"family unit: any member's difference",
         1,
         3,
         [](unsigned char* b, EntornoRenta&) {
             // Slot 4 is the second child. The unit's view looks at all its members, and the
             // finding carries person 1.
             ponDoble(b, slotEn(DatosApartadoF2::Posicion, DatosApartadoF2::Rentas, 4), 5);
         },
         {H("INET003", 7, 72, 1, 1)}},
        {"52 agricultural results without withholdings",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) { ponDoble(b, slotEn(E5::Posicion, E5::Resultados, 1), 5); },
         {H("100I008", 12, 35, 0, 2), H("100V169", 12, 34, 0, 2)}},
        {"printing leaves the F2 difference alone",
         2,
         0,
         [](unsigned char* b, EntornoRenta&) {
             ponDoble(b, slotEn(DatosApartadoF2::Posicion, DatosApartadoF2::Rentas, 1), 5);
         },
         {}},
    };
}

class VerificaRentaTest : public VerificacionConBase {
protected:
    void SetUp() override
    {
        VerificacionConBase::SetUp();
        m_validador.PonClave("DEMO");
        m_validador.PonTipoDeclaracion(2);
        // The validator is given the address of m_vista, not its value, so changing the member
        // later changes the person under which findings are recorded.
        m_validador.PonPersonas(&m_vista, m_sujetos);
    }

    int verifica(BloqueDatos100& d, EntornoRenta& e, int modo)
    {
        // The check reads the view from the environment and the validator reads it from m_vista.
        // Both must agree, or findings would be stored for another person.
        m_vista = e.vista;
        return VerificaRenta(d.datos.data(), m_validador, modo, e);
    }

    CValidador m_validador{m_contexto};
};

std::vector<Hallazgo> ordenados(std::vector<Hallazgo> v)
{
    // Findings are read back by message key, so the expected ones need the same order. Keys do not
    // repeat within a case, which makes the order of equal keys irrelevant.
    std::sort(v.begin(), v.end(), [](const Hallazgo& a, const Hallazgo& b) { return a.clave < b.clave; });
    return v;
}

}  // namespace

TEST_F(VerificaRentaTest, EachRuleRecordsItsFinding)
{
    for (const CasoRenta& c : casosRenta()) {
        // A new block and environment for each case, so a patch cannot leak into the next one. The
        // database stays, and each run replaces the findings of the key DEMO.
        BloqueDatos100 d = declaracionRentaLimpia();
        EntornoRenta e(d);
        e.vista = c.p;
        c.parche(d.datos.data(), e);

        const int r = verifica(d, e, c.modo);

        EXPECT_EQ(leeHallazgos("DEMO"), ordenados(c.esperado)) << c.nombre;
        // Warnings count as well: a case with a single severity 0 finding must also return 0.
        EXPECT_EQ(r, c.esperado.empty() ? 1 : 0) << c.nombre;
    }
}

TEST_F(VerificaRentaTest, ClosingQuestionOnTheAssignmentMarks)
{
    // Not wanted writes 1 and by hand writes 0, and both let the check end with 1. Marking now
    // returns 2, jumps to page 1, field 143, and leaves the answer byte as it was. Mode 3 does not
    // ask at all.
    struct Caso {
        int modo;
        int respuesta;
        int resultado;
        std::vector<int> preguntas;
        int byteRespuesta;  // the assignment answer afterwards
        std::vector<std::pair<int, int>> saltos;
    } casos[] = {
        {0, ASIGNACION_NO_DESEADA, 1, {0}, 1, {}}, {1, ASIGNACION_NO_DESEADA, 1, {1}, 1, {}},
        {0, ASIGNACION_A_MANO, 1, {0}, 0, {}},     {0, ASIGNACION_MARCAR_AHORA, 2, {0}, 7, {{1, 143}}},
        {3, ASIGNACION_NO_DESEADA, 1, {}, 7, {}},
    };
    for (const auto& c : casos) {
        BloqueDatos100 d = declaracionRentaLimpia();
        d.datos[df(DF::marcaAsignacion1(2))] = 0;
        d.datos[df(DF::marcaAsignacion2(2))] = 0;
        // 7 is neither of the values the check writes, so finding it afterwards proves that the
        // byte was not touched.
        d.datos[df(DF::respuestaAsignacion(2))] = 7;
        EntornoRenta e(d);
        e.respuesta = c.respuesta;

        const int r = verifica(d, e, c.modo);

        EXPECT_EQ(r, c.resultado) << c.modo << " " << c.respuesta;
        EXPECT_EQ(e.preguntas, c.preguntas);
        EXPECT_EQ(d.datos[df(DF::respuestaAsignacion(2))], c.byteRespuesta);
        EXPECT_EQ(e.modificado, c.byteRespuesta != 7) << "writes go through the document";
        EXPECT_EQ(e.saltos, c.saltos);
    }
}

TEST_F(VerificaRentaTest, OneMarkSetAsksNothing)
{
    BloqueDatos100 d = declaracionRentaLimpia();
    // Only the first mark is cleared. The second is still set, and the question needs both of them
    // to be empty.
    d.datos[df(DF::marcaAsignacion1(2))] = 0;
    EntornoRenta e(d);

    EXPECT_EQ(verifica(d, e, 0), 1);
    EXPECT_TRUE(e.preguntas.empty());
}

TEST_F(VerificaRentaTest, FindingsAskNoQuestion)
{
    BloqueDatos100 d = declaracionRentaLimpia();
    d.datos[df(DF::marcaAsignacion1(2))] = 0;
    d.datos[df(DF::marcaAsignacion2(2))] = 0;
    // Without this warning the question would be asked, as both marks are empty. A finding of any
    // severity ends the check first, and the prepared answer is not used.
    d.datos[df(DF::campo22(2))] = 0;  // a warning alone
    EntornoRenta e(d);
    e.respuesta = ASIGNACION_MARCAR_AHORA;

    EXPECT_EQ(verifica(d, e, 0), 0);
    EXPECT_TRUE(e.preguntas.empty());
}

TEST_F(VerificaRentaTest, PlaceholderSpouseNumberRefusesPrinting)
{
    // A finding left by an earlier run. The refusal has to happen before findings are cleared, and
    // this row is how the test notices.
    m_validador.AnotaError("WIN001", 1, 0, 1, 3);
    BloqueDatos100 d = declaracionRentaLimpia();
    ponTexto(d.datos.data(), df(DF::nifOtroConyuge(1)), "X00000000");
    EntornoRenta e(d);
    e.vista = 3;

    // 2 means that the check was given up, as opposed to 0 for findings and 1 for a declaration
    // that passes.
    EXPECT_EQ(verifica(d, e, 0), 2);

    EXPECT_EQ(m_mensajes.claves(), std::vector<std::string>{"100RIMP"});
    EXPECT_EQ(m_mensajes.mostrados()[0].icono, ICONO_ERROR);
    ASSERT_EQ(leeHallazgos("DEMO").size(), 1u) << "the last findings stay untouched";
    EXPECT_EQ(leeHallazgos("DEMO")[0].clave, "WIN001");
}

TEST_F(VerificaRentaTest, PlaceholderSpouseNumberIsNoConcernOfTheDeclarant)
{
    BloqueDatos100 d = declaracionRentaLimpia();
    // Same number as in the test above, but seen from the declarant's view, where it neither stops
    // printing nor records anything.
    ponTexto(d.datos.data(), df(DF::nifOtroConyuge(1)), "X00000000");
    EntornoRenta e(d);

    EXPECT_EQ(verifica(d, e, 0), 1);
    EXPECT_TRUE(m_mensajes.claves().empty());
}

TEST_F(VerificaRentaTest, PreviousFindingsAreReplaced)
{
    BloqueDatos100 d = declaracionRentaLimpia();
    d.datos[df(DF::Delegacion)] = 0;
    EntornoRenta e(d);
    ASSERT_EQ(verifica(d, e, 0), 0);
    ASSERT_EQ(leeHallazgos("DEMO").size(), 1u);

    // The same block is repaired and checked again under the same key; the finding of the first
    // run must be gone.
    d.datos[df(DF::Delegacion)] = 'M';
    EXPECT_EQ(verifica(d, e, 0), 1);

    EXPECT_TRUE(leeHallazgos("DEMO").empty());
}

namespace {

/// Reads a declaration described as text, one field a line: "Record+offset[slot] = value", the
/// value a number (a double), "byte N" or a quoted text; '#' starts a comment. Fails the test on
/// a line it cannot read.
void leeDescripcion(const std::string& ruta, BloqueDatos100& bloque)
{
    using B = BloqueDatos100;
    std::ifstream f(ruta);
    // An ASSERT that fails here returns from this function only, so the calling test goes on with
    // whatever has been read so far.
    ASSERT_TRUE(f.good()) << ruta;
    std::string linea;
    while (std::getline(f, linea)) {
        std::string campo, valor;
        bool entreComillas = false;
        // A '#' inside quotes belongs to the text. Outside them it cuts the line, which also ends
        // the loop because the size shrinks to i.
        for (std::size_t i = 0; i < linea.size(); ++i) {
            if (linea[i] == '"')
                entreComillas = !entreComillas;
            else if (linea[i] == '#' && !entreComillas)
                linea.resize(i);
        }
        const std::size_t igual = linea.find('=');
        // A line without '=' is accepted only if nothing but blanks and tabs is left after
        // removing the comment.
        if (igual == std::string::npos) {
            EXPECT_EQ(linea.find_first_not_of(" \t"), std::string::npos) << linea;
            continue;
        }
        std::istringstream(linea.substr(0, igual)) >> campo;
        valor = linea.substr(igual + 1);
        valor = valor.substr(valor.find_first_not_of(' '));
        valor = valor.substr(0, valor.find_last_not_of(' ') + 1);
        const std::size_t mas = campo.find('+');
        ASSERT_NE(mas, std::string::npos) << linea;
        // The block size cannot be the start of a record, so it serves as the sign that no record
        // has this name.
        std::size_t base = B::kTamanio;
        for (const RegistroNombrado& r : Registros100)
            if (campo.substr(0, mas) == r.nombre)
                base = r.posicion.offset;
        ASSERT_NE(base, B::kTamanio) << linea;
        // stoul stops at the first character that is not a digit, so a slot in brackets after the
        // number does not disturb it.
        std::size_t offset = base + std::stoul(campo.substr(mas + 1));
        // The number in brackets moves the offset to that element of a vector, counted from 0 as
        // in slotEn. Without brackets the offset is used as it is.
        if (const std::size_t corchete = campo.find('['); corchete != std::string::npos)
            offset = slotVector(offset, std::stoi(campo.substr(corchete + 1)));
        if (valor[0] == '"') {
            // Drops the two quotes. The text is copied without a terminator, so bytes after it
            // keep what they had.
            const std::string texto = valor.substr(1, valor.size() - 2);
            ASSERT_LE(offset + texto.size(), B::kTamanio) << linea;
            std::memcpy(bloque.datos.data() + offset, texto.data(), texto.size());
        } else if (valor.rfind("byte", 0) == 0) {
            // at() throws when the offset lies outside the block; the other two kinds of value
            // check their limits with an ASSERT.
            bloque.datos.at(offset) = static_cast<unsigned char>(std::stoi(valor.substr(4)));
        } else {
            ASSERT_LE(offset + TamanoImporte, B::kTamanio) << linea;
            ponDoble(bloque.datos.data(), offset, std::stod(valor));
        }
    }
}

}  // namespace

TEST_F(VerificaRentaTest, DemonstrationDeclarationPassesAfterTheCalculation)
{
    const char* fuente = std::getenv("NV_SOURCE_DIR");
    // The path of the source tree comes from the environment, and the test fails at once if the
    // variable is not set.
    ASSERT_NE(fuente, nullptr);
    CRentaDoc doc(m_contexto);
    leeDescripcion(std::string(fuente) + "/data/demo/declaracion-demo.txt", doc.bloque());
    doc.PonVistaPersona(2);
    doc.validador().PonClave("DEMOSTRACION");
    doc.Calcula(1);
    doc.Calcula(1);
    // Done after the calculation and before the check, which takes the identification texts from
    // the document through the environment below.
    doc.PreparaIdentificacion();
    std::vector<int> preguntas;
    EntornoVerificacionRentaDoc e(doc, [&](int presentacion) {
        preguntas.push_back(presentacion);
        return ASIGNACION_NO_DESEADA;
    });

    // Mode 1, so the rules that apply only to submission are tried as well.
    const int r = VerificaRenta(doc.Bloque(), doc.validador(), 1, e);

    EXPECT_EQ(leeHallazgos("DEMOSTRACION"), std::vector<Hallazgo>{});
    EXPECT_EQ(r, 1);
    EXPECT_TRUE(preguntas.empty()) << "the demonstration marks the assignment box";
    EXPECT_TRUE(m_mensajes.claves().empty());
    double diferencial;
    std::memcpy(&diferencial, doc.Bloque() + dlPersona(DL::CuotaDiferencial, 2), sizeof diferencial);
    // A negative quota brings rule 58 into play. Without it the run above would pass without the
    // account having been looked at.
    EXPECT_LT(diferencial, 0.0) << "the demonstration has a refund, checked against its account";
}

TEST_F(VerificaRentaTest, TheAssignmentAnswerIsWrittenWithoutMarkingTheDocumentModified)
{
    CRentaDoc doc(m_contexto);
    BloqueDatos100 limpio = declaracionRentaLimpia();
    std::memcpy(doc.Bloque(), limpio.datos.data(), BloqueDatos100::kTamanio);
    // Both marks are cleared in the document's own block so that the closing question is asked and
    // its answer has to be stored.
    doc.Bloque()[df(DF::marcaAsignacion1(2))] = 0;
    doc.Bloque()[df(DF::marcaAsignacion2(2))] = 0;
    doc.PonVistaPersona(2);
    doc.validador().PonClave("DEMO");
    doc.PreparaIdentificacion();
    // Setting up the document may have marked it as modified. Clearing the flag last means that
    // only the check can set it again.
    doc.SetModifiedFlag(false);
    EntornoVerificacionRentaDoc e(doc, [](int) { return ASIGNACION_NO_DESEADA; });

    EXPECT_EQ(VerificaRenta(doc.Bloque(), doc.validador(), 0, e), 1);

    // The answer is in the block, yet the flag stays clear: a check must not make the user save a
    // declaration they have not edited.
    EXPECT_EQ(doc.Bloque()[df(DF::respuestaAsignacion(2))], 1);
    EXPECT_FALSE(doc.IsModified());
}
