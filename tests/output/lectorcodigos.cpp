/*
 * Reads the codes back from a page image and recovers the text they carry. leeCodigos() searches
 * the page twice, for PDF417 and then for Code 128, and sorts the finds by position.
 * textoDelFlujo() takes the bytes of a whole data code, which the caller joins when several
 * symbols share it, checks the header and inflates the blocks in turn.
 */
#include "lectorcodigos.h"

// Text results as UTF-8 std::string (the library asks callers to choose it now).
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#include <zlib.h>

#include <algorithm>

std::vector<SimboloLeido> leeCodigos(const QImage& pagina)
{
    // One byte per dot, as the Lum format expects. Scan lines may be padded, so the line length is
    // passed too, and `gris` must outlive the view, which only points at its dots.
    const QImage gris = pagina.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView vista(gris.constBits(), gris.width(), gris.height(), ZXing::ImageFormat::Lum,
                                 int(gris.bytesPerLine()));
    std::vector<SimboloLeido> leidos;
    auto anota = [&](const ZXing::Result& r) {
        if (!r.isValid())
            return;
        const auto& b = r.bytes();
        const auto p = r.position().topLeft();
        leidos.push_back({ZXing::ToString(r.format()), std::string(b.begin(), b.end()), p.x, p.y});
    };
    ZXing::DecodeHints pistas;
    pistas.setFormats(ZXing::BarcodeFormat::PDF417);
    pistas.setTryHarder(true);
    for (const ZXing::Result& r : ZXing::ReadBarcodes(vista, pistas))
        anota(r);
    // The linear strip through the single-result reader: the reader's merging of several linear
    // results trips over its own check in this version.
    ZXing::DecodeHints lineal;
    lineal.setFormats(ZXing::BarcodeFormat::Code128);
    lineal.setTryHarder(true);
    anota(ZXing::ReadBarcode(vista, lineal));
    // Symbols of one band of the page share a top edge give or take a few dots.
    std::sort(leidos.begin(), leidos.end(), [](const SimboloLeido& a, const SimboloLeido& b) {
        return std::abs(a.y - b.y) > 40 ? a.y < b.y : a.x < b.x;
    });
    return leidos;
}

std::string textoDelFlujo(const std::string& flujo, std::string& error)
{
    error.clear();
    // The fixed header takes 27 characters: 10 of model, 6 of total length, 9 of NIF and 2 of
    // block count.
    if (flujo.size() < 27) {
        error = "flujo corto";
        return {};
    }
    const std::string modelo = flujo.substr(0, 10);
    if (modelo != "1002000  1" && modelo != "7142000  1") {
        error = "cabecera " + modelo;
        return {};
    }
    // The length field counts the whole stream, header included, so a missing symbol shows up
    // here.
    if (std::stoul(flujo.substr(10, 6)) != flujo.size()) {
        error = "longitud " + flujo.substr(10, 6);
        return {};
    }
    const int bloques = std::stoi(flujo.substr(25, 2));
    std::size_t p = 27;
    std::string texto;
    for (int i = 0; i < bloques; ++i) {
        if (p + 6 > flujo.size()) {
            error = "bloque cortado";
            return {};
        }
        // Each block is six digits of length and then that many compressed bytes: the first has
        // its length at 27 and its data at 33.
        const std::size_t n = std::stoul(flujo.substr(p, 6));
        p += 6;
        std::string pieza(4096, '\0');
        // On entry the room available, on return the inflated size; a block that inflates to more
        // than 4096 bytes is reported as an error.
        uLongf largo = uLongf(pieza.size());
        // The bounds test comes first so that uncompress is not given a length running past the
        // stream.
        if (p + n > flujo.size() || uncompress(reinterpret_cast<Bytef*>(pieza.data()), &largo,
                                               reinterpret_cast<const Bytef*>(flujo.data() + p), uLong(n)) != Z_OK) {
            error = "bloque " + std::to_string(i) + " no se descomprime";
            return {};
        }
        texto.append(pieza.data(), largo);
        p += n;
    }
    if (p != flujo.size())
        error = "bytes de más";
    return texto;
}
