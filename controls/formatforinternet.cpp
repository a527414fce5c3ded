// Telematic layout of a control's value: one fixed-width field of a page record.
#include <controls/controldescriptor.h>

#include <core/ccontexto.h>
#include <core/cmensajedlg.h>
#include <core/crentadoc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// strchr also matches the terminator, so a zero type has to be excluded separately.
bool esTipoNumerico(char t) { return std::strchr("19GMNP", t) != nullptr && t != '\0'; }

// Digits of the integer part as ToDigits counts them.
std::size_t digitosEnteros(const std::string& t)
{
    // "-1.234,56" counts 4: the sign and the points are skipped and the comma ends the count.
    std::size_t n = 0;
    for (char c : t) {
        if (c == ',')
            break;
        if (c != '.' && c != '-')
            ++n;
    }
    return n;
}

}  // namespace

// Rewrites texto2 as bare digits and returns its former length. With 6 and 2, "-1.234,5" becomes
// "001234" and "50", then "N0123450", and 8 is returned. Parts that are too long are not cut, so
// the caller must check the size.
int ControlDescriptor::ToDigits(int ancho, int decimalesFormato)
{
    const int largo = static_cast<int>(texto2.size());
    std::string entera, fraccion;
    bool negativo = false, enFraccion = false;
    for (char c : texto2) {
        if (c == '-') {
            negativo = true;
            continue;
        }
        if (!enFraccion) {
            if (c == ',')
                enFraccion = true;
            else if (c != '.')
                entera += c;
        } else if (c != '.' && c != ',') {
            fraccion += c;
        }
    }
    if (static_cast<int>(entera.size()) < ancho)
        entera.insert(0, static_cast<std::size_t>(ancho) - entera.size(), '0');
    if (static_cast<int>(fraccion.size()) < decimalesFormato)
        fraccion.append(static_cast<std::size_t>(decimalesFormato) - fraccion.size(), '0');
    texto2 = entera + fraccion;
    // The mark replaces the first digit instead of adding one, so a negative number needs a
    // leading zero to spare.
    if (negativo && !texto2.empty())
        texto2[0] = 'N';
    return largo;
}

void ControlDescriptor::PadBlanks(int cuenta, int lado)
{
    // Callers pass width minus length unchecked; a negative count would turn into a huge size_t.
    if (cuenta < 1)
        return;
    if (lado == 1)
        texto2.insert(0, static_cast<std::size_t>(cuenta), ' ');
    else if (lado == 2)
        texto2.append(static_cast<std::size_t>(cuenta), ' ');
}

void ControlDescriptor::PadZeros(int cuenta, int lado)
{
    if (cuenta < 1)
        return;
    if (lado == 1)
        texto2.insert(0, static_cast<std::size_t>(cuenta), '0');
    else if (lado == 2)
        texto2.append(static_cast<std::size_t>(cuenta), '0');
}

void ControlDescriptor::FormatCodeAndText()
{
    const auto coma = texto.find(',');
    if (coma == std::string::npos) {
        // 45 is the 30 of the code plus the 15 of the text.
        texto2.assign(45, ' ');
        return;
    }
    // Both parts keep their width, so the record never shifts.
    std::string codigo = texto.substr(0, coma);
    // Skips the comma and the character after it: "12, ABC" gives "12" and "ABC". The size test is
    // needed because substr throws when it starts past the end.
    std::string resto = coma + 2 <= texto.size() ? texto.substr(coma + 2) : std::string();
    codigo.resize(30, ' ');
    resto.resize(15, ' ');
    texto2 = codigo + resto;
}

const std::string& ControlDescriptor::FormatForInternet(const char* formato)
{
    // Two digits of width, one of decimals and a type: "102N" means W 10, D 2 and type N. A
    // shorter format keeps these defaults for the rest.
    char f[5] = {'0', '0', '0', ' ', '\0'};
    if (formato)
        std::memcpy(f, formato, strnlen(formato, 4));
    const int W = std::max(0, (f[0] - '0') * 10 + (f[1] - '0'));
    const int D = std::max(0, f[2] - '0');
    const char T = f[3];

    // Without data the field still fills its place: zeros over W + D for the listed types, a
    // single "0" for T and blanks over W for others.
    if (!valor) {
        if (std::strchr("19IMNP", T) && T != '\0')
            texto2.assign(static_cast<std::size_t>(W + D), '0');
        else if (T == 'T')
            texto2 = "0";
        else
            texto2.assign(static_cast<std::size_t>(W), ' ');
        return texto2;
    }
    ReadValue();

    if (esTipoNumerico(T)) {
        // The number as the cell shows it, in digits only.
        texto2 = texto;
        // These three are taken before ToDigits, which removes the minus and the separators they
        // depend on.
        const bool marca = !texto2.empty() && texto2.find_first_not_of('#') == std::string::npos;
        const bool negativo = texto2.find('-') != std::string::npos;
        const std::size_t enteros = digitosEnteros(texto2);
        // With W 3 and D 0, "-12" becomes "N12", but "-123" fails because its three digits leave
        // no room for the mark. Surplus decimals fail as well: "1,25" with W 3 and D 1 gives five
        // digits for four places.
        ToDigits(W, D);
        // A value too large for its cell, or a number wider than its field or whose sign would take
        // one of its digits, would shift or change the record: the record fails instead.
        if (marca || texto2.size() > 12 || static_cast<int>(texto2.size()) > W + D ||
            (negativo && static_cast<int>(enteros) >= W)) {
            if (documento)
                documento->contexto().mensajes().Muestra("100P006", ICONO_AVISO);
            texto2 = kErrorInternet;
        }
        return texto2;
    }

    switch (T) {
        case 'A':
        case 'C':
        case 'L':
        case 'X':
            texto2 = texto;
            texto2.resize(static_cast<std::size_t>(W), ' ');
            texto2 = CRentaDoc::QuitaAcentos(texto2);
            break;
        case 'D':
        case 'F':
        case 'R': {
            // Drops the separators at positions 2 and 5: "31/12/2020" gives "31122020". Positions
            // past the end read as blanks, so an empty date still takes eight characters.
            auto c = [&](std::size_t n) { return n < texto.size() ? texto[n] : ' '; };
            texto2 = {c(0), c(1), c(3), c(4), c(6), c(7), c(8), c(9)};
            break;
        }
        case 'E':
            // Brings headings to four characters: "651" gets a trailing blank and "651.2" becomes
            // "6512". Other lengths pass unchanged.
            texto2 = texto;
            if (texto2.empty())
                texto2 = "    ";
            else if (texto2.size() == 3)
                texto2 += ' ';
            else if (texto2.size() == 5 && texto2[3] == '.')
                texto2.erase(3, 1);
            break;
        case 'I':
            // Keeps the first W characters and fills with zeros on the left: "42" with W 5 gives
            // "00042".
            texto2 = texto.substr(0, static_cast<std::size_t>(W));
            PadZeros(W - static_cast<int>(texto2.size()), 1);
            break;
        case 'Z':
            texto2 = texto.substr(0, static_cast<std::size_t>(W));
            PadBlanks(W - static_cast<int>(texto2.size()), 1);
            break;
        case 'T': {
            char codigo[8];
            // Takes the code from the stored byte, because the field's text may be a name: code 2
            // gives "2".
            std::snprintf(codigo, sizeof codigo, "%d", *static_cast<const unsigned char*>(valor));
            texto2 = codigo;
            break;
        }
        case 'W':
            // Has a fixed width of 45 and does not use W.
            FormatCodeAndText();
            break;
        case 'B':
        case 'Y':
            texto2 = texto;
            break;
        default:
            break;
    }
    return texto2;
}
