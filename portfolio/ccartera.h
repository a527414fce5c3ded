#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pradel {

// One holder in memory; marca is the row's bookmark in the holders recordset.
struct CCartera {
    int32_t IdTitular = 0;
    std::string Nombre;
    std::optional<int64_t> marca;
};

}  // namespace pradel
