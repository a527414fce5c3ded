#pragma once

#include <pages/botonesfilas.h>
#include <pages/paginarenta.h>

#include <array>

class CHoverButton;
class ORD006ControlList;

/// Page 206: the farming activities under the modules method. The twin of page 205 in its buttons
/// (two pairs of row buttons over one list of four rows, two "Información Adicional" buttons), with
/// the product lines that the activity's key opens, the activity data dialog (235) and the check of
/// the reduced yield; every change runs the declaration's whole calculation.
class ORD006 : public CPaginaRenta {
public:
    ORD006();
    ~ORD006() override;

    void ActualizaDatos() override;
    int OnCellChanged(int campo) override;
    int OnDetalleCambiado(int campo) override;
    int OnValorCambiado(int campo) override;
    int OnSeleccionCampo(int campo) override;
    int CreaControlesPagina() override;
    void ColocaBotones() override;

    ORD006ControlList* ListaPagina() const;
    BotonesFilas& botones() { return m_botones; }
    CHoverButton* botonInformacion(int fila) const { return m_info[static_cast<std::size_t>(fila)]; }

    void OnInformacion(int fila);
    /// Dialog 235 over the activity data of visible row `fila`: its end (1 OK).
    int AbreDatosActividad(int fila);

private:
    void habilita();
    /// Calculation, then both visible rows reloaded (the other one last when `fila` is 1).
    void calculaYRecarga(int fila);
    int holderElegido(int fila);

    BotonesFilas m_botones;
    std::array<CHoverButton*, 2> m_info{};
};
