#pragma once

#include <core/ccontexto.h>
#include <core/mensajesguion.h>

#include <filesystem>
#include <string>

/// Starts the offscreen application of the dialog tests once.
void AseguraAplicacion();

/// A context of its own on a small catalogue: the real tables (messages with their rows, the
/// nine catalogue tables empty) and the rows the test writes with `Ejecuta`; scripted messages.
/// Activities of the base set (mode flags in brackets):
///   7 "647.1" "Comercio de alimentación" [irpf, mod_iva, iva]: epigraphs "647.1", "648.3", "647 3";
///     income-tax modules 1, 2, 99 (99 has no texts), VAT modules 1, 2; limits, percentage, quota.
///   8 "721.2" "Nueces, venta" [iva]: income-tax modules 1, 2; no activity record in mode 3.
///   9 "659.4" "Ñame, cultivo" [irpf]: no module rows, a limits row.
///   10 "1" "Ópticas" [irpf, irpf_agr]: no rows elsewhere.
struct CatalogoPrueba {
    CatalogoPrueba();
    ~CatalogoPrueba();
    /// Runs SQL on the fixture database (closed and reopened around it).
    void Ejecuta(const std::string& sql);

    std::filesystem::path carpeta;
    CContexto contexto;
    MensajesGuion mensajes{contexto.mensajes()};
};

/// The built catalogue of the program (build/data/DatLocal.mdb).
std::string DatLocalConstruido();
