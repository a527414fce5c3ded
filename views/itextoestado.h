#pragma once

/// A page view that shows the text of its current field in the status bar.
class ITextoEstado {
public:
    virtual ~ITextoEstado() = default;
    virtual int CampoActual() = 0;
    virtual void MuestraTextoEstado(int campo, int modo) = 0;
};
