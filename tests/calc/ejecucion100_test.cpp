#include "bloque100.h"


using namespace prueba100;

namespace {

// The income steps of sections A to H in the order of the document's full calculation.
void ejecutaSecciones(Bloque100& b)
{
    Calculos100A(b.a(), b.d(), b.b(), b.e1(), b.e2(), b.e4(), b.e5(), b.g3(), b.liq(), b.personales(), b.e3(),
                 b.c(), b.f1(), b.f2(), b.f3(), b.f4(), -1);
    for (int paso : {1, 2, 3, 4, 5, 7, 6})
        Calculos100B(b.b(), b.liq(), paso);
    Calculos100C(b.c(), b.f1(), b.f2(), b.f3(), b.f4(), b.liq(), 1);
    Calculos100D(b.d(), b.liq(), -1);
    for (int paso : {1, 2, 3, 4})
        Calculos100E(b.e1(), b.e2(), b.e3(), b.e4(), b.e5(), paso);
    Calculos100E5(b.e1(), b.e2(), b.e3(), b.e4(), b.e5(), 5);
    for (int paso : {2, 3, 5})
        Calculos100F(b.c(), b.f1(), b.f2(), b.f3(), b.f4(), b.a(), b.b(), b.d(), b.e1(), b.e2(), b.e3(), b.e4(),
                     b.e5(), b.i(), b.g3(), b.liq(), b.l(), b.j(), paso);
    for (int paso : {1, 2, 3})
        Calculos100G1(b.g1(), b.liq(), paso);
    for (int paso = 1; paso <= 5; ++paso)
        Calculos100G2(b.g2(), paso);
    Calculos100G3(b.g3(), b.g1(), b.g2(), b.l(), b.k(), b.b(), b.j(), b.i(), -1);
    Calculos100H(b.h(), b.personales(), b.familiares(), 1);
    Calculos100H(b.h(), b.personales(), b.familiares(), 2);
}

// A declaration touching every section: work income for both spouses, rents, dividends,
// a module activity, a farm, an imputation, transfers and a family.
void declaracion(Bloque100& b)
{
    namespace A = DatosApartadoA;
    ponByte(b.a(), A::Pagadores, 2);
    pon(b.a(), A::Pagadores + A::PagadorColumna, 1000000);
    ponByte(b.a(), A::Pagadores + A::TamanoPagador, 3);
    pon(b.a(), A::Pagadores + A::TamanoPagador + A::PagadorColumna, 1400000);
    ponByte(b.d(), DatosApartadoD::Filas, 2);
    pon(b.d(), DatosApartadoD::Filas + 8, 1200000);
    ponByte(b.b(), DatosApartadoB::Grupo2, 1);
    pon(b.b(), DatosApartadoB::Grupo2 + 16, 300001);
    ponByte(b.b(), DatosApartadoB::Grupo7, 3);
    pon(b.b(), DatosApartadoB::Grupo7 + 8, 500000);

    unsigned char* e4 = static_cast<unsigned char*>(b.e4());
    e4[0] = 3;
    escribeInt(e4, DatosApartadoE4::Epigrafe, 500);
    pon(e4, DatosApartadoE4::UmbralExceso, 99999999);
    e4[DatosApartadoE4::Modulos + DatosApartadoE4::TamanoModulo] = 5;
    pon(e4, DatosApartadoE4::Modulos + DatosApartadoE4::TamanoModulo + DatosApartadoE4::ModuloCantidad, 1);
    pon(e4, DatosApartadoE4::Modulos + DatosApartadoE4::TamanoModulo + DatosApartadoE4::ModuloRendimientoUnidad, 400000);

    unsigned char* e5 = static_cast<unsigned char*>(b.e5());
    e5[0] = 2;
    e5[1] = '1';
    pon(e5, 64, 1000000);
    pon(e5, 72, 0.26);
    pon(e5, 80, 260000);

    ponByte(b.f2(), 0, 2);
    pon(b.f2(), 32, 70000);

    unsigned char* g2 = static_cast<unsigned char*>(b.g2()) + DatosApartadoG2::Grupo5;
    g2[0] = 2;
    g2[21] = 1;
    escribeInt(g2, 24, 2);
    g2[64] = 1;
    ponTexto(g2, 40, "15061995");
    ponTexto(g2, 48, "15062000");
    pon(g2, 80, 3000000);
    pon(g2, 144, 1000000);

    ponByte(b.personales(), DatosPersonales::CodigoUnidadFamiliar, 1);
    ponTexto(b.personales(), DatosPersonales::AnioNacimientoDeclarante, "1960");
    ponTexto(b.personales(), DatosPersonales::AnioNacimientoConyuge, "1962");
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
    const auto primera = b.datos();
    ejecutaSecciones(b);
    const auto segunda = b.datos();
    ejecutaSecciones(b);

    EXPECT_NE(primera, segunda);  // the work-income step caught up with the later sections
    EXPECT_EQ(b.datos(), segunda);
    // From the second run on the other income is above 1,000,000 for both: the declarant's rents
    // of 1,200,000; the spouse's half dividend 150,001 + module 400,000 - 7 % + special gain 500,000.
    EXPECT_TRUE(vectorIgual(b.a(), DatosApartadoA::Reduccion, {375000, 375000, 375000, 0, 0}));
}

}  // namespace
