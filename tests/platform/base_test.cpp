/*
 * Checks the small base helpers against exact bytes and real files: fixed-width text fields,
 * Windows-1252 conversion, INI-style profiles, temporary files and the log. The profile tests
 * share a fixture that gives them a folder of their own and reads the file back without the
 * profile functions, which is how they tell a write held in memory from one on disk. Inode numbers
 * reveal whether a file was replaced. The log test fixes the clock for its exact comparison and
 * must release it again, as that setting outlives the call.
 */
#include <platform/base/archivotemporal.h>
#include <platform/base/campos.h>
#include <platform/base/cp1252.h>
#include <platform/base/perfil.h>
#include <platform/base/registro.h>
#include <platform/base/reloj.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

TEST(Campos, PadsCutsAndReadsBack)
{
    char buf[8];
    campos::pon(buf, sizeof buf, "abc");
    // The field fills all 8 bytes and has no terminator, so the string is built with an explicit
    // length.
    EXPECT_EQ(std::string(buf, 8), "abc     ");
    campos::pon(buf, sizeof buf, "abcdefghijk");
    EXPECT_EQ(std::string(buf, 8), "abcdefgh");
    // Reading ends at the zero byte even though the length given is 7, and then drops the trailing
    // spaces: "ab  " gives "ab".
    EXPECT_EQ(campos::lee("ab  \0zz", 7), "ab");
    // A leading space is enough to count as blank, whatever follows it; an empty string counts
    // too, and "x " does not.
    EXPECT_TRUE(campos::esBlanco(" x"));
    EXPECT_TRUE(campos::esBlanco(std::string(1, '\0').c_str()));
    EXPECT_FALSE(campos::esBlanco("x "));
    EXPECT_EQ(campos::ajusta("abc", 5), "abc  ");
}

TEST(Cp1252, RoundTripsEveryAssignedByte)
{
    std::string todos;
    // Zero is left out. The range includes the five bytes Windows-1252 leaves unassigned, such as
    // 0x81, so those must survive the round trip as well.
    for (int b = 1; b < 256; ++b)
        todos += static_cast<char>(b);
    EXPECT_EQ(cp1252::desdeUtf8(cp1252::aUtf8(todos)), todos);
}

TEST(Cp1252, ConvertsTheHighRange)
{
    EXPECT_EQ(cp1252::aUtf8("\x80"), "\u20AC");
    EXPECT_EQ(cp1252::aUtf8("A\xD1o"), "A\u00D1o");
    EXPECT_EQ(cp1252::desdeUtf8("\u2122\u00B7"), "\x99\xB7");
    // A character with no Windows-1252 byte becomes one question mark, and so does a UTF-8
    // sequence cut off after its lead byte.
    EXPECT_EQ(cp1252::desdeUtf8("\u4E2D"), "?");
    EXPECT_EQ(cp1252::desdeUtf8(std::string("a\xC3", 2)), "a?");
}

class PerfilTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time out of each other's folder.
        // The profile file is not created here, so a test can start without one.
        m_dir = fs::temp_directory_path() / ("perfil-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        m_ruta = (m_dir / "PRUEBA.INI").string();
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string contenido() const
    {
        std::ifstream in(m_ruta);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path m_dir;
    std::string m_ruta;
};

TEST_F(PerfilTest, KeepsOrderCommentsBackslashesAndUnknownKeys)
{
    // The temporary stream closes at the end of the statement, so the text is on file before the
    // first read.
    std::ofstream(m_ruta)
        << "; comentario\r\n[Directorios]\r\nDirBase=c:\\ORVA\\\r\nOtra=1\r\n\r\n[Aspecto]\r\nZoom=1.0\r\n";

    // Section and key are found regardless of case, and the final backslash is kept as text, not
    // taken as an escape or a line continuation.
    EXPECT_EQ(GetProfileString(m_ruta, "directorios", "DIRBASE", "x"), "c:\\ORVA\\");
    EXPECT_TRUE(WriteProfileString(m_ruta, "Aspecto", "Zoom", "1.25"));
    EXPECT_TRUE(WriteProfileInt(m_ruta, "Directorios", "Nueva", 7));
    EXPECT_TRUE(WriteProfileString(m_ruta, "Inicio", "Introduccion", "TRUE"));

    // A changed key stays in its place, a new key goes after the last one of its section and
    // before the blank line, and a new section goes at the end after a blank line.
    EXPECT_EQ(
        contenido(),
        "; comentario\r\n[Directorios]\r\nDirBase=c:\\ORVA\\\r\nOtra=1\r\nNueva=7\r\n\r\n[Aspecto]\r\nZoom=1.25\r\n"
        "\r\n[Inicio]\r\nIntroduccion=TRUE\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(m_ruta.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(PerfilTest, MissingFileAndBadNumbersGiveDefaults)
{
    EXPECT_EQ(GetProfileString(m_ruta, "A", "B", "def"), "def");
    EXPECT_EQ(GetProfileInt(m_ruta, "A", "B", 42), 42);
    WriteProfileString(m_ruta, "A", "B", "abc");
    // Text that is not a number yields the default, as a missing key does; a negative number is
    // read as such.
    EXPECT_EQ(GetProfileInt(m_ruta, "A", "B", 42), 42);
    WriteProfileString(m_ruta, "A", "B", "-12");
    EXPECT_EQ(GetProfileInt(m_ruta, "A", "B", 42), -12);
}

// A batch keeps the writes in memory, where the reads find them, and saves each file once at its
// end; what another program wrote in the meantime stays, and a file the writes leave as it was is
// not written again.
TEST_F(PerfilTest, ABatchSavesOnceAtItsEndWhatChanged)
{
    std::ofstream(m_ruta) << "[A]\r\nB=1\r\n";
    // Gives the inode number, or 0 without a file. A save that puts a new file in place changes
    // it, while writing into the existing file would not.
    const auto inodo = [this] {
        struct stat st {};
        return ::stat(m_ruta.c_str(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const ino_t original = inodo();
    {
        LotePerfil lote;
        {
            // The inner batch ends first and must not save: the checks after it still find the old
            // text on disk.
            LotePerfil anidado;
            EXPECT_TRUE(WriteProfileString(m_ruta, "A", "B", "2"));
            EXPECT_TRUE(WriteProfileInt(m_ruta, "C", "D", 3));
        }
        EXPECT_EQ(GetProfileString(m_ruta, "A", "B", ""), "2");
        EXPECT_EQ(GetProfileInt(m_ruta, "C", "D", 0), 3);
        EXPECT_EQ(contenido(), "[A]\r\nB=1\r\n") << "nothing reaches the file before the batch ends";
        // Written past the profile functions while the batch is pending. The save must merge into
        // the file as it then stands, so the line E stays beside the new B=2.
        std::ofstream(m_ruta, std::ios::app) << "E=otro programa\r\n";
    }
    EXPECT_EQ(contenido(), "[A]\r\nB=2\r\nE=otro programa\r\n\r\n[C]\r\nD=3\r\n");
    EXPECT_NE(inodo(), original);

    const ino_t guardado = inodo();
    {
        LotePerfil lote;
        // B passes through 9 but ends at the 2 already on file, and D is 3 already, so the batch
        // is judged by its final values, not by the number of writes.
        WriteProfileString(m_ruta, "A", "B", "9");
        WriteProfileString(m_ruta, "A", "B", "2");
        WriteProfileInt(m_ruta, "C", "D", 3);
    }
    EXPECT_EQ(inodo(), guardado) << "writes that change nothing leave the file alone";

    const std::string nuevo = (m_dir / "NUEVO.INI").string();
    {
        LotePerfil lote;
        WriteProfileString(nuevo, "Inicio", "Introduccion", "FALSE");
    }
    EXPECT_EQ(GetProfileString(nuevo, "Inicio", "Introduccion", ""), "FALSE");
    WriteProfileString(m_ruta, "A", "B", "sin lote");
    EXPECT_EQ(contenido(), "[A]\r\nB=sin lote\r\nE=otro programa\r\n\r\n[C]\r\nD=3\r\n")
        << "without a batch a write saves at once";
}

TEST(ArchivoTemporal, IsPrivateUniqueAndRemoved)
{
    // Declared outside the block so that the path can still be checked once the destructors have
    // run.
    std::string ruta;
    {
        ArchivoTemporal a("IMP"), b("IMP");
        ASSERT_TRUE(a.valido());
        EXPECT_NE(a.ruta(), b.ruta());
        ruta = a.ruta();
        struct stat st {};
        ASSERT_EQ(::stat(ruta.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_NE(fs::path(ruta).filename().string().find("IMP"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(ruta));
}

TEST(Registro, AppendsOneTimestampedLinePerEntryToAPrivateFile)
{
    // Despite its name this is a file, used for its unique path; the log stands beside it with
    // ".log" added.
    ArchivoTemporal carpeta("reg");
    const std::string ruta = carpeta.ruta() + ".log";
    reloj::fija({2001, 3, 4, 5, 6, 7});
    const CRegistro registro(ruta);

    EXPECT_TRUE(registro.Anota("abrir (DatRed.mdb)", "database is locked"));
    // The line break in the message becomes a space, which keeps each entry on one line.
    EXPECT_TRUE(registro.Anota("leer", "primera\nsegunda"));
    reloj::libera();

    std::ifstream f(ruta);
    std::stringstream leido;
    leido << f.rdbuf();
    EXPECT_EQ(leido.str(),
              "2001-03-04 05:06:07 abrir (DatRed.mdb): database is locked\n"
              "2001-03-04 05:06:07 leer: primera segunda\n");
    struct stat st {};
    ASSERT_EQ(::stat(ruta.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(registro.Anota("otra vez", "x"));
    // The clock runs freely again, so the stamp's text is unknown; its width is fixed, and the
    // size can be compared with that of a sample line.
    EXPECT_EQ(fs::file_size(ruta), leido.str().size() + std::string("2001-03-04 05:06:07 otra vez: x\n").size())
        << "appended, never rewritten";
    // The temporary file removes only its own path, so the log has to be deleted here.
    fs::remove(ruta);
    // The path goes through a regular file as if it were a folder, so the log cannot be opened and
    // the entry reports failure.
    EXPECT_FALSE(CRegistro(carpeta.ruta() + "/no/existe.log").Anota("x", "y"));
}
