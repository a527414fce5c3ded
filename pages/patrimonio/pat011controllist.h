#pragma once

#include <pages/patrimonio/listapatrimonio.h>

/// Companion list of page 311, the payment page: the amount to pay, the earlier payment, the two
/// payment options (one of them by account), the bank account and the place and date of signing.
/// The payment rules derive the amounts and decide which cells may be typed.
class PAT011ControlList : public ListaPatrimonio {
public:
    std::span<const CeldaPatrimonio> TablaEnlaces() const override;
    /// The month's link, the payment rules, the signing date written once and the account cells.
    void EnlazaPagina(int reinicia) override;

    /// The payment rules after a change (see the class comment); derived data.
    void ReglasPago();
    /// The account cells (26 to 29) open or closed.
    void PonCuentaAbierta(bool abierta);
    /// Blanks the account's 20 characters.
    void BorraCuenta();
};
