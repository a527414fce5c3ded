#pragma once

#include <QList>
#include <QString>

#include <platform/ui/texto.h>

#include <map>
#include <string>
#include <vector>

class QAction;
class QWidget;

/// The items of one menu or window that can carry a mnemonic, each with its text as shown there:
/// item -> text. An item is named by its place, which is the same in every language.
using ElementosMnemonico = std::map<std::string, QString>;
/// Every menu and window looked at: its name -> its items.
using GruposMnemonicos = std::map<std::string, ElementosMnemonico>;

/// The underlined letter of `texto` in lower case (the character after the first lone '&'), or
/// none; "&&" shows an ampersand.

/// A menu's items under `nombre`, and each pop-up's items under `nombre` and its place.
void AnadeMenu(GruposMnemonicos& grupos, const std::string& nombre, const QList<QAction*>& acciones);

/// What the window of `ventana` shows with a mnemonic: buttons, check marks and option buttons,
/// group frames, tabs and the labels that lead to a control.
void AnadeVentana(GruposMnemonicos& grupos, const std::string& nombre, QWidget& ventana);

/// Each pair of items of a menu or window of `traducido` that share a letter while their
/// Castellano texts in `castellano` do not, as "window: text | text (letter)"; and each menu or
/// window of `traducido` that the Castellano walk did not see.
std::vector<std::string> MnemonicosNuevos(const GruposMnemonicos& castellano, const GruposMnemonicos& traducido);
