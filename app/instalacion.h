#pragma once

#include <dialogs/base/aperturadetalle.h>

class CGestorDeclaraciones;
class CRentaApp;

/// The program's detail dialogs: the housing sheet, the declared cell dialogs and those with
/// classes of their own, by registry entry; run modally.
AperturaDetalle AperturaDetalleNelvar();

/// Wires the income-tax and wealth-tax program on `app`, as `main` runs it: the window classes
/// (main frame, child frame, view), the transfer commands 2039 and 2046, and the declarations
/// manager with its sections bar, its page classes and the family-data wizard. The application owns the manager; the reference is for callers
/// that drive it further (tests).
CGestorDeclaraciones& InstalaNelvar(CRentaApp& app);
