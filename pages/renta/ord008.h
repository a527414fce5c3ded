#pragma once

#include <pages/renta/paginatransmisiones.h>

class ORD008ControlList;

/// Page 208: the rows of section G1 (an entity's identification and three amounts), its totals,
/// and the transfers held for one year at most, with the date checks of the transfer rows. A
/// common transfer row of an asset used in an activity with an amount reinvested is refused
/// ("100V151"); a holder cleared asks first ("100V170", "100V174").
class ORD008 : public PaginaTransmisiones {
public:
    ORD008();
    ~ORD008() override;

    FilasTransmision* Transmisiones() const override;
    ORD008ControlList* ListaPagina() const;

    void ActualizaDatos() override;
    int OnDetalleCambiado(int campo) override;
    int OnValorCambiado(int campo) override;
    int OnSeleccionCampo(int campo) override;
    int OnEntradaCampo(int campo) override;
    int OnCellChanged(int campo) override;
    int CreaControlesPagina() override;
    void ColocaBotones() override;

    void OnRowButtonG1(int direccion);
    void OnRowButtonG2(int direccion);
    /// "100V151" when section row `fila` is common, used in an activity and has an amount reinvested.
    void CheckReinvestment(int fila);
};
