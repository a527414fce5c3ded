#pragma once

#include <controls/rectangulo.h>

#include <QSize>

#include <array>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

class CDC;

/// A page image: a placeable Windows metafile read into memory, its size in 0.1 mm, its
/// placement into a rectangle and its archiving. Drawn by CReproductorMetafile.
class CMetaFile {
public:
    static constexpr std::uint32_t kClavePlaceable = 0x9AC6CDD7u;
    static constexpr int kEsquema = 1;

    CMetaFile();
    ~CMetaFile();
    CMetaFile(const CMetaFile&) = delete;
    CMetaFile& operator=(const CMetaFile&) = delete;

    /// 1 when the file was read; a file error gives 0 and keeps what was loaded.
    int LoadFile(const std::string& ruta);
    int LoadPlaceableWmf(std::istream& fichero);
    /// Size in 0.1 mm from the placeable header; 790 x 1100 without one; 0 x 0 without an image.
    QSize GetSize() const;
    /// Plays the image into `rect` (logical coordinates of `dc`), placed by `modo`. On a screen or
    /// image device the played picture is kept and later paints of the same picture at the same
    /// scale copy it.
    void DrawPageImage(CDC* dc, Rectangulo rect, int modo) const;
    /// Places an image of `tamano` inside `rect`: modes 1-9 a 3 x 3 grid clamped to the rectangle,
    /// 10 stretched, 11 proportional and centred; any other mode leaves the rectangle.
    static void FitRectangle(Rectangulo& rect, QSize tamano, int modo);
    void Release();
    int IsEmpty() const { return m_bits.empty() ? 1 : 0; }

    /// Archive: the 24-byte header area, a 32-bit length and the image bits; `guardando` stores,
    /// otherwise loads. False when a load found a short or bad archive (nothing changed).
    bool Serialize(std::iostream& archivo, bool guardando);
    void Guarda(std::ostream& archivo) const;
    bool Carga(std::istream& archivo);

    /// The metafile proper (without the placeable header).
    const std::vector<std::uint8_t>& bits() const { return m_bits; }
    /// Extents of the picture: the placeable box, or 5520 x 7200 without one.
    QSize extension() const { return m_extension; }
    bool tieneCabecera() const;
    std::uint16_t unidadesPulgada() const;

private:
    /// The extents from the header just loaded: the placeable box, else the default (none without bits).
    void PonExtension();

    std::array<std::uint8_t, 24> m_cabecera{};
    std::vector<std::uint8_t> m_bits;
    QSize m_extension;
    /// Fingerprint of the bits, the key of the drawn images kept for screen painting.
    std::uint64_t m_huella = 0;
};
