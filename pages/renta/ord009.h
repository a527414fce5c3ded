#pragma once

#include <pages/renta/paginatransmisiones.h>

#include <array>
#include <functional>

class CHoverButton;
class ORD009ControlList;

/// What the element-type choice of a transfer row exchanges: the type (a row of the element
/// list counted from 1, 0 none) and the value that goes with it.
struct EleccionElemento {
    int tipo = 0;
    double valor = 0;
};

/// Page 209: the lists A to F of section G2, among them the transfers held for more than one
/// year (list D) with a button per row that chooses the element type. A row of A, B, C, E or F
/// left with one of its two amounts is pointed out ("100R177"); a second amount above the first
/// is refused ("100R174"); a holder cleared asks first ("100V170", "100V174").
class ORD009 : public PaginaTransmisiones {
public:
    ORD009();
    ~ORD009() override;

    /// The program's element-type choice (the dialog of the element types): runs it over
    /// `eleccion`, true on OK with the choice in it. Without one installed nothing is chosen.
    using SelectorElemento = std::function<bool(CKodalDoc& documento, QWidget* padre, EleccionElemento& eleccion)>;
    static void PonSelectorElemento(SelectorElemento selector);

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
};
