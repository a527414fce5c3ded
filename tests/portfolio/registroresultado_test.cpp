/*
 * Fixes the byte layout of a result record and the behaviour of the files that hold such records.
 * Records go through Serializa and Deserializa, and files through WriteResultFile and
 * LoadResultFile in a temporary folder, with the list number choosing the file.
 */
#include <portfolio/ficherosresultado.h>
#include <portfolio/registroresultado.h>

#include "fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstring>
#include <fstream>

namespace pradel {
namespace {

RegistroResultado Ejemplo()
{
    RegistroResultado r;
    r.descripcion = "TELEFONICA";
    r.titulos = 60;
    r.valorTransmision = 7200;
    r.valorAdquisicion = 6000;
    r.signo = 'I';
    r.periodo = 2;
    r.fechaTransmision = "15062000";
    r.fechaAdquisicion = "10011999";
    return r;
}

// The period is a four-byte integer at 44, low byte first, after three filler bytes behind the
// sign. Each date takes nine bytes with its closing zero, so the second starts at 48 + 9 = 57.
TEST(RegistroResultadoTest, LaysOutTheFieldsAtTheirOffsets)
{
    auto b = Ejemplo().Serializa();

    const unsigned char titulos[8] = {0, 0, 0, 0, 0, 0, 0x4E, 0x40};  // 60.0
    EXPECT_EQ(std::memcmp(&b[0], "TELEFONICA\0\0\0\0\0\0", 16), 0);
    EXPECT_EQ(std::memcmp(&b[16], titulos, 8), 0);
    const unsigned char transmision[8] = {0, 0, 0, 0, 0, 0x20, 0xBC, 0x40};  // 7200.0
    EXPECT_EQ(std::memcmp(&b[24], transmision, 8), 0);
    EXPECT_EQ(b[40], 'I');
    EXPECT_EQ(b[44], 2);
    EXPECT_EQ(b[45], 0);
    EXPECT_EQ(std::memcmp(&b[48], "15062000\0", 9), 0);
    EXPECT_EQ(std::memcmp(&b[57], "10011999\0", 9), 0);
    EXPECT_EQ(RegistroResultado::Deserializa(b.data()), Ejemplo());
}

// The field has 16 bytes and the last stays zero, so 19 letters are cut after the "O". The period
// of -1 checks that the sign survives the round trip.
TEST(RegistroResultadoTest, KeepsAtMostFifteenDescriptionCharacters)
{
    RegistroResultado r = Ejemplo();
    r.descripcion = "ABCDEFGHIJKLMNOPQRS";
    r.periodo = -1;

    auto b = r.Serializa();

    EXPECT_EQ(b[15], 0);
    EXPECT_EQ(RegistroResultado::Deserializa(b.data()).descripcion, "ABCDEFGHIJKLMNO");
    EXPECT_EQ(RegistroResultado::Deserializa(b.data()).periodo, -1);
}

TEST(FicherosResultadoTest, AppendsAndReadsWholeRecordsOnly)
{
    prueba::CCarpetaTemporal carpeta;
    prueba::CServiciosGrabados servicios;
    RegistroResultado otro = Ejemplo();
    otro.descripcion = "REPSOL";

    ASSERT_TRUE(WriteResultFile(carpeta.Ruta(), 0, {Ejemplo()}, &servicios));
    ASSERT_TRUE(WriteResultFile(carpeta.Ruta(), 0, {otro}, &servicios));
    // Four stray bytes after two whole records: too few for a third, so the reader must drop them.
    std::ofstream(RutaResultados(carpeta.Ruta(), 0), std::ios::app | std::ios::binary) << "cola";

    auto leidos = LoadResultFile(carpeta.Ruta() + "GANPERF2.DAT");
    ASSERT_EQ(leidos.size(), 2u);
    EXPECT_EQ(leidos[0].descripcion, "TELEFONICA");
    EXPECT_EQ(leidos[1].descripcion, "REPSOL");
    struct stat st;
    ASSERT_EQ(::stat((carpeta.Ruta() + "GANPERF2.DAT").c_str(), &st), 0);
    // Only the owner may read or write the file.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(HayResultados(carpeta.Ruta()));
    BorraResultados(carpeta.Ruta());
    EXPECT_FALSE(HayResultados(carpeta.Ruta()));
    // List numbers are 0 and 1; 2 is refused.
    EXPECT_FALSE(WriteResultFile(carpeta.Ruta(), 2, {Ejemplo()}, &servicios));
}

TEST(FicherosResultadoTest, ReportsAFolderThatCannotHoldTheFile)
{
    prueba::CServiciosGrabados servicios;

    EXPECT_FALSE(WriteResultFile("/nonexistent-folder/", 1, {Ejemplo()}, &servicios));

    // The blank at the end is part of the key.
    EXPECT_EQ(servicios.claves, std::vector<std::string>{"WIN131 "});
}

}  // namespace
}  // namespace pradel
