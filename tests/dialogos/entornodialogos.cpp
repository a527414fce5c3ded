/*
 * Supplies what the dialog tests share: the Qt application, the household of the declaration, and
 * a check of dialog definitions. That check turns the fields and row cells into byte ranges, with
 * lengths from BytesCampo, and sweeps them in order of start.
 */
#include "entornodialogos.h"

#include <calc/bloquedatos100.h>
#include <dialogs/base/definiciondialogo.h>

#include <QApplication>

#include <algorithm>

void AseguraAplicacion()
{
    // QApplication keeps references to argc and argv, so both must live as long as it does; hence
    // the statics.
    static int argc = 1;
    static char nombre[] = "dialogos_test";
    static char* argv[] = {nombre, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

EntornoDialogos::EntornoDialogos() = default;

void EntornoDialogos::Hogar(bool conyuge, bool hijos, int vista)
{
    namespace DP = DatosPersonales;
    const unsigned char c = conyuge ? 1 : 0;
    const unsigned char h = hijos ? 1 : 0;
    // Both marks must be in the block before DeterminaSujetos works out the members; the view is
    // set last.
    documento.EscribeBloque(DP::Posicion.en(DP::CodigoConyuge), &c, 1);
    documento.EscribeBloque(DP::Posicion.en(DP::Hijos), &h, 1);
    documento.DeterminaSujetos();
    documento.PonVistaPersona(vista);
}

int BytesCampo(TipoCampo tipo, int ancho)
{
    switch (tipo) {
        case TipoCampo::Importe:
            return 8;
        case TipoCampo::Entero:
            return 4;
        case TipoCampo::Alfa:
        case TipoCampo::Texto:
        case TipoCampo::Fecha:
        case TipoCampo::Lista:
        case TipoCampo::Digitos:
            return ancho;
        default:
            return 1;
    }
}

std::vector<std::string> CamposMalColocados(const DefinicionDialogo& d)
{
    struct Tramo {
        int desde, hasta;
        std::string que;
    };
    std::vector<Tramo> tramos;
    for (const CampoDeclarado& c : d.campos)
        tramos.push_back(
            {c.desplazamiento, c.desplazamiento + BytesCampo(c.tipo, c.ancho), "field " + std::to_string(c.id)});
    for (int r = 0; r < d.filas.filas; ++r)
        for (std::size_t k = 0; k < d.filas.columnas.size(); ++k) {
            const ColumnaFilas& c = d.filas.columnas[k];
            // With the rows at 100, 40 bytes a row and a column at 8, row 2 starts at 100 + 80 + 8
            // = 188.
            const int desde = d.filas.desplazamiento + r * d.filas.tamanoFila + c.desplazamiento;
            tramos.push_back({desde, desde + BytesCampo(c.tipo, c.ancho),
                              "row " + std::to_string(r) + " column " + std::to_string(k)});
        }
    std::sort(tramos.begin(), tramos.end(), [](const Tramo& a, const Tramo& b) { return a.desde < b.desde; });
    std::vector<std::string> mal;
    const Tramo* ultimo = nullptr;  // the one that reaches furthest so far
    for (const Tramo& t : tramos) {
        if (t.desde < 0 || t.hasta > d.tamano)
            mal.push_back(t.que + " lies at " + std::to_string(t.desde) + "-" + std::to_string(t.hasta) +
                          " of a block of " + std::to_string(d.tamano));
        // Ends are exclusive, so 0-8 and 8-12 do not overlap. Comparing with the furthest range
        // matters: after 0-20 and 4-8, a range 10-14 overlaps the first, not its predecessor.
        if (ultimo && ultimo->hasta > t.desde)
            mal.push_back(t.que + " overlaps " + ultimo->que);
        if (!ultimo || t.hasta > ultimo->hasta)
            ultimo = &t;
    }
    return mal;
}
