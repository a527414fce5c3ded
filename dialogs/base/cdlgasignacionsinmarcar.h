#pragma once

#include <dialogs/base/cdialogodeclarado.h>

/// Dialog 249: neither tax-assignment box is marked; the user picks what to do. Three exclusive
/// options; OK is open only with one marked. The third (mark by hand on the printed form) is closed
/// for a telematic submission.
class CDlgAsignacionSinMarcar : public CDialogoDeclarado {
public:
    explicit CDlgAsignacionSinMarcar(QWidget* padre = nullptr);
    static DefinicionDialogo Definicion();

    bool OnInitDialog() override;
    void OnOK() override;
    int OnSeleccionCampo(int id) override;
    int OnValorCambiado(int id) override;

    /// Input: non-zero for the telematic submission.
    int m_telematico = 0;
    /// Output: 0 none, 1 mark now, 2 none wanted, 3 by hand on the printed form.
    int m_opcion = 0;

private:
    void actualizaAceptar();
};
