#pragma once

#include <cstddef>
#include <string>

/// `digitos` with a point between thousands, as the amount cells show them.
inline std::string Agrupado(const std::string& digitos)
{
    std::string r;
    for (std::size_t i = 0; i < digitos.size(); ++i) {
        if (i > 0 && (digitos.size() - i) % 3 == 0)
            r += '.';
        r += digitos[i];
    }
    return r;
}
