#pragma once

#include <pages/paginarenta.h>

/// Page 211: the special taxable base, the gross quota and the state deductions of the quota.
/// Every change recalculates the whole declaration; a detail dialog of the deductions also has
/// the dwelling choices worked out again.
class ORD011 : public CPaginaRenta {
public:
    ORD011();

    int OnCellChanged(int campo) override;
    int OnDetalleCambiado(int campo) override;
    int OnSeleccionCampo(int campo) override;
};
