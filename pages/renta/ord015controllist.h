#pragma once

#include <pages/listarenta.h>

/// Companion list of page 215, the payment or refund document of the person shown: the
/// identification, the result, the payment in one amount or in two, the refund and the three bank
/// accounts, each cell showing the entry of the person view. The payment rules decide after every
/// change what is paid or refunded and which cells may be typed.
class ORD015ControlList : public ListaRenta {
public:
    std::span<const EnlaceCampos> TablaEnlaces() const override;
    /// Links of the tax-office cells, the spouse's name, then the payment rules.
    void EnlazaPagina(int reinicia) override;
    /// The binding with reset.
    void ResetRows() override;
    void AplicaReglas(int campo) override { (void)campo, ReglasPago(); }

    /// The payment rules for the person shown (see the class comment); writes go through the
    /// document as derived data.
    void ReglasPago();

    /// The amount that decides payment or refund for person `p`: the final result when one of the
    /// person's two marks of the family data is set, else the differential quota.
    double Importe(int p) const;
    /// Whether one of the two marks of person `p` in the family data is set.
    bool MarcasPersona(int p) const;
    /// The person view shown (1 when none).
    int Persona() const;
};
