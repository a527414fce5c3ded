#include <core/fechas.h>

#include <core/cdiasmes.h>
#include <core/textos.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// Signed decimal read: leading white space, optional sign, digits up to the first other character.
int leeEntero(const std::string& s) { return static_cast<int>(std::strtol(s.c_str(), nullptr, 10)); }

int diasDelMes(int mes, int anio)
{
    CDiasMes dm;
    dm.FijaFebrero(anio);
    return dm.DameDiasMes(mes - 1);
}

bool esFecha(int d, int m, int a) { return a >= 0 && m >= 1 && m <= 12 && d >= 1 && d <= diasDelMes(m, a); }

int compara(int d1, int m1, int a1, int d2, int m2, int a2)
{
    if (a1 != a2)
        return a1 < a2 ? -1 : 1;
    if (m1 != m2)
        return m1 < m2 ? -1 : 1;
    if (d1 != d2)
        return d1 < d2 ? -1 : 1;
    return 0;
}

std::string buscaMes(const std::string& nombre, const char* const tabla[12])
{
    // Windows-1252 capitals of the first three letters (ñ -> Ñ).
    std::string tres;
    for (std::size_t i = 0; i < 3 && i < nombre.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(nombre[i]);
        if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
            c = static_cast<unsigned char>(c - 32);
        tres += static_cast<char>(c);
    }
    for (int i = 0; i < 12; ++i) {
        if (tres == tabla[i]) {
            char buf[3] = {static_cast<char>('0' + (i + 1) / 10), static_cast<char>('0' + (i + 1) % 10), 0};
            return buf;
        }
    }
    return "13";
}

const char* const kCastellano[12] = {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN",
                                     "JUL", "AGO", "SEP", "OCT", "NOV", "DIC"};
const char* const kCatalan[12] = {"GEN", "FEB", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OCT", "NOV", "DES"};
const char* const kGallego[12] = {"XAN", "FEB", "MAR", "ABR", "MAI", "XU\xD1",
                                  "XUL", "AGO", "SET", "OUT", "NOV", "DEC"};

}  // namespace

int SeparaFecha(const std::string& fecha, int* dia, int* mes, int* anio)
{
    if (fecha.size() < 6)
        return 0;
    *dia = leeEntero(fecha.substr(0, 2));
    *mes = leeEntero(fecha.substr(2, 2));
    std::string resto = fecha.substr(4);
    if (resto.size() == 2)
        resto = "19" + resto;
    *anio = leeEntero(resto);
    return 1;
}

int SeparaFechaDDMMAAAA(const std::string& texto, int* dia, int* mes, int* anio)
{
    if (texto.size() != 8)
        return 0;
    *dia = leeEntero(texto.substr(0, 2));
    *mes = leeEntero(texto.substr(2, 2));
    *anio = leeEntero(texto.substr(4, 4));
    return 1;
}

int EsFechaTextoValida(const std::string& texto)
{
    int d, m, a;
    return SeparaFechaDDMMAAAA(texto, &d, &m, &a) && esFecha(d, m, a) ? 1 : 0;
}

int EsFechaCorrecta(const std::string& fecha)
{
    std::string f = fecha;
    while (!f.empty() && (std::isspace(static_cast<unsigned char>(f.back())) || f.back() == '\0'))
        f.pop_back();
    if (f.empty())
        return 1;
    const int d = leeEntero(f.substr(0, 2));
    const int m = f.size() > 2 ? leeEntero(f.substr(2, 2)) : 0;
    const int a = f.size() > 4 ? leeEntero(f.substr(f.size() >= 8 ? f.size() - 4 : 4)) : 0;
    if (d > 31 || m > 12)
        return 0;
    if (d <= 0 && m <= 0 && a <= 0)
        return 1;
    if (d <= 0 || m <= 0 || a <= 0 || a < 1881)
        return 0;
    return d <= diasDelMes(m, a) ? 1 : 0;
}

int ValidaFecha(const std::string& fecha)
{
    if (!EsNumerico(fecha.c_str(), -1))
        return 1;
    int d, m, a;
    if (!SeparaFecha(fecha, &d, &m, &a))
        return 0;
    if (m < 1 || m > 12)
        return 0;
    return d >= 1 && d <= diasDelMes(m, a) && a >= 1900 && a <= ANIO_FISCAL ? 1 : 0;
}

int ValidaFechaMinima(const std::string& fecha, const std::string& minima, int estricta)
{
    if (!EsNumerico(fecha.c_str(), -1) || !EsNumerico(minima.c_str(), -1))
        return 1;
    int d1, m1, a1, d2, m2, a2;
    // A date too short to split is refused, never compared with unset parts.
    if (!SeparaFecha(fecha, &d1, &m1, &a1) || !SeparaFecha(minima, &d2, &m2, &a2))
        return 0;
    const int c = compara(d1, m1, a1, d2, m2, a2);
    return (estricta ? c > 0 : c >= 0) ? 1 : 0;
}

int ValidaFechaMaxima(const std::string& fecha, const std::string& maxima, int estricta)
{
    if (!EsNumerico(fecha.c_str(), -1) || !EsNumerico(maxima.c_str(), -1))
        return 1;
    int d1, m1, a1, d2, m2, a2;
    if (!SeparaFecha(fecha, &d1, &m1, &a1) || !SeparaFecha(maxima, &d2, &m2, &a2))
        return 0;
    const int c = compara(d1, m1, a1, d2, m2, a2);
    return (estricta ? c < 0 : c <= 0) ? 1 : 0;
}

int ValidaFechaEntre(const std::string& fecha, const std::string& minima, const std::string& maxima, int estricta)
{
    return ValidaFechaMinima(fecha, minima, estricta) && ValidaFechaMaxima(fecha, maxima, estricta) ? 1 : 0;
}

int ValidaFechaRango(const char* fecha, const std::string& minima, const std::string& maxima, int formato, int estricta)
{
    const std::string f(fecha, strnlen(fecha, formato == 1 ? 8 : 6));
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
    if (!EsFechaTextoValida(a) || !EsFechaTextoValida(b))
        return -2;
    int d1, m1, a1, d2, m2, a2;
    SeparaFechaDDMMAAAA(a, &d1, &m1, &a1);
    SeparaFechaDDMMAAAA(b, &d2, &m2, &a2);
    return compara(d1, m1, a1, d2, m2, a2);
}

int DiasEntreFechasTexto(const std::string& a, const std::string& b)
{
    const int c = ComparaFechasTexto(a, b);
    if (c == -2 || c == 1)
        return -1;
    if (c == 0)
        return 0;
    int d1, m1, a1, d2, m2, a2;
    SeparaFechaDDMMAAAA(a, &d1, &m1, &a1);
    SeparaFechaDDMMAAAA(b, &d2, &m2, &a2);
    if (a1 == a2) {
        if (m1 == m2)
            return d2 - d1;
        int dias = diasDelMes(m1, a1) - d1;
        for (int m = m1 + 1; m < m2; ++m)
            dias += diasDelMes(m, a1);
        return dias + d2;
    }
    int dias = diasDelMes(m1, a1) - d1;
    for (int m = m1 + 1; m <= 12; ++m)
        dias += diasDelMes(m, a1);
    for (int a = a1 + 1; a < a2; ++a)
        dias += EsBisiesto(a) ? 366 : 365;
    for (int m = 1; m < m2; ++m)
        dias += diasDelMes(m, a2);
    return dias + d2;
}

int DameAnosEntreFechas(const std::string& a, const std::string& b, int* anios, int* noExacto)
{
    int d1 = 0, m1 = 0, a1 = 0, d2 = 0, m2 = 0, a2 = 0;
    SeparaFechaDDMMAAAA(a, &d1, &m1, &a1);
    SeparaFechaDDMMAAAA(b, &d2, &m2, &a2);
    if (a1 > a2)
        return -1;
    if (a1 == a2) {
        *anios = 0;
        return 0;
    }
    int n = a2 - a1;
    if (m2 > m1) {
        *noExacto = 1;
    } else if (m2 < m1) {
        --n;
        *noExacto = 1;
    } else if (m1 == 2 && d1 >= 28 && d2 >= 28 && !EsBisiesto(a2)) {
        if (!EsBisiesto(a1))
            *noExacto = 1;
        else
            *noExacto = (d1 == 29 && d2 == 28) ? 0 : 1;
    } else if (d2 > d1) {
        *noExacto = 1;
    } else if (d2 == d1) {
        *noExacto = 0;
    } else {
        --n;
        *noExacto = 1;
    }
    *anios = n;
    return 1;
}

std::string NumeroDeMes(const std::string& nombre) { return buscaMes(nombre, kCastellano); }
std::string NumeroDeMesCatalan(const std::string& nombre) { return buscaMes(nombre, kCatalan); }
std::string NumeroDeMesGallego(const std::string& nombre) { return buscaMes(nombre, kGallego); }

void ConvierteFechaConMes(const char* origen, char* destino, char letra)
{
    const std::string nombre(origen + 2, strnlen(origen + 2, 10));
    std::string mes;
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
