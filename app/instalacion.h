#pragma once

#include <dialogs/base/aperturadetalle.h>

class CGestorDeclaraciones;
class CRentaApp;

/// Wires the income-tax and wealth-tax program on `app`, as `main` runs it: the window classes
/// (main frame, child frame, view), the transfer commands 2039 and 2046, and the declarations
/// manager with its sections bar, its page classes and the family-data wizard. The application owns the manager; the reference is for callers
/// that drive it further (tests).
CGestorDeclaraciones& InstalaNelvar(CRentaApp& app);

/// The program's tables of dialogs, which the detail cells, the selection edits and the pages open.
AperturaDetalle AperturaDialogosNelvar();
