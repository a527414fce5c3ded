/*
 * Keeps a whole declaration as one flat array of bytes, in which a test writes amounts, runs a
 * calculation step and reads the results back. A field is reached by adding the record's offset
 * and the field's own offset to the start of the array, with no bounds check. The step methods
 * pass addresses inside this same array, so what one step leaves there is the input of the next.
 * The order of the steps is left to the test: no method here runs an earlier step first.
 */
#pragma once

// A zeroed income-tax block for the tests of the calculation steps, with its fields reached
// by record and offset.

#include <calc/bloquedatos100.h>
#include <calc/liquidor.h>

#include <array>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace prueba {

// A copy of five consecutive amounts of a record; the index must be 0 to 4, as nothing checks it.
struct Vector5 {
    double v[5] = {0, 0, 0, 0, 0};
    double operator[](int i) const { return v[i]; }
};

class Declaracion {
public:
    // A default-initialized std::array of bytes has undetermined contents, so the fill is what
    // makes each test start from an empty declaration.
    Declaracion() { m_bloque.fill(0); }

    // The address points into this object and is valid only as long as it lives; a copy of the
    // object has its own bytes at other addresses.
    unsigned char* reg(const Registro& registro) { return m_bloque.data() + registro.offset; }
    unsigned char* bloque() { return m_bloque.data(); }
    std::array<unsigned char, BloqueDatos100::kTamanio>& bytes() { return m_bloque; }

    void ponDouble(const Registro& registro, std::size_t off, double v)
    {
        // Copied byte by byte because the array promises no alignment for double, so a cast
        // pointer could not be used at any offset.
        std::memcpy(reg(registro) + off, &v, sizeof v);
    }
    double leeDouble(const Registro& registro, std::size_t off)
    {
        double v;
        std::memcpy(&v, reg(registro) + off, sizeof v);
        return v;
    }
    // Fills slots from 0 on, 8 bytes apart: two values at offset 16 go to 16 and 24, and the slots
    // after them keep what they had.
    void ponVector(const Registro& registro, std::size_t off, std::initializer_list<double> slots)
    {
        std::size_t i = 0;
        for (double s : slots)
            ponDouble(registro, off + 8 * i++, s);
    }
    /// Same amount in slot 0 and in the slot of the given member code (2 to 5).
    void ponMiembro(const Registro& registro, std::size_t off, int codigo, double v)
    {
        // Codes count from 1 and slots from 0: code 3 writes slot 2, at off + 16. Code 1 would
        // just write slot 0 twice.
        ponDouble(registro, off, v);
        ponDouble(registro, off + 8 * static_cast<std::size_t>(codigo - 1), v);
    }
    // The 40 bytes are copied out, so a vector taken before a step can be compared with the one
    // after it.
    Vector5 vector(const Registro& registro, std::size_t off)
    {
        Vector5 r;
        std::memcpy(r.v, reg(registro) + off, sizeof r.v);
        return r;
    }
    // Here the slot counts from 0, so the amount of member code 3 is read with s = 2.
    double slot(const Registro& registro, std::size_t off, int s)
    {
        return leeDouble(registro, off + 8 * static_cast<std::size_t>(s));
    }
    /// A row: member code byte at the row's start, amount at `offImporte`.
    void ponFila(const Registro& registro, std::size_t fila, int codigo, std::size_t offImporte, double importe)
    {
        // The amount's offset counts from the row, not from the record: a row at 104 with its
        // amount at 8 writes at 112.
        reg(registro)[fila] = static_cast<unsigned char>(codigo);
        ponDouble(registro, fila + offImporte, importe);
    }
    void ponByte(const Registro& registro, std::size_t off, unsigned char v) { reg(registro)[off] = v; }
    void ponTexto(const Registro& registro, std::size_t off, const char* texto)
    {
        // The terminator is not copied, so a shorter text leaves the rest of the field as it was.
        std::memcpy(reg(registro) + off, texto, std::strlen(texto));
    }

    // The steps, over this block's records.
    void calculaI(int paso)
    {
        // Every argument is a bare record address, so the compiler cannot notice two of them
        // swapped; the order has to follow the declaration of the step.
        Calculos100I(reg(DatosApartadoI::Posicion), reg(DatosApartadoA::Posicion), reg(DatosApartadoB::Posicion),
                     reg(DatosApartadoC::Posicion), reg(DatosApartadoD::Posicion), reg(DatosApartadoH::Posicion),
                     reg(DatosApartadoE1::Posicion), reg(DatosApartadoE2::Posicion), reg(DatosApartadoE3::Posicion),
                     reg(DatosApartadoE4::Posicion), reg(DatosApartadoE5::Posicion), reg(DatosApartadoF1::Posicion),
                     reg(DatosApartadoF2::Posicion), reg(DatosApartadoF3::Posicion), reg(DatosApartadoF4::Posicion),
                     reg(DatosApartadoG3::Posicion), reg(DatosApartadoK::Posicion), reg(DatosPersonales::Posicion),
                     paso);
    }
    void calculaJ()
    {
        Calculos100J(reg(DatosApartadoJ::Posicion), reg(DatosApartadoH::Posicion), reg(DatosApartadoI::Posicion), -1);
    }
    void calculaL(int paso)
    {
        Calculos100L(reg(DatosApartadoL::Posicion), reg(DatosApartadoI::Posicion), reg(DatosApartadoJ::Posicion),
                     reg(DatosPersonales::Posicion), paso);
    }
    void calculaM(int paso)
    {
        Calculos100M(reg(DatosApartadoM::Posicion), reg(DatosApartadoI::Posicion), reg(DatosLiquidacion::Posicion),
                     reg(DatosApartadoJ::Posicion), paso);
    }
    // The result goes to the caller's memory, outside the block, which must be large enough for
    // all the step writes.
    int calculaM4(int paso, double* resultado)
    {
        return Calculos100M4(reg(DatosApartadoM4::Posicion), reg(DatosApartadoM::Posicion),
                             reg(DatosApartadoK::Posicion), reg(DatosLiquidacion::Posicion),
                             reg(DatosApartadoC::Posicion), reg(DatosApartadoE2::Posicion),
                             reg(DatosApartadoL::Posicion), resultado, paso);
    }
    void calculaN()
    {
        Calculos100N(reg(DatosApartadoN::Posicion), reg(DatosPersonales::Posicion), reg(DatosApartadoJ::Posicion),
                     reg(DatosFamiliares::Posicion), reg(DatosApartadoD::Posicion), reg(DatosApartadoM::Posicion),
                     reg(DatosApartadoE1::Posicion), reg(DatosApartadoE2::Posicion), reg(DatosApartadoE4::Posicion),
                     reg(DatosApartadoE5::Posicion), reg(DatosApartadoB::Posicion), reg(DatosApartadoI::Posicion),
                     reg(DatosApartadoA::Posicion), reg(DatosApartadoF1::Posicion), reg(DatosApartadoC::Posicion),
                     reg(DatosLiquidacion::Posicion), reg(DatosApartadoG3::Posicion), -1);
    }
    /// Step of the liquidation; `liquidacion` and `apartadoM` replace the block's own records
    /// when given (scratch copies).
    void calculaLI3(int paso, unsigned char* liquidacion = nullptr, unsigned char* apartadoM = nullptr)
    {
        // Only these two records can be replaced. The others are still the block's own, so a
        // scratch run reads the same sections as a normal one.
        Calculos100LI3(liquidacion ? liquidacion : reg(DatosLiquidacion::Posicion), reg(DatosApartadoF1::Posicion),
                       apartadoM ? apartadoM : reg(DatosApartadoM::Posicion), reg(DatosApartadoI::Posicion),
                       reg(DatosApartadoL::Posicion), reg(DatosApartadoJ::Posicion), reg(DatosApartadoN::Posicion),
                       reg(DatosApartadoC::Posicion), reg(DatosApartadoE1::Posicion), reg(DatosApartadoE2::Posicion),
                       reg(DatosApartadoE4::Posicion), reg(DatosApartadoE5::Posicion), reg(DatosFamiliares::Posicion),
                       reg(DatosApartadoA::Posicion), reg(DatosApartadoB::Posicion), reg(DatosApartadoD::Posicion),
                       reg(DatosApartadoE3::Posicion), reg(DatosApartadoF2::Posicion), reg(DatosApartadoF3::Posicion),
                       reg(DatosApartadoF4::Posicion), reg(DatosApartadoG3::Posicion), paso);
    }

private:
    std::array<unsigned char, BloqueDatos100::kTamanio> m_bloque;
};

}  // namespace prueba
