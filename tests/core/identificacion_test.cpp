/*
 * Checks the validators of Spanish tax numbers, names, bank accounts and province codes against
 * tables of inputs and expected codes. The meaning of a result differs by function: ValidaNif
 * gives positive codes for accepted kinds and negative ones for errors, whereas
 * ValidaCuentaBancaria gives 0 for a correct account. Some functions also rewrite their field or
 * fill a record, so the tests compare the buffers too.
 */
#include <core/identificacion.h>

#include <gtest/gtest.h>

#include <cstring>

TEST(ValidaNif, ReturnCodesAndNormalisation)
{
    // Short numbers are padded with zeros: "1234567L" becomes "01234567L", and 1234567 mod 23 = 19
    // gives L. Code 0 means digits without a control letter; nine digits reach it when the first
    // is 0, as "012345678" does, while "123456789" gets -20.
    struct Caso {
        const char* entrada;
        const char* normalizado;
        int codigo;
    } casos[] = {
        {"12345678Z", "12345678Z", 1},   {"1234567L", "01234567L", 1},    {"x1234567l", "X1234567L", 3},
        {"X123456L", "X0123456L", -11},  {"12 34 567 L", "001234567", 0},  // only the first nine characters count
        {"1234567O", "01234567O", -4},   {"1234567u", "01234567u", -4},   {"012345678", "012345678", 0},
        {"000000000", "000000000", -21}, {"123456789", "123456789", -20}, {"12345678A", "12345678A", -11},
        {"A58818501", "A58818501", 20},  {"A58818502", "A58818502", -10}, {"P2800000H", "P2800000H", 22},
        {"P2800000E", "P2800000E", -10}, {"P28000001", "P28000001", -1},  {"K0012345T", "K0012345T", -1},
        {"L1234567C", "L1234567C", -11}, {"ABC123456", "ABC123456", -5},  {"         ", "         ", -3},
    };
    for (const auto& c : casos) {
        // Nine characters plus the terminator.
        char destino[10];
        EXPECT_EQ(ValidaNif(c.entrada, destino), c.codigo) << c.entrada;
        if (std::strlen(c.normalizado) == 9) {
            EXPECT_STREQ(destino, c.normalizado) << c.entrada;
        }
    }
    EXPECT_EQ(ValidaNif(nullptr, nullptr), -6);
}

TEST(ValidaNif, KLMNumbersNeedTwoLeadingDigitsFrom1To56)
{
    // 1234567 mod 23 = 19 -> 'L'; 5712345 mod 23 = 2 -> 'W'
    char d[10];
    // The leading 12 lies within 1 to 56, so the matching letter gives code 2. A leading 57 is
    // answered with -1, and a wrong letter after a valid prefix with -11.
    EXPECT_EQ(ValidaNif("K1234567L", d), 2);
    EXPECT_EQ(ValidaNif("M5712345W", d), -1);
    EXPECT_EQ(ValidaNif("K1234567T", d), -11);
}

TEST(NifPersonaValido, AcceptsRewritesOrRefusesTheField)
{
    // The flag `entidades` lets company numbers through: "A58818501" fails with 0 and passes with
    // 1. A number without its letter satisfies the DNI check but not the NIF check. The last three
    // numbers are refused although their letters match.
    struct Caso {
        const char* campo;
        int entidades;
        int nif;
        int dni;
        const char* resultado;  // field after NifPersonaValido
    } casos[] = {
        {"1234567L ", 0, 1, 1, "01234567L"}, {"012345678", 0, 0, 1, "012345678"}, {"A58818501", 0, 0, 0, "A58818501"},
        {"A58818501", 1, 1, 1, "A58818501"}, {"00000000T", 1, 0, 0, "00000000T"}, {"00000001R", 1, 0, 0, "00000001R"},
        {"99999999R", 1, 0, 0, "99999999R"},
    };
    for (const auto& c : casos) {
        // Both functions may rewrite the field, so each gets its own copy of the same input.
        char a[10] = {}, b[10] = {};
        std::memcpy(a, c.campo, 9);
        std::memcpy(b, c.campo, 9);
        EXPECT_EQ(NifPersonaValido(a, 9, c.entidades), c.nif) << c.campo;
        EXPECT_EQ(DniPersonaValido(b, 9, c.entidades), c.dni) << c.campo;
        EXPECT_EQ(std::string(a, 9), c.resultado) << c.campo;
    }
    // A blank field is accepted, but its nine blanks become zero bytes.
    char blancos[10] = "         ";
    EXPECT_EQ(NifPersonaValido(blancos, 9, 0), 1);
    EXPECT_EQ(std::string(blancos, 9), std::string(9, '\0'));
}

TEST(ValidaApellidosNombre, PersonsNeedTwoWordsOfLetters)
{
    // The number decides how strictly the name is judged: a company may hold digits and dots, and
    // a wrong control letter refuses even a good name. The split literal keeps the A after \xD1
    // from being read as part of the hexadecimal escape.
    struct Caso {
        const char* nif;
        const char* nombre;
        int resultado;
    } casos[] = {
        {"12345678Z", "GARCIA LOPEZ JUAN", 1},
        {"12345678Z",
         "PE\xD1"
         "A MU\xD1OZ ANA",
         1},
        {"12345678Z", "O'NEILL MARY", 1},
        {"12345678Z", "GARCIA", 0},
        {"12345678Z", "GARCIA2 LOPEZ", 0},
        {"12345678Z", "AAAGARCIA LOPEZ", 0},
        {"12345678Z", "GARCIA  LOPEZ", 0},
        {"12345678Z", "GA", 0},
        {"12345678Z", "   ", 0},
        {"A58818501", "S.A. 1", 1},
        {"Z00000000", "CUALQUIERA", 1},
        {"12345678A", "GARCIA LOPEZ", 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidaApellidosNombre(c.nif, c.nombre, nullptr, 0, 0), c.resultado) << c.nombre;

    // The name goes to offset 2 in a field of width 10, padded with three blanks; the x bytes on
    // either side must survive.
    char registro[20];
    std::memset(registro, 'x', sizeof registro);
    ValidaApellidosNombre("12345678Z", "ROS PEP", registro, 2, 10);
    EXPECT_EQ(std::string(registro, 14), "xxROS PEP   xx");
}

TEST(ValidaCuentaBancaria, ChecksBothControlDigits)
{
    // The ninth digit checks bank and branch, the tenth the account number; 1 or 2 tells which one
    // fails. For 2100 0418 the weighted sum is 95, 95 mod 11 = 7 and 11 - 7 = 4, the ninth digit.
    // An account of zeros is refused with 1 although its sums agree.
    struct Caso {
        const char* cuenta;
        int resultado;
    } casos[] = {
        {"00000000000000000000", 1}, {"21000418450200051332", 0}, {"00491500051234567892", 0},
        {"20852066623456789011", 0}, {"21000418450200051333", 2}, {"21000418550200051332", 1},
        {"21010418450200051332", 1},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidaCuentaBancaria(c.cuenta), c.resultado) << c.cuenta;
}

TEST(EsCodigoProvincia, AcceptsEmptyAndCodesUpTo52)
{
    // A code needs two digits, so "2 " fails while "08" passes; an empty or blank field is
    // accepted.
    struct Caso {
        const char* codigo;
        int resultado;
    } casos[] = {{"", 1}, {"  ", 1}, {"28", 1}, {"52", 1}, {"53", 0}, {"60", 0}, {"2 ", 0}, {"2a", 0}, {"08", 1}};
    for (const auto& c : casos)
        EXPECT_EQ(EsCodigoProvincia(c.codigo), c.resultado) << c.codigo;
}
