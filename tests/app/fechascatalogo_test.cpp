// Every date box of the program's windows takes a whole date typed at once, however the focus came
// to it: the window's first focus, Tab from the stop before it, or Enter from there where the window
// moves on with Enter; over an empty date and over a stored one. The box shows the date typed, and
// what it stores reads back as what it showed. The table of what each box did is printed.
#include "catalogoventanas.h"
#include "programaprueba.h"

#include <tests/common/ventanaactiva.h>

#include <controls/cfechaedit.h>
#include <controls/controldescriptor.h>
#include <dialogs/base/ctemplatedlg.h>
#include <views/ctemplateproppg.h>
#include <wizards/casistente.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

enum class Via { Apertura, Tab, Intro };
const char* nombreVia(Via v) { return v == Via::Apertura ? "first focus" : v == Via::Tab ? "Tab" : "Enter"; }

/// What a date box shows before typing: empty, or a date stored before the window opened.
constexpr const char* kGuardada = "01021999";

/// The row of the table for one box, one road and one starting value.
struct Fila {
    std::string ventana;
    std::string caja;
    Via via;
    bool guardada;
    std::string resultado;
    bool bien;
};

std::vector<CFechaEdit*> fechasDe(QWidget& ventana)
{
    std::vector<CFechaEdit*> r;
    for (QLineEdit* e : ventana.findChildren<QLineEdit*>())
        if (auto* f = dynamic_cast<CFechaEdit*>(e); f && f->isEnabled() && f->isVisible() && !f->isReadOnly())
            r.push_back(f);
    return r;
}

/// The box's name in its window: its control id, and its place among the dates of the same id.
std::string nombreCaja(QWidget& ventana, CFechaEdit* f)
{
    const int id = f->IdControl();
    int mismas = 0, orden = 0;
    bool visto = false;
    for (CFechaEdit* otra : fechasDe(ventana)) {
        if (otra->IdControl() != id)
            continue;
        ++mismas;
        visto = visto || otra == f;
        orden += visto ? 0 : 1;
    }
    return std::to_string(id) + (mismas > 1 ? "#" + std::to_string(orden + 1) : "");
}

// An option of a group of radio buttons whose chosen option is another one: Tab passes the group on
// its choice.
bool otraOpcionDelGrupo(QWidget* w)
{
    auto* b = qobject_cast<QAbstractButton*>(w);
    if (!b || b->isChecked())
        return false;
    if (QButtonGroup* g = b->group())
        return g->exclusive() && g->checkedButton();
    auto* r = qobject_cast<QRadioButton*>(w);
    if (!r || !r->autoExclusive() || !r->parentWidget())
        return false;
    for (QRadioButton* otro : r->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (otro != r && otro->autoExclusive() && !otro->group() && otro->isChecked())
            return true;
    return false;
}

/// The stop Tab leaves for `f`: the one before it in the window's chain that takes the focus now.
QWidget* paradaAnterior(QWidget& ventana, QWidget* f)
{
    for (QWidget* w = f->previousInFocusChain(); w && w != f; w = w->previousInFocusChain())
        if (ventana.isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible() &&
            !w->focusProxy() && !otraOpcionDelGrupo(w))
            return w;
    return nullptr;
}

std::string nombreControl(const QWidget* w)
{
    if (!w)
        return "nothing";
    const int id = w->property("idControl").toInt();
    return std::string(w->metaObject()->className()) + (id ? " " + std::to_string(id) : "");
}

/// While it lives, each date box shown puts `valor` (blanks: an empty date) where it stores its date,
/// before the window gives any box the focus: the date the window's data brings.
class DatosAlMostrar : public QObject {
public:
    explicit DatosAlMostrar(bool guardada) : m_guardada(guardada) { qApp->installEventFilter(this); }
    ~DatosAlMostrar() override { qApp->removeEventFilter(this); }

    static void pon(CFechaEdit& f, bool guardada)
    {
        ControlDescriptor* d = f.descriptor();
        if (!d || !d->valor)
            return;
        const std::size_t ancho = d->digitos == 6 ? 6 : 8;
        std::string valor = guardada ? std::string(kGuardada) : std::string(8, ' ');
        if (ancho == 6)
            valor.erase(4, 2);
        std::memcpy(d->valor, valor.data(), ancho);
        f.MuestraDato(1);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            if (auto* f = dynamic_cast<CFechaEdit*>(o); f && !f->property("fechaPuesta").toBool()) {
                f->setProperty("fechaPuesta", true);
                pon(*f, m_guardada);
            }
        return false;
    }

private:
    bool m_guardada;
};

/// Whether Enter in `parada` moves on to the next stop of `ventana` (a cell dialog, a sheet's page),
/// rather than pressing a button or the window's default.
bool introSigue(QWidget& ventana, QWidget* parada)
{
    if (qobject_cast<QPushButton*>(parada))
        return false;
    if (dynamic_cast<CTemplateDlg*>(&ventana))
        return true;
    if (auto* hoja = dynamic_cast<CAsistente*>(&ventana))
        return hoja->GetActivePage() && hoja->GetActivePage()->isAncestorOf(parada);
    return false;
}

class Barrido {
public:
    explicit Barrido(ProgramaPrueba& programa) : m_programa(programa) {}

    std::vector<Fila> filas;

    /// The boxes of `ventana` reached by `via`, each typed over with the date.
    void examina(const std::string& nombre, QWidget& ventana, Via via, bool guardada)
    {
        if (!ActivaVentana(ventana)) {
            filas.push_back({nombre, "-", via, guardada, "the window cannot be made active", false});
            return;
        }
        if (via == Via::Apertura) {
            for (CFechaEdit* f : fechasDe(ventana))
                if (f == ventana.focusWidget())
                    filas.push_back(teclea(nombre, nombreCaja(ventana, f), *f, via, guardada));
            return;
        }
        // Each box in turn; one that a date typed opens (a birth date after a date of death) comes
        // into the turn.
        QPointer<QWidget> abierta(&ventana);
        std::set<CFechaEdit*> hechas;
        for (;;) {
            CFechaEdit* f = nullptr;
            for (CFechaEdit* c : fechasDe(ventana))
                if (!f && !hechas.count(c))
                    f = c;
            if (!f)
                return;
            hechas.insert(f);
            QPointer<CFechaEdit> caja(f);
            const std::string id = nombreCaja(ventana, f);
            QWidget* parada = paradaAnterior(ventana, f);
            if (!parada || (via == Via::Intro && !introSigue(ventana, parada)))
                continue;
            // The stop before holds the focus; the date shows what the window's data brings.
            parada->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            if (!abierta || !abierta->isVisible())
                return;
            if (!caja || QApplication::focusWidget() != parada) {
                filas.push_back({nombre, id, via, guardada,
                                 "the stop before (" + nombreControl(parada) + ") takes no focus", false});
                continue;
            }
            DatosAlMostrar::pon(*f, guardada);
            // A date before it walks its day, month and year first.
            const std::size_t mensajes = m_programa.mensajes().size();
            for (int pulsacion = 0; pulsacion < 3 && abierta && QApplication::focusWidget() == parada; ++pulsacion) {
                QTest::keyClick(parada, via == Via::Tab ? Qt::Key_Tab : Qt::Key_Return);
                QApplication::processEvents();
            }
            if (!abierta || !abierta->isVisible() || !caja)
                return;
            if (m_programa.mensajes().size() != mensajes) {
                filas.push_back({nombre, id, via, guardada,
                                 "leaving " + nombreControl(parada) + " said " + m_programa.mensajes().back(), false});
                continue;
            }
            if (QApplication::focusWidget() != f) {
                // Tab stays in a box of a cell dialog, whose edits move on with Enter.
                if (via == Via::Tab && dynamic_cast<CTemplateDlg*>(&ventana) && dynamic_cast<CEditEx*>(parada))
                    continue;
                filas.push_back({nombre, id, via, guardada,
                                 "from " + nombreControl(parada) + " the focus went to " +
                                     nombreControl(QApplication::focusWidget()),
                                 false});
                continue;
            }
            filas.push_back(teclea(nombre, id, *f, via, guardada));
            // On to the next stop, as the user goes on: what the window says of the date is its own
            // rule's, not the typing's.
            if (QApplication::focusWidget() == f)
                QTest::keyClick(f, dynamic_cast<CTemplateDlg*>(&ventana) ? Qt::Key_Return : Qt::Key_Tab);
            QApplication::processEvents();
            if (!abierta || !abierta->isVisible())
                return;
        }
    }

private:
    Fila teclea(const std::string& nombre, const std::string& id, CFechaEdit& f, Via via, bool guardada)
    {
        Fila fila{nombre, id, via, guardada, "", false};
        ControlDescriptor* d = f.descriptor();
        const bool seis = d && d->digitos == 6;
        const std::string antes = f.Texto();
        std::string esperadoAntes = guardada ? "01/02/1999" : "  /  /    ";
        if (seis)
            esperadoAntes.erase(6, 2);
        if (antes != esperadoAntes) {
            fila.resultado = "showed \"" + antes + "\" before typing";
            return fila;
        }
        const bool seleccionada = f.hasSelectedText();
        const std::size_t mensajes = m_programa.mensajes().size();
        const std::size_t pitidos = m_programa.servicios.pitidos.size();
        const std::string tecleado = seis ? "150600" : "15062000";
        const std::string mostrado = seis ? "15/06/00" : "15/06/2000";
        for (char c : tecleado)
            QTest::keyClick(QApplication::focusWidget(), c);
        QApplication::processEvents();
        std::string guardado = d && d->valor ? std::string(static_cast<const char*>(d->valor), tecleado.size()) : "";
        std::string leido;
        if (d && d->valor) {
            d->ReadValue();
            leido = d->texto;
        }
        fila.bien = f.Texto() == mostrado && guardado == tecleado && leido == mostrado &&
                    m_programa.mensajes().size() == mensajes && m_programa.servicios.pitidos.size() == pitidos;
        if (fila.bien) {
            fila.resultado = mostrado + (seleccionada ? ", typed over the selection" : ", typed at the caret");
        } else {
            fila.resultado = "shows \"" + f.Texto() + "\", stores \"" + guardado + "\", reads \"" + leido + "\"";
            if (m_programa.mensajes().size() != mensajes)
                fila.resultado += ", said " + m_programa.mensajes().back();
            if (m_programa.servicios.pitidos.size() != pitidos)
                fila.resultado += ", " + std::to_string(m_programa.servicios.pitidos.size() - pitidos) + " beeps";
        }
        return fila;
    }

    ProgramaPrueba& m_programa;
};

}  // namespace

TEST(FechasCatalogo, EveryDateBoxTakesADateTypedAtOnceHoweverTheFocusCame)
{
    ProgramaPrueba programa;
    ASSERT_TRUE(ArrancaEnDemostracion(programa));
    const std::vector<VentanaCatalogo> catalogo = CatalogoVentanas();
    // The windows that show a date box that takes typing.
    std::vector<const VentanaCatalogo*> conFechas;
    // The boxes shut as the window opens (a row of a table before its holder or amount).
    std::set<std::string> cerradas;
    int ventanas = 0;
    for (const VentanaCatalogo& v : catalogo) {
        bool tiene = false;
        v.abre(programa, [&](const std::string& nombre, QWidget& w) {
            ++ventanas;
            for (QLineEdit* e : w.findChildren<QLineEdit*>())
                if (auto* f = dynamic_cast<CFechaEdit*>(e); f && f->isVisible()) {
                    tiene = true;
                    if (!f->isEnabled())
                        cerradas.insert(nombre + " " + std::to_string(f->IdControl()));
                }
        });
        if (tiene)
            conFechas.push_back(&v);
    }
    EXPECT_GT(ventanas, 100);

    Barrido barrido(programa);
    for (const VentanaCatalogo* v : conFechas)
        for (bool guardada : {false, true})
            for (Via via : {Via::Apertura, Via::Tab, Via::Intro}) {
                // The roads from the stop before put the stored date in as the box is reached.
                const DatosAlMostrar datos(guardada && via == Via::Apertura);
                v->abre(programa, [&](const std::string& nombre, QWidget& w) {
                    barrido.examina(nombre, w, via, guardada);
                });
            }

    std::set<std::string> ventanasConFechas, cajas;
    std::map<Via, int> porVia;
    std::cout << "| window | box | road | date before | result |\n|---|---|---|---|---|\n";
    for (const Fila& f : barrido.filas) {
        std::cout << "| " << f.ventana << " | " << f.caja << " | " << nombreVia(f.via) << " | "
                  << (f.guardada ? "stored 01/02/1999" : "empty") << " | " << (f.bien ? "" : "FAILS: ") << f.resultado
                  << " |\n";
        EXPECT_TRUE(f.bien) << f.ventana << " box " << f.caja << " by " << nombreVia(f.via) << " over "
                            << (f.guardada ? "a stored date" : "an empty date") << ": " << f.resultado;
        ventanasConFechas.insert(f.ventana);
        cajas.insert(f.ventana + " " + f.caja);
        ++porVia[f.via];
    }
    std::cout << barrido.filas.size() << " rows: " << ventanasConFechas.size() << " windows, " << cajas.size()
              << " date boxes; first focus " << porVia[Via::Apertura] << ", Tab " << porVia[Via::Tab] << ", Enter "
              << porVia[Via::Intro] << std::endl;
    std::cout << "Shut as their window opens:";
    for (const std::string& c : cerradas)
        if (!cajas.count(c))
            std::cout << " " << c;
    std::cout << std::endl;
    EXPECT_FALSE(barrido.filas.empty());
    // Each box is reached one way or another, empty and over a stored date.
    for (const std::string& c : cajas) {
        int vacia = 0, guardada = 0;
        for (const Fila& f : barrido.filas)
            if (f.ventana + " " + f.caja == c)
                ++(f.guardada ? guardada : vacia);
        EXPECT_TRUE(vacia > 0 && guardada > 0) << c;
    }
}
