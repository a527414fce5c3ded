#include <calc/comun.h>

#include <cmath>

double Redondea(double x)
{
    double entero;
    const double fraccion = std::modf(x, &entero);
    return fraccion >= 0.5 ? entero + 1.0 : entero;
}

extern "C" LIQUIDOR_API double Trunc(double valor, int decimales)
{
    double escala = 1.0;
    for (int i = 0; i < decimales; ++i) {
        valor *= 10.0;
        escala *= 10.0;
    }
    double entero;
    const double fraccion = std::modf(valor, &entero);
    double resultado = entero / escala;
    if (fraccion > 0.9999999)
        resultado += 1.0 / escala;
    return resultado;
}

void SumaMiembro(VectorMiembros& v, int n, int codigo, double importe)
{
    if (n < 3 || codigo <= 0)
        return;
    if (codigo == 1) {
        const double mitad = importe * 0.5;
        v[1] += Redondea(mitad);
        v[2] += Redondea(mitad);
    } else if (codigo == 2 || codigo == 3) {
        v[codigo - 1] += importe;
    } else if ((codigo == 4 || codigo == 5) && n >= 5) {
        v[codigo - 1] += importe;
    }
    v[0] += importe;
}

void LlenaVectorMiembros(VectorMiembros& v, int n, const MiembroImporte* pares, std::size_t cuantos)
{
    for (int i = 0; i < n && i < 5; ++i)
        v[i] = 0.0;
    for (std::size_t i = 0; i < cuantos; ++i) {
        if (pares[i].codigo < 0)
            break;
        SumaMiembro(v, n, pares[i].codigo, pares[i].importe);
    }
}

void LlenaVectorMiembros(VectorMiembros& v, int n, std::initializer_list<MiembroImporte> pares)
{
    LlenaVectorMiembros(v, n, pares.begin(), pares.size());
}

void CombinaVectoresMiembros(VectorMiembros& destino, const FuenteCoeficiente* pares, std::size_t cuantos)
{
    VectorMiembros suma;
    for (std::size_t i = 0; i < cuantos; ++i) {
        if (pares[i].fuente == nullptr || pares[i].coeficiente == 0.0)
            break;
        for (int s = 0; s < 5; ++s)
            suma[s] += pares[i].coeficiente * (*pares[i].fuente)[s];
    }
    destino = suma;
}

void CombinaVectoresMiembros(VectorMiembros& destino, std::initializer_list<FuenteCoeficiente> pares)
{
    CombinaVectoresMiembros(destino, pares.begin(), pares.size());
}

void LimitaVectorMiembros(VectorMiembros& v, int n, const LimiteMiembro* pares, std::size_t cuantos)
{
    for (int i = 0; i < n && i < 5 && static_cast<std::size_t>(i) < cuantos; ++i) {
        if (pares[i].modo > 0) {
            if (pares[i].cota < v[i])
                v[i] = pares[i].cota;
        } else if (pares[i].cota > v[i]) {
            v[i] = pares[i].cota;
        }
    }
}

void LimitaVectorMiembros(VectorMiembros& v, int n, std::initializer_list<LimiteMiembro> pares)
{
    LimitaVectorMiembros(v, n, pares.begin(), pares.size());
}

void sumaFilas(VectorMiembros& v, const void* rec, std::size_t off, int filas, std::size_t tamanoFila,
               std::size_t offImporte, std::size_t offCodigo)
{
    for (int i = 0; i < filas; ++i) {
        const std::size_t fila = off + static_cast<std::size_t>(i) * tamanoFila;
        SumaMiembro(v, 5, leeByte(rec, fila + offCodigo), leeDouble(rec, fila + offImporte));
    }
}

VectorMiembros vectorDeFilas(const void* rec, std::size_t off, int filas, std::size_t tamanoFila,
                             std::size_t offImporte, std::size_t offCodigo)
{
    VectorMiembros v;
    sumaFilas(v, rec, off, filas, tamanoFila, offImporte, offCodigo);
    return v;
}

// ---- Dates

int valorCampo(const char* p, int ancho)
{
    int i = 0;
    while (i < ancho && p[i] == ' ')
        ++i;
    bool negativo = false;
    if (i < ancho && (p[i] == '-' || p[i] == '+')) {
        negativo = p[i] == '-';
        ++i;
    }
    int valor = 0;
    while (i < ancho && p[i] >= '0' && p[i] <= '9') {
        valor = valor * 10 + (p[i] - '0');
        ++i;
    }
    return negativo ? -valor : valor;
}

namespace {

struct Fecha {
    int dia = 0;
    int mes = 0;
    int anio = 0;
};

bool fechaValida(const char* texto, Fecha& f)
{
    if (!DescomponeFecha(texto, &f.dia, &f.mes, &f.anio))
        return false;
    if (f.anio < 0 || f.mes < 1 || f.mes > 12)
        return false;
    return f.dia >= 1 && f.dia <= diasDelMes(f.mes, f.anio);
}

int compara(const Fecha& a, const Fecha& b)
{
    if (a.anio != b.anio)
        return a.anio < b.anio ? -1 : 1;
    if (a.mes != b.mes)
        return a.mes < b.mes ? -1 : 1;
    if (a.dia != b.dia)
        return a.dia < b.dia ? -1 : 1;
    return 0;
}

}  // namespace

bool esBisiesto(int anio) { return (anio % 4 == 0 && anio % 100 != 0) || anio == 2000; }

int diasDelMes(int mes, int anio)
{
    static constexpr int dias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mes < 1 || mes > 12)
        return 0;
    if (mes == 2 && esBisiesto(anio))
        return 29;
    return dias[mes - 1];
}

int DescomponeFecha(const char* texto, int* dia, int* mes, int* anio)
{
    if (texto == nullptr || strnlen(texto, 9) != 8)
        return 0;
    *dia = valorCampo(texto, 2);
    *mes = valorCampo(texto + 2, 2);
    *anio = valorCampo(texto + 4, 4);
    return 1;
}

int EsFechaValida(const char* texto)
{
    Fecha f;
    return fechaValida(texto, f) ? 1 : 0;
}

int ComparaFechas(const char* a, const char* b)
{
    Fecha fa;
    Fecha fb;
    if (!fechaValida(a, fa) || !fechaValida(b, fb))
        return -2;
    return compara(fa, fb);
}

int DiasEntreFechas(const char* a, const char* b)
{
    Fecha fa;
    Fecha fb;
    if (!fechaValida(a, fa) || !fechaValida(b, fb))
        return -1;
    const int orden = compara(fa, fb);
    if (orden == 0)
        return 0;
    if (orden > 0)
        return -1;

    if (fa.anio != fb.anio) {
        int dias = diasDelMes(fa.mes, fa.anio) - fa.dia;
        for (int m = fa.mes + 1; m <= 12; ++m)
            dias += diasDelMes(m, fa.anio);
        for (int y = fa.anio + 1; y < fb.anio; ++y)
            dias += esBisiesto(y) ? 366 : 365;
        for (int m = 1; m < fb.mes; ++m)
            dias += diasDelMes(m, fb.anio);
        return dias + fb.dia;
    }
    if (fa.mes != fb.mes) {
        int dias = diasDelMes(fa.mes, fa.anio) - fa.dia;
        for (int m = fa.mes + 1; m < fb.mes; ++m)
            dias += diasDelMes(m, fa.anio);
        return dias + fb.dia;
    }
    return fb.dia - fa.dia;
}

int AniosEntreFechas(const char* desde, const char* hasta, int* anios, int* noExacto)
{
    Fecha d;
    Fecha h;
    DescomponeFecha(desde, &d.dia, &d.mes, &d.anio);
    DescomponeFecha(hasta, &h.dia, &h.mes, &h.anio);
    if (d.anio == h.anio) {
        *anios = 0;
        return 0;
    }
    if (d.anio > h.anio)
        return -1;

    const int diferencia = h.anio - d.anio;
    // End of February: a year from the 29th of a leap year to the 28th counts as exact.
    if (d.mes == 2 && h.mes == 2 && d.dia > 27 && h.dia > 27) {
        const bool desdeBisiesto = esBisiesto(d.anio);
        const bool hastaBisiesto = esBisiesto(h.anio);
        if (desdeBisiesto && !hastaBisiesto) {
            if (d.dia == 29 && h.dia == 28) {
                *anios = diferencia;
                *noExacto = 0;
                return 1;
            }
            if (d.dia == 28 && h.dia == 28) {
                *anios = diferencia;
                *noExacto = 1;
                return 1;
            }
        } else if (!desdeBisiesto && !hastaBisiesto && d.dia == 28 && h.dia == 28) {
            *anios = diferencia;
            *noExacto = 1;
            return 1;
        }
    }
    int completos = diferencia;
    if (h.mes < d.mes || (h.mes == d.mes && h.dia < d.dia))
        --completos;
    *anios = completos;
    *noExacto = (h.dia == d.dia && h.mes == d.mes) ? 0 : 1;
    return 1;
}
