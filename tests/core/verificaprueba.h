// Shared helpers of the whole-declaration check tests: a DatRed.mdb per test, block patches and
// the findings read back from Corregix.
#pragma once

#include "basetemporal.h"

#include <core/cbasedatos.h>
#include <core/ccontexto.h>
#include <core/ctabla.h>
#include <core/mensajesguion.h>
#include <core/verificacion.h>

#include <platform/base/campos.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

/// One Corregix row: key, page, field, severity, person.
struct Hallazgo {
    std::string clave;
    int pagina = 0;
    int campo = 0;
    int severidad = 0;
    int persona = 0;
    bool operator==(const Hallazgo&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Hallazgo& h)
{
    return os << h.clave << " " << h.pagina << "." << h.campo << " sev " << h.severidad << " persona " << h.persona;
}

/// The findings of declaration `clave` in `red`, in the order of index CLAVE (by message key).
inline std::vector<Hallazgo> leeHallazgos(CBaseDatos& red, const std::string& clave)
{
    std::vector<Hallazgo> r;
    CTabla t(&red, "Corregix");
    for (t.Primero("CLAVE"); t.NoTermine(""); t.Siguiente("")) {
        char c[51] = {}, e[9] = {};
        std::int32_t vista = 0, sev = 0, num = 0, suj = 0;
        t.LeeCampo("clave", c, FORMATO_TEXTO, sizeof c);
        if (campos::recorta(c) != clave)
            continue;
        t.LeeCampo("coderror", e, FORMATO_TEXTO, sizeof e);
        t.LeeCampo("vista", &vista, FORMATO_ENTERO, 4);
        t.LeeCampo("severidad", &sev, FORMATO_ENTERO, 4);
        t.LeeCampo("numcontr", &num, FORMATO_ENTERO, 4);
        t.LeeCampo("sujetodecl", &suj, FORMATO_ENTERO, 4);
        r.push_back({campos::recorta(e), vista, num, sev, suj});
    }
    return r;
}

// Block patches.
inline void ponTexto(unsigned char* b, std::size_t desplazamiento, const std::string& texto)
{
    std::memcpy(b + desplazamiento, texto.data(), texto.size());
}
inline void ponBlanco(unsigned char* b, std::size_t desplazamiento, std::size_t ancho)
{
    std::memset(b + desplazamiento, ' ', ancho);
}
inline void ponDoble(unsigned char* b, std::size_t desplazamiento, double valor)
{
    std::memcpy(b + desplazamiento, &valor, sizeof valor);
}

/// A context of its own with a fresh DatRed.mdb as its network database, scripted messages, all
/// five persons subjects of the declaration (the view and flags a checker is given with PonPersonas).
class VerificacionConBase : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(m_contexto.baseDatosRed().Abre(m_base.red(), 1, 3, "", ""), 1); }

    std::vector<Hallazgo> leeHallazgos(const std::string& clave)
    {
        return ::leeHallazgos(m_contexto.baseDatosRed(), clave);
    }

    BaseTemporal m_base;
    CContexto m_contexto;
    MensajesGuion m_mensajes{m_contexto.mensajes()};
    int m_vista = 2;
    std::int32_t m_sujetos[5] = {1, 1, 1, 1, 1};
};

/// The valid 20-digit account of the tests.
inline constexpr const char* kCuentaValida = "21000418450200051332";
