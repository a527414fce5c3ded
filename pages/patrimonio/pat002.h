#pragma once

#include <pages/patrimonio/paginapatrimonio.h>

/// Page 302: the habitual residence and the other real estate (records A and B); the exempt part of the residence is capped. A value cell re-totals its record.
class PAT002 : public CPaginaPatrimonio {
public:
    PAT002();
    std::span<const SeccionPatrimonio> Secciones() const override;
    /// The header cells of record A set its exempt part, capped at 25,000,000, then re-total A.
    int OnCellChanged(int campo) override;
};
