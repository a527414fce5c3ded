#pragma once

#include <core/ientornotransferencia.h>

#include <string>

class CContexto;
class CKodalApp;
class QWidget;

/// The transfer commands' texts, message boxes and wait cursor on the program's resources.
class CEntornoTransferenciaQt : public IEntornoTransferencia {
public:
    std::string Cadena(int id, const std::string& defecto) const override;
    void Aviso(int id, const std::string& texto) override;
    void CursorEspera(bool espera) override;
    void FicheroRetenido(const std::string& ruta, const std::string& base) override;
};

/// Moves `dialogo`, keeping its size, to half the main window's size less half its own
/// (screen coordinates), as the transfer dialogs place themselves.
void ColocaSobrePrincipal(QWidget* dialogo);

/// Command 2046: export list, save dialog, transfer file, from the declarations of `contexto`.
void ExportaDeclaraciones(CContexto& contexto);
/// Command 2039: open dialog, the file's index, import list, storing pass, into `contexto`.
void ImportaDeclaraciones(CContexto& contexto);
/// Registers commands 2046 and 2039 in the application's command table, on its context; both are
/// disabled while a declaration is open.
void InstalaComandosTransferencia(CKodalApp& aplicacion);
