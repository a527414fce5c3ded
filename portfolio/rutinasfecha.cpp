#include <portfolio/rutinasfecha.h>

#include <cmath>

namespace pradel {

namespace {

int LeeNumero(const std::string& t, size_t desde, size_t n)
{
    int v = 0;
    for (size_t i = desde; i < desde + n && i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9')
            break;
        v = v * 10 + (t[i] - '0');
    }
    return v;
}

bool Bisiesto(int anio) { return (anio % 4 == 0 && anio % 100 != 0) || anio == 2000; }

int DiasMes(int mes, int anio)
{
    static const int dias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return mes == 2 && Bisiesto(anio) ? 29 : dias[mes - 1];
}

bool Valida(const std::string& t, int& d, int& m, int& a)
{
    if (!SeparaFechaDDMMAAAA(t, d, m, a))
        return false;
    for (char c : t)
        if (c < '0' || c > '9')
            return false;
    return a >= 0 && m >= 1 && m <= 12 && d >= 1 && d <= DiasMes(m, a);
}

long DiaAbsoluto(int d, int m, int a)
{
    long n = 0;
    for (int y = 0; y < a; ++y)
        n += Bisiesto(y) ? 366 : 365;
    for (int k = 1; k < m; ++k)
        n += DiasMes(k, a);
    return n + d;
}

}  // namespace

bool SeparaFechaDDMMAAAA(const std::string& t, int& dia, int& mes, int& anio)
{
    if (t.size() != 8)
        return false;
    dia = LeeNumero(t, 0, 2);
    mes = LeeNumero(t, 2, 2);
    anio = LeeNumero(t, 4, 4);
    return true;
}

int ComparaFechasTexto(const std::string& a, const std::string& b)
{
    int d1, m1, a1, d2, m2, a2;
    if (!Valida(a, d1, m1, a1) || !Valida(b, d2, m2, a2))
        return -2;
    long x = a1 * 10000L + m1 * 100 + d1;
    long y = a2 * 10000L + m2 * 100 + d2;
    return x < y ? -1 : (x > y ? 1 : 0);
}

int DiasEntreFechasTexto(const std::string& a, const std::string& b)
{
    int d1, m1, a1, d2, m2, a2;
    if (!Valida(a, d1, m1, a1) || !Valida(b, d2, m2, a2))
        return -1;
    long n = DiaAbsoluto(d2, m2, a2) - DiaAbsoluto(d1, m1, a1);
    return n < 0 ? -1 : static_cast<int>(n);
}

bool EsTextoBlanco(const std::string& texto)
{
    for (char c : texto)
        if (c != ' ')
            return false;
    return true;
}

void CompactaBlancos(std::string& texto)
{
    if (EsTextoBlanco(texto))
        return;
    size_t ultimo = texto.find_last_not_of(' ');
    std::string palabras;
    size_t blancos = 0;
    for (size_t i = 0; i <= ultimo; ++i) {
        if (texto[i] == ' ')
            ++blancos;
        else
            palabras += texto[i];
    }
    texto = palabras + std::string(blancos + (texto.size() - ultimo - 1), ' ');
}

void AlineaDerecha(std::string& texto)
{
    if (EsTextoBlanco(texto))
        return;
    size_t ultimo = texto.find_last_not_of(' ');
    size_t finales = texto.size() - ultimo - 1;
    if (finales == 0)
        return;
    texto = std::string(finales, ' ') + texto.substr(0, ultimo + 1);
}

double Redondea(double valor)
{
    double entera;
    double fraccion = std::modf(valor, &entera);
    return fraccion >= 0.5 ? entera + 1 : entera;
}

}  // namespace pradel
