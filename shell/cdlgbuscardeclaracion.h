#pragma once

#include <dialogs/base/ctemplatedlg.h>

#include <string>

class CBaseDatos;
class CMensajeDlg;
class CHoverButton;

/// Dialog 109: looks a declaration up by name in DatosDec (exactly, then the next one in key
/// order) and enables Aceptar when the declaration found is of a kind the index shows.
class CDlgBuscarDeclaracion : public CTemplateDlg {
public:
    /// `padre` is the declarations index, whose "Ver" check boxes 976 and 981 are read.
    CDlgBuscarDeclaracion(QWidget* padre, CBaseDatos* red, CMensajeDlg* mensajes = nullptr);

    bool OnInitDialog() override;
    bool OnCommand(int id) override;
    void OnOK() override;

    /// Text of the name box changed.
    int OnCambioTexto(int id) override;
    /// The name box was confirmed (Enter): searches.
    int OnCampoConfirmado(int id) override;
    void OnBuscar();

    /// Result after OK: the name box's text as typed (UTF-8).
    std::string m_clave;

    static PlantillaDialogo Plantilla();

private:
    CMensajeDlg* m_mensajes = nullptr;
    CBaseDatos* m_red;
};
