/*
 * Calculates interest on late payment, line by line, over a record of raw bytes.
 * RecalculaIntereses asks EstadoLineaIntereses whether each line counts and where its start date
 * comes from, lets CalculaInteresLinea add up the rate periods, and writes days, interest and
 * total back. Dates are eight digits, day, month and year, without separators.
 */
#include <dialogs/especiales/interesesdemora.h>

#include <core/fechas.h>

#include <cstring>
#include <iterator>

namespace {

constexpr PlazoEjercicio kPlazos[] = {
    {1989, "20061990", "21061990"}, {1990, "20061991", "21061991"}, {1991, "22061992", "23061992"},
    {1992, "21061993", "22061993"}, {1993, "20061994", "21061994"}, {1994, "20061995", "21061995"},
    {1995, "20061996", "21061996"}, {1996, "20061997", "21061997"}, {1997, "22061998", "01051998"},
    {1998, "21061999", "02051999"}, {1999, "20062000", "01032000"},
};

// One stretch with a constant rate, both end days included. The stretches must follow one another
// without gaps, because once a line has started each later one is added whole. From 30-6-1990 to
// 31-12-1991 there are 185 + 365 = 550 days.
struct TipoInteres {
    const char* desde;
    const char* hasta;
    double tipo;
    int diasAnio;
    int diasPeriodo;
};

// The last period (2001) is never taken whole: it ends at the calculation date.
constexpr TipoInteres kTipos[] = {
    {"01011989", "29061990", 0.11, 365, 545},  {"30061990", "31121991", 0.12, 365, 550},
    {"01011992", "31121992", 0.12, 366, 366},  {"01011993", "31121993", 0.12, 365, 365},
    {"01011994", "31121995", 0.11, 365, 730},  {"01011996", "31121996", 0.11, 366, 366},
    {"01011997", "31121997", 0.095, 365, 365}, {"01011998", "31121998", 0.075, 365, 365},
    {"01011999", "31121999", 0.055, 365, 365}, {"01012000", "31122000", 0.055, 366, 366},
    {"01012001", "31122001", 0.065, 365, 365},
};

bool blancoDemora(unsigned char c) { return c == 0 || c == ' '; }

std::string textoDemora(const unsigned char* p, int n) { return std::string(reinterpret_cast<const char*>(p), n); }

// Days come first and as long double, so no step is an integer division; rounding to double
// happens once, at the end.
double interes(long double dias, double importe, double tipo, int diasAnio)
{
    return static_cast<double>(dias * importe * tipo / diasAnio);
}

}  // namespace

const PlazoEjercicio* BuscaPlazoEjercicio(int ejercicio)
{
    for (const PlazoEjercicio& p : kPlazos)
        if (p.ejercicio == ejercicio)
            return &p;
    return nullptr;
}

// Adds the days left in the starting period, then whole periods, then 2001 up to the calculation
// date. For 100000 from 30-12-2000 to 10-1-2001 that is 1 day at 5.5% over 366 (15.03) plus 10
// days at 6.5% over 365 (178.08): 11 days and 193.11.
InteresLinea CalculaInteresLinea(const std::string& inicio, double importe, const std::string& fechaCalculo)
{
    InteresLinea r;
    bool empezada = false;
    for (std::size_t p = 0; p + 1 < std::size(kTipos); ++p) {
        const TipoInteres& t = kTipos[p];
        if (empezada) {
            r.dias += t.diasPeriodo;
            r.intereses += interes(t.diasPeriodo, importe, t.tipo, t.diasAnio);
        } else if (ValidaFechaRango(inicio.c_str(), t.desde, t.hasta, 1, 0)) {
            empezada = true;
            const int d = DiasEntreFechasTexto(inicio, t.hasta);
            r.dias = d;
            r.intereses = interes(d, importe, t.tipo, t.diasAnio);
        }
    }
    const TipoInteres& ultimo = kTipos[std::size(kTipos) - 1];
    int d = 0;
    if (ValidaFechaRango(inicio.c_str(), ultimo.desde, fechaCalculo, 1, 0))
        d = DiasEntreFechasTexto(inicio, fechaCalculo);
    else
        d = DiasEntreFechasTexto(ultimo.desde, fechaCalculo) + 1;
    // A calculation date before 2001 (or unusable) counts nothing of 2001.
    if (d < 0)
        d = 0;
    r.intereses = interes(d, importe, ultimo.tipo, ultimo.diasAnio) + r.intereses;
    r.dias += d;
    return r;
}

// Returns 0 when the line does not count, 1 when its start date comes from the year table, and 2
// when it carries a valid date of its own.
int EstadoLineaIntereses(const unsigned char* registro, int i)
{
    namespace R = DatosCalculoIntereses;
    const unsigned char* l = registro + R::linea(i);
    if (blancoDemora(registro[R::FechaCalculo]) || blancoDemora(l[R::Ejercicio]) || leeDouble(l, R::Importe) == 0)
        return 0;
    const unsigned char clase = l[R::Clase];
    if ((clase == 'D' || clase == 'T') && !blancoDemora(l[R::Inicio]) &&
        EsFechaCorrecta(textoDemora(l + R::Inicio, AnchoFecha)))
        return 2;
    // A year the table does not hold has no start date: it counts nothing.
    if (clase == 'I')
        return BuscaPlazoEjercicio(EjercicioLinea(l)) ? 1 : 0;
    return 0;
}

void RecalculaIntereses(unsigned char* registro)
{
    namespace R = DatosCalculoIntereses;
    const std::string fecha = textoDemora(registro + R::FechaCalculo, AnchoFecha);
    double total = 0;
    for (int i = 0; i < R::NumLineas; ++i) {
        unsigned char* l = registro + R::linea(i);
        const int estado = EstadoLineaIntereses(registro, i);
        InteresLinea r;
        // The date has to be in the line before it is read just below. The lookup cannot be null
        // here, since state 1 was given for a year that was found.
        if (estado == 1)
            std::memcpy(l + R::Inicio, BuscaPlazoEjercicio(EjercicioLinea(l))->inicio, AnchoFecha);
        if (estado != 0)
            r = CalculaInteresLinea(textoDemora(l + R::Inicio, AnchoFecha), leeDouble(l, R::Importe), fecha);
        // Written for state 0 too, so figures from an earlier calculation do not stay in a line
        // that no longer counts.
        escribeDouble(l, R::Dias, r.dias);
        escribeDouble(l, R::Intereses, r.intereses);
        total += r.intereses;
    }
    escribeDouble(registro, R::Total, total);
}

// Any character other than a digit gives 0, a year the table does not hold, so a half-typed year
// finds no start date.
int EjercicioLinea(const unsigned char* linea)
{
    namespace R = DatosCalculoIntereses;
    const unsigned char* e = linea + R::Ejercicio;
    int v = 0;
    for (int k = 0; k < R::AnchoEjercicio; ++k) {
        if (e[k] < '0' || e[k] > '9')
            return 0;
        v = v * 10 + (e[k] - '0');
    }
    return v;
}
