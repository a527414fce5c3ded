// The library's only state: three marks of page 1 of form 714, copied by Calculos714DP and
// read by Calculos714LI and Calculos714DI until the next copy.

#include <calc/marcaspatrimonio.h>

#include <calc/bloquedatos714.h>
#include <calc/comun.h>
#include <calc/liquidor.h>

namespace {
unsigned char g_marcas[3] = {0, 0, 0};
}

unsigned char primeraMarcaPatrimonio() { return g_marcas[0]; }
unsigned char segundaMarcaPatrimonio() { return g_marcas[1]; }
unsigned char terceraMarcaPatrimonio() { return g_marcas[2]; }

extern "C" LIQUIDOR_API int Calculos714DP(void* paginaUno)
{
    g_marcas[0] = leeByte(paginaUno, DatosPaginaUnoPatrimonio::PrimeraMarca);
    g_marcas[1] = leeByte(paginaUno, DatosPaginaUnoPatrimonio::SegundaMarca);
    g_marcas[2] = leeByte(paginaUno, DatosPaginaUnoPatrimonio::TerceraMarca);
    return 1;
}
