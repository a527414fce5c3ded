#pragma once

#include <cstdint>

/// The activity chosen from the catalogue (texts Windows-1252, zero-terminated).
class CDatosIae {
public:
    std::int32_t id_iae = 0;
    char cod_sector[33] = {};
    char descripcio[86] = {};
    char epigrafe[9] = {};  ///< the first five characters of the epigraph the user chose
    std::int32_t iva_op = 0;
};
