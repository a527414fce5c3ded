#pragma once

#include <string>

class QWidget;

/// Who runs the calculator for the edits: a window above them (the main frame) declares it.
class IServicioCalculadora {
public:
    virtual ~IServicioCalculadora() = default;
    /// Runs the calculator modally over `padre`; `numerico` enables copying the result. 1 with the
    /// result text on "&Copiar resultado", 0 on "&Salir".
    virtual int EjecutaCalculadora(QWidget* padre, int numerico, std::string* resultado) = 0;
};
