#include <calc/comun100.h>
#include <calc/offsets100.h>

namespace {

// Positive balance of gains over losses goes to `destino`; the negative one stays in G3.
void saldos(const VectorMiembros& ganancias, const VectorMiembros& perdidas, void* destino, void* g3,
            std::size_t offNegativo)
{
    VectorMiembros positivo;
    VectorMiembros negativo;
    for (int i = 0; i < 5; ++i) {
        if (ganancias[i] > perdidas[i])
            positivo[i] = ganancias[i] - perdidas[i];
        else
            negativo[i] = perdidas[i] - ganancias[i];
    }
    escribeVector(destino, 0, positivo);
    escribeVector(g3, offNegativo, negativo);
}

}  // namespace

extern "C" LIQUIDOR_API int Calculos100G3(void* datosApartadoG3, void* datosApartadoG1, void* datosApartadoG2,
                                          void* /*datosApartadoL*/, void* /*datosApartadoK*/, void* datosApartadoB,
                                          void* datosApartadoJ, void* datosApartadoI, int /*ignorado*/)
{
    namespace G1 = DatosApartadoG1;
    namespace G2 = DatosApartadoG2;
    namespace G3 = DatosApartadoG3;
    const void* g1 = datosApartadoG1;
    const void* g2 = datosApartadoG2;
    void* g3 = datosApartadoG3;

    const VectorMiembros g1640 = leeVector(g1, G1::GananciasGenerales);
    const VectorMiembros g1800 = leeVector(g1, G1::SumaFilas840);
    const VectorMiembros g11072 = leeVector(g1, G1::Combinado);
    const VectorMiembros g23520 = leeVector(g2, G2::Resultados1Clase0);
    const VectorMiembros g23560 = leeVector(g2, G2::Resultados1Clase1);
    const VectorMiembros g23960 = leeVector(g2, G2::Resultados2);
    const VectorMiembros g24880 = leeVector(g2, G2::Resultados4);
    VectorMiembros ganancias;
    CombinaVectoresMiembros(
        ganancias,
        {{&g1640, 1.0}, {&g1800, 1.0}, {&g11072, 1.0}, {&g23520, 1.0}, {&g23560, 1.0}, {&g23960, 1.0}, {&g24880, 1.0}});
    escribeVector(g3, G3::GananciasGenerales, ganancias);

    const VectorMiembros g1680 = leeVector(g1, G1::PerdidasGenerales);
    const VectorMiembros g23480 = leeVector(g2, G2::Perdidas1);
    const VectorMiembros g24360 = leeVector(g2, G2::Resultados3);
    VectorMiembros perdidas;
    CombinaVectoresMiembros(perdidas, {{&g1680, 1.0}, {&g23480, 1.0}, {&g24360, 1.0}});
    escribeVector(g3, G3::PerdidasGenerales, perdidas);
    saldos(ganancias, perdidas, datosApartadoI, g3, G3::SaldoNegativoGeneral);

    const VectorMiembros g1720 = leeVector(g1, G1::GananciasEspeciales);
    const VectorMiembros g215040 = leeVector(g2, G2::Resultados5Clase0);
    const VectorMiembros g215080 = leeVector(g2, G2::Resultados5Clase1);
    const VectorMiembros g215480 = leeVector(g2, G2::Resultados6);
    const VectorMiembros b1904 = leeVector(datosApartadoB, DatosApartadoB::PositivosGrupo7);
    VectorMiembros gananciasEsp;
    CombinaVectoresMiembros(gananciasEsp,
                            {{&g1720, 1.0}, {&g215040, 1.0}, {&g215080, 1.0}, {&g215480, 1.0}, {&b1904, 1.0}});
    escribeVector(g3, G3::GananciasEspeciales, gananciasEsp);

    const VectorMiembros g1760 = leeVector(g1, G1::PerdidasEspeciales);
    const VectorMiembros g215000 = leeVector(g2, G2::Perdidas5);
    const VectorMiembros g215880 = leeVector(g2, G2::Resultados7);
    const VectorMiembros b1944 = leeVector(datosApartadoB, DatosApartadoB::NegativosGrupo7);
    VectorMiembros perdidasEsp;
    CombinaVectoresMiembros(perdidasEsp, {{&g1760, 1.0}, {&g215000, 1.0}, {&g215880, 1.0}, {&b1944, 1.0}});
    escribeVector(g3, G3::PerdidasEspeciales, perdidasEsp);
    saldos(gananciasEsp, perdidasEsp, datosApartadoJ, g3, G3::SaldoNegativoEspecial);
    return 1;
}
