// The data-code tool prints a PDF; rasterised at 300 dpi, an independent decoder reads it back.
#include "entornocodigo.h"
#include "lectorcodigos.h"

#include <gtest/gtest.h>

#include <tests/common/citashell.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary directory, removed afterwards, and locates the tool and the
// sample records. The environment variables win over the paths compiled in.
class ImpresionCodigo : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string plantilla = (fs::temp_directory_path() / "nv-codigo-XXXXXX").string();
        // mkdtemp replaces the X's in the string itself, so m_dir can only be taken from it
        // afterwards.
        ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
        m_dir = plantilla;
        const char* b = std::getenv("NV_BINARY_DIR");
        m_binarios = b ? b : NV_BINARY_DIR;
        const char* f = std::getenv("NV_SOURCE_DIR");
        m_registros = std::string(f ? f : NV_SOURCE_DIR) + "/tests/output/registros100.txt";
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // The command goes through the shell, so callers quote their paths. The result is a status
    // from std::system, compared only with zero.
    int ejecuta(const std::string& orden) { return std::system((orden + " >/dev/null 2>&1").c_str()); }

    fs::path m_dir;
    std::string m_binarios, m_registros;
};

TEST_F(ImpresionCodigo, PrintedPagesDecodeToTheDataTextAndTheReceipt)
{
    const std::string pdf = (m_dir / "codigo.pdf").string();
    ASSERT_EQ(ejecuta(citaShell(m_binarios + "/bin/codigodatos") + " --registros " + citaShell(m_registros) +
                      " --nif 12345678Z --justificante 0000000012345 --ppp 300 -o " + citaShell(pdf)),
              0);
    // pdftoppm adds the page number to the prefix, which gives the hoja-1.png and hoja-2.png read
    // below.
    ASSERT_EQ(ejecuta("pdftoppm -r 300 -png " + citaShell(pdf) + " " + citaShell((m_dir / "hoja").string())), 0);

    // The same records through the same code, in this process.
    EntornoCodigo e;
    // Same receipt as on the command line; the NIF given there matches the one EntornoCodigo sets.
    e.trabajo.Justificante = e.trabajo.JustificanteCodigo = "0000000012345";
    std::ifstream fichero(m_registros, std::ios::binary);
    std::ostringstream registros;
    registros << fichero.rdbuf();
    ASSERT_EQ(e.codigo.ConstruyeDatosCodigo(registros.str()), 0);

    const auto codigo = leeCodigos(QImage(QString::fromStdString((m_dir / "hoja-1.png").string())));
    ASSERT_EQ(codigo.size(), 1u);
    EXPECT_EQ(codigo[0].formato, "PDF417");
    std::string error;
    EXPECT_EQ(textoDelFlujo(codigo[0].bytes, error), e.codigo.TextoCodigo);
    EXPECT_EQ(error, "");
    // The NIF follows the ten characters of the model and the six of the length, hence offset 16.
    EXPECT_EQ(codigo[0].bytes.substr(16, 9), "12345678Z");

    const auto tira = leeCodigos(QImage(QString::fromStdString((m_dir / "hoja-2.png").string())));
    ASSERT_EQ(tira.size(), 1u);
    // The strip carries 21011 followed by the 13 digits of the receipt.
    EXPECT_EQ(tira[0].bytes, "210110000000012345");
}

TEST_F(ImpresionCodigo, ACodeThatCannotBePrintedLeavesNoFile)
{
    const std::string pdf = (m_dir / "codigo.pdf").string();

    // The database named here does not exist, which is what makes the tool fail.
    EXPECT_NE(ejecuta(citaShell(m_binarios + "/bin/codigodatos") + " --registros " + citaShell(m_registros) +
                      " --datlocal " + citaShell((m_dir / "no-existe.mdb").string()) + " -o " + citaShell(pdf)),
              0);

    EXPECT_FALSE(fs::exists(pdf));
}

}  // namespace
