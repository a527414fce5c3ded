#pragma once

#include <pages/listarenta.h>

/// Companion list of page 202: every cell bound by its table; no row lists, no print marks.
class ORD002ControlList : public ListaRenta {
public:
    std::span<const EnlaceCampos> TablaEnlaces() const override;
};
