#pragma once

#include <functional>

class CEditEx;
class QToolButton;

/// The square "..." button (id 123) just right of `edit`, in the edit's parent: the edit is
/// narrowed by its height first. None for a read-only edit or one without a parent (null). The
/// button goes with the edit.
QToolButton* CreaBotonPuntos(CEditEx& edit, std::function<void()> alPulsar);
