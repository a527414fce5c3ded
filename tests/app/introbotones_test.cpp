// Enter on a button the keyboard reached, in every dialog and sheet page of the program: the button's
// command comes, whatever Enter does in the window's boxes and whatever Shift or Ctrl is held. The
// calculator's keys hand their keys to it, for which Enter is "=": they are left to its own test. Aceptar and Cancelar end their window
// (Cancelar with its result) unless a message stops them; another button runs its command, and a
// dialog it opens is closed here. Every keyed message is left waiting and answered here, declining.
#include "catalogoventanas.h"
#include "programaprueba.h"

#include <tests/common/ventanaactiva.h>

#include <controls/ceditex.h>
#include <dialogs/base/ctemplatedlg.h>
#include <platform/ui/cdialog.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgmensaje.h>
#include <views/cdlgcalculadora.h>
#include <wizards/casistente.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Answers the keyed messages, each once it has waited a while, with its last button; while a button
// is being pressed in `ventana`, closes the other windows that come up over it. (The message boxes
// of the window system are the scripted services'.)
class Vigia {
public:
    Vigia()
    {
        m_reloj.setInterval(10);
        QObject::connect(&m_reloj, &QTimer::timeout, [this] { mira(); });
        m_reloj.start();
    }

    QPointer<QWidget> ventana;
    std::vector<std::string> mensajes;  ///< keys of the messages seen
    std::vector<std::string> abiertas;  ///< the windows a button opened, by class

private:
    void mira()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || w == ventana)
            return;
        if (auto* m = dynamic_cast<CDlgMensaje*>(w)) {
            if (m != m_mensaje) {
                m_mensaje = m;
                mensajes.push_back(m->mensaje().clave);
                return;
            }
            m->EndDialog(m->mensaje().resultados.empty() ? IDOK : m->mensaje().resultados.back());
            return;
        }
        if (!ventana)
            return;
        abiertas.emplace_back(w->metaObject()->className());
        if (auto* d = dynamic_cast<CDialog*>(w))
            d->EndDialog(IDCANCEL);
        else if (auto* a = dynamic_cast<CAsistente*>(w))
            a->EndDialog(IDCANCEL);
        else if (auto* q = dynamic_cast<QDialog*>(w))
            q->done(0);
    }

    QTimer m_reloj;
    QPointer<CDlgMensaje> m_mensaje;
};

std::string Nombre(const QAbstractButton* b)
{
    return std::string(b->metaObject()->className()) + " " + std::to_string(b->property("idControl").toInt()) + " \"" +
           b->text().toStdString() + "\"";
}

// A key of the calculator (all its buttons but "&Copiar resultado" and "&Salir").
bool teclaCalculadora(const QAbstractButton* b)
{
    const int id = b->property("idControl").toInt();
    return dynamic_cast<const CDlgCalculadora*>(b->window()) && id != IDOK && id != IDCANCEL;
}

// The push buttons Tab may reach in the window now, in the chain's order, each with a name of its own.
std::vector<std::pair<std::string, QAbstractButton*>> Botones(QWidget& ventana)
{
    std::vector<std::pair<std::string, QAbstractButton*>> r;
    std::set<QWidget*> vistos;
    for (QWidget* w = ventana.nextInFocusChain(); w && w != &ventana && vistos.insert(w).second;
         w = w->nextInFocusChain()) {
        auto* b = qobject_cast<QAbstractButton*>(w);
        if (!b || !(qobject_cast<QPushButton*>(b) || qobject_cast<QToolButton*>(b)) || !ventana.isAncestorOf(b) ||
            !(b->focusPolicy() & Qt::TabFocus) || !b->isVisible() || !b->isEnabled() || b->focusProxy() ||
            teclaCalculadora(b))
            continue;
        std::string n = Nombre(b);
        while (std::any_of(r.begin(), r.end(), [&n](const auto& p) { return p.first == n; }))
            n += "'";
        r.emplace_back(n, b);
    }
    return r;
}

// Moves the focus with the keys, as the user does, until it is on `boton`: Tab, or Down from an edit
// of a cell dialog, which keeps Tab. False when the focus stops short (a box that keeps it).
bool Alcanza(QWidget& ventana, QAbstractButton* boton)
{
    QPointer<QAbstractButton> destino = boton;
    for (int paso = 0; paso < 200 && ventana.isVisible(); ++paso) {
        QWidget* foco = ventana.focusWidget();
        if (!destino || !foco)
            return false;
        if (foco == destino)
            return true;
        const bool sinTab = dynamic_cast<CTemplateDlg*>(&ventana) && dynamic_cast<CEditEx*>(foco);
        // A date takes Tab from its day to its month and its year before it lets the focus go.
        for (int pulsacion = 0; pulsacion < 3 && ventana.focusWidget() == foco; ++pulsacion) {
            QTest::keyClick(foco, sinTab ? Qt::Key_Down : Qt::Key_Tab);
            QApplication::processEvents();
        }
        if (ventana.focusWidget() == foco)
            return false;
    }
    return false;
}

}  // namespace

TEST(IntroEnBotones, EnterOnEveryButtonTheKeyboardReachesRunsThatButtonsCommand)
{
    ProgramaPrueba programa;
    ASSERT_TRUE(ArrancaEnDemostracion(programa));
    programa.respondeMensajes = false;
    Vigia vigia;
    std::set<std::pair<std::string, std::string>> hechos;
    std::vector<std::string> sinAlcanzar;
    int pulsados = 0;
    for (const VentanaCatalogo& v : CatalogoVentanas()) {
        // Each opening presses one button more of each window: Aceptar and Cancelar end it.
        bool avanza = true;
        for (int vuelta = 0; avanza && vuelta < 40; ++vuelta) {
            avanza = false;
            v.abre(programa, [&](const std::string& nombre, QWidget& w) {
                // The draft preview's bar is a view in the main window, not a window of its own.
                if (nombre == "310" || !w.isVisible())
                    return;
                ASSERT_TRUE(ActivaVentana(w)) << nombre;
                QAbstractButton* boton = nullptr;
                std::string cual;
                for (const auto& [n, b] : Botones(w))
                    if (hechos.insert({nombre, n}).second) {
                        boton = b;
                        cual = n;
                        break;
                    }
                if (!boton)
                    return;
                avanza = true;
                SCOPED_TRACE(nombre + ": " + cual);
                if (!Alcanza(w, boton)) {
                    sinAlcanzar.push_back(nombre + ": " + cual);
                    return;
                }
                const int id = boton->property("idControl").toInt();
                bool pulsado = false;
                const auto conexion = QObject::connect(boton, &QAbstractButton::clicked, [&] { pulsado = true; });
                const std::size_t mensajes = vigia.mensajes.size() + programa.servicios.cajas.size();
                const Qt::Key tecla = pulsados % 2 ? Qt::Key_Enter : Qt::Key_Return;
                vigia.ventana = &w;
                // With Shift, Ctrl or neither, in turn.
                const Qt::KeyboardModifiers otras[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier};
                const Qt::KeyboardModifiers teclado =
                    (tecla == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier) | otras[(pulsados / 2) % 3];
                const QPointer<QAbstractButton> vivo = boton;
                QTest::keyPress(boton, tecla, teclado);
                if (vivo)
                    QTest::keyRelease(vivo, tecla, teclado);
                QApplication::processEvents();
                vigia.ventana = nullptr;
                QObject::disconnect(conexion);
                ++pulsados;
                EXPECT_TRUE(pulsado) << "Enter did not press it";
                const bool conMensaje = vigia.mensajes.size() + programa.servicios.cajas.size() > mensajes;
                const auto* dialogo = dynamic_cast<QDialog*>(&w);
                if (conMensaje || !dialogo)
                    return;
                if (id == IDOK || id == ID_ASISTENTE_ACEPTAR) {
                    EXPECT_FALSE(w.isVisible()) << "Aceptar left the window open";
                }
                if (id == IDCANCEL || id == ID_ASISTENTE_CANCELAR) {
                    EXPECT_FALSE(w.isVisible()) << "Cancelar left the window open";
                    EXPECT_NE(dialogo->result(), IDOK);
                }
            });
        }
    }
    std::string lista;
    for (const std::string& s : sinAlcanzar)
        lista += "\n  " + s;
    EXPECT_TRUE(sinAlcanzar.empty()) << "buttons Tab did not reach:" << lista;
    EXPECT_GT(pulsados, 200);
    std::printf("%d buttons pressed, %zu windows opened by them\n", pulsados, vigia.abiertas.size());
}
