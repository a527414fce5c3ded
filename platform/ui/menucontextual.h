#pragma once

#include <functional>

class QAction;
class QMenu;
class QObject;
class QPoint;

/// When `accion` is chosen, `comando` runs on `destino` once the menu has closed and the event that
/// chose it is over: a message or dialog the command shows then outlives no menu, and the keys the
/// user answers it with reach no menu. Nothing runs when `destino` has gone meanwhile.
void AlElegir(QAction* accion, QObject* destino, std::function<void()> comando);

/// The same for every command of `menu` (the command id is its action's data), those added later too.
void AlElegirComando(QMenu* menu, QObject* destino, std::function<void(int)> comando);

/// Shows `menu` at `global` as a context menu, which goes once it has closed.
void MuestraMenuContextual(QMenu* menu, const QPoint& global);
