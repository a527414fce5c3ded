#pragma once

#include <controls/clongedit.h>

/// Whole-number edit of a 'C' cell (counts, years, days): as CLongEdit, but Backspace takes the
/// last character of the text away wherever the caret is.
class CIntEdit : public CLongEdit {
public:
    explicit CIntEdit(ControlDescriptor* descriptor, QWidget* padre = nullptr);
    /// An edit for dialogs with a descriptor of its own: validation "C<ancho>".
    explicit CIntEdit(int ancho, QWidget* padre = nullptr);

    int FiltraCaracter(int caracter, int repeticiones, unsigned banderas, int desdeTeclado) override;

protected:
    void LeeFormateado() override;
};
