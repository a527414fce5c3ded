/*
 * On step 1, collects the C::FilaRentaImputada column of the rows into one vector and stores it in
 * the same block; other steps change nothing and also return 1.
 */
#include <calc/bloquedatos100.h>
#include <calc/comun100.h>

extern "C" LIQUIDOR_API int Calculos100C(void* datosApartadoC, void* /*datosApartadoF1*/, void* /*datosApartadoF2*/,
                                         void* /*datosApartadoF3*/, void* /*datosApartadoF4*/,
                                         void* /*datosLiquidacion*/, int paso)
{
    namespace C = DatosApartadoC;
    if (paso == 1)
        escribeVector(datosApartadoC, C::RentaImputada,
                      vectorDeFilas(datosApartadoC, C::Filas, C::NumFilas, C::TamanoFila, C::FilaRentaImputada));
    return 1;
}
