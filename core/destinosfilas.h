#pragma once

#include <cstddef>
#include <span>

/// Where a finding about one row of a repeated-entry list sends the editor: the page (its place in
/// the page list, from 1), the field (from 0) of the cell it names in the first row the page shows,
/// the fields from one shown row to the next and how many rows the page shows at once. The cell is one
/// the user types, so that the editor stops on it.
struct ListaHallazgo {
    int pagina;
    int campo;
    int paso;
    int filasVisibles;

    /// The field of that cell in the row shown `fila`-th (from 0) when the page opens; a row further
    /// down the list takes the cell of the last row shown, from where the list's row buttons reach it.
    constexpr int campoFila(int fila) const
    {
        const int r = fila < 0 ? 0 : fila >= filasVisibles ? filasVisibles - 1 : fila;
        return campo + paso * r;
    }
};

/// Which row a page lists `fila`-th of `n` rows of `ancho` bytes whose holder is byte 0 (from
/// `filas`), under person view `p`: the rows before it that the page lists for that person (with
/// view 1 every row with a holder; else the person's rows and, for 2 and 3, the common ones).
int FilaListada(const unsigned char* filas, std::size_t ancho, int fila, int p);

/// The row targets of the income-tax check, by key and list: one per list whose rows a finding names.
struct DestinoFila {
    const char* clave;
    const char* lista;  ///< the list, as the page names it
    ListaHallazgo destino;
};
std::span<const DestinoFila> DestinosFilas();

namespace destinos {

// Page 203 (E1) and page 204 (E2): one row shown of each list; the amount subtracted from the net
// income of lists A to C, the income of lists D to F, the code of lists A to C and the text of lists
// D to F.
inline constexpr ListaHallazgo kReduccionActividad[2][3] = {{{3, 25, 0, 1}, {3, 51, 0, 1}, {3, 76, 0, 1}},
                                                            {{4, 26, 0, 1}, {4, 52, 0, 1}, {4, 77, 0, 1}}};
inline constexpr ListaHallazgo kIngresoCorta[2][3] = {{{3, 82, 0, 1}, {3, 90, 0, 1}, {3, 97, 0, 1}},
                                                      {{4, 83, 0, 1}, {4, 91, 0, 1}, {4, 98, 0, 1}}};
inline constexpr ListaHallazgo kCodigoActividad[2][3] = {{{3, 4, 0, 1}, {3, 30, 0, 1}, {3, 55, 0, 1}},
                                                         {{4, 5, 0, 1}, {4, 31, 0, 1}, {4, 56, 0, 1}}};
inline constexpr ListaHallazgo kTextoCorta[2][3] = {{{3, 79, 0, 1}, {3, 86, 0, 1}, {3, 94, 0, 1}},
                                                    {{4, 80, 0, 1}, {4, 87, 0, 1}, {4, 95, 0, 1}}};
// Page 205: two module activities shown; the first module's quantity and the final result.
inline constexpr ListaHallazgo kModuloCantidad{5, 8, 41, 2};
inline constexpr ListaHallazgo kModuloResultado{5, 43, 41, 2};
// Page 206: two agricultural activities shown; the final result and the activity's kind.
inline constexpr ListaHallazgo kAgrariaResultado{6, 63, 62, 2};
inline constexpr ListaHallazgo kAgrariaTipo{6, 5, 62, 2};
// Page 207: three rows of F1 (their identity number) and of F2 (their second amount).
inline constexpr ListaHallazgo kF1Nif{7, 4, 15, 3};
inline constexpr ListaHallazgo kF2Importe2{7, 56, 7, 3};
// Page 208: eight rows of G1; the amount carried into the liquidation and the description.
inline constexpr ListaHallazgo kG1Liquidacion{8, 7, 5, 8};
inline constexpr ListaHallazgo kG1Descripcion{8, 4, 5, 8};
// Page 209: three rows of each list; the first and the second amount of lists A, B, C, E, F, and
// the holder of the transfers of list D.
inline constexpr ListaHallazgo kG2Importe1[5] = {
    {9, 4, 3, 3}, {9, 14, 3, 3}, {9, 24, 5, 3}, {9, 100, 3, 3}, {9, 110, 3, 3}};
inline constexpr ListaHallazgo kG2Importe2[5] = {
    {9, 5, 3, 3}, {9, 15, 3, 3}, {9, 25, 5, 3}, {9, 101, 3, 3}, {9, 111, 3, 3}};
inline constexpr ListaHallazgo kG2Transmision{9, 39, 19, 3};
// Page 210: two rows of pension plans, of contributions with a limit and of other reductions.
inline constexpr ListaHallazgo kPlanes{10, 27, 3, 2};
inline constexpr ListaHallazgo kLimitadas{10, 36, 4, 2};
inline constexpr ListaHallazgo kOtras{10, 47, 3, 2};

}  // namespace destinos
