// The module quantity dialogs: what each computes from its inputs, the days they propose and
// refuse, and the limits of the non-salaried hours.
#include <tests/common/ventanaactiva.h>
#include <tests/controls/entornoedits.h>

#include <dialogs/modulos/aperturamodulos.h>
#include <dialogs/modulos/cdlgmodulo.h>

#include <calc/bloquedatos100.h>
#include <controls/cdoubleedit.h>
#include <core/cmensajedlg.h>
#include <platform/ui/constantes.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace RM = RegistroModulo;

// One dialog with its surroundings. Construction and opening are separate steps, because the tests
// fill in dates, percentages or stored data before Create runs. `entorno` is declared before `d`,
// so the dialog is destroyed first, while the messages it was given still exist.
struct Dialogo {
    EntornoEdits entorno;
    std::unique_ptr<CDlgModulo> d;

    explicit Dialogo(int numero, int titular = 2) : d(CreaDialogoModulo(numero))
    {
        d->Titular = titular;
        d->PonMensajes(&entorno.contexto.mensajes());
    }
    void Abre() { d->Create(); }
    /// Types `texto` into control `id` and leaves it.
    void Pon(int id, const std::string& texto)
    {
        // Repeats by hand what a user's entry causes: the text is set, marked as modified and
        // stored, and then the exit handler works out what depends on it. No focus moves here, so
        // without the last call nothing would be recalculated.
        CDoubleEdit* e = d->Edicion(id);
        ASSERT_NE(e, nullptr) << id;
        e->PonTexto(texto);
        e->SetModify(1);
        e->GuardaDato();
        d->OnSalidaCampo(id);
    }
    // An id without an edit gives "?", so a wrong id fails the comparison instead of dereferencing
    // null.
    std::string Texto(int id) const { return d->Edicion(id) ? d->Edicion(id)->Texto() : "?"; }
};

}  // namespace

TEST(DialogosModulos, EachDialogTurnsItsInputsIntoTheQuantity)
{
    struct Caso {
        const char* nombre;
        int dialogo;
        double porcentaje, empleados;
        std::vector<std::pair<int, const char*>> entradas;
        double cantidad;
    };
    // Units count by days over 366: 2 x 183 / 366 = 1, while 1 / 366 = 0.0027 is cut to 0. In 201
    // the second figure weighs 0.6: 1800/1800 + 0.6 x 1000/1800 = 1.3333. In 216 the second person
    // counts half beside a full-time holder, 1 + 0.5 x 0.5 = 1.25, but in full with employees or a
    // percentage, 1 + 0.5 = 1.5. In 321, 12345 / 1000 = 12.345 is cut to 12.34.
    const Caso casos[] = {
        {"204: 366 days are one unit", 204, 0, 0, {{1711, "2"}, {1712, "183"}}, 1.0},
        {"204: one unit-day is cut away", 204, 0, 0, {{1711, "1"}, {1712, "1"}}, 0.0},
        {"207: four rows", 207, 0, 0, {{1711, "1"}, {1712, "183"}, {1720, "1"}, {1722, "183"}}, 1.0},
        {"201: under 19 counts 0.6, not rounded",
         201,
         0,
         0,
         {{1711, "1800"}, {1712, "1000"}, {1714, "1800"}},
         1.3333333333333333},
        {"213: the figures of 2000, cut",
         213,
         0,
         0,
         {{1711, "1800"}, {1712, "1000"}, {1714, "1800"}, {1715, "9000"}},
         1.33},
        {"210: capacity 4, 10 tables, 366 days", 210, 0, 0, {{1711, "4"}, {1712, "10"}, {1714, "366"}}, 10.0},
        {"216: a full-time holder halves the others", 216, 0, 0, {{1711, "1800"}, {1712, "900"}}, 1.25},
        {"216: not with employees", 216, 0, 2, {{1711, "1800"}, {1712, "900"}}, 1.5},
        {"216: nor in an entity", 216, 50, 0, {{1711, "1800"}, {1712, "900"}}, 1.5},
        {"321: thousands of km, cut", 321, 0, 0, {{1595, "12345"}}, 12.34},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Dialogo t(c.dialogo);
        // Set before opening, so that the dialog already has them when it first calculates.
        t.d->Porcentaje = c.porcentaje;
        t.d->Empleados = c.empleados;
        t.Abre();
        for (const auto& [id, texto] : c.entradas)
            t.Pon(id, texto);
        EXPECT_DOUBLE_EQ(t.d->Cantidad(), c.cantidad);
        EXPECT_TRUE(t.entorno.Mensajes().empty());
    }
}

// OK by its mnemonic while the caret is still in the box just typed takes the focus first, so that
// box works out what leaving it works out: the quantity stored matches every input.
TEST(DialogosModulos, OkWithTheFocusStillInATypedBoxStoresTheQuantityOfEveryInput)
{
    Dialogo t(204);
    t.Abre();
    t.d->show();
    // Keyboard focus needs an active window; without it the focus check below could not hold.
    ASSERT_TRUE(ActivaVentana(*t.d));
    t.Pon(1711, "2");
    CDoubleEdit* dias = t.d->Edicion(1712);
    dias->setFocus();
    // Home and then Shift+End select whatever the box already proposes, so the typed digits
    // replace it instead of joining it.
    QTest::keyClick(dias, Qt::Key_Home);
    QTest::keyClick(dias, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClicks(dias, QStringLiteral("183"));
    ASSERT_EQ(dias->Texto(), "183");
    ASSERT_EQ(QApplication::focusWidget(), dias);
    // Alt+A is the mnemonic of OK. Nothing calls the exit handler by hand here, so the quantity is
    // right only if the move of focus does it.
    QTest::keyClick(dias, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(t.d->codigoFin(), IDOK);
    EXPECT_DOUBLE_EQ(t.d->Dato(RM::dato(1)), 183);
    EXPECT_DOUBLE_EQ(t.d->Cantidad(), 1.0) << "2 units for 183 days";
}

TEST(DialogosModulos, TheDaysOfADeclarantWhoDiedStopAtTheDateOfDeath)
{
    Dialogo t(204);
    // 31 March 2000 is day 31 + 29 + 31 = 91 of a leap year. Eight blanks stand for no date.
    t.d->MuerteDeclarante = "31032000";
    t.d->MuerteConyuge = "        ";
    t.Abre();
    t.Pon(1711, "1");
    EXPECT_EQ(t.Texto(1712), "91") << "leaving the units proposes the days lived in 2000";
    t.Pon(1712, "92");
    // One day too many is reported but not undone: 92 / 366 = 0.2513, cut to 0.25.
    EXPECT_EQ(t.entorno.Mensajes(), std::vector<std::string>{"100M004"});
    EXPECT_DOUBLE_EQ(t.d->Dato(RM::dato(1)), 92) << "the value stays";
    EXPECT_DOUBLE_EQ(t.d->Cantidad(), 0.25) << "and counts";

    // The spouse's activity takes the spouse's date; the activity's own days bound the proposal.
    Dialogo c(207, 3);
    // With the declarant's date the proposal would stop at 91. Getting 120 shows that holder 3
    // follows the spouse's blank date and is bounded by the activity's days alone.
    c.d->MuerteDeclarante = "31032000";
    c.d->MuerteConyuge = "        ";
    c.d->PonDato(RM::DiasActividad, 120);
    c.Abre();
    c.Pon(1714, "3");
    EXPECT_EQ(c.Texto(1715), "120");
    c.Pon(1715, "121");
    EXPECT_EQ(c.entorno.Mensajes(), std::vector<std::string>{"100M004"});
}

TEST(DialogosModulos, AnUnreadableDateOfDeathIsToldOnceAndCountsTheWholeYear)
{
    Dialogo t(210);
    // 31 February does not exist. Two rows ask for a proposal below, yet one message is expected,
    // and both get 366 days.
    t.d->MuerteDeclarante = "31022000";
    t.Abre();
    t.Pon(1712, "2");
    t.Pon(1717, "3");
    EXPECT_EQ(t.Texto(1714), "366");
    EXPECT_EQ(t.Texto(1718), "366");
    EXPECT_EQ(t.entorno.Mensajes(), std::vector<std::string>{"100M013"});
    t.Pon(1714, "300");
    EXPECT_EQ(t.entorno.Mensajes(), std::vector<std::string>{"100M013"}) << "300 days are within the year";
}

TEST(DialogosModulos, NonSalariedHoursAbove1800AreRefusedUnlessTheActivityIsShared)
{
    Dialogo t(216);
    t.Abre();
    t.Pon(1711, "1000");
    t.Pon(1712, "2000");
    // Unlike days over the limit, excess hours are not kept: the stored value returns to 0 and the
    // box is emptied.
    EXPECT_EQ(t.entorno.Mensajes(), std::vector<std::string>{"WIN041"});
    EXPECT_EQ(t.d->Dato(RM::dato(1)), 0);
    EXPECT_EQ(t.Texto(1712), "");

    Dialogo compartida(216);
    compartida.d->Porcentaje = 50;
    compartida.Abre();
    compartida.Pon(1711, "2000");
    EXPECT_TRUE(compartida.entorno.Mensajes().empty());
    // 2000 / 1800 = 1.111, cut to 1.11: the shared activity may pass one full person.
    EXPECT_DOUBLE_EQ(compartida.d->Cantidad(), 1.11);

    // A child's own activity has neither spouse nor children hours.
    Dialogo hijo(216, 4);
    // A figure left from before must not survive in a box the user cannot reach, so opening has to
    // clear it.
    hijo.d->PonDato(RM::dato(1), 500);
    hijo.Abre();
    EXPECT_EQ(hijo.d->Dato(RM::dato(1)), 0);
    EXPECT_FALSE(hijo.d->Edicion(1712)->isEnabled());
    EXPECT_FALSE(hijo.d->Edicion(1714)->isEnabled());
    EXPECT_TRUE(hijo.d->Edicion(1711)->isEnabled());
}

TEST(DialogosModulos, OpeningSetsTheAgreedHoursAndTheCaptionIsTheModuleName)
{
    Dialogo t(201);
    // Leftover values are planted first, to prove that opening dialog 201 resets them. The
    // activity's days are cleared here too, whereas dialog 204 uses them as its proposal.
    t.d->PonDato(RM::dato(5), 77);
    t.d->PonDato(RM::DiasActividad, 100);
    t.d->Titulo = "PERSONAL ASAL.";
    t.Abre();
    EXPECT_EQ(t.Texto(1714), "1.800");
    EXPECT_EQ(t.d->Dato(RM::dato(5)), 0) << "bytes 72 to 151 start empty";
    EXPECT_EQ(t.d->Dato(RM::DiasActividad), 0);
    EXPECT_EQ(t.d->windowTitle(), QStringLiteral("PERSONAL ASAL."));

    // The unit kind's texts head the columns.
    Dialogo mesas(210);
    mesas.d->Columnas = {"CAPACIDAD", "MESAS"};
    mesas.Abre();
    EXPECT_EQ(mesas.d->GetDlgItemText(2016), "CAPACIDAD");
    EXPECT_EQ(mesas.d->GetDlgItemText(2018), "MESAS");
    Dialogo metros(204);
    metros.d->Columnas = {"METROS"};
    metros.Abre();
    EXPECT_EQ(metros.d->GetDlgItemText(1924), "METROS");

    Dialogo sin(321);
    sin.Abre();
    EXPECT_EQ(sin.d->windowTitle(), QString()) << "never the resource caption";
    EXPECT_FALSE(sin.d->Edicion(1597)->isEnabled());
}

// Agreed hours left as 0 become 1.800, and the box shows the hours the persons are worked out from.
TEST(DialogosModulos, AgreedHoursLeftAsZeroShowTheEighteenHundredTheyBecome)
{
    for (const int numero : {201, 213}) {
        SCOPED_TRACE(numero);
        Dialogo t(numero);
        t.Abre();
        t.Pon(1711, "900");
        t.Pon(1714, "0");
        EXPECT_EQ(t.Texto(1714), "1.800");
        EXPECT_DOUBLE_EQ(t.d->Dato(RM::dato(2)), 1800);
        // 900 / 1800 = 0.5; dividing by the typed 0 would give no usable figure.
        EXPECT_DOUBLE_EQ(t.d->Cantidad(), 0.5);
    }
}

TEST(DialogosModulos, ARowWithUnitsAndNoDaysIsNotRefused)
{
    // The check runs on the days field only: a later row's units do not re-check earlier days.
    Dialogo t(204);
    t.d->PonDato(RM::DiasActividad, 100);
    t.Abre();
    t.Pon(1711, "5");
    EXPECT_EQ(t.Texto(1712), "100");
    t.Pon(1714, "5");
    t.Pon(1715, "100");
    EXPECT_TRUE(t.entorno.Mensajes().empty());
    // The cut falls on the sum and not on the rows: 2 x 5 x 100 / 366 = 2.732 gives 2.73, while
    // two rows cut to 1.36 would give 2.72.
    EXPECT_DOUBLE_EQ(t.d->Cantidad(), 2.73);
}
