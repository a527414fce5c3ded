#pragma once

#include <dialogs/base/ctemplatedlg.h>

/// The reminder shown after a declaration is printed, "ATENCIÓN": dialog 1733 for form 100, 1735
/// for form 714. It always closes with OK.
class CDlgAvisoImpresion : public CTemplateDlg {
public:
    CDlgAvisoImpresion(int formulario, QWidget* padre = nullptr);

    static PlantillaDialogo Plantilla(int formulario);

    bool OnInitDialog() override;
    void OnOK() override;
};
