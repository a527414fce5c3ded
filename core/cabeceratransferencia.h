#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

/// Header of one declaration in a transfer file: 68 little-endian bytes.
///   0  key, 50 characters blank-padded    50, 51  zero
///   52 kind as a 32-bit integer           56..61  zero
///   62 currency letter ('P' or 'E')       63  zero
///   64 liqui311 as a 32-bit integer
struct CabeceraTransferencia {
    static constexpr std::size_t kTamanio = 68;
    static constexpr std::size_t kClave = 0;
    static constexpr std::size_t kLargoClave = 50;
    static constexpr std::size_t kTipo = 52;
    static constexpr std::size_t kMoneda = 62;
    static constexpr std::size_t kLiqui311 = 64;

    std::array<unsigned char, kTamanio> bytes{};

    void limpia() { bytes.fill(0); }

    /// Puts the first 50 characters of `clave`, blank-padded, and clears bytes 50 and 51.
    void ponClave(const std::string& clave)
    {
        for (std::size_t i = 0; i < kLargoClave; ++i)
            bytes[kClave + i] = i < clave.size() ? static_cast<unsigned char>(clave[i]) : ' ';
        bytes[50] = 0;
        bytes[51] = 0;
    }
    /// The 50 key characters as stored (blank-padded).
    std::string clave() const { return std::string(reinterpret_cast<const char*>(bytes.data() + kClave), kLargoClave); }

    std::int32_t tipo() const { return leeEntero(kTipo); }
    void ponTipo(std::int32_t tipo) { ponEntero(kTipo, tipo); }
    char moneda() const { return static_cast<char>(bytes[kMoneda]); }
    void ponMoneda(char letra) { bytes[kMoneda] = static_cast<unsigned char>(letra); }
    std::int32_t liqui311() const { return leeEntero(kLiqui311); }
    void ponLiqui311(std::int32_t valor) { ponEntero(kLiqui311, valor); }

private:
    std::int32_t leeEntero(std::size_t desde) const
    {
        std::uint32_t u = 0;
        for (int i = 3; i >= 0; --i)
            u = (u << 8) | bytes[desde + static_cast<std::size_t>(i)];
        std::int32_t v;
        std::memcpy(&v, &u, sizeof v);
        return v;
    }
    void ponEntero(std::size_t desde, std::int32_t valor)
    {
        std::uint32_t u;
        std::memcpy(&u, &valor, sizeof u);
        for (std::size_t i = 0; i < 4; ++i)
            bytes[desde + i] = static_cast<unsigned char>(u >> (8 * i));
    }
};
