#pragma once

#include <pages/patrimonio/listapatrimonio.h>

/// Companion list of page 312: the payment data of page 311 for output, without reactions. Binding
/// marks whether there is anything to pay.
class PAT012ControlList : public ListaPatrimonio {
public:
    std::span<const CeldaPatrimonio> TablaEnlaces() const override;
    void EnlazaPagina(int reinicia) override;
};
