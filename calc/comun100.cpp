#include <calc/comun100.h>

void sumaFilas(VectorMiembros& v, const void* rec, std::size_t off, int filas,
               std::size_t tamanoFila, std::size_t offImporte, std::size_t offCodigo)
{
    for (int i = 0; i < filas; ++i) {
        const std::size_t fila = off + static_cast<std::size_t>(i) * tamanoFila;
        SumaMiembro(v, 5, leeByte(rec, fila + offCodigo), leeDouble(rec, fila + offImporte));
    }
}

VectorMiembros llenaFilas(const void* rec, std::size_t off, int filas, std::size_t tamanoFila,
                          std::size_t offImporte, std::size_t offCodigo)
{
    VectorMiembros v;
    sumaFilas(v, rec, off, filas, tamanoFila, offImporte, offCodigo);
    return v;
}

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
    while (i < ancho && p[i] >= '0' && p[i] <= '9')
        v = v * 10 + (p[i++] - '0');
    return v;
}
