#pragma once

#include <memory>
#include <optional>

/// The toggles of the three lock keys; a key the window system says nothing of has none.
struct EstadoBloqueos {
    std::optional<bool> mayusculas;
    std::optional<bool> numerico;
    std::optional<bool> desplazamiento;
};

/// Where the state of the lock keys comes from.
class IEstadoTeclas {
public:
    virtual ~IEstadoTeclas() = default;
    virtual EstadoBloqueos Lee() = 0;
};

/// The window system's: under X11 its keyboard extension's indicators "Caps Lock", "Num Lock" and
/// "Scroll Lock"; without a window system that tells them (offscreen, Wayland), null.
std::unique_ptr<IEstadoTeclas> EstadoTeclasSistema();
