#pragma once

#include <controls/ceditex.h>

/// Text edit of a 'Z' cell (codes of digits stored as text): digits, ':' and ';' only.
class CANumEdit : public CEditEx {
public:
    explicit CANumEdit(ControlDescriptor* descriptor, QWidget* padre = nullptr);
    /// An edit for dialogs with a descriptor of its own ("S<ancho>").
    explicit CANumEdit(int ancho, QWidget* padre = nullptr);

    int FiltraCaracter(int caracter, int repeticiones, unsigned banderas, int desdeTeclado) override;

    /// The characters the field takes: backspace, Escape, the digits, ':' and ';'.
    static bool Admite(int caracter);

protected:
    bool AdmiteCaracterPegado(int caracter) const override { return Admite(caracter); }
};
