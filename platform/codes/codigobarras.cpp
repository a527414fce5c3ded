#include <platform/codes/codigobarras.h>

#include <platform/codes/modulos.h>

#include <zint.h>

#include <algorithm>
#include <memory>

namespace {
constexpr int MARGEN = 10;  // quiet zone, modules
}

bool PintarCodigoBarras(codigos::ModulosSimbolo& destino, std::string_view texto)
{
    destino = {};
    if (texto.empty())
        return false;
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> s(ZBarcode_Create(), ZBarcode_Delete);
    if (!s)
        return false;
    s->symbology = BARCODE_CODE128;
    s->input_mode = DATA_MODE;
    s->show_hrt = 0;
    if (ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(texto.data()), int(texto.size())) != 0 ||
        s->rows != 1)
        return false;
    // One row of bars as high as a third of the width: the box it is played into sets the rest.
    const double alto = std::max(10.0, (s->width + 2.0 * MARGEN) / 3.0 - 2.0 * MARGEN);
    destino = codigos::modulosDe(*s, MARGEN, alto);
    return true;
}
