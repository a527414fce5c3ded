#pragma once

#include <pages/listarenta.h>

/// Companion list of page 212: its table, and the two amounts entered on the page (fields 44 and
/// 45), which the person shown may type only when one of that person's two marks of the family data
/// is set.
class ORD012ControlList : public ListaRenta {
public:
    std::span<const EnlaceCampos> TablaEnlaces() const override;
    /// The identification, then the rules.
    void ResetRows() override;
    void AplicaReglas(int campo) override;
};
