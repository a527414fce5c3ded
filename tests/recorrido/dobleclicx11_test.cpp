// A double click in an edit on an X display, with the user's own clicks and keys: it selects the word
// between blanks under the pointer (one word of a name in the index's plain box, the whole number of an
// amount box), and the whole date of a date box, in a dialog reached from the family wizard and in a
// page's cell, so the date typed next replaces it. A click on the blanks after a date's last digit puts
// the caret on its first blank digit.
#include "caminox11.h"
#include "mecanografo.h"

#include <tests/app/dialogocelda.h>
#include <tests/app/programaprueba.h>

#include <calc/bloquedatos100.h>
#include <controls/ceditex.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <views/ckodalview.h>
#include <views/controldescriptor.h>
#include <wizards/casistente.h>
#include <wizards/cdatosfam.h>
#include <wizards/cdatosfam1.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using M = Mecanografo;

/// A point of `caja` over its character `i`, on its left half; past the text for the text's length.
QPoint sobreCaracter(QLineEdit& caja, int i)
{
    const int y = caja.height() / 2;
    int x = -1;
    for (int p = 0; p < caja.width(); ++p)
        if (caja.cursorPositionAt(QPoint(p, y)) == i)
            x = p;
    // The last point that gives `i` lies just left of the middle of character `i`.
    return {i < caja.text().size() ? x - 1 : x, y};
}

std::string texto(const QLineEdit& caja) { return caja.text().toStdString(); }

}  // namespace

// The index's name box, a plain box of the dialog: a double click on a word of the name typed selects
// that word alone, up to the blanks around it (an initial and its point with it), and what is typed
// next replaces it.
TEST(DobleClicEnX11, TheIndexNameBoxSelectsAWordBetweenBlanks)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    ProgramaPrueba programa;
    std::string tecleado, seleccion, tras;
    ASSERT_TRUE(programa.Arranca([&](CDlgIndiceDeclaraciones& indice) {
        QLineEdit* caja = indice.cajaNombre();
        marcoActivo(caja);
        Tecleo tecleo;
        tecleo.clic(caja);
        tecleo.empieza("RENTA 2000 J.PEREZ");
        tecleo.esperaA([&] { return caja->text() == QLatin1String("RENTA 2000 J.PEREZ"); }, 2000);
        tecleado = texto(*caja);

        tecleo.dobleClic(caja, sobreCaracter(*caja, 15));
        tecleo.esperaA([&] { return caja->hasSelectedText(); }, 2000);
        seleccion = caja->selectedText().toStdString();
        tecleo.empieza("M.LOPEZ");
        tecleo.esperaA([&] { return caja->text() == QLatin1String("RENTA 2000 M.LOPEZ"); }, 2000);
        tras = texto(*caja);
    }));
    ASSERT_EQ(tecleado, "RENTA 2000 J.PEREZ");
    EXPECT_EQ(seleccion, "J.PEREZ");
    EXPECT_EQ(tras, "RENTA 2000 M.LOPEZ");
}

// The death-case dialog (239), reached from the family wizard's death mark: the date of death typed,
// a double click on its year selects the whole date, and the date typed then replaces it, with no beep
// and no message. Half a date typed over it, a click anywhere on the blanks after its last digit puts
// the caret on the year's first place, so the year typed completes it and is what the dialog holds.
TEST(DobleClicEnX11, TheDeathDateTakesTheDateTypedAfterADoubleClick)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    namespace DP = DatosPersonales;
    constexpr int kMarcaFallecido = 524, kMuerteDeclarante = 1569;
    ProgramaPrueba programa;
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Doble clic 239"));
    MensajesVistos vistos(programa);
    const std::size_t pitidos = programa.servicios.pitidos.size();
    bool visto = false;
    std::string primera, seleccion, segunda, mitad, completa, tenida;
    std::vector<int> cursores;
    const auto recorre = [&](CDialogoDeclarado& d) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        auto* caja = qobject_cast<QLineEdit*>(d.GetDlgItem(kMuerteDeclarante));
        ASSERT_NE(caja, nullptr);
        ASSERT_EQ(d.focusWidget(), caja) << "the date of death is the first stop";
        Tecleo tecleo;
        tecleo.empieza("22062000");
        tecleo.esperaA([&] { return caja->text() == QLatin1String("22/06/2000"); }, 2000);
        primera = texto(*caja);

        tecleo.dobleClic(caja, sobreCaracter(*caja, 8));
        tecleo.esperaA([&] { return caja->hasSelectedText(); }, 2000);
        seleccion = caja->selectedText().toStdString();
        tecleo.empieza("15062000");
        tecleo.esperaA([&] { return caja->text() == QLatin1String("15/06/2000"); }, 2000);
        segunda = texto(*caja);

        tecleo.dobleClic(caja, sobreCaracter(*caja, 1));
        tecleo.esperaA([&] { return caja->hasSelectedText(); }, 2000);
        tecleo.empieza("1503");
        tecleo.esperaA([&] { return caja->text() == QLatin1String("15/03/    "); }, 2000);
        mitad = texto(*caja);
        // Each click on the year's blanks and past them, from a caret moved off the year first; the
        // clicks far enough apart in time not to make a double click.
        for (int i : {7, 8, 9, 10}) {
            tecleo.pulsa("Left");
            tecleo.esperaA([&] { return caja->cursorPosition() == 5; }, 2000);
            QTest::qWait(QApplication::doubleClickInterval() + 200);
            tecleo.clic(caja, sobreCaracter(*caja, i));
            tecleo.esperaA([&] { return caja->cursorPosition() != 5; }, 2000);
            cursores.push_back(caja->cursorPosition());
        }
        tecleo.empieza("2000");
        tecleo.esperaA([&] { return caja->text() == QLatin1String("15/03/2000"); }, 2000);
        completa = texto(*caja);
        tenida = std::string(reinterpret_cast<const char*>(d.Visible(DP::FechaFallecimientoDeclarante)), 8);
    };
    programa.CuandoModal<CAsistente>([&](CAsistente& sheet) {
        CDatosFam1* p = dynamic_cast<CDatosFam&>(sheet).paginaPersonales();
        // It comes up modal over the wizard: worked from the event loop it runs in, and closed.
        QTimer::singleShot(0, [&] {
            auto* d = dynamic_cast<CDialogoDeclarado*>(QApplication::activeModalWidget());
            if (!d || d->plantilla().id != 239)
                return;
            visto = true;
            recorre(*d);
            d->EndDialog(IDCANCEL);
        });
        M::clic(p->Control(kMarcaFallecido));
        sheet.EndDialog(IDCANCEL);
    });
    programa.Ejecuta(ID_DATOS_FAMILIARES);
    ASSERT_TRUE(visto) << "239 did not come up";
    EXPECT_EQ(primera, "22/06/2000");
    EXPECT_EQ(seleccion, "22/06/2000") << "the double click selects the whole date";
    EXPECT_EQ(segunda, "15/06/2000");
    EXPECT_EQ(mitad, "15/03/    ");
    EXPECT_EQ(cursores, (std::vector<int>{6, 6, 6, 6})) << "each click goes to the year's first place";
    EXPECT_EQ(completa, "15/03/2000");
    EXPECT_EQ(tenida, "15032000") << "the dialog holds the date shown";
    EXPECT_EQ(programa.servicios.pitidos.size(), pitidos) << "no beep on the way";
    EXPECT_EQ(vistos.claves(), std::vector<std::string>{});
    programa.servicios.respuestasCaja = {IDNO};
}

// An amount box of a cell dialog (167, page 202): 60000000 typed and left shows 60.000.000; a double
// click on it selects the whole number (shown without its points while it has the focus), and the figure
// typed replaces it.
TEST(DobleClicEnX11, AnAmountBoxSelectsItsWholeNumber)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    constexpr int kTitular = 1167, kValor1 = 1168, kDias1 = 1174;
    ProgramaPrueba programa;
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Doble clic 167"));
    MensajesVistos vistos(programa);
    std::string dejado, seleccion, mostrado, tras;
    ASSERT_TRUE(EnDialogoCelda(programa, 2, "IDD_IMPURENTAS", [&](CDialogoDeclarado& d) {
        M::escribeSobre(d, kTitular, "D");
        auto* caja = qobject_cast<QLineEdit*>(d.GetDlgItem(kValor1));
        ASSERT_NE(caja, nullptr);
        marcoActivo(caja);
        Tecleo tecleo;
        tecleo.clic(caja);
        tecleo.esperaA([&] { return d.focusWidget() == caja; }, 2000);
        tecleo.empieza("60000000");
        tecleo.esperaA([&] { return caja->text() == QLatin1String("60000000"); }, 2000);
        tecleo.pulsa("Return");
        tecleo.esperaA([&] { return d.focusWidget() == d.GetDlgItem(kDias1); }, 2000);
        dejado = texto(*caja);

        tecleo.dobleClic(caja, sobreCaracter(*caja, 4));
        tecleo.esperaA([&] { return d.focusWidget() == caja && caja->hasSelectedText(); }, 2000);
        seleccion = caja->selectedText().toStdString();
        mostrado = texto(*caja);
        tecleo.empieza("5");
        tecleo.esperaA([&] { return caja->text() == QLatin1String("5"); }, 2000);
        tras = texto(*caja);
        d.EndDialog(IDCANCEL);
    }));
    EXPECT_EQ(dejado, "60.000.000");
    EXPECT_EQ(mostrado, "60000000");
    EXPECT_EQ(seleccion, mostrado) << "the whole number is selected";
    EXPECT_EQ(tras, "5");
    EXPECT_EQ(vistos.claves(), std::vector<std::string>{});
    programa.servicios.respuestasCaja = {IDNO};
}

// A page's date cell (page 208, a transfer date) holding a date, the editor on the cell before it: a
// double click on its year makes the editor there with the whole date selected, and the date typed
// replaces it.
TEST(DobleClicEnX11, APageDateCellTakesTheDateTypedAfterADoubleClick)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    ProgramaPrueba programa;
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Doble clic 208"));
    Mecanografo usuario(programa);
    ASSERT_NO_FATAL_FAILURE(usuario.rellena(208, {{"G2T0", "d"}, {"G2FA0", "15032000"}, {"G2FT0", "20112000"}}));
    CKodalView* v = usuario.vista();
    ASSERT_NO_FATAL_FAILURE(marcoActivo(v));
    // Where the year shows: read off the editor on the cell, then the editor taken to the cell before it.
    ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda("G2FT0"));
    ASSERT_NE(v->editor(), nullptr);
    const QPoint anio = v->editor()->mapTo(v, sobreCaracter(*v->editor(), 8));
    ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda("G2FA0"));
    MensajesVistos vistos(programa);
    const std::size_t pitidos = programa.servicios.pitidos.size();

    Tecleo tecleo;
    tecleo.dobleClic(v, anio);
    const auto enFecha = [&] { return v->editor() && v->editor()->descriptor() == usuario.celda("G2FT0"); };
    tecleo.esperaA([&] { return enFecha() && v->editor()->hasSelectedText(); }, 2000);
    ASSERT_TRUE(enFecha()) << "the double click made the editor on the date";
    const std::string seleccion = v->editor()->selectedText().toStdString();
    tecleo.empieza("20062000");
    tecleo.esperaA([&] { return v->editor()->text() == QLatin1String("20/06/2000"); }, 2000);
    tecleo.pulsa("Tab");
    tecleo.esperaA([&] { return !enFecha(); }, 2000);

    EXPECT_EQ(seleccion, "20/11/2000");
    EXPECT_EQ(usuario.valor("G2FT0"), "20/06/2000");
    EXPECT_EQ(programa.servicios.pitidos.size(), pitidos) << "no beep on the way";
    EXPECT_EQ(vistos.claves(), std::vector<std::string>{});
    programa.servicios.respuestasCaja = {IDNO};
}
