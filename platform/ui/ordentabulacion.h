#pragma once

#include <vector>

class QWidget;

/// The cells of a table's records, each record in the order its cells are filled.
using RegistrosTabla = std::vector<std::vector<QWidget*>>;

/// Chains the tab stops among the direct children of `ventana` in reading order: row by row, left
/// to right (two widgets are on one row when their heights overlap by half the lower one's). The
/// cells of `registros` are visited record after record, each record's cells in their order, in the
/// places that reading order gives the table's cells: a table laid out with its records side by
/// side is filled one record at a time. The chain ends with `siguen` (controls of the window around
/// `ventana` that come after it, such as a sheet's buttons after its page). A window that has not
/// placed its focus yet still opens on the control the window system gave it before (its table's
/// first stop): the round starts there.
void OrdenaTabulacion(QWidget* ventana, const RegistrosTabla& registros = {}, const std::vector<QWidget*>& siguen = {});

/// Chains the tab stops of `ventana` in the order of `controles` (a dialog's controls in its
/// template's order, each with the stops inside it), then any other stop among its direct children in
/// reading order; the cells of `registros` are visited record after record in the places the table's
/// cells take, and the round starts as OrdenaTabulacion's does.
void OrdenaTabulacionPlantilla(QWidget* ventana, const std::vector<QWidget*>& controles,
                               const RegistrosTabla& registros = {});

/// Where a dialog opens when its set-up leaves the focus to the window system: the first stop of
/// the chain OrdenaTabulacionPlantilla makes (the template's order, the table's first cell in its
/// place) that is enabled and shown. Null when there is none.
QWidget* PrimeraParadaPlantilla(QWidget* ventana, const std::vector<QWidget*>& controles,
                                const RegistrosTabla& registros = {});
