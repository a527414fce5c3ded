/*
 * Checks how CMetaFile loads, measures, stores and draws Windows metafiles. Small files are built
 * in memory, either word by word or with EscritorWmf, and loaded through a string stream, so most
 * tests need no file on disk. Drawing is checked in two ways: a recording device keeps the shapes
 * and texts it receives, for exact coordinates, and an image is compared pixel by pixel with one
 * played directly by CReproductorMetafile. The tests that draw call AseguraAplicacion before they
 * create a painter.
 */
#include "dispositivograbador.h"
#include "entornovistas.h"

#include <tools/mkpaginas/escritorwmf.h>
#include <views/cmetafile.h>
#include <views/creproductormetafile.h>

#include <platform/ui/cdc.h>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <vector>

namespace {

// Appends the low 16 bits with the low byte first, as metafiles store words: 0xCDD7 becomes the
// bytes D7 CD.
void pon16(std::string& b, int v)
{
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>((v >> 8) & 0xFF));
}

// A metafile of `tipo` with no records but the end one, optionally behind a placeable header.
std::string metafichero(int tipo, bool placeable, int derecha = 11906, int abajo = 16838, int pulgada = 1440)
{
    std::string b;
    if (placeable) {
        // Eleven words, 22 bytes: the two-word key, a handle, the bounds, the units per inch, two
        // reserved words and the checksum. The checksum is left at 0 and the tests still expect
        // the file to load.
        for (int w : {0xCDD7, 0x9AC6, 0, 0, 0, derecha, abajo, pulgada, 0, 0, 0})
            pon16(b, w);
    }
    // The header is 9 words and the end record 3, which gives the total of 12 words stored at byte
    // 6. Tests that add records must bring that total up to date.
    for (int w : {tipo, 9, 0x300, 12, 0, 0, 3, 0, 0})
        pon16(b, w);
    for (int w : {3, 0, 0})
        pon16(b, w);
    return b;
}

int carga(CMetaFile& m, const std::string& bytes)
{
    std::istringstream in(bytes);
    return m.LoadPlaceableWmf(in);
}

}  // namespace

TEST(CMetaFile, SizeComesFromThePlaceableHeader)
{
    CMetaFile m;
    EXPECT_EQ(m.GetSize(), QSize(0, 0));
    ASSERT_EQ(carga(m, metafichero(1, true)), 1);
    // Sizes are in tenths of a millimetre: 11906 units at 1440 per inch are 11906 * 254 / 1440 =
    // 2100, and 16838 give 2970.
    EXPECT_EQ(m.GetSize(), QSize(2100, 2970));
    // With no placeable header the size falls back to fixed values; nothing of the header loaded
    // just before may remain.
    ASSERT_EQ(carga(m, metafichero(2, false)), 1);
    EXPECT_EQ(m.GetSize(), QSize(790, 1100));
    EXPECT_EQ(m.extension(), QSize(5520, 7200));
}

TEST(CMetaFile, BadFilesAreRefusedAndKeepTheImageLoadedBefore)
{
    CMetaFile m;
    ASSERT_EQ(carga(m, metafichero(1, true)), 1);
    const std::string tipo3 = metafichero(3, true);
    std::string cortado = metafichero(1, false);
    cortado[6] = 100;  // claims more words than the file holds
    // The last two are files that end too soon: one holds only the first word of the key, the
    // other stops at byte 20 of the 22-byte placeable header.
    for (const std::string& malo : {tipo3, cortado, std::string("\xD7\xCD"), metafichero(1, true).substr(0, 20)}) {
        EXPECT_EQ(carga(m, malo), 0);
        EXPECT_EQ(m.GetSize(), QSize(2100, 2970));
    }
    EXPECT_EQ(m.LoadFile("/no/such/file.wmf"), 0);
    EXPECT_EQ(m.IsEmpty(), 0);
    m.Release();
    EXPECT_EQ(m.IsEmpty(), 1);
}

TEST(CMetaFile, FitRectanglePlacesByMode)
{
    struct Caso {
        int modo;
        Rectangulo rect;
        QSize imagen;
        Rectangulo esperado;
    };
    // In mode 5 a 20 x 10 image is centred in 100 x 100, with its left at (100 - 20) / 2 = 40 and
    // its top at (100 - 10) / 2 = 45. Mode 11 enlarges while keeping the proportions: 50 x 50 in
    // 100 x 200 grows to 100 x 100 and starts at (200 - 100) / 2 = 50. Modes 0 and 10 leave the
    // rectangle as it was.
    const Caso casos[] = {
        {1, {0, 0, 100, 100}, {20, 10}, {0, 0, 20, 10}},
        {3, {0, 0, 100, 100}, {20, 10}, {80, 0, 100, 10}},
        {5, {0, 0, 100, 100}, {20, 10}, {40, 45, 60, 55}},
        {5, {0, 0, 100, 100}, {300, 400}, {0, 0, 100, 100}},  // larger image: clamped
        {9, {0, 0, 100, 100}, {20, 10}, {80, 90, 100, 100}},
        {10, {0, 0, 100, 100}, {20, 10}, {0, 0, 100, 100}},
        {11, {0, 0, 100, 200}, {50, 50}, {0, 50, 100, 150}},  // square centred vertically
        {11, {0, 0, 200, 100}, {50, 50}, {50, 0, 150, 100}},
        {0, {1, 2, 3, 4}, {50, 50}, {1, 2, 3, 4}},
    };
    for (const Caso& c : casos) {
        Rectangulo r = c.rect;
        CMetaFile::FitRectangle(r, c.imagen, c.modo);
        EXPECT_EQ(r, c.esperado) << "mode " << c.modo;
    }
}

TEST(CMetaFile, ArchiveRoundTrip)
{
    CMetaFile m;
    // At 254 units per inch one unit is a tenth of a millimetre, so the size must come back as
    // exactly 790 x 1117 with no rounding.
    ASSERT_EQ(carga(m, metafichero(1, true, 790, 1117, 254)), 1);
    std::stringstream archivo;
    ASSERT_TRUE(m.Serialize(archivo, true));
    CMetaFile copia;
    ASSERT_TRUE(copia.Serialize(archivo, false));
    EXPECT_EQ(copia.GetSize(), QSize(790, 1117));
    EXPECT_EQ(copia.bits(), m.bits());

    // An empty picture must also survive the trip: loading it succeeds and gives an empty picture,
    // whereas a stream that is too short is reported as a failure.
    CMetaFile vacio;
    std::stringstream otro;
    vacio.Guarda(otro);
    CMetaFile leido;
    ASSERT_TRUE(leido.Carga(otro));
    EXPECT_EQ(leido.IsEmpty(), 1);
    std::istringstream corto(std::string(10, '\0'));
    EXPECT_FALSE(leido.Carga(corto));
}

TEST(CMetaFile, PlaysTheGeneratorsRecordsIntoTheRectangle)
{
    AseguraAplicacion();
    // A 1000 x 500 window drawn into a 500 x 250 rectangle at (100, 50).
    EscritorWmf w(1000, 500, 1000, 500, 254);
    w.pluma(0, 1, 0x000000);
    w.brocha(false, 0xFF0000);
    w.rectangulo(100, 100, 300, 200);
    w.linea(0, 0, 1000, 500);
    w.polilinea({0, 0, 10, 10, 20, 0});
    w.fuente(20, true);
    w.texto(400, 100, "Se\xF1or");
    w.fuente(10, false);  // replaces the first font: the object table is reused
    w.texto(0, 0, "b");
    const auto bytes = w.fichero();
    CMetaFile m;
    ASSERT_EQ(carga(m, std::string(bytes.begin(), bytes.end())), 1);
    EXPECT_EQ(m.GetSize(), QSize(1000, 500));

    DispositivoGrabador dispositivo;
    {
        // The painter lives in its own scope so that painting has ended before the recorded shapes
        // are examined.
        QPainter p(&dispositivo);
        CDC dc(p);
        m.DrawPageImage(&dc, Rectangulo{100, 50, 600, 300}, 0);
    }
    ASSERT_EQ(dispositivo.rects.size(), 1u);
    // The scale is 0.5 and the origin (100, 50): the left edge is 100 * 0.5 + 100 = 150, the top
    // 100 * 0.5 + 50 = 100, and the 200 x 100 box shrinks to 100 x 50.
    EXPECT_EQ(dispositivo.rects[0].rect, QRectF(150, 100, 100, 50));
    // Metafiles store colours with red in the low byte, so a swap of red and blue on writing or
    // playing would show here as blue.
    EXPECT_EQ(dispositivo.rects[0].relleno, QColor(255, 0, 0));
    ASSERT_FALSE(dispositivo.lineas.empty());
    EXPECT_EQ(dispositivo.lineas[0], QLineF(100, 50, 600, 300));
    const auto* texto = dispositivo.busca(QStringLiteral("Señor"));
    ASSERT_NE(texto, nullptr);
    EXPECT_NEAR(texto->punto.x(), 300, 0.5);
    EXPECT_GT(texto->punto.y(), 100);  // top-aligned: the baseline is below y
    EXPECT_NEAR(texto->altoLetra, 10, 0.5);
    EXPECT_NE(dispositivo.busca(QStringLiteral("b")), nullptr);
}

TEST(CMetaFile, UnknownAndDamagedRecordsAreHarmless)
{
    AseguraAplicacion();
    std::string b = metafichero(1, false);
    // Cuts off the end record and leaves the 18-byte header, so that the records below follow it
    // directly.
    b.resize(18);
    // An unknown record, a rectangle, then a record claiming more bytes than the file has.
    for (int w : {4, 0, 0x0999, 7})
        pon16(b, w);
    // Rectangle parameters are stored in reverse order: bottom, right, top, left.
    for (int w : {7, 0, 0x041B, 20, 20, 10, 10})
        pon16(b, w);
    for (int w : {100, 0, 0x041B})
        pon16(b, w);
    // The file is now 18 + 8 + 14 + 6 = 46 bytes, so the total becomes 23 words, which still fits
    // in the single byte written here.
    b[6] = static_cast<char>(b.size() / 2);
    CMetaFile m;
    ASSERT_EQ(carga(m, b), 1);
    DispositivoGrabador dispositivo;
    {
        QPainter p(&dispositivo);
        CDC dc(p);
        m.DrawPageImage(&dc, Rectangulo{0, 0, 5520, 7200}, 0);
    }
    // The unknown record is stepped over by its length, the rectangle after it is drawn, and the
    // damaged record adds no second one.
    EXPECT_EQ(dispositivo.rects.size(), 1u);
}

// On a screen the played picture is kept and copied afterwards: each paint must still show the
// picture asked for, at its scale and place, as playing it there would.
TEST(CMetaFile, APictureKeptForTheScreenIsThePictureAskedFor)
{
    AseguraAplicacion();
    auto dibujo = [](CMetaFile& m, int x, const char* texto) {
        EscritorWmf w(1000, 500, 1000, 500, 254);
        w.pluma(0, 1, 0x000000);
        w.brocha(false, 0x80C0FF);
        w.rectangulo(x, 100, x + 300, 200);
        w.linea(0, 0, 1000, 500);
        w.fuente(40, true);
        w.texto(400, 300, texto);
        const auto bytes = w.fichero();
        EXPECT_EQ(carga(m, std::string(bytes.begin(), bytes.end())), 1);
    };
    CMetaFile uno, otro;
    dibujo(uno, 100, "Uno");
    dibujo(otro, 500, "Otro");
    struct Caso {
        const CMetaFile* imagen;
        double escala, dx, dy;
        Rectangulo rect;
    };
    // The order matters, because each case could wrongly reuse what an earlier one kept: first an
    // identical repeat, then a new scale, a whole-pixel shift, a fractional shift, another
    // rectangle, the other picture, and finally the first picture again.
    const Caso casos[] = {
        {&uno, 1.0, 0, 0, {0, 0, 1000, 500}},      {&uno, 1.0, 0, 0, {0, 0, 1000, 500}},
        {&uno, 0.5, 0, 0, {0, 0, 1000, 500}},      {&uno, 1.0, -37, 12, {0, 0, 1000, 500}},
        {&uno, 1.0, 3.5, 0.25, {0, 0, 1000, 500}}, {&uno, 0.75, 0, 0, {100, 50, 900, 450}},
        {&otro, 1.0, 0, 0, {0, 0, 1000, 500}},     {&uno, 1.0, 0, 0, {0, 0, 1000, 500}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.escala << " " << c.dx << "," << c.dy);
        // Qt applies the scale to a point before the translation, so dx and dy are in pixels of
        // the image whatever the scale.
        const QTransform t = QTransform::fromTranslate(c.dx, c.dy).scale(c.escala, c.escala);
        QImage pantalla(1100, 600, QImage::Format_RGB32);
        pantalla.fill(Qt::white);
        {
            QPainter p(&pantalla);
            CDC dc(p);
            p.setWorldTransform(t);
            c.imagen->DrawPageImage(&dc, c.rect, 0);
        }
        QImage referencia(pantalla.size(), QImage::Format_RGB32);
        // Both images start out white and are compared over their whole area, so anything painted
        // outside the picture counts as a difference too.
        referencia.fill(Qt::white);
        {
            QPainter p(&referencia);
            CDC dc(p);
            p.setWorldTransform(t);
            // The reference plays the same bits directly, without going through DrawPageImage, so
            // no kept picture can affect it.
            CReproductorMetafile::Reproduce(&dc, c.imagen->bits(), c.rect, c.imagen->extension());
        }
        int distintos = 0;
        for (int y = 0; y < pantalla.height(); ++y)
            for (int x = 0; x < pantalla.width(); ++x) {
                const QRgb a = pantalla.pixel(x, y), b = referencia.pixel(x, y);
                // Up to 8 levels of difference per channel are tolerated, which leaves room for
                // small rounding differences at blended edges; a single pixel beyond that fails
                // the case.
                if (std::abs(qRed(a) - qRed(b)) > 8 || std::abs(qGreen(a) - qGreen(b)) > 8 ||
                    std::abs(qBlue(a) - qBlue(b)) > 8)
                    ++distintos;
            }
        EXPECT_EQ(distintos, 0);
    }
}
