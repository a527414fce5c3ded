#pragma once

#include <pages/patrimonio/listapatrimonio.h>

/// Companion list of page 309: the page totals, the net wealth and the bases, as the calculation
/// left them (field 26, the taxable base, shows 0 too).
class PAT009ControlList : public ListaPatrimonio {
public:
    std::span<const CeldaPatrimonio> TablaEnlaces() const override;
    void EnlazaPagina(int reinicia) override;
};
