#pragma once

#include <pages/patrimonio/listapatrimonio.h>

/// Companion list of page 305: shares and fund holdings (records G1 to G3). Field 1 shows the NIF, field 2 the declarant's name;
/// from field 4 on each record's cells follow row by row, then its totals.
class PAT005ControlList : public ListaPatrimonio {
public:
    std::span<const CeldaPatrimonio> TablaEnlaces() const override;
};
