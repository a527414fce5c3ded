/*
 * Checks how a declaration's page records become the text and the compressed stream of the printed
 * code. Records are found by page and sheet, each field is cut from its record and refitted to its
 * code format, the job's header items go in front, and the resulting text is compressed in blocks
 * behind a fixed header. The small tests feed hand-built fields and records through one stage at a
 * time. The last ones read the form designs and the ControlX table through the environment's
 * context, and compare the code's layout with that of the page records. Symbol size and resolution
 * class are checked as plain functions of a length or a height.
 */
#include "entornocodigo.h"
#include "lectorcodigos.h"

#include <output/lectordiseno.h>
#include <platform/codes/comprimir.h>

#include <platform/db/basedatos.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <tuple>

#include <vector>

namespace {

// Copies by iterators, so the string keeps the stream's full length even if compressed bytes
// include zeros.
std::string flujo(const CCodigoDatos& c) { return std::string(c.Flujo.begin(), c.Flujo.end()); }

// One call serves two purposes: with a buffer that is too small it returns the size needed and
// leaves the buffer as it was, and with one large enough it returns the count written. A caller
// can therefore ask first and allocate exactly that much.
TEST(Comprimir, WritesOrAsksForTheBufferItNeeds)
{
    const std::string pieza = textoPoco(600);
    std::vector<unsigned char> corto(10, ' ');

    const int necesita = Comprimir(pieza, corto);
    std::vector<unsigned char> justo(std::size_t(necesita), ' ');
    const int escritos = Comprimir(pieza, justo);

    EXPECT_GT(necesita, 10);
    EXPECT_EQ(std::string(corto.begin(), corto.end()), std::string(10, ' '));
    EXPECT_EQ(escritos, necesita);
    // Empty input gives no positive count, so a result of zero or less must not be used as a
    // buffer size.
    EXPECT_LE(Comprimir({}, justo), 0);
}

// The header is read by fixed offsets: 10 characters of opening text, the stream length at 10 (6
// digits), the NIF at 16 (9 places) and the block count at 25 (2 digits). Moving one item shifts
// all those after it.
TEST(ComprimeDatos, HeaderCarriesFormLengthNumberAndBlockCount)
{
    struct Caso {
        int modelo;
        std::string nif;
        std::size_t longitud;
        const char* inicio;
        const char* bloques;
    };
    // Blocks hold 4096 characters of source text: 4096 fills one, 4097 opens a second, and 9000
    // takes two full ones (8192) plus a third for the remaining 808.
    const Caso casos[] = {
        {100, "12345678Z", 4096, "1002000  1", "01"},
        {100, "12345678Z", 4097, "1002000  1", "02"},
        {714, "X1234567L", 10, "7142000  1", "01"},
        {714, "123", 9000, "7142000  1", "03"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.longitud);
        EntornoCodigo e;
        e.trabajo.Modelo = caso.modelo;
        e.trabajo.NifDeclarante = caso.nif;
        const std::string texto = textoPoco(caso.longitud);

        ASSERT_EQ(e.codigo.ComprimeDatos(texto), 1);

        const std::string f = flujo(e.codigo);
        EXPECT_EQ(f.substr(0, 10), caso.inicio);
        // The length in the header counts the whole stream, header included, and must agree with
        // LongitudFlujo.
        EXPECT_EQ(std::stoul(f.substr(10, 6)), f.size());
        EXPECT_EQ(e.codigo.LongitudFlujo, int(f.size()));
        // A short NIF is filled on the right with blanks to its nine places, so "123" is followed
        // by six of them.
        std::string nif = caso.nif;
        nif.resize(9, ' ');
        EXPECT_EQ(f.substr(16, 9), nif);
        EXPECT_EQ(f.substr(25, 2), caso.bloques);
        std::string error;
        // Decoding the stream must give back the source text exactly, across block boundaries too.
        EXPECT_EQ(textoDelFlujo(f, error), texto);
        EXPECT_EQ(error, "");
    }
}

TEST(ComprimeDatos, MoreThanNinetyNineBlocksFailsWithItsMessage)
{
    EntornoCodigo e;

    // 99 * 4096 + 1 characters need a hundredth block, which the two-digit count cannot express.
    // The call returns 0, reports one message key and leaves no partial stream behind.
    EXPECT_EQ(e.codigo.ComprimeDatos(std::string(99 * 4096 + 1, 'a')), 0);

    EXPECT_EQ(e.guion.claves(), std::vector<std::string>{"PDF002"});
    EXPECT_TRUE(e.codigo.Flujo.empty());
}

TEST(TamanoSimbolo, FullSymbolsFromEachThresholdOn)
{
    struct Caso {
        int simbolo, longitud;
        TamanoPdf tamano;
    };
    // Each symbol is tried just below and exactly at its threshold (918, 1530 or 2448). The first
    // member of the size goes from 0 to 51 there while the second keeps its value, and 9000 shows
    // that nothing changes further up.
    const Caso casos[] = {
        {0, 917, {0, 18}},   {0, 918, {51, 18}}, {1, 1529, {0, 12}},  {1, 1530, {51, 12}}, {2, 2447, {0, 18}},
        {2, 2448, {51, 18}}, {3, 2447, {0, 13}}, {3, 2448, {51, 13}}, {3, 9000, {51, 13}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CCodigoDatos::TamanoSimbolo(c.simbolo, c.longitud), c.tamano) << c.simbolo << " " << c.longitud;
}

// The class does not grow steadily with the height: 4000 gives 360, yet 5000 falls back to 300.
// The resolution word packs the class in its upper 16 bits and a 1 (classes 300 and 360) or a 2
// (600 and 720) in the lower ones.
TEST(ClaseResolucion, PrintableHeightGivesClassAspectAndLevel)
{
    struct Caso {
        int alto, clase;
        const char* aspecto;
        int nivel;
        std::uint32_t palabra;
    };
    const Caso casos[] = {
        {3400, 300, "2.4:1", 6, 300u * 65536 + 1}, {8000, 720, "2.0:1", 4, 720u * 65536 + 2},
        {4000, 360, "2.0:1", 4, 360u * 65536 + 1}, {6500, 600, "2.4:1", 6, 600u * 65536 + 2},
        {3150, 300, "2.4:1", 6, 300u * 65536 + 1}, {5000, 300, "2.4:1", 6, 300u * 65536 + 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.alto);
        const int clase = CCodigoDatos::ClaseResolucion(c.alto);
        EXPECT_EQ(clase, c.clase);
        EXPECT_STREQ(CCodigoDatos::Aspecto(clase), c.aspecto);
        EXPECT_EQ(CCodigoDatos::NivelCorreccion(clase), c.nivel);
        EXPECT_EQ(CCodigoDatos::PalabraResolucion(clase), c.palabra);
    }
    // 3150 is the least height here that gets a class; one unit less returns 0, meaning none.
    EXPECT_EQ(CCodigoDatos::ClaseResolucion(3149), 0);
}

// Builds a field whose span in the record is as wide as its format, with Fin one past the last
// character: "050N" runs from 10 to 15. The decimals digit adds no places to a type B mark.
CCampoPdf campo(int pagina, const char* nombre, const char* fmt, const std::string& valor)
{
    CCampoPdf c;
    c.Pagina = pagina;
    c.Identifica = nombre;
    c.FmtPDF = fmt;
    c.Valor = valor;
    c.Inicio = 10;
    c.Fin = 10 + c.ancho() + (c.tipo() == 'B' ? 0 : c.decimales());
    return c;
}

TEST(TextoCampo, SubstitutionsAndHeaderItems)
{
    EntornoCodigo e;
    e.trabajo.Modelo = 714;
    e.trabajo.Anagrama = "GARC";
    e.trabajo.LetraIdioma = 'c';
    struct Caso {
        CCampoPdf campo;
        std::string texto;
    };
    // Marks of type B turn into digits: "X" gives 1, a blank or another letter gives 0, and a
    // digit passes through. Some fields have rules by name, so a blank CONVAS2 gives 1 but a blank
    // VINCU12 gives 0. Page 9300 items ignore the empty value and take the job's data; a name
    // without data there is filled by type, zeros for N and blanks for A.
    const Caso casos[] = {
        {campo(201, "Y01", "010B", "X"), "1"},
        {campo(201, "Y01", "010B", " "), "0"},
        // A mark whose record holds a digit (the box chosen) carries the digit.
        {campo(201, "Y01", "010B", "2"), "2"},
        {campo(201, "ZESTCIVIL1", "010B", "3"), "3"},
        {campo(201, "ZESTCIVIL1", "010B", "R"), "0"},
        {campo(201, "ZFALLECI", "080A", "        "), "00000000"},
        {campo(201, "CONVAS2", "010A", " "), "1"},
        {campo(201, "VINCU12", "010A", " "), "0"},
        {campo(201, "Z1", "010A", "X"), "X"},
        {campo(202, "E5ADE1", "010N", "0"), " "},
        {campo(201, "ZNOMD", "050A", "ANA  "), "ANA  "},
        {campo(9300, "MODELO", "030A", ""), "714"},
        {campo(9300, "ANAGRAMA", "040A", ""), "GARC"},
        {campo(9300, "IDIOMA", "010A", ""), "c"},  // the job's letter as it keeps it
        {campo(9300, "CONJUNTA", "010A", ""), " "},
        {campo(9300, "HORA_GRAB", "060N", ""), "000000"},
        {campo(9300, "SUC3", "040N", ""), "0000"},
        {campo(9300, "OTRO", "050N", ""), "00000"},
        {campo(9300, "RESERVA", "050A", ""), "     "},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(e.codigo.TextoCampo(c.campo), c.texto) << c.campo.Identifica << " '" << c.campo.Valor << "'";

    // A record field narrower than the code carries it.
    CCampoPdf ancho = campo(201, "ZNUM", "050N", "123");
    // Cuts the record span to three characters while the format still asks for five, so the value
    // must be widened with zeros on the left.
    ancho.Fin = ancho.Inicio + 3;
    EXPECT_EQ(e.codigo.TextoCampo(ancho), "00123");
}

TEST(ReformateaPdf, CutsAndFillsByType)
{
    struct Caso {
        const char* fmt;
        std::string valor, texto;
    };
    // Numbers keep their rightmost digits and text its leftmost letters. A leading N stays in
    // first place and uses one of the positions: "N1234567" in five places gives "N4567". With
    // decimals the fill goes on the right, so "123" in "014N" (one place plus four decimals)
    // becomes "12300".
    const Caso casos[] = {
        {"050N", "123", "00123"},     {"014N", "123", "12300"},      {"050N", "N12", "N0012"},
        {"050N", "1234567", "34567"}, {"050N", "N1234567", "N4567"}, {"050A", "ABCDEFG", "ABCDE"},
        {"050A", "AB", "AB   "},      {"050Z", "12", "00012"},       {"030Z", "12345", "345"},
        {"050N", "12345", "12345"},
    };
    for (const Caso& c : casos) {
        CCampoPdf campo;
        campo.FmtPDF = c.fmt;
        campo.Valor = c.valor;
        EXPECT_EQ(campo.ReformateaPdf(), c.texto) << c.fmt << " " << c.valor;
    }
}

TEST(BuscaRegistro, FindsTheSheetAskedFor)
{
    // The records mix both line endings, and the text returned must carry neither. Sheet 0 asks
    // for the plain record, and higher sheets count the records marked with C after the page
    // number: sheet 2 of page 202 is the second "10002C" line, and sheet 3 finds nothing and gives
    // an empty string.
    const std::string registros =
        "10001 primera\r\n10002 dos\n10002Cdos-c1\n10002Cdos-c2\n20003 simple\n71401 patrimonio\n";

    EXPECT_EQ(LectorDiseno::BuscaRegistro(201, 0, registros), "10001 primera");
    EXPECT_EQ(LectorDiseno::BuscaRegistro(202, 2, registros), "10002Cdos-c2");
    EXPECT_EQ(LectorDiseno::BuscaRegistro(202, 3, registros), "");
    EXPECT_EQ(LectorDiseno::BuscaRegistro(203, 0, registros), "20003 simple");
    EXPECT_EQ(LectorDiseno::BuscaRegistro(301, 0, registros), "71401 patrimonio");
    EXPECT_EQ(LectorDiseno::BuscaRegistro(216, 0, registros), "");
}

TEST(LlenaValoresPdf, MissingRecordsGiveZerosOrBlanks)
{
    CListaCamposPdf lista{campo(201, "ZNOMD", "050A", ""), campo(216, "T103", "050N", ""),
                          campo(216, "T104", "030A", "")};
    // Moves the span made by campo() to just after the six-character prefix "10001 ", so that 6 to
    // 11 covers "ANA  " and stops before "resto".
    lista[0].Inicio = 6;
    lista[0].Fin = 11;

    LectorDiseno::LlenaValoresPdf(lista, "10001 ANA  resto\n");

    EXPECT_EQ(lista[0].Valor, "ANA  ");
    EXPECT_EQ(lista[1].Valor, "00000");
    EXPECT_EQ(lista[2].Valor, "   ");
}

TEST(ConstruyeDatosCodigo, HeaderThenTheRecordFieldsInCodeOrder)
{
    EntornoCodigo e;
    e.trabajo.Modelo = 100;
    e.trabajo.JustificanteCodigo = "1001234567890";
    CListaCamposPdf campos;
    ASSERT_EQ(LectorDiseno(e.contexto).LeeDisenoImpresion(100, campos), 1);
    ASSERT_FALSE(campos.empty());
    // A page-1 record whose every field holds a letter of its own.
    std::string registro = "10001 ";
    std::string esperado;
    for (const CCampoPdf& c : campos) {
        if (c.Pagina != 201)
            continue;
        // Proves that page 201's fields follow one another in the list without gaps, which is what
        // lets the record be built by appending. The first starts at 6 and so is filled with "G".
        ASSERT_EQ(c.Inicio, int(registro.size())) << c.Identifica;
        const char letra = char('A' + registro.size() % 26);
        registro += std::string(std::size_t(c.Fin - c.Inicio), letra);
    }

    ASSERT_EQ(e.codigo.ConstruyeDatosCodigo(registro + "\n"), 0);

    const std::string& t = e.codigo.TextoCodigo;
    EXPECT_EQ(t.substr(0, 8), "11002000");
    EXPECT_NE(t.find("1001234567890"), std::string::npos);
    EXPECT_EQ(e.trabajo.DatosCodigo, t);
    // At this stage LongitudFlujo holds the length of the uncompressed text; ComprimeDatos later
    // sets it to that of the stream.
    EXPECT_EQ(e.codigo.LongitudFlujo, int(t.size()));
    EXPECT_NE(t.find(registro.substr(6, 60)), std::string::npos) << "the record's leading fields, in order";
}

}  // namespace

namespace {

// The code carries the whole declaration: every transmitted field of every page record of the form, on
// each sheet a record of that page can have (continuation sheets: pages 203-206 one, 208 and 209
// four), where its record puts it and in its record format; nothing else after the header items.
TEST(DisenoCodigo, EveryFieldOfEveryPageRecordIsInTheCodeWhereItsRecordPutsIt)
{
    EntornoCodigo e;
    db::Conexion& c = *e.contexto.baseDatosLocal().conexion();
    const std::map<int, int> continuaciones = {{203, 1}, {204, 1}, {205, 1}, {206, 1}, {208, 4}, {209, 4}};
    for (const int modelo : {100, 714}) {
        CListaCamposPdf campos;
        ASSERT_EQ(LectorDiseno(e.contexto).LeeDisenoImpresion(modelo, campos), 1);
        // Keyed by page, sheet and name, because a field repeats on each continuation sheet. The
        // pointers refer into campos, which must not change while the map is in use.
        std::map<std::tuple<int, int, std::string>, const CCampoPdf*> enCodigo;
        bool cabecera = true;
        for (const CCampoPdf& campo : campos) {
            const bool esCabecera = campo.Pagina == 9200 || campo.Pagina == 9300;
            EXPECT_TRUE(cabecera || !esCabecera) << "the header items come first: " << campo.Identifica;
            // Turns false at the first record field, so a header item appearing after that point
            // fails the check above.
            cabecera = esCabecera;
            if (!esCabecera)
                enCodigo[{campo.Pagina, campo.Complemento, campo.Identifica}] = &campo;
        }
        std::size_t esperados = 0;
        const int primera = modelo == 100 ? 201 : 301, ultima = modelo == 100 ? 215 : 311;
        for (int pagina = primera; pagina <= ultima; ++pagina) {
            char clave[8];
            // The key is bound as text padded to four places, so page 201 is looked up as " 201".
            std::snprintf(clave, sizeof clave, "%4d", pagina);
            db::Sentencia st(c,
                             "SELECT Identifica, FmInternet, IdInternet FROM ControlX WHERE IndiceFich = ? AND "
                             "IdInternet <> 999");
            st.liga(1, std::string(clave));
            std::map<int, std::pair<std::string, std::string>> porOrden;
            while (st.paso()) {
                const int orden = int(st.entero(2));
                // Orders above 1000 are brought down by 1002 before sorting, so 1010 takes place
                // 8. The map then yields the fields in record order, which the running position
                // below depends on.
                porOrden.emplace(orden > 1000 ? orden - 1002 : orden, std::make_pair(st.texto(0), st.texto(1)));
            }
            ASSERT_FALSE(porOrden.empty()) << pagina;
            const int hojas = continuaciones.count(pagina) ? continuaciones.at(pagina) : 0;
            for (int hoja = 0; hoja <= hojas; ++hoja) {
                // Each sheet is a record of its own, so positions start again at 6, after the five
                // digits and the blank or C.
                int p = 6;
                for (const auto& [orden, campo] : porOrden) {
                    CCampoPdf formato;
                    formato.FmtPDF = campo.second;
                    const char t = formato.tipo();
                    // For types B, C and X the decimals digit of the format takes no room in the
                    // record; counting it would shift the fields that follow.
                    const int ancho = formato.ancho() + (t == 'B' || t == 'C' || t == 'X' ? 0 : formato.decimales());
                    if (ancho == 0)
                        continue;  // a field without a format takes no place in its record
                    ++esperados;
                    const auto i = enCodigo.find({pagina, hoja, campo.first});
                    if (i == enCodigo.end()) {
                        ADD_FAILURE() << "not in the code: " << campo.first << " of page " << pagina << ", sheet "
                                      << hoja;
                    } else {
                        EXPECT_EQ(i->second->Inicio, p) << pagina << " " << campo.first;
                        EXPECT_EQ(i->second->FmtPDF, campo.second) << pagina << " " << campo.first;
                    }
                    // Advances even when the field was missing from the code, so one failure does
                    // not misplace the rest.
                    p += ancho;
                }
            }
        }
        // Every expected field was looked up above, so equal counts also rule out extra items in
        // the code.
        EXPECT_EQ(enCodigo.size(), esperados) << "form " << modelo << ": code items of no page record field";
    }
}

}  // namespace
