#pragma once

#include <controls/iseleccioncelda.h>
#include <dialogs/base/aperturadetalle.h>

#include <functional>

class CTemplateDlg;

/// The program's side of the dialog-selection edits: the dialogs a selection cell or an
/// assignment mark names, built by the program's dialog tables or by their own classes, and the
/// activity selection over the catalogue of the declaration's context.
class SeleccionNelvar : public ISeleccionCelda {
public:
    /// `fabrica` builds the declared dialogs by registry entry; `ejecuta` runs a dialog modally
    /// (none: DoModal).
    explicit SeleccionNelvar(FabricaDialogos fabrica = {}, std::function<int(CTemplateDlg&)> ejecuta = {});

    int AbreDialogo(CEditEx& edit, const std::string& nombre, int variante, const std::string& titulo,
                    void* enlace) override;
    int SeleccionaActividad(CEditEx& edit, std::int32_t modo, std::int32_t id, const std::string& clave,
                            CDatosMod& resultado) override;

private:
    int ejecuta(CTemplateDlg& dialogo);
    int declarado(CEditEx& edit, int numero, int variante, const std::string& titulo, void* enlace, std::size_t bytes);
    int epigrafe(CEditEx& edit, int variante, void* enlace);

    FabricaDialogos m_fabrica;
    std::function<int(CTemplateDlg&)> m_ejecuta;
};
