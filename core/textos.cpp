/*
 * Rounds amounts and parses, trims and classifies short texts, many of them fixed-width fields
 * without a terminator. The functions share no state and can be called in any order. A blank here
 * means the space character or, in some tests, a zero byte, so a tab counts as content. Functions
 * that take a length differ at a zero byte: EsNumerico refuses it, while EstaEnBlanco stops there.
 */
#include <core/textos.h>

#include <platform/base/archivotemporal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Works on the printed digits and not on a scaled product: 0.125 with n = 2 is cut to 0.12, the
// first dropped digit is 5, so one unit of 0.01 is added and the result is 0.13. For -0.125 the
// unit is subtracted.
double RedondeaDecimales(double x, int n)
{
    if (x == 0)
        return x;
    const double u = std::pow(10.0, -n);
    // With n = 2 this ends values under 0.005 here, before %g could print a tiny one in exponent
    // form, where the cut would find the wrong digits.
    if (std::fabs(x) < u / 2)
        return 0;
    char texto[64];
    std::snprintf(texto, sizeof texto, "%.18g", x);
    char* punto = std::strchr(texto, '.');
    if (!punto)
        return x;
    const std::size_t corte = static_cast<std::size_t>(punto - texto) + static_cast<std::size_t>(n) + 1;
    // The text already has n decimals or fewer, so there is no dropped digit to judge.
    if (corte >= std::strlen(texto))
        return x;
    const char primera = texto[corte];
    texto[corte] = '\0';
    const double c = std::strtod(texto, nullptr);
    if (primera >= '5' && primera <= '9')
        return x > 0 ? c + u : c - u;
    return c;
}

int EnteroDeTexto(const char* texto, int n)
{
    // The copy gives atoi a terminator, since a fixed-width field may run straight into the next
    // one. Text that does not start with a number gives 0.
    char buf[256];
    if (n > 255)
        n = 255;
    if (n < 0)
        n = 0;
    std::size_t i = 0;
    for (; i < static_cast<std::size_t>(n) && texto[i] != '\0'; ++i)
        buf[i] = texto[i];
    buf[i] = '\0';
    return std::atoi(buf);
}

std::string ExtraeSinPuntos(const std::string& texto)
{
    std::string r;
    // A text of 6 characters or fewer never enters the loop and gives an empty string.
    for (std::size_t i = 6; i < texto.size(); ++i)
        if (texto[i] != '.')
            r += texto[i];
    return r;
}

std::string UneRuta(const std::string& carpeta, const std::string& prefijo)
{
    std::string ruta = creaArchivoUnico(prefijo);
    if (ruta.empty() && !carpeta.empty())
        ruta = creaArchivoUnico(prefijo, carpeta);
    return ruta;
}

void CopiaCampoFijo(const char* texto, int n, std::string* destino)
{
    destino->assign(texto, strnlen(texto, static_cast<std::size_t>(n < 0 ? 0 : n)));
}

void QuitaBlancosFinales(char* texto)
{
    std::size_t n = std::strlen(texto);
    while (n > 0 && texto[n - 1] == ' ')
        texto[--n] = '\0';
}

int CompactaBlancos(char* texto)
{
    // The write position j never passes the read position i, so the text can be packed in its own
    // buffer: "a b c" becomes "abc" followed by two blanks, with the same length.
    const std::size_t n = std::strlen(texto);
    std::size_t j = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (texto[i] != ' ')
            texto[j++] = texto[i];
    while (j < n)
        texto[j++] = ' ';
    return 1;
}

int EsNumerico(const char* texto, int n)
{
    // A length of 0 or an empty text passes, while a sign or a blank fails.
    if (n < 0)
        n = static_cast<int>(std::strlen(texto));
    for (int i = 0; i < n; ++i) {
        const char c = texto[i];
        if (!((c >= '0' && c <= '9') || c == '.' || c == ','))
            return 0;
    }
    return 1;
}

int EstaEnBlanco(const char* texto, int n)
{
    if (n < 0)
        n = static_cast<int>(std::strlen(texto));
    for (int i = 0; i < n && texto[i] != '\0'; ++i)
        if (texto[i] != ' ')
            return 0;
    return 1;
}

int EsBlanco(char c) { return c == '\0' || c == ' '; }

int NoEsBlanco(char c) { return EsBlanco(c) ? 0 : 1; }

int SoloBlancos(const char* texto)
{
    for (; *texto; ++texto)
        if (*texto != ' ')
            return 0;
    return 1;
}

int SoloDigitosYBlancos(const char* texto)
{
    for (; *texto; ++texto)
        if (!((*texto >= '0' && *texto <= '9') || *texto == ' '))
            return 0;
    return 1;
}

int HayAlfanumerico(std::string_view campo, int n)
{
    // A zero first byte makes the field empty even when later bytes hold something.
    if (campo.empty() || campo[0] == 0)
        return 0;
    const int ultima = std::min(n, static_cast<int>(campo.size())) - 1;
    for (int i = ultima; i >= 1; --i) {
        const char c = campo[static_cast<std::size_t>(i)];
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            return 1;
    }
    return 0;
}

int HayAlfanumerico(const char* texto, int n)
{
    // Position 0 is skipped, so a length of 1 leaves nothing to look at.
    if (!texto || n <= 1)
        return 0;
    return HayAlfanumerico(std::string_view(texto, ::strnlen(texto, static_cast<std::size_t>(n))), n);
}

char DameVersionWindows() { return 'T'; }
