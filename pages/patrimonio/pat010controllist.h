#pragma once

#include <pages/patrimonio/listapatrimonio.h>

/// Companion list of page 310: the liquidation. Fields 11 and 19 open their dialogs (the joint
/// limit with the income tax, the taxes paid abroad) on a block of the results and the net wealth.
class PAT010ControlList : public ListaPatrimonio {
public:
    std::span<const CeldaPatrimonio> TablaEnlaces() const override;
    void EnlazaPagina(int reinicia) override;
};
