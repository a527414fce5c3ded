/*
 * Opens the dialog of one row of section F1 the way its detail cell does, and checks what reaches
 * the declaration's block. Celda owns the document and the pointers the cell hands over, and its
 * abre() passes the real factory plus a function that shows the dialog and then runs the test's
 * steps in place of a user. The tests compare the block before and after: cancelling or an invalid
 * row leaves it as it was, while OK writes the row.
 */
#include "dialogosespeciales_test.h"

#include <dialogs/especiales/dialogosespeciales.h>
#include <dialogs/especiales/imputacionotros.h>

#include <calc/bloquedatos100.h>

#include <gtest/gtest.h>

namespace {

namespace ApartadoF1 = DatosApartadoF1;

// The cell points into this same object (punteros, clase, importe, the document), so a copy would
// still point at the original; build it where it is used.
struct Celda {
    EntornoDialogos e;
    char clase[4] = {'1', 0, 0, 0};
    double importe = 5000;
    void* punteros[3] = {};
    CeldaDetalle celda;

    explicit Celda(int fila)
    {
        unsigned char* b = e.documento.Bloque();
        // A row outside 0 to 2 borrows the address of row 0 but keeps its own number in variante.
        // Celda(3) thus has a valid pointer, and the refusal has to come from the row number.
        punteros[0] = b + ApartadoF1::Posicion.en(ApartadoF1::fila(fila >= 0 && fila < 3 ? fila : 0) +
                                                  ApartadoF1::DetalleDeducible);
        punteros[1] = clase;
        punteros[2] = &importe;
        celda.enlace = punteros;
        celda.documento = &e.documento;
        celda.nombre = "IDD_IMPOTROC";
        celda.variante = fila;
    }
    int abre(std::function<int(CDialogoDeclarado&)> ejecuta)
    {
        AperturaDetalle a;
        a.fabrica = CreaDialogoEspecial;
        a.ejecuta = [&](CDialogoDeclarado& d) {
            Muestra(e, d);
            return ejecuta(d);
        };
        return AbreDialogoDetalle(celda, a);
    }
};

std::vector<unsigned char> Bloque(EntornoDialogos& e)
{
    // A copy, not a view: the comparisons need the bytes as they were before the dialog ran.
    return {e.documento.Bloque(), e.documento.Bloque() + e.documento.TamanioBloque()};
}

}  // namespace

TEST(ImputacionOtros, TheSectionStepRunsOnScratchCopiesAndCancelLeavesTheBlock)
{
    Celda c(1);
    const auto antes = Bloque(c.e);
    bool ejecutado = false;
    // The dialog ends with 2 on Cancel, but the opening reports 0: nothing was accepted.
    EXPECT_EQ(c.abre([&](CDialogoDeclarado& d) {
        ejecutado = true;
        Teclea(d, 1556, "100000", 1568);
        Teclea(d, 1568, "20000", 1556);
        EXPECT_EQ(d.Doble(8), 100000);
        EXPECT_EQ(Bloque(c.e), antes) << "leaving a field changes nothing of the declaration";
        d.OnCancel();
        return 2;
    }),
              0);
    EXPECT_TRUE(ejecutado);
    EXPECT_EQ(Bloque(c.e), antes);
    EXPECT_FALSE(c.e.documento.IsModified());
}

TEST(ImputacionOtros, OkStoresTheRowAfterTheWarningOfPaymentsWithoutCompanyTax)
{
    Celda c(2);
    // The answers are used in order: the first OK is sent back to correct, the second goes on and
    // stores. Both ask the same question, hence the key twice.
    c.e.mensajes.responde(BOTON_CORREGIR);
    c.e.mensajes.responde(BOTON_CONTINUAR);
    int vueltas = 0;
    EXPECT_EQ(c.abre([&](CDialogoDeclarado& d) {
        Teclea(d, 1556, "100000", 1568);
        d.OnOK();
        ++vueltas;  // "Corregir" keeps it open
        d.OnOK();
        return d.result();
    }),
              1);
    EXPECT_EQ(vueltas, 1);
    EXPECT_EQ(c.e.mensajes.claves(), (std::vector<std::string>{"100V167", "100V167"}));
    const unsigned char* fila =
        c.e.documento.Bloque() + ApartadoF1::Posicion.en(ApartadoF1::fila(2) + ApartadoF1::DetalleDeducible);
    double pagos;
    std::memcpy(&pagos, fila + 8, 8);
    EXPECT_EQ(pagos, 100000);
}

TEST(ImputacionOtros, ARowOutOfRangeIsNeverStored)
{
    Celda c(3);
    const auto antes = Bloque(c.e);
    EXPECT_EQ(c.abre([&](CDialogoDeclarado& d) {
        EXPECT_FALSE(d.GetDlgItem(1556)->isEnabled());
        d.OnOK();
        return d.result();
    }),
              0);
    EXPECT_EQ(Bloque(c.e), antes);
    EXPECT_FALSE(CalculaImputacionOtros(c.e.documento.Bloque(), 3, std::vector<unsigned char>(88).data()));
}

// The average rate shows two decimals whatever its last digits.
TEST(ImputacionOtros, TheAverageRateShowsTwoDecimals)
{
    namespace IO = DatosImputacionOtros;
    Celda c(0);
    c.abre([&](CDialogoDeclarado& d) {
        const std::pair<double, const char*> casos[] = {{12.5, "12,50"}, {15, "15,00"}, {7.25, "7,25"}};
        for (const auto& [tipo, texto] : casos) {
            SCOPED_TRACE(texto);
            d.PonDoble(IO::TipoIndividual, tipo);
            // PonDoble changes the data alone; this call carries it to the controls, whose text is
            // read next.
            d.ActualizaDatosHijos(0);
            EXPECT_EQ(d.GetDlgItemText(1569), texto);
        }
        d.OnCancel();
        return 2;
    });
}
