/*
 * Feeds small page sources to diseno::lee and checks what comes back: a Pagina with its fields, or
 * a diseno::Error whose text carries the line number. Tests that go further pass the page to
 * diseno::escribe, which puts rows in .tsv files under one folder and images in another, and read
 * those files back. Carpeta holds a test's sources and output and removes them at its end.
 */
#include <tools/mkdatlocal/fuentesdatos.h>
#include <tools/mkpaginas/disenopagina.h>

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The process id keeps two test processes apart. Inside one process the path is the same, so two
// of these must not be alive together: the first destroyed would delete the other's files.
struct Carpeta {
    fs::path dir = fs::temp_directory_path() / ("nv-diseno-" + std::to_string(::getpid()));
    Carpeta() { fs::create_directories(dir); }
    ~Carpeta() { fs::remove_all(dir); }
    std::string escribe(const std::string& nombre, const std::string& contenido)
    {
        // The unnamed stream closes at the end of this statement, so the text is in the file
        // before the path is returned. Opening truncates, so a name can be used again.
        std::ofstream(dir / nombre) << contenido;
        return (dir / nombre).string();
    }
};

const std::string kCabecera = "pagina\t950\ntipodec\t2\nimagen\tDv10050x.wmf\n";

}  // namespace

TEST(DisenoPagina, RefusesBadSourcesWithTheLine)
{
    struct Caso {
        const char* fuente;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"orden\t1\n", ":4: orden desconocida"},
        {"campo\tA\tF12.2\t10\t10\t5\t20\n", ":4: rectángulo vacío"},
        {"campo\tA\tF12.2\t1\t1\t5\t5\ncampo\tA\tF12.2\t1\t1\t5\t5\n", ":5: campo repetido"},
        {"campo\tNOMBRELARGO\tF12.2\t1\t1\t5\t5\n", ":4: el nombre del campo"},
        {"campo\tA\tF12.2\t1\t1\t5\t5\tcolor=1\n", ":4: opción desconocida"},
        {"descripcion\te\tx\n", ":4: 'descripcion' sin campo"},
        {"caja\t1\t2\t3\n", ":4: 'caja' necesita 4"},
        {"texto\t1\t2\ti\tx\thola\n", ":4: idioma no válido"},
        // Telematic orders: 1 to n once each (1004 counts as 2), every transmitted field with its own.
        {"campo\tA\tF12.2\t1\t1\t5\t5\tid=1\ncampo\tB\tF12.2\t1\t1\t5\t5\tid=1004\n"
         "campo\tC\tF12.2\t1\t1\t5\t5\tid=4\n",
         ":6: el orden telemático 4 del campo C queda fuera de 1 a 3"},
        {"campo\tA\tF12.2\t1\t1\t5\t5\tid=2\ncampo\tB\tF12.2\t1\t1\t5\t5\tid=1004\n",
         ":5: el campo B repite el orden telemático 2 del campo A"},
        {"campo\tA\tF12.2\t1\t1\t5\t5\tid=1\ncampo\tB\tF12.2\t1\t1\t5\t5\tinternet=120N\n",
         ":5: el campo B tiene formato telemático sin id="},
    };
    Carpeta c;
    for (const Caso& k : casos) {
        const std::string f = c.escribe("p.pag", kCabecera + k.fuente);
        try {
            diseno::lee(f);
            ADD_FAILURE() << "accepted: " << k.fuente;
        } catch (const diseno::Error& e) {
            EXPECT_NE(std::string(e.what()).find(k.mensaje), std::string::npos) << e.what();
        }
    }
}

TEST(DisenoPagina, APageWithoutOrdersNumbersItsTransmittedFieldsInFieldOrder)
{
    Carpeta c;
    const diseno::Pagina p = diseno::lee(c.escribe("p.pag", kCabecera + "campo\tA\tF12.2\t1\t1\t5\t5\tinternet=120N\n"
                                                                        "campo\tB\tF12.2\t1\t1\t5\t5\n"
                                                                        "campo\tC\tA9\t1\t1\t5\t5\tinternet=090A\n"));
    ASSERT_EQ(p.campos.size(), 3u);
    EXPECT_EQ(p.campos[0].idInternet, 1);
    // 999 marks a field that is not transmitted. It uses up no number, so C gets 2 and not 3.
    EXPECT_EQ(p.campos[1].idInternet, 999);
    EXPECT_EQ(p.campos[2].idInternet, 2);
}

TEST(DisenoPagina, WritesRowsAndOneImagePerLanguage)
{
    Carpeta c;
    const std::string f = c.escribe("p.pag", kCabecera +
                                                 "titulo\te\tPágina\n"
                                                 "copia\tDv10150x.wmf\n"
                                                 "campo\tA\tF12.2\t1\t1\t5\t5\tayuda=7\n"
                                                 "descripcion\te\tImporte\n"
                                                 "descripcion\tg\tImporte galego\n");
    const diseno::Pagina p = diseno::lee(f);
    diseno::escribe(p, (c.dir / "filas").string(), c.dir.string());
    for (const char* l : {"e", "c", "g", "v"}) {
        // The x of the image name gives way to the language letter, Dv10050x.wmf to Dv10050e.wmf;
        // the copia line yields a second set.
        EXPECT_TRUE(fs::exists(c.dir / (std::string("Dv10050") + l + ".wmf"))) << l;
        EXPECT_TRUE(fs::exists(c.dir / (std::string("Dv10150") + l + ".wmf"))) << l;
    }
    std::ifstream filas(c.dir / "filas" / "ControlX" / "950.tsv");
    std::string cabecera, fila;
    std::getline(filas, cabecera);
    std::getline(filas, fila);
    // Page and field numbers are padded with spaces to four characters. The 7 after the rectangle
    // is ayuda=7, and 999 again means not transmitted.
    EXPECT_EQ(fila, " 950\t   1\t1\t1\t5\t5\t7\t0\t0\tA\tF12.2\t\t\t0\t\t999\t0");
    std::ifstream catalan(c.dir / "filas" / "Control%" / "c" / "950.tsv");
    std::getline(catalan, cabecera);
    std::getline(catalan, fila);
    EXPECT_EQ(fila, " 950\t   1\t\tImporte") << "a missing language takes the Castellano text";

    // Rows for a table that has no schema are refused.
    fs::create_directories(c.dir / "otras" / "Inexistente");
    c.escribe("otras/Inexistente/x.tsv", "a\n1\n");
    auto tablas = fuentes::leeTablas(std::string(NV_SOURCE_DIR) + "/data/datlocal");
    EXPECT_THROW(fuentes::anadeFilas(tablas, (c.dir / "otras").string()), db::Error);
}

// A page in the data code writes its CONTPDF rows: each transmitted field, at its place in the record
// and in its format, for the first sheet and each continuation sheet the code carries, one sheet's
// fields together in code order; a field without a format takes no place.
TEST(DisenoPagina, APageInTheCodeWritesItsCodeRowsForEachSheet)
{
    Carpeta c;
    const diseno::Pagina p =
        diseno::lee(c.escribe("p.pag", kCabecera + "codigo\t1\n"
                                                   "campo\tA\tF12.2\t1\t1\t5\t5\tinternet=120N\tid=2\n"
                                                   "campo\tB\tB0\t1\t1\t5\t5\tinternet=011B\tid=1\n"
                                                   "campo\tC\tA9\t1\t1\t5\t5\tid=3\n"
                                                   "campo\tD\tA9\t1\t1\t5\t5\n"));
    diseno::escribe(p, (c.dir / "filas").string(), c.dir.string());

    std::ifstream filas(c.dir / "filas" / "CONTPDF" / "950.tsv");
    std::vector<std::string> lineas;
    for (std::string l; std::getline(filas, l);)
        lineas.push_back(l);
    // B comes first because its id is 1, although A stands first in the source. POSINI starts at
    // 6; B is one character wide, so A begins at 7, and the next sheet starts again at 6. The code
    // joins page, sheet and order: 950, 1 and 002 give 9501002. C has an id but no format.
    EXPECT_EQ(lineas, (std::vector<std::string>{
                          "INDICEFICH\tIdentifica\tFmtPDF\tPOSINI\tNUMPDF\tCOMPLEMENT\tORDENPDF",
                          " 950\tB\t011B\t6\t9500001\t0\t9500001", " 950\tA\t120N\t7\t9500002\t0\t9500002",
                          " 950\tB\t011B\t6\t9501001\t1\t9501001", " 950\tA\t120N\t7\t9501002\t1\t9501002"}));
    // The first two digits are the whole part and the third the decimals, which add up: 092N gives
    // 9 + 2 = 11.
    EXPECT_EQ(diseno::anchoRegistro("120N"), 12);
    EXPECT_EQ(diseno::anchoRegistro("092N"), 11);
    EXPECT_EQ(diseno::anchoRegistro("011B"), 1) << "a mark's decimals take no place";
    EXPECT_EQ(diseno::anchoRegistro(""), 0);

    // A page without the line writes no code rows.
    diseno::escribe(diseno::lee(c.escribe("q.pag", "pagina\t951\ntipodec\t2\nimagen\tDv10051x.wmf\n")),
                    (c.dir / "filas").string(), c.dir.string());
    EXPECT_FALSE(fs::exists(c.dir / "filas" / "CONTPDF" / "951.tsv"));
}

// A page with a print image draws the lines marked for the screen only on the screen image, those
// marked for print only on the print image, and the boxes of print-only fields only there.
TEST(DisenoPagina, ThePrintImageTakesItsOwnLinesAndThePrintOnlyBoxes)
{
    Carpeta c;
    // A solo line governs the lines after it until the next solo, and todas goes back to both
    // images. pintaren=2 is what keeps E to the print image.
    const std::string base = kCabecera +
                             "impresion\tDI10050x.wmf\n"
                             "campo\tA\tF12.2\t100\t100\t200\t130\n"
                             "campo\tE\tA60\t300\t300\t400\t330\tpintaren=2\n"
                             "solo\tpantalla\ntexto\t10\t10\ti\t*\tPANTALLA\n"
                             "solo\timpresion\ntexto\t10\t10\ti\t*\tPAPEL\n"
                             "solo\ttodas\ntexto\t10\t50\ti\t*\tCOMUN\n";
    diseno::escribe(diseno::lee(c.escribe("p.pag", base)), (c.dir / "filas").string(), c.dir.string());
    const auto lee = [&](const char* nombre) {
        // Binary mode hands over the metafile's bytes unchanged, so the texts can be searched for
        // as they were written.
        std::ifstream f(c.dir / nombre, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    const std::string pantalla = lee("Dv10050e.wmf"), papel = lee("DI10050e.wmf");
    for (const char* l : {"c", "g", "v"})
        EXPECT_TRUE(fs::exists(c.dir / (std::string("DI10050") + l + ".wmf"))) << l;
    EXPECT_NE(pantalla.find("PANTALLA"), std::string::npos);
    EXPECT_EQ(pantalla.find("PAPEL"), std::string::npos);
    EXPECT_NE(papel.find("PAPEL"), std::string::npos);
    EXPECT_EQ(papel.find("PANTALLA"), std::string::npos);
    EXPECT_NE(pantalla.find("COMUN"), std::string::npos);
    EXPECT_NE(papel.find("COMUN"), std::string::npos);
    // PANTALLA is longer than PAPEL, so the texts alone would make the screen image the larger
    // file; E's box tips the comparison.
    EXPECT_LT(pantalla.size(), papel.size()) << "the print-only field's box on the print image only";

    // Lines for one image only, on a page that has a single image, are refused.
    try {
        diseno::lee(c.escribe("q.pag", kCabecera + "solo\timpresion\ntexto\t10\t10\ti\t*\tX\n"));
        ADD_FAILURE() << "accepted";
    } catch (const diseno::Error& e) {
        EXPECT_NE(std::string(e.what()).find("sin una imagen de impresión"), std::string::npos) << e.what();
    }
}
