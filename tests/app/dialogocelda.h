#pragma once

#include <functional>
#include <string>

class CDetalleEdit;
class CDialog;
class CDialogoDeclarado;
class ProgramaPrueba;

/// The cell of the page at `indice` (2 for 202) whose design names dialog `nombre`
/// ("IDD_TIT6DAT1*2"; the first such cell), with the page's editor on it: null when none does, or when
/// the cell is closed to typing (the editor stands elsewhere).
CDetalleEdit* CeldaDialogo(ProgramaPrueba& programa, int indice, const std::string& nombre);

/// Opens that cell's dialog as its page does and runs `paso` in it while it shows; a dialog still
/// open afterwards is cancelled. False when no dialog came up.
bool EnDialogoCelda(ProgramaPrueba& programa, int indice, const std::string& nombre,
                    const std::function<void(CDialogoDeclarado&)>& paso);

/// Types `texto` into control `id` of `dialogo`, the focus put there first.
void TecleaEnDialogo(CDialog& dialogo, int id, const std::string& texto);

/// The text of control `id` of `dialogo` without its padding.
std::string TextoEnDialogo(const CDialog& dialogo, int id);
