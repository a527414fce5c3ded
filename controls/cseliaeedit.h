#pragma once

#include <controls/cselclaveedit.h>

/// The five-character activity heading of an activity taxed by modules (a 1,544-byte activity row
/// at the link): a heading of three digits, a point and a digit typed while the row has none is
/// confirmed in the activity selection; on OK the chosen activity and its modules go into the row.
class CSelIAEEdit : public CSelClaveEdit {
public:
    using CSelClaveEdit::CSelClaveEdit;

    int Selecciona(int parametro) override;
    int FiltraCaracter(int caracter, int repeticiones, unsigned banderas, int desdeTeclado) override;
    int ValidaTexto(const char* texto) override;

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    /// The row's heading shown as the field's text; the declaration marked as edited.
    void MuestraEpigrafe();
};
