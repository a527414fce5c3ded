// Every mnemonic of the main program's windows reaches its control: in every dialog and sheet page the
// program opens, a label's underlined letter typed with Alt moves the focus to the control the label
// leads to, and a button's underlined letter is its shortcut. Letters that two items of one window share
// are left out: Alt then goes from one to the other.
#include <tests/app/catalogoventanas.h>
#include <tests/app/programaprueba.h>
#include <tests/common/ventanaactiva.h>

#include <platform/ui/constantes.h>
#include <platform/ui/texto.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

bool alcanzable(const QWidget* w) { return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus; }

// What goes wrong with the mnemonics of `ventana`, each as "window: text (what)".
void examina(const std::string& nombre, QWidget& ventana, std::vector<std::string>& mal, int& pulsadas)
{
    ActivaVentana(ventana);
    std::map<QChar, int> veces;
    std::vector<QLabel*> etiquetas;
    for (QLabel* l : ventana.findChildren<QLabel*>())
        if (l->isVisible() && !LetraMnemonico(l->text()).isNull()) {
            ++veces[LetraMnemonico(l->text())];
            etiquetas.push_back(l);
        }
    for (QAbstractButton* b : ventana.findChildren<QAbstractButton*>())
        if (b->isVisible() && !LetraMnemonico(b->text()).isNull()) {
            ++veces[LetraMnemonico(b->text())];
            if (b->shortcut() != QKeySequence::mnemonic(b->text()))
                mal.push_back(nombre + ": " + b->text().toStdString() + " (no shortcut)");
        }
    for (QLabel* l : etiquetas) {
        const QChar c = LetraMnemonico(l->text());
        if (veces[c] > 1)
            continue;
        QWidget* destino = l->buddy();
        if (!destino) {
            mal.push_back(nombre + ": " + l->text().toStdString() + " (leads nowhere)");
            continue;
        }
        if (!alcanzable(destino))
            continue;
        QWidget* desde = ventana.focusWidget() ? ventana.focusWidget() : &ventana;
        QTest::keyClick(desde, c.toLatin1(), Qt::AltModifier);
        ++pulsadas;
        QApplication::processEvents();
        if (ventana.focusWidget() != destino && !destino->isAncestorOf(ventana.focusWidget()))
            mal.push_back(nombre + ": " + l->text().toStdString() + " (the focus went elsewhere)");
    }
}

}  // namespace

TEST(MnemonicosAlcance, EveryLabelsLetterTakesTheFocusToItsControlAndEveryButtonsIsItsShortcut)
{
    ProgramaPrueba programa;
    ASSERT_TRUE(ArrancaEnDemostracion(programa));
    std::vector<std::string> mal;
    int ventanas = 0, pulsadas = 0;
    for (const VentanaCatalogo& v : CatalogoVentanas())
        v.abre(programa, [&](const std::string& nombre, QWidget& w) {
            ++ventanas;
            examina(nombre, w, mal, pulsadas);
        });
    EXPECT_GT(ventanas, 100);
    EXPECT_GT(pulsadas, 0) << "labels whose letter was typed";
    EXPECT_EQ(mal, std::vector<std::string>{});
    programa.servicios.respuestasCaja = {IDNO};
}
