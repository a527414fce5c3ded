#pragma once

#include <controls/ceditex.h>

/// Whole-number edit of an 'I' cell: a 32-bit signed integer, digits only.
class CLongEdit : public CEditEx {
public:
    explicit CLongEdit(ControlDescriptor* descriptor, QWidget* padre = nullptr);
    /// An edit for dialogs with a descriptor of its own: validation "I<ancho>".
    explicit CLongEdit(int ancho, QWidget* padre = nullptr);

    int AsignaDato(void* valor) override;
    unsigned DameEstilo() override;
    int EsNumerico() override { return 1; }
    int FiltraCaracter(int caracter, int repeticiones, unsigned banderas, int desdeTeclado) override;
    int ValidaTexto(const char*) override { return 0; }
    int GuardaDato() override;
    void MuestraDato(int modo) override;

protected:
    /// A pasted whole number, shown ("1.200") or typed: its grouping points go.
    bool AdaptaPegado(std::string& texto) override;
    /// The descriptor's formatted integer (mode 1).
    virtual void LeeFormateado();
};
