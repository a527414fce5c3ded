#pragma once

#include <pages/patrimonio/paginapatrimonio.h>

class PAT011ControlList;

/// Page 311: the payment. The two payment options behave as one choice (the second pays by
/// account); an account is checked as a whole when one of its parts changes.
class PAT011 : public CPaginaPatrimonio {
public:
    PAT011();

    /// Field 20 (earlier payment) and the account's parts (the part of an invalid account becomes
    /// zero bytes and the editor goes to the field after it); then the full calculation.
    int OnCellChanged(int campo) override;
    int OnSeleccionCampo(int campo) override;
    /// A payment mark's editor was cleared: the other option is chosen.
    int OnValorCambiado(int campo) override;
    /// The payment rules, then the redraw.
    void RepintaValores() override;
    /// The edited field's help context, or the page's.
    int OnHelpHitTest(QPoint punto) override;

    PAT011ControlList* ListaPagina() const;
};
