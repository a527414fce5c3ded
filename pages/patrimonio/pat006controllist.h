#pragma once

#include <pages/patrimonio/listapatrimonio.h>

/// Companion list of page 306: other holdings, exempt holdings, insurance and annuities (records G4, H1, H2, I and J). Field 1 shows the NIF, field 2 the declarant's name;
/// from field 4 on each record's cells follow row by row, then its totals.
class PAT006ControlList : public ListaPatrimonio {
public:
    std::span<const CeldaPatrimonio> TablaEnlaces() const override;
};
