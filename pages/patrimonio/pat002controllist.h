#pragma once

#include <pages/patrimonio/listapatrimonio.h>

/// Companion list of page 302: the habitual residence and the other real estate (records A and B); the exempt part of the residence is capped. Field 1 shows the NIF, field 2 the declarant's name;
/// from field 4 on each record's cells follow row by row, then its totals.
class PAT002ControlList : public ListaPatrimonio {
public:
    std::span<const CeldaPatrimonio> TablaEnlaces() const override;
};
