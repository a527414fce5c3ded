#pragma once

#include <controls/cdoubleedit.h>

#include <memory>

class IDetalleCelda;

/// Amount edit of an 'R' cell with a detail dialog: the currency-adapted amount of CMoneda, stored
/// as CDoubleEdit stores it, with the dialog side (the "..." button and its dialog) given by the
/// dialog framework. Without a dialog side it is a plain currency amount.
class CDetalleMonedaEdit : public CDoubleEdit {
public:
    explicit CDetalleMonedaEdit(ControlDescriptor* descriptor, QWidget* padre = nullptr);
    ~CDetalleMonedaEdit() override;

    void PonLadoDialogo(std::unique_ptr<IDetalleCelda> lado);
    IDetalleCelda* ladoDialogo() const { return m_lado.get(); }

    void AlCrear() override;
    int FiltraCaracter(int caracter, int repeticiones, unsigned banderas, int desdeTeclado) override;
    /// The dialog (the button's command, or a typed character): when it stored data, the edit is
    /// modified and its owner hears 0x402.
    void AbreDetalle();

private:
    std::unique_ptr<IDetalleCelda> m_lado;
};
