/*
 * Clears a community's fields in the DatosApartadoN record and counts days lived for prorating.
 * Both clearing routines look the code up in the Comunidades table, which says which byte ranges
 * or result vectors to zero.
 */
#include <calc/deduccionesautonomicas.h>

#include <calc/bloquedatos100.h>
#include <calc/comun.h>
#include <calc/operacionesmiembros.h>

#include <cstring>

namespace {

using DatosApartadoN::CamposComunidad;

const CamposComunidad* busca(int codigo)
{
    for (const CamposComunidad& c : DatosApartadoN::Comunidades)
        if (c.codigo == codigo)
            return &c;
    return nullptr;
}

}  // namespace

int CuentaMiembrosConCodigo(const int codigos[5], int codigo)
{
    int n = 0;
    for (int i = 0; i < 5; ++i)
        if (codigos[i] == codigo)
            ++n;
    return n;
}

void LimpiaDeduccionesComunidad(void* datosApartadoN, int codigo)
{
    const CamposComunidad* c = busca(codigo);
    if (c == nullptr)
        return;
    // Both ends of a range are inclusive, hence the + 1: 8 to 15 clears 8 bytes.
    for (int i = 0; i < c->numRangos; ++i)
        std::memset(static_cast<unsigned char*>(datosApartadoN) + c->rangos[i].desde, 0,
                    c->rangos[i].hasta - c->rangos[i].desde + 1);
}

void LimpiaMiembroComunidad(void* datosApartadoN, int codigo, int slot)
{
    const CamposComunidad* c = busca(codigo);
    // A slot outside 0-4 would write beyond the vector's five doubles.
    if (c == nullptr || slot < 0 || slot > 4)
        return;
    for (int i = 0; i < c->numVectores; ++i)
        escribeDouble(datosApartadoN, slotVector(c->vectores[i], slot), 0.0);
}

double DiasVividos(const void* datosPersonales, unsigned offFecha)
{
    if (textoEnBlanco(datosPersonales, offFecha))
        return 366.0;
    const om::TextoFecha fecha(datosPersonales, offFecha);
    // -1 for a date that is no date or falls before 31 December 1999, 0 for that day itself.
    const int dias = DiasEntreFechas("31121999", fecha.c_str());
    // 1 January 2000 gives 1 and 31 December 2000 gives 366; later deaths are capped there.
    return dias > 366 ? 366.0 : static_cast<double>(dias);
}
