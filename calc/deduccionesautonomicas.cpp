#include <calc/deduccionesautonomicas.h>

#include <calc/comun.h>
#include <calc/operacionesmiembros.h>

#include <cstring>

namespace {

struct Rango {
    unsigned desde;
    unsigned hasta;  // inclusive
};

struct Comunidad {
    int codigo;
    Rango rangos[3];
    int numRangos;
    unsigned vectores[10];
    int numVectores;
};

constexpr Comunidad kComunidades[] = {
    {4, {{0, 423}}, 1, {0, 40, 128, 216, 280, 384}, 6},
    {8, {{424, 903}}, 1, {424, 488, 648, 688, 776, 864}, 6},
    {9, {{904, 967}}, 1, {904}, 1},
    {11, {{968, 1127}, {1136, 1179}}, 2, {968, 1136, 1184}, 3},
    {12, {{1224, 1479}}, 1, {1224, 1288, 1352, 1392}, 4},
    {13, {{1480, 1783}}, 1, {1480, 1568, 1656, 1696}, 4},
    {16, {{1784, 1999}}, 1, {1784, 1872, 1960}, 3},
    {17,
     {{2000, 2105}, {2112, 2241}, {2248, 2679}},
     3,
     {2000, 2064, 2112, 2200, 2248, 2336, 2424, 2512, 2552, 2592},
     10},
};

const Comunidad* busca(int codigo)
{
    for (const Comunidad& c : kComunidades)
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
    const Comunidad* c = busca(codigo);
    if (c == nullptr)
        return;
    for (int i = 0; i < c->numRangos; ++i)
        std::memset(static_cast<unsigned char*>(datosApartadoN) + c->rangos[i].desde, 0,
                    c->rangos[i].hasta - c->rangos[i].desde + 1);
}

void LimpiaMiembroComunidad(void* datosApartadoN, int codigo, int slot)
{
    const Comunidad* c = busca(codigo);
    if (c == nullptr || slot < 0 || slot > 4)
        return;
    for (int i = 0; i < c->numVectores; ++i)
        escribeDouble(datosApartadoN, c->vectores[i] + 8 * static_cast<unsigned>(slot), 0.0);
}

double DiasVividos(const void* datosPersonales, unsigned offFecha)
{
    if (textoEnBlanco(datosPersonales, offFecha))
        return 366.0;
    const om::TextoFecha fecha(datosPersonales, offFecha);
    if (!EsFechaValida(fecha.c_str()))
        return 0.0;
    const int dias = DiasEntreFechas("31121999", fecha.c_str());
    if (dias < 0)
        return 0.0;
    return dias > 366 ? 366.0 : static_cast<double>(dias);
}
