/*
 * Runs the income-tax library steps over one declaration block in a fixed order. The section
 * pointers all lead into the caller's block, so what one step writes the later ones can read
 * without copying. The library is reached only through the function table, whose default holds the
 * real exports. The caller must supply a whole block and a table with every entry filled, as each
 * one is called.
 */
#include <core/calcularenta.h>

// The entries are positional and must follow the member order of FuncionesRenta; the table is
// built on the first call and lasts until the program ends.
const FuncionesRenta& funcionesLiquidor()
{
    static const FuncionesRenta funciones{
        &Calculos100A, &Calculos100B,  &Calculos100C,  &Calculos100D,  &Calculos100E, &Calculos100E5,
        &Calculos100F, &Calculos100G1, &Calculos100G2, &Calculos100G3, &Calculos100H, &Calculos100I,
        &Calculos100J, &Calculos100L,  &Calculos100M,  &Calculos100M4, &Calculos100N, &Calculos100LI3,
    };
    return funciones;
}

int calculaRenta(unsigned char* bloque, double* resultadoM4, int /*modo*/, const FuncionesRenta& f)
{
    void* DP = bloque + DatosPersonales::Posicion.offset;
    void* DF = bloque + DatosFamiliares::Posicion.offset;
    void* A = bloque + DatosApartadoA::Posicion.offset;
    void* Bx = bloque + DatosApartadoB::Posicion.offset;
    void* C = bloque + DatosApartadoC::Posicion.offset;
    void* D = bloque + DatosApartadoD::Posicion.offset;
    void* E1 = bloque + DatosApartadoE1::Posicion.offset;
    void* E2 = bloque + DatosApartadoE2::Posicion.offset;
    void* E3 = bloque + DatosApartadoE3::Posicion.offset;
    void* E4 = bloque + DatosApartadoE4::Posicion.offset;
    void* E5 = bloque + DatosApartadoE5::Posicion.offset;
    void* F1 = bloque + DatosApartadoF1::Posicion.offset;
    void* F2 = bloque + DatosApartadoF2::Posicion.offset;
    void* F3 = bloque + DatosApartadoF3::Posicion.offset;
    void* F4 = bloque + DatosApartadoF4::Posicion.offset;
    void* G1 = bloque + DatosApartadoG1::Posicion.offset;
    void* G2 = bloque + DatosApartadoG2::Posicion.offset;
    void* G3 = bloque + DatosApartadoG3::Posicion.offset;
    void* H = bloque + DatosApartadoH::Posicion.offset;
    void* I = bloque + DatosApartadoI::Posicion.offset;
    void* J = bloque + DatosApartadoJ::Posicion.offset;
    void* K = bloque + DatosApartadoK::Posicion.offset;
    void* L = bloque + DatosApartadoL::Posicion.offset;
    void* M = bloque + DatosApartadoM::Posicion.offset;
    void* M4 = bloque + DatosApartadoM4::Posicion.offset;
    void* N = bloque + DatosApartadoN::Posicion.offset;
    void* DL = bloque + DatosLiquidacion::Posicion.offset;

    f.calculos100A(A, D, Bx, E1, E2, E4, E5, G3, DL, DP, E3, C, F1, F2, F3, F4, -1);
    // Step 7 comes before step 6; sorting the list would change the order of the calls.
    for (int paso : {1, 2, 3, 4, 5, 7, 6})
        f.calculos100B(Bx, DL, paso);
    f.calculos100C(C, F1, F2, F3, F4, DL, 1);
    f.calculos100D(D, DL, -1);
    for (int paso : {1, 2, 3, 4})
        f.calculos100E(E1, E2, E3, E4, E5, paso);
    f.calculos100E5(E1, E2, E3, E4, E5, 5);
    // I, L and J go in here before their own steps have run, so in a first run they hold what the
    // block held before.
    for (int paso : {2, 3, 5})
        f.calculos100F(C, F1, F2, F3, F4, A, Bx, D, E1, E2, E3, E4, E5, I, G3, DL, L, J, paso);
    for (int paso : {1, 2, 3})
        f.calculos100G1(G1, DL, paso);
    for (int paso : {1, 2, 3, 4, 5})
        f.calculos100G2(G2, paso);
    f.calculos100G3(G3, G1, G2, L, K, Bx, J, I, -1);
    for (int paso : {1, 2})
        f.calculos100H(H, DP, DF, paso);
    for (int paso : {1, 2})
        f.calculos100I(I, A, Bx, C, D, H, E1, E2, E3, E4, E5, F1, F2, F3, F4, G3, K, DP, paso);
    f.calculos100J(J, H, I, -1);
    for (int paso : {1, 2, 3})
        f.calculos100L(L, I, J, DP, paso);
    for (int paso : {1, 3, 4})
        f.calculos100M(M, I, DL, J, paso);
    // The only step that receives resultadoM4, which lies outside the block.
    f.calculos100M4(M4, M, K, DL, C, E2, L, resultadoM4, 1);
    f.calculos100N(N, DP, J, DF, D, M, E1, E2, E4, E5, Bx, I, A, F1, C, DL, G3, -1);
    // DL is also handed to the first step of the run, so a second run starts from the figures left
    // here.
    for (int paso : {2, 3, 4, 5, 6})
        f.calculos100LI3(DL, F1, M, I, L, J, N, C, E1, E2, E4, E5, DF, A, Bx, D, E3, F2, F3, F4, G3, paso);
    return 1;
}
