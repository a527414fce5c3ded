#include <calc/comun.h>
#include <calc/operacionesmiembros.h>

// Quota deductions with base limits (record DatosApartadoM).

namespace {

constexpr std::size_t kFilas15[] = {40, 56, 72};
constexpr std::size_t kImportes15 = 0;
constexpr std::size_t kBase15 = 88;
constexpr std::size_t kDeduccion15 = 128;
constexpr std::size_t kImportesVarios = 168;
constexpr std::size_t kFilasVarios[] = {208, 240, 272};
constexpr std::size_t kImporte20 = 8;
constexpr std::size_t kImporte25 = 16;
constexpr std::size_t kImporte10 = 24;
constexpr std::size_t kBasesVarios = 304;
constexpr std::size_t kDeduccionVarios = 344;
constexpr std::size_t kTotalImportes = 384;
constexpr std::size_t kLimiteComun = 424;
constexpr std::size_t kLimiteRestante = 464;
constexpr std::size_t kBase20 = 504;
constexpr std::size_t kBase10 = 544;

constexpr std::size_t kDeduccionPaso3 = 584;
constexpr std::size_t kFilasPaso3[] = {624, 704, 784};
constexpr std::size_t kDeduccion3c = 864;
constexpr std::size_t kDeduccion3d = 904;
constexpr std::size_t kDeduccion3e = 944;
constexpr std::size_t kBasesPaso3 = 984;  // five vectors: 984, 1024, 1064, 1104, 1144

constexpr std::size_t kBasesPaso4 = 1184;  // three vectors: 1184, 1224, 1264
constexpr std::size_t kDeduccionPaso4 = 1600;
constexpr std::size_t kFilasPaso4 = 1640;
constexpr std::size_t kDeduccion4c = 1832;

constexpr double kLimitePaso3 = 1500000.0;
constexpr double kUmbralPaso3 = 750000.0;
constexpr double kLimitePaso4 = 2000000.0;
constexpr double kUmbralPaso4 = 1000000.0;

void paso1(void* M, const void* I, const void* J)
{
    VectorMiembros importes15;
    om::sumaFilas(importes15, M, kFilas15, 3, 8);
    VectorMiembros varios;
    for (std::size_t importe : {kImporte20, kImporte25, kImporte10})
        om::sumaFilas(varios, M, kFilasVarios, 3, importe);
    const VectorMiembros total = om::suma(importes15, varios);

    VectorMiembros limite = om::suma(om::por(leeVector(I, 1000), 0.1), om::por(leeVector(J, 264), 0.1));
    om::redondea(limite);
    for (int s = 0; s < 5; ++s)
        if (total[s] == 0.0)
            limite[s] = 0.0;
    om::suelo(limite);

    VectorMiembros bases;
    om::sumaFilas(bases, M, kFilasVarios, 3, kImporte25);
    om::tope(bases, limite);
    VectorMiembros restante = om::resta(limite, bases);
    VectorMiembros deduccion = om::por(bases, 0.25);
    om::redondea(deduccion);

    VectorMiembros base20;
    om::sumaFilas(base20, M, kFilasVarios, 3, kImporte20);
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
    om::sumaFilas(base10, M, kFilasVarios, 3, kImporte10);
    om::tope(base10, restante);
    bases = om::suma(bases, base10);
    deduccion = om::suma(deduccion, om::por(base10, 0.1));
    om::redondea(deduccion);

    escribeVector(M, kImportes15, importes15);
    escribeVector(M, kBase15, base15);
    escribeVector(M, kDeduccion15, deduccion15);
    escribeVector(M, kImportesVarios, varios);
    escribeVector(M, kBasesVarios, bases);
    escribeVector(M, kDeduccionVarios, deduccion);
    escribeVector(M, kTotalImportes, total);
    escribeVector(M, kLimiteComun, limite);
    escribeVector(M, kLimiteRestante, restante);
    escribeVector(M, kBase20, base20);
    escribeVector(M, kBase10, base10);
}

// Deduction on the first two bases: 25 % and 20 % up to the threshold, 15 % beyond.
double deduccionEscalonada(double x, double y, double umbral, double fijo)
{
    if (x > umbral)
        return (x - umbral) * 0.15 + y * 0.15 + fijo;
    if (x + y > umbral)
        return (umbral - x) * 0.2 + (x + y - umbral) * 0.15 + x * 0.25;
    return x * 0.25 + y * 0.2;
}

void paso3(void* M)
{
    VectorMiembros bases[5];
    for (int i = 0; i < 5; ++i)
        om::sumaFilas(bases[i], M, kFilasPaso3, 3, 8 + 8 * static_cast<std::size_t>(i));
    om::tope(bases[0], kLimitePaso3);
    VectorMiembros restante = om::resta(om::constante(kLimitePaso3), bases[0]);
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
    for (int i = 0; i < 5; ++i)
        escribeVector(M, kBasesPaso3 + 40 * static_cast<std::size_t>(i), bases[i]);
    escribeVector(M, kDeduccionPaso3, deduccion);
    escribeVector(M, kDeduccion3c, c);
    escribeVector(M, kDeduccion3d, d);
    escribeVector(M, kDeduccion3e, e);
}

void paso4(void* M)
{
    VectorMiembros bases[3];
    for (int i = 0; i < 3; ++i)
        sumaFilas(bases[i], M, kFilasPaso4, 6, 32, 8 + 8 * static_cast<std::size_t>(i));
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
        escribeVector(M, kBasesPaso4 + 40 * static_cast<std::size_t>(i), bases[i]);
    escribeVector(M, kLimiteRestante, restante);
    escribeVector(M, kDeduccionPaso4, deduccion);
    escribeVector(M, kDeduccion4c, c);
}

}  // namespace

extern "C" LIQUIDOR_API int Calculos100M(void* datosApartadoM, void* datosApartadoI, void* /*datosLiquidacion*/,
                                         void* datosApartadoJ, int paso)
{
    switch (paso) {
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
