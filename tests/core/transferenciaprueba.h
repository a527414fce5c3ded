/*
 * Gives transfer tests a way to put declarations into the table DatosDec, read them back and
 * compare whole files as bytes. Blocks come from a seeded pattern, so a test can tell one stored
 * declaration from another without keeping a copy. Two stand-alone implementations of the transfer
 * interfaces take the place of the user: one records what would be shown, the other answers name
 * conflicts from a queue filled beforehand.
 */
#pragma once

// Helpers of the transfer-file tests: stored declarations, recorded message boxes and a scripted
// answer to the name-conflict question.
#include "basetemporal.h"

#include <core/cdeclaracionexistente.h>
#include <core/cmensajedlg.h>
#include <core/ctabla.h>
#include <core/ientornotransferencia.h>

#include <platform/base/campos.h>

#include <calc/bloquedatos100.h>
#include <calc/bloquedatos714.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace transferencia {

// Byte i is i * 7 + semilla * 31 + i / 251, cut to 8 bits. The last term stops the pattern from
// repeating after 256 bytes: with seed 1, byte 0 is 31 and byte 256 is 32, so data moved by 256
// bytes is noticed.
inline std::vector<unsigned char> bloquePatron(std::size_t tamanio, int semilla)
{
    std::vector<unsigned char> b(tamanio);
    for (std::size_t i = 0; i < tamanio; ++i)
        b[i] = static_cast<unsigned char>((i * 7 + static_cast<std::size_t>(semilla) * 31 + i / 251) & 0xFF);
    return b;
}

// Types other than 1, 2 and 3 give 0, which makes the pattern empty and lets guarda store a row
// without a block.
inline std::size_t tamanioDeTipo(int tipo)
{
    return tipo == 3 ? BloqueDatos714::kTamanio : (tipo == 1 || tipo == 2) ? BloqueDatos100::kTamanio : 0;
}

// The default values are what lee returns for a key it does not find, so check existe before
// reading the rest.
struct Fila {
    std::int32_t tipo = -1;
    std::string moneda;
    std::int32_t liqui311 = 0;
    std::vector<unsigned char> datos;
    bool existe = false;
};

inline void guarda(CBaseDatos& bd, const std::string& clave, std::int16_t tipo, const char* moneda,
                   std::int32_t liqui311, const std::vector<unsigned char>& datos)
{
    CTabla t(&bd, "DatosDec");
    // A failed ASSERT leaves only this helper; the calling test carries on unless it looks for
    // fatal failures itself.
    ASSERT_EQ(t.Nuevo(), 1);
    const std::string c = campos::ajusta(clave, 50);
    t.GrabaCampo("clave", c.c_str(), FORMATO_TEXTO, 51);
    t.GrabaCampo("tipodec", &tipo, FORMATO_ENTERO, 2);
    t.GrabaCampo("moneda", moneda, FORMATO_TEXTO, 2);
    t.GrabaCampo("liqui311", &liqui311, FORMATO_ENTERO_LARGO, 4);
    // With no bytes to store the field is not written at all, and the row exists without data.
    if (!datos.empty())
        t.GrabaCampo("datos", datos.data(), FORMATO_BINARIO, static_cast<double>(datos.size()));
    ASSERT_EQ(t.Actualiza(), 1);
}

inline void guarda(CBaseDatos& bd, const std::string& clave, std::int16_t tipo, int semilla)
{
    guarda(bd, clave, tipo, "0", 0, bloquePatron(tamanioDeTipo(tipo), semilla));
}

inline Fila lee(CBaseDatos& bd, const std::string& clave)
{
    Fila f;
    CTabla t(&bd, "DatosDec");
    if (!t.Busca(clave, 0, "CLAVE"))
        return f;
    f.existe = true;
    char moneda[3] = {};
    t.LeeCampo("tipodec", &f.tipo, FORMATO_ENTERO, 4);
    t.LeeCampo("moneda", moneda, FORMATO_TEXTO, 3);
    t.LeeCampo("liqui311", &f.liqui311, FORMATO_ENTERO_LARGO, 4);
    f.moneda = moneda;
    // The length comes from the stored field, so a block saved with the wrong size shows up as a
    // different vector size when compared.
    const int n = t.DameLongitudCampo("datos");
    f.datos.resize(static_cast<std::size_t>(n));
    if (n > 0)
        t.LeeCampo("datos", f.datos.data(), FORMATO_BINARIO, n);
    return f;
}

inline long filas(CBaseDatos& bd)
{
    CTabla t(&bd, "DatosDec");
    return t.DameNumRegistros();
}

// A file that cannot be opened gives an empty vector, the same as an empty file.
inline std::vector<unsigned char> leeArchivo(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline void escribeArchivo(const std::string& ruta, const std::vector<unsigned char>& bytes)
{
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// Records the string ids of the message boxes shown.
class EntornoRegistro : public IEntornoTransferencia {
public:
    void Aviso(int id, const std::string& texto) override
    {
        avisos.push_back(id);
        textos.push_back(texto);
    }
    void FicheroRetenido(const std::string& ruta, const std::string& base) override
    {
        retenidos.push_back(ruta + " en " + base);
    }
    std::vector<int> avisos;
    std::vector<std::string> textos;
    std::vector<std::string> retenidos;
};

/// Answers the conflict question from a script: each attempt is (choice, new name); a choice of
/// -2 presses Cancel. Attempts refused by the question are followed by the next one.
class PreguntaGuion : public IDlgDeclaracionExistente {
public:
    struct Intento {
        int eleccion;
        std::string nombre;
    };
    void agrega(int eleccion, const std::string& nombre = {}) { m_intentos.push_back({eleccion, nombre}); }

    // Attempts are taken from the queue for good, so one script serves several questions in a row.
    // When it runs out the question is cancelled, which keeps a refused answer from looping
    // forever.
    int Ejecuta(CDeclaracionExistente& pregunta) override
    {
        preguntadas.push_back(pregunta.nombre());
        while (!m_intentos.empty()) {
            const Intento i = m_intentos.front();
            m_intentos.pop_front();
            if (i.eleccion == -2) {
                pregunta.Cancela();
                return BOTON_CANCELAR;
            }
            if (pregunta.Acepta(i.eleccion, i.nombre))
                return BOTON_ACEPTAR;
        }
        pregunta.Cancela();
        return BOTON_CANCELAR;
    }
    std::vector<std::string> preguntadas;

private:
    std::deque<Intento> m_intentos;
};

}  // namespace transferencia
