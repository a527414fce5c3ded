#pragma once

#include <pages/renta/paginatransmisiones.h>

#include <pages/serviciospagina.h>

#include <array>

class CHoverButton;
class ORD009ControlList;

/// Page 209: the lists A to F of section G2, among them the transfers held for more than one
/// year (list D) with a button per row that chooses the element type. A row of A, B, C, E or F
/// left with one of its two amounts is pointed out ("100R177"); a second amount above the first
/// is refused ("100R174"); a holder cleared asks first ("100V170", "100V174").
class ORD009 : public PaginaTransmisiones {
public:
    /// `servicios`: the element-type choice (the dialog of the element types); without one nothing
    /// is chosen.
    explicit ORD009(ServiciosPagina servicios = {});
    ~ORD009() override;

    FilasTransmision* Transmisiones() const override;
    ORD009ControlList* ListaPagina() const;

    void ActualizaDatos() override;
    int OnDetalleCambiado(int campo) override;
    int OnValorCambiado(int campo) override;
    int OnSeleccionCampo(int campo) override;
    int OnEntradaCampo(int campo) override;
    int OnCellChanged(int campo) override;
    int CreaControlesPagina() override;
    void ColocaBotones() override;

    void OnRowButton(int id);
    /// The element-type button of visible transfer row `fila`.
    void OnElementTypeButton(int fila);
    /// The element type of section row `fila` of list D.
    void ChooseElementType(int fila);
    /// Section row `fila` of list A or B: 0 with "100R174" when its second amount exceeds the first.
    int CheckAmounts(int seccion, int fila);
    /// The row-leave check of a tracked row (tracker 0: A and B, 1: C, 2: E and F).
    void CheckLeaveRow(int rastro, int fila);

    CHoverButton* botonElemento(int fila) const { return m_elementos[static_cast<std::size_t>(fila)]; }

private:
    std::array<CHoverButton*, 3> m_elementos{};
    ServiciosPagina m_servicios;
};
