#pragma once

#include <dialogs/base/cdialogodeclarado.h>

/// Dialog 1786 "OBRAS DE ADECUACIÓN DE LA VIVIENDA HABITUAL DE MINUSVÁLIDOS (*)": for up to three
/// holders (each a row, shown as a column) the works with outside financing, within and after the
/// two years after their start, and without it. The bytes after the three rows travel unchanged.
class CDlgObrasMinusvalidos : public CDialogoDeclarado {
public:
    explicit CDlgObrasMinusvalidos(int conjuntoTitulares, QWidget* padre = nullptr);

    static DefinicionDialogo Definicion();

    bool OnInitDialog() override;
    int OnCambioTexto(int id) override;
    int OnSeleccionCampo(int id) override;

    /// Outside financing and own funds of one holder exclude each other (editable dialog only).
    void HabilitaFinanciacion();
};
