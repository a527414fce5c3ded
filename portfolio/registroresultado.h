#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pradel {

// One gain or loss of the gains run: a 72-byte little-endian record of the result files.
struct RegistroResultado {
    static constexpr size_t kTamano = 72;

    std::string descripcion;  // Windows-1252, at most 15 characters kept
    double titulos = 0;
    double valorTransmision = 0;
    double valorAdquisicion = 0;
    char signo = '-';              // 'I' gain, 'D' loss, '-' neither
    int32_t periodo = 0;           // started years held
    std::string fechaTransmision;  // DDMMYYYY
    std::string fechaAdquisicion;  // DDMMYYYY

    // Field by field at the fixed offsets; filler bytes are zero.
    std::array<unsigned char, kTamano> Serializa() const;
    static RegistroResultado Deserializa(const unsigned char* bytes);
    bool operator==(const RegistroResultado&) const = default;
};

}  // namespace pradel
