/*
 * Checks how the imputed-income dialog derives days and income from a value. The declaration's
 * block supplies the date of death, the row's first byte supplies the holder, and typing into one
 * of the two value and day pairs sets off the calculation on leaving the cell. The income cell
 * takes no typing. The other tests cover the halved view of a common row and the lock between the
 * two pairs.
 */
#include "dialogosespeciales_test.h"

#include <dialogs/especiales/cdlgrentasimputadas.h>

#include <calc/bloquedatos100.h>

#include <gtest/gtest.h>

namespace {

namespace DP = DatosPersonales;

constexpr int kValor1 = 1168, kDias1 = 1174, kValor2 = 1179, kDias2 = 1181, kIngresos = 1183;

// Writes eight digits, day first, into the block. It is called before the dialog is built, so the
// date is there when the holder's period is worked out.
void Fallece(EntornoDialogos& e, std::size_t campo, const char* fecha)
{
    e.documento.EscribeBloque(DP::Posicion.en(campo), fecha, 8);
}

}  // namespace

TEST(CDlgRentasImputadas, DaysComeFromTheHoldersPeriodAndIncomeFromTheValues)
{
    struct Caso {
        const char* nombre;
        unsigned char titular;
        const char* muerteDeclarante;
        int celda;         // where the value is typed
        const char* dias;  // typed into the pair's day cell after the value (null: none)
        double diasEsperados;
        double ingresos;
        const char* aviso;  // message shown, with its extra text
    };
    // A full year of 2000 has 366 days and gives 2 per cent on the first pair, 1.1 on the second:
    // 20000 and 11000 for 1000000. Up to 30/06 there are 182 days, and 20000 * 182 / 366 = 9945.4
    // is kept as 9945; 150 days give 8196.7, kept as 8197. A common row ignores the declarant's
    // death.
    const Caso casos[] = {
        {"valor sin revisar", 2, nullptr, kValor1, nullptr, 366, 20000, nullptr},
        {"valor revisado", 2, nullptr, kValor2, nullptr, 366, 11000, nullptr},
        {"fallecido el 30/06", 2, "30062000", kValor1, nullptr, 182, 9945, nullptr},
        {"d\xC3\xAD"
         "as de m\xC3\xA1s",
         2, "30062000", kValor1, "200", 182, 9945, "WIN077 182"},
        {"fila com\xC3\xBAn", 1, "30062000", kValor1, nullptr, 366, 20000, nullptr},
        {"fecha inservible", 2, "31022000", kValor1, nullptr, 366, 20000, "FECHAM"},
        {"limite del periodo", 2, nullptr, kValor1, "150", 150, 8197, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EntornoDialogos e;
        if (c.muerteDeclarante)
            Fallece(e, DP::FechaFallecimientoDeclarante, c.muerteDeclarante);
        CDlgRentasImputadas d(0);
        std::vector<unsigned char> datos(288, 0);
        datos[0] = c.titular;
        d.PonDatos(datos.data(), datos.size());
        Muestra(e, d);
        const int diasId = c.celda == kValor1 ? kDias1 : kDias2;
        Teclea(d, c.celda, "1000000", diasId);
        // 200 days exceed the 182 of the period: the message carries the limit and the cell goes
        // back to it.
        if (c.dias)
            Teclea(d, diasId, c.dias, c.celda);
        const int desp = c.celda == kValor1 ? 16 : 32;
        EXPECT_EQ(d.Doble(desp), c.diasEsperados);
        EXPECT_EQ(d.Doble(40), c.ingresos);
        // Ends up with the last message, or empty when none was shown.
        std::string mostrado;
        for (const auto& m : e.mensajes.mostrados())
            mostrado = m.clave + m.extra;
        const std::string esperado = c.aviso ? c.aviso : "";
        EXPECT_EQ(mostrado, esperado);
        EXPECT_FALSE(d.GetDlgItem(kIngresos)->isEnabled());
    }
}

TEST(CDlgRentasImputadas, ACommonRowInOnePersonsViewHalvesValuesButNotDays)
{
    EntornoDialogos e;
    e.Hogar(true, false, 3);
    CDlgRentasImputadas d(0);
    std::vector<unsigned char> datos(288, 0);
    datos[0] = 1;
    PonDoble(datos, 8, 1000000);
    PonDoble(datos, 16, 366);
    PonDoble(datos, 40, 20000);
    d.PonDatos(datos.data(), datos.size());
    Muestra(e, d);
    // Amounts are halved in the data on view; the days, being a period, are not. OK must not write
    // the halves back, or each opening would halve the row again.
    EXPECT_EQ(d.Doble(8), 500000);
    EXPECT_EQ(d.Doble(16), 366);
    EXPECT_EQ(d.Doble(40), 10000);
    d.OnOK();
    EXPECT_EQ(d.datos(), datos) << "read-only: nothing stored";
}

TEST(CDlgRentasImputadas, TheOtherPairIsDisabledWhileOnePairHoldsText)
{
    EntornoDialogos e;
    CDlgRentasImputadas d(0);
    std::vector<unsigned char> datos(288, 0);
    datos[0] = 2;
    d.PonDatos(datos.data(), datos.size());
    Muestra(e, d);
    Teclea(d, kValor2, "1000", kDias2);
    EXPECT_FALSE(d.GetDlgItem(kValor1)->isEnabled());
    EXPECT_FALSE(d.GetDlgItem(kDias1)->isEnabled());
    EXPECT_TRUE(d.GetDlgItem(kDias2)->isEnabled());
}
