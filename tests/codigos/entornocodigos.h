#pragma once

#include "entornoedits.h"

#include <string>

/// An edit test over the code tables of the reference database (built once from data/datlocal
/// into a private folder) with the settings in a private folder too.
struct EntornoCodigos : EntornoEdits {
    EntornoCodigos();
    ~EntornoCodigos();
    /// A descriptor of `validacion` over table `tabla` ("INGDEVUE.TAB"), bound at `desplazamiento`.
    ControlDescriptor* Lista(const char* validacion, const char* tabla, int desplazamiento = 0);
    /// The private settings folder, ending in '/'.
    static std::string CarpetaAjustes();
};
