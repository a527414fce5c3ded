#pragma once

#include <pages/patrimonio/listapatrimonio.h>

/// Companion list of page 307: valuables, art, real rights and concessions (records K, L, M and N). Field 1 shows the NIF, field 2 the declarant's name;
/// from field 4 on each record's cells follow row by row, then its totals.
class PAT007ControlList : public ListaPatrimonio {
public:
    std::span<const CeldaPatrimonio> TablaEnlaces() const override;
};
