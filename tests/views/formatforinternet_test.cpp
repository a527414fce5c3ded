/*
 * Checks how a ControlDescriptor turns the value it points to into the fixed-width text of a
 * record field. The validation string says how the cell shows the value, and the format string
 * gives the width and layout of the field. The cases go from text and unbound cells to numbers,
 * and then to values that must fail with an error text and a single message.
 */
#include "entornovistas.h"

#include <controls/controldescriptor.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

ControlDescriptor descriptorInternet(const char* validacion, void* valor, CKodalDoc* documento)
{
    ControlDescriptor d;
    // ParseFormat reads the validation string and, for some cells, the currency of the document,
    // so both are set before it. The value is only pointed at and must outlive the descriptor.
    d.documento = documento;
    std::strncpy(d.StrValidac, validacion, sizeof d.StrValidac - 1);
    d.ParseFormat();
    d.valor = valor;
    return d;
}

}  // namespace

TEST(FormatForInternet, TextLayouts)
{
    EntornoVistas entorno;
    struct Caso {
        const char* validacion;
        const char* almacenado;
        const char* formato;
        const char* resultado;
    };
    const Caso casos[] = {
        {"E5", "", "04 E", "    "},
        {"E5", "123", "04 E", "123 "},
        {"E5", "123.4", "04 E", "1234"},
        {"E5", "12", "04 E", "12"},
        {"A5", "12", "05 Z", "   12"},
        {"A5", "12", "05 I", "00012"},
        {"A5", "AB", "05 A", "AB   "},
        {"A9", "ABCDEFGHI", "05 A", "ABCDE"},
        {"A9", "ABCDEFGHI", "05 I", "ABCDE"},
        {"D8", "01022000", "08 D", "01022000"},
        {"A5", "XY", "05 B", "XY"},
        {"A40", "GARCIA LOPEZ, ANA", "45 W", "GARCIA LOPEZ                  ANA            "},
        {"A40", "SIN COMA", "45 W", "                                             "},
    };
    for (const Caso& c : casos) {
        // Zero-filled and longer than the widest cell, A40, so a short text is followed by zeros
        // and reading the full cell width stays inside the buffer.
        char buffer[48] = {};
        std::memcpy(buffer, c.almacenado, std::strlen(c.almacenado));
        ControlDescriptor d = descriptorInternet(c.validacion, buffer, &entorno.documento);
        EXPECT_EQ(d.FormatForInternet(c.formato), c.resultado)
            << c.validacion << " '" << c.almacenado << "' " << c.formato;
    }
}

TEST(FormatForInternet, AccentedCapitalsBecomePlain)
{
    EntornoVistas entorno;
    // The bytes are in code page 1252, one per letter. Five letters in a field of seven leave two
    // blanks at the end.
    char nombre[10] = "\xC1LV\xC9Z";  // ÁLVÉZ
    ControlDescriptor d = descriptorInternet("A9", nombre, &entorno.documento);
    EXPECT_EQ(d.FormatForInternet("07 A"), "ALVEZ  ");
}

TEST(FormatForInternet, UnboundCellsGiveZerosOrBlanks)
{
    EntornoVistas entorno;
    struct Caso {
        const char* formato;
        const char* resultado;
    };
    const Caso casos[] = {{"052N", "0000000"}, {"041I", "00000"}, {"05 T", "0"}, {"05 A", "     "}, {"03 Z", "   "}};
    for (const Caso& c : casos) {
        ControlDescriptor d;
        std::strcpy(d.StrValidac, "F12.2");
        EXPECT_EQ(d.FormatForInternet(c.formato), c.resultado) << c.formato;
    }
}

TEST(FormatForInternet, HolderCodeZeroGivesZero)
{
    EntornoVistas entorno;
    unsigned char codigo = 0;
    ControlDescriptor d = descriptorInternet("T1", &codigo, &entorno.documento);
    EXPECT_EQ(d.FormatForInternet("01 T"), "0");
    codigo = 3;
    EXPECT_EQ(d.FormatForInternet("01 T"), "3");
}

TEST(FormatForInternet, NumbersAreTheTextTheCellShowsInDigits)
{
    EntornoVistas entorno;
    struct Caso {
        double valor;
        const char* validacion;
        const char* formato;
        const char* resultado;
    };
    // The digits come from the rounded text of the cell, without its decimal mark: "102N" has 10 +
    // 2 places, so 1234.567 shows two decimals and ends in 123457. A negative number puts N in the
    // first place, but -0.004 rounds to zero and so carries no sign.
    const Caso casos[] = {
        {1234.5, "F12.2", "102N", "000000123450"},
        {1234.567, "F12.2", "102N", "000000123457"},
        {1234.6, "F12.0", "120N", "000000001235"},
        {-12.05, "F12.2", "082N", "N000001205"},
        {0, "F12.2", "052N", "0000000"},
        {999999999999.0, "F12.0", "120N", "999999999999"},
        {1000, "F3.0", "040N", "1000"},
        {-0.004, "F12.2", "052N", "0000000"},
        {1000000000.0, "M9.2", "102N", "100000000000"},
    };
    for (const Caso& c : casos) {
        double v = c.valor;
        ControlDescriptor d = descriptorInternet(c.validacion, &v, &entorno.documento);
        EXPECT_EQ(d.FormatForInternet(c.formato), c.resultado) << c.valor << " " << c.formato;
    }
    std::int32_t entero = -1234;
    ControlDescriptor i = descriptorInternet("C6", &entero, &entorno.documento);
    EXPECT_EQ(i.FormatForInternet("060N"), "N01234");
    // None of the values above may have raised a message, for the list of keys is not cleared in
    // between.
    EXPECT_TRUE(entorno.mensajes.claves().empty());
}

TEST(FormatForInternet, ValuesThatDoNotFitFailTheRecord)
{
    EntornoVistas entorno;
    struct Caso {
        double valor;
        const char* validacion;
        const char* formato;
    };
    // Compare 1000 in an F3.0 cell here and in the test above: with four places it is written,
    // with three the field fails instead of losing a digit.
    const Caso casos[] = {
        {1234567890123.0, "F15.2", "120N"},  // 13 digits: longer than 12
        {123456.0, "F15.2", "050N"},         // wider than the field: the record would shift
        {-12345.0, "F15.2", "050N"},         // the sign would take a digit
        {1234.56, "F12.2", "100N"},          // more decimals shown than the field has
        {1000, "F3.0", "030N"},              // ten to the digits shows, but has one digit more
        {5000, "F3.0", "050N"},              // too large for its cell: shown as "###"
    };
    for (const Caso& c : casos) {
        // The messages and the document are shared by all the cases, so both are reset for each
        // one to be judged on its single message.
        entorno.mensajes.limpia();
        entorno.documento.PonSinDesbordamiento(0);
        double v = c.valor;
        ControlDescriptor d = descriptorInternet(c.validacion, &v, &entorno.documento);
        EXPECT_EQ(d.FormatForInternet(c.formato), ControlDescriptor::kErrorInternet) << c.valor << " " << c.formato;
        EXPECT_EQ(entorno.mensajes.claves(), std::vector<std::string>{"100P006"}) << c.valor;
        EXPECT_EQ(v, c.valor) << "the stored value stays";
    }
    // A number shown as text with more decimals than the format.
    entorno.mensajes.limpia();
    char texto[8] = "12,345";
    ControlDescriptor t = descriptorInternet("A7", texto, &entorno.documento);
    EXPECT_EQ(t.FormatForInternet("052N"), ControlDescriptor::kErrorInternet);
    EXPECT_EQ(entorno.mensajes.claves(), std::vector<std::string>{"100P006"});
}

TEST(FormatForInternet, ToDigitsAndPadding)
{
    ControlDescriptor d;
    // The thousands dot goes, the decimal 5 is filled to 50, and N takes the first of the eight
    // whole places.
    d.texto2 = "-1.234,5";
    EXPECT_EQ(d.ToDigits(8, 2), 8);
    EXPECT_EQ(d.texto2, "N000123450");
    d.texto2 = "ab";
    // The second argument picks the side, 1 for the front and 2 for the end; a count of zero adds
    // nothing.
    d.PadBlanks(2, 1);
    d.PadZeros(1, 2);
    d.PadBlanks(0, 2);
    EXPECT_EQ(d.texto2, "  ab0");
}
