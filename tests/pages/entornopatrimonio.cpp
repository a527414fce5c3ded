/*
 * Sets up the wealth-tax fixture on the same data folder and recorder as the income-tax one, and
 * opens its views through the same steps.
 */
#include "entornopatrimonio.h"

#include <views/ckodalview.h>

#include <gtest/gtest.h>

EntornoPatrimonio::EntornoPatrimonio()
{
    servicios.m_anchoPantalla = 1024;
    EXPECT_EQ(contexto.baseDatosLocal().Abre(CarpetaDatos() + "DatLocal.mdb", 0, 1, "", ""), 1);
    contexto.DirBase = CarpetaDatos();
    contexto.Zoom = "1.00";
    documento.PonMoneda('P');
}

EntornoPatrimonio::~EntornoPatrimonio() { entorno.vistas.clear(); }

void EntornoPatrimonio::abre(CKodalView& vista)
{
    vista.PonDocumento(&documento);
    ASSERT_EQ(vista.Create(), 1);
    entorno.vistas.assign(1, &vista);
    vista.resize(1040, 800);
    vista.RepintaValores();
    // Opening leaves no messages or hints behind for the test.
    mensajes.limpia();
    entorno.hints.clear();
}
