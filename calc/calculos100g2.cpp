/*
 * Works out gains and losses on transfers in G2 and gathers them by member. Steps 1 and 4 process
 * groups 1 and 5 row by row: net transfer value against net acquisition value, then either a loss
 * or a gain that passes through reduction, exemption and proration according to its class. Group 5
 * first updates acquisitions and amortizations with yearly coefficients. Steps 2, 3 and 5 only sum
 * the remaining groups. The date helpers outside the anonymous namespace turn a pair of dates into
 * started years or a date into a coefficient, and the row calculations depend on them.
 */
#include <calc/bloquedatos100.h>
#include <calc/comun100.h>

namespace {

namespace G2 = DatosApartadoG2;
namespace F1 = DatosApartadoG2::Fila1;
namespace F5 = DatosApartadoG2::Fila5;

// A date field of a record as a terminated text (the field is followed by other bytes).
struct Fecha {
    // Eight characters in day, month, year order, as in the literal 31121994 used below, plus the
    // terminator.
    char texto[9];
    Fecha(const void* rec, std::size_t off) { leeTexto(rec, off, AnchoFecha, texto); }
    bool enBlanco() const { return texto[0] == '\0' || texto[0] == ' '; }
};

// Reduction fraction for p started years. The index is clamped to the table, so 13 years or more
// give 1.00, the whole gain, and 0 gives the same 0.04 as 1.
double tablaPermanencia(int p)
{
    static constexpr double coeficientes[14] = {0.04, 0.04, 0.08, 0.12, 0.19, 0.26, 0.33,
                                                0.40, 0.47, 0.54, 0.61, 0.74, 0.87, 1.00};
    if (p < 0)
        p = 0;
    if (p > 13)
        p = 13;
    return coeficientes[p];
}

// Coefficients of the yearly amortizations before 1984 and of 1984 ... 1993.
constexpr double coeficientesAmortizacion[11] = {1.898, 1.724, 1.592, 1.499, 1.427, 1.364,
                                                 1.304, 1.253, 1.211, 1.184, 1.168};

// A zero divisor yields 0, so an exemption with nothing to divide by becomes no exemption instead
// of an infinity.
double divide(double a, double b) { return b == 0.0 ? 0.0 : a / b; }

// Share of `importe` that the proration numerator gives (numerator <= 0: all of it).
double prorrata(double importe, double numerador, double transmision)
{
    // With a numerator of 50000 and a transfer value of 200000, an amount of 1000 becomes 250.
    if (numerador <= 0.0)
        return importe;
    return transmision == 0.0 ? 0.0 : Redondea(importe * numerador / transmision);
}

void paso1(void* g2)
{
    unsigned char* base = static_cast<unsigned char*>(g2);
    for (int r = 0; r < G2::FilasGrupo; ++r) {
        unsigned char* f = base + G2::Grupo1 + static_cast<std::size_t>(r) * G2::TamanoFila1;
        // Clears the run of result fields from PerdidaTotal to ParteClase1. This relies on them
        // being consecutive amounts in the record: a field inserted between the two would be
        // zeroed as well.
        for (std::size_t off = F1::PerdidaTotal; off <= F1::ParteClase1; off += TamanoImporte)
            escribeDouble(f, off, 0.0);
    }
    for (int r = 0; r < G2::FilasGrupo; ++r) {
        unsigned char* f = base + G2::Grupo1 + static_cast<std::size_t>(r) * G2::TamanoFila1;
        const Fecha adquisicion(f, F1::FechaAdquisicion);
        const Fecha transmision(f, F1::FechaTransmision);
        const double c = coeficientePermanencia(adquisicion.texto, transmision.texto);

        const double valorTransmision = leeDouble(f, F1::ValorTransmision);
        const double neto = valorTransmision - leeDouble(f, F1::DeduccionTransmision);
        escribeDouble(f, F1::TransmisionNeta, neto);
        const double adq =
            leeDouble(f, F1::Adquisicion2) + leeDouble(f, F1::Adquisicion1) - leeDouble(f, F1::DeduccionAdquisicion);
        escribeDouble(f, F1::AdquisicionNeta, adq);
        const double numerador = leeDouble(f, F1::Prorrata);
        const double exencion = leeDouble(f, F1::Exencion);

        // An acquisition value of 120000 against a net transfer of 100000 is a loss of 20000.
        // Equal values go on as a gain of 0.
        if (adq > neto) {
            const double perdida = adq - neto;
            escribeDouble(f, F1::PerdidaTotal, perdida);
            double parte = prorrata(perdida, numerador, valorTransmision);
            // The flag cancels only the part that reaches the member vector; PerdidaTotal keeps
            // the full loss.
            if (leeByte(f, F1::SinPerdida) == 1)
                parte = 0.0;
            escribeDouble(f, F1::Perdida, parte);
            continue;
        }
        const double ganancia = neto - adq;
        escribeDouble(f, F1::Ganancia, ganancia);
        // Only classes 0 and 1 produce a taxable part; with another value the row keeps its
        // Ganancia and both parts stay 0.
        const int clase = leeByte(f, F1::Clase);
        if (clase == 0) {
            // With gain 40000, exemption amount 80000 and a transfer value of 200000 less
            // deductions of 30000 and 10000, the exempt part is 80000 * 40000 / 160000 = 20000. It
            // is then held between 0 and the gain.
            double exenta =
                Redondea(divide(exencion * ganancia, valorTransmision - leeDouble(f, F1::DeduccionExencion) -
                                                         leeDouble(f, F1::DeduccionTransmision)));
            if (exenta > ganancia)
                exenta = ganancia;
            if (exenta < 0.0)
                exenta = 0.0;
            escribeDouble(f, F1::ExentaClase0, exenta);
            const double resto = ganancia - exenta;
            escribeDouble(f, F1::RestoClase0, resto);
            escribeDouble(f, F1::ParteClase0, prorrata(resto, numerador, valorTransmision));
        } else if (clase == 1) {
            // The reduction comes before the exemption, which is worked out on what is left. A
            // gain of 40000 with c = 0.26 loses 10400, so the exemption starts from 29600.
            const double reduccion = leeByte(f, F1::ReduccionPermanencia) == 1 ? Redondea(c * ganancia) : 0.0;
            escribeDouble(f, F1::ReduccionClase1, reduccion);
            const double reducida = ganancia - reduccion;
            escribeDouble(f, F1::ReducidaClase1, reducida);
            double exenta = 0.0;
            if (exencion > 0.0 && valorTransmision != 0.0) {
                exenta = Redondea((ganancia - reduccion - leeDouble(f, F1::DeduccionAntesExencion)) * exencion /
                                  valorTransmision);
                if (exenta < 0.0)
                    exenta = 0.0;
                if (exenta > reducida)
                    exenta = reducida;
            }
            escribeDouble(f, F1::ExentaClase1, exenta);
            escribeDouble(f, F1::ParteClase1, prorrata(reducida - exenta, numerador, valorTransmision));
        }
    }
    escribeVector(g2, G2::Perdidas1, vectorDeFilas(g2, G2::Grupo1, G2::FilasGrupo, G2::TamanoFila1, F1::Perdida));
    escribeVector(g2, G2::Resultados1Clase0,
                  vectorDeFilas(g2, G2::Grupo1, G2::FilasGrupo, G2::TamanoFila1, F1::ParteClase0));
    escribeVector(g2, G2::Resultados1Clase1,
                  vectorDeFilas(g2, G2::Grupo1, G2::FilasGrupo, G2::TamanoFila1, F1::ParteClase1));
}

// Update coefficient of a dated amount against the transfer date (0 when it cannot be worked out).
double coeficienteFecha(const Fecha& fecha, const Fecha& transmision, int clase)
{
    // A coefficient of 0 wipes out the amount it multiplies, so for an asset of type 1 an
    // acquisition with a blank date adds nothing to the updated value.
    if (fecha.enBlanco() || transmision.enBlanco())
        return 0.0;
    int anios = 0;
    int noExacto = 0;
    const int r = AniosEntreFechas(fecha.texto, transmision.texto, &anios, &noExacto);
    if (r != 0 && r != 1)
        return 0.0;
    // Up to exactly one year there is no update; one day beyond the first anniversary already uses
    // the tables.
    if (anios == 0 || (anios == 1 && noExacto == 0))
        return 1.0;
    // The last day of 1994 gets 1.119, the value CoeficienteAnio gives for 1995, while any other
    // date of 1994 gets 1.059 from it.
    if (clase == 0)
        return std::memcmp(fecha.texto, "31121994", AnchoFecha) == 0 ? 1.119 : CoeficienteAnio(fecha.texto);
    return CoeficienteFechaAdquisicion(fecha.texto);
}

// Coefficient for an amortization whose year is typed in the row. A year outside 1996 to 2000
// gives 0, which removes that amortization from the updated total of a type 1 asset.
double coeficienteAmortizacionAnual(int anio, int clase)
{
    switch (anio) {
        case 1996:
            return clase == 1 ? 1.049 : 1.080;
        case 1997:
            return clase == 1 ? 1.025 : 1.059;
        case 1998:
            return clase == 1 ? 1.012 : 1.038;
        case 1999:
        case 2000:
            return 1.0;
        default:
            return 0.0;
    }
}

// Started years beyond which a class 0 gain is reduced to nothing, by asset type. The 0 for other
// types means that, for them, any count above two exceeds the limit.
double limiteReduccion(int tipoBien)
{
    switch (tipoBien) {
        case 1:
        case 2:
            return 10.0;
        case 3:
            return 5.0;
        case 4:
            return 8.0;
        default:
            return 0.0;
    }
}

// Update of the further amortization k of a group-5 row.
constexpr std::size_t actualizadaPorAnio(int k)
{
    return F5::amortizacionPorAnio(k) + F5::ImporteAmortizacionActualizado;
}

// Processes one row of group 5 in a fixed order: coefficients, updated amounts, net values, then
// loss or gain. The result fields must already be zero, as paso4 leaves them, because a loss
// returns early and never writes the gain fields.
void filaGrupo5(unsigned char* f)
{
    const Fecha a(f, F5::FechaAdquisicion);
    const Fecha t(f, F5::FechaTransmision);
    const Fecha c2(f, F5::FechaSegunda);
    const Fecha d3(f, F5::FechaTercera);
    const int clase = leeByte(f, F5::Clase);
    const int tipoBien = leeInt(f, F5::TipoBien);
    const double tasa = leeDouble(f, F5::TasaReduccion);

    const double c = coeficientePermanencia(a.texto, t.texto);
    const double cA = coeficienteFecha(a, t, clase);
    const double cC = coeficienteFecha(c2, t, clase);
    const double cD = coeficienteFecha(d3, t, clase);
    double y[F5::NumAmortizacionesPorAnio];
    for (int k = 0; k < F5::NumAmortizacionesPorAnio; ++k)
        y[k] = coeficienteAmortizacionAnual(
            valorTexto(f, F5::amortizacionPorAnio(k) + F5::AnioAmortizacion, AnchoFecha), clase);
    const double limite = limiteReduccion(tipoBien);
    const int iniciados = (!a.enBlanco() && !t.enBlanco()) ? aniosIniciados(a.texto, t.texto) : 0;

    for (std::size_t off : {F5::AdquisicionActualizada, F5::SegundaActualizada, F5::TerceraActualizada,
                            F5::AmortizacionActualizada, F5::Amortizacion2Actualizada, actualizadaPorAnio(0),
                            actualizadaPorAnio(1), actualizadaPorAnio(2), actualizadaPorAnio(3), actualizadaPorAnio(4)})
        escribeDouble(f, off, 0.0);

    // Reads the record at the moment of the call, so it sees values written earlier in this
    // function. The net acquisition value below depends on that.
    auto v = [f](std::size_t off) { return leeDouble(f, off); };
    // Only asset type 1 is updated. The other branch copies the amounts unchanged into the same
    // fields, so the net value can be computed the same way for both.
    if (tipoBien == 1) {
        escribeDouble(f, F5::AdquisicionActualizada, Redondea(cA * v(F5::Adquisicion)));
        escribeDouble(f, F5::SegundaActualizada, Redondea(cC * v(F5::Segunda)));
        escribeDouble(f, F5::TerceraActualizada, Redondea(cD * v(F5::Tercera)));
        if (clase == 0) {
            // These match CoeficienteAnio: 1.059 for years up to 1994 and 1.119 for 1995.
            escribeDouble(f, F5::AmortizacionActualizada, Redondea(v(F5::Amortizacion) * 1.059));
            escribeDouble(f, F5::Amortizacion2Actualizada, Redondea(v(F5::Amortizacion2) * 1.119));
        } else {
            double suma = 0.0;
            double productos = 0.0;
            // The row count must not exceed the 11 entries of coeficientesAmortizacion. Each year
            // is stored rounded, but the total is rounded once from the exact products, so it can
            // differ slightly from the sum of the stored years.
            for (int k = 0; k < F5::NumAmortizacionesAnuales; ++k) {
                const std::size_t off = F5::amortizacionAnual(k);
                const double producto = v(off) * coeficientesAmortizacion[k];
                suma += v(off);
                productos += producto;
                escribeDouble(f, off + F5::Actualizada, Redondea(producto));
            }
            // For classes other than 0 the two amortization totals are derived: they are
            // overwritten with the sums of the yearly fields, so a value entered there is lost.
            escribeDouble(f, F5::Amortizacion, suma);
            escribeDouble(f, F5::Amortizacion2, v(F5::Amortizacion1994) + v(F5::Amortizacion1995));
            escribeDouble(f, F5::AmortizacionActualizada, Redondea(productos));
            // 1.147 and 1.101 are the entries for 1994 and 1995 in CoeficienteFechaAdquisicion; a
            // change there has to be repeated here.
            escribeDouble(f, F5::Amortizacion1994Actualizada, v(F5::Amortizacion1994) * 1.147);
            escribeDouble(f, F5::Amortizacion1995Actualizada, v(F5::Amortizacion1995) * 1.101);
            escribeDouble(f, F5::Amortizacion2Actualizada,
                          Redondea(v(F5::Amortizacion1994) * 1.147 + v(F5::Amortizacion1995) * 1.101));
        }
        for (int k = 0; k < F5::NumAmortizacionesPorAnio; ++k) {
            const std::size_t off = F5::amortizacionPorAnio(k) + F5::ImporteAmortizacion;
            escribeDouble(f, off + F5::Actualizada, Redondea(v(off) * y[k]));
        }
    } else {
        escribeDouble(f, F5::AdquisicionActualizada, v(F5::Adquisicion));
        escribeDouble(f, F5::SegundaActualizada, v(F5::Segunda));
        escribeDouble(f, F5::TerceraActualizada, v(F5::Tercera));
        if (clase == 0) {
            escribeDouble(f, F5::AmortizacionActualizada, v(F5::Amortizacion));
            escribeDouble(f, F5::Amortizacion2Actualizada, v(F5::Amortizacion2));
        } else {
            double suma = 0.0;
            for (int k = 0; k < F5::NumAmortizacionesAnuales; ++k) {
                const std::size_t off = F5::amortizacionAnual(k);
                suma += v(off);
                escribeDouble(f, off + F5::Actualizada, v(off));
            }
            // Both totals must be written before the lines below, which read them back as the
            // updated amounts.
            escribeDouble(f, F5::Amortizacion, suma);
            escribeDouble(f, F5::Amortizacion2, v(F5::Amortizacion1994) + v(F5::Amortizacion1995));
            escribeDouble(f, F5::AmortizacionActualizada, v(F5::Amortizacion));
            escribeDouble(f, F5::Amortizacion1994Actualizada, v(F5::Amortizacion1994));
            escribeDouble(f, F5::Amortizacion1995Actualizada, v(F5::Amortizacion1995));
            escribeDouble(f, F5::Amortizacion2Actualizada, v(F5::Amortizacion2));
        }
        for (int k = 0; k < F5::NumAmortizacionesPorAnio; ++k) {
            const std::size_t off = F5::amortizacionPorAnio(k) + F5::ImporteAmortizacion;
            escribeDouble(f, off + F5::Actualizada, v(off));
        }
    }

    // Copies just the date characters, without the terminator, since other bytes follow the field
    // in the record.
    std::memcpy(f + F5::CopiaFechaAdquisicion, a.texto, AnchoFecha);
    std::memcpy(f + F5::CopiaFechaTransmision, t.texto, AnchoFecha);
    const double valorTransmision = v(F5::ValorTransmision);
    const double neto = valorTransmision - v(F5::DeduccionTransmision);
    escribeDouble(f, F5::TransmisionNeta, neto);
    // Amortizations lower the acquisition value and so raise the gain: 100000 + 10000 acquired
    // less 8000 + 1000 + 1000 amortized leaves 100000.
    const double adq = v(F5::AdquisicionActualizada) + v(F5::SegundaActualizada) + v(F5::TerceraActualizada) -
                       v(F5::AmortizacionActualizada) - v(F5::Amortizacion2Actualizada) -
                       (v(actualizadaPorAnio(0)) + v(actualizadaPorAnio(1)) + v(actualizadaPorAnio(2)) +
                        v(actualizadaPorAnio(3)) + v(actualizadaPorAnio(4)));
    escribeDouble(f, F5::AdquisicionNeta, adq);
    const double numerador = v(F5::Prorrata);
    const double exencion = v(F5::Exencion);

    if (adq > neto) {
        const double perdida = adq - neto;
        escribeDouble(f, F5::PerdidaTotal, perdida);
        double parte = prorrata(perdida, numerador, valorTransmision);
        if (leeByte(f, F5::SinPerdida) == 1)
            parte = 0.0;
        escribeDouble(f, F5::Perdida, parte);
        return;
    }
    const double ganancia = neto - adq;
    escribeDouble(f, F5::Ganancia, ganancia);

    if (clase == 0) {
        double anios = 0.0;
        // Class 0 counts years up to the end of 1996, not up to the transfer. An acquisition on 1
        // July 1990 gives six full years and a part, so 7.
        if (!a.enBlanco() && !t.enBlanco() && neto != 0.0)
            anios = aniosIniciados(a.texto, "31121996");
        escribeDouble(f, F5::AniosIniciados, anios);
        // Two started years or fewer keep the whole gain, whatever the asset type's limit.
        double reducida = ganancia;
        // For 7 years, gain 10000 and rate 0.1111 the reduction is 5 * 1111 = 5555, leaving 4445.
        // With asset type 1, whose limit is 10, 11 years leave 0.
        if (anios > 2.0)
            reducida = anios > limite ? 0.0 : Redondea(ganancia - (anios - 2.0) * ganancia * tasa);
        escribeDouble(f, F5::ReducidaClase0, reducida);
        double exenta = 0.0;
        if (exencion > 0.0) {
            exenta = Redondea(
                divide(reducida * exencion, valorTransmision - v(F5::DeduccionExencion) - v(F5::DeduccionTransmision)));
            if (exenta > reducida)
                exenta = reducida;
            if (exenta < 0.0)
                exenta = 0.0;
        }
        escribeDouble(f, F5::ExentaClase0, exenta);
        const double resto = reducida - exenta;
        escribeDouble(f, F5::RestoClase0, resto);
        double parte = resto;
        if (numerador != 0.0)
            parte = valorTransmision == 0.0 ? 0.0 : Redondea(resto * numerador / valorTransmision);
        escribeDouble(f, F5::ParteClase0, parte);
    } else if (clase == 1) {
        double reduccion = 0.0;
        // The yearly reduction takes precedence when both flags are set. For 10 started years and
        // a gain of 10000 it is 8 * 10000 * 0.0714 = 5712. Sixteen years would give only 0.9996 of
        // the gain by the formula, so above 15 the whole gain is taken.
        if (leeByte(f, F5::ReduccionAnual) == 1) {
            if (iniciados > 15)
                reduccion = ganancia;
            else
                reduccion = Redondea((iniciados - 2) * ganancia * 0.0714);
            // Fewer than two started years reduce nothing (never increase the gain).
            if (reduccion < 0.0)
                reduccion = 0.0;
        } else if (leeByte(f, F5::ReduccionCoeficiente) == 1) {
            reduccion = Redondea(c * ganancia);
        }
        escribeDouble(f, F5::ReduccionClase1, reduccion);
        const double reducida = ganancia - reduccion;
        escribeDouble(f, F5::ReducidaClase1, reducida);
        double exenta = 0.0;
        if (exencion > 0.0 && valorTransmision != 0.0) {
            exenta = Redondea((reducida - v(F5::DeduccionAntesExencion)) * exencion / valorTransmision);
            if (exenta < 0.0)
                exenta = 0.0;
        }
        escribeDouble(f, F5::ExentaClase1, exenta);
        escribeDouble(f, F5::ParteClase1, prorrata(reducida - exenta, numerador, valorTransmision));
    }
}

// Clears the results of all rows before processing any, then gathers losses and both classes of
// taxable part into separate member vectors.
void paso4(void* g2)
{
    unsigned char* base = static_cast<unsigned char*>(g2);
    for (int r = 0; r < G2::FilasGrupo; ++r) {
        unsigned char* f = base + G2::Grupo5 + static_cast<std::size_t>(r) * G2::TamanoFila5;
        for (std::size_t off = F5::PerdidaTotal; off <= F5::ParteClase1; off += TamanoImporte)
            escribeDouble(f, off, 0.0);
    }
    for (int r = 0; r < G2::FilasGrupo; ++r)
        filaGrupo5(base + G2::Grupo5 + static_cast<std::size_t>(r) * G2::TamanoFila5);
    escribeVector(g2, G2::Perdidas5, vectorDeFilas(g2, G2::Grupo5, G2::FilasGrupo, G2::TamanoFila5, F5::Perdida));
    escribeVector(g2, G2::Resultados5Clase0,
                  vectorDeFilas(g2, G2::Grupo5, G2::FilasGrupo, G2::TamanoFila5, F5::ParteClase0));
    escribeVector(g2, G2::Resultados5Clase1,
                  vectorDeFilas(g2, G2::Grupo5, G2::FilasGrupo, G2::TamanoFila5, F5::ParteClase1));
}

// Sums a group that needs no calculation per row. Groups differ in row size, but the amount is
// read at the same offset, G2::Importe, in each of them.
void sumaGrupo(void* g2, std::size_t grupo, std::size_t tamano, std::size_t destino)
{
    escribeVector(g2, destino, vectorDeFilas(g2, grupo, G2::FilasGrupo, tamano, G2::Importe));
}

}  // namespace

// Reduction fraction for the time between two dates; a blank date or a failed comparison gives 0,
// so nothing is reduced.
double coeficientePermanencia(const char* adquisicion, const char* transmision)
{
    if (adquisicion[0] == '\0' || adquisicion[0] == ' ' || transmision[0] == '\0' || transmision[0] == ' ')
        return 0.0;
    int anios = 0;
    int noExacto = 0;
    const int r = AniosEntreFechas(adquisicion, transmision, &anios, &noExacto);
    if (r != 0 && r != 1)
        return 0.0;
    // A started year counts as a full one: exactly three years read 0.12, three years and a day
    // read 0.19. Less than a year counts as 1.
    int p = noExacto ? anios + 1 : anios;
    if (anios == 0)
        p = 1;
    return tablaPermanencia(p);
}

int aniosIniciados(const char* desde, const char* hasta)
{
    int anios = 0;
    int noExacto = 0;
    const int r = AniosEntreFechas(desde, hasta, &anios, &noExacto);
    if (r != 0 && r != 1)
        return 0;
    // Within the first year only identical dates give 0; any other pair counts as one started
    // year.
    if (anios == 0)
        return ComparaFechas(desde, hasta) == 0 ? 0 : 1;
    return noExacto ? anios + 1 : anios;
}

double CoeficienteFechaAdquisicion(const char* fecha)
{
    if (ComparaFechas(fecha, "01011984") == -1)
        return 1.898;
    static constexpr double coeficientes[17] = {1.724, 1.592, 1.499, 1.427, 1.364, 1.304, 1.253, 1.211, 1.184,
                                                1.168, 1.147, 1.101, 1.049, 1.025, 1.012, 1.005, 1.000};
    int dia = 0;
    int mes = 0;
    int anio = 0;
    DescomponeFecha(fecha, &dia, &mes, &anio);
    // Together with the check for years after 2000, this keeps the index within the 17 entries;
    // 1996, for example, reads entry 12, 1.049.
    if (anio < 1984)
        return 1.898;
    if (anio > 2000)
        return 1.0;
    return coeficientes[anio - 1984];
}

double CoeficienteAnio(const char* fecha)
{
    int dia = 0;
    int mes = 0;
    int anio = 0;
    DescomponeFecha(fecha, &dia, &mes, &anio);
    switch (anio) {
        case 1995:
            return 1.119;
        case 1996:
            return 1.080;
        case 1997:
            return 1.059;
        case 1998:
            return 1.038;
        case 1999:
            return 1.020;
        default:
            // Years up to 1994 share 1.059, and 2000 onwards gets 1.0, no update.
            return anio <= 1994 ? 1.059 : 1.0;
    }
}

// Runs the step for its own groups and returns 1 in every case; an unknown step leaves the block
// as it is.
extern "C" LIQUIDOR_API int Calculos100G2(void* datosApartadoG2, int paso)
{
    void* g2 = datosApartadoG2;
    switch (paso) {
        case 1:
            paso1(g2);
            break;
        case 2:
            sumaGrupo(g2, G2::Grupo2, G2::TamanoFila2, G2::Resultados2);
            sumaGrupo(g2, G2::Grupo3, G2::TamanoFila3, G2::Resultados3);
            break;
        case 3:
            sumaGrupo(g2, G2::Grupo4, G2::TamanoFila4, G2::Resultados4);
            break;
        case 4:
            paso4(g2);
            break;
        case 5:
            sumaGrupo(g2, G2::Grupo6, G2::TamanoFila6, G2::Resultados6);
            sumaGrupo(g2, G2::Grupo7, G2::TamanoFila7, G2::Resultados7);
            break;
        default:
            break;
    }
    return 1;
}
