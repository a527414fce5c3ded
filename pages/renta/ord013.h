#pragma once

#include <pages/paginarenta.h>

/// Page 213: the deductions of the autonomous communities. Only the cells of the communities where
/// a member of the household lives may be typed; every change recalculates the declaration.
class ORD013 : public CPaginaRenta {
public:
    ORD013();

    void ActualizaDatos() override;
    int OnCellChanged(int campo) override;
    int OnDetalleCambiado(int campo) override;
    int OnSeleccionCampo(int) override { return 0; }
    /// The help context of the field being edited, 511 (the page's own) without one.
    int OnHelpHitTest(QPoint punto) override;
};
