/*
 * Gives the calculation tests a block to fill, the steps to run on it and the means to compare
 * results. A test patches fields through `pon` and its variants, hands the record pointers of
 * Bloque100 to the steps, and reads what they wrote with `lee`, `vector` or `vectorIgual`. The
 * records lie in one buffer, so the order of the steps decides what a later one sees;
 * `ejecutaSecciones` fixes that order.
 */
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

    // The pointer stays good while the block lives, because the vector gets its full size in the
    // constructor and is not resized afterwards.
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
    // Copies without the closing null. Bytes behind a shorter text keep their old value, which in
    // a new block is zero.
    std::memcpy(static_cast<unsigned char*>(rec) + off, texto, std::strlen(texto));
}
inline void ponVector(void* rec, std::size_t off, std::array<double, 5> v)
{
    // Slot 0 is the family unit, 1 the declarant, 2 the spouse, and 3 and 4 the children.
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
        // Exact comparison with no tolerance, so expected values must be given as the step rounds
        // them. The first differing slot ends the loop, but the message prints all five.
        if (v[i] != esperado[i]) {
            return ::testing::AssertionFailure()
                   << "vector at " << off << " slot " << i << ": " << v[i] << " instead of " << esperado[i] << " ("
                   << v[0] << ", " << v[1] << ", " << v[2] << ", " << v[3] << ", " << v[4] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// The income steps of sections A to H in the order of the document's full calculation.
inline void ejecutaSecciones(Bloque100& b)
{
    // Section A runs first although it receives the records of D, E and G3: it sees what the test
    // put there, not what the later steps produce.
    Calculos100A(b.a(), b.d(), b.b(), b.e1(), b.e2(), b.e4(), b.e5(), b.g3(), b.liq(), b.personales(), b.e3(), b.c(),
                 b.f1(), b.f2(), b.f3(), b.f4(), -1);
    // Step 7 comes before step 6, so the list must not be sorted.
    for (int paso : {1, 2, 3, 4, 5, 7, 6})
        Calculos100B(b.b(), b.liq(), paso);
    Calculos100C(b.c(), b.f1(), b.f2(), b.f3(), b.f4(), b.liq(), 1);
    Calculos100D(b.d(), b.liq(), -1);
    for (int paso : {1, 2, 3, 4})
        Calculos100E(b.e1(), b.e2(), b.e3(), b.e4(), b.e5(), paso);
    Calculos100E5(b.e1(), b.e2(), b.e3(), b.e4(), b.e5(), 5);
    // Runs after A to E, whose records it receives; this sequence has no steps 1 and 4.
    for (int paso : {2, 3, 5})
        Calculos100F(b.c(), b.f1(), b.f2(), b.f3(), b.f4(), b.a(), b.b(), b.d(), b.e1(), b.e2(), b.e3(), b.e4(), b.e5(),
                     b.i(), b.g3(), b.liq(), b.l(), b.j(), paso);
    for (int paso : {1, 2, 3})
        Calculos100G1(b.g1(), b.liq(), paso);
    for (int paso = 1; paso <= 5; ++paso)
        Calculos100G2(b.g2(), paso);
    // Runs after G1 and G2, whose records it receives.
    Calculos100G3(b.g3(), b.g1(), b.g2(), b.l(), b.k(), b.b(), b.j(), b.i(), -1);
    Calculos100H(b.h(), b.personales(), b.familiares(), 1);
    Calculos100H(b.h(), b.personales(), b.familiares(), 2);
}

}  // namespace prueba100
