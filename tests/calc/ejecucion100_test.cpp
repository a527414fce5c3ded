/*
 * Fills one block with a declaration in which the sections depend on each other, runs all the
 * sections three times over it and compares copies of the bytes taken between the runs. The second
 * run must change something, because the work-income reduction looks at income that later sections
 * work out; the third must change nothing. The amounts are chosen so that both spouses pass
 * 1,000,000 of other income only when every source is counted.
 */
#include "bloque100.h"

using namespace prueba100;

namespace {

// A declaration touching every section: work income for both spouses, rents, dividends,
// a module activity, a farm, an imputation, transfers and a family.
void declaracion(Bloque100& b)
{
    namespace A = DatosApartadoA;
    // The code says whose row it is: 2 is the declarant, 3 the spouse, and 1 is used below for a
    // dividend shared by both.
    ponByte(b.a(), A::pagador(0) + A::PagadorCodigo, 2);
    pon(b.a(), A::pagador(0) + A::columnaPagador(A::ColumnaDineraria), 1000000);
    ponByte(b.a(), A::pagador(1) + A::PagadorCodigo, 3);
    pon(b.a(), A::pagador(1) + A::columnaPagador(A::ColumnaDineraria), 1400000);
    ponByte(b.d(), DatosApartadoD::fila(0) + DatosApartadoD::FilaCodigo, 2);
    pon(b.d(), DatosApartadoD::fila(0) + DatosApartadoD::FilaArrendamientos, 1200000);
    ponByte(b.b(), DatosApartadoB::Grupo2 + DatosApartadoB::Codigo, 1);
    // An odd amount, so that halving it needs rounding: 150,000.5 counts as 150,001 for the
    // spouse.
    pon(b.b(), DatosApartadoB::Grupo2 + DatosApartadoB::AIntegrar2, 300001);
    ponByte(b.b(), DatosApartadoB::Grupo7 + DatosApartadoB::Codigo, 3);
    pon(b.b(), DatosApartadoB::Grupo7 + DatosApartadoB::Importe, 500000);

    unsigned char* e4 = static_cast<unsigned char*>(b.e4());
    e4[DatosApartadoE4::Codigo] = 3;
    escribeInt(e4, DatosApartadoE4::Epigrafe, 500);
    // A threshold far above the 400,000 this activity yields.
    pon(e4, DatosApartadoE4::UmbralExceso, 99999999);
    const std::size_t modulo = DatosApartadoE4::modulo(1);
    e4[modulo + DatosApartadoE4::ModuloTipo] = 5;
    // One unit at 400,000 gives 400,000, and 372,000 after the 7 %. With 150,001 and 500,000 the
    // spouse reaches 1,022,001, so without any one of the three the limit of 1,000,000 is not
    // passed.
    pon(e4, modulo + DatosApartadoE4::ModuloCantidad, 1);
    pon(e4, modulo + DatosApartadoE4::ModuloRendimientoUnidad, 400000);

    namespace E5 = DatosApartadoE5;
    unsigned char* e5 = static_cast<unsigned char*>(b.e5());
    e5[E5::Codigo] = 2;
    // This field holds the character '1', while the code above it holds the number 2.
    e5[E5::Tipo] = '1';
    const std::size_t producto = E5::producto(1, 0);
    // The three values agree with each other: 1,000,000 x 0.26 = 260,000.
    pon(e5, producto + E5::ProductoVolumen, 1000000);
    pon(e5, producto + E5::ProductoIndice, 0.26);
    pon(e5, producto + E5::ProductoRendimiento, 260000);

    ponByte(b.f2(), DatosApartadoF2::fila(0) + DatosApartadoF2::Codigo, 2);
    pon(b.f2(), DatosApartadoF2::fila(0) + DatosApartadoF2::Importe1, 70000);

    namespace F5 = DatosApartadoG2::Fila5;
    unsigned char* g2 = static_cast<unsigned char*>(b.g2()) + DatosApartadoG2::Grupo5;
    g2[F5::Codigo] = 2;
    g2[F5::Clase] = 1;
    escribeInt(g2, F5::TipoBien, 2);
    g2[F5::ReduccionCoeficiente] = 1;
    // Day, month and year in eight characters without separators; the two dates are exactly five
    // years apart.
    ponTexto(g2, F5::FechaAdquisicion, "15061995");
    ponTexto(g2, F5::FechaTransmision, "15062000");
    pon(g2, F5::ValorTransmision, 3000000);
    pon(g2, F5::Adquisicion, 1000000);

    ponByte(b.personales(), DatosPersonales::CodigoUnidadFamiliar, 1);
    ponTexto(b.personales(), DatosPersonales::AnioNacimientoDeclarante, "1960");
    ponTexto(b.personales(), DatosPersonales::AnioNacimientoConyuge, "1962");
    // The offsets used below count from the start of the first descendant's row, not from the
    // family record.
    unsigned char* hijo = static_cast<unsigned char*>(b.familiares()) + DatosFamiliares::Descendientes;
    ponTexto(hijo, DatosFamiliares::Anio, "1990");
    ponTexto(hijo, DatosFamiliares::DiaMes, "0105");
    hijo[DatosFamiliares::Relacion] = '1';
}

TEST(EjecucionSecciones, ReachesAFixedPointAfterTwoRuns)
{
    Bloque100 b;
    declaracion(b);

    ejecutaSecciones(b);
    // The plain auto makes a copy of the data. A reference would follow the later runs, and the
    // comparisons below would compare the block with itself.
    const auto primera = b.datos();
    ejecutaSecciones(b);
    const auto segunda = b.datos();
    // This run starts from the bytes in segunda and must reproduce them exactly, which is what
    // makes them a fixed point.
    ejecutaSecciones(b);

    EXPECT_NE(primera, segunda);  // the work-income step caught up with the later sections
    EXPECT_EQ(b.datos(), segunda);
    // From the second run on the other income is above 1,000,000 for both: the declarant's rents
    // of 1,200,000; the spouse's half dividend 150,001 + module 400,000 - 7 % + special gain 500,000.
    EXPECT_TRUE(vectorIgual(b.a(), DatosApartadoA::Reduccion, {375000, 375000, 375000, 0, 0}));
}

}  // namespace
