#include <views/cmetafile.h>

#include <views/creproductormetafile.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <new>
#include <stdexcept>

namespace {

std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::int16_t i16(const std::uint8_t* p) { return static_cast<std::int16_t>(u16(p)); }
std::uint32_t u32(const std::uint8_t* p) { return u16(p) | (static_cast<std::uint32_t>(u16(p + 2)) << 16); }

// Places a length `tamano` on one axis of [desde, hasta): 0 at the start, 1 centred, 2 at the end.
void colocaEnEje(int& desde, int& hasta, int tamano, int posicion)
{
    if (posicion == 0) {
        hasta = desde + tamano;
    } else if (posicion == 1) {
        desde = (desde + hasta - tamano) / 2;
        hasta = desde + tamano;
    } else {
        desde = hasta - tamano;
    }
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

int CMetaFile::LoadPlaceableWmf(std::istream& fichero)
{
    std::uint8_t clave[4];
    if (!fichero.read(reinterpret_cast<char*>(clave), 4))
        return 0;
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
    const std::uint64_t tamano = static_cast<std::uint64_t>(u32(wmf + 6)) * 2;
    if (tamano < 18)
        return 0;
    std::vector<std::uint8_t> bits;
    try {
        bits.resize(tamano);
    } catch (const std::bad_alloc&) {
        return 0;
    } catch (const std::length_error&) {
        return 0;
    }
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
    if (tieneCabecera())
        m_extension = QSize(i16(m_cabecera.data() + 10) - i16(m_cabecera.data() + 6),
                            i16(m_cabecera.data() + 12) - i16(m_cabecera.data() + 8));
    else
        m_extension = m_bits.empty() ? QSize() : QSize(5520, 7200);
}

QSize CMetaFile::GetSize() const
{
    if (IsEmpty())
        return QSize(0, 0);
    if (!tieneCabecera() || unidadesPulgada() == 0)
        return QSize(790, 1100);
    const int u = unidadesPulgada();
    return QSize(m_extension.width() * 254 / u, m_extension.height() * 254 / u);
}

void CMetaFile::FitRectangle(Rectangulo& r, QSize tamano, int modo)
{
    const int w = tamano.width(), h = tamano.height();
    if (modo >= 1 && modo <= 9) {
        const Rectangulo limite = r;
        colocaEnEje(r.top, r.bottom, h, (modo - 1) / 3);
        colocaEnEje(r.left, r.right, w, (modo - 1) % 3);
        r.left = std::max(r.left, limite.left);
        r.top = std::max(r.top, limite.top);
        r.right = std::min(r.right, limite.right);
        r.bottom = std::min(r.bottom, limite.bottom);
    } else if (modo == 11 && w > 0 && h > 0) {
        const long long ancho = r.right - r.left, alto = r.bottom - r.top;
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
    if (tieneCabecera() && unidadesPulgada() != 0)
        FitRectangle(rect, GetSize(), modo);
    CReproductorMetafile::Reproduce(dc, m_bits, rect, m_extension);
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
    if (largo != 0 && (largo < 18 || (u16(bits.data()) != 1 && u16(bits.data()) != 2)))
        return false;
    m_cabecera = cabecera;
    m_bits = std::move(bits);
    PonExtension();
    return true;
}
