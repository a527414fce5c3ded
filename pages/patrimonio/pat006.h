#pragma once

#include <pages/patrimonio/paginapatrimonio.h>

/// Page 306: other holdings, exempt holdings, insurance and annuities (records G4, H1, H2, I and J). A value cell re-totals its record.
class PAT006 : public CPaginaPatrimonio {
public:
    PAT006();
    std::span<const SeccionPatrimonio> Secciones() const override;
};
