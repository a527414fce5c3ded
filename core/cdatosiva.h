#pragma once

#include <core/cdatosirpf.h>

/// The VAT modules of an activity, its percentage and its minimum quota. The list is absent when
/// the activity has no module rows.
class CDatosIva {
public:
    std::unique_ptr<ListaModulos> modulos;
    double porcentaje = 0.0;
    double cuota = 0.0;
};
