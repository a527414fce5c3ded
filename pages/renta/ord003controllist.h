#pragma once

#include <pages/renta/listaactividades.h>

/// Companion list of page 203: the list of pages 203 and 204 with the design of page 203.
class ORD003ControlList : public ListaActividades {
public:
    ORD003ControlList();
};
