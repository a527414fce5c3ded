#pragma once

#include <cstdint>
#include <string>

namespace pradel {

enum class TipoVariante { Vacio, Nulo, I2, I4, R8, Booleano, Fecha, Cadena };

struct CFecha {
    int anio = 0;
    int mes = 0;
    int dia = 0;
    bool operator==(const CFecha&) const = default;
};

// A stored value as the record layout engine sees it. Strings are Windows-1252 bytes.
class CVariante {
public:
    CVariante() = default;
    static CVariante Nulo();
    static CVariante I2(int v);
    static CVariante I4(int32_t v);
    static CVariante R8(double v);
    static CVariante Booleano(bool v);
    static CVariante Fecha(CFecha f);
    static CVariante Cadena(std::string s);

    TipoVariante Tipo() const { return m_tipo; }
    bool EsVacio() const { return m_tipo == TipoVariante::Vacio; }
    bool EsNulo() const { return m_tipo == TipoVariante::Nulo; }
    bool EsNumero() const;
    int64_t Entero() const;     // numbers and booleans; 0 otherwise
    double Real() const;        // numbers and booleans; 0 otherwise
    bool ComoBooleano() const;  // non-zero number or true
    const CFecha& ComoFecha() const { return m_fecha; }
    const std::string& ComoCadena() const { return m_cadena; }

    bool operator==(const CVariante&) const = default;

private:
    TipoVariante m_tipo = TipoVariante::Vacio;
    int64_t m_entero = 0;
    double m_real = 0;
    CFecha m_fecha;
    std::string m_cadena;
};

// The value's text as the engine's conversions use it.
std::string VariantToText(const CVariante& v);

// ISO date text "YYYY-MM-DD" (how dates are stored) <-> CFecha; false for anything else.
bool FechaDeIso(const std::string& iso, CFecha& f);
std::string IsoDeFecha(const CFecha& f);

}  // namespace pradel
