#pragma once

#include <dialogs/base/cdialogodeclarado.h>

/// The large-family condition of a regional deduction (277: yes/no and children above the minimum;
/// 297: the category) and the holder it belongs to. While it runs the holder cell offers every
/// holder, as in a joint household with spouse; the declaration's own household is never changed.
class CDlgFamiliaNumerosa : public CDialogoDeclarado {
public:
    /// `categorias`: the dialog of the three categories (297).
    CDlgFamiliaNumerosa(bool categorias, int conjuntoTitulares, QWidget* padre = nullptr);

    static DefinicionDialogo Definicion(bool categorias);

    bool OnInitDialog() override;
    void OnOK() override;
    int OnEntradaCampo(int id) override;

private:
    bool m_categorias;
    SituacionDialogo m_real;
};
