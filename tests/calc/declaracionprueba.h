#pragma once

// A zeroed income-tax block for the tests of the calculation steps, with its fields reached
// by record and offset.

#include <calc/liquidor.h>

#include <array>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace prueba {

namespace r = registros::r100;

struct Vector5 {
    double v[5] = {0, 0, 0, 0, 0};
    double operator[](int i) const { return v[i]; }
};

class Declaracion {
public:
    Declaracion() { m_bloque.fill(0); }

    unsigned char* reg(const registros::Registro& registro) { return m_bloque.data() + registro.offset; }
    unsigned char* bloque() { return m_bloque.data(); }
    std::array<unsigned char, r::TamanoBloque>& bytes() { return m_bloque; }

    void ponDouble(const registros::Registro& registro, std::size_t off, double v)
    {
        std::memcpy(reg(registro) + off, &v, sizeof v);
    }
    double leeDouble(const registros::Registro& registro, std::size_t off)
    {
        double v;
        std::memcpy(&v, reg(registro) + off, sizeof v);
        return v;
    }
    void ponVector(const registros::Registro& registro, std::size_t off, std::initializer_list<double> slots)
    {
        std::size_t i = 0;
        for (double s : slots)
            ponDouble(registro, off + 8 * i++, s);
    }
    /// Same amount in slot 0 and in the slot of the given member code (2 to 5).
    void ponMiembro(const registros::Registro& registro, std::size_t off, int codigo, double v)
    {
        ponDouble(registro, off, v);
        ponDouble(registro, off + 8 * static_cast<std::size_t>(codigo - 1), v);
    }
    Vector5 vector(const registros::Registro& registro, std::size_t off)
    {
        Vector5 r;
        std::memcpy(r.v, reg(registro) + off, sizeof r.v);
        return r;
    }
    double slot(const registros::Registro& registro, std::size_t off, int s)
    {
        return leeDouble(registro, off + 8 * static_cast<std::size_t>(s));
    }
    /// A row: member code byte at the row's start, amount at `offImporte`.
    void ponFila(const registros::Registro& registro, std::size_t fila, int codigo, std::size_t offImporte,
                 double importe)
    {
        reg(registro)[fila] = static_cast<unsigned char>(codigo);
        ponDouble(registro, fila + offImporte, importe);
    }
    void ponByte(const registros::Registro& registro, std::size_t off, unsigned char v) { reg(registro)[off] = v; }
    void ponTexto(const registros::Registro& registro, std::size_t off, const char* texto)
    {
        std::memcpy(reg(registro) + off, texto, std::strlen(texto));
    }

    // The steps, over this block's records.
    void calculaI(int paso)
    {
        Calculos100I(reg(r::DatosApartadoI), reg(r::DatosApartadoA), reg(r::DatosApartadoB), reg(r::DatosApartadoC),
                     reg(r::DatosApartadoD), reg(r::DatosApartadoH), reg(r::DatosApartadoE1), reg(r::DatosApartadoE2),
                     reg(r::DatosApartadoE3), reg(r::DatosApartadoE4), reg(r::DatosApartadoE5), reg(r::DatosApartadoF1),
                     reg(r::DatosApartadoF2), reg(r::DatosApartadoF3), reg(r::DatosApartadoF4), reg(r::DatosApartadoG3),
                     reg(r::DatosApartadoK), reg(r::DatosPersonales), paso);
    }
    void calculaJ() { Calculos100J(reg(r::DatosApartadoJ), reg(r::DatosApartadoH), reg(r::DatosApartadoI), -1); }
    void calculaL(int paso)
    {
        Calculos100L(reg(r::DatosApartadoL), reg(r::DatosApartadoI), reg(r::DatosApartadoJ), reg(r::DatosPersonales),
                     paso);
    }
    void calculaM(int paso)
    {
        Calculos100M(reg(r::DatosApartadoM), reg(r::DatosApartadoI), reg(r::DatosLiquidacion), reg(r::DatosApartadoJ),
                     paso);
    }
    int calculaM4(int paso, double* resultado)
    {
        return Calculos100M4(reg(r::DatosApartadoM4), reg(r::DatosApartadoM), reg(r::DatosApartadoK),
                             reg(r::DatosLiquidacion), reg(r::DatosApartadoC), reg(r::DatosApartadoE2),
                             reg(r::DatosApartadoL), resultado, paso);
    }
    void calculaN()
    {
        Calculos100N(reg(r::DatosApartadoN), reg(r::DatosPersonales), reg(r::DatosApartadoJ), reg(r::DatosFamiliares),
                     reg(r::DatosApartadoD), reg(r::DatosApartadoM), reg(r::DatosApartadoE1), reg(r::DatosApartadoE2),
                     reg(r::DatosApartadoE4), reg(r::DatosApartadoE5), reg(r::DatosApartadoB), reg(r::DatosApartadoI),
                     reg(r::DatosApartadoA), reg(r::DatosApartadoF1), reg(r::DatosApartadoC), reg(r::DatosLiquidacion),
                     reg(r::DatosApartadoG3), -1);
    }
    /// Step of the liquidation; `liquidacion` and `apartadoM` replace the block's own records
    /// when given (scratch copies).
    void calculaLI3(int paso, unsigned char* liquidacion = nullptr, unsigned char* apartadoM = nullptr)
    {
        Calculos100LI3(liquidacion ? liquidacion : reg(r::DatosLiquidacion), reg(r::DatosApartadoF1),
                       apartadoM ? apartadoM : reg(r::DatosApartadoM), reg(r::DatosApartadoI), reg(r::DatosApartadoL),
                       reg(r::DatosApartadoJ), reg(r::DatosApartadoN), reg(r::DatosApartadoC), reg(r::DatosApartadoE1),
                       reg(r::DatosApartadoE2), reg(r::DatosApartadoE4), reg(r::DatosApartadoE5),
                       reg(r::DatosFamiliares), reg(r::DatosApartadoA), reg(r::DatosApartadoB), reg(r::DatosApartadoD),
                       reg(r::DatosApartadoE3), reg(r::DatosApartadoF2), reg(r::DatosApartadoF3),
                       reg(r::DatosApartadoF4), reg(r::DatosApartadoG3), paso);
    }

private:
    std::array<unsigned char, r::TamanoBloque> m_bloque;
};

}  // namespace prueba
