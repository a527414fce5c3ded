#pragma once

#include <pages/renta/paginamodulos.h>
#include <pages/serviciospagina.h>

class ORD006ControlList;

/// Page 206: the farming activities under the modules method. The twin of page 205 in its buttons
/// (two pairs of row buttons over one list of four rows, two "Información Adicional" buttons), with
/// the product lines that the activity's key opens, the activity data dialog (235) and the check of
/// the reduced yield; every change runs the declaration's whole calculation.
class ORD006 : public PaginaModulos {
public:
    /// `servicios`: the tables of dialogs that open the activity data dialog.
    explicit ORD006(ServiciosPagina servicios = {});
    ~ORD006() override;

    int OnCellChanged(int campo) override;
    int OnDetalleCambiado(int campo) override;
    int OnValorCambiado(int campo) override;
    int OnSeleccionCampo(int campo) override;

    ORD006ControlList* ListaPagina() const;

    void OnInformacion(int fila) override;
    /// Dialog 235 over the activity data of visible row `fila`: its end (1 OK).
    int AbreDatosActividad(int fila);

protected:
    int CampoInformacion(int fila) const override;
    /// Once the pending value is taken, the declaration's calculation runs before the rows move;
    /// the editor then goes to the second row's kind mark.
    void OnBotonFila(int id) override;

private:
    /// Calculation, then both visible rows reloaded (the other one last when `fila` is 1).
    void calculaYRecarga(int fila);
    int holderElegido(int fila);

    ServiciosPagina m_servicios;
};
