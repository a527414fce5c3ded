#pragma once

#include <pages/paginarenta.h>

/// Page 214: the deductions with limits per member, line by line (amount, applied and pending), and
/// the allocations to the investment reserve. Every change recalculates the declaration.
class ORD014 : public CPaginaRenta {
public:
    ORD014();

    int OnCellChanged(int campo) override;
    int OnDetalleCambiado(int campo) override;
    int OnSeleccionCampo(int) override { return 0; }

private:
    void calculaYMarca();
};
