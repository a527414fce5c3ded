/*
 * Turns the general and special bases into state and autonomous quotas for each member slot. Step
 * 1 totals the amount that raises the rate, step 2 applies the two progressive scales to the
 * general base, and step 3 applies fixed rates to the special base and adds everything up. The
 * steps pass their results only through the L record, so they must run in that order.
 */
#include <calc/bloquedatos100.h>
#include <calc/comun.h>
#include <calc/escalas100.h>
#include <calc/operacionesmiembros.h>

// Gross quota by the state and autonomous scales (record DatosApartadoL).

namespace {

namespace AL = DatosApartadoL;

// For this code the special base pays the full 18 percent to the state; elsewhere the same 18 is
// split into 15.3 and 2.7.
constexpr int kComunidadSinTramoAutonomico = 20;

// Quota of one piece p of the base, raised for the rate by the rate-raising amount.
struct CuotaTramo {
    double estatal;
    double autonomica;
};

CuotaTramo cuotaPieza(double p, double elevada, double m)
{
    const double qe = Redondea(CuotaEscalaEstatal(elevada));
    const double qa = Redondea(CuotaEscalaAutonomica(elevada));
    // With no raising amount, elevada equals p and the scale result is already the quota. Going
    // through the truncated rate would lose precision.
    if (m == 0.0)
        return {qe, qa};
    // For p of 800000 raised to 1000000, the state scale gives about 170060, a rate truncated to
    // 17.00, and so a quota of 136000 on p alone.
    const double te = elevada == 0.0 ? 0.0 : Trunc(qe / elevada * 100.0, 2);
    const double ta = elevada == 0.0 ? 0.0 : Trunc(qa / elevada * 100.0, 2);
    return {Redondea(te * p * 0.01), Redondea(ta * p * 0.01)};
}

void paso2(void* L, const void* I)
{
    VectorMiembros separado;
    om::sumaFilas(separado, L, AL::FilasImporteSeparado, 2, FilaMiembro::Importe);
    escribeVector(L, AL::ImporteSeparado, separado);

    const VectorMiembros base = leeVector(I, DatosApartadoI::BaseLiquidableGeneral);
    const VectorMiembros m = leeVector(L, AL::ImporteTipo);
    VectorMiembros resto, estatal, autonomica, tipoEstatal, tipoAutonomico;
    for (int k = 0; k < 5; ++k) {
        const double b = base[k];
        const double x = separado[k];
        // Slots without a positive base keep zero quotas and rates.
        if (b <= 0.0)
            continue;
        // No separate amount, or one that reaches the whole base, means there is nothing to split,
        // so the base goes through the scale in one piece.
        if (x == 0.0 || x >= b) {
            const double t = m[k] + b;
            const double q = Redondea(CuotaEscalaEstatal(t));
            tipoEstatal[k] = t == 0.0 ? 0.0 : Trunc(q / t * 100.0, 2);
            const double a = Redondea(CuotaEscalaAutonomica(t));
            tipoAutonomico[k] = t == 0.0 ? 0.0 : Trunc(a / t * 100.0, 2);
            if (m[k] == 0.0) {
                estatal[k] = q;
                autonomica[k] = a;
            } else {
                estatal[k] = Redondea(b * tipoEstatal[k] * 0.01);
                autonomica[k] = Redondea(b * tipoAutonomico[k] * 0.01);
            }
            continue;
        }
        const double r = b - x;
        resto[k] = r;
        // Each piece starts again at the bottom of the scale and carries its proportional share of
        // m. For b of 1000000, x of 200000 and m of 100000, the pieces are raised to 220000 and
        // 880000.
        const CuotaTramo cx = cuotaPieza(x, m[k] * x / b + x, m[k]);
        const CuotaTramo cr = cuotaPieza(r, (b - x) * m[k] / b + (b - x), m[k]);
        estatal[k] = cr.estatal + cx.estatal;
        autonomica[k] = cr.autonomica + cx.autonomica;
        // The rates are taken from the joined quotas over the whole base, because each piece had
        // its own.
        tipoEstatal[k] = Trunc(estatal[k] / b * 100.0, 2);
        tipoAutonomico[k] = Trunc(autonomica[k] / b * 100.0, 2);
    }
    escribeVector(L, AL::RestoBase, resto);
    escribeVector(L, AL::CuotaEstatalGeneral, estatal);
    escribeVector(L, AL::CuotaAutonomicaGeneral, autonomica);
    escribeVector(L, AL::TipoMedioEstatal, tipoEstatal);
    escribeVector(L, AL::TipoMedioAutonomico, tipoAutonomico);
}

void paso3(void* L, const void* J, const void* DP)
{
    const VectorMiembros especial = leeVector(J, DatosApartadoJ::BaseLiquidableEspecial);
    VectorMiembros estatal, autonomica;
    for (int k = 0; k < 5; ++k) {
        const int comunidad = om::enteroDeTexto(DP, DatosPersonales::comunidad(k), DatosPersonales::AnchoComunidad);
        if (comunidad == kComunidadSinTramoAutonomico) {
            estatal[k] = Redondea(especial[k] * 0.18);
            autonomica[k] = 0.0;
        } else {
            estatal[k] = Redondea(especial[k] * 0.153);
            autonomica[k] = Redondea(especial[k] * 0.027);
        }
    }
    escribeVector(L, AL::CuotaEstatalEspecial, estatal);
    escribeVector(L, AL::CuotaAutonomicaEspecial, autonomica);
    // The general quotas come from the record, as step 2 left them.
    const VectorMiembros integraEstatal = om::suma(leeVector(L, AL::CuotaEstatalGeneral), estatal);
    const VectorMiembros integraAutonomica = om::suma(leeVector(L, AL::CuotaAutonomicaGeneral), autonomica);
    escribeVector(L, AL::CuotaIntegraEstatal, integraEstatal);
    escribeVector(L, AL::CuotaIntegraAutonomica, integraAutonomica);
    escribeVector(L, AL::CuotaIntegra, om::suma(integraEstatal, integraAutonomica));
}

struct Tramo {
    double desde;
    double cuota;
    double tipo;
};

// Highest bracket first, as cuotaEscala takes the first match. Each cuota is the quota accumulated
// up to desde: 612000 at 15 percent is 91800. Changing a limit or rate means recomputing the
// cuotas above it.
constexpr Tramo kEscalaEstatal[] = {{11220000.0, 3392551.0, 39.60}, {6732000.0, 1683969.0, 38.07},
                                    {4182000.0, 881229.0, 31.48},   {2142000.0, 400401.0, 23.57},
                                    {612000.0, 91800.0, 20.17},     {0.0, 0.0, 15.00}};
constexpr Tramo kEscalaAutonomica[] = {{11220000.0, 630329.0, 8.40}, {6732000.0, 319311.0, 6.93},
                                       {4182000.0, 173451.0, 5.72},  {2142000.0, 76959.0, 4.73},
                                       {612000.0, 18360.0, 3.83},    {0.0, 0.0, 3.00}};

double cuotaEscala(const Tramo (&escala)[6], double base)
{
    // For 1000000 the state bracket is the one from 612000: 388000 at 20.17 percent plus 91800
    // gives 170059.6. The last bracket starts at 0, so only a negative base falls through to 0.
    for (const Tramo& t : escala)
        if (t.desde <= base)
            return (base - t.desde) * t.tipo * 0.01 + t.cuota;
    return 0.0;
}

}  // namespace

double CuotaEscalaEstatal(double base) { return cuotaEscala(kEscalaEstatal, base); }

double CuotaEscalaAutonomica(double base) { return cuotaEscala(kEscalaAutonomica, base); }

extern "C" LIQUIDOR_API int Calculos100L(void* datosApartadoL, void* datosApartadoI, void* datosApartadoJ,
                                         void* datosPersonales, int paso)
{
    switch (paso) {
        case 1: {
            VectorMiembros m;
            om::sumaFilas(m, datosApartadoL, AL::FilasImporteTipo, 3, FilaMiembro::Importe);
            escribeVector(datosApartadoL, AL::ImporteTipo, m);
            break;
        }
        case 2:
            paso2(datosApartadoL, datosApartadoI);
            break;
        case 3:
            paso3(datosApartadoL, datosApartadoJ, datosPersonales);
            break;
        // An unknown step changes nothing and the call still returns 1.
        default:
            break;
    }
    return 1;
}
