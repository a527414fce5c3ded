/*
 * Checks tax identifiers, names, bank accounts and months typed into fields, without keeping any
 * state. The identifier check sorts a text by how many letters it has and where they stand, then
 * recomputes its control character with SumaCif or a remainder by 23. The two account checks share
 * the digit test and the first check digit, and differ in the second. The helpers index the text
 * directly, so the public functions test its length before calling them.
 */
#include <portfolio/validadores.h>

#include <portfolio/rutinasfecha.h>

#include <platform/base/pliegue.h>

#include <cstring>

namespace pradel {

namespace {

const char kLetrasNif[] = "ABCDEFGHIJKLMNPQRSTVWXYZ";
// Indexed by a number's remainder by 23, so the order of the letters is the rule itself.
const char kControlDni[] = "TRWAGMYFPDXBNJZSQVHLCKE";

bool EsDigitoValidador(char c) { return c >= '0' && c <= '9'; }

// strchr also finds the terminator of the table, so a zero byte must be refused first.
bool EsLetraNif(char c) { return c != '\0' && std::strchr(kLetrasNif, c) != nullptr; }

bool EsControlDni(char c) { return c != '\0' && std::strchr(kControlDni, c) != nullptr; }

// Sum of the published CIF rule over positions 2-8 (indexes 1-7).
int SumaCif(const std::string& t)
{
    int suma = 0;
    for (int i = 1; i <= 7; ++i) {
        int d = t[i] - '0';
        if (i % 2 == 0) {  // positions 3, 5, 7
            suma += d;
        } else {
            // A doubled digit adds the sum of its own digits: 7 gives 14, which adds 1 + 4 = 5.
            int p = d * 2;
            suma += p / 10 + p % 10;
        }
    }
    return suma;
}

bool DigitosEn(const std::string& t, int desde, int hasta)
{
    for (int i = desde; i <= hasta; ++i)
        if (!EsDigitoValidador(t[i]))
            return false;
    return true;
}

// The range must hold digits already; the callers pass at most eight, which fits a long.
long Numero(const std::string& t, int desde, int hasta)
{
    long n = 0;
    for (int i = desde; i <= hasta; ++i)
        n = n * 10 + (t[i] - '0');
    return n;
}

int DigitoCuenta(const std::string& t, int desde, const int* pesos, int n)
{
    int suma = 0;
    for (int i = 0; i < n; ++i)
        suma += (t[desde + i] - '0') * pesos[i];
    // A sum of 25 leaves 3 and gives 8. Remainders 0 and 1 would give 11 and 10, which are not
    // single digits and become 0 and 1.
    int d = 11 - suma % 11;
    if (d == 11)
        d = 0;
    else if (d == 10)
        d = 1;
    return d;
}

// Characters after the twentieth are not looked at.
bool Veinte(const std::string& t)
{
    if (t.size() < 20)
        return false;
    for (int i = 0; i < 20; ++i)
        if (!EsDigitoValidador(t[i]))
            return false;
    return true;
}

}  // namespace

int CheckTaxIdentifier(const std::string& t)
{
    if (t.size() != 9)
        return -2;
    // Tested before the alphabet, where a space would give -4 instead.
    if (t == "         ")
        return -3;
    for (char c : t)
        if (!EsDigitoValidador(c) && !EsLetraNif(c))
            return -4;
    // Positions of the letters found; a third one ends the check before it could be stored past
    // the array.
    int letras[2] = {-1, -1};
    int n = 0;
    for (int i = 0; i < 9; ++i) {
        if (!EsDigitoValidador(t[i])) {
            if (n == 2)
                return -5;
            letras[n++] = i;
        }
    }
    // Digits alone must start with 0, and the other eight may not all be the same: "055555555"
    // gives -21.
    if (n == 0) {
        if (t[0] != '0')
            return -20;
        bool iguales = true;
        for (int i = 2; i < 9; ++i)
            if (t[i] != t[1])
                iguales = false;
        return iguales ? -21 : 0;
    }
    if (n == 1) {
        char l = t[letras[0]];
        if (letras[0] == 0 && std::strchr("ABCDEFGHN", l) && EsDigitoValidador(t[8])) {
            if (!DigitosEn(t, 1, 7))
                return -1;
            // The outer remainder turns 10 into 0: a sum of 27 asks for 3, a sum of 30 for 0.
            int control = (10 - SumaCif(t) % 10) % 10;
            if (control != t[8] - '0')
                return -10;
            return (l == 'E' || l == 'G' || l == 'H') ? 23 : 20;
        }
        if (letras[0] == 8 && EsControlDni(l)) {
            long num = Numero(t, 0, 7);
            // For "12345678Z", 12345678 leaves 14 when divided by 23, and entry 14 of the table is
            // Z.
            return kControlDni[num % 23] == l ? 1 : -11;
        }
        return -1;
    }
    char l1 = t[letras[0]], l2 = t[letras[1]];
    if (letras[0] == 0 && letras[1] == 8 && (std::strchr("ABCDEFGHNPQS", l1)) && std::strchr("ABCDEFGHIJ", l2)) {
        // The control is a letter here, A standing for 1 and J for 0: a sum of 27 gives index 2,
        // C, and a sum of 30 gives index 9, J.
        int control = 9 - SumaCif(t) % 10;
        if ("ABCDEFGHIJ"[control] != l2)
            return -10;
        return std::strchr("ABCDEFGHN", l1) ? 21 : 22;
    }
    if (letras[0] == 0 && letras[1] == 8 && (l1 == 'K' || l1 == 'L' || l1 == 'M') && EsControlDni(l2)) {
        if (!EsDigitoValidador(t[1]) || !EsDigitoValidador(t[2]))
            return -13;
        // The two digits after K, L or M must lie between 01 and 56.
        long prov = Numero(t, 1, 2);
        if (prov < 1 || prov > 56)
            return -1;
        return kControlDni[Numero(t, 1, 7) % 23] == l2 ? 2 : -11;
    }
    if (letras[0] == 0 && letras[1] == 8 && l1 == 'X' && EsControlDni(l2))
        return kControlDni[Numero(t, 1, 7) % 23] == l2 ? 3 : -11;
    return -1;
}

// Takes an unsigned char because a signed one would make the bytes above 0x7F negative, and they
// would match no case.
bool IsNameCharacter(unsigned char c)
{
    if (c == ' ' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return true;
    switch (c) {
        case 0xA4:
        case 0x87:
        case 0xA5:
        case 0x80:
        case 0xD1:
        case 0xC7:
        case '.':
        case ',':
        case '-':
        case '\'':
            return true;
        default:
            return false;
    }
}

bool CheckSurnameAndName(const std::string& t)
{
    if (EsTextoBlanco(t) || t.size() < 3)
        return false;
    for (char c : t)
        if (EsDigitoValidador(c))
            return false;
    auto nombreOApostrofo = [](unsigned char c) { return IsNameCharacter(c) || c == '\''; };
    unsigned char c0 = static_cast<unsigned char>(t[0]), c1 = static_cast<unsigned char>(t[1]),
                  c2 = static_cast<unsigned char>(t[2]);
    if (!nombreOApostrofo(c0) || c0 == ' ' || !nombreOApostrofo(c1) || c1 == ' ' || !nombreOApostrofo(c2))
        return false;
    if (c0 == c1 && c1 == c2)
        return false;
    // Asks for a second word, starting at index 3 or later: "DE LA" passes, while "GARCIA" and
    // "GARCIA " do not.
    for (size_t i = 2; i + 1 < t.size(); ++i)
        if (t[i] == ' ' && t[i + 1] != ' ')
            return true;
    return false;
}

int CheckBankAccount(const std::string& t)
{
    static const int p1[8] = {4, 8, 5, 10, 9, 7, 3, 6};
    static const int p2[10] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
    if (!Veinte(t))
        return 1;
    if (DigitoCuenta(t, 0, p1, 8) != t[8] - '0')
        return 1;
    // The account number fills indexes 10 to 19, and its check digit stands before it, at index 9.
    if (DigitoCuenta(t, 10, p2, 10) != t[9] - '0')
        return 2;
    return 0;
}

int CheckAccountAlternative(const std::string& t)
{
    static const int p1[8] = {4, 8, 5, 10, 9, 7, 3, 6};
    static const int p2[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    if (!Veinte(t))
        return 1;
    if (DigitoCuenta(t, 0, p1, 8) != t[8] - '0')
        return 1;
    int suma = 0;
    for (int i = 0; i < 10; ++i)
        suma += (t[10 + i] - '0') * p2[i];
    // The two special results are swapped with respect to DigitoCuenta: 10 becomes 0 and 11
    // becomes 1.
    int d = 11 - suma % 11;
    if (d == 10)
        d = 0;
    else if (d == 11)
        d = 1;
    return d == t[9] - '0' ? 0 : 2;
}

bool CheckMonthName(const std::string& texto)
{
    static const char* const kMeses[] = {"ENERO", "FEBRERO", "MARZO",      "ABRIL",   "MAYO",      "JUNIO",
                                         "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
    // Comparing just the length typed accepts any beginning of a month: "mar" matches MARZO, and
    // an empty text matches too.
    const std::string t = pliegue::pliega1252(texto, {pliegue::Caja::Mayusculas, pliegue::Marcas::Ninguna});
    for (const char* m : kMeses)
        if (t.size() <= std::strlen(m) && std::strncmp(m, t.c_str(), t.size()) == 0)
            return true;
    return false;
}

bool CheckMonthNumber(int mes) { return mes >= 1 && mes <= 12; }

}  // namespace pradel
