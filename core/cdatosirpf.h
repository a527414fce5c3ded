#pragma once

#include <core/cmodulo.h>

#include <cstdint>
#include <memory>
#include <vector>

/// A list of modules in the order their rows were read; the list owns them.
using ListaModulos = std::vector<std::unique_ptr<CModulo>>;

/// The income-tax modules of an activity and its limits. The list is absent when the activity has
/// no module rows (the limits alone may still be present).
class CDatosIrpf {
public:
    std::unique_ptr<ListaModulos> modulos;
    double max_import = 0.0;  ///< amount above which the excess corrector applies
    std::int32_t max_person = 0;
};
