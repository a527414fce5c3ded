/*
 * Helpers that raise the slots of a member vector to a floor and read numbers from fixed-width
 * text.
 */
#include <calc/comun100.h>

VectorMiembros elevaVector(VectorMiembros v, double minimo)
{
    for (double& s : v.slot) {
        if (s < minimo)
            s = minimo;
    }
    return v;
}

int valorTexto(const void* rec, std::size_t off, int ancho)
{
    const char* p = textoEn(rec, off);
    int i = 0;
    while (i < ancho && p[i] == ' ')
        ++i;
    int v = 0;
    // A blank after the digits ends the number: "12 3" gives 12.
    while (i < ancho && p[i] >= '0' && p[i] <= '9')
        v = v * 10 + (p[i++] - '0');
    return v;
}
