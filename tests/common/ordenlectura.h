#pragma once

#include <algorithm>
#include <string>
#include <vector>

// Reading order of the cells of a page or a window, for the tests of the tab order.

/// A cell's box: left, top, right, bottom (right and bottom outside it).
struct Caja {
    double izquierda = 0, arriba = 0, derecha = 0, abajo = 0;
};

/// On one visual row: their heights overlap by at least half the lower one's (cells of one row
/// may differ in height and sit a little apart).
inline bool EnUnaFila(const Caja& a, const Caja& b)
{
    const double solape = std::min(a.abajo, b.abajo) - std::max(a.arriba, b.arriba);
    return 2 * solape >= std::min(a.abajo - a.arriba, b.abajo - b.arriba);
}

/// `a` is read before `b`: on one row the one further left, else the one higher up.
inline bool AntesAlLeer(const Caja& a, const Caja& b)
{
    if (EnUnaFila(a, b))
        return a.izquierda < b.izquierda;
    return a.arriba < b.arriba;
}

/// A cell in the order Tab visits it: its name, its box and, for a cell of a block laid out in
/// columns that are read one after the other, the block's number (-1 for none).
struct CeldaLeida {
    std::string nombre;
    Caja caja;
    int bloque = -1;
};

/// Column of each cell of one block: cells whose widths overlap, directly or through others, are
/// one column; columns are numbered from the left.
inline std::vector<int> ColumnasDeBloque(const std::vector<Caja>& cajas)
{
    std::vector<std::size_t> porIzquierda(cajas.size());
    for (std::size_t i = 0; i < cajas.size(); ++i)
        porIzquierda[i] = i;
    std::sort(porIzquierda.begin(), porIzquierda.end(),
              [&](std::size_t a, std::size_t b) { return cajas[a].izquierda < cajas[b].izquierda; });
    std::vector<int> columna(cajas.size(), 0);
    int n = -1;
    double derecha = 0;
    for (std::size_t i : porIzquierda) {
        if (n < 0 || cajas[i].izquierda >= derecha) {
            ++n;
            derecha = cajas[i].derecha;
        } else {
            derecha = std::max(derecha, cajas[i].derecha);
        }
        columna[i] = n;
    }
    return columna;
}

/// The pairs (earlier, later) of `celdas`, in the order visited, that a reader reads the other way
/// round. In a block of columns a column is read whole, top to bottom, before the next one to its
/// right; everywhere else row by row.
inline std::vector<std::pair<std::string, std::string>> FueraDeOrden(const std::vector<CeldaLeida>& celdas)
{
    std::vector<int> columna(celdas.size(), -1);
    std::vector<int> bloques;
    for (const CeldaLeida& c : celdas)
        if (c.bloque >= 0 && std::find(bloques.begin(), bloques.end(), c.bloque) == bloques.end())
            bloques.push_back(c.bloque);
    for (int b : bloques) {
        std::vector<std::size_t> indices;
        std::vector<Caja> cajas;
        for (std::size_t i = 0; i < celdas.size(); ++i)
            if (celdas[i].bloque == b) {
                indices.push_back(i);
                cajas.push_back(celdas[i].caja);
            }
        const std::vector<int> c = ColumnasDeBloque(cajas);
        for (std::size_t k = 0; k < indices.size(); ++k)
            columna[indices[k]] = c[k];
    }
    std::vector<std::pair<std::string, std::string>> r;
    for (std::size_t i = 0; i < celdas.size(); ++i)
        for (std::size_t j = i + 1; j < celdas.size(); ++j) {
            const bool mismoBloque = celdas[i].bloque >= 0 && celdas[i].bloque == celdas[j].bloque;
            const bool alReves = mismoBloque && columna[i] != columna[j] ? columna[j] < columna[i]
                                                                         : AntesAlLeer(celdas[j].caja, celdas[i].caja);
            if (alReves)
                r.emplace_back(celdas[i].nombre, celdas[j].nombre);
        }
    return r;
}

/// The pairs, one a line, for a failure message (the first `n`).
inline std::string DescribePares(const std::vector<std::pair<std::string, std::string>>& pares, std::size_t n = 12)
{
    std::string r;
    for (std::size_t i = 0; i < pares.size() && i < n; ++i)
        r += "\n  " + pares[i].second + " is read before " + pares[i].first;
    if (pares.size() > n)
        r += "\n  ... " + std::to_string(pares.size() - n) + " more";
    return r;
}
