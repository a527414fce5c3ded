#pragma once

#include <functional>
#include <string>
#include <vector>

class CKodalDoc;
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

/// Faults the check finds in the open income-tax declaration while this lives: page 1's field 22
/// blank (a warning) and, with `error`, its tax office too (an error). Then the block and its
/// modified mark are put back and the check run again, which leaves no findings.
class FaltasDeclaracion {
public:
    FaltasDeclaracion(ProgramaPrueba& programa, bool error);
    ~FaltasDeclaracion();
    FaltasDeclaracion(const FaltasDeclaracion&) = delete;
    FaltasDeclaracion& operator=(const FaltasDeclaracion&) = delete;

private:
    CKodalDoc* m_documento;
    std::vector<unsigned char> m_bloque;
    bool m_modificado = false;
};

/// Runs `abre`, which shows a modal window and returns once it is closed; the first modal window
/// that is not a keyed message goes to `examina` and is then cancelled. False when none showed.
bool ExaminaModal(const std::function<void()>& abre, const std::function<void(QWidget&)>& examina);

/// The program started on the demonstration declaration "DEMOSTRACION" (income tax), open on its
/// first page; `perfil` as ProgramaPrueba takes it.
bool ArrancaEnDemostracion(ProgramaPrueba& programa);

/// An option of a group of radio buttons whose chosen option is another one: Tab passes the group
/// once, on its choice.
bool OtraOpcionDelGrupo(QWidget* w);
