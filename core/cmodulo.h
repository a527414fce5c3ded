#pragma once

#include <cstdint>

/// One module of a business activity: its id, the amount per unit and its texts (Windows-1252,
/// zero-terminated, cut to the sizes of the arrays).
class CModulo {
public:
    std::int32_t id_modulo = 0;
    double importe = 0.0;
    char des_larga[44] = {};
    char des_corta[26] = {};
    char des_a_15[16] = {};
    char uni_larga[24] = {};
    char uni_corta[18] = {};  ///< at most 10 characters are read
};
