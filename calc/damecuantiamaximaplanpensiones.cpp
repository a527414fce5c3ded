/*
 * Clamps the birth year to 1935-1948 and lowers a maximum amount linearly across it.
 */
#include <calc/liquidor.h>

extern "C" LIQUIDOR_API double DameCuantiaMaximaPlanPensiones(int anioNacimiento)
{
    int anio = anioNacimiento;
    if (anio < 1935)
        anio = 1935;
    if (anio > 1948)
        anio = 1948;
    // 1940 gives 2,000,000; the extremes are 2,500,000 and 1,200,000.
    return 2500000.0 - 100000.0 * (anio - 1935);
}
