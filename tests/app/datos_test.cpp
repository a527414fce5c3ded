// The program's data as a user meets it: a declarations database it cannot open is named, with
// what is wrong and the way out, and left byte for byte; the files' modes.
#include "programaprueba.h"

#include <core/ccontexto.h>
#include <shell/crentaapp.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

// An unreadable file gives a marker text instead of an empty string; otherwise a deleted file
// would pass for the intact empty one in the first damaged case.
std::string lee(const std::string& ruta)
{
    QFile f(QString::fromStdString(ruta));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<no se lee>");
}

// WriteOnly truncates whatever was there. A failed ASSERT leaves only this helper: the failure is
// recorded, but the calling test goes on.
void escribe(const std::string& ruta, const std::string& bytes)
{
    QFile f(QString::fromStdString(ruta));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), qint64(bytes.size()));
}

// Only the permission bits are kept: a regular file's 0100644 becomes 0644. A failed stat gives 0,
// which matches none of the modes expected below.
unsigned modo(const std::string& ruta)
{
    struct stat st {};
    return ::stat(ruta.c_str(), &st) == 0 ? unsigned(st.st_mode & 0777) : 0u;
}

}  // namespace

TEST(DatosDanados, ADeclarationsDatabaseThatCannotBeOpenedIsNamedWithTheCauseAndTheWayOutAndLeftAsItWas)
{
    struct Caso {
        const char* que;
        std::string bytes;
        const char* causa;
    };
    // The explicit lengths matter: 16 keeps the NUL that ends the SQLite header, which a plain C
    // string would lose. The word for damaged is split in two literals because the hex escape
    // would otherwise take the following "ad" as more digits.
    const Caso casos[] = {
        {"empty", "", "vac\xC3\xAD"},
        {"not a database", std::string("Esto no es una base de datos.\n", 30) + std::string(4000, 'x'),
         "da\xC3\xB1"
         "ado"},
        {"header of a database, then garbage", std::string("SQLite format 3\0", 16) + std::string(8000, '\x07'),
         "da\xC3\xB1"
         "ado"},
    };
    for (const Caso& c : casos) {
        ProgramaPrueba programa;
        const std::string ruta = programa.carpetaDatos() + "DatRed.mdb";
        // The program has not started yet, so the folder is made here; QFile does not create
        // missing directories.
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(programa.carpetaDatos())));
        escribe(ruta, c.bytes);

        EXPECT_FALSE(programa.Arranca()) << c.que;

        // Fatal on purpose, as the next line indexes the first box. The program is new for each
        // case, so the count covers this start alone.
        ASSERT_EQ(programa.servicios.cajas.size(), 1u) << c.que;
        const std::string& texto = programa.servicios.cajas[0].texto;
        // With position 0, rfind matches only at the very beginning, so this checks how the
        // message starts.
        EXPECT_EQ(texto.rfind("Imposible inicializar la Base de Datos RED", 0), 0u) << texto;
        EXPECT_NE(texto.find(ruta), std::string::npos) << texto;
        EXPECT_NE(texto.find(c.causa), std::string::npos) << c.que << ": " << texto;
        EXPECT_NE(texto.find("copia de seguridad"), std::string::npos) << texto;
        EXPECT_NE(texto.find("ap\xC3\xA1rtelo"), std::string::npos) << texto;
        // SQLite takes a zero-length file for a new database, so the empty case also shows that
        // the start did not fill it in.
        EXPECT_EQ(lee(ruta), c.bytes) << c.que << ": the file is never changed";
    }
}

TEST(DatosDanados, AFolderUnderTheDeclarationsDatabasesNameIsNamedAsAFolderAndLeftAsItWas)
{
    ProgramaPrueba programa;
    const std::string ruta = programa.carpetaDatos() + "DatRed.mdb";
    // The whole path is created as directories, so DatRed.mdb itself becomes a folder. The note
    // inside shows later that the folder was neither replaced nor emptied.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(ruta)));
    escribe(ruta + "/nota.txt", "del usuario");

    EXPECT_FALSE(programa.Arranca());

    ASSERT_EQ(programa.servicios.cajas.size(), 1u);
    const std::string& texto = programa.servicios.cajas[0].texto;
    EXPECT_EQ(texto.rfind("Imposible inicializar la Base de Datos RED", 0), 0u) << texto;
    EXPECT_NE(texto.find(ruta), std::string::npos) << texto;
    EXPECT_NE(texto.find("hay una carpeta con ese nombre"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Cambie el nombre de esa carpeta"), std::string::npos) << texto;
    // A folder must not be reported with the damaged-file wording of the cases above.
    EXPECT_EQ(texto.find("da\xC3\xB1"
                         "ado"),
              std::string::npos)
        << texto;
    EXPECT_EQ(lee(ruta + "/nota.txt"), "del usuario");
}

// A submission file or a PDF whose write was killed leaves its hidden temporary in the
// declarations' folder: the next start removes it, and nothing that only looks like one.
TEST(DatosDanados, WhatAKilledWriteLeftInTheDataFolderGoesAtTheStart)
{
    ProgramaPrueba programa;
    const std::string carpeta = programa.carpetaDatos();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(carpeta)));
    // Both names have a leading dot and end in ".~nv" plus six characters.
    const std::vector<std::string> abandonados = {".Juan.pdf.~nvMuErT0", ".345678ZI.100.~nvMuErT1"};
    // Each name misses part of that pattern: the first has no leading dot, the second has five
    // final characters instead of six, and the last two lack the ".~nv" mark.
    const std::vector<std::string> delUsuario = {"Juan.pdf.~nvMuErT0", ".Juan.pdf.~nvMuErT", ".Juan.pdf.nuevo",
                                                 "notas.txt"};
    for (const std::string& n : abandonados)
        escribe(carpeta + n, "datos del contribuyente");
    for (const std::string& n : delUsuario)
        escribe(carpeta + n, "del usuario");

    ASSERT_TRUE(programa.Arranca());

    for (const std::string& n : abandonados)
        EXPECT_FALSE(QFile::exists(QString::fromStdString(carpeta + n))) << n;
    // Reading the contents covers removal as well, since a missing file yields the marker text and
    // not "del usuario".
    for (const std::string& n : delUsuario)
        EXPECT_EQ(lee(carpeta + n), "del usuario") << n;
}

TEST(DatosDanados, ReferenceFilesAreReadableByAllAndTheDeclarationsStayTheUsers)
{
    ProgramaPrueba programa;
    ASSERT_TRUE(programa.Arranca());

    struct Caso {
        std::string ruta;
        unsigned modo;
    };
    // The reference database is checked both in the build tree and in the data folder, readable by
    // everyone (0644); the declarations are open to their owner alone (0600).
    const Caso casos[] = {
        {std::string(NV_BINARY_DIR) + "/data/DatLocal.mdb", 0644},
        {programa.carpetaDatos() + "DatLocal.mdb", 0644},
        {programa.carpetaDatos() + "DatRed.mdb", 0600},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(modo(c.ruta), c.modo) << c.ruta;
}
