#pragma once

#include <output/cficherointernet.h>

/// The data-file writer of a wealth-tax declaration (form 714): pages 301 to 311 as records "714"
/// 01 to 11; pages 1, 9, 10 and 11 always, the others only with data beyond the identification.
/// Only a declaration in pesetas has pages to write.
class CFicheroInternet714 : public CFicheroInternet {
public:
    using CFicheroInternet::CFicheroInternet;

    /// Appends the system letter to `Referencia`.
    int ConstruyeReferencia() override;

    std::span<const PaginaInternet> Paginas() const override;
    int Modelo() const override { return 714; }
    int TipoDatos() const override { return 3; }
    std::string LineaDocumento() const override;
    std::string LineaTipo() const override;
    bool MonedaEscrita() const override;
};
