/*
 * Builds tagged values and converts them to numbers, text and ISO dates. Each factory sets the tag
 * and at most one payload member, leaving the others at their defaults, which the defaulted
 * equality relies on. The numeric readers go by the tag and give 0 for kinds they don't cover.
 */
#include <portfolio/cvariante.h>

#include <cstdio>

namespace pradel {

CVariante CVariante::Nulo()
{
    CVariante v;
    v.m_tipo = TipoVariante::Nulo;
    return v;
}

CVariante CVariante::I2(int x)
{
    CVariante v;
    v.m_tipo = TipoVariante::I2;
    v.m_entero = static_cast<int16_t>(x);
    return v;
}

CVariante CVariante::I4(int32_t x)
{
    CVariante v;
    v.m_tipo = TipoVariante::I4;
    v.m_entero = x;
    return v;
}

CVariante CVariante::R8(double x)
{
    CVariante v;
    v.m_tipo = TipoVariante::R8;
    v.m_real = x;
    return v;
}

CVariante CVariante::Booleano(bool x)
{
    CVariante v;
    v.m_tipo = TipoVariante::Booleano;
    // True is -1, so Entero() returns -1 and Real() returns -1.0 for it.
    v.m_entero = x ? -1 : 0;
    return v;
}

CVariante CVariante::Fecha(CFecha f)
{
    CVariante v;
    v.m_tipo = TipoVariante::Fecha;
    v.m_fecha = f;
    return v;
}

CVariante CVariante::Cadena(std::string s)
{
    CVariante v;
    v.m_tipo = TipoVariante::Cadena;
    v.m_cadena = std::move(s);
    return v;
}

bool CVariante::EsNumero() const
{
    return m_tipo == TipoVariante::I2 || m_tipo == TipoVariante::I4 || m_tipo == TipoVariante::R8;
}

int64_t CVariante::Entero() const
{
    // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (m_tipo == TipoVariante::R8)
        return static_cast<int64_t>(m_real);
    if (m_tipo == TipoVariante::I2 || m_tipo == TipoVariante::I4 || m_tipo == TipoVariante::Booleano)
        return m_entero;
    return 0;
}

double CVariante::Real() const
{
    if (m_tipo == TipoVariante::R8)
        return m_real;
    return static_cast<double>(Entero());
}

// Reals are tested directly because Entero() would cut 0.5 to 0 and make it false.
bool CVariante::ComoBooleano() const { return m_tipo == TipoVariante::R8 ? m_real != 0 : Entero() != 0; }

std::string VariantToText(const CVariante& v)
{
    char b[64];
    switch (v.Tipo()) {
        case TipoVariante::Vacio:
        case TipoVariante::Nulo:
            return {};
        case TipoVariante::I2:
            std::snprintf(b, sizeof b, "%hd", static_cast<short>(v.Entero()));
            return b;
        case TipoVariante::I4:
            std::snprintf(b, sizeof b, "%d", static_cast<int>(v.Entero()));
            return b;
        case TipoVariante::R8:
            // Exponent form with six decimals: 1234.5 becomes "1.234500e+03".
            std::snprintf(b, sizeof b, "%e", v.Real());
            return b;
        case TipoVariante::Booleano:
            return v.ComoBooleano() ? "TRUE" : "FALSE";
        case TipoVariante::Fecha:
            // Month, day, two-digit year: 5 March 2001 becomes "03-05-01".
            std::snprintf(b, sizeof b, "%02d-%02d-%02d", v.ComoFecha().mes, v.ComoFecha().dia,
                          v.ComoFecha().anio % 100);
            return b;
        case TipoVariante::Cadena:
            return v.ComoCadena();
    }
    // Reached only if the tag holds a value outside the enumeration.
    return "Fish";
}

bool FechaDeIso(const std::string& iso, CFecha& f)
{
    int a, m, d;
    char sobra;
    // The final %c catches leftover characters, since a fourth conversion makes the count differ
    // from 3. Month and day ranges are not checked, and f is untouched on failure.
    if (iso.size() != 10 || std::sscanf(iso.c_str(), "%4d-%2d-%2d%c", &a, &m, &d, &sobra) != 3)
        return false;
    f = {a, m, d};
    return true;
}

std::string IsoDeFecha(const CFecha& f)
{
    char b[32];
    // Zero padding gives the ten characters FechaDeIso demands for years 0 to 9999.
    std::snprintf(b, sizeof b, "%04d-%02d-%02d", f.anio, f.mes, f.dia);
    return b;
}

}  // namespace pradel
