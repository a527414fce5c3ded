#pragma once

#include <calc/bloquedatos100.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

/// The results summary of an income-tax declaration: eight amounts for the joint declaration of
/// the family unit and for each of the four individual ones, and which form is favourable.
/// Nothing is computed here but the regional-deduction sums and the difference of the
/// differential quotas; the rest is read from the block as the calculation left it.
struct ResumenDeclaraciones {
    static constexpr int kFilas = 8;
    static constexpr int kColumnas = 5;  ///< 0 joint, 1 declarant, 2 spouse, 3 child 1, 4 child 2
    static constexpr int kFilaDeduccionAutonomica = 4;

    /// Block offset of each row's member vector (five doubles); the regional-deduction row adds
    /// the vectors at kOrigenAutonomica.
    static constexpr std::array<std::size_t, kFilas> kOrigen = {
        DatosApartadoI::Posicion.en(DatosApartadoI::BaseLiquidableGeneral),
        DatosApartadoJ::Posicion.en(DatosApartadoJ::BaseLiquidableEspecial),
        DatosApartadoL::Posicion.en(DatosApartadoL::CuotaIntegra),
        DatosApartadoM::Posicion.en(DatosApartadoM::TotalDeduccionesCuota),
        DatosApartadoN::Posicion.en(DatosApartadoN::TotalA),
        DatosLiquidacion::Posicion.en(DatosLiquidacion::CuotaResultante),
        DatosLiquidacion::Posicion.en(DatosLiquidacion::TotalRetencionesPagos),
        DatosLiquidacion::Posicion.en(DatosLiquidacion::CuotaDiferencial)};
    static constexpr std::array<std::size_t, 2> kOrigenAutonomica = {
        DatosApartadoN::Posicion.en(DatosApartadoN::TotalA), DatosApartadoN::Posicion.en(DatosApartadoN::TotalB)};
    /// Edit of each row and column of dialog 191.
    static constexpr int kEdit[kFilas][kColumnas] = {{1644, 1626, 1608, 1559, 1692}, {1645, 1628, 1610, 1563, 1700},
                                                     {1649, 1630, 1613, 1571, 1695}, {1653, 1633, 1616, 1579, 1375},
                                                     {1655, 1657, 1660, 1663, 1667}, {1665, 1636, 1620, 1589, 1697},
                                                     {1671, 1639, 1623, 1599, 1699}, {1684, 1682, 1680, 1678, 1675}};
    static constexpr int kEditFavorable = 1693;
    static constexpr int kEditDiferencia = 1690;
    static constexpr int kCadenaIndividual = 149;
    static constexpr int kCadenaConjunta = 203;

    double valor[kFilas][kColumnas] = {};
    /// False when neither spouse nor first child take part: the joint column and the favourable
    /// choice stay empty.
    bool conjunta = false;
    /// 149 ("INDIVIDUAL"), 203 ("CONJUNTA"), or 0 when there is no choice.
    int cadenaFavorable = 0;
    std::string favorable;  ///< the text of that string, blank-free; empty without a choice
    double diferencia = 0;  ///< joint differential quota less the sum of the individual ones

    /// Reads the 67,280-byte block. `sujetos`: the five participation flags (null: none).
    static ResumenDeclaraciones Calcula(const unsigned char* bloque, const std::int32_t* sujetos);
    /// A spouse or a first child takes part (third or fourth flag).
    static bool HayOtrosTitulares(const std::int32_t* sujetos);
};
