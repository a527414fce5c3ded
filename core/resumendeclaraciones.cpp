/*
 * Copies the result rows out of the calculated block, then compares the joint quota with the sum
 * of the individual ones.
 */
#include <core/resumendeclaraciones.h>

#include <calc/camposregistro.h>

// The fifth flag alone does not count: with only sujetos[4] set the answer is false.
bool ResumenDeclaraciones::HayOtrosTitulares(const std::int32_t* sujetos)
{
    return sujetos && (sujetos[2] != 0 || sujetos[3] != 0);
}

ResumenDeclaraciones ResumenDeclaraciones::Calcula(const unsigned char* bloque, const std::int32_t* sujetos)
{
    ResumenDeclaraciones r;
    r.conjunta = HayOtrosTitulares(sujetos);
    const int primera = r.conjunta ? 0 : 1;
    for (int fila = 0; fila < kFilas; ++fila) {
        for (int col = primera; col < kColumnas; ++col) {
            const std::size_t elemento = slotVector(0, col);
            if (fila == kFilaDeduccionAutonomica)
                r.valor[fila][col] = leeDouble(bloque, kOrigenAutonomica[0] + elemento) +
                                     leeDouble(bloque, kOrigenAutonomica[1] + elemento);
            else
                r.valor[fila][col] = leeDouble(bloque, kOrigen[static_cast<std::size_t>(fila)] + elemento);
        }
    }
    if (r.conjunta) {
        // The comparison reads the last row, so CuotaDiferencial must stay last in kOrigen.
        const double cuotaConjunta = r.valor[kFilas - 1][0];
        double suma = 0;
        for (int col = 1; col < kColumnas; ++col)
            suma += r.valor[kFilas - 1][col];
        r.diferencia = cuotaConjunta - suma;
        // A tie goes to individual. Joint 1000 against 600 + 300 gives 100, individual; joint -500
        // against -300 gives -200, joint.
        const bool individual = cuotaConjunta >= suma;
        r.cadenaFavorable = individual ? kCadenaIndividual : kCadenaConjunta;
        r.favorable = individual ? "INDIVIDUAL" : "CONJUNTA";
    }
    return r;
}
