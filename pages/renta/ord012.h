#pragma once

#include <pages/paginarenta.h>

/// Page 212: the net quota, its increments, the credits, the withholdings and payments on account
/// and the result of the declaration. Every change recalculates the whole declaration.
class ORD012 : public CPaginaRenta {
public:
    ORD012();

    int OnCellChanged(int campo) override;
    int OnDetalleCambiado(int campo) override;
    int OnSeleccionCampo(int campo) override;
};
