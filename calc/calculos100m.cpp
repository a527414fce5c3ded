/*
 * Computes quota deductions in steps, each reading amounts from the record M and writing bases and
 * deductions back into it. In each step several kinds of amount compete for one limit per member:
 * a kind is capped at what is left, its base is subtracted and the next kind gets the rest, so the
 * order of the blocks decides which amounts lose out. Calculos100M picks the step by number.
 * Calculos100M4 later subtracts these deductions from the quota and Calculos100N reads the bases,
 * so both need the steps done first.
 */
#include <calc/bloquedatos100.h>
#include <calc/comun.h>
#include <calc/operacionesmiembros.h>

// Quota deductions with base limits (record DatosApartadoM).

namespace {

namespace AM = DatosApartadoM;

constexpr double kLimitePaso3 = 1500000.0;
// Up to this threshold the higher rates apply. Changing it also means changing the fixed amount
// passed to deduccionEscalonada, 750,000 x 0.25 = 187,500.
constexpr double kUmbralPaso3 = 750000.0;
constexpr double kLimitePaso4 = 2000000.0;
constexpr double kUmbralPaso4 = 1000000.0;

void paso1(void* M, const void* I, const void* J)
{
    VectorMiembros importes15;
    om::sumaFilas(importes15, M, AM::Filas15, 3, FilaMiembro::Importe);
    VectorMiembros varios;
    for (std::size_t importe : {AM::Importe20, AM::Importe25, AM::Importe10})
        om::sumaFilas(varios, M, AM::FilasVarios, 3, importe);
    const VectorMiembros total = om::suma(importes15, varios);

    VectorMiembros limite = om::suma(om::por(leeVector(I, DatosApartadoI::BaseTrasReducciones), 0.1),
                                     om::por(leeVector(J, DatosApartadoJ::BaseLiquidableEspecial), 0.1));
    om::redondea(limite);
    // A member without amounts gets limit 0 instead of 10 % of the bases, so the stored limit and
    // remainder are 0 too.
    for (int s = 0; s < 5; ++s)
        if (total[s] == 0.0)
            limite[s] = 0.0;
    om::suelo(limite);

    // The highest rate uses the limit first. Limit 100,000 with 60,000 at 25 % and 70,000 at 20 %:
    // bases 60,000 and 40,000, deduction 15,000 + 8,000 = 23,000, and nothing is left for the 15 %
    // and 10 % amounts.
    VectorMiembros bases;
    om::sumaFilas(bases, M, AM::FilasVarios, 3, AM::Importe25);
    om::tope(bases, limite);
    VectorMiembros restante = om::resta(limite, bases);
    VectorMiembros deduccion = om::por(bases, 0.25);
    om::redondea(deduccion);

    VectorMiembros base20;
    om::sumaFilas(base20, M, AM::FilasVarios, 3, AM::Importe20);
    om::tope(base20, restante);
    bases = om::suma(bases, base20);
    deduccion = om::suma(deduccion, om::por(base20, 0.2));
    om::redondea(deduccion);
    restante = om::resta(restante, base20);

    VectorMiembros base15 = importes15;
    om::tope(base15, restante);
    restante = om::resta(restante, base15);
    VectorMiembros deduccion15 = om::por(base15, 0.15);
    om::redondea(deduccion15);

    VectorMiembros base10;
    om::sumaFilas(base10, M, AM::FilasVarios, 3, AM::Importe10);
    om::tope(base10, restante);
    bases = om::suma(bases, base10);
    deduccion = om::suma(deduccion, om::por(base10, 0.1));
    om::redondea(deduccion);

    escribeVector(M, AM::Importes15, importes15);
    escribeVector(M, AM::Base15, base15);
    escribeVector(M, AM::Deduccion15, deduccion15);
    escribeVector(M, AM::ImportesVarios, varios);
    escribeVector(M, AM::BasesVarios, bases);
    escribeVector(M, AM::DeduccionVarios, deduccion);
    escribeVector(M, AM::TotalImportes, total);
    escribeVector(M, AM::LimiteComun, limite);
    escribeVector(M, AM::LimiteRestante, restante);
    escribeVector(M, AM::Base20, base20);
    escribeVector(M, AM::Base10, base10);
}

// Deduction on the first two bases: 25 % and 20 % up to the threshold, 15 % beyond.
double deduccionEscalonada(double x, double y, double umbral, double fijo)
{
    // fijo stands for 25 % of the threshold. x = 900,000, y = 100,000, threshold 750,000: 22,500 +
    // 15,000 + 187,500 = 225,000.
    if (x > umbral)
        return (x - umbral) * 0.15 + y * 0.15 + fijo;
    // x fills part of the threshold at 25 %, y the rest of it at 20 %, and the excess earns 15 %.
    // x = 500,000, y = 400,000, threshold 750,000: 50,000 + 22,500 + 125,000 = 197,500.
    if (x + y > umbral)
        return (umbral - x) * 0.2 + (x + y - umbral) * 0.15 + x * 0.25;
    return x * 0.25 + y * 0.2;
}

void paso3(void* M)
{
    VectorMiembros bases[AM::NumImportesPaso3];
    for (int i = 0; i < AM::NumImportesPaso3; ++i)
        om::sumaFilas(bases[i], M, AM::FilasPaso3, 3, AM::importePaso3(i));
    om::tope(bases[0], kLimitePaso3);
    VectorMiembros restante = om::resta(om::constante(kLimitePaso3), bases[0]);
    // Amounts of 1,000,000, 700,000 and 300,000 become bases of 1,000,000, 500,000 and 0.
    for (int i = 1; i < 5; ++i) {
        om::tope(bases[i], restante);
        restante = om::resta(restante, bases[i]);
    }
    VectorMiembros deduccion;
    for (int s = 0; s < 5; ++s)
        deduccion[s] = Redondea(deduccionEscalonada(bases[0][s], bases[1][s], kUmbralPaso3, 187500.0));
    VectorMiembros c = om::por(bases[2], 0.15);
    VectorMiembros d = om::por(bases[3], 0.15);
    VectorMiembros e = om::por(bases[4], 0.15);
    om::redondea(c);
    om::redondea(d);
    om::redondea(e);
    for (int i = 0; i < AM::NumImportesPaso3; ++i)
        escribeVector(M, AM::basePaso3(i), bases[i]);
    escribeVector(M, AM::DeduccionPaso3, deduccion);
    escribeVector(M, AM::Deduccion3c, c);
    escribeVector(M, AM::Deduccion3d, d);
    escribeVector(M, AM::Deduccion3e, e);
}

void paso4(void* M)
{
    VectorMiembros bases[3];
    for (int i = 0; i < 3; ++i)
        sumaFilas(bases[i], M, AM::FilasPaso4, AM::NumFilasPaso4, AM::TamanoFilaPaso4, AM::importePaso4(i));
    om::tope(bases[0], kLimitePaso4);
    VectorMiembros restante = om::resta(om::constante(kLimitePaso4), bases[0]);
    om::tope(bases[1], restante);
    restante = om::resta(om::resta(om::constante(kLimitePaso4), bases[0]), bases[1]);
    om::tope(bases[2], restante);
    VectorMiembros deduccion;
    for (int s = 0; s < 5; ++s)
        deduccion[s] = Redondea(deduccionEscalonada(bases[0][s], bases[1][s], kUmbralPaso4, 250000.0));
    VectorMiembros c = om::por(bases[2], 0.15);
    om::redondea(c);
    for (int i = 0; i < 3; ++i)
        escribeVector(M, AM::basePaso4(i), bases[i]);
    // Room offered to the third base, before that base is taken from it. paso1 writes the same
    // field, so it holds the value of the step that ran last.
    escribeVector(M, AM::LimiteRestante, restante);
    escribeVector(M, AM::DeduccionPaso4, deduccion);
    escribeVector(M, AM::Deduccion4c, c);
}

}  // namespace

extern "C" LIQUIDOR_API int Calculos100M(void* datosApartadoM, void* datosApartadoI, void* /*datosLiquidacion*/,
                                         void* datosApartadoJ, int paso)
{
    switch (paso) {
        // Steps 1 and 2 run the same calculation; an unknown number does nothing and still returns
        // 1.
        case 1:
        case 2:
            paso1(datosApartadoM, datosApartadoI, datosApartadoJ);
            break;
        case 3:
            paso3(datosApartadoM);
            break;
        case 4:
            paso4(datosApartadoM);
            break;
        default:
            break;
    }
    return 1;
}
