#pragma once

#include <pages/patrimonio/listapatrimonio.h>

/// Companion list of page 303: business and professional assets (record C in two parts) and the exempt ones (record D). Field 1 shows the NIF, field 2 the declarant's name;
/// from field 4 on each record's cells follow row by row, then its totals.
class PAT003ControlList : public ListaPatrimonio {
public:
    std::span<const CeldaPatrimonio> TablaEnlaces() const override;
};
