/*
 * Does the arithmetic shared by the calculation steps: rounding, amounts split by family member,
 * and date checks. Rows of a record pass through SumaMiembro one by one into a VectorMiembros,
 * which other routines then combine linearly or bound slot by slot. The date functions split the
 * text first and check the calendar afterwards, leaving the calendar work to the fecha namespace.
 * No state is kept between calls.
 */
#include <calc/comun.h>

#include <platform/base/fecha.h>

#include <cmath>
#include <string_view>

double Redondea(double x)
{
    double entero;
    const double fraccion = std::modf(x, &entero);
    // modf gives the fraction the sign of x, so a negative x never reaches 0.5 and just loses its
    // decimals.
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
    // Scaling can land just under a whole number: 28.99999999 with two decimals would be cut to
    // 0.28, so one unit of the last decimal is added back to give 0.29. Negative values have a
    // negative fraction and are never adjusted.
    if (fraccion > 0.9999999)
        resultado += 1.0 / escala;
    return resultado;
}

void SumaMiembro(VectorMiembros& v, int n, int codigo, double importe)
{
    if (n < 3 || codigo <= 0)
        return;
    if (codigo == 1) {
        // Each half is rounded by itself, so slots 1 and 2 need not add up to slot 0: an amount of
        // 5 puts 3 in each and 5 in slot 0.
        const double mitad = importe * 0.5;
        v[1] += Redondea(mitad);
        v[2] += Redondea(mitad);
    } else if (codigo == 2 || codigo == 3) {
        v[codigo - 1] += importe;
    } else if ((codigo == 4 || codigo == 5) && n >= 5) {
        v[codigo - 1] += importe;
    }
    // Also reached by codes 4 and 5 when n is below 5; the amount then counts for the family unit
    // alone.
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
    // Slots beyond the pairs given keep their values.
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
        // Rows with code 0 are skipped even if they hold an amount, since SumaMiembro ignores that
        // code.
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
    return fecha::leeNumero(std::string_view(p, ancho < 0 ? 0 : static_cast<std::size_t>(ancho)));
}

namespace {

bool fechaValida(const char* texto, fecha::Fecha& f)
{
    // The split runs first, so a text of the wrong length is rejected before f is checked.
    return DescomponeFecha(texto, &f.dia, &f.mes, &f.anio) && fecha::esValida(f, fecha::Regla::Hasta2000);
}

}  // namespace

int DescomponeFecha(const char* texto, int* dia, int* mes, int* anio)
{
    // Looking at up to 9 characters is enough to tell exactly 8 from longer, and limits the read
    // on unterminated text.
    if (texto == nullptr || strnlen(texto, 9) != 8)
        return 0;
    fecha::Fecha f;
    fecha::separa(std::string_view(texto, 8), f);
    *dia = f.dia;
    *mes = f.mes;
    *anio = f.anio;
    return 1;
}

int EsFechaValida(const char* texto)
{
    fecha::Fecha f;
    return fechaValida(texto, f) ? 1 : 0;
}

int ComparaFechas(const char* a, const char* b)
{
    fecha::Fecha fa;
    fecha::Fecha fb;
    if (!fechaValida(a, fa) || !fechaValida(b, fb))
        return -2;
    return fecha::compara(fa, fb);
}

int DiasEntreFechas(const char* a, const char* b)
{
    fecha::Fecha fa;
    fecha::Fecha fb;
    if (!fechaValida(a, fa) || !fechaValida(b, fb))
        return -1;
    const long dias = fecha::diasEntre(fa, fb, fecha::Regla::Hasta2000);
    // A later first date and an invalid one both come out as -1, so callers can't tell them apart
    // here.
    return dias < 0 ? -1 : static_cast<int>(dias);
}

int AniosEntreFechas(const char* desde, const char* hasta, int* anios, int* noExacto)
{
    fecha::Fecha d;
    fecha::Fecha h;
    DescomponeFecha(desde, &d.dia, &d.mes, &d.anio);
    DescomponeFecha(hasta, &h.dia, &h.mes, &h.anio);
    return fecha::aniosEntre(d, h, *anios, *noExacto);
}
