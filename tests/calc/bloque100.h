#pragma once

// Zeroed income-tax block for the step tests: records addressed by their block offsets,
// fields patched by their record offsets.

#include <calc/comun.h>
#include <calc/liquidor.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace prueba100 {

namespace r = registros::r100;

class Bloque100 {
public:
    Bloque100() : m_datos(r::TamanoBloque, 0) {}

    unsigned char* operator[](const registros::Registro& registro) { return m_datos.data() + registro.offset; }

    const std::vector<unsigned char>& datos() const { return m_datos; }

    // Records by name, as the steps take them.
    void* a() { return (*this)[r::DatosApartadoA]; }
    void* b() { return (*this)[r::DatosApartadoB]; }
    void* c() { return (*this)[r::DatosApartadoC]; }
    void* d() { return (*this)[r::DatosApartadoD]; }
    void* e1() { return (*this)[r::DatosApartadoE1]; }
    void* e2() { return (*this)[r::DatosApartadoE2]; }
    void* e3() { return (*this)[r::DatosApartadoE3]; }
    void* e4() { return (*this)[r::DatosApartadoE4]; }
    void* e5() { return (*this)[r::DatosApartadoE5]; }
    void* f1() { return (*this)[r::DatosApartadoF1]; }
    void* f2() { return (*this)[r::DatosApartadoF2]; }
    void* f3() { return (*this)[r::DatosApartadoF3]; }
    void* f4() { return (*this)[r::DatosApartadoF4]; }
    void* g1() { return (*this)[r::DatosApartadoG1]; }
    void* g2() { return (*this)[r::DatosApartadoG2]; }
    void* g3() { return (*this)[r::DatosApartadoG3]; }
    void* h() { return (*this)[r::DatosApartadoH]; }
    void* i() { return (*this)[r::DatosApartadoI]; }
    void* j() { return (*this)[r::DatosApartadoJ]; }
    void* k() { return (*this)[r::DatosApartadoK]; }
    void* l() { return (*this)[r::DatosApartadoL]; }
    void* liq() { return (*this)[r::DatosLiquidacion]; }
    void* personales() { return (*this)[r::DatosPersonales]; }
    void* familiares() { return (*this)[r::DatosFamiliares]; }

private:
    std::vector<unsigned char> m_datos;
};

inline void pon(void* rec, std::size_t off, double v) { escribeDouble(rec, off, v); }
inline void ponByte(void* rec, std::size_t off, unsigned char v) { escribeByte(rec, off, v); }
inline void ponTexto(void* rec, std::size_t off, const char* texto)
{
    std::memcpy(static_cast<unsigned char*>(rec) + off, texto, std::strlen(texto));
}
inline void ponVector(void* rec, std::size_t off, std::array<double, 5> v)
{
    VectorMiembros m;
    for (int i = 0; i < 5; ++i)
        m[i] = v[static_cast<std::size_t>(i)];
    escribeVector(rec, off, m);
}
inline double lee(const void* rec, std::size_t off) { return leeDouble(rec, off); }

inline std::array<double, 5> vector(const void* rec, std::size_t off)
{
    const VectorMiembros v = leeVector(rec, off);
    return {v[0], v[1], v[2], v[3], v[4]};
}

/// Member vector of the record compared slot by slot.
inline ::testing::AssertionResult vectorIgual(const void* rec, std::size_t off, std::array<double, 5> esperado)
{
    const auto v = vector(rec, off);
    for (std::size_t i = 0; i < 5; ++i) {
        if (v[i] != esperado[i]) {
            return ::testing::AssertionFailure()
                   << "vector at " << off << " slot " << i << ": " << v[i] << " instead of " << esperado[i] << " ("
                   << v[0] << ", " << v[1] << ", " << v[2] << ", " << v[3] << ", " << v[4] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace prueba100
