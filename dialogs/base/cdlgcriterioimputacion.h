#pragma once

#include <dialogs/base/cdialogodeclarado.h>

/// Dialog 1853: the time-allocation criterion of declarant and spouse, four mark bytes; the two
/// criteria of one person exclude each other, the spouse's marks only when the spouse takes part.
class CDlgCriterioImputacion : public CDialogoDeclarado {
public:
    /// `conyugeMiembro`: the spouse takes part in the declaration.
    explicit CDlgCriterioImputacion(bool conyugeMiembro, QWidget* padre = nullptr);
    static DefinicionDialogo Definicion(bool conyugeMiembro);
};
