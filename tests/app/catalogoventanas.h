#pragma once

#include <functional>
#include <string>
#include <vector>

class ProgramaPrueba;
class QWidget;

/// Acts on one window of the program while it shows: its name ("1748", "1748*2", "108/p1") and the
/// window (a dialog, or the page of a sheet).
using ExaminaVentana = std::function<void(const std::string& nombre, QWidget& ventana)>;

/// One dialog of the program, or a family of them: `abre` opens each in the running program (the
/// income-tax demonstration declaration open), hands it to the examiner while it shows and closes
/// it again.
struct VentanaCatalogo {
    std::string nombre;
    std::function<void(ProgramaPrueba&, const ExaminaVentana&)> abre;
};

/// Every dialog and sheet page of the program: the registry's detail dialogs in each variant the
/// pages give them, the dialogs the pages, edits and commands open, the module and yield dialogs,
/// the activity dialogs and the family-data and housing sheets, page by page.
std::vector<VentanaCatalogo> CatalogoVentanas();

/// Runs `abre`, which shows a modal window and returns once it is closed; the first modal window
/// that is not a keyed message goes to `examina` and is then cancelled. False when none showed.
bool ExaminaModal(const std::function<void()>& abre, const std::function<void(QWidget&)>& examina);

/// The program started on the demonstration declaration "DEMOSTRACION" (income tax), open on its
/// first page; `perfil` as ProgramaPrueba takes it.
bool ArrancaEnDemostracion(ProgramaPrueba& programa);
