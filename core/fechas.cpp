/*
 * Splits, checks and compares date texts, and turns month names into two-digit numbers. Two paths
 * run through it. The range checks split with SeparaFecha, which takes six characters or more, and
 * they let a text that is not numeric pass. ComparaFechasTexto and DiasEntreFechasTexto go through
 * separaValida, which demands a real date, and they report a failure with a code of their own.
 * Nothing here keeps state between calls.
 */
#include <core/fechas.h>

#include <core/cdiasmes.h>
#include <core/textos.h>

#include <platform/base/fecha.h>
#include <platform/base/pliegue.h>

#include <cctype>
#include <cstring>

namespace {

using fecha::Regla;

// February must be set for the year before the length is asked. The index passed on starts at 0,
// so callers check that mes is 1 to 12 first.
int diasDelMes(int mes, int anio)
{
    CDiasMes dm;
    dm.FijaFebrero(anio);
    return dm.DameDiasMes(mes - 1);
}

// A real date of 8 characters by the rule of these routines.
bool separaValida(const std::string& texto, fecha::Fecha& f)
{
    return fecha::separa(texto, f) && fecha::esValida(f, Regla::Hasta2000);
}

// Compares only the first three letters, so "marzo" and "MAR" both give "03".
std::string buscaMes(const std::string& nombre, const char* const tabla[12])
{
    // Windows-1252 capitals of the first three letters (ñ -> Ñ).
    const std::string tres = pliegue::pliega1252(std::string_view(nombre).substr(0, 3),
                                                 {pliegue::Caja::Mayusculas, pliegue::Marcas::Ninguna});
    for (int i = 0; i < 12; ++i) {
        if (tres == tabla[i]) {
            char buf[3] = {static_cast<char>('0' + (i + 1) / 10), static_cast<char>('0' + (i + 1) % 10), 0};
            return buf;
        }
    }
    // No month has this number, so EsFechaCorrecta and ValidaFecha refuse a date built with it.
    return "13";
}

const char* const kCastellano[12] = {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN",
                                     "JUL", "AGO", "SEP", "OCT", "NOV", "DIC"};
const char* const kCatalan[12] = {"GEN", "FEB", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OCT", "NOV", "DES"};
const char* const kGallego[12] = {"XAN", "FEB", "MAR", "ABR", "MAI", "XU\xD1",
                                  "XUL", "AGO", "SET", "OUT", "NOV", "DEC"};

}  // namespace

int SeparaFecha(const std::string& texto, int* dia, int* mes, int* anio)
{
    if (texto.size() < 6)
        return 0;
    const std::string_view f(texto);
    *dia = fecha::leeNumero(f.substr(0, 2));
    *mes = fecha::leeNumero(f.substr(2, 2));
    // "311299" leaves "99" and gives 1999, while "31122000" leaves "2000", read as it stands.
    const std::string_view resto = f.substr(4);
    *anio = resto.size() == 2 ? fecha::leeNumero("19" + std::string(resto)) : fecha::leeNumero(resto);
    return 1;
}

int SeparaFechaDDMMAAAA(const std::string& texto, int* dia, int* mes, int* anio)
{
    fecha::Fecha f;
    if (!fecha::separa(texto, f))
        return 0;
    *dia = f.dia;
    *mes = f.mes;
    *anio = f.anio;
    return 1;
}

int EsFechaTextoValida(const std::string& texto)
{
    fecha::Fecha f;
    return separaValida(texto, f) ? 1 : 0;
}

int EsFechaCorrecta(const std::string& texto)
{
    std::string f = texto;
    // A field of blanks or zero bytes shrinks to nothing here and counts as a date not filled in.
    while (!f.empty() && (std::isspace(static_cast<unsigned char>(f.back())) || f.back() == '\0'))
        f.pop_back();
    if (f.empty())
        return 1;
    const std::string_view v(f);
    const int d = fecha::leeNumero(v.substr(0, 2));
    const int m = v.size() > 2 ? fecha::leeNumero(v.substr(2, 2)) : 0;
    // From eight characters on, the year is the last four. A shorter text gets no "19" here,
    // unlike in SeparaFecha: "010199" gives year 99, which the 1881 limit refuses.
    const int a = v.size() > 4 ? fecha::leeNumero(v.substr(v.size() >= 8 ? v.size() - 4 : 4)) : 0;
    if (d > 31 || m > 12)
        return 0;
    // All three parts at zero mean not filled in; a zero in only some of them is refused below.
    if (d <= 0 && m <= 0 && a <= 0)
        return 1;
    if (d <= 0 || m <= 0 || a <= 0 || a < 1881)
        return 0;
    return d <= diasDelMes(m, a) ? 1 : 0;
}

int ValidaFecha(const std::string& texto)
{
    if (!EsNumerico(texto.c_str(), -1))
        return 1;
    int d, m, a;
    if (!SeparaFecha(texto, &d, &m, &a))
        return 0;
    // Must come before diasDelMes, which uses the month as an index.
    if (m < 1 || m > 12)
        return 0;
    return d >= 1 && d <= diasDelMes(m, a) && a >= 1900 && a <= ANIO_FISCAL ? 1 : 0;
}

// Compares the parts without checking that such a day exists; among the range checks only
// ValidaFecha does that.
int ValidaFechaMinima(const std::string& texto, const std::string& minima, int estricta)
{
    if (!EsNumerico(texto.c_str(), -1) || !EsNumerico(minima.c_str(), -1))
        return 1;
    int d1, m1, a1, d2, m2, a2;
    // A date too short to split is refused, never compared with unset parts.
    if (!SeparaFecha(texto, &d1, &m1, &a1) || !SeparaFecha(minima, &d2, &m2, &a2))
        return 0;
    // Equal dates give 0, so they pass unless estricta is set.
    const int c = fecha::compara({d1, m1, a1}, {d2, m2, a2});
    return (estricta ? c > 0 : c >= 0) ? 1 : 0;
}

int ValidaFechaMaxima(const std::string& texto, const std::string& maxima, int estricta)
{
    if (!EsNumerico(texto.c_str(), -1) || !EsNumerico(maxima.c_str(), -1))
        return 1;
    int d1, m1, a1, d2, m2, a2;
    if (!SeparaFecha(texto, &d1, &m1, &a1) || !SeparaFecha(maxima, &d2, &m2, &a2))
        return 0;
    const int c = fecha::compara({d1, m1, a1}, {d2, m2, a2});
    return (estricta ? c < 0 : c <= 0) ? 1 : 0;
}

int ValidaFechaEntre(const std::string& texto, const std::string& minima, const std::string& maxima, int estricta)
{
    return ValidaFechaMinima(texto, minima, estricta) && ValidaFechaMaxima(texto, maxima, estricta) ? 1 : 0;
}

int ValidaFechaRango(const char* texto, const std::string& minima, const std::string& maxima, int formato, int estricta)
{
    // The copy stops at 8 or 6 characters, so texto may be a record field without a terminator.
    const std::string f(texto, strnlen(texto, formato == 1 ? 8 : 6));
    // Only this branch checks that the day exists and that the year lies between 1900 and
    // ANIO_FISCAL.
    if (minima.empty() && maxima.empty())
        return ValidaFecha(f);
    if (maxima.empty())
        return ValidaFechaMinima(f, minima, estricta);
    if (minima.empty())
        return ValidaFechaMaxima(f, maxima, estricta);
    return ValidaFechaEntre(f, minima, maxima, estricta);
}

int ComparaFechasTexto(const std::string& a, const std::string& b)
{
    fecha::Fecha x, y;
    if (!separaValida(a, x) || !separaValida(b, y))
        return -2;
    return fecha::compara(x, y);
}

int DiasEntreFechasTexto(const std::string& a, const std::string& b)
{
    fecha::Fecha x, y;
    if (!separaValida(a, x) || !separaValida(b, y))
        return -1;
    const long dias = fecha::diasEntre(x, y, Regla::Hasta2000);
    return dias < 0 ? -1 : static_cast<int>(dias);
}

int DameAnosEntreFechas(const std::string& a, const std::string& b, int* anios, int* noExacto)
{
    fecha::Fecha x, y;
    fecha::separa(a, x);
    fecha::separa(b, y);
    return fecha::aniosEntre(x, y, *anios, *noExacto);
}

std::string NumeroDeMes(const std::string& nombre) { return buscaMes(nombre, kCastellano); }
std::string NumeroDeMesCatalan(const std::string& nombre) { return buscaMes(nombre, kCatalan); }
std::string NumeroDeMesGallego(const std::string& nombre) { return buscaMes(nombre, kGallego); }

// The source holds two characters of day, ten of month name and four of year: "15marzo", five
// blanks and "1999" become "15031999".
void ConvierteFechaConMes(const char* origen, char* destino, char letra)
{
    const std::string nombre(origen + 2, strnlen(origen + 2, 10));
    std::string mes;
    // The letter v shares the Catalan names; a letter not listed falls to the Spanish ones.
    if (letra == 'c' || letra == 'C' || letra == 'v' || letra == 'V')
        mes = NumeroDeMesCatalan(nombre);
    else if (letra == 'g' || letra == 'G')
        mes = NumeroDeMesGallego(nombre);
    else
        mes = NumeroDeMes(nombre);
    std::memcpy(destino, origen, 2);
    std::memcpy(destino + 2, mes.data(), 2);
    std::memcpy(destino + 4, origen + 12, 4);
}
