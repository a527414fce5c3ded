#pragma once

#include <dialogs/base/cdialogodeclarado.h>

/// The late-payment interest calculator of one holder row of the late-interest dialog: up to eight
/// earlier tax years, each with its amount, kind and start date, and the total interest.
class CDlgCalculoIntereses : public CDialogoDeclarado {
public:
    /// `titular`: the holder code of the row (1 common, 2 declarant, 3 spouse), named in the caption.
    explicit CDlgCalculoIntereses(int titular, QWidget* padre = nullptr);

    static DefinicionDialogo Definicion(int titular);

    int OnEntradaCampo(int id) override;
};
