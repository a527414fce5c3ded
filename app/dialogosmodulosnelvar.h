#pragma once

#include <controls/idialogosmodulos.h>

#include <functional>

class CTemplateDlg;

/// The program's side of the module edits: the module quantity dialogs and the farm product yield
/// dialogs, over the open declaration's person view and messages.
class DialogosModulosNelvar : public IDialogosModulos {
public:
    /// `ejecuta` runs a dialog modally (none: DoModal).
    explicit DialogosModulosNelvar(std::function<int(CTemplateDlg&)> ejecuta = {});

    int AbreProducto(CEditEx& edit, PeticionProducto& peticion) override;
    int AbreModulo(CEditEx& edit, PeticionModulo& peticion) override;

private:
    int ejecuta(CTemplateDlg& dialogo);
    /// Person view, declaration and messages of the edit's declaration.
    static void prepara(CTemplateDlg& dialogo, CEditEx& edit, const std::string& titulo,
                        const VistaDialogoModulo& vista);

    std::function<int(CTemplateDlg&)> m_ejecuta;
};
