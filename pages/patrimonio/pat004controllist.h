#pragma once

#include <pages/patrimonio/listapatrimonio.h>

/// Companion list of page 304: deposits (record E) and securities that yield interest (records F1 and F2). Field 1 shows the NIF, field 2 the declarant's name;
/// from field 4 on each record's cells follow row by row, then its totals.
class PAT004ControlList : public ListaPatrimonio {
public:
    std::span<const CeldaPatrimonio> TablaEnlaces() const override;
};
