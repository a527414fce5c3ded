/*
 * Checks that Calculos100C sums the imputed income of its rows by member with selector 1 and
 * leaves the stored vector alone with selectors 2 and -1.
 */
#include "bloque100.h"

using namespace prueba100;

namespace {

namespace C = DatosApartadoC;

struct CasoC {
    int paso;
    std::array<double, 5> esperado;
};

TEST(Calculos100C, ImputedIncomeOnlyWithSelectorOne)
{
    const CasoC casos[] = {
        {1, {30001, 15001, 15001, 0, 0}},  // common 10,001: 5,001 each; 10,000 more to each spouse
        {2, {9, 9, 9, 9, 9}},
        {-1, {9, 9, 9, 9, 9}},
    };
    for (const auto& caso : casos) {
        Bloque100 b;
        // The 9s are a marker: they survive only if the call does not write the vector.
        ponVector(b.c(), C::RentaImputada, {9, 9, 9, 9, 9});
        ponByte(b.c(), C::Filas, 1);
        pon(b.c(), C::Filas + C::FilaRentaImputada, 10001);
        ponByte(b.c(), C::Filas + C::TamanoFila, 3);
        pon(b.c(), C::Filas + C::TamanoFila + C::FilaRentaImputada, 10000);
        // The code goes to row 5 and the amount to row NumFilas - 1, which must be the same row
        // for the declarant to reach 5,001 + 10,000 = 15,001.
        ponByte(b.c(), C::Filas + 5 * C::TamanoFila, 2);
        pon(b.c(), C::Filas + (C::NumFilas - 1) * C::TamanoFila + C::FilaRentaImputada, 10000);
        pon(b.c(), C::Filas + TamanoImporte, 99999);  // cadastral value: not read

        Calculos100C(b.c(), b.f1(), b.f2(), b.f3(), b.f4(), b.liq(), caso.paso);

        EXPECT_TRUE(vectorIgual(b.c(), C::RentaImputada, caso.esperado)) << caso.paso;
    }
}

}  // namespace
