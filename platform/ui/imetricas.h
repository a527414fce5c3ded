#pragma once

#include <QRect>

/// Device metrics the program sizes its windows and pages by.
class IMetricas {
public:
    virtual ~IMetricas() = default;
    virtual int AnchoPantalla() = 0;
    /// Width of a vertical scroll bar.
    virtual int AnchoBarraDesplazamiento() = 0;
    /// The work area of the desktop.
    virtual QRect Escritorio() = 0;
    /// Window border sizes (the maximised position is minus these).
    virtual int BordeX() = 0;
    virtual int BordeY() = 0;
};
