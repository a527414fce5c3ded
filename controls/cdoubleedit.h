#pragma once

#include <controls/ceditex.h>

/// Amount edit of an 'F' cell: a number with a fixed count of integer digits and decimals, typed
/// with a decimal comma, stored as a double (one per person when the cell has several).
class CDoubleEdit : public CEditEx {
public:
    /// Text limit digits + decimals + 1, or digits without decimals.
    explicit CDoubleEdit(ControlDescriptor* descriptor, QWidget* padre = nullptr);
    explicit CDoubleEdit(QWidget* padre = nullptr);
    /// An edit for dialogs with a descriptor of its own: validation "F<digits>.<decimals>".
    CDoubleEdit(int digitos, int decimales, QWidget* padre = nullptr);

    int AsignaDato(void* valor) override;
    unsigned DameEstilo() override;
    int EsNumerico() override { return 1; }
    int FiltraCaracter(int caracter, int repeticiones, unsigned banderas, int desdeTeclado) override;
    int ValidaTexto(const char*) override { return 0; }
    int GuardaDato() override;
    void MuestraDato(int modo) override;

    /// True when `texto` reads as a number of this field: '+', '-' (where negatives are allowed)
    /// or a digit first, then digits and at most one ','.
    bool EsNumero(const std::string& texto) const;

protected:
    /// A pasted amount holds digits, a sign and the decimal comma only: no grouping points.
    bool AdmiteCaracterPegado(int caracter) const override;
    /// A number with no more integer digits and decimals than typing takes.
    bool AdmiteTextoPegado(const std::string& texto) const override;
    /// The element written and shown for the person view, -1 when the view is beyond the count.
    int elemento() const;
    void calculaLimite();
};
