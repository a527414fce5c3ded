// An income-tax declaration in memory for the row cursors: its block is the fixture, the person
// view and the participation flags are set by the test.
#pragma once

#include <core/ccontexto.h>
#include <core/crentadoc.h>
#include <core/mensajesguion.h>

#include <calc/registro.h>

#include <platform/base/archivotemporal.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class DocumentoFilas : public CRentaDoc {
public:
    explicit DocumentoFilas(CContexto& contexto) : CRentaDoc(contexto) { PonVistaPersona(1); }

    const std::int32_t* sujetosDeclaracion() const override { return sujetos; }

    /// Family unit, declarant and spouse.
    std::int32_t sujetos[5] = {1, 1, 1, 0, 0};

    unsigned char* en(std::size_t offset) { return Bloque() + offset; }
    std::vector<unsigned char> copia() const { return {Bloque(), Bloque() + TamanioBloque()}; }
    double importe(std::size_t offset) const
    {
        double v;
        std::memcpy(&v, Bloque() + offset, sizeof v);
        return v;
    }
    void ponImporte(std::size_t offset, double v) { std::memcpy(Bloque() + offset, &v, sizeof v); }
};

inline double leeImporte(const void* p)
{
    double v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void ponImporte(void* p, double v) { std::memcpy(p, &v, sizeof v); }

/// A program context whose log is a file of its own and whose messages are answered by a script,
/// with one declaration.
struct Declaracion {
    Declaracion() { contexto.PonRegistro(CRegistro(log.ruta())); }

    std::string textoLog() const
    {
        std::ifstream f(log.ruta());
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }

    ArchivoTemporal log{"cursores"};
    CContexto contexto;
    MensajesGuion mensajes{contexto.mensajes()};
    DocumentoFilas doc{contexto};
};
