/*
 * Loads a Windows metafile from a stream or an archive into memory and paints it into a rectangle
 * of a device context. Both loading paths read into local buffers and touch the members only when
 * all reads and checks have passed; PonExtension must follow, as it derives the extents and the
 * fingerprint from the new header and bits. Painting first fits the rectangle, then either plays
 * the records straight to the device or goes through the shared store of drawn images, where the
 * fingerprint stands for the bits.
 */
#include <views/cmetafile.h>

#include <views/creproductormetafile.h>

#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/cdc.h>

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <new>
#include <stdexcept>

namespace {

// Assembled byte by byte, low byte first, so neither the buffer's alignment nor the machine's byte
// order matters.
std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
// Box coordinates are signed: bytes FF FF give -1, not 65535.
std::int16_t i16(const std::uint8_t* p) { return static_cast<std::int16_t>(u16(p)); }
std::uint32_t u32(const std::uint8_t* p) { return u16(p) | (static_cast<std::uint32_t>(u16(p + 2)) << 16); }

// Places a length `tamano` on one axis of [desde, hasta): 0 at the start, 1 centred, 2 at the end.
void colocaEnEje(int& desde, int& hasta, int tamano, int posicion)
{
    if (posicion == 0) {
        hasta = desde + tamano;
    } else if (posicion == 1) {
        // The end is taken from the start just moved, so the order matters. In 0 to 100 a length
        // of 40 lands on 30 to 70; a length of 140 overhangs, -20 to 120, and FitRectangle trims
        // it.
        desde = (desde + hasta - tamano) / 2;
        hasta = desde + tamano;
    } else {
        desde = hasta - tamano;
    }
}

// A null device, a printer or a recording gives false, and the metafile is then played directly
// instead of being copied as pixels.
bool esPantalla(const QPaintDevice* d)
{
    if (!d)
        return false;
    const int t = d->devType();
    return t == QInternal::Widget || t == QInternal::Image || t == QInternal::Pixmap;
}

}  // namespace

CMetaFile::CMetaFile() = default;
CMetaFile::~CMetaFile() = default;

bool CMetaFile::tieneCabecera() const { return u32(m_cabecera.data()) == kClavePlaceable; }
std::uint16_t CMetaFile::unidadesPulgada() const { return u16(m_cabecera.data() + 14); }

int CMetaFile::LoadFile(const std::string& ruta)
{
    std::ifstream fichero(ruta, std::ios::binary);
    if (!fichero)
        return 0;
    return LoadPlaceableWmf(fichero);
}

// Seeks are absolute, so the metafile, with or without its 22-byte placeable header, has to begin
// at the start of the stream.
int CMetaFile::LoadPlaceableWmf(std::istream& fichero)
{
    std::uint8_t clave[4];
    if (!fichero.read(reinterpret_cast<char*>(clave), 4))
        return 0;
    // The file supplies 22 bytes; the last two stay zero, and Guarda writes all 24.
    std::array<std::uint8_t, 24> cabecera{};
    std::streamoff inicio = 0;
    if (u32(clave) == kClavePlaceable) {
        fichero.seekg(0);
        if (!fichero.read(reinterpret_cast<char*>(cabecera.data()), 22))
            return 0;
        inicio = 22;
    }
    std::uint8_t wmf[18];
    fichero.clear();
    fichero.seekg(inicio);
    if (!fichero.read(reinterpret_cast<char*>(wmf), 18))
        return 0;
    const std::uint16_t tipo = u16(wmf);
    if (tipo != 1 && tipo != 2)
        return 0;
    // The size field counts 16-bit words. Doubling in 64 bits keeps large values whole: 0x80000000
    // words would wrap to 0 in 32 bits.
    const std::uint64_t tamano = static_cast<std::uint64_t>(u32(wmf + 6)) * 2;
    if (tamano < 18)
        return 0;
    std::vector<std::uint8_t> bits;
    // The size comes from the file, so an allocation that fails ends as a failed load, not as an
    // exception.
    try {
        bits.resize(tamano);
    } catch (const std::bad_alloc&) {
        return 0;
    } catch (const std::length_error&) {
        return 0;
    }
    // Goes back over the 18 bytes already examined, because m_bits holds the metafile with its own
    // header.
    fichero.seekg(inicio);
    if (!fichero.read(reinterpret_cast<char*>(bits.data()), static_cast<std::streamsize>(tamano)))
        return 0;  // what was loaded before stays
    m_cabecera = cabecera;
    m_bits = std::move(bits);
    PonExtension();
    return 1;
}

void CMetaFile::PonExtension()
{
    // The box is left, top, right, bottom at bytes 6, 8, 10 and 12, so the extents are right minus
    // left and bottom minus top.
    if (tieneCabecera())
        m_extension = QSize(i16(m_cabecera.data() + 10) - i16(m_cabecera.data() + 6),
                            i16(m_cabecera.data() + 12) - i16(m_cabecera.data() + 8));
    else
        m_extension = m_bits.empty() ? QSize() : QSize(5520, 7200);
    // The multiplication wraps modulo 2^64 by design of unsigned arithmetic, and each byte's
    // position affects the result.
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint8_t b : m_bits)
        h = (h ^ b) * 1099511628211ull;
    m_huella = m_bits.empty() ? 0 : h ^ m_bits.size();
}

QSize CMetaFile::GetSize() const
{
    if (IsEmpty())
        return QSize(0, 0);
    if (!tieneCabecera() || unidadesPulgada() == 0)
        return QSize(790, 1100);
    // An inch is 254 tenths of a millimetre: 2880 units at 1440 per inch give 508, that is 50.8
    // mm. The division truncates.
    const int u = unidadesPulgada();
    return QSize(m_extension.width() * 254 / u, m_extension.height() * 254 / u);
}

void CMetaFile::FitRectangle(Rectangulo& r, QSize tamano, int modo)
{
    const int w = tamano.width(), h = tamano.height();
    if (modo >= 1 && modo <= 9) {
        const Rectangulo limite = r;
        // The quotient picks the row and the remainder the column: mode 6 gives 1 and 2, centred
        // vertically and at the right edge.
        colocaEnEje(r.top, r.bottom, h, (modo - 1) / 3);
        colocaEnEje(r.left, r.right, w, (modo - 1) % 3);
        r.left = std::max(r.left, limite.left);
        r.top = std::max(r.top, limite.top);
        r.right = std::min(r.right, limite.right);
        r.bottom = std::min(r.bottom, limite.bottom);
    } else if (modo == 11 && w > 0 && h > 0) {
        const long long ancho = r.right - r.left, alto = r.bottom - r.top;
        // Cross products compare the two shapes without dividing. A 50 x 100 image in a 200 x 100
        // rectangle gives 20000 > 5000, so the width becomes 50 and the left edge moves in by 75.
        if (ancho * h > alto * w) {
            const int nuevo = static_cast<int>(alto * w / h);
            r.left = r.left + static_cast<int>((ancho - nuevo) / 2);
            r.right = r.left + nuevo;
        } else {
            const int nuevo = static_cast<int>(ancho * h / w);
            r.top = r.top + static_cast<int>((alto - nuevo) / 2);
            r.bottom = r.top + nuevo;
        }
    }
}

void CMetaFile::DrawPageImage(CDC* dc, Rectangulo rect, int modo) const
{
    if (IsEmpty() || !dc)
        return;
    // Without a usable header there is no real size to place, so the rectangle is filled as given
    // and `modo` has no effect.
    if (tieneCabecera() && unidadesPulgada() != 0)
        FitRectangle(rect, GetSize(), modo);
    QPainter& p = dc->painter();
    const QTransform t = p.worldTransform();
    // The key holds only the two scales and the offset, so a rotated or sheared painter cannot use
    // a stored image.
    if (!esPantalla(p.device()) || t.type() > QTransform::TxScale) {
        CReproductorMetafile::Reproduce(dc, m_bits, rect, m_extension);
        return;
    }
    // Drawn once into an image at the device's scale, then copied: an image moved by whole pixels
    // is the same picture, so only the fraction of the offset is part of the key.
    const double fx = t.dx() - std::floor(t.dx()), fy = t.dy() - std::floor(t.dy());
    const int hints = static_cast<int>(p.renderHints());
    // The page images last drawn on the screen are shared by every page window of the program.
    CImagenesDibujadas& imagenes = CContextoVentanas::Actual().imagenesDibujadas();
    const CImagenesDibujadas::Clave clave{m_huella, rect.left, rect.top, rect.right, rect.bottom,
                                          t.m11(),  t.m22(),   fx,       fy,         hints};
    const CImagenesDibujadas::Imagen* e = imagenes.Busca(clave);
    if (!e) {
        const QTransform sinEntero(t.m11(), 0, 0, t.m22(), fx, fy);
        const QRectF d = sinEntero.mapRect(QRectF(QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom)));
        // A margin for pens that stroke on the edge of the picture.
        const QPoint origen(static_cast<int>(std::floor(d.left())) - 2, static_cast<int>(std::floor(d.top())) - 2);
        // Two spare pixels at each end: a picture from 10.4 to 20.6 starts at 8 and is 16 wide,
        // covering pixels 8 to 23.
        const QSize tamano(static_cast<int>(std::ceil(d.right())) + 3 - origen.x(),
                           static_cast<int>(std::ceil(d.bottom())) + 3 - origen.y());
        if (tamano.width() <= 0 || tamano.height() <= 0 || tamano.width() > 8000 || tamano.height() > 8000) {
            CReproductorMetafile::Reproduce(dc, m_bits, rect, m_extension);
            return;
        }
        QImage imagen(tamano, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels; a transparent ground also lets what lies under the
        // picture show through.
        imagen.fill(Qt::transparent);
        {
            // The inner block ends this painter before the image is moved into the store.
            QPainter q(&imagen);
            q.setRenderHints(p.renderHints());
            CDC dcImagen(q);
            // Scale first, then shift, so that device pixel `origen` falls on pixel 0, 0 of the
            // image.
            q.setWorldTransform(sinEntero * QTransform::fromTranslate(-origen.x(), -origen.y()));
            CReproductorMetafile::Reproduce(&dcImagen, m_bits, rect, m_extension);
        }
        e = &imagenes.Guarda(clave, origen, std::move(imagen));
    }
    p.save();
    // The image is already at device scale, so it is copied untransformed at whole pixels. An
    // offset of 12.3 splits into 12 here and 0.3 already drawn into the image.
    p.setWorldTransform(QTransform());
    p.drawImage(QPoint(static_cast<int>(std::floor(t.dx())) + e->origen.x(),
                       static_cast<int>(std::floor(t.dy())) + e->origen.y()),
                e->imagen);
    p.restore();
}

void CMetaFile::Release()
{
    m_bits.clear();
    m_bits.shrink_to_fit();
    m_cabecera.fill(0);
    m_extension = QSize();
}

bool CMetaFile::Serialize(std::iostream& archivo, bool guardando)
{
    if (!guardando)
        return Carga(archivo);
    Guarda(archivo);
    return static_cast<bool>(archivo);
}

void CMetaFile::Guarda(std::ostream& archivo) const
{
    archivo.write(reinterpret_cast<const char*>(m_cabecera.data()), 24);
    const std::uint32_t largo = static_cast<std::uint32_t>(m_bits.size());
    // Low byte first on every machine, the order u32 expects in Carga.
    const std::uint8_t l[4] = {static_cast<std::uint8_t>(largo), static_cast<std::uint8_t>(largo >> 8),
                               static_cast<std::uint8_t>(largo >> 16), static_cast<std::uint8_t>(largo >> 24)};
    archivo.write(reinterpret_cast<const char*>(l), 4);
    archivo.write(reinterpret_cast<const char*>(m_bits.data()), static_cast<std::streamsize>(m_bits.size()));
}

bool CMetaFile::Carga(std::istream& archivo)
{
    std::array<std::uint8_t, 24> cabecera{};
    std::uint8_t l[4];
    if (!archivo.read(reinterpret_cast<char*>(cabecera.data()), 24) || !archivo.read(reinterpret_cast<char*>(l), 4))
        return false;
    const std::uint32_t largo = u32(l);
    std::vector<std::uint8_t> bits(largo);
    if (largo != 0 && !archivo.read(reinterpret_cast<char*>(bits.data()), largo))
        return false;
    // A length of zero is a valid archive of an empty image; anything else needs a full 18-byte
    // header of type 1 or 2, as when loading a file.
    if (largo != 0 && (largo < 18 || (u16(bits.data()) != 1 && u16(bits.data()) != 2)))
        return false;
    m_cabecera = cabecera;
    m_bits = std::move(bits);
    PonExtension();
    return true;
}
