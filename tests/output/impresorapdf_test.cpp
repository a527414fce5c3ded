// The PDF a print writes: a private temporary beside it while the pages are drawn, the file in its
// place with the mode of the user's new files when complete, and what a killed print left for that name removed when the next one starts.
#include "entornocodigo.h"

#include <platform/base/temporaljunto.h>
#include <platform/ui/cimpresora.h>
#include <platform/ui/crecursos.h>

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The temporaries of `nombre` in `carpeta`, with their modes.
std::map<std::string, fs::perms> temporalesDe(const fs::path& carpeta, const std::string& nombre)
{
    std::map<std::string, fs::perms> r;
    for (const auto& e : fs::directory_iterator(carpeta))
        if (EsNombreTemporalJunto(e.path().filename().string(), nombre))
            r[e.path().filename().string()] = e.status().permissions() & fs::perms::all;
    return r;
}

std::string leePdf(const fs::path& ruta)
{
    std::ostringstream s;
    s << std::ifstream(ruta, std::ios::binary).rdbuf();
    return s.str();
}

}  // namespace

TEST(ImpresoraPdf, DrawsIntoAPrivateTemporaryAndClearsWhatAKilledPrintLeft)
{
    EntornoCodigo entorno;  // the application the PDF writer's fonts need
    const mode_t mascara = ::umask(027);
    QTemporaryDir dir;
    const fs::path carpeta = dir.path().toStdString();
    const std::vector<std::string> ajenos = {".Juan.pdf.~nvMuErT", "Juan.pdf.~nvMuErT0", ".Ana.pdf.~nvMuErT0"};
    for (const std::string& n : ajenos)
        std::ofstream(carpeta / n) << "del usuario";
    std::ofstream(carpeta / ".Juan.pdf.~nvMuErT0") << "%PDF de una impresion interrumpida";
    CImpresora impresora(ImpresoraPdf((carpeta / "Juan.pdf").string()));

    ASSERT_TRUE(impresora.StartDoc("DEMO")) << impresora.error();

    const auto durante = temporalesDe(carpeta, "Juan.pdf");
    ASSERT_EQ(durante.size(), 1u) << "one temporary, the one being drawn";
    EXPECT_NE(durante.begin()->first, ".Juan.pdf.~nvMuErT0");
    EXPECT_EQ(durante.begin()->second, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(carpeta / "Juan.pdf"));
    ASSERT_TRUE(impresora.StartPage());
    impresora.painter().drawText(100, 100, QStringLiteral("Juan"));
    ASSERT_TRUE(impresora.EndPage());
    const bool terminado = impresora.EndDoc();
    ::umask(mascara);
    ASSERT_TRUE(terminado) << impresora.error();

    EXPECT_EQ(leePdf(carpeta / "Juan.pdf").rfind("%PDF", 0), 0u);
    // In place it is the user's new file, as any program's under the umask (here 027).
    EXPECT_EQ(fs::status(carpeta / "Juan.pdf").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(temporalesDe(carpeta, "Juan.pdf").empty());
    for (const std::string& n : ajenos)
        EXPECT_EQ(leePdf(carpeta / n), "del usuario") << n;
}

// A complete PDF that cannot take its name (a folder has it) says why, in the interface language as
// the rest of the message.
TEST(ImpresoraPdf, AFileThatCannotTakeItsNameSaysWhyInTheInterfaceLanguage)
{
    EntornoCodigo entorno;
    QTemporaryDir dir;
    const fs::path carpeta = dir.path().toStdString();
    ASSERT_TRUE(fs::create_directories(carpeta / "Ocupado.pdf" / "dentro"));
    const struct {
        char idioma;
        const char* motivo;
    } casos[] = {{'e', "Ocupado.pdf: es una carpeta. Compruebe el disco"},
                 {'c', "Ocupado.pdf: \xC3\xA9s una carpeta. Comproveu el disc"},
                 {'g', "Ocupado.pdf: \xC3\xA9 un cartafol. Comprobe o disco"},
                 {'v', "Ocupado.pdf: \xC3\xA9s una carpeta. Comproveu el disc"}};

    for (const auto& [idioma, motivo] : casos) {
        SCOPED_TRACE(idioma);
        ASSERT_TRUE(Recursos().CargaPaquete(std::string(NV_SOURCE_DIR "/data/ui/idiomas/zq00w__") + idioma + ".lng"));
        CImpresora impresora(ImpresoraPdf((carpeta / "Ocupado.pdf").string()));
        ASSERT_TRUE(impresora.StartDoc("DEMO")) << impresora.error();
        ASSERT_TRUE(impresora.StartPage());
        ASSERT_TRUE(impresora.EndPage());
        const bool terminado = impresora.EndDoc();
        Recursos().LiberaPaquete();

        EXPECT_FALSE(terminado);
        EXPECT_NE(impresora.error().find(motivo), std::string::npos) << impresora.error();
        EXPECT_TRUE(fs::is_directory(carpeta / "Ocupado.pdf" / "dentro"));
    }
}
