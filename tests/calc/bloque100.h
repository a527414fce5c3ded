#pragma once

// Zeroed income-tax block for the step tests: records addressed by their block offsets,
// fields patched by their record offsets.

#include <calc/bloquedatos100.h>
#include <calc/comun.h>
#include <calc/liquidor.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace prueba100 {

class Bloque100 {
public:
    Bloque100() : m_datos(BloqueDatos100::kTamanio, 0) {}

    unsigned char* operator[](const Registro& registro) { return m_datos.data() + registro.offset; }

    const std::vector<unsigned char>& datos() const { return m_datos; }

    // Records by name, as the steps take them.
    void* a() { return (*this)[DatosApartadoA::Posicion]; }
    void* b() { return (*this)[DatosApartadoB::Posicion]; }
    void* c() { return (*this)[DatosApartadoC::Posicion]; }
    void* d() { return (*this)[DatosApartadoD::Posicion]; }
    void* e1() { return (*this)[DatosApartadoE1::Posicion]; }
    void* e2() { return (*this)[DatosApartadoE2::Posicion]; }
    void* e3() { return (*this)[DatosApartadoE3::Posicion]; }
    void* e4() { return (*this)[DatosApartadoE4::Posicion]; }
    void* e5() { return (*this)[DatosApartadoE5::Posicion]; }
    void* f1() { return (*this)[DatosApartadoF1::Posicion]; }
    void* f2() { return (*this)[DatosApartadoF2::Posicion]; }
    void* f3() { return (*this)[DatosApartadoF3::Posicion]; }
    void* f4() { return (*this)[DatosApartadoF4::Posicion]; }
    void* g1() { return (*this)[DatosApartadoG1::Posicion]; }
    void* g2() { return (*this)[DatosApartadoG2::Posicion]; }
    void* g3() { return (*this)[DatosApartadoG3::Posicion]; }
    void* h() { return (*this)[DatosApartadoH::Posicion]; }
    void* i() { return (*this)[DatosApartadoI::Posicion]; }
    void* j() { return (*this)[DatosApartadoJ::Posicion]; }
    void* k() { return (*this)[DatosApartadoK::Posicion]; }
    void* l() { return (*this)[DatosApartadoL::Posicion]; }
    void* liq() { return (*this)[DatosLiquidacion::Posicion]; }
    void* personales() { return (*this)[DatosPersonales::Posicion]; }
    void* familiares() { return (*this)[DatosFamiliares::Posicion]; }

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
