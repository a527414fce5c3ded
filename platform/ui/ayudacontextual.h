#pragma once

#include <functional>

class QWidget;

/// Context-help mode: a help cursor until the user clicks a window (or presses Escape);
/// the clicked window's help context then goes to `abre`. A window's context is its
/// "contextoAyuda" property or its parents'; without one `porDefecto` answers. The mode belongs to
/// the newest windows context.
namespace ayudacontextual {
void Inicia(std::function<int()> porDefecto, std::function<void(int)> abre);
bool Activa();
/// The help context of `w` as the mode would find it (0 when none).
int ContextoDe(QWidget* w);
}  // namespace ayudacontextual
