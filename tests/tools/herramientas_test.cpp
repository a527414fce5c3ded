// renderpagina, liquida and mkpaginas as a user runs them: --help on standard output with exit
// status 0, errors on standard error that name what is wrong, and every example of the README run
// as written from a checkout (build/ standing for this build).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <tests/common/citashell.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Outcome of one command line. An estado of -1 means that the shell did not end with an exit
// status of its own, so it differs from every status the tests expect.
struct Salida {
    int estado = -1;
    std::string salida, errores;
};

// Reads in binary, so that images and blocks can be compared byte for byte. A file that cannot be
// opened gives an empty string, the same as an empty file: callers that compare contents have to
// check for emptiness first.
std::string leeFichero(const fs::path& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// A checkout as the README sees it: build/ is this build, data/ and tests/ the sources.
class Checkout {
public:
    // Builds the tree in a fresh temporary directory, under TMPDIR when that is set and not empty,
    // otherwise under /tmp. The three links let relative paths such as data/demo/x resolve as they
    // would in a real checkout, while files a command writes to its current directory stay in the
    // temporary one. Whatever is written below build/, data/, tests/ or tools/ lands in the real
    // directories.
    Checkout()
    {
        char plantilla[] = "/tmp/nv-herramientas-XXXXXX";
        const char* base = std::getenv("TMPDIR");
        std::string p = base && *base ? std::string(base) + "/nv-herramientas-XXXXXX" : plantilla;
        // mkdtemp replaces the six X in place, so it needs a writable buffer ending in a zero
        // byte, which copying the characters alone does not give.
        std::vector<char> buffer(p.begin(), p.end());
        buffer.push_back('\0');
        m_raiz = ::mkdtemp(buffer.data());
        fs::create_directory_symlink(NV_BINARY_DIR, m_raiz / "build");
        for (const char* carpeta : {"data", "tests", "tools"})
            fs::create_directory_symlink(fs::path(NV_SOURCE_DIR) / carpeta, m_raiz / carpeta);
    }
    ~Checkout()
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        // remove_all deletes the symbolic links themselves and does not follow them, so the build
        // and the sources stay.
        std::error_code ec;
        fs::remove_all(m_raiz, ec);
    }

    // Runs a command line with the shell in the checkout.
    Salida Ejecuta(const std::string& orden) const
    {
        // Both files are truncated by each run, so the texts are read into the result before
        // returning. Test files placed in the root need other names.
        const fs::path out = m_raiz / "salida.txt", err = m_raiz / "errores.txt";
        // The redirections come last and so apply to the last command of orden: in "printf ... |
        // build/bin/liquida -" it is liquida's output that is captured. With && nothing runs if
        // the change of directory fails, and the status is then not zero.
        const std::string linea = "cd " + citaShell(m_raiz.string()) + " && " + orden + " >" + citaShell(out.string()) +
                                  " 2>" + citaShell(err.string());
        // system returns a wait status, not the exit code: an exit with 2 has to be unpacked with
        // WEXITSTATUS. For a pipeline it is the status of its last command.
        const int r = std::system(linea.c_str());
        Salida s;
        s.estado = WIFEXITED(r) ? WEXITSTATUS(r) : -1;
        s.salida = leeFichero(out);
        s.errores = leeFichero(err);
        return s;
    }
    const fs::path& raiz() const { return m_raiz; }

private:
    fs::path m_raiz;
};

// The commands of README.md: indented lines that run one of the tools.
std::vector<std::string> ejemplosReadme()
{
    // A line is taken when it begins with exactly four spaces followed by a tool's path, and loses
    // those spaces: "    build/bin/liquida x" becomes "build/bin/liquida x". No path is the
    // beginning of another, so a line is added once at most. An unreadable README gives an empty
    // list.
    std::vector<std::string> ordenes;
    std::istringstream readme(leeFichero(fs::path(NV_SOURCE_DIR) / "README.md"));
    std::string linea;
    while (std::getline(readme, linea))
        for (const char* herramienta : {"build/bin/liquida", "build/bin/renderpagina", "build/bin/mkpaginas"})
            if (linea.rfind(std::string("    ") + herramienta, 0) == 0)
                ordenes.push_back(linea.substr(4));
    return ordenes;
}

}  // namespace

TEST(Herramientas, HelpGoesToStandardOutputAndEndsWithZero)
{
    const Checkout checkout;
    for (const char* herramienta : {"liquida", "renderpagina", "mkpaginas"}) {
        const Salida s = checkout.Ejecuta(std::string("build/bin/") + herramienta + " --help");

        EXPECT_EQ(s.estado, 0) << herramienta;
        // rfind with position 0 only tries the start of the text, so the usage line must be the
        // very first thing printed.
        EXPECT_EQ(s.salida.rfind(std::string("uso: ") + herramienta, 0), 0u) << herramienta << ": " << s.salida;
        EXPECT_TRUE(s.errores.empty()) << herramienta << ": " << s.errores;
    }
}

TEST(Herramientas, ErrorsNameWhatIsWrong)
{
    // A command, the exit status it must end with, and a fragment that its standard error must
    // contain.
    struct Caso {
        std::string orden;
        int estado;
        std::string nombra;
    };
    // The status depends on the tool as well as the mistake: a missing input file is 2 for liquida
    // but 1 for renderpagina, whose bad or incomplete options give 2. Accented letters are written
    // as UTF-8 bytes; a hexadecimal escape swallows any hex digit after it, so "\xBAn" works only
    // because n is not one.
    const Caso casos[] = {
        {"build/bin/liquida", 2, "falta el fichero"},
        {"build/bin/liquida --bloquear x", 2, "--bloquear"},
        {"build/bin/liquida no-existe.txt", 2, "no existe el fichero no-existe.txt"},
        {"build/bin/liquida vacio.txt", 2, "vacio.txt no describe ning\xC3\xBAn campo"},
        {"build/bin/liquida comentarios.txt", 2, "comentarios.txt no describe ning\xC3\xBAn campo"},
        {"build/bin/liquida - </dev/null", 2, "la entrada est\xC3\xA1ndar no describe ning\xC3\xBAn campo"},
        {"build/bin/liquida data/demo/declaracion-demo.txt --bloque", 2, "--bloque"},
        {"build/bin/renderpagina --pagina 201 -o x.png", 2, "--datlocal"},
        {"build/bin/renderpagina --datlocal build/data/DatLocal.mdb --pagina dos -o x.png", 2, "dos"},
        {"build/bin/renderpagina --datlocal no-existe.mdb --pagina 201 -o x.png", 1, "no-existe.mdb"},
        {"build/bin/renderpagina --datlocal build/data/DatLocal.mdb --pagina 299 -o x.png", 1, "data/pages/299.pag"},
        {"build/bin/renderpagina --datlocal build/data/DatLocal.mdb --pagina 201 --zum 2 -o x.png", 2, "--zum"},
        {"build/bin/renderpagina --datlocal build/data/DatLocal.mdb --pagina 201 --ventana -o x.png", 2, "--ventana"},
        {"build/bin/mkpaginas filas", 2, "carpeta"},
        {"build/bin/liquida data/demo", 2, "carpeta"},
        {"build/bin/renderpagina --datlocal build/data/DatLocal.mdb --pagina 201 --zoom abc -o x.png", 2, "abc"},
        {"build/bin/renderpagina --datlocal build/data/DatLocal.mdb --pagina 201 --zoom 2 -o x.png", 2, "1.25"},
        {"build/bin/renderpagina --datlocal build/data/DatLocal.mdb --pagina 201 --idioma x -o x.png", 2,
         "e, c, g o v"},
        {"build/bin/renderpagina --datlocal build/data/DatLocal.mdb --pagina 201 --ancho -5 -o x.png", 2, "-5"},
        {"build/bin/renderpagina --datlocal build/data/DatLocal.mdb --pagina 201 --ancho 10px -o x.png", 2, "10px"},
        {"build/bin/renderpagina --datlocal build/data/DatLocal.mdb --pagina 201 --declaracion "
         "data/demo/declaracion-demo.txt --vista 9 -o x.png",
         2, "de 1 a 5"},
        {"build/bin/renderpagina --datlocal build/data/DatLocal.mdb --pagina 201 --vista 2 -o x.png", 2,
         "--declaracion"},
        {"build/bin/renderpagina --datlocal build/data/DatLocal.mdb --pagina 201 --declaracion data/demo -o x.png", 2,
         "carpeta"},
        {"build/bin/renderpagina --datlocal build/data/DatLocal.mdb --pagina 201 --declaracion no-existe.txt -o x.png",
         1, "no existe el fichero no-existe.txt"},
        {"build/bin/renderpagina --datlocal build/data/DatLocal.mdb --pagina 201 --declaracion "
         "data/demo/declaracion-demo-714.txt -o x.png",
         2, "modelo 714 y la p\xC3\xA1gina 201 es del modelo 100"},
        {"build/bin/renderpagina --datlocal build/data/DatLocal.mdb --pagina 302 --declaracion "
         "data/demo/declaracion-demo.txt -o x.png",
         2, "modelo 100 y la p\xC3\xA1gina 302 es del modelo 714"},
        {"build/bin/renderpagina --datlocal build/data/DatLocal.mdb --pagina 301 --declaracion "
         "data/demo/declaracion-demo-714.txt --vista 2 -o x.png",
         2, "--vista"},
    };
    const Checkout checkout;
    // Each temporary stream closes at the end of its statement, so the files are complete on disk
    // before a command reads them.
    std::ofstream(checkout.raiz() / "vacio.txt");
    std::ofstream(checkout.raiz() / "comentarios.txt") << "# sin campos\n\n   # tampoco\n";
    for (const Caso& c : casos) {
        const Salida s = checkout.Ejecuta(c.orden);

        EXPECT_EQ(s.estado, c.estado) << c.orden;
        EXPECT_NE(s.errores.find(c.nombra), std::string::npos) << c.orden << ": " << s.errores;
        EXPECT_TRUE(s.salida.empty()) << c.orden << ": " << s.salida;
        // The checkout is shared by all the cases, so an image left by one would also make the
        // later ones fail here.
        EXPECT_FALSE(fs::exists(checkout.raiz() / "x.png")) << c.orden;
    }
}

TEST(Herramientas, EveryExampleOfTheReadmeRunsAsWritten)
{
    const std::vector<std::string> ordenes = ejemplosReadme();
    // Without this minimum, a README whose examples were no longer recognised would pass with
    // nothing run.
    ASSERT_GE(ordenes.size(), 3u) << "the README shows liquida, renderpagina and its help";
    // One checkout serves all the examples, in README order, so a file written by one is there for
    // the next.
    const Checkout checkout;
    for (const std::string& orden : ordenes) {
        const Salida s = checkout.Ejecuta(orden);

        EXPECT_EQ(s.estado, 0) << orden << "\n" << s.errores;
    }
}

// Every row of a table starts its figures in the same column, whatever the length of its title.
TEST(Herramientas, TheResultsOfBothFormsAreAlignedInColumns)
{
    const Checkout checkout;
    for (const char* demo : {"declaracion-demo.txt", "declaracion-demo-714.txt"}) {
        const Salida s = checkout.Ejecuta(std::string("build/bin/liquida data/demo/") + demo);
        ASSERT_EQ(s.estado, 0) << s.errores;

        std::istringstream lineas(s.salida);
        std::string linea;
        // Zero means not measured yet: the first line sets the width in bytes and the others must
        // equal it. The loop ends at the first blank line, so only the first table is measured.
        std::size_t ancho = 0;
        int filas = 0;
        while (std::getline(lineas, linea) && !linea.empty()) {
            if (ancho == 0)
                ancho = linea.size();
            EXPECT_EQ(linea.size(), ancho) << demo << ": " << linea;
            ++filas;
        }
        EXPECT_GE(filas, 10) << demo << ": the heading and the results\n" << s.salida;
        // The leading line break in the searched text ties the title to the start of a line.
        if (std::string(demo) == "declaracion-demo.txt") {
            EXPECT_NE(s.salida.find("\nResultado con importes pag. 212 "), std::string::npos) << s.salida;
        }
    }
}

// A wealth-tax page drawn over the wealth-tax demonstration shows its values: not the page drawn
// without a declaration.
TEST(Herramientas, AWealthTaxPageIsDrawnWithTheValuesOfAWealthTaxDeclaration)
{
    const Checkout checkout;
    for (const char* pagina : {"301", "302"}) {
        const std::string orden =
            std::string("build/bin/renderpagina --datlocal build/data/DatLocal.mdb --pagina ") + pagina;
        // The two commands differ only in the declaration and the output name, so a difference
        // between the images comes from the declaration.
        const Salida vacia = checkout.Ejecuta(orden + " -o vacia.png");
        const Salida llena = checkout.Ejecuta(orden + " --declaracion data/demo/declaracion-demo-714.txt -o llena.png");

        ASSERT_EQ(vacia.estado, 0) << vacia.errores;
        ASSERT_EQ(llena.estado, 0) << llena.errores;
        // The same encoder writes the same pixels to the same bytes.
        const std::string sin = leeFichero(checkout.raiz() / "vacia.png");
        const std::string con = leeFichero(checkout.raiz() / "llena.png");
        // A missing image reads as empty and would differ from the other one, so the comparison
        // below means something only after both checks.
        ASSERT_FALSE(sin.empty());
        ASSERT_FALSE(con.empty());
        EXPECT_NE(con, sin) << "page " << pagina << " drawn without the declaration's values";
    }
}

TEST(Herramientas, TheDemonstrationDeclarationShowsOnlyTheColumnsOfWhoTakesPart)
{
    const Checkout checkout;

    const Salida s = checkout.Ejecuta("build/bin/liquida data/demo/declaracion-demo.txt");

    // The pattern below expects five columns: a dash, -34.320, and three more dashes. The dash
    // before 34 belongs to the figure, as no space separates them.
    ASSERT_EQ(s.estado, 0) << s.errores;
    // A single declarant: no joint declaration, no spouse, no children.
    EXPECT_TRUE(std::regex_search(s.salida, std::regex("Cuota diferencial +- +-34\\.320 +- +- +-\n"))) << s.salida;
    EXPECT_NE(s.salida.find("Conjunta: la declaracion conjunta"), std::string::npos) << s.salida;
}

// A description of a wealth-tax block runs the wealth-tax calculation; its texts are written in
// Windows-1252, as the declaration keeps them.
TEST(Herramientas, AWealthTaxDescriptionGivesItsQuotaAndItsBlock)
{
    const Checkout checkout;

    const Salida s = checkout.Ejecuta("build/bin/liquida data/demo/declaracion-demo-714.txt");
    // The shell's printf turns the octal escapes \303\221 into the two UTF-8 bytes of Ñ. The
    // description goes in through standard input, and the block is written in the checkout's root.
    const Salida bloque = checkout.Ejecuta(
        "printf 'DatosPaginaUnoPatrimonio+138 = \"MU\\303\\221OZ\"\\n' | build/bin/liquida - --bloque bloque.bin");

    ASSERT_EQ(s.estado, 0) << s.errores;
    EXPECT_TRUE(std::regex_search(s.salida, std::regex("Base liquidable +7\\.000\\.000\n"))) << s.salida;
    EXPECT_TRUE(std::regex_search(s.salida, std::regex("Cuota a ingresar +14\\.000\n"))) << s.salida;
    ASSERT_EQ(bloque.estado, 0) << bloque.errores;
    const std::string datos = leeFichero(checkout.raiz() / "bloque.bin");
    // The size is asserted first because substr throws when its start lies past the end. The name
    // is read at 6128 + 138 = 6266: in Windows-1252 it takes five bytes, Ñ being D1, and the sixth
    // is the closing zero. Left in UTF-8 it would fill all six bytes and the comparison would
    // fail.
    ASSERT_EQ(datos.size(), 21960u);
    EXPECT_EQ(datos.substr(6128 + 138, 6), std::string("MU\xD1OZ") + '\0');
}
