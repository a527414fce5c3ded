/*
 * Checks how calculaM4 shares the quota left after other deductions among the numbered deduction
 * lines and the reserve lines. Each test starts from a fresh declaration, writes the quota and
 * some rows at offsets taken from the line tables, runs the step and reads back the amount,
 * applied and pending vectors. Slot 0 of a vector is the joint declaration and slot 1 the
 * declarant. Limited lines draw on one shared quota, so what one line applies changes the room of
 * those taken after it, and the expected figures depend on that order.
 */
#include "declaracionprueba.h"

#include <gtest/gtest.h>

// Deductions with per-member limits.

using prueba::Declaracion;

namespace {

namespace M4 = DatosApartadoM4;
using M4::aplicado;

// Line n's amount vector, its pending vector, the first row of its block and column c (from 1) of a row.
std::size_t importe(int n) { return M4::linea(n).importe; }
// An offset of 0 means that the line has no pending vector, so the loop over all lines tests for
// it before reading a slot.
std::size_t pendiente(int n) { return M4::linea(n).pendiente; }
std::size_t fila(int n) { return M4::linea(n).bloque; }
// Tests count columns from 1 while slotVector counts from 0: columna(18, 3) is element 2 of the
// line's columns.
std::size_t columna(int n, int c) { return slotVector(M4::linea(n).columna, c - 1); }
// How many amount columns line n's rows hold.
int columnas(int n)
{
    // Used by the test that overfills every line; a column missed here would stay at zero and
    // leave that line less loaded than the test means.
    switch (n) {
        case 1:
        case 4:
        case 18:
            return 3;
        case 19:
        case 20:
        case 31:
        case 34:
            return 4;
        default:
            return 1;
    }
}

// GoogleTest builds a new fixture for each test, so d and resultado start afresh. A loop inside a
// test has to reset d itself, or the rows of one case would still be there in the next.
class Calculos100M4Test : public testing::Test {
protected:
    // Bq = Av = `cuota` in slots 0 and 1.
    void cuota(double v) { d.ponMiembro(DatosApartadoL::Posicion, DatosApartadoL::CuotaIntegra, 2, v); }
    // Hands back the step's return value, which the tests expect to be -1 after step 1 and 2 after
    // step 3.
    int calcula(int paso = 1) { return d.calculaM4(paso, resultado); }

    Declaracion d;
    // Starts at 7 so that a zero after the call can only come from the calculation clearing it.
    double resultado[5] = {7, 7, 7, 7, 7};
};

TEST_F(Calculos100M4Test, LineOneCapsItsColumnsAndTheirSum)
{
    cuota(1000000);
    // The 2 gives the row to the declarant, and ponDouble then fills further columns of that same
    // row: 300,000 + 200,000 + 100,000 = 600,000.
    d.ponFila(M4::Posicion, fila(1), 2, columna(1, 1), 300000);
    d.ponDouble(M4::Posicion, fila(1) + columna(1, 2), 200000);
    d.ponDouble(M4::Posicion, fila(1) + columna(1, 3), 100000);
    d.ponFila(M4::Posicion, fila(18), 2, columna(18, 3), 1000000);

    EXPECT_EQ(calcula(), -1);

    // The amount vector keeps the full 600,000, while the applied one stops at 350,000, which is
    // 35 % of the quota.
    EXPECT_EQ(d.slot(M4::Posicion, importe(1), 1), 600000);
    EXPECT_EQ(d.slot(M4::Posicion, aplicado(1), 1), 350000);
    // Line 18 gets what is left of the quota: 650,000 (under its 70 %).
    EXPECT_EQ(d.slot(M4::Posicion, aplicado(18), 1), 650000);
    // 350,000 + 650,000 use up the quota exactly.
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, DatosApartadoM::TotalAplicadoM4, 1), 1000000);
    for (double s : resultado)
        EXPECT_EQ(s, 0);
}

TEST_F(Calculos100M4Test, OtherStepsOnlyClearTheResult)
{
    cuota(1000000);
    d.ponFila(M4::Posicion, fila(2), 2, columna(2, 1), 100000);
    const auto antes = d.bytes();

    EXPECT_EQ(calcula(3), 2);

    EXPECT_EQ(d.bytes(), antes);
    for (double s : resultado)
        EXPECT_EQ(s, 0);
}

TEST_F(Calculos100M4Test, NoQuotaLeavesLimitedLinesPendingAndUnlimitedLinesWhole)
{
    const M4::LineaReserva& linea39 = M4::LineasReserva[0];
    d.ponFila(M4::Posicion, fila(2), 2, columna(2, 1), 100000);
    d.ponFila(M4::Posicion, fila(38), 2, columna(38, 1), 50000);
    d.ponFila(M4::Posicion, linea39.bloque, 2, M4::ReservaDotacion, 70000);

    calcula();

    EXPECT_EQ(d.slot(M4::Posicion, aplicado(2), 1), 0);
    EXPECT_EQ(d.slot(M4::Posicion, pendiente(2), 1), 100000);
    EXPECT_EQ(d.slot(M4::Posicion, importe(38), 1), 0);
    EXPECT_EQ(d.slot(M4::Posicion, linea39.importe, 1), 70000);
}

TEST_F(Calculos100M4Test, LineThirtyEightIsCutToTheAvailableQuota)
{
    cuota(1000000);
    d.ponMiembro(DatosApartadoM::Posicion, DatosApartadoM::DeduccionVarios, 2, 400000);  // Av = 600,000
    d.ponFila(M4::Posicion, fila(38), 2, columna(38, 1), 800000);
    d.ponFila(M4::Posicion, fila(3), 2, columna(3, 1), 100000);  // line 3 after it gets nothing

    calcula();

    EXPECT_EQ(d.slot(M4::Posicion, importe(38), 1), 600000);
    EXPECT_EQ(d.slot(M4::Posicion, aplicado(3), 1), 0);
    EXPECT_EQ(d.slot(M4::Posicion, pendiente(3), 1), 100000);
}

TEST_F(Calculos100M4Test, ChainRateRisesWhenLinesSevenAndEightExceedTenPercent)
{
    struct Caso {
        double linea7;
        double aplicada7;
        double aplicada16;
    };
    // 45 % above 10 % of Bq; line 16 keeps the 35 % whatever the chain's rate.
    for (const Caso& c : {Caso{50000, 50000, 100000}, Caso{400000, 400000, 0}, Caso{500000, 450000, 0}}) {
        d = Declaracion();
        cuota(1000000);
        d.ponFila(M4::Posicion, fila(7), 2, columna(7, 1), c.linea7);
        d.ponFila(M4::Posicion, fila(16), 2, columna(16, 1), 100000);

        calcula();

        EXPECT_EQ(d.slot(M4::Posicion, aplicado(7), 1), c.aplicada7) << c.linea7;
        EXPECT_EQ(d.slot(M4::Posicion, aplicado(16), 1), c.aplicada16) << c.linea7;
    }
}

TEST_F(Calculos100M4Test, ANegativeAmountGivesItsRoomToTheLinesAfterIt)
{
    cuota(1000000);
    d.ponFila(M4::Posicion, fila(30), 2, columna(30, 1), -200000);
    d.ponFila(M4::Posicion, fila(32), 2, columna(32, 1), 400000);  // line 32 shares 25 % with line 30

    calcula();

    EXPECT_EQ(d.slot(M4::Posicion, importe(30), 1), -200000);
    EXPECT_EQ(d.slot(M4::Posicion, aplicado(30), 1), -200000);
    // 25 % of the quota less the -200,000 applied before it leaves room for the whole 400,000;
    // the two together stay within the group's 250,000.
    EXPECT_EQ(d.slot(M4::Posicion, aplicado(32), 1), 400000);
    EXPECT_EQ(d.slot(M4::Posicion, pendiente(32), 1), 0);
    // -200,000 + 400,000 = 200,000; the joint slot agrees because only the declarant has rows.
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, DatosApartadoM::TotalAplicadoM4, 1), 200000);
    EXPECT_EQ(d.slot(DatosApartadoM::Posicion, DatosApartadoM::TotalAplicadoM4, 0), 200000);
}

TEST_F(Calculos100M4Test, EveryLineTakesANegativeAmountAsItIs)
{
    // One negative declarant's amount in each line's block in turn, beside a quota of 1,000,000:
    // the line applies it whole and nothing stays pending.
    for (int n = 1; n <= 38; ++n) {
        d = Declaracion();
        cuota(1000000);
        d.ponFila(M4::Posicion, fila(n), 2, columna(n, 1), -200000);

        calcula();

        EXPECT_EQ(d.slot(M4::Posicion, importe(n), 1), -200000) << "line " << n;
        EXPECT_EQ(d.slot(M4::Posicion, importe(n), 0), -200000) << "line " << n;
        // Lines above this number have no applied vector to read.
        if (n <= M4::NumLineasConAplicado) {
            EXPECT_EQ(d.slot(M4::Posicion, aplicado(n), 1), -200000) << "line " << n;
        }
        if (pendiente(n) != 0) {
            EXPECT_EQ(d.slot(M4::Posicion, pendiente(n), 1), 0) << "line " << n;
        }
        EXPECT_EQ(d.slot(DatosApartadoM::Posicion, DatosApartadoM::TotalAplicadoM4, 1), -200000) << "line " << n;
    }
    // The reserve lines run with no quota written: their negative amounts must still reach the
    // results unchanged.
    for (const M4::LineaReserva& l : M4::LineasReserva) {
        d = Declaracion();
        for (std::size_t columnaReserva : {M4::ReservaDotacion, M4::ReservaMaterializada, M4::ReservaPendiente})
            d.ponFila(M4::Posicion, l.bloque, 2, columnaReserva, -200000);

        calcula();

        for (std::size_t vector : {l.importe, l.materializado, l.pendiente}) {
            // An offset of 0 marks a vector the line does not have; a read there would test
            // unrelated bytes at the start of the register.
            if (vector != 0) {
                EXPECT_EQ(d.slot(M4::Posicion, vector, 1), -200000)
                    << "reserve line at " << l.importe << ", " << vector;
            }
        }
    }
    d = Declaracion();
    d.ponFila(DatosApartadoM::Posicion, DatosApartadoM::FilasReserva, 2, DatosApartadoM::ReservaDotacion, -200000);

    calcula();

    EXPECT_EQ(d.slot(M4::Posicion, M4::ReservaActual, 1), -200000) << "line 42";
}

// Every line far above its limits, one of them negative: whichever line it is, the total applied
// stays within the quota still available (here 1,000,000 less 100,000 of other deductions), in
// the joint declaration as in the member's.
TEST_F(Calculos100M4Test, ANegativeLineNeverTakesTheTotalAboveTheAvailableQuota)
{
    for (int negativa = 1; negativa <= 38; ++negativa) {
        // One amount is smaller than the quota and the other larger, so the room a negative line
        // gives back is tried on both sides of the whole quota.
        for (double importeNegativo : {-300000.0, -5000000.0}) {
            d = Declaracion();
            cuota(1000000);
            d.ponMiembro(DatosApartadoM::Posicion, DatosApartadoM::DeduccionVarios, 2, 100000);
            for (int n = 1; n <= 38; ++n)
                for (int c = 1; c <= columnas(n); ++c)
                    d.ponFila(M4::Posicion, fila(n), 2, columna(n, c),
                              n == negativa && c == 1 ? importeNegativo : 3000000);

            calcula();

            for (int slot : {0, 1}) {
                const double total = d.slot(DatosApartadoM::Posicion, DatosApartadoM::TotalAplicadoM4, slot);
                EXPECT_LE(total, 900000) << "line " << negativa << ", " << importeNegativo << ", slot " << slot;
                // The other lines can only add to the total, so it never falls below the single
                // negative amount.
                EXPECT_GE(total, importeNegativo) << "line " << negativa << ", slot " << slot;
            }
        }
    }
}

TEST_F(Calculos100M4Test, RowsOfOneMemberNet)
{
    cuota(1000000);
    const M4::LineaReserva& linea39 = M4::LineasReserva[0];
    d.ponFila(M4::Posicion, fila(2), 2, columna(2, 1), 100000);
    // linea(2).fila is the distance from one row to the next, so this is the block's second row,
    // again the declarant's. The results hold the net 100,000 - 30,000 = 70,000.
    d.ponFila(M4::Posicion, fila(2) + M4::linea(2).fila, 2, columna(2, 1), -30000);
    d.ponFila(M4::Posicion, linea39.bloque, 2, M4::ReservaDotacion, 100000);
    d.ponFila(M4::Posicion, linea39.bloque + linea39.fila, 2, M4::ReservaDotacion, -30000);

    calcula();

    EXPECT_EQ(d.slot(M4::Posicion, importe(2), 1), 70000);
    EXPECT_EQ(d.slot(M4::Posicion, aplicado(2), 1), 70000);
    EXPECT_EQ(d.slot(M4::Posicion, linea39.importe, 1), 70000);
}

TEST_F(Calculos100M4Test, KeyCharactersOfTheReserveLines)
{
    struct Caso {
        char k1;
        char k2;
        char conjunta;
    };
    // Two different keys give '5' in the joint declaration and two equal keys give that key. A
    // blank or NUL key counts as absent, so the other member's key stands alone.
    for (const Caso& c : {Caso{'A', 'B', '5'}, Caso{'A', 'A', 'A'}, Caso{' ', 'B', 'B'}, Caso{'A', '\0', 'A'}}) {
        d = Declaracion();
        const M4::LineaReserva& l = M4::LineasReserva[0];  // line 39
        const std::size_t fila2 = l.bloque + l.fila;
        d.ponFila(M4::Posicion, l.bloque, 2, M4::ReservaDotacion, 1000);
        d.ponByte(M4::Posicion, l.bloque + M4::ReservaClave, static_cast<unsigned char>(c.k1));
        // The 3 gives this row to the spouse, so each member brings one key.
        d.ponFila(M4::Posicion, fila2, 3, M4::ReservaDotacion, 2000);
        d.ponByte(M4::Posicion, fila2 + M4::ReservaClave, static_cast<unsigned char>(c.k2));

        calcula();

        // Byte 0 is the joint key, byte 1 the declarant's and byte 2 the spouse's; the members'
        // keys arrive as written, even when blank or NUL.
        const unsigned char* claves = d.reg(M4::Posicion) + l.claves;
        EXPECT_EQ(claves[0], static_cast<unsigned char>(c.conjunta)) << c.k1 << c.k2;
        EXPECT_EQ(claves[1], static_cast<unsigned char>(c.k1));
        EXPECT_EQ(claves[2], static_cast<unsigned char>(c.k2));
    }
}

}  // namespace
