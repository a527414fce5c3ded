#pragma once

#include <pages/patrimonio/listapatrimonio.h>

/// Companion list of page 308: rights, options, other assets and the debts (records O, P, Q and DEUDAS). Field 1 shows the NIF, field 2 the declarant's name;
/// from field 4 on each record's cells follow row by row, then its totals.
class PAT008ControlList : public ListaPatrimonio {
public:
    std::span<const CeldaPatrimonio> TablaEnlaces() const override;
};
