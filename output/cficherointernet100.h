#pragma once

#include <output/cficherointernet.h>

/// The data-file writer of an income-tax declaration (form 100): pages 201 to 215 as records
/// "100" (or "200" in the simplified mode) 01 to 15; pages 1, 10, 11, 12 and 15 always, the others
/// only with data.
class CFicheroInternet100 : public CFicheroInternet {
public:
    using CFicheroInternet::CFicheroInternet;

    int CreaListaPagina(int tipo) override;
    /// "Ref.: " + "9999" + eight characters of the NIF + "00" + a five-digit time stamp + the check
    /// digit + the system letter; 0 when the NIF of the person shown is empty.
    int ConstruyeReferencia() override;

    std::span<const PaginaInternet> Paginas() const override;
    int Modelo() const override;
    int TipoDatos() const override { return 0; }
    std::string LineaDocumento() const override;
    std::string LineaTipo() const override;

    /// Result of the last CreaListaPagina.
    int ListaCreada = 1;
};
