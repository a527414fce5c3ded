/*
 * Checks the income, expense, net and withholding figures that Calculos100D derives from real
 * estate rows, here with selector -1. The first test puts one row under code 3, so each result
 * must appear alike in slots 0 and 2; the second looks at the vector written to the liquidation
 * block.
 */
#include "bloque100.h"

using namespace prueba100;

namespace {

namespace D = DatosApartadoD;

struct CasoD {
    const char* nombre;
    std::array<double, 8> fila;  // the row's eight amounts, rents to withholding
    std::size_t off;
    double esperado;
};

TEST(Calculos100D, RealEstateIncome)
{
    const CasoD casos[] = {
        {"rents plus sublease shares", {900000, 100000, 0, 0, 0, 0, 0, 0}, D::RendimientoIntegro, 1000000},
        {"four kinds of expenses", {900000, 0, 50000, 60000, 70000, 80000, 0, 0}, D::Gastos, 260000},
        {"net", {900000, 100000, 50000, 60000, 70000, 80000, 0, 0}, D::RendimientoNeto, 740000},
        {"expenses above income: negative net", {100000, 0, 150000, 0, 0, 0, 0, 0}, D::RendimientoNeto, -50000},
        {"reduction still subtracts from a negative net",
         {100000, 0, 150000, 0, 0, 0, 20000, 0},
         D::RendimientoNetoReducido,
         -70000},
    };
    for (const auto& caso : casos) {
        Bloque100 b;
        ponByte(b.d(), D::fila(0) + D::FilaCodigo, 3);
        // The eight amounts lie one after another from FilaArrendamientos, so the order in
        // CasoD::fila matters: 0 and 1 are income, 2 to 5 expenses, 6 the reduction and 7 the
        // withholding.
        for (int k = 0; k < 8; ++k)
            pon(b.d(), D::fila(0) + slotVector(D::FilaArrendamientos, k), caso.fila[static_cast<std::size_t>(k)]);

        Calculos100D(b.d(), b.liq(), -1);

        EXPECT_TRUE(vectorIgual(b.d(), caso.off, {caso.esperado, 0, caso.esperado, 0, 0})) << caso.nombre;
    }
}

TEST(Calculos100D, WithholdingsGoToTheLiquidation)
{
    Bloque100 b;
    ponByte(b.d(), D::fila(0) + D::FilaCodigo, 1);
    // Half of 3,001 is 1,500.5, rounded up to 1,501 for both spouses, while slot 0 adds the
    // unsplit 3,001 + 500.
    pon(b.d(), D::fila(0) + D::FilaRetencion, 3001);
    ponByte(b.d(), D::fila(1) + D::FilaCodigo, 4);
    pon(b.d(), D::fila(1) + D::FilaRetencion, 500);

    Calculos100D(b.d(), b.liq(), -1);

    EXPECT_TRUE(vectorIgual(b.liq(), DatosLiquidacion::RetencionesCapitalInmobiliario, {3501, 1501, 1501, 500, 0}));
}

}  // namespace
