#pragma once

#include <pages/renta/paginaactividades.h>

/// Page 204: the activity sections of record DatosApartadoE2, with the three groups of DatosApartadoE3.
class ORD004 : public PaginaActividades {
public:
    ORD004();
};
