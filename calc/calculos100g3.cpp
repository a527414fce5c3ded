#include <calc/bloquedatos100.h>
#include <calc/comun100.h>

namespace {

// Positive balance of gains over losses goes to `destino`; the negative one stays in G3.
void saldos(const VectorMiembros& ganancias, const VectorMiembros& perdidas, void* destino, std::size_t offPositivo,
            void* g3, std::size_t offNegativo)
{
    // Each slot assigns only one of the two vectors, so the other has to start at zero; the code
    // relies on the default-constructed vector for that.
    VectorMiembros positivo;
    VectorMiembros negativo;
    for (int i = 0; i < 5; ++i) {
        // Gains of 500 against losses of 800 leave positivo at 0 and set negativo to 300. Equal
        // amounts take the else branch and give 0 on both sides.
        if (ganancias[i] > perdidas[i])
            positivo[i] = ganancias[i] - perdidas[i];
        else
            negativo[i] = perdidas[i] - ganancias[i];
    }
    escribeVector(destino, offPositivo, positivo);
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

    const VectorMiembros gananciasG1 = leeVector(g1, G1::GananciasGenerales);
    const VectorMiembros primerasG1 = leeVector(g1, G1::SumaPrimeras);
    const VectorMiembros combinadoG1 = leeVector(g1, G1::Combinado);
    const VectorMiembros clase0G2 = leeVector(g2, G2::Resultados1Clase0);
    const VectorMiembros clase1G2 = leeVector(g2, G2::Resultados1Clase1);
    const VectorMiembros grupo2G2 = leeVector(g2, G2::Resultados2);
    const VectorMiembros grupo4G2 = leeVector(g2, G2::Resultados4);
    VectorMiembros ganancias;
    CombinaVectoresMiembros(ganancias, {{&gananciasG1, 1.0},
                                        {&primerasG1, 1.0},
                                        {&combinadoG1, 1.0},
                                        {&clase0G2, 1.0},
                                        {&clase1G2, 1.0},
                                        {&grupo2G2, 1.0},
                                        {&grupo4G2, 1.0}});
    escribeVector(g3, G3::GananciasGenerales, ganancias);

    // Losses are held as positive amounts, so they are added here with weight 1.0 and subtracted
    // only inside saldos.
    const VectorMiembros perdidasG1 = leeVector(g1, G1::PerdidasGenerales);
    const VectorMiembros perdidasG2 = leeVector(g2, G2::Perdidas1);
    const VectorMiembros grupo3G2 = leeVector(g2, G2::Resultados3);
    VectorMiembros perdidas;
    CombinaVectoresMiembros(perdidas, {{&perdidasG1, 1.0}, {&perdidasG2, 1.0}, {&grupo3G2, 1.0}});
    escribeVector(g3, G3::PerdidasGenerales, perdidas);
    saldos(ganancias, perdidas, datosApartadoI, DatosApartadoI::SaldoGananciasGeneral, g3, G3::SaldoNegativoGeneral);

    const VectorMiembros gananciasEspG1 = leeVector(g1, G1::GananciasEspeciales);
    const VectorMiembros clase0Grupo5G2 = leeVector(g2, G2::Resultados5Clase0);
    const VectorMiembros clase1Grupo5G2 = leeVector(g2, G2::Resultados5Clase1);
    const VectorMiembros grupo6G2 = leeVector(g2, G2::Resultados6);
    const VectorMiembros positivosB = leeVector(datosApartadoB, DatosApartadoB::PositivosGrupo7);
    VectorMiembros gananciasEsp;
    CombinaVectoresMiembros(
        gananciasEsp,
        {{&gananciasEspG1, 1.0}, {&clase0Grupo5G2, 1.0}, {&clase1Grupo5G2, 1.0}, {&grupo6G2, 1.0}, {&positivosB, 1.0}});
    escribeVector(g3, G3::GananciasEspeciales, gananciasEsp);

    const VectorMiembros perdidasEspG1 = leeVector(g1, G1::PerdidasEspeciales);
    const VectorMiembros perdidasGrupo5G2 = leeVector(g2, G2::Perdidas5);
    const VectorMiembros grupo7G2 = leeVector(g2, G2::Resultados7);
    // The B record feeds both sides of the special part: its positive amounts joined the gains
    // above, its negative amounts join the losses here.
    const VectorMiembros negativosB = leeVector(datosApartadoB, DatosApartadoB::NegativosGrupo7);
    VectorMiembros perdidasEsp;
    CombinaVectoresMiembros(perdidasEsp,
                            {{&perdidasEspG1, 1.0}, {&perdidasGrupo5G2, 1.0}, {&grupo7G2, 1.0}, {&negativosB, 1.0}});
    escribeVector(g3, G3::PerdidasEspeciales, perdidasEsp);
    saldos(gananciasEsp, perdidasEsp, datosApartadoJ, DatosApartadoJ::SaldoEspecial, g3, G3::SaldoNegativoEspecial);
    return 1;
}
