#pragma once

#include <pages/renta/listaactividades.h>

/// Companion list of page 204: the list of pages 203 and 204 with the design of page 204.
class ORD004ControlList : public ListaActividades {
public:
    ORD004ControlList();
};
