/*
 * Runs ResumenDeclaraciones::Calcula on a block filled with recognisable numbers and checks the
 * table, the favourable form and the difference it returns. Column 0 belongs to the joint
 * declaration, columns 1 to 4 to the individual ones. One test has neither spouse nor first child;
 * the other overwrites the differential quotas to try a tie, a cheaper joint form and a negative
 * sum.
 */
#include <calc/bloquedatos100.h>
#include <core/resumendeclaraciones.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The reference to an array of five keeps sizeof v at the size of the whole vector; a plain
// pointer parameter would copy only the size of a pointer.
void ponVector(BloqueDatos100& b, std::size_t desplazamiento, const double (&v)[5])
{
    std::memcpy(b.datos.data() + desplazamiento, v, sizeof v);
}

// Every source vector gets distinct values: row r, element e holds 1000 * (r + 1) + e.
BloqueDatos100 bloqueNumerado()
{
    BloqueDatos100 b;
    for (std::size_t r = 0; r < ResumenDeclaraciones::kOrigen.size(); ++r) {
        double v[5];
        for (int e = 0; e < 5; ++e)
            v[e] = 1000.0 * static_cast<double>(r + 1) + e;
        ponVector(b, ResumenDeclaraciones::kOrigen[r], v);
    }
    // The regional deduction row has two sources that are added: column 1 must show 5001 + 1.5 =
    // 5002.5.
    ponVector(b, ResumenDeclaraciones::kOrigenAutonomica[1], {0.5, 1.5, 2.5, 3.5, 4.5});
    return b;
}

}  // namespace

TEST(ResumenDeclaraciones, WithoutSpouseOrChildOnlyTheIndividualColumnsAreFilled)
{
    const BloqueDatos100 b = bloqueNumerado();
    // The last flag, set here without the two before it, does not make the declaration joint.
    const std::int32_t sujetos[5] = {1, 1, 0, 0, 1};

    const auto r = ResumenDeclaraciones::Calcula(b.datos.data(), sujetos);

    EXPECT_FALSE(r.conjunta);
    EXPECT_TRUE(r.favorable.empty());
    EXPECT_EQ(r.cadenaFavorable, 0);
    EXPECT_EQ(r.diferencia, 0.0);
    for (int fila = 0; fila < ResumenDeclaraciones::kFilas; ++fila) {
        EXPECT_EQ(r.valor[fila][0], 0.0) << fila;
        for (int col = 1; col < ResumenDeclaraciones::kColumnas; ++col) {
            const double esperado = fila == ResumenDeclaraciones::kFilaDeduccionAutonomica ? 5000.0 + col + (col + 0.5)
                                                                                           : 1000.0 * (fila + 1) + col;
            EXPECT_EQ(r.valor[fila][col], esperado) << fila << "," << col;
        }
    }
}

TEST(ResumenDeclaraciones, TheFavourableFormComparesJointWithTheSumOfIndividualQuotas)
{
    // The difference is the joint quota minus the individual sum, and a tie goes to the individual
    // form. In the last case -10 - (50 - 70 + 5) = 5, so the -70 counts although its subject flag
    // is 0.
    const struct {
        double cuotas[5];
        std::int32_t sujetos[5];
        const char* favorable;
        int cadena;
        double diferencia;
    } casos[] = {
        {{300, 100, 200, 0, 0}, {1, 1, 1, 0, 0}, "INDIVIDUAL", 149, 0},
        {{250, 100, 200, 0, 0}, {1, 1, 1, 0, 0}, "CONJUNTA", 203, -50},
        {{-10, 50, -70, 5, 0}, {1, 1, 0, 1, 0}, "INDIVIDUAL", 149, 5},
    };
    for (const auto& c : casos) {
        BloqueDatos100 b = bloqueNumerado();
        ponVector(b, DatosLiquidacion::Posicion.en(DatosLiquidacion::CuotaDiferencial), c.cuotas);

        const auto r = ResumenDeclaraciones::Calcula(b.datos.data(), c.sujetos);

        EXPECT_TRUE(r.conjunta);
        EXPECT_EQ(r.favorable, c.favorable);
        EXPECT_EQ(r.cadenaFavorable, c.cadena);
        EXPECT_EQ(r.diferencia, c.diferencia);
        EXPECT_EQ(r.valor[7][0], c.cuotas[0]);
        EXPECT_EQ(r.valor[ResumenDeclaraciones::kFilaDeduccionAutonomica][0], 5000.0 + 0.5);
    }
}
