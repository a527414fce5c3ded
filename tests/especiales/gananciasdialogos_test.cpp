/*
 * Checks the rules of the acquisition and transfer value dialogs on rows of 232 and 672 bytes. A
 * test writes the row at the offsets of Fila1 or Fila5, hands it over with PonDatos, and Muestra
 * then attaches the declaration and the messages and shows the dialog. Typing, leaving a field,
 * opening a detail or OnOK sets the rules off. The outcome is read from the dialog's data, the
 * enabled state of its controls and the keys of the messages.
 */
#include "dialogosespeciales_test.h"

#include <dialogs/especiales/cdlgvaloradquisicionafectos2.h>
#include <dialogs/especiales/valoradquisicion.h>
#include <dialogs/especiales/valortransmision.h>

#include <calc/bloquedatos100.h>
#include <controls/cdetalleedit.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

namespace F1 = DatosApartadoG2::Fila1;
namespace F5 = DatosApartadoG2::Fila5;

// Builds a 672-byte row, zero but for the holder byte, `afectada` and two dates. Dates are eight
// digits, day first, without a terminator, so `adquisicion` must have at least eight characters.
// The transfer is fixed at 15 June 2000, which the date rules below count from.
std::vector<unsigned char> FilaLarga(const char* adquisicion, unsigned char afectada = 0)
{
    std::vector<unsigned char> f(672, 0);
    std::memcpy(f.data() + F5::FechaAdquisicion, adquisicion, 8);
    std::memcpy(f.data() + F5::FechaTransmision, "15062000", 8);
    f[0] = 2;
    f[F5::Clase] = afectada;
    return f;
}

// Reads the year from visible(), so an entry can be checked before OnOK. The string has four
// characters even for a cleared year, which then starts with a zero byte.
std::string Anio(const CDialogoDeclarado& d, int linea)
{
    return std::string(reinterpret_cast<const char*>(d.visible().data() + F5::amortizacionPorAnio(linea)), 4);
}

}  // namespace

TEST(ValorAdquisicion, YearsOfTheAmortisationLinesAreCompletedAndChecked)
{
    struct Caso {
        const char* tecleado;
        const char* anio;  // stored year ("" cleared)
        bool importeHabilitado;
        bool cvano1;
    };
    // With an acquisition in 1990 and a transfer in 2000, short years are completed to one in that
    // span: "7" gives 1997, "98" 1998 and "00" 2000. Three digits, and 1995 even in full, are
    // cleared with CVANO1 and leave the amount closed.
    const Caso casos[] = {
        {"00", "2000", true, false}, {"7", "1997", true, false}, {"98", "1998", true, false},
        {"995", "", false, true},    {"1995", "", false, true},  {"1999", "1999", true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        EntornoDialogos e;
        CDialogoDeclarado d(DefinicionValorAdquisicionNoAfectos2(0));
        const auto fila = FilaLarga("10101990");
        d.PonDatos(fila.data(), fila.size());
        Muestra(e, d);
        // The year is completed and checked when the focus leaves 2001, so the entry has to move
        // on to another control.
        Teclea(d, 2001, c.tecleado, 1976);
        const std::string anio = Anio(d, 0);
        // A cleared year is still a four-character string, which would not equal ""; its first
        // byte decides instead.
        EXPECT_EQ(anio[0] ? anio : "", c.anio);
        EXPECT_EQ(d.GetDlgItem(1995)->isEnabled(), c.importeHabilitado);
        const auto claves = e.mensajes.claves();
        // Counting the key, rather than looking at the last message, also catches a warning shown
        // twice.
        EXPECT_EQ(std::count(claves.begin(), claves.end(), "CVANO1"), c.cvano1 ? 1 : 0);
    }

    // A year before the acquisition is cleared with its amount, silently.
    EntornoDialogos e;
    CDialogoDeclarado d(DefinicionValorAdquisicionNoAfectos2(0));
    const auto fila = FilaLarga("10101998");
    d.PonDatos(fila.data(), fila.size());
    Muestra(e, d);
    Teclea(d, 2001, "1997", 1976);
    EXPECT_EQ(d.Byte(static_cast<int>(F5::amortizacionPorAnio(0))), 0);
    EXPECT_FALSE(d.GetDlgItem(1995)->isEnabled());
    EXPECT_FALSE(d.GetDlgItem(1982)->isEnabled()) << "acquired after 1993";
    EXPECT_FALSE(d.GetDlgItem(1991)->isEnabled()) << "acquired after 1995";
}

TEST(ValorAdquisicion, AnExpenseDateAfterTheTransferIsRefused)
{
    EntornoDialogos e;
    CDialogoDeclarado d(DefinicionValorAdquisicionNoAfectos2(0));
    const auto fila = FilaLarga("10101990");
    d.PonDatos(fila.data(), fila.size());
    Muestra(e, d);
    Teclea(d, 1978, "5000", 1866);
    // 1 July 2000 lies sixteen days after the transfer that FilaLarga writes, so the date is
    // refused and Segunda has to read 0.
    Teclea(d, 1866, "01072000", 1976);
    EXPECT_EQ(Ultima(e), "100V150");
    EXPECT_EQ(d.Doble(static_cast<int>(F5::Segunda)), 0);
}

TEST(ValorAdquisicion, ShortRowsCheckTheAmortisations)
{
    struct Caso {
        DefinicionDialogo (*definicion)(int);
        double amortizaciones;
        bool refusado;
    };
    // The acquisitions below are 1000 and 100. The first definition accepts amortisations up to
    // their sum, so 1100 passes and 1101 does not. The second refuses 1050 already, so there
    // Adquisicion2 does not lift the limit to 1100.
    const Caso casos[] = {
        {DefinicionValorAdquisicionNoAfectos, 1100, false},
        {DefinicionValorAdquisicionNoAfectos, 1101, true},
        {DefinicionValorAdquisicionAfectos, 1000, false},
        {DefinicionValorAdquisicionAfectos, 1050, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.amortizaciones);
        EntornoDialogos e;
        CDialogoDeclarado d(c.definicion(0));
        std::vector<unsigned char> fila(232, 0);
        PonDoble(fila, F1::Adquisicion1, 1000);
        PonDoble(fila, F1::Adquisicion2, 100);
        PonDoble(fila, F1::DeduccionAdquisicion, c.amortizaciones);
        d.PonDatos(fila.data(), fila.size());
        Muestra(e, d);
        d.OnOK();
        EXPECT_EQ(d.campoRefusado() != 0, c.refusado);
        EXPECT_EQ(Ultima(e), c.refusado ? "100R179" : "");
    }
}

TEST(CDlgValorAdquisicionAfectos2, TheYearlyDetailUpdatesTheTotalOnlyOnOk)
{
    for (const int fin : {1, 2}) {
        SCOPED_TRACE(fin == 1 ? "OK" : "Cancel");
        EntornoDialogos e;
        CDlgValorAdquisicionAfectos2 d(0);
        d.FilaSeccion = 3;
        auto fila = FilaLarga("10101988", 1);
        const int inmueble = 1;  // the element type whose amortisations are updated
        std::memcpy(fila.data() + F5::TipoBien, &inmueble, sizeof inmueble);
        PonDoble(fila, F5::Adquisicion, 100000);
        d.PonDatos(fila.data(), fila.size());
        std::vector<bool> habilitados;
        // Runs in place of the nested dialog's own loop: it creates the dialog, notes which years
        // are open, writes two amounts straight into its data and returns the end code under test.
        d.AperturaAnidada.ejecuta = [&](CDialogoDeclarado& anidado) {
            anidado.Create();
            for (int id : {1999, 1063, 2013})
                habilitados.push_back(anidado.GetDlgItem(id)->isEnabled());
            // Index 5 is 1988 and index 10 is 1993, so index n is the year 1983 + n. The two
            // amounts make the 1500 expected after OK; after Cancel the total stays 0.
            PonDoble(anidado.datos(), F5::amortizacionAnual(5), 1000);  // 1988
            PonDoble(anidado.datos(), F5::amortizacionAnual(10), 500);  // 1993
            return fin;
        };
        Muestra(e, d);
        // Asserted, because the next line dereferences the pointer.
        ASSERT_NE(d.detalle(1982), nullptr);
        d.detalle(1982)->AbreDetalle();
        EXPECT_EQ(habilitados, (std::vector<bool>{false, true, true})) << "only the years from the acquisition";
        EXPECT_EQ(d.Doble(static_cast<int>(F5::Amortizacion)), fin == 1 ? 1500 : 0);
        d.OnOK();
        // This reads the stored row after OnOK, whereas the check above asks the dialog while it
        // is still open: the total has to reach both.
        EXPECT_EQ(Doble(d.datos(), F5::Amortizacion), fin == 1 ? 1500 : 0);
    }
}

TEST(CDlgValorAdquisicionAfectos2, ADeferralAboveTheUpdatedAmortisationsComesFirst)
{
    EntornoDialogos e;
    CDlgValorAdquisicionAfectos2 d(0);
    auto fila = FilaLarga("10101990", 1);
    PonDoble(fila, F5::DeduccionAntesExencion, 10);
    PonDoble(fila, F5::Amortizacion, 5000);  // also above the acquisition: 100R179 comes second
    d.PonDatos(fila.data(), fila.size());
    Muestra(e, d);
    d.OnOK();
    // Comparing the whole list, not just the last key, shows that OnOK stops at the first broken
    // rule and 100R179 does not follow.
    EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{"100R191"});
}

TEST(ValorTransmision, ChecksCountTheRowsPendingLoanAlsoWhereTheDialogHasNoFieldForIt)
{
    struct Caso {
        const char* nombre;
        DefinicionDialogo (*definicion)(int);
        bool largo;
        double importe, gastos, prestamo, reinvertido;
        unsigned char titular, afectada;
        const char* clave;
    };
    // A loan equal to the amount is refused and 999 of 1000 passes. Expenses of 600 with a loan of
    // 500 make 1100, above 1000, which the first and third definitions refuse but the second
    // accepts, although it still checks the loan alone. Reinvesting is refused for holder 1 even
    // with 10, and for holder 2 at 1001, above the amount.
    const Caso casos[] = {
        {"303 prestamo igual", DefinicionValorTransmisionNoAfectos, false, 1000, 0, 1000, 0, 2, 0, "100V165"},
        {"303 prestamo menor", DefinicionValorTransmisionNoAfectos, false, 1000, 0, 999, 0, 2, 0, ""},
        {"303 gastos y prestamo", DefinicionValorTransmisionNoAfectos, false, 1000, 600, 500, 0, 2, 0, "100V147"},
        {"250 prestamo guardado", DefinicionValorTransmisionAfectos, false, 1000, 0, 1000, 0, 2, 1, "100V165"},
        {"250 gastos sin prestamo", DefinicionValorTransmisionAfectos, false, 1000, 600, 500, 0, 2, 1, ""},
        {"250 com\xC3\xBAn reinvierte", DefinicionValorTransmisionAfectos, false, 1000, 0, 0, 10, 1, 1, "100V151"},
        {"250 reinvierte de m\xC3\xA1s", DefinicionValorTransmisionAfectos, false, 1000, 0, 0, 1001, 2, 1, "100V148"},
        {"254 gastos y prestamo", DefinicionValorTransmisionAfectos2, true, 1000, 600, 500, 0, 2, 1, "100V147"},
        {"254 prestamo guardado", DefinicionValorTransmisionAfectos2, true, 1000, 0, 1000, 0, 2, 1, "100V165"},
        {"254 prestamo menor", DefinicionValorTransmisionAfectos2, true, 1000, 0, 999, 0, 2, 1, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EntornoDialogos e;
        CDialogoDeclarado d(c.definicion(0));
        // The four amounts lie 16 bytes further on in a long row, so the Fila1 offsets serve both
        // lengths. The holder and Clase are written without the shift.
        const std::size_t desfase = c.largo ? 16 : 0;
        std::vector<unsigned char> fila(c.largo ? 672 : 232, 0);
        fila[0] = c.titular;
        fila[F1::Clase] = c.afectada;
        PonDoble(fila, F1::ValorTransmision + desfase, c.importe);
        PonDoble(fila, F1::DeduccionTransmision + desfase, c.gastos);
        PonDoble(fila, F1::DeduccionExencion + desfase, c.prestamo);
        PonDoble(fila, F1::Exencion + desfase, c.reinvertido);
        d.PonDatos(fila.data(), fila.size());
        Muestra(e, d);
        d.OnOK();
        // Ultima gives "" when no message was shown, so an empty key is the case that passes.
        EXPECT_EQ(Ultima(e), c.clave);
    }
}

// After a change of one mark of a long row the other takes the opposite value, as far as the taxi
// licence is open to the element; Delete clears a mark alone.
TEST(ValorTransmision, TheTwoMarksOfALongRowTakeOppositeValues)
{
    constexpr int kTaxi = 1363, kRustica = 1366;
    const auto taxi = [](const CDialogoDeclarado& d) { return d.Byte(static_cast<int>(F5::ReduccionCoeficiente)); };
    const auto rustica = [](const CDialogoDeclarado& d) { return d.Byte(static_cast<int>(F5::ReduccionAnual)); };
    // One key press on mark `id` and the values both marks must have after it. `tecla` holds
    // either a character or a Qt key code.
    struct Paso {
        int id;
        int tecla;
        int taxi, rustica;
    };
    struct Caso {
        std::int32_t tipo;
        std::vector<Paso> pasos;
    };
    // The steps of a case build on each other. For type 3 the marks swap four times, then Delete
    // on the ticked taxi licence leaves both at 0 instead of ticking the other. For type 1,
    // unticking the rustic estate has no open partner to tick. Type 2 shows that 'x' ticks and 'n'
    // unticks.
    const Caso casos[] = {
        {3,
         {{kRustica, ' ', 0, 1},
          {kTaxi, ' ', 1, 0},
          {kTaxi, ' ', 0, 1},  // unticking the taxi licence ticks the rustic estate
          {kRustica, ' ', 1, 0},
          {kTaxi, Qt::Key_Delete, 0, 0}}},
        {1, {{kRustica, ' ', 0, 1}, {kRustica, ' ', 0, 0}}},  // no taxi licence for type 1
        {2, {{kRustica, 'x', 0, 1}, {kRustica, 'n', 0, 0}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        EntornoDialogos e;
        CDialogoDeclarado d(DefinicionValorTransmisionAfectos2(0));
        std::vector<unsigned char> fila(672, 0);
        std::memcpy(fila.data() + F5::TipoBien, &c.tipo, 4);
        d.PonDatos(fila.data(), fila.size());
        Muestra(e, d);
        EXPECT_EQ(d.GetDlgItem(kTaxi)->isEnabled(), c.tipo == 3);
        for (const Paso& p : c.pasos) {
            QWidget* marca = d.GetDlgItem(p.id);
            marca->setFocus();
            // Qt's codes for keys such as Delete lie far above 0x100, so a smaller value is a
            // character. The casts choose between the two overloads of keyClick.
            if (p.tecla < 0x100)
                QTest::keyClick(marca, static_cast<char>(p.tecla));
            else
                QTest::keyClick(marca, static_cast<Qt::Key>(p.tecla));
            EXPECT_EQ(taxi(d), p.taxi) << p.id << " " << p.tecla;
            EXPECT_EQ(rustica(d), p.rustica) << p.id << " " << p.tecla;
        }
    }
}
