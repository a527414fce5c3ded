/*
 * Checks the late-interest dialog and the calculator its row buttons open. The rows dialog hands
 * the calculator the record kept inside the row and takes back record and total when it ends with
 * 1; EjecutaCalculadora stands in for the user at that point. The second test drives the
 * calculator alone: years admitted by variant, days and interest computed on leaving a field, and
 * refused refund dates.
 */
#include "dialogosespeciales_test.h"

#include <dialogs/especiales/cdlgcalculointereses.h>
#include <dialogs/especiales/cdlginteresesdemora.h>
#include <dialogs/especiales/interesesdemora.h>

#include <gtest/gtest.h>

namespace R = DatosCalculoIntereses;

TEST(CDlgInteresesDemora, TheRowButtonOpensTheCalculatorOnTheRowsOwnRecord)
{
    EntornoDialogos e;
    CDlgInteresesDemora d(0);
    // Three rows of 416 bytes. Within a row the holder is at 0, the total at 8 and the
    // calculator's record from 16 on, so the total of the second row is at 416 + 8 = 424.
    std::vector<unsigned char> datos(3 * 416, 0);
    datos[416] = 3;  // row 2: the spouse
    d.PonDatos(datos.data(), datos.size());
    Muestra(e, d);

    int veces = 0;
    std::string titulo;
    std::vector<unsigned char> recibido;
    d.EjecutaCalculadora = [&](CDialogoDeclarado& c) {
        ++veces;
        // The caption names the row's holder once the dialog is up.
        c.Create();
        titulo = c.windowTitle().toStdString();
        c.hide();
        recibido = c.datos();
        std::memcpy(c.datos().data(), "30062001", 8);
        PonDoble(c.datos(), R::Total, 12345);
        return 1;
    };
    // Rows count from 0: this is the first one, whose holder byte is 0.
    d.AbreDesglose(0);
    EXPECT_EQ(veces, 0) << "a row without holder opens nothing";
    d.AbreDesglose(1);
    EXPECT_EQ(veces, 1);
    EXPECT_EQ(titulo, "CALCULO DE INTERESES DE DEMORA: C\xC3\x93NYUGE");
    EXPECT_EQ(d.Doble(416 + 8), 12345);

    // Reopened, the calculator gets the record it stored; Cancel keeps the row.
    d.EjecutaCalculadora = [&](CDialogoDeclarado& c) {
        recibido = c.datos();
        // The changed total is dropped because the function returns 2, so the row keeps 12345.
        PonDoble(c.datos(), R::Total, 1);
        return 2;
    };
    d.AbreDesglose(1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(recibido.data()), 8), "30062001");
    EXPECT_EQ(Doble(recibido, R::Total), 12345);
    EXPECT_EQ(d.Doble(416 + 8), 12345);
    d.OnOK();
    EXPECT_EQ(Doble(d.datos(), 416 + 16 + R::Total), 12345) << "the record travels with the row";
}

TEST(CDlgCalculoIntereses, TheVariantAdmitsItsYearsAndLinesAreComputedOnLeaving)
{
    struct Caso {
        int variante;
        const char* ejercicio;
        bool admitido;
    };
    // The same year can pass or fail by variant: 1997 is taken by 2 and refused by 1 and 3.
    // Variant -1 takes even 1990.
    const Caso casos[] = {{1, "1996", true},  {1, "1997", false}, {2, "1997", true},
                          {3, "1997", false}, {3, "1999", true},  {-1, "1990", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.variante << " " << c.ejercicio);
        EntornoDialogos e;
        CDlgCalculoIntereses d(2);
        d.Variante = c.variante;
        Muestra(e, d);
        Teclea(d, 1071, "30062001", 1556);
        std::memcpy(d.Visible(R::linea(0)), c.ejercicio, 4);
        d.ActualizaDatosHijos(0);
        // The year was written straight into the data, so the choice in its box has to be
        // announced for the check to run. A refused year is blanked to a zero byte.
        d.OnSeleccionCampo(1704);
        EXPECT_EQ(d.Byte(R::linea(0)) != 0, c.admitido);
        EXPECT_EQ(Ultima(e) == "CVANO1", !c.admitido);
    }

    EntornoDialogos e;
    CDlgCalculoIntereses d(2);
    Muestra(e, d);
    EXPECT_EQ(d.windowTitle().toStdString(), "CALCULO DE INTERESES DE DEMORA: DECLARANTE");
    Teclea(d, 1071, "30062001", 1556);
    std::memcpy(d.Visible(R::linea(0)), "1999", 4);
    d.Visible(R::linea(0))[R::Clase] = 'I';
    d.ActualizaDatosHijos(0);
    Teclea(d, 1556, "100000", 1568);
    EXPECT_EQ(d.Doble(R::linea(0) + R::Dias), 375);
    EXPECT_NEAR(d.Doble(R::Total), 6138.588, 0.001);
    // The cell rounds to whole units with a dot for thousands, while the data keep the decimals:
    // 6138.588 is seen as 6.139.
    EXPECT_EQ(d.GetDlgItemText(1637), "6.139");

    // A refund date before its year's earliest date is refused and blanked.
    std::memcpy(d.Visible(R::linea(1)), "1999", 4);
    d.Visible(R::linea(1))[R::Clase] = 'D';
    d.PonDoble(R::linea(1) + R::Importe, 1000);
    d.ActualizaDatosHijos(0);
    d.OnSeleccionCampo(1723);  // the kind chosen enables the start date
    ASSERT_TRUE(d.GetDlgItem(1782)->isEnabled());
    Teclea(d, 1782, "01012000", 1568);
    EXPECT_EQ(Ultima(e), "FECHAM");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(d.Visible(R::linea(1) + R::Inicio)), 8), "        ");
    d.OnOK();
    // The refund line without a start date adds nothing, so the total is still that of the first
    // line.
    EXPECT_NEAR(Doble(d.datos(), R::Total), 6138.588, 0.001);
}
