/*
 * Computes activity yields in four steps, each working on one block. Steps 1 and 2 take itemised
 * income less expenses; step 3 totals groups of amounts by member; step 4 derives a yield from
 * module quantities and runs it through reductions, a chain of indices and the split between own
 * and shared results. Intermediate figures are written back into the row and later helpers read
 * them from there, so the order of calls inside filaModulos matters. An index of 0.0 means that it
 * does not apply, and its multiplication is skipped.
 */
#include <calc/bloquedatos100.h>
#include <calc/comun100.h>

namespace {

namespace E12 = DatosApartadoE12;
namespace E4 = DatosApartadoE4;
namespace E3 = DatosApartadoE3;

constexpr double horasAnualesPorDefecto = 1800.0;

// Hours divisor: the annual hours given, or 1,800 when none.
double divisorHoras(double horas) { return horas == 0.0 ? horasAnualesPorDefecto : horas; }

// Both ends are included, and the fields between them must be consecutive amounts of TamanoImporte
// bytes.
double sumaDoubles(const void* rec, std::size_t desde, std::size_t hasta)
{
    double s = 0.0;
    for (std::size_t off = desde; off <= hasta; off += TamanoImporte)
        s += leeDouble(rec, off);
    return s;
}

// Steps 1 and 2: activity rows and short rows of E1 or E2, then their vector.
void actividades(void* e, bool conProvision)
{
    for (int r = 0; r < E12::NumActividades; ++r) {
        const std::size_t f = E12::actividad(r);
        const double integros =
            leeDouble(e, f + E12::Ingreso1) + leeDouble(e, f + E12::Ingreso2) + leeDouble(e, f + E12::Ingreso3);
        escribeDouble(e, f + E12::IngresosIntegros, integros);
        double neto;
        if (conProvision) {
            const double gastos = sumaDoubles(e, f + E12::PrimerGasto, f + E12::UltimoGastoE2);
            escribeDouble(e, f + E12::TotalGastosE2, gastos);
            const double previo = integros - gastos;
            escribeDouble(e, f + E12::NetoPrevioE2, previo);
            // The provision is 5 % of a positive balance, so 10,000 gives 500. Without the floor,
            // a balance of -2,000 would get a provision of -100 and the loss would shrink to
            // -1,900.
            double provision = Redondea(previo * 0.05);
            if (provision < 0.0)
                provision = 0.0;
            escribeDouble(e, f + E12::ProvisionE2, provision);
            neto = previo - provision;
        } else {
            const double gastos = sumaDoubles(e, f + E12::PrimerGasto, f + E12::UltimoGastoE1);
            escribeDouble(e, f + E12::TotalGastosE1, gastos);
            neto = integros - gastos;
        }
        escribeDouble(e, f + E12::RendimientoNeto, neto);
        escribeDouble(e, f + E12::Resultado, neto - leeDouble(e, f + E12::Minoracion));
    }
    for (int s = 0; s < E12::NumActividades; ++s) {
        const std::size_t f = E12::filaCorta(s);
        escribeDouble(e, f + E12::CortaResultado,
                      leeDouble(e, f + E12::CortaIngresos) - leeDouble(e, f + E12::CortaGastos));
    }
    // Both loops must have run first, since these sums read the Resultado and CortaResultado
    // fields they store.
    VectorMiembros v;
    sumaFilas(v, e, E12::Actividades, E12::NumActividades, E12::TamanoActividad, E12::Resultado);
    sumaFilas(v, e, E12::FilasCortas, E12::NumActividades, E12::TamanoFilaCorta, E12::CortaResultado);
    escribeVector(e, E12::Resultados, v);
}

void paso3(void* e3)
{
    VectorMiembros total;
    for (int g = 0; g < E3::NumGrupos; ++g) {
        const std::size_t off = E3::grupo(g);
        // Slots 3 and 4 keep the values read; slots 1 and 2 come from the two amounts and slot 0
        // is their sum, so 300 and 200 give 500.
        VectorMiembros v = leeVector(e3, off);
        v[1] = leeDouble(e3, off + E3::ImporteDeclarante);
        v[2] = leeDouble(e3, off + E3::ImporteConyuge);
        v[0] = v[1] + v[2];
        escribeVector(e3, off, v);
        for (int i = 0; i < 5; ++i)
            total[i] += v[i];
    }
    escribeVector(e3, E3::Total, total);
}

// For these codes, both ends included, modules 0 and 1 both count as salaried staff.
bool esEpigrafeDosPlantillas(int epigrafe) { return epigrafe >= 119 && epigrafe <= 122; }

// Staff quantity from hours h1, h2 (counted at 60 %) over the annual hours.
double cantidadPersonal(double h1, double h2, double anuales)
{
    // Truncated to two decimals: h1 = 1,800 and h2 = 1,000 with no annual hours give 2,400 / 1,800
    // = 1.333, kept as 1.33.
    return Trunc((h1 + 0.6 * h2) / divisorHoras(anuales), 2);
}

}  // namespace

// Piecewise linear scale in which each constant is the value reached at the end of the bracket
// below (0.1, 0.4, 0.8, 1.55), so there are no jumps. For x = 4 the result is 0.4 + 0.2 * 1 = 0.6.
// Changing one rate means recomputing the constants after it.
double EscalaCreciente(double x)
{
    if (x <= 1.0)
        return 0.1 * x;
    if (x <= 3.0)
        return 0.1 + 0.15 * (x - 1.0);
    if (x <= 5.0)
        return 0.4 + 0.2 * (x - 3.0);
    if (x <= 8.0)
        return 0.8 + 0.25 * (x - 5.0);
    return 1.55 + 0.3 * (x - 8.0);
}

namespace {

// Quantity of a module of non-salaried persons (kind 2) from its three hour counts.
double cantidadNoAsalariados(const void* fila, std::size_t modulo)
{
    double a = leeDouble(fila, modulo + E4::ModuloHoras1);
    double b = leeDouble(fila, modulo + E4::ModuloHoras2);
    // For this kind of module the annual hours field holds a third count of hours, not a divisor.
    const double c = leeDouble(fila, modulo + E4::ModuloHorasAnuales);
    const double porcentaje = leeDouble(fila, E4::Porcentaje);
    if (porcentaje == 0.0) {
        if (a > horasAnualesPorDefecto)
            a = horasAnualesPorDefecto;
        if (b > horasAnualesPorDefecto)
            b = horasAnualesPorDefecto;
    }
    double q;
    // Once a reaches the cap, b and c count half. With a = 2,000, b = 1,000 and c = 0, a is cut to
    // 1,800 and q is 2,300, which gives 1.27 instead of 1.55.
    if (leeDouble(fila, E4::NoAsalariados96) <= 1.0 && porcentaje == 0.0 && a >= horasAnualesPorDefecto)
        q = a + 0.5 * (b + c);
    else
        q = a + b + c;
    return Trunc(q * (1.0 / horasAnualesPorDefecto), 2);
}

// Hours h1 + h2 of the salaried staff of module m (0 or 1).
double horasAsalariadas(const void* fila, int m)
{
    // Unweighted, because the callers just test whether the sum is zero.
    return leeDouble(fila, E4::modulo(m) + E4::ModuloHoras1) + leeDouble(fila, E4::modulo(m) + E4::ModuloHoras2);
}

// Staff quantity of module m (0 or 1) in the previous year.
double plantillaAnterior(const void* fila, int m)
{
    const std::size_t mod = E4::modulo(m);
    return cantidadPersonal(leeDouble(fila, mod + E4::ModuloHoras1Anterior),
                            leeDouble(fila, mod + E4::ModuloHoras2Anterior),
                            leeDouble(fila, mod + E4::ModuloHorasAnualesAnterior));
}

// A result of 0.0 means no index, whereas the 1.0 of codes 143 and 174 is stored as an index that
// changes nothing.
double indiceEspecial(int epigrafe, double clase, double cantidad72, double horasAsalariadas)
{
    switch (epigrafe) {
        case 143:
            if (clase == 2.0)
                return 0.95;
            if (clase == 3.0 || clase == 4.0 || clase == 5.0)
                return 0.8;
            return 1.0;
        case 174:
            if (clase == 5.0)
                return 0.75;
            if (clase == 4.0)
                return 0.8;
            if (clase == 3.0)
                return 0.85;
            if (clase == 2.0)
                return 0.9;
            return 1.0;
        case 173:
            return cantidad72 == 1.0 ? 0.8 : 0.0;
        case 175:
        case 178:
            return cantidad72 == 1.0 && horasAsalariadas == 0.0 ? 0.8 : 0.0;
        default:
            return 0.0;
    }
}

double indicePequena(const void* fila, int epigrafe)
{
    // These codes have their index in indiceEspecial and do not combine it with this one; code 143
    // can have both.
    if (epigrafe == 173 || epigrafe == 174 || epigrafe == 175 || epigrafe == 178)
        return 0.0;
    const double cantidad72 = leeDouble(fila, E4::Cantidad72);
    // The row must be unshared and marked as eligible, and a Cantidad72 of exactly 1 passes only
    // while Bloqueo80 is zero.
    if (leeDouble(fila, E4::Porcentaje) != 0.0 || leeByte(fila, E4::PuedePequena) != 1 || cantidad72 > 1.0 ||
        (cantidad72 == 1.0 && leeByte(fila, E4::Bloqueo80) != 0) || leeDouble(fila, E4::NoAsalariados96) > 2.0)
        return 0.0;
    double horas = horasAsalariadas(fila, 0);
    if (esEpigrafeDosPlantillas(epigrafe))
        horas += horasAsalariadas(fila, 1);
    if (horas != 0.0)
        return 0.9;
    const double clase = leeDouble(fila, E4::Clase);
    // The class scale runs the other way for this code: the lowest index goes to class 5 here and
    // to class 1 below.
    if (epigrafe == 143) {
        if (clase == 5.0)
            return 0.7;
        if (clase == 4.0)
            return 0.75;
        return 0.8;
    }
    if (clase == 1.0)
        return 0.7;
    if (clase == 2.0)
        return 0.75;
    return 0.8;
}

double indiceTemporada(double dias)
{
    // Zero days or more than 180 means no seasonal index; the brackets include their upper bound,
    // so 60 days give 1.5 and 61 give 1.35.
    if (dias == 0.0 || dias > 180.0)
        return 0.0;
    if (dias <= 60.0)
        return 1.5;
    if (dias <= 120.0)
        return 1.35;
    return 1.25;
}

// Multiplies a coefficient from EscalaCreciente by the yield per unit of the staff modules. It
// reads ModuloCantidad from the row, so filaModulos must have stored the quantities first.
double reduccionEmpleo(const void* fila, int epigrafe, double plantillaActual)
{
    const bool compara = leeByte(fila, E4::ComparaPersonal) == 1;
    const double anterior1 = plantillaAnterior(fila, 0);
    if (!esEpigrafeDosPlantillas(epigrafe)) {
        double k;
        if (!compara) {
            k = EscalaCreciente(leeDouble(fila, E4::modulo(0) + E4::ModuloCantidad));
        } else {
            const double aumento = plantillaActual - anterior1;
            // Growth earns 0.4 per added unit on top of the scale at the former level: going from
            // 2 to 3 gives 0.25 + 0.4 = 0.65, against 0.4 from the scale alone.
            k = aumento > 0.0 ? EscalaCreciente(anterior1) + 0.4 * aumento : EscalaCreciente(plantillaActual);
        }
        return Redondea(k * leeDouble(fila, E4::modulo(0) + E4::ModuloRendimientoUnidad));
    }
    const double q1 = leeDouble(fila, E4::modulo(0) + E4::ModuloCantidad);
    const double q2 = leeDouble(fila, E4::modulo(1) + E4::ModuloCantidad);
    const double total = q1 + q2;
    if (total == 0.0)
        return 0.0;
    double k;
    if (!compara) {
        k = EscalaCreciente(total);
    } else {
        const double anterior = anterior1 + plantillaAnterior(fila, 1);
        const double aumento = total - anterior;
        k = aumento > 0.0 ? EscalaCreciente(anterior) + 0.4 * aumento : EscalaCreciente(total);
    }
    // The coefficient is shared out by staff size: k = 0.6 with q1 = 1 and q2 = 3 puts 0.15 on
    // module 0 and 0.45 on module 1.
    return Redondea(k * q1 / total * leeDouble(fila, E4::modulo(0) + E4::ModuloRendimientoUnidad) +
                    k * q2 / total * leeDouble(fila, E4::modulo(1) + E4::ModuloRendimientoUnidad));
}

void filaModulos(unsigned char* fila)
{
    const int epigrafe = leeInt(fila, E4::Epigrafe);

    double suma = 0.0;
    double plantilla = 0.0;
    for (int m = 0; m < E4::NumModulos; ++m) {
        const std::size_t mod = E4::Modulos + static_cast<std::size_t>(m) * E4::TamanoModulo;
        const int tipo = leeByte(fila, mod + E4::ModuloTipo);
        double cantidad;
        if (tipo == 1 || tipo == 15 || tipo == 16) {
            cantidad =
                cantidadPersonal(leeDouble(fila, mod + E4::ModuloHoras1), leeDouble(fila, mod + E4::ModuloHoras2),
                                 leeDouble(fila, mod + E4::ModuloHorasAnuales));
            escribeDouble(fila, mod + E4::ModuloCantidad, cantidad);
            plantilla = cantidad;
        } else if (tipo == 2) {
            cantidad = cantidadNoAsalariados(fila, mod);
            escribeDouble(fila, mod + E4::ModuloCantidad, cantidad);
        } else {
            cantidad = leeDouble(fila, mod + E4::ModuloCantidad);
        }
        const double resultado = Redondea(Trunc(cantidad, 2) * leeDouble(fila, mod + E4::ModuloRendimientoUnidad));
        escribeDouble(fila, mod + E4::ModuloResultado, resultado);
        suma += resultado;
    }
    escribeDouble(fila, E4::SumaModulos, suma);

    const double reduccion = reduccionEmpleo(fila, epigrafe, plantilla);
    escribeDouble(fila, E4::ReduccionEmpleo, reduccion);
    const double previo = suma - reduccion - leeDouble(fila, E4::SegundaReduccion);
    escribeDouble(fila, E4::RendimientoPrevio, previo);
    // Clears values of an earlier run, since a negative previo skips the whole block below and
    // some indices are stored only when they apply. The index fields must stay contiguous between
    // these two offsets.
    for (std::size_t off = E4::IndiceEspecial; off <= E4::IndiceInicio; off += TamanoImporte)
        escribeDouble(fila, off, 0.0);

    const double dias = leeDouble(fila, E4::Dias);
    double rendimiento = previo;
    // A negative balance is not multiplied, as an index below 1 would shrink the loss.
    if (previo >= 0.0) {
        const double especial = indiceEspecial(epigrafe, leeDouble(fila, E4::Clase), leeDouble(fila, E4::Cantidad72),
                                               horasAsalariadas(fila, 0));
        escribeDouble(fila, E4::IndiceEspecial, especial);
        if (especial != 0.0)
            rendimiento *= especial;

        const double pequena = indicePequena(fila, epigrafe);
        escribeDouble(fila, E4::IndicePequena, pequena);
        if (pequena != 0.0)
            rendimiento *= pequena;

        const double temporada = indiceTemporada(dias);
        escribeDouble(fila, E4::IndiceTemporada, temporada);
        if (temporada != 0.0)
            rendimiento *= temporada;

        // Only the part over the threshold is raised: 50,000 with a threshold of 40,000 becomes
        // 1.3 * 10,000 + 40,000 = 53,000. It works on the yield after the earlier indices.
        if (pequena == 0.0 && epigrafe != 174) {
            const double umbral = leeDouble(fila, E4::UmbralExceso);
            const double exceso = rendimiento - umbral;
            if (exceso > 0.0) {
                escribeDouble(fila, E4::IndiceExceso, 1.3);
                rendimiento = 1.3 * exceso + umbral;
            }
        }

        // Zero days is also the case without a seasonal index, so the season and start-year
        // indices cannot meet in one row.
        if (dias == 0.0) {
            const double anio = leeDouble(fila, E4::AnioInicio);
            const double inicio = anio == 2000.0 ? 0.8 : (anio == 1999.0 ? 0.9 : 0.0);
            escribeDouble(fila, E4::IndiceInicio, inicio);
            if (inicio != 0.0)
                rendimiento = Redondea(rendimiento * inicio);
        } else {
            rendimiento = Redondea(rendimiento);
        }
    }
    escribeDouble(fila, E4::RendimientoIndices, rendimiento);

    const double minorado = rendimiento - leeDouble(fila, E4::Minoracion);
    escribeDouble(fila, E4::RendimientoMinorado, minorado);
    const unsigned char doce = leeByte(fila, E4::Reduccion12);
    // A mark other than 0 or 255 selects 12 %: 100,000 gives 12,000 rather than 7,000. The floor
    // keeps a loss from producing a negative reduction.
    double general = Redondea(minorado * (doce != 0 && doce != 255 ? 0.12 : 0.07));
    if (general < 0.0)
        general = 0.0;
    escribeDouble(fila, E4::ReduccionGeneral, general);

    const double incremento = leeDouble(fila, E4::Incremento);
    const double porcentaje = leeDouble(fila, E4::Porcentaje);
    // Own and entity results exclude each other: one side is filled and the other zeroed, which
    // lets paso4 add both without counting a row twice.
    if (porcentaje == 0.0) {
        const double propio = minorado - general + incremento;
        escribeDouble(fila, E4::RendimientoPropio, propio);
        escribeDouble(fila, E4::ResultadoPropio, propio - leeDouble(fila, E4::MinoracionFinal));
        escribeByte(fila, E4::EntidadCodigo, 0);
        rellenaTexto(fila, E4::EntidadNif, AnchoNif, '\0');
        escribeDouble(fila, E4::EntidadPorcentaje, 0.0);
        rellenaTexto(fila, E4::EntidadActividad, E4::AnchoIdActividad, '\0');
        escribeDouble(fila, E4::EntidadRendimiento, 0.0);
        escribeDouble(fila, E4::EntidadResultado, 0.0);
    } else {
        escribeDouble(fila, E4::RendimientoPropio, 0.0);
        escribeDouble(fila, E4::ResultadoPropio, 0.0);
        escribeByte(fila, E4::EntidadCodigo, leeByte(fila, E4::Codigo));
        std::memmove(fila + E4::EntidadNif, fila + E4::NifEntidad, AnchoNif);
        std::memmove(fila + E4::EntidadActividad, fila + E4::IdActividad, E4::AnchoIdActividad);
        escribeDouble(fila, E4::EntidadPorcentaje, porcentaje);
        escribeDouble(fila, E4::EntidadRendimiento, Redondea((minorado - general + incremento) * porcentaje * 0.01));
        escribeDouble(
            fila, E4::EntidadResultado,
            Redondea((minorado - general + incremento - leeDouble(fila, E4::MinoracionFinal)) * porcentaje * 0.01));
    }
}

void paso4(void* e4)
{
    unsigned char* base = static_cast<unsigned char*>(e4);
    VectorMiembros resultados;
    for (int r = 0; r < E4::NumFilas; ++r) {
        unsigned char* fila = base + E4::fila(r);
        filaModulos(fila);
        const double t = leeDouble(fila, E4::EntidadResultado) + leeDouble(fila, E4::ResultadoPropio);
        resultados[0] += t;
        const int codigo = leeByte(fila, E4::Codigo);
        // Codes 2 to 5 go to slots 1 to 4; a row with another code counts in slot 0 alone.
        if (codigo >= 2 && codigo <= 5)
            resultados[codigo - 1] += t;
    }
    escribeVector(e4, E4::Resultados, resultados);
}

}  // namespace

extern "C" LIQUIDOR_API int Calculos100E(void* datosApartadoE1, void* datosApartadoE2, void* datosApartadoE3,
                                         void* datosApartadoE4, void* /*datosApartadoE5*/, int paso)
{
    switch (paso) {
        case 1:
            actividades(datosApartadoE1, false);
            break;
        case 2:
            actividades(datosApartadoE2, true);
            break;
        case 3:
            paso3(datosApartadoE3);
            break;
        case 4:
            paso4(datosApartadoE4);
            break;
        default:
            break;
    }
    return 1;
}
