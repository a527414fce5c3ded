#pragma once

#include <string>
#include <vector>

class CDialog;
class QListWidget;

/// What the export and import lists share: the multiple-selection list in place of control
/// `id`, OK following the selection, the "select all" box 605, a double click acting as OK, and
/// the OK and Cancel buttons with their icons.
namespace listatransferencia {

QListWidget* CreaLista(CDialog& dialogo, int id);
void Rellena(QListWidget* lista, const std::vector<std::string>& lineas1252);
void PonIconos(CDialog& dialogo);
std::vector<int> Seleccionadas(const QListWidget* lista);
/// Box 605 pressed: select every line or none; OK enabled exactly when it is checked.
void SeleccionaTodas(CDialog& dialogo, QListWidget* lista);

}  // namespace listatransferencia
