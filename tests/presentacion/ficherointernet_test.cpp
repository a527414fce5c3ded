// The data-file writers: record layout, page set, sheets, field orders, Cancel and the file left
// behind, on fixture page lists; then both forms on the program's own pages.
#include <output/cficherointernet100.h>
#include <output/cficherointernet714.h>

#include <tests/pages/entornopaginas.h>

#include <calc/bloquedatos100.h>
#include <calc/bloquedatos714.h>
#include <core/c714doc.h>
#include <pages/clasespagina.h>
#include <platform/base/reloj.h>
#include <platform/base/temporaljunto.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/errorsistema.h>
#include <tools/liquida/descripcionbloque.h>
#include <views/controldescriptor.h>
#include <views/pagecontrollist.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the CR LF pairs as they are on disk. A file that cannot be opened reads as "",
// just as an empty one does, so tests that care about the difference ask fs::exists.
std::string lee(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

// Cuts at CR LF pairs alone; a lone "\n" stays inside its line. The pair that ends the text adds
// no empty line: "10001 00\r\n10004 03\r\n" ends at 20, its size, and gives two entries.
std::vector<std::string> lineas(const std::string& texto)
{
    std::vector<std::string> r;
    for (std::size_t i = 0; i < texto.size();) {
        const auto fin = texto.find("\r\n", i);
        // With no further CR LF, fin is npos and fin - i is a huge count, which substr cuts down
        // to the end of the text.
        r.push_back(texto.substr(i, fin - i));
        i = fin == std::string::npos ? texto.size() : fin + 2;
    }
    return r;
}

// One fixture field: its name, telematic order (999 not written), format and bound amount.
struct CampoPrueba {
    const char* nombre;
    // Values above 1000 are lowered by 1002 when the control is made, so 1004 is order 2; 999
    // passes as it is.
    int orden;
    // Four characters: the first two digits and the third add up to the field's width in the
    // record. "052N" takes 5 + 2 = 7 places, "020N" takes 2.
    const char* formato;
    // The control is bound to this very variable, not to a copy of it.
    double valor;
};

// A page list of fixture fields with a number of sheets.
class ListaPrueba : public PageControlList {
public:
    ListaPrueba(std::vector<CampoPrueba> campos, int hojas) : m_campos(std::move(campos)), m_hojas(hojas) {}

    // Makes one control per fixture field. The controls point into m_campos, so the vector must
    // not grow or be replaced once this has run.
    int LoadControlsScaled(int pagina, double, CBaseDatos*) override
    {
        for (CampoPrueba& c : m_campos) {
            auto d = std::make_unique<ControlDescriptor>();
            // Copied at load time, so the list must have its document before its controls are
            // loaded.
            d->documento = m_pDocumento;
            d->IndiceFich = pagina;
            std::strncpy(d->Identifica, c.nombre, sizeof d->Identifica - 1);
            std::strcpy(d->StrValidac, "F12.2");
            d->ParseFormat();
            // Copies four characters and, for a format of four, no terminator: the format is read
            // by position, not as a C string.
            std::strncpy(d->FmInternet, c.formato, 4);
            d->IdInternet = c.orden > 1000 ? c.orden - 1002 : c.orden;
            d->valor = &c.valor;
            Add(std::move(d));
        }
        return 1;
    }
    // Nonzero up to the page's number of sheets and 0 beyond it, which is how the writer learns
    // where a page ends. A page of 3 sheets gives three records.
    int PrepareSheet(int hoja, int) override { return hoja <= m_hojas; }

private:
    std::vector<CampoPrueba> m_campos;
    int m_hojas;
};

// A page of the fixture: its fields and sheets.
struct PaginaPrueba {
    std::vector<CampoPrueba> campos;
    // Pages that name no number of sheets have one.
    int hojas = 1;
};

// The progress window as the writer sees it: it records the page lines and presses Cancel after
// the page given.
struct ProgresoPrueba : IProgresoInternet {
    void PonTextos(const std::string&, const std::string&, const std::string& pagina, bool) override
    {
        paginas.push_back(pagina);
    }
    // The press depends on how many page lines have been shown, not on the page numbers. With
    // cancelaTras at 5 it comes while the fifth page line is the last one; once pressed, it stays
    // so.
    void Atiende() override
    {
        if (static_cast<int>(paginas.size()) == cancelaTras)
            cancelado = true;
    }
    bool Cancelado() const override { return cancelado; }

    std::vector<std::string> paginas;
    // A count of pages is never -1, so by default nothing is cancelled.
    int cancelaTras = -1;
    bool cancelado = false;
};

// A form writer whose pages are fixture lists (page number -> page); the others are missing.
template <class Escritor>
class EscritorPrueba : public Escritor {
public:
    using Escritor::Escritor;
    // Every call makes a new list with its own copy of the fields. A test may therefore change
    // `paginas` between two writes of the same writer, and the next write takes the new values.
    std::unique_ptr<PageControlList> NuevaLista(int pagina) const override
    {
        const auto p = paginas.find(pagina);
        if (p == paginas.end())
            return nullptr;
        return std::make_unique<ListaPrueba>(p->second.campos, p->second.hojas);
    }
    // Answers 1 and reads nothing; the fixture fields come from `paginas` alone.
    int LeeDescripcion(int) override { return 1; }

    std::map<int, PaginaPrueba> paginas;
};

// The interface language pack of `idioma`.
std::string paqueteIdioma(char idioma)
{
    // NV_SOURCE_DIR is a string literal, so it joins the path after it at compile time; only the
    // letter and the extension are added at run time.
    return std::string(NV_SOURCE_DIR "/data/ui/idiomas/zq00w__") + idioma + ".lng";
}

// Each test gets its own program environment and its own empty folder, which QTemporaryDir deletes
// at the end. The checks that the folder is empty rest on this: whatever is in it, the test put
// there or the writer left.
struct Fixture : ::testing::Test {
    // Gives a path in the test's folder and creates nothing.
    std::string fichero(const std::string& nombre = "salida.100")
    {
        return dir.filePath(QString::fromStdString(nombre)).toStdString();
    }

    EntornoPaginas entorno;
    QTemporaryDir dir;
};

using Registros = Fixture;

}  // namespace

TEST_F(Registros, FieldsGoInTheirOrderAtTheirWidthsAfterModelPageAndFlag)
{
    EscritorPrueba<CFicheroInternet100> escritor(entorno.documento);
    // Order 1004 counts as 2; a field of order 999 is not written; a negative amount starts with "N".
    escritor.paginas[201] = {
        {{"C", 3, "052N", -12.5}, {"B", 1004, "030N", 7}, {"NO", 999, "050N", 1}, {"A", 1, "060N", 42}}};
    ASSERT_EQ(escritor.GrabaFichero(fichero(), 0), 1) << escritor.Error();
    // Model 100, page 01 and a blank flag, then A in 6 places (000042), B in 3 (007) and C in 7:
    // 12.50 loses its point and becomes 1250, filled with zeros behind the "N".
    EXPECT_EQ(lee(fichero()), "10001 000042007N001250\r\n");
}

TEST_F(Registros, KindOfDeclarationGivesTheModel)
{
    const struct {
        unsigned char tipo;
        const char* prefijo;
    } casos[] = {{2, "10001 "}, {1, "20001 "}};
    for (const auto& c : casos) {
        entorno.documento.PonTipo(c.tipo);
        // A new writer for each kind, built after PonTipo, so the result does not hang on whether
        // the model is taken at construction or at writing.
        EscritorPrueba<CFicheroInternet100> escritor(entorno.documento);
        escritor.paginas[201] = {{{"A", 1, "020N", 5}}};
        ASSERT_EQ(escritor.GrabaFichero(fichero(), 0), 1);
        // The kind goes out as a number; as an unsigned char it would print as a control
        // character.
        EXPECT_EQ(lee(fichero()), std::string(c.prefijo) + "05\r\n") << int(c.tipo);
    }
}

TEST_F(Registros, OnlyPagesThatAreAlwaysWrittenOrHoldDataGiveLines)
{
    EscritorPrueba<CFicheroInternet100> escritor(entorno.documento);
    escritor.paginas[201] = {{{"A", 1, "020N", 0}}};     // always written, even empty
    escritor.paginas[203] = {{{"A", 1, "020N", 0}}};     // no data: no line
    escritor.paginas[204] = {{{"A", 1, "020N", 3}}};     // data
    escritor.paginas[210] = {{{"A", 1, "020N", 0}}, 3};  // always, three sheets
    ASSERT_EQ(escritor.GrabaFichero(fichero(), 0), 1);
    // The first sheet of page 10 has a blank flag and the two after it a "C". Pages the fixture
    // lacks, such as 202, give no line and do not make the write fail.
    EXPECT_EQ(lineas(lee(fichero())),
              (std::vector<std::string>{"10001 00", "10004 03", "10010 00", "10010C00", "10010C00"}));
}

TEST_F(Registros, WealthTaxWritesPagesNineToElevenAlwaysAndTheOthersWithData)
{
    C714Doc documento(entorno.contexto);
    documento.PonMoneda('P');
    EscritorPrueba<CFicheroInternet714> escritor(documento);
    for (int p = 301; p <= 312; ++p)
        escritor.paginas[p] = {{{"A", 1, "020N", 0}}};
    ASSERT_EQ(escritor.GrabaFichero(fichero("x.714"), 0), 1);
    // Page 1 comes out empty as well, besides the three in the test's name. Page 12 has a fixture
    // too, yet gives no line.
    EXPECT_EQ(lineas(lee(fichero("x.714"))),
              (std::vector<std::string>{"71401 00", "71409 00", "71410 00", "71411 00"}));

    escritor.paginas[302] = {{{"A", 1, "020N", 8}}};
    ASSERT_EQ(escritor.GrabaFichero(fichero("x.714"), 0), 1);
    // Records follow page order, so page 2, which now holds data, comes second, between pages 1
    // and 9.
    EXPECT_EQ(lineas(lee(fichero("x.714")))[1], "71402 08");

    // Only a declaration in pesetas has pages.
    documento.PonMoneda('E');
    // Having no page to write is no failure: the result is 1. The empty text also shows that the
    // records of the write before are gone from this name.
    ASSERT_EQ(escritor.GrabaFichero(fichero("x.714"), 0), 1);
    EXPECT_EQ(lee(fichero("x.714")), "");
}

// The written fields of a page must have the orders 1 to n, each once. Three fields with orders 1,
// 2 and 4 break the range, two fields with order 1 break the uniqueness, and either fault makes
// the whole write return 0.
TEST_F(Registros, UnsoundOrdersFailTheFileAndNameTheField)
{
    const struct {
        std::vector<CampoPrueba> campos;
        const char* error;
    } casos[] = {
        {{{"UNO", 1, "020N", 1}, {"DOS", 2, "020N", 1}, {"CUATRO", 4, "020N", 1}},
         "CUATRO) con el orden telem\xC3\xA1tico 4, fuera de 1 a 3"},
        {{{"UNO", 1, "020N", 1}, {"OTRO", 1, "020N", 1}},
         "OTRO) con el orden telem\xC3\xA1tico 1, que ya tiene el campo UNO"},
    };
    for (const auto& c : casos) {
        EscritorPrueba<CFicheroInternet100> escritor(entorno.documento);
        escritor.paginas[201] = {c.campos};
        // The unnamed stream closes at the end of the statement, so the earlier file is complete
        // on disk before the writer starts.
        std::ofstream(fichero()) << "anterior";
        EXPECT_EQ(escritor.GrabaFichero(fichero(), 0), 0);
        // Looks for a part of the message, so the words around the field's name and order may
        // change without touching the test.
        EXPECT_NE(escritor.Error().find(c.error), std::string::npos) << escritor.Error();
        EXPECT_FALSE(fs::exists(fichero())) << "nor the file it was to replace";
    }
}

TEST_F(Registros, CancelAfterPageFiveLeavesNoFileForEitherForm)
{
    for (int modelo : {100, 714}) {
        // Declared before the writer, so it is destroyed after it.
        C714Doc patrimonio(entorno.contexto);
        patrimonio.PonMoneda('P');
        std::unique_ptr<CFicheroInternet> escritor;
        // Needs the concrete writer type, because CFicheroInternet is not where `paginas` lives:
        // the pages go in before the pointer is moved to the base type.
        auto paginas = [](auto& e, int base) {
            for (int p = base + 1; p <= base + 15; ++p)
                e.paginas[p] = {{{"A", 1, "020N", 1}}};
        };
        if (modelo == 100) {
            auto e = std::make_unique<EscritorPrueba<CFicheroInternet100>>(entorno.documento);
            paginas(*e, 200);
            escritor = std::move(e);
        } else {
            auto e = std::make_unique<EscritorPrueba<CFicheroInternet714>>(patrimonio);
            paginas(*e, 300);
            escritor = std::move(e);
        }
        // The file of an earlier run, which this one was to replace, goes too.
        const std::string nombre = fichero("anterior");
        std::ofstream(nombre) << "anterior";
        ProgresoPrueba progreso;
        progreso.cancelaTras = 5;
        EXPECT_EQ(escritor->GrabaFichero(nombre, 0, &progreso), 0) << modelo;
        // The result 0 is the one a failed write gives too; Cancelada tells the two apart.
        EXPECT_TRUE(escritor->Cancelada());
        EXPECT_EQ(progreso.paginas.size(), 5u) << "page 5 is completed, page 6 never starts";
        // The total belongs to the form, not to the fixture: both writers were given fifteen
        // pages, yet the wealth tax counts 11.
        EXPECT_EQ(progreso.paginas.back(),
                  modelo == 100 ? "Escribiendo p\xC3\xA1gina 5 de 15" : "Escribiendo p\xC3\xA1gina 5 de 11");
        EXPECT_FALSE(fs::exists(nombre));
        // An empty folder rules out leftovers of any name, so this check does not depend on how
        // temporaries are called.
        EXPECT_TRUE(fs::is_empty(dir.path().toStdString())) << "no temporary file is left";
    }
}

// The records are taxpayer data: the temporary beside the target is the user's alone (0600) while
// it is written, and the file in place has the mode of the user's new files (the umask's). What a killed write left for this
// name goes at the next write; files that only look like one stay.
TEST_F(Registros, TheTemporaryIsPrivateAndWhatAKilledWriteLeftGoesAtTheNextWrite)
{
    EscritorPrueba<CFicheroInternet100> escritor(entorno.documento);
    for (int p = 201; p <= 215; ++p)
        escritor.paginas[p] = {{{"A", 1, "020N", 1}}};
    const fs::path carpeta = dir.path().toStdString();
    // Near misses of ".x.100.~nv" plus six characters: five characters at the end, no leading dot,
    // another file's name, and no "~nv" mark.
    const std::vector<std::string> ajenos = {".x.100.~nvAbC12", "x.100.~nvAbC123", ".y.100.~nvAbC123", ".x.100.nuevo"};
    for (const std::string& n : ajenos)
        std::ofstream(carpeta / n) << "del usuario";
    // This one fits the pattern in full, six characters at the end included, so it must go.
    std::ofstream(carpeta / ".x.100.~nvMuErT0") << "de una escritura interrumpida";
    // What the folder holds of this file's temporaries while the pages are written.
    struct ProgresoQueMira : ProgresoPrueba {
        void PonTextos(const std::string& d, const std::string& t, const std::string& pagina, bool i) override
        {
            // Keeps the base's record of pages, on which its count for Cancel depends.
            ProgresoPrueba::PonTextos(d, t, pagina, i);
            // Looks at the folder each time a page is announced, that is, in the middle of the
            // write; after it the temporary is no longer there to be seen.
            for (const auto& e : fs::directory_iterator(carpeta))
                if (EsNombreTemporalJunto(e.path().filename().string(), "x.100"))
                    vistos[e.path().filename().string()] = e.status().permissions() & fs::perms::all;
        }
        // A local class cannot use the variables of the function around it, so the folder is
        // handed over through this member.
        fs::path carpeta;
        // Keyed by name: the same temporary seen at fifteen pages is one entry, while a second
        // name, even if short-lived, would add another.
        std::map<std::string, fs::perms> vistos;
    } progreso;
    progreso.carpeta = carpeta;

    // A known mask makes the final mode predictable whatever the account's own is. It belongs to
    // the whole process, so it is put back right after the write and before the ASSERT, which
    // could leave the test early.
    const mode_t mascara = ::umask(027);
    const int grabado = escritor.GrabaFichero(fichero("x.100"), 0, &progreso);
    ::umask(mascara);
    ASSERT_EQ(grabado, 1) << escritor.Error();

    // The interrupted write's file fits the pattern too. A single entry with another name
    // therefore means it had gone before the first page was announced.
    ASSERT_EQ(progreso.vistos.size(), 1u) << "one temporary, the one being written";
    EXPECT_NE(progreso.vistos.begin()->first, ".x.100.~nvMuErT0");
    EXPECT_EQ(progreso.vistos.begin()->second, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(carpeta / ".x.100.~nvMuErT0"));
    // New files start from 0666; without the bits of 027 that leaves 0640, which is read and write
    // for the owner and read for the group.
    EXPECT_EQ(fs::status(carpeta / "x.100").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    for (const std::string& n : ajenos)
        EXPECT_EQ(lee((carpeta / n).string()), "del usuario") << n;
}

// The print takes the records without writing them to any file.
TEST_F(Registros, ThePrintsRecordsStayInMemory)
{
    EscritorPrueba<CFicheroInternet100> escritor(entorno.documento);
    escritor.paginas[201] = {{{"A", 1, "020N", 1}}};
    const std::string nombre = fichero();
    ASSERT_EQ(escritor.GrabaFichero(nombre, 0), 1) << escritor.Error();
    const std::string enFichero = lee(nombre);
    // Removed so that the check for an empty folder at the end sees only what GrabaRegistros might
    // create.
    fs::remove(nombre);
    std::string registros;

    ASSERT_EQ(escritor.GrabaRegistros(registros), 1) << escritor.Error();

    EXPECT_EQ(registros, enFichero);
    EXPECT_TRUE(fs::is_empty(dir.path().toStdString()));
}

// The reason comes from the system in the interface language, as the rest of the message does.
TEST_F(Registros, AFolderThatCannotBeWrittenFailsAtOnceWithTheReasonInTheInterfaceLanguage)
{
    EscritorPrueba<CFicheroInternet100> escritor(entorno.documento);
    escritor.paginas[201] = {{{"A", 1, "020N", 1}}};
    // Each reason starts with the quote that closes the path, so the test also fixes that the
    // reason comes straight after the file's name.
    const struct {
        char idioma;
        const char* motivo;
    } casos[] = {{'e', "\": no existe el fichero o la carpeta."},
                 {'c', "\": no existeix el fitxer o la carpeta."},
                 {'g', "\": non existe o ficheiro ou o cartafol."},
                 {'v', "\": no existix el fitxer o la carpeta."}};
    for (const auto& [idioma, motivo] : casos) {
        SCOPED_TRACE(idioma);
        ASSERT_TRUE(Recursos().CargaPaquete(paqueteIdioma(idioma)));

        // The folders of the path do not exist, and the writer is not expected to create them.
        EXPECT_EQ(escritor.GrabaFichero(fichero("no/existe/x.100"), 0), 0);

        const std::string& error = escritor.Error();
        EXPECT_NE(error.find("no/existe"), std::string::npos) << error;
        EXPECT_NE(error.find(motivo), std::string::npos) << error;
        // Released in every round, so the next language starts without this one's texts.
        Recursos().LiberaPaquete();
    }
    // An empty name is a failure as well, not a write to some default place.
    EXPECT_EQ(escritor.GrabaFichero("", 0), 0);
}

// A folder that may not be written (read-only: as root the test works as another account) keeps the
// file written before; the failure says it is still there, so it is not taken for this write's, and
// why it could not go, in the interface language.
TEST_F(Registros, AReadOnlyFolderKeepsTheEarlierFileAndTheFailureSaysSo)
{
    const fs::path carpeta = fs::path(dir.path().toStdString()) / "solo-lectura";
    ASSERT_TRUE(fs::create_directory(carpeta));
    const std::string nombre = (carpeta / "x.100").string();
    std::ofstream(nombre) << "anterior";
    // QTemporaryDir creates its folder for the owner alone. The other account used below has to be
    // able to pass through it to reach the inner one.
    ASSERT_EQ(::chmod(dir.path().toUtf8().constData(), 0755), 0);
    // Without write permission on the folder no entry can be added, renamed or removed, whatever
    // the mode of the file itself. The write permission comes back at the end so that the
    // temporary folder can be deleted.
    ASSERT_EQ(::chmod(carpeta.c_str(), 0555), 0);
    EscritorPrueba<CFicheroInternet100> escritor(entorno.documento);
    escritor.paginas[201] = {{{"A", 1, "020N", 1}}};
    // The first text is split after \xAD because the "a" that follows is a hexadecimal digit and
    // would be read as part of the escape. For 'g' and 'v' only the quoted name and the reason are
    // looked for.
    const struct {
        char idioma;
        const char* sigue;
        const char* motivo;
    } casos[] = {{'e',
                  "x.100\" que ya hab\xC3\xAD"
                  "a en la carpeta sigue en ella",
                  "(permiso denegado)"},
                 {'c', "x.100\" que ja hi havia a la carpeta hi continua", "(perm\xC3\xADs denegat)"},
                 {'g', "x.100\"", "(permiso denegado)"},
                 {'v', "x.100\"", "(perm\xC3\xADs denegat)"}};

    for (const auto& [idioma, sigue, motivo] : casos) {
        SCOPED_TRACE(idioma);
        ASSERT_TRUE(Recursos().CargaPaquete(paqueteIdioma(idioma)));
        // Permission bits do not stop root, so under root the folder would be writable and the
        // failure would not happen.
        const bool root = ::geteuid() == 0;
        ASSERT_TRUE(!root || ::seteuid(65534) == 0);
        const int resultado = escritor.GrabaFichero(nombre, 0);
        // Only the effective user was changed, so root can be taken back. It is done right after
        // the write, before the pack is released and the results are checked.
        ASSERT_TRUE(!root || ::seteuid(0) == 0);
        // The checks below read a message already composed during the write, so the pack is no
        // longer needed.
        Recursos().LiberaPaquete();

        EXPECT_EQ(resultado, 0);
        EXPECT_TRUE(fs::exists(nombre));
        EXPECT_NE(escritor.Error().find(sigue), std::string::npos) << escritor.Error();
        EXPECT_NE(escritor.Error().find(motivo), std::string::npos) << escritor.Error();
    }
    ::chmod(carpeta.c_str(), 0755);
}

// A complete file that cannot take its name (a folder has it) says why in the interface language.
TEST_F(Registros, AFileThatCannotTakeItsNameSaysWhyInTheInterfaceLanguage)
{
    EscritorPrueba<CFicheroInternet100> escritor(entorno.documento);
    escritor.paginas[201] = {{{"A", 1, "020N", 1}}};
    // The folder is given content so that it cannot be deleted the way an empty one could. The
    // check on "dentro" after each write shows that a failed write leaves it alone.
    ASSERT_TRUE(std::filesystem::create_directories(fichero("ocupado.100") + "/dentro"));
    // The texts run on past the reason into the advice that follows, so both parts must be in the
    // same language.
    const struct {
        char idioma;
        const char* motivo;
    } casos[] = {{'e', ": es una carpeta. Compruebe"}, {'g', ": \xC3\xA9 un cartafol. Comprobe"}};
    for (const auto& [idioma, motivo] : casos) {
        SCOPED_TRACE(idioma);
        ASSERT_TRUE(Recursos().CargaPaquete(paqueteIdioma(idioma)));

        EXPECT_EQ(escritor.GrabaFichero(fichero("ocupado.100"), 0), 0);

        EXPECT_NE(escritor.Error().find(motivo), std::string::npos) << escritor.Error();
        EXPECT_TRUE(std::filesystem::is_directory(fichero("ocupado.100") + "/dentro"));
        Recursos().LiberaPaquete();
    }
}

TEST(TextoErrorSistema, AnErrorWithoutATextOfItsOwnSaysItsNumber)
{
    EXPECT_EQ(TextoErrorSistema(EACCES), "permiso denegado");
    EXPECT_EQ(TextoErrorSistema(EHOSTDOWN), "error del sistema " + std::to_string(EHOSTDOWN));
    // A failure whose code has the form "errno:" and a number is told with the system error's
    // text; its own English text is not shown.
    EXPECT_EQ(TextoFallo(Fallo{"errno:" + std::to_string(EROFS), "rename: Read-only file system"}),
              "el sistema de ficheros es de s\xC3\xB3lo lectura");
    // Without a code the failure's own text is given as it stands.
    EXPECT_EQ(TextoFallo(Fallo{{}, "sin disco"}), "sin disco");
}

// A remainder of 0 gives 0, not 7: "7" and "14" give 0, while 15 % 7 = 1 gives 6. The empty text
// counts as zero, and 12345678 leaves 2, so its digit is 5.
TEST(DigitoControl, SevenMinusTheRemainderBySevenPointsSkipped)
{
    const struct {
        const char* texto;
        int digito;
    } casos[] = {{"7", 0}, {"1", 6}, {"", 0}, {"14", 0}, {"15", 6}, {"12345678", 7 - 12345678 % 7}};
    for (const auto& c : casos)
        EXPECT_EQ(CFicheroInternet::DigitoControl(c.texto), c.digito) << c.texto;
    EXPECT_EQ(CFicheroInternet::DigitoControl("1.234.567"), CFicheroInternet::DigitoControl("1234567"));
}

TEST(Referencia, IdentificationPartOfTheNif)
{
    EntornoPaginas entorno;
    // Fixes the time for the whole program, so it has to be released before other tests ask for
    // the hour.
    reloj::fija({2001, 5, 10, 9, 14, 29});  // (29 + 1) x (9 + 1) x (14 + 1) = 4500
    // Each body is 9999, eight digits of the identification and the time product in seven places
    // (0004500). X1234567L gives 91234567, a 9 standing in the place of the X; the other two give
    // 12345678, without their letter.
    const struct {
        const char* nif;
        const char* cuerpo;
    } casos[] = {
        {"X1234567L", "9999912345670004500"},
        {"12345678Z", "9999123456780004500"},
        {"A12345678", "9999123456780004500"},
    };
    for (const auto& c : casos) {
        std::strcpy(entorno.documento.m_nifPrimero, c.nif);
        CFicheroInternet100 escritor(entorno.documento);
        ASSERT_EQ(escritor.ConstruyeReferencia(), 1);
        // The check digit is taken from the program's own function, so this test fixes where it
        // stands; its arithmetic is fixed by the DigitoControl test.
        const std::string esperada =
            std::string("Ref.: ") + c.cuerpo + std::to_string(CFicheroInternet::DigitoControl(c.cuerpo));
        EXPECT_EQ(escritor.Referencia.substr(0, esperada.size()), esperada) << c.nif;
        // One character more than body and digit; which letter it is does not matter here.
        EXPECT_EQ(escritor.Referencia.size(), esperada.size() + 1) << "the system letter ends it";
    }
    reloj::libera();
    // With the identification blank there is nothing to build the reference from, and the result
    // must be 0.
    std::memset(entorno.documento.m_nifPrimero, 0, sizeof entorno.documento.m_nifPrimero);
    CFicheroInternet100 escritor(entorno.documento);
    EXPECT_EQ(escritor.ConstruyeReferencia(), 0);
}

// ---- The program's own pages ----

namespace {

// Compares `obtenido` with esperado/<nombre>, or writes it there when NV_REGENERA is set.
void comparaConEsperado(const std::string& obtenido, const std::string& nombre)
{
    const std::string ruta = std::string(NV_SOURCE_DIR) + "/tests/presentacion/esperado/" + nombre;
    // In this mode nothing is compared and the test passes with whatever was obtained, so the
    // files written have to be read through before they are kept.
    if (std::getenv("NV_REGENERA")) {
        std::ofstream(ruta, std::ios::binary) << obtenido;
        return;
    }
    // An ASSERT in a helper leaves the helper alone; the calling test goes on with its own checks.
    ASSERT_TRUE(fs::exists(ruta)) << ruta;
    const std::string esperado = lee(ruta);
    // Catches what the line comparison cannot see, such as a missing CR LF at the very end, which
    // lineas drops.
    EXPECT_EQ(obtenido.size(), esperado.size()) << nombre;
    const auto l1 = lineas(obtenido), l2 = lineas(esperado);
    // Runs to the longer of the two texts and takes missing lines as empty, so each line too many
    // or too few is shown with its number.
    for (std::size_t i = 0; i < std::max(l1.size(), l2.size()); ++i)
        EXPECT_EQ(i < l1.size() ? l1[i] : "", i < l2.size() ? l2[i] : "") << nombre << " line " << i + 1;
}

}  // namespace

TEST_F(Registros, TheDemonstrationIncomeTaxDeclarationGivesItsFile)
{
    // As the program writes it: the declaration calculated.
    entorno.CargaDeclaracion();
    entorno.documento.Calcula(1);
    CFicheroInternet100 escritor(entorno.documento);
    ASSERT_EQ(escritor.GrabaFichero(fichero(), 0), 1) << escritor.Error();
    const std::string texto = lee(fichero());
    comparaConEsperado(texto, "demostracion.100");
    // Every record: model, page in the written set, flag; CR LF at every line end.
    for (const std::string& l : lineas(texto)) {
        if (l.empty())
            continue;
        EXPECT_EQ(l.substr(0, 3), "100");
        // Position 5 is the flag: blank on a page's first sheet, "C" on the sheets that continue
        // it.
        EXPECT_TRUE(l[5] == ' ' || l[5] == 'C') << l.substr(0, 6);
    }
    // lineas splits at CR LF alone and would hide a bare "\n" inside a line, so the ends are
    // counted on the raw text: every "\n", and those with "\r" before them. Equal counts mean
    // there is no bare one.
    std::size_t saltos = 0, finales = 0;
    for (std::size_t i = 0; i < texto.size(); ++i)
        if (texto[i] == '\n') {
            ++saltos;
            finales += i > 0 && texto[i - 1] == '\r';
        }
    // Without this an empty file would pass, with 0 equal to 0.
    EXPECT_GT(saltos, 0u);
    EXPECT_EQ(finales, saltos) << "every line ends in CR LF";
}

TEST_F(Registros, AnEmptyIncomeTaxDeclarationWritesTheAlwaysWrittenPagesAndNoEmptyAmountsPage)
{
    entorno.PonSujetos(false, false, 2);
    CFicheroInternet100 escritor(entorno.documento);
    ASSERT_EQ(escritor.GrabaFichero(fichero(), 0), 1) << escritor.Error();
    // The prefixes include the flag, so "10010 " and "10010C" are different entries. Being a set,
    // it tells that a page is present, not how many records it has.
    std::set<std::string> paginas;
    for (const std::string& l : lineas(lee(fichero())))
        paginas.insert(l.substr(0, 6));
    for (const char* siempre : {"10001 ", "10010 ", "10011 ", "10012 ", "10015 "})
        EXPECT_EQ(paginas.count(siempre), 1u) << siempre;
    // Page 2 holds amounts only: without one it has no data.
    EXPECT_EQ(paginas.count("10002 "), 0u);
}

// The activity pages 203 to 207 of an empty declaration are neither written to the file nor among
// the print's records; a page given data is, in both.
TEST_F(Registros, AnActivityPageIsWrittenAndPrintedOnlyWithData)
{
    namespace E12 = DatosApartadoE12;
    namespace E4 = DatosApartadoE4;
    namespace E5 = DatosApartadoE5;
    namespace F1 = DatosApartadoF1;
    // One round without activity data, then one round for each page, with data for that page
    // alone.
    const struct {
        const char* pagina;  // the record's prefix; null: no page given data
        // Writes straight into the declaration's data block, with no dialog or calculation in
        // between.
        std::function<void(unsigned char*)> pon;
    } casos[] = {
        {nullptr, [](unsigned char*) {}},
        {"10003 ",
         [](unsigned char* b) {
             // Code 2 marks the row as the declarant's, and view 2, set below, is the declarant's,
             // so the row counts for the view being written.
             b[DatosApartadoE1::Posicion.en(E12::actividad(0) + E12::Codigo)] = 2;
             PonDoble(b, DatosApartadoE1::Posicion.en(E12::actividad(0) + E12::Ingreso1), 1000);
         }},
        {"10004 ",
         [](unsigned char* b) {
             // The same row layout as for page 203, at the start of another section: Posicion.en
             // turns a place within the section into one within the block.
             b[DatosApartadoE2::Posicion.en(E12::actividad(0) + E12::Codigo)] = 2;
             PonDoble(b, DatosApartadoE2::Posicion.en(E12::actividad(0) + E12::Ingreso1), 1000);
         }},
        {"10005 ",
         [](unsigned char* b) {
             unsigned char* f = b + E4::Posicion.en(E4::fila(0));
             f[E4::Codigo] = 2;
             const std::int32_t epigrafe = 170;
             // Copied byte by byte because the block is a plain byte array and nothing ensures
             // that this place is aligned for a 32-bit integer.
             std::memcpy(f + E4::Epigrafe, &epigrafe, sizeof epigrafe);
         }},
        {"10006 ",
         [](unsigned char* b) {
             // No amount here: the row's code and subtype are enough for page 206 to have data.
             unsigned char* f = b + E5::Posicion.en(E5::fila(0));
             f[E5::Codigo] = 2;
             const std::int32_t clave = 1;
             std::memcpy(f + E5::Subtipo, &clave, sizeof clave);
         }},
        {"10007 ",
         [](unsigned char* b) {
             b[F1::Posicion.en(F1::fila(0) + F1::Codigo)] = 2;
             PonDoble(b, F1::Posicion.en(F1::fila(0) + F1::Renta), 1000);
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pagina ? c.pagina : "no page with data");
        // Clears the row of the round before, which would otherwise bring its page into this one.
        // The persons and the view are set again after it.
        entorno.documento.BorraDatos();
        entorno.PonSujetos(false, false, 2);
        c.pon(entorno.bloque());
        CFicheroInternet100 escritor(entorno.documento);
        ASSERT_EQ(escritor.GrabaFichero(fichero(), 0), 1) << escritor.Error();
        std::string impresos;
        ASSERT_EQ(escritor.GrabaRegistros(impresos), 1) << escritor.Error();
        // The same checks for both outputs, so the file and the print cannot differ in which
        // activity pages they hold.
        for (const std::string& texto : {lee(fichero()), impresos}) {
            std::set<std::string> paginas;
            for (const std::string& l : lineas(texto))
                paginas.insert(l.substr(0, 6));
            // Checks all five pages, not just the one given data: it must be there and the other
            // four must not. In the round with a null page the && stops before a string would be
            // made from the null pointer.
            for (const char* actividad : {"10003 ", "10004 ", "10005 ", "10006 ", "10007 "})
                EXPECT_EQ(paginas.count(actividad), c.pagina && std::string(c.pagina) == actividad ? 1u : 0u)
                    << actividad;
            // Shows that records were produced, so the round without data does not pass on an
            // empty output.
            EXPECT_EQ(paginas.count("10001 "), 1u);
        }
    }
}

TEST_F(Registros, TheDemonstrationWealthTaxDeclarationGivesItsFile)
{
    C714Doc documento(entorno.contexto);
    documento.PonMoneda('P');
    std::ifstream demo(std::string(NV_SOURCE_DIR) + "/data/demo/declaracion-demo-714.txt");
    std::string error;
    // Fills the document's block directly. No calculation is called here, unlike in the income tax
    // test, so the amounts are those of the description.
    ASSERT_TRUE(DescripcionBloque::lee(demo, documento.bloque(), error)) << error;
    CFicheroInternet714 escritor(documento);
    ASSERT_EQ(escritor.GrabaFichero(fichero("demo.714"), 0), 1) << escritor.Error();
    comparaConEsperado(lee(fichero("demo.714")), "demostracion.714");
}

TEST_F(Registros, EveryAuthoredPageHasSoundFieldOrders)
{
    C714Doc patrimonio(entorno.contexto);
    // Goes through every registered page without writing a file, so unsound orders show up even on
    // a page that the demonstration declarations leave out.
    for (const ClasePagina& c : ClasesPagina()) {
        auto lista = CreaListaPagina(c.pagina);
        ASSERT_TRUE(lista) << c.nombre;
        // Pages from 300 on belong to the wealth tax. The cast gives both branches the common base
        // type, without which the choice between two document types would not compile.
        lista->m_pDocumento = c.pagina >= 300 ? static_cast<CKodalDoc*>(&patrimonio) : &entorno.documento;
        ASSERT_EQ(lista->LoadControlsScaled(c.pagina, 0, 1.0, &entorno.contexto.baseDatosLocal()), 1) << c.nombre;
        const Resultado<int> n = CFicheroInternet::CompruebaOrdenes(*lista);
        EXPECT_TRUE(n.ok()) << (n ? std::string() : n.fallo().texto);
    }
}

namespace {

// Where field `nombre` of page `pagina` lies in its record: after the 6 characters of model, page
// and flag, the fields in their order at their widths.
std::size_t posicionEnRegistro(EntornoPaginas& entorno, int pagina, const std::string& nombre)
{
    auto lista = CreaListaPagina(pagina);
    lista->m_pDocumento = &entorno.documento;
    EXPECT_EQ(lista->LoadControlsScaled(pagina, 0, 1.0, &entorno.contexto.baseDatosLocal()), 1);
    // First the field's own order is looked up by name; the widths can be added up only once it is
    // known, as the controls need not be listed in record order.
    int orden = 0;
    for (int i = 0; i < lista->GetSize(); ++i)
        if (nombre == lista->GetAt(i)->Identifica)
            orden = lista->GetAt(i)->IdInternet;
    // An unknown name leaves the order at 0, and the failure is noted here with the name asked
    // for.
    EXPECT_GT(orden, 0) << nombre;
    // Counts from 0. With the fields of the first test, C has order 3 and lies at 6 + 6 + 3 = 15,
    // where its "N" stands.
    std::size_t posicion = 6;
    for (int i = 0; i < lista->GetSize(); ++i) {
        const ControlDescriptor* d = lista->GetAt(i);
        // Leaves out controls with an order below 1 and those from the wanted field on, which
        // includes the unwritten 999.
        if (d->IdInternet >= 1 && d->IdInternet < orden)
            posicion +=
                std::size_t((d->FmInternet[0] - '0') * 10 + (d->FmInternet[1] - '0') + (d->FmInternet[2] - '0'));
    }
    return posicion;
}

}  // namespace

// The sheet marks of pages 205, 206, 208 and 209 count the rows of the person shown, and each
// person's view writes its own count: the family unit's, the declarant's, the spouse's, the first
// child's.
TEST_F(Registros, EachPersonsViewWritesTheSheetMarksOfItsOwnRows)
{
    namespace E4 = DatosApartadoE4;
    namespace E5 = DatosApartadoE5;
    namespace G1 = DatosApartadoG1;
    namespace G2 = DatosApartadoG2;
    entorno.CargaDeclaracion();
    unsigned char* b = entorno.bloque();
    // Clears the demonstration's own rows in these sections, so the marks come from the rows
    // placed below and nothing else.
    for (const Registro& r : {E4::Posicion, E5::Posicion, G1::Posicion, G2::Posicion})
        std::memset(b + r.offset, 0, r.tamano);
    // Page 205: three activities of the declarant, one of the first child.
    for (int k = 0; k < 4; ++k) {
        unsigned char* f = b + E4::Posicion.en(E4::fila(k));
        // The codes name the row's owner: 2 the declarant, 3 the spouse, 4 the first child.
        f[E4::Codigo] = k < 3 ? 2 : 4;
        const std::int32_t epigrafe = 170 + k;
        std::memcpy(f + E4::Epigrafe, &epigrafe, sizeof epigrafe);
    }
    // Page 206: three farms of the spouse, one of the declarant.
    for (int k = 0; k < 4; ++k) {
        unsigned char* f = b + E5::Posicion.en(E5::fila(k));
        f[E5::Codigo] = k < 3 ? 3 : 2;
        const std::int32_t clave = 1;
        std::memcpy(f + E5::Subtipo, &clave, sizeof clave);
    }
    // Page 208: transfers of the declarant (1), the spouse (4) and the first child (4).
    const unsigned char titulares208[] = {2, 3, 3, 3, 3, 4, 4, 4, 4};
    // Only the owner's byte of each row is set; the rest stays zero from the clearing above. That
    // is enough for the row to be counted.
    for (std::size_t k = 0; k < std::size(titulares208); ++k)
        b[G2::Posicion.en(G2::Grupo1 + G2::TamanoFila1 * k)] = titulares208[k];
    // Page 209, list A: rows of the declarant (7), the spouse (1) and the first child (4).
    const unsigned char titulares209[] = {2, 2, 2, 2, 2, 2, 2, 3, 4, 4, 4, 4};
    for (std::size_t k = 0; k < std::size(titulares209); ++k)
        b[G2::Posicion.en(G2::Grupo2 + G2::TamanoFila2 * k)] = titulares209[k];

    // The marks agree with counting the sheets after the first. At three rows a sheet, page 208
    // has 9 rows for the family unit, so 3 sheets and mark 2, and 4 for the spouse, so 2 sheets
    // and mark 1. On page 209 the rows 12, 7, 1 and 4 give 3, 2, 0 and 1. Pages 205 and 206 agree
    // with two rows a sheet: 3 rows give 1.
    const struct {
        const char* registro;
        int pagina;
        const char* campo;
        const char* marcas;  // views 1 to 4; '-' where the person has no row on the page
    } marcas[] = {
        {"10005 ", 205, "NUMHOJASE4", "11-0"}, {"10006 ", 206, "NUMHOJASE5", "101-"},
        {"10008 ", 208, "NUMHOJASA1", "0000"}, {"10008 ", 208, "NUMHOJASA2", "2011"},
        {"10009 ", 209, "NUMHOJASAD", "3201"},
    };
    for (int vista = 1; vista <= 4; ++vista) {
        SCOPED_TRACE("view " + std::to_string(vista));
        // Only the view changes between rounds; the rows in the block stay the same, so any
        // difference in the marks comes from whose rows are counted.
        entorno.PonSujetos(true, true, vista);
        CFicheroInternet100 escritor(entorno.documento);
        ASSERT_EQ(escritor.GrabaFichero(fichero(), 0), 1) << escritor.Error();
        const std::vector<std::string> registros = lineas(lee(fichero()));
        for (const auto& m : marcas) {
            const char esperada = m.marcas[vista - 1];
            // The prefix ends in the blank flag, so this finds the page's first sheet and passes
            // over those marked "C".
            const auto r = std::find_if(registros.begin(), registros.end(),
                                        [&](const std::string& l) { return l.rfind(m.registro, 0) == 0; });
            // Nothing is asked of a page on which the person has no row, not even that it is
            // missing.
            if (esperada == '-')
                continue;
            // Both this and the length check stop the test before the record is read through an
            // invalid iterator or past its end.
            ASSERT_NE(r, registros.end()) << m.registro;
            const std::size_t p = posicionEnRegistro(entorno, m.pagina, m.campo);
            ASSERT_LT(p, r->size());
            // Compares a single character, so the mark is taken to be one digit wide; a wider
            // field would need its whole width compared.
            EXPECT_EQ((*r)[p], esperada) << m.campo;
        }
    }
}
