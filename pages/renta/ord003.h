#pragma once

#include <pages/renta/paginaactividades.h>

/// Page 203: the activity sections of record DatosApartadoE1.
class ORD003 : public PaginaActividades {
public:
    ORD003();
};
