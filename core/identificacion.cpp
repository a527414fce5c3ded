/*
 * Checks identity numbers, names, bank accounts and province codes held as plain text. A number
 * runs through ValidaNif, which normalises it with NormalizaNif and then has ValidaLetraNif grade
 * it with a code. The field checks and the name check each choose which codes they accept:
 * positive codes mark a matching control character, 0 means nine digits without a letter, and
 * negative codes are refusals. Some checks also rewrite the caller's field or record, even when
 * the verdict is a refusal.
 */
#include <core/identificacion.h>

#include <core/textos.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* kLetrasPermitidas = "ABCDEFGHIJKLMNPQRSTVWXYZ";
constexpr const char* kDigitos = "0123456789";
// The remainder of the number divided by 23 picks the letter, so the order of these 23 letters
// matters.
constexpr const char* kLetrasControl = "TRWAGMYFPDXBNJZSQVHLCKE";
constexpr const char* kEntidadDigito = "ABCDEFGHN";
constexpr const char* kEntidadLetra = "PQS";
constexpr const char* kControlEntidad = "ABCDEFGHIJ";

// strchr also finds the terminator, so a zero byte must be ruled out first.
bool en(const char* conjunto, char c) { return c != '\0' && std::strchr(conjunto, c) != nullptr; }

bool esLetraIdentificacion(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool esDigito(char c) { return c >= '0' && c <= '9'; }

long numero(const char* desde, int cuantos)
{
    long n = 0;
    for (int i = 0; i < cuantos && esDigito(desde[i]); ++i)
        n = n * 10 + (desde[i] - '0');
    return n;
}

// Positions 2 to 8 (from 1): odd positions 3, 5, 7 as they are, even positions doubled less 9 above 9.
int sumaEntidad(const char* nif)
{
    int suma = 0;
    for (int pos = 2; pos <= 8; ++pos) {
        const int d = nif[pos - 1] - '0';
        if (pos % 2 == 1) {
            suma += d;
        } else {
            // A digit 7 gives 14 and then 5, the sum of its two figures.
            const int doble = 2 * d;
            suma += doble > 9 ? doble - 9 : doble;
        }
    }
    return suma;
}

// Takes the field without trailing blanks, terminated, written back into the field.
std::string copiaSinBlancosFinales(char* campo, int ancho)
{
    std::string s(campo, strnlen(campo, static_cast<std::size_t>(ancho)));
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    std::memset(campo, 0, static_cast<std::size_t>(ancho));
    std::memcpy(campo, s.data(), s.size());
    return s;
}

bool esNifProhibido(const char* campo)
{
    // Their letters are right (remainders 0, 1 and 1), so ValidaNif accepts them and they must be
    // refused by value.
    return std::strncmp(campo, "00000000T", 9) == 0 || std::strncmp(campo, "00000001R", 9) == 0 ||
           std::strncmp(campo, "99999999R", 9) == 0;
}

int validaPersona(char* campo, int ancho, int permiteEntidades, bool admiteCero)
{
    const std::string texto = copiaSinBlancosFinales(campo, ancho);
    if (texto.empty())
        return 1;
    char normalizado[10];
    const int codigo = ValidaNif(texto.c_str(), normalizado);
    const bool aceptado = codigo == 1 || codigo == 2 || codigo == 3 ||
                          (permiteEntidades && (codigo == 20 || codigo == 21 || codigo == 22)) ||
                          (admiteCero && codigo == 0);
    if (aceptado)
        std::memcpy(campo, normalizado, static_cast<std::size_t>(ancho < 9 ? ancho : 9));
    // Runs after the normalised number is written back: a field with "1R" holds "00000001R" by now
    // and is refused.
    if (ancho >= 9 && esNifProhibido(campo))
        return 0;
    return aceptado ? 1 : 0;
}

int digitoControl(const int* digitos, int cuantos)
{
    static const int kPesos[] = {6, 3, 7, 9, 10, 5, 8, 4, 2, 1};
    int suma = 0;
    for (int i = 0; i < cuantos; ++i)
        suma += digitos[cuantos - 1 - i] * kPesos[i];
    // A remainder of 0 gives 11 and turns into 0; a remainder of 1 gives 10 and turns into 1.
    int r = 11 - suma % 11;
    if (r == 11)
        r = 0;
    else if (r == 10)
        r = 1;
    return r;
}

}  // namespace

char* NormalizaNif(const char* origen, char* destino)
{
    // destino is blanked before origen is read, so the two must not overlap. Only nine characters
    // are taken.
    std::memset(destino, ' ', 9);
    destino[9] = '\0';
    for (int i = 0; i < 9 && origen[i] != '\0'; ++i)
        destino[i] = origen[i];
    for (int i = 0; i < 9; ++i)
        if (en("abcdefghijklmnpqrstvwxyz", destino[i]))
            destino[i] = static_cast<char>(destino[i] - 32);
    CompactaBlancos(destino);
    int blancos = 0;
    while (blancos < 9 && destino[8 - blancos] == ' ')
        ++blancos;
    if (blancos > 0 && blancos < 9) {
        std::memmove(destino + blancos, destino, static_cast<std::size_t>(9 - blancos));
        std::memset(destino, '0', static_cast<std::size_t>(blancos));
    } else if (blancos == 9) {
        return destino;
    }
    const char* x = std::strchr(destino, 'X');
    if (x) {
        const long pos = x - destino + 1;
        // "X123456S" has been shifted to "0X123456S" and becomes "X0123456S". The range leaves out
        // an X at the end, where it is a control letter.
        if (pos >= 2 && pos <= 7 && destino[pos - 2] == '0') {
            destino[pos - 1] = '0';
            destino[0] = 'X';
        }
    }
    return destino;
}

int ValidaLetraNif(const char* nif)
{
    if (std::strlen(nif) != 9)
        return -2;
    if (std::strncmp(nif, "         ", 9) == 0)
        return -3;
    for (int i = 0; i < 9; ++i)
        if (!en(kLetrasPermitidas, nif[i]) && !en(kDigitos, nif[i]))
            return -4;
    int posiciones[2] = {0, 0};
    int letras = 0;
    for (int i = 0; i < 9; ++i) {
        if (esLetraIdentificacion(nif[i])) {
            if (letras == 2)
                return -5;
            posiciones[letras++] = i + 1;
        }
    }
    if (letras == 0) {
        if (nif[0] != '0')
            return -20;
        // "012345678" gives 0, but "011111111" gives -21, since positions 2 to 9 are all alike.
        bool iguales = true;
        for (int i = 2; i < 9; ++i)
            iguales = iguales && nif[i] == nif[1];
        return iguales ? -21 : 0;
    }
    const char primera = nif[posiciones[0] - 1];
    const char ultima = nif[8];
    if (letras == 1) {
        if (en(kEntidadDigito, primera) && posiciones[0] == 1 && esDigito(ultima)) {
            // Digits 1234567 add up to 26, so the control digit is 4. The outer remainder turns 10
            // into 0 when the sum ends in 0.
            const int control = (10 - sumaEntidad(nif) % 10) % 10;
            return control == ultima - '0' ? 20 : -10;
        }
        if (posiciones[0] == 9 && en(kLetrasControl, primera)) {
            // 12345678 leaves 14, which is the letter Z.
            const long n = numero(nif, 8);
            return kLetrasControl[n % 23] == primera ? 1 : -11;
        }
        return -1;
    }
    const char segunda = nif[posiciones[1] - 1];
    if ((en(kEntidadDigito, primera) || en(kEntidadLetra, primera)) && posiciones[0] == 1 &&
        en(kControlEntidad, segunda) && posiciones[1] == 9) {
        // The same control as a letter: a sum of 26 gives index 3, D, where the digit form has 4;
        // a sum ending in 0 gives J.
        const char control = kControlEntidad[9 - sumaEntidad(nif) % 10];
        if (control != ultima)
            return -10;
        return en(kEntidadDigito, primera) ? 21 : 22;
    }
    if ((nif[0] == 'K' || nif[0] == 'L' || nif[0] == 'M') && posiciones[1] == 9 && en(kLetrasControl, ultima)) {
        const long dos = numero(nif + 1, 2);
        if (dos < 1 || dos > 56)
            return -1;
        return kLetrasControl[numero(nif + 1, 7) % 23] == ultima ? 2 : -11;
    }
    if (nif[0] == 'X' && posiciones[1] == 9 && en(kLetrasControl, ultima))
        return kLetrasControl[numero(nif + 1, 7) % 23] == ultima ? 3 : -11;
    return -1;
}

int ValidaNif(const char* origen, char* destino)
{
    if (!origen || !destino)
        return -6;
    NormalizaNif(origen, destino);
    return ValidaLetraNif(destino);
}

int NifPersonaValido(char* campo, int ancho, int permiteEntidades)
{
    return validaPersona(campo, ancho, permiteEntidades, false);
}

int DniPersonaValido(char* campo, int ancho, int permiteEntidades)
{
    return validaPersona(campo, ancho, permiteEntidades, true);
}

int EsLetraPermitida(char c)
{
    static const char kOtros[] =
        " \xF1\xD1\xC7\xA4\xA5"
        "\xC1\xC9\xCD\xD3\xDA\xE1\xE9\xED\xF3\xFA"
        "\xC0\xC8\xCC\xD2\xD9\xE0\xE8\xEC\xF2\xF9"
        "\xE2\xEA\xEE\xF4\xFB\xC2\xCA\xCE\xD4\xDB"
        "\xC4\xCB\xCF\xD6\xDC\xE4\xEB\xEF\xF6\xFC";
    if (c == '\0' || esLetraIdentificacion(c))
        return 1;
    return std::strchr(kOtros, c) != nullptr ? 1 : 0;
}

int ValidaApellidosNombre(const char* nif, const char* nombre, char* registro, int desplazamiento, int ancho)
{
    // The name is stored before it is judged, cut to ancho and without a terminator, so the record
    // changes even when the result is 0.
    if (registro) {
        std::memset(registro + desplazamiento, ' ', static_cast<std::size_t>(ancho));
        const std::size_t n = strnlen(nombre, static_cast<std::size_t>(ancho));
        std::memcpy(registro + desplazamiento, nombre, n);
    }
    const std::size_t largo = std::strlen(nombre);
    if (SoloBlancos(nombre) || largo < 3)
        return 0;
    char normalizado[10];
    const int codigo = ValidaNif(nif, normalizado);
    // The text "Z00000000" is accepted though ValidaNif refuses it; its name needs only three
    // characters or more that are not all blank.
    if (codigo <= 0)
        return std::strcmp(nif, "Z00000000") == 0 ? 1 : 0;
    if (codigo >= 20)
        return 1;
    for (std::size_t i = 0; i < largo; ++i)
        if (esDigito(nombre[i]))
            return 0;
    // EsLetraPermitida does not admit the apostrophe, so it is allowed here apart. The first two
    // characters may not be blank; the third may.
    for (int i = 0; i < 2; ++i)
        if ((!EsLetraPermitida(nombre[i]) && nombre[i] != '\'') || nombre[i] == ' ')
            return 0;
    if (!EsLetraPermitida(nombre[2]) && nombre[2] != '\'')
        return 0;
    if (nombre[0] == nombre[1] && nombre[1] == nombre[2])
        return 0;
    // The first blank must separate two words: "ABC D" passes, "ABC" does not.
    const char* blanco = std::strchr(nombre, ' ');
    if (!blanco || blanco[1] == ' ' || blanco[1] == '\0')
        return 0;
    return 1;
}

int ValidaCuentaBancaria(const char* cuenta)
{
    int d[20];
    int total = 0;
    for (int i = 0; i < 20; ++i) {
        d[i] = cuenta[i] - '0';
        total += d[i];
    }
    // Zeros alone would pass both control digits below, because a sum of 0 gives 0.
    if (total == 0)
        return 1;
    // The ninth digit checks the first eight, and the tenth checks the last ten.
    if (digitoControl(d, 8) != d[8])
        return 1;
    if (digitoControl(d + 10, 10) != d[9])
        return 2;
    return 0;
}

int EsCodigoProvincia(const char* codigo)
{
    if (SoloBlancos(codigo))
        return 1;
    if (!SoloDigitosYBlancos(codigo) || std::strchr(codigo, ' '))
        return 0;
    if (codigo[0] > '5')
        return 0;
    // A lone "5" passes, since its terminator sorts below '2'.
    if (codigo[0] == '5' && codigo[1] > '2')
        return 0;
    return 1;
}

bool NifEntidadEnCampo(char* campo, std::size_t ancho)
{
    // The text is copied out first because the field is blanked before the result is written back.
    const std::string texto(campo, strnlen(campo, ancho));
    char normalizado[10] = {};
    const int codigo = ValidaNif(texto.c_str(), normalizado);
    const bool entidad = codigo == 20 || codigo == 21 || codigo == 22;
    std::memset(campo, ' ', ancho);
    if (entidad)
        std::memcpy(campo, normalizado, std::min(std::strlen(normalizado), ancho));
    return entidad;
}
