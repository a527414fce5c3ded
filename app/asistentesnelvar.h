#pragma once

#include <wizards/cdatosfam.h>

#include <functional>

class CDialogoDeclarado;

/// The death-information dialog (239) as the family-data sheet runs it: over a copy of the personal
/// record; after Aceptar the record goes back and, when the user agreed to leave the deceased out
/// of an existing declaration, the family data that no longer apply are cleared in it and the
/// sheet's basic data count as changed. Nothing changes on Cancel. `ejecuta` runs the dialog
/// (none: modally).
CDatosFam::AperturaFallecimiento AperturaFallecimientoNelvar(std::function<int(CDialogoDeclarado&)> ejecuta = {});
