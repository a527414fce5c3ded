/*
 * Takes one way out of a dialog with a real key or click, records what it leaves behind and
 * compares that with what a test expects. The typed path goes from sale through otraVez to
 * pulsaVia, and the resulting Tras goes to compruebaTras. The dialog may be destroyed on the way,
 * so its reference is used again only after a QPointer shows it is still there. The remaining
 * helpers copy and restore the declaration's block, and read button access keys and the figures a
 * dialog shows.
 */
#include "caminox11.h"

#include "mecanografo.h"

#include <tests/app/dialogocelda.h>
#include <tests/app/programaprueba.h>

#include <core/ckodaldoc.h>
#include <shell/crentaapp.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using M = Mecanografo;

}  // namespace

void pulsaVia(Tecleo& tecleo, QWidget& ventana, Via via, int aceptar, int cancelar, const char* mnemonico)
{
    switch (via) {
        case Via::Mnemonico:
            tecleo.pulsa(mnemonico);
            break;
        case Via::Intro:
            tecleo.pulsa("Return");
            break;
        case Via::Escape:
            tecleo.pulsa("Escape");
            break;
        case Via::Clic:
        case Via::Cancelar: {
            // Escape and Cancelar are separate ways: one sends the key, the other clicks the
            // button. EXPECT_NE does not stop the function, hence the null test before the click.
            QWidget* b = controlVisible(ventana, via == Via::Clic ? aceptar : cancelar);
            EXPECT_NE(b, nullptr);
            if (b)
                tecleo.clic(b);
            break;
        }
    }
}

Tras sale(QWidget& ventana, int caja, const char* tecleado, Via via, int aceptar, int cancelar, MensajesVistos& vistos,
          const char* mnemonico)
{
    Tras t;
    QPointer<QWidget> vigilada = &ventana;
    EXPECT_TRUE(QTest::qWaitForWindowActive(&ventana));
    QWidget* w = controlVisible(ventana, caja);
    EXPECT_NE(w, nullptr) << "box " << caja;
    // ASSERT_NE needs a void function, so a missing box records a failure and returns a default
    // Tras, which reads as a closed dialog.
    if (!w)
        return t;
    M::preparaCaja(w);
    Tecleo tecleo;
    tecleo.empieza(tecleado);
    // A masked box (a date) shows its separators between the characters typed.
    const auto tecleable = [](QString s) { return s.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]"))); };
    // Both texts are stripped before comparing: "15032000" typed matches a box showing
    // "15/03/2000". A control that is not a QLineEdit ends the wait at once.
    tecleo.esperaA([&] {
        auto* e = qobject_cast<QLineEdit*>(w);
        return !e || tecleable(e->text()).startsWith(tecleable(QString::fromLatin1(tecleado)));
    });
    // This replaces the whole of t, so the focus and text fields can only be filled in afterwards.
    t = otraVez(ventana, via, aceptar, cancelar, vistos, mnemonico);
    if (!vigilada)
        return t;
    t.focoEnCaja = ventana.focusWidget() == w;
    // Every way except Cancelar is compared with the Aceptar button, Escape included.
    t.focoEnBoton = ventana.focusWidget() &&
                    ventana.focusWidget() == controlVisible(ventana, via == Via::Cancelar ? cancelar : aceptar);
    for (QAbstractButton* b : ventana.findChildren<QAbstractButton*>())
        t.abajo = t.abajo || b->isDown();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        t.texto = e->text().trimmed().toStdString();
    return t;
}

Tras otraVez(QWidget& ventana, Via via, int aceptar, int cancelar, MensajesVistos& vistos, const char* mnemonico)
{
    Tras t;
    QPointer<QWidget> vigilada = &ventana;
    Tecleo tecleo;
    // Messages raised by the typing in sale fail here, before the key or click is sent.
    for (const MensajesVistos::Visto& v : vistos.toma())
        ADD_FAILURE() << "message " << v.clave << " came before the way was taken";
    pulsaVia(tecleo, ventana, via, aceptar, cancelar, mnemonico);
    // Until the dialog ends, or has stood still for a while with every key and click taken.
    QElapsedTimer quieto;
    quieto.start();
    // The clock starts once pulsaVia returns and is not restarted, so a dialog that stays open is
    // given just over 800 ms. The null test must come first.
    tecleo.esperaA([&] { return !vigilada || !vigilada->isVisible() || quieto.elapsed() > 800; });
    // Taken before the early return, so a destroyed dialog still reports its messages.
    t.mensajes = vistos.toma();
    if (!vigilada)
        return t;
    t.abierto = ventana.isVisible();
    for (QAbstractButton* b : ventana.findChildren<QAbstractButton*>())
        t.abajo = t.abajo || b->isDown();
    return t;
}

std::vector<unsigned char> copiaBloque(ProgramaPrueba& programa)
{
    CKodalDoc* doc = programa.app().DameDocumento();
    return doc ? std::vector<unsigned char>(doc->Bloque(), doc->Bloque() + doc->TamanioBloque())
               : std::vector<unsigned char>{};
}

void restauraBloque(ProgramaPrueba& programa, const std::vector<unsigned char>& bloque)
{
    // A copy of another size, such as the empty one made with no document, is not written to a
    // document that has a block.
    if (CKodalDoc* doc = programa.app().DameDocumento(); doc && bloque.size() == doc->TamanioBloque())
        doc->EscribeBloque(0, bloque.data(), bloque.size());
}

void compruebaTras(const Tras& t, const Esperado& e)
{
    SCOPED_TRACE(nombreVia(e.via));
    std::vector<std::string> claves;
    for (const MensajesVistos::Visto& v : t.mensajes) {
        claves.push_back(v.clave);
        EXPECT_TRUE(v.esperaba) << v.clave << " was answered before the user saw it";
    }
    // Order and repeats count: the same key seen twice must be listed twice.
    EXPECT_EQ(claves, e.claves);
    EXPECT_EQ(t.abierto, e.abierto);
    // Focus and text mean something only in a dialog expected to stay open; Foco::Otro leaves the
    // focus unchecked.
    if (e.abierto) {
        if (e.foco == Foco::Caja) {
            EXPECT_TRUE(t.focoEnCaja) << "the focus is back in the box";
        }
        if (e.foco == Foco::Boton) {
            EXPECT_TRUE(t.focoEnBoton) << "the focus on the button pressed";
        }
        EXPECT_EQ(t.texto, e.queda);
    }
    EXPECT_FALSE(t.abajo) << "no button stays drawn down";
}

void nadaMas(MensajesVistos& vistos)
{
    EXPECT_EQ(vistos.claves(), std::vector<std::string>{}) << "a message came after the way";
}

std::vector<std::string> claves(const Tras& t)
{
    std::vector<std::string> r;
    for (const MensajesVistos::Visto& v : t.mensajes)
        r.push_back(v.clave);
    return r;
}

std::string teclasDeAcceso(QWidget& ventana, int boton)
{
    auto* b = qobject_cast<QAbstractButton*>(controlVisible(ventana, boton));
    const QString texto = b ? b->text() : QString();
    const int amp = texto.indexOf(QLatin1Char('&'));
    // "&Aceptar" gives "alt+a"; a missing button, or an ampersand with nothing after it, gives
    // "alt".
    if (amp < 0 || amp + 1 >= texto.size())
        return "alt";
    return "alt+" + texto.mid(amp + 1, 1).toLower().toStdString();
}

Cifras cifras(const CDialog& d, const std::vector<int>& ids)
{
    Cifras r;
    for (int id : ids) {
        std::string texto = TextoEnDialogo(d, id);
        // Only the points go: "1.200.000" becomes "1200000", and a decimal comma stays.
        std::erase(texto, '.');
        r.emplace_back(id, texto);
    }
    return r;
}
