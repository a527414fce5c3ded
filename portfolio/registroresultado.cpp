/*
 * Converts a result record to and from its fixed 72-byte form. Serializa and Deserializa use the
 * same offsets and widths, so a layout change must be made in both, and files already written
 * would no longer match. Helper pairs handle doubles, integers and zero-terminated text.
 */
#include <portfolio/registroresultado.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace pradel {

namespace {

static_assert(sizeof(double) == 8 && std::numeric_limits<double>::is_iec559);

// Shifting the bit pattern, lowest byte first, gives the same file bytes whatever the byte order
// of the machine.
void PonDouble(unsigned char* p, double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<unsigned char>(bits >> (8 * i));
}

double LeeDouble(const unsigned char* p)
{
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= static_cast<uint64_t>(p[i]) << (8 * i);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

void PonEntero(unsigned char* p, int32_t v)
{
    uint32_t u = static_cast<uint32_t>(v);
    // For example, 258 is written as the bytes 2, 1, 0, 0.
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(u >> (8 * i));
}

int32_t LeeEntero(const unsigned char* p)
{
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<uint32_t>(p[i]) << (8 * i);
    return static_cast<int32_t>(u);
}

void PonTexto(unsigned char* p, size_t ancho, const std::string& t)
{
    // One byte is kept for the terminator: width 16 holds 15 characters, and width 9 holds an
    // eight-character date.
    size_t n = std::min(t.size(), ancho - 1);
    std::memcpy(p, t.data(), n);
    p[n] = 0;
}

std::string LeeTexto(const unsigned char* p, size_t ancho)
{
    size_t n = 0;
    // The width limit stops the scan when a field has no terminator.
    while (n < ancho && p[n])
        ++n;
    return std::string(reinterpret_cast<const char*>(p), n);
}

}  // namespace

std::array<unsigned char, RegistroResultado::kTamano> RegistroResultado::Serializa() const
{
    // Zero initialization supplies the filler at bytes 41 to 43 and 66 to 71.
    std::array<unsigned char, kTamano> b{};
    PonTexto(&b[0], 16, descripcion);
    PonDouble(&b[16], titulos);
    PonDouble(&b[24], valorTransmision);
    PonDouble(&b[32], valorAdquisicion);
    b[40] = static_cast<unsigned char>(signo);
    PonEntero(&b[44], periodo);
    PonTexto(&b[48], 9, fechaTransmision);
    PonTexto(&b[57], 9, fechaAdquisicion);
    return b;
}

RegistroResultado RegistroResultado::Deserializa(const unsigned char* b)
{
    // The caller must supply a whole record, as no length is checked.
    RegistroResultado r;
    r.descripcion = LeeTexto(&b[0], 16);
    r.titulos = LeeDouble(&b[16]);
    r.valorTransmision = LeeDouble(&b[24]);
    r.valorAdquisicion = LeeDouble(&b[32]);
    r.signo = static_cast<char>(b[40]);
    r.periodo = LeeEntero(&b[44]);
    r.fechaTransmision = LeeTexto(&b[48], 9);
    r.fechaAdquisicion = LeeTexto(&b[57], 9);
    return r;
}

}  // namespace pradel
