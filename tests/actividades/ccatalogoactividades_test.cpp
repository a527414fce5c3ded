/*
 * Checks the activity catalogue on two databases. Most tests use the small fixture of
 * `CatalogoPrueba`, whose rows are known, to pin down which lists a mode loads, how texts are cut,
 * how rows are sorted and which activity or epigraph is preselected. The static rules, such as the
 * filter and the key search, are tested on values written in the test itself. The last test reads
 * the built catalogue and checks that the four languages agree.
 */
#include "catalogoprueba.h"

#include <core/cbasedatos.h>
#include <core/ccatalogoactividades.h>
#include <platform/base/cp1252.h>

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace {

// The mode is in the second byte of `palabra`: 0x0301 is mode 3. The catalogue works on the
// database object inside `f`, so `f` must outlive the returned value.
CCatalogoActividades catalogo(CatalogoPrueba& f, std::int32_t palabra)
{
    CCatalogoActividades c(&f.contexto.baseDatosLocal());
    c.PonTablas(TablasActividades::DeIdioma('e'));
    c.PonModo(palabra);
    return c;
}

// One load and what it must leave in `CDatosMod`. An empty optional means the part must be absent,
// which differs from a part that is present with the value 0.
struct CasoCarga {
    const char* nombre;
    std::int32_t palabra;
    std::int32_t id;
    bool actividad;
    std::optional<int> modulosIrpf;  ///< none: no income-tax list
    std::optional<int> modulosIva;
    std::optional<double> maximo;  ///< none: no income-tax part
    std::optional<double> cuota;   ///< none: no VAT part
};

TEST(CargaModulos, LoadsTheRecordAndTheListsOfTheMode)
{
    // Activity 8 in mode 3 shows that filter and lists are independent: its record is refused, yet
    // its two modules load, and the limit is 0.0 because MAXMOD has no row for it. Activity 9 is
    // the reverse: record and limit, but no list, since it has no module rows.
    const CasoCarga casos[] = {
        {"mode 3: income tax only", 0x0301, 7, true, 3, std::nullopt, 10000000, std::nullopt},
        {"mode 2: both lists", 0x0201, 7, true, 3, 2, 10000000, 95000},
        {"mode 1: VAT only", 0x0101, 7, true, std::nullopt, 2, std::nullopt, 95000},
        {"mode 0: record, no lists", 0x0001, 7, true, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"filtered out, lists still loaded", 0x0301, 8, false, 2, std::nullopt, 0.0, std::nullopt},
        {"no module rows, a limits row", 0x0301, 9, true, std::nullopt, std::nullopt, 7500000, std::nullopt},
        {"mode 7 loads nothing", 0x0701, 7, false, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"unknown activity", 0x0201, 4242, false, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    CatalogoPrueba f;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        CDatosMod datos;
        datos.iae = std::make_unique<CDatosIae>();  // a previous load is emptied first

        // The result is 1 in every case, even for mode 7 and the unknown activity, so it does not
        // tell whether anything was found.
        EXPECT_EQ(catalogo(f, c.palabra).CargaModulos(c.id, "647.1", datos), 1);

        EXPECT_EQ(datos.DameIdIae() != nullptr, c.actividad);
        EXPECT_EQ(datos.TieneModulos(MODULOS_IRPF), c.modulosIrpf ? 1 : 0);
        EXPECT_EQ(datos.DameNumModulos(MODULOS_IRPF), c.modulosIrpf.value_or(0));
        EXPECT_EQ(datos.TieneModulos(MODULOS_IVA), c.modulosIva ? 1 : 0);
        EXPECT_EQ(datos.DameNumModulos(MODULOS_IVA), c.modulosIva.value_or(0));
        // An assertion that stops the test, because the value is read through this pointer just
        // below.
        ASSERT_EQ(datos.DameMaxImporte() != nullptr, c.maximo.has_value());
        if (c.maximo) {
            EXPECT_EQ(*datos.DameMaxImporte(), *c.maximo);
        }
        ASSERT_EQ(datos.DameCuotaMinima() != nullptr, c.cuota.has_value());
        if (c.cuota) {
            EXPECT_EQ(*datos.DameCuotaMinima(), *c.cuota);
        }
    }
}

TEST(CargaModulos, ReadsFieldsInIndexOrderAndCutsTexts)
{
    CatalogoPrueba f;
    CDatosMod datos;

    // Mode 2 fills both lists in one load. The epigraph passed in is longer than its field and is
    // cut to five characters, "647.1".
    catalogo(f, 0x0201).CargaModulos(7, "647.15 resto", datos);

    EXPECT_STREQ(datos.DameEpigrafe(), "647.1");
    // Comes from the activity's own row, not from the epigraph argument.
    EXPECT_STREQ(datos.DameCodSector(), "647.1");
    EXPECT_EQ(cp1252::aUtf8(datos.DameDescripcion()), "Comercio de alimentación");
    EXPECT_EQ(*datos.DameIvaOp(), 1);
    EXPECT_EQ(*datos.DameMaxPersonas(), 2);
    EXPECT_EQ(*datos.DamePorcentaje(), 25.0);
    // The rows of activity 8 stored between them do not interrupt the list of 7.
    EXPECT_EQ(*datos.DameIdModulo(MODULOS_IRPF, 0), 1);
    EXPECT_EQ(*datos.DameImporte(MODULOS_IRPF, 1), 1500000.5);
    EXPECT_EQ(*datos.DameIdModulo(MODULOS_IRPF, 2), 99);
    // The stored text goes on with "actividad"; the short description keeps 25 characters and the
    // short unit below it 10, "Persona em".
    EXPECT_STREQ(datos.DameDesCorta(MODULOS_IRPF, 0), "Personal asalariado de la");
    EXPECT_STREQ(datos.DameUniCorta(MODULOS_IRPF, 0), "Persona em");
    EXPECT_STREQ(datos.DameDesLarga(MODULOS_IRPF, 2), "");  // no text row
    EXPECT_EQ(*datos.DameImporte(MODULOS_IVA, 1), 300000.0);

    // Filled with x so that the comparison also proves the copy ends with its own terminator.
    char copia[26] = "xxxxxxxxxxxxxxxxxxxxxxxx";
    double importe = 0;
    EXPECT_NE(datos.DameDesA15(MODULOS_IRPF, 1, copia), nullptr);
    EXPECT_STREQ(copia, "Pers. no asal.");
    datos.DameImporte(MODULOS_IVA, 0, &importe);
    EXPECT_EQ(importe, 40000.0);
}

TEST(CargaModulos, ModuleAccessorsRefuseWhatIsNotThere)
{
    CatalogoPrueba f;
    CDatosMod datos;
    catalogo(f, 0x0301).CargaModulos(7, "", datos);
    const int n = datos.DameNumModulos(MODULOS_IRPF);

    // The two indexes just outside the valid range 0 to n - 1.
    for (int i : {-1, n})
        EXPECT_EQ(datos.DameModulo(MODULOS_IRPF, i), nullptr) << i;
    // Mode 3 loads no VAT list, so even index 0 has nothing behind it; type 5 below is neither of
    // the two list types.
    EXPECT_EQ(datos.DameModulo(MODULOS_IVA, 0), nullptr);
    EXPECT_EQ(datos.DameListaModulos(5), nullptr);
    EXPECT_EQ(datos.TieneModulos(5), 0);
    EXPECT_EQ(datos.DameNumModulos(5), 0);
    EXPECT_EQ(datos.DameDesCorta(MODULOS_IRPF, n), nullptr);

    // After emptying, the accessors must return null again instead of pointing at the previous
    // load.
    datos.Vacia();

    EXPECT_EQ(datos.DameIdIae(), nullptr);
    EXPECT_EQ(datos.DameMaxImporte(), nullptr);
    EXPECT_EQ(datos.DameModulo(MODULOS_IRPF, 0), nullptr);
}

TEST(CatalogoActividades, FilterAndTablesOfEachLanguage)
{
    // Modes 1 and 3 to 6 are each tested with one flag that opens them, and mode 2 with two,
    // `mod_iva` or `irpf`. Mode 0 offers an activity with no flags, and mode 7 refuses one with
    // six set.
    struct {
        int modo;
        MarcasActividad marcas;
        bool ofrece;
    } const casos[] = {
        {0, {}, true},
        {1, {.iva = true}, true},
        {1, {.irpf = true}, false},
        {2, {.mod_iva = true}, true},
        {2, {.irpf = true}, true},
        {2, {.iva = true}, false},
        {3, {.irpf = true}, true},
        {4, {.iva_agr = true}, true},
        {5, {.irpf_agr = true}, true},
        {5, {.irpf = true}, false},
        {6, {.mod_agr = true}, true},
        {7, {true, true, true, true, true, true}, false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CCatalogoActividades::PasaFiltro(c.modo, c.marcas), c.ofrece) << c.modo;

    using Idioma = std::pair<char, std::string>;
    // The letter 'x' stands for no language here and must fall back to the Spanish tables.
    for (const auto& [letra, sufijo] :
         {Idioma{'c', "_C"}, Idioma{'g', "_G"}, Idioma{'v', "_V"}, Idioma{'e', "_E"}, Idioma{'x', "_E"}}) {
        const auto t = TablasActividades::DeIdioma(letra);
        EXPECT_EQ(t.actividades, "IAEMOD" + sufijo);
        EXPECT_EQ(t.descripciones, "EPIMOD" + sufijo);
        // The name already ends in underscores, so only the letter of the suffix is added: "_C"
        // gives "MOD____C". LISTAMOD is the same table for all languages.
        EXPECT_EQ(t.textosModulos, "MOD____" + sufijo.substr(1));
        EXPECT_EQ(t.epigrafes, "LISTAMOD");
    }
}

TEST(CatalogoActividades, ListsInSpanishOrder)
{
    CatalogoPrueba f;
    const auto c = catalogo(f, 0x0301);
    // Reads the table anew on each call, so the same helper sees the row inserted further down.
    // Activity 8 is missing from the lists because mode 3 requires the income-tax flag.
    auto descripciones = [&](const std::string& indice) {
        std::vector<std::string> r;
        for (const auto& fila : c.LeeActividades(indice))
            r.push_back(cp1252::aUtf8(fila.descripcion));
        return r;
    };

    // Ñ is a letter between N and O; accents do not count.
    EXPECT_EQ(descripciones("descripcio"),
              (std::vector<std::string>{"Comercio de alimentación", "Ñame, cultivo", "Ópticas"}));
    // Sorted as text by sector code: "1", "647.1", "659.4".
    EXPECT_EQ(descripciones("cod_sector"),
              (std::vector<std::string>{"Ópticas", "Comercio de alimentación", "Ñame, cultivo"}));
    // The new row has the same flags as activity 9, so mode 3 offers it. "Nueces" must land
    // between "Comercio" and "Ñame", at index 1. `Ejecuta` reopens the same database object, so
    // `c` remains usable.
    f.Ejecuta("INSERT INTO IAEMOD_E VALUES(11, '722.0', 'Nueces, transporte', 0, 0, 1, 0, 0, 0, 0);");
    EXPECT_EQ(descripciones("descripcio")[1], "Nueces, transporte");
    // The epigraphs keep the order of their rows: "648.3" stays before "647 3".
    EXPECT_EQ(c.LeeEpigrafes(7), (std::vector<std::string>{"647.1", "648.3", "647 3"}));
    EXPECT_TRUE(c.LeeEpigrafes(9).empty());
    EXPECT_EQ(c.LeeDescripcionLarga(7).value_or(""), "Venta de alimentos y bebidas con vendedor.");
    // No row gives an empty optional, not an empty text.
    EXPECT_FALSE(c.LeeDescripcionLarga(9));
}

TEST(CatalogoActividades, BestMatchOfAKey)
{
    // The level counts matching characters from the left, leaving out the fourth. For "647.3",
    // rows 3 and 4 both reach level 4, since "." and " " are not compared, and the later one wins.
    // For "647.9", rows 2, 3 and 4 stop at level 3 and the first is kept. "648.0" shares only "64"
    // with row 1, and its equal last character does not count.
    const std::vector<FilaActividad> filas = {{1, "641.0", ""}, {2, "647.1", ""}, {3, "647.3", ""},
                                              {4, "647 3", ""}, {5, "659.4", ""}, {6, "1", ""}};
    const struct {
        const char* clave;
        std::int32_t id;
    } casos[] = {
        {"647.3", 4},  // level 4: the last one to reach it
        {"647.9", 2},  // level 3: the first one
        {"648.0", 1},  // level 2
        {"699.9", 1},  // level 1
        {"1", 6},      // one key character
        {"3", 0},      // the first character matches nowhere
        {"", 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CCatalogoActividades::BuscaPorClave(filas, c.clave), c.id) << c.clave;
}

TEST(CatalogoActividades, EpigraphPreselectedIgnoresOnlyTheFourthCharacter)
{
    // The result is a position in the list, not an identifier. "647.3" selects index 2, "647 3",
    // because the fourth character is skipped; a key that matches nothing selects the first entry,
    // and an empty list gives -1.
    const std::vector<std::string> epigrafes = {"647.1", "648.3", "647 3"};
    EXPECT_EQ(CCatalogoActividades::EpigrafePreseleccionado(epigrafes, "647.3"), 2);
    EXPECT_EQ(CCatalogoActividades::EpigrafePreseleccionado(epigrafes, "648-3"), 1);
    EXPECT_EQ(CCatalogoActividades::EpigrafePreseleccionado(epigrafes, "649.3"), 0);
    EXPECT_EQ(CCatalogoActividades::EpigrafePreseleccionado(epigrafes, ""), 0);
    EXPECT_EQ(CCatalogoActividades::EpigrafePreseleccionado({}, "647.3"), -1);
}

// The catalogue the program ships: the activities the dialogs single out, every text in the four
// languages, and every module with its texts.
TEST(CatalogoConstruido, HoldsTheActivitiesAndTheirTextsInEveryLanguage)
{
    // Works on the catalogue produced by the build instead of the fixture, so that file has to
    // exist before this test runs.
    CContexto contexto;
    ASSERT_EQ(contexto.baseDatosLocal().Abre(DatLocalConstruido(), 0, 1, "", ""), 1);
    std::set<std::int32_t> idsCastellano;
    // Spanish must come first, because its identifiers become the reference for the other three
    // languages.
    for (char letra : {'e', 'c', 'g', 'v'}) {
        SCOPED_TRACE(letra);
        CCatalogoActividades c(&contexto.baseDatosLocal());
        c.PonTablas(TablasActividades::DeIdioma(letra));
        std::set<std::int32_t> ids;
        std::set<std::string> epigrafes;
        for (const auto& fila : c.LeeActividades("descripcio")) {
            ids.insert(fila.id);
            EXPECT_FALSE(fila.descripcion.empty()) << fila.id;
            EXPECT_TRUE(c.LeeDescripcionLarga(fila.id)) << fila.id;
            for (const auto& e : c.LeeEpigrafes(fila.id))
                epigrafes.insert(e);
            // Modes 2 and 5. The lists load even when the filter refuses the activity, as the
            // first test shows, so modules are checked whether or not the mode would offer it.
            for (std::int32_t palabra : {0x0201, 0x0501}) {
                c.PonModo(palabra);
                CDatosMod datos;
                c.CargaModulos(fila.id, "", datos);
                // A missing text row would show up here as an empty string, as module 99 does in
                // the fixture. An activity without modules skips the inner loop and passes.
                for (int tipo : {MODULOS_IRPF, MODULOS_IVA})
                    for (int i = 0; i < datos.DameNumModulos(tipo); ++i) {
                        EXPECT_STRNE(datos.DameDesCorta(tipo, i), "") << fila.id << " " << i;
                        EXPECT_STRNE(datos.DameUniCorta(tipo, i), "") << fila.id << " " << i;
                        EXPECT_GT(*datos.DameImporte(tipo, i), 0.0);
                    }
            }
            // Keeps the mode of the last load from carrying over to the reads of the next
            // activity.
            c.PonModo(0);
        }
        for (std::int32_t id : {173, 175, 178, 174, 143})
            EXPECT_TRUE(ids.count(id)) << id;
        for (const char* e : {"659.4", "647.1", "647.2", "647.3", "652.2", "652.3", "662.2"})
            EXPECT_TRUE(epigrafes.count(e)) << e;
        // The comparison below is trivially true for Spanish and real for the others: each
        // language must list exactly the same activities.
        if (letra == 'e')
            idsCastellano = ids;
        EXPECT_EQ(ids, idsCastellano);
    }
    CCatalogoActividades c(&contexto.baseDatosLocal());
    c.PonTablas(TablasActividades::DeIdioma('e'));
    // Mode 5 filters by the `irpf_agr` flag, so this demands at least one activity that carries
    // it.
    c.PonModo(0x0501);
    EXPECT_FALSE(c.LeeActividades("cod_sector").empty());
}

}  // namespace
