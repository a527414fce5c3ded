#pragma once

#include <controls/ceditex.h>

/// Text edit of an 'A' cell: letters, blanks and '-' only; stored as CEditEx stores text.
class CAlfaEdit : public CEditEx {
public:
    explicit CAlfaEdit(ControlDescriptor* descriptor, QWidget* padre = nullptr);
    /// An edit for dialogs with a descriptor of its own ("S<ancho>").
    explicit CAlfaEdit(int ancho, QWidget* padre = nullptr);

    int FiltraCaracter(int caracter, int repeticiones, unsigned banderas, int desdeTeclado) override;

    /// The characters the field takes: backspace, Escape, letters, blank, '-', Ç ç Ñ ñ.
    static bool Admite(int caracter);

protected:
    bool AdmiteCaracterPegado(int caracter) const override { return Admite(caracter); }
};
