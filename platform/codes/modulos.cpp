/*
 * Turns the module bitmap of an encoded zint symbol into rectangles, one for each horizontal run
 * of dark modules, shifted by the margin.
 */
#include <platform/codes/modulos.h>

#include <zint.h>

namespace codigos {

namespace {
bool oscuro(const zint_symbol& s, int fila, int columna)
{
    // Eight modules share a byte, lowest bit first: column 10 is bit 2 of byte 1.
    return (s.encoded_data[fila][columna >> 3] >> (columna & 7)) & 1;
}
}  // namespace

ModulosSimbolo modulosDe(const zint_symbol& simbolo, int margen, double altoFila)
{
    ModulosSimbolo r;
    r.marco = {simbolo.width + 2.0 * margen, simbolo.rows * altoFila + 2.0 * margen};
    for (int fila = 0; fila < simbolo.rows; ++fila) {
        for (int c = 0; c < simbolo.width;) {
            if (!oscuro(simbolo, fila, c)) {
                ++c;
                continue;
            }
            int fin = c;
            while (fin < simbolo.width && oscuro(simbolo, fila, fin))
                ++fin;
            // With a margin of 10, dark columns 3 to 5 give a bar at 13, 3 wide.
            r.barras.emplace_back(margen + c, margen + fila * altoFila, fin - c, altoFila);
            c = fin;
        }
    }
    return r;
}

}  // namespace codigos
