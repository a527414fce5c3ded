// The whole-data check of the family-data sheet: the first rule broken stops it with its key and
// sends the sheet to its page; the normalisations it makes on the way; the pension-plan cap, which
// stays in the sheet's copy of the payer rows until Aceptar.
#include "entornoasistente.h"

#include <calc/bloquedatos100.h>
#include <core/cmensajedlg.h>
#include <platform/ui/constantes.h>
#include <wizards/casistentefamiliar.h>
#include <wizards/cdatosfam.h>
#include <wizards/checkfamilydata.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace DP = DatosPersonales;
namespace DF = DatosFamiliares;
namespace A = DatosApartadoA;

namespace {

// Writes the characters without a terminating zero or padding; the rest of the field keeps what it
// had. A shorter text over a longer one leaves its tail behind.
void ponTexto(unsigned char* p, const char* t) { std::memcpy(p, t, std::strlen(t)); }

// Copies the bytes, since a cell may start at an offset not aligned for a double.
void ponDobleFamilia(unsigned char* p, double v) { std::memcpy(p, &v, sizeof v); }

// Reads back a cell written by `ponDobleFamilia`, or cut by the check, in the same bytewise way.
double dobleFamilia(const unsigned char* p)
{
    double v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

/// A single declarant born in 1960 living in community "01": every rule passes.
void base(CDatosFam& h)
{
    unsigned char* p = h.personales();
    // Only the two-digit code is written. The marital status and the children answer keep their
    // zeros, which mean single and no children.
    ponTexto(p + DP::comunidad(1), "01");
    ponTexto(p + DP::AnioNacimientoDeclarante, "1960");
}

/// Married, both and the joint declaration in `declarante`, `conyuge` and `conjunta`.
void casados(CDatosFam& h, const char* declarante, const char* conyuge, const char* conjunta)
{
    unsigned char* p = h.personales();
    p[DP::CodigoConyuge] = 1;
    ponTexto(p + DP::comunidad(0), conjunta);
    ponTexto(p + DP::comunidad(1), declarante);
    ponTexto(p + DP::comunidad(2), conyuge);
    // The spouse's birth year is filled too, so that the cases built on this turn on the
    // communities.
    ponTexto(p + DP::AnioNacimientoConyuge, "1962");
}

/// Children in the family unit, the joint declaration's and both children's communities the
/// declarant's.
void conHijos(CDatosFam& h)
{
    unsigned char* p = h.personales();
    // Sets the answer but adds no descendant row, so on its own it breaks rule 100R215; a case
    // that should pass must add a row that gives the family unit.
    p[DP::Hijos] = 1;
    ponTexto(p + DP::comunidad(0), "01");
    ponTexto(p + DP::comunidad(3), "01");
    ponTexto(p + DP::comunidad(4), "01");
}

// Fills row `i` of the sheet's own table and returns its address, so a test can read the row again
// after the check has normalised it. `anio` must have four characters: two-digit years come padded
// with spaces, as in "77  ".
unsigned char* descendiente(CDatosFam& h, int i, const char* anio, char codigo, double grado = 0)
{
    unsigned char* f = h.m_descendientes.data() + i * DF::TamanoFila;
    // A name is always given, because a row without one is refused with 104R010.
    ponTexto(f + DF::NombreFila, "GARCIA LOPEZ ANA");
    ponTexto(f + DF::Anio, anio);
    f[DF::Vinculacion] = 'D';
    f[DF::Relacion] = static_cast<unsigned char>(codigo);
    ponDobleFamilia(f + DF::Minusvalia, grado);
    return f;
}

// Like `descendiente`, but with no relation code, and the degree has no default because the age
// rule for ascendants depends on it.
unsigned char* ascendiente(CDatosFam& h, int i, const char* anio, double grado)
{
    unsigned char* f = h.m_ascendientes.data() + i * DF::TamanoFila;
    ponTexto(f + DF::NombreFila, "GARCIA RUIZ PEDRO");
    ponTexto(f + DF::Anio, anio);
    f[DF::Vinculacion] = 'D';
    ponDobleFamilia(f + DF::Minusvalia, grado);
    return f;
}

struct Caso {
    const char* nombre;
    // Runs after `base`, so it can overwrite the valid data as well as add to it.
    std::function<void(CDatosFam&)> prepara;
    int resultado;
    const char* clave;  ///< the last message shown ("" none)
    int pagina;         ///< the page the sheet shows afterwards
};

}  // namespace

TEST(CheckFamilyData, TheFirstBrokenRuleStopsWithItsKeyOnItsPage)
{
    // Each case breaks one rule on valid data, often beside a neighbour that passes. Code 2 born
    // in 1980 passes with 70 % and fails with 50 %; an ascendant born in 1936 fails with no
    // disability and passes with 33 %. A passing check leaves the sheet on the first page.
    const std::vector<Caso> casos = {
        {"every rule passes", [](CDatosFam&) {}, 1, "", PAGINA_PERSONALES},
        {"married in different communities, the joint one of neither",
         [](CDatosFam& h) { casados(h, "01", "02", "03"); }, 0, "100R131", PAGINA_PERSONALES},
        {"the second child's community empty",
         [](CDatosFam& h) {
             // All three communities agree, so the married rule is met; only entry 4, the second
             // child's, stays empty.
             casados(h, "01", "01", "01");
             h.personales()[DP::Hijos] = 1;
             ponTexto(h.personales() + DP::comunidad(3), "01");
         },
         0, "100R217", PAGINA_PERSONALES},
        {"children and only descendants born up to 1982 with code 1",
         [](CDatosFam& h) {
             conHijos(h);
             descendiente(h, 0, "1980", '1');
             descendiente(h, 1, "1981", '1');
         },
         0, "100R215", PAGINA_DESCENDIENTES},
        {"children and no descendant at all", [](CDatosFam& h) { conHijos(h); }, 0, "100R215", PAGINA_DESCENDIENTES},
        {"a disabled descendant of 70 % born 1980",
         [](CDatosFam& h) {
             conHijos(h);
             descendiente(h, 0, "1980", '2', 70);
         },
         1, "", PAGINA_PERSONALES},
        {"a disabled descendant of 50 % born 1980",
         [](CDatosFam& h) {
             conHijos(h);
             descendiente(h, 0, "1980", '2', 50);
         },
         0, "100R216", PAGINA_DESCENDIENTES},
        {"a disabled descendant born after 1982",
         [](CDatosFam& h) {
             // The 70 % that serves for a birth in 1980 does not help here: with code 4 the birth
             // year 1990 is what the rule refuses.
             conHijos(h);
             descendiente(h, 0, "1990", '4', 70);
         },
         0, "100R190", PAGINA_DESCENDIENTES},
        {"an ascendant born 1936 without disability", [](CDatosFam& h) { ascendiente(h, 0, "1936", 0); }, 0, "100R185",
         PAGINA_ASCENDIENTES},
        {"an ascendant born 1936 with 33 %", [](CDatosFam& h) { ascendiente(h, 0, "1936", 33); }, 1, "",
         PAGINA_PERSONALES},
        {"an ascendant without name",
         [](CDatosFam& h) { std::memset(ascendiente(h, 0, "1930", 0) + DF::NombreFila, ' ', 33); }, 0, "104R010",
         PAGINA_ASCENDIENTES},
        {"a degree below 33", [](CDatosFam& h) { descendiente(h, 0, "1995", ' ', 20); }, 0, "100R158",
         PAGINA_DESCENDIENTES},
        {"too many counted in the exempt-income cells",
         [](CDatosFam& h) {
             ponDobleFamilia(h.personales() + 248, 2);
             ponDobleFamilia(h.personales() + 296, 1);
         },
         0, "100R132", PAGINA_RENTAS_EXENTAS},
        {"no birth year", [](CDatosFam& h) { std::memset(h.personales() + DP::AnioNacimientoDeclarante, 0, 4); }, 0,
         "100R140", PAGINA_PERSONALES},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EntornoAsistente e;
        // The check needs only the sheet's data and pages, so the sheet is not started.
        CDatosFam hoja("T", nullptr, 0, &e.documento);
        hoja.m_nuevaDeclaracion = 1;
        base(hoja);
        c.prepara(hoja);
        EXPECT_EQ(CheckFamilyData(hoja), c.resultado);
        const std::vector<std::string> claves = e.mensajes.claves();
        // Compares the last key, the one of the rule that stopped the check; no message at all
        // counts as "".
        EXPECT_EQ(claves.empty() ? std::string() : claves.back(), c.clave);
        EXPECT_EQ(hoja.GetActiveIndex(), c.pagina);
    }
}

// Two-digit years are completed to the right century, 00 to 2000 and 77 to 1977, and each row gets
// three characters of attribution. The check has to pass, since a broken rule would stop it before
// every row was done.
TEST(CheckFamilyData, RowYearsAndAttributionLettersAreNormalised)
{
    EntornoAsistente e;
    CDatosFam hoja("T", nullptr, 0, &e.documento);
    hoja.m_nuevaDeclaracion = 1;
    base(hoja);
    conHijos(hoja);
    // The check rewrites the rows in place, so these pointers still lead to them afterwards.
    unsigned char* hijo = descendiente(hoja, 0, "00  ", ' ');
    unsigned char* mayor = descendiente(hoja, 1, "77  ", '3');
    unsigned char* padre = ascendiente(hoja, 0, "1925", 0);
    ponDobleFamilia(padre + DF::Convivientes, 1);
    EXPECT_EQ(CheckFamilyData(hoja), 1) << "the child born in 2000 gives the family unit";
    EXPECT_EQ(std::string(reinterpret_cast<char*>(hijo + DF::Anio), 4), "2000");
    // The third character is 2 in all three rows; the first two are 1 for this child and for the
    // ascendant, and blank for the descendant born in 1977.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(hijo + DF::ClaveUnidad), 3), "112");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(mayor + DF::Anio), 4), "1977");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(mayor + DF::ClaveUnidad), 3), "  2")
        << "code 3, born before 1982, no mark";
    EXPECT_EQ(std::string(reinterpret_cast<char*>(padre + DF::ClaveUnidad), 3), "112");
    EXPECT_EQ(dobleFamilia(padre + DF::Convivientes), 0) << "fewer than two living together count as none";
}

TEST(CheckFamilyData, AChildTooCloseToTheParentsAgeWarnsAndCorregirKeepsThePage)
{
    EntornoAsistente e;
    CDatosFam hoja("T", nullptr, 0, &e.documento);
    hoja.m_nuevaDeclaracion = 1;
    base(hoja);
    // Born in 1950 with a child of 1962 leaves twelve years between them, which brings the
    // warning. The degree of 40 is above the minimum of 33, so 100R158 does not get in first.
    ponTexto(hoja.personales() + DP::AnioNacimientoDeclarante, "1950");
    descendiente(hoja, 0, "1962", ' ', 40);
    // A page other than the first, so that staying on it proves the check did not move the sheet.
    hoja.SetActivePage(PAGINA_RENTAS_EXENTAS);
    e.mensajes.responde(BOTON_CORREGIR);
    EXPECT_EQ(CheckFamilyData(hoja), 0);
    EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{"WIN078"});
    EXPECT_EQ(hoja.GetActiveIndex(), PAGINA_RENTAS_EXENTAS);
    // Clears the keys before the second run; no answer is queued this time, and the default one
    // lets the check go on.
    e.mensajes.limpia();
    EXPECT_EQ(CheckFamilyData(hoja), 1) << "any other answer goes on";
    EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{"WIN078"});
}

TEST(CheckFamilyData, APensionCapCutsTheSheetsCopyAndReachesTheDeclarationOnlyOnAceptar)
{
    for (const bool acepta : {true, false}) {
        SCOPED_TRACE(acepta ? "Aceptar" : "Cancelar");
        EntornoAsistente e;
        unsigned char* b = e.documento.Bloque();
        // Offset of the pension-plan column inside a payer row, used both for the document's rows
        // and for the sheet's copy of them.
        const std::size_t planes = A::columnaPagador(A::ColumnaPlanes);
        const double importes[3] = {1500000, 300000, 1000000};
        // Person 2 is the declarant and 3 the spouse, so the declarant's plans are rows 0 and 2:
        // 1500000 + 1000000 = 2500000, above the cap of 2000000.
        const unsigned char personas[3] = {2, 3, 2};
        for (int r = 0; r < 3; ++r) {
            b[A::Posicion.en(A::pagador(r))] = personas[r];
            // In the document a payer cell is found through `Posicion.en`, while the sheet's copy
            // keeps its rows one after another.
            ponDobleFamilia(b + A::Posicion.en(A::pagador(r) + planes), importes[r]);
        }
        // A snapshot of the whole block, taken once the rows are set, so that a write anywhere in
        // the declaration would show.
        const std::vector<unsigned char> antes(b, b + e.documento.TamanioBloque());
        CAsistenteFamiliar asistente(CheckFamilyData);
        std::vector<double> copia;
        asistente.m_ejecuta = [&](CDatosFam& hoja) {
            base(hoja);
            // The year loaded is 1960 and the next line types 1940, so the check meets a declarant
            // whose birth year was changed in the sheet.
            std::memcpy(hoja.m_anioDeclaranteCargado, "1960", 4);
            ponTexto(hoja.personales() + DP::AnioNacimientoDeclarante, "1940");
            EXPECT_EQ(CheckFamilyData(hoja), 1);
            for (int r = 0; r < 3; ++r)
                copia.push_back(dobleFamilia(hoja.pagadores().data() + r * A::TamanoPagador + planes));
            EXPECT_EQ(std::memcmp(antes.data(), b, antes.size()), 0) << "the declaration waits for Aceptar";
            // Returns the end code without pressing a button; copying back or not is then up to
            // Ejecuta.
            return acepta ? IDOK : IDCANCEL;
        };
        DatosAsistenteFamiliar datos;
        datos.documento = &e.documento;
        datos.modo = 0;
        asistente.Ejecuta("T", datos);
        EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{"100V143"});
        // The declarant's first row takes the full 2000000 and the later one is left with 0; the
        // spouse's 300000 does not count towards the declarant's total.
        EXPECT_EQ(copia, (std::vector<double>{2000000, 300000, 0}));
        if (acepta) {
            EXPECT_EQ(dobleFamilia(b + A::Posicion.en(A::pagador(0) + planes)), 2000000);
            EXPECT_EQ(dobleFamilia(b + A::Posicion.en(A::pagador(1) + planes)), 300000) << "the spouse's row stays";
            EXPECT_EQ(dobleFamilia(b + A::Posicion.en(A::pagador(2) + planes)), 0);
        } else {
            // After Cancelar the cut is lost with the sheet's copy, although the message was
            // shown.
            EXPECT_EQ(std::memcmp(antes.data(), b, antes.size()), 0);
        }
    }
}
