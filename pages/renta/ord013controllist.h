#pragma once

#include <pages/listarenta.h>

/// Companion list of page 213: every cell bound by its table; the cells of each autonomous
/// community may be typed only when a member of the household lives there.
class ORD013ControlList : public ListaRenta {
public:
    std::span<const EnlaceCampos> TablaEnlaces() const override;
    /// The identification, then the community rule.
    void ResetRows() override;

    /// The fields of each community, by its two-character code.
    struct CamposComunidad {
        const char* codigo;
        int campos[8];
        int cuantos;
    };
    static std::span<const CamposComunidad> Comunidades();
};
