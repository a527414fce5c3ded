#pragma once

#include <core/ientornotransferencia.h>

#include <string>

class CCmdTarget;
class QWidget;

/// The transfer commands' texts, message boxes and wait cursor on the program's resources.
class CEntornoTransferenciaQt : public IEntornoTransferencia {
public:
    std::string Cadena(int id, const std::string& defecto) const override;
    void Aviso(int id, const std::string& texto) override;
    void CursorEspera(bool espera) override;
};

/// Moves `dialogo`, keeping its size, to half the main window's size less half its own
/// (screen coordinates), as the transfer dialogs place themselves.
void ColocaSobrePrincipal(QWidget* dialogo);

/// Command 2046: export list, save dialog, transfer file.
void ExportaDeclaraciones();
/// Command 2039: open dialog, the file's index, import list, storing pass.
void ImportaDeclaraciones();
/// Registers commands 2046 and 2039 in the application's command table.
void InstalaComandosTransferencia(CCmdTarget& aplicacion);
