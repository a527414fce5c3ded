// Every date box of the program's windows takes a whole date typed at once, however the focus came
// to it: the window's first focus, Tab from the stop before it, or Enter from there where the window
// moves on with Enter; over an empty date and over a stored one. The box shows the date typed, and
// what it stores reads back as what it showed. The table of what each box did is printed.
#include "catalogoventanas.h"
#include "programaprueba.h"

#include <tests/common/ventanaactiva.h>

#include <calc/bloquedatos100.h>
#include <controls/cfechaedit.h>
#include <controls/choverbutton.h>
#include <controls/clistaedit.h>
#include <controls/controldescriptor.h>
#include <core/ckodaldoc.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <dialogs/base/ctemplatedlg.h>
#include <shell/crentaapp.h>
#include <views/cmainframe.h>
#include <views/comandos.h>
#include <views/ctemplateproppg.h>
#include <wizards/casistente.h>
#include <wizards/cdatosfam.h>
#include <wizards/cdatosfam1.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

enum class Via { Apertura, Tab, Intro };
const char* nombreVia(Via v) { return v == Via::Apertura ? "first focus" : v == Via::Tab ? "Tab" : "Enter"; }

/// What a date box shows before typing: empty, or a date stored before the window opened.
constexpr const char* kGuardada = "01021999";
/// The date typed into each box.
constexpr const char* kTecleado = "15062000";

/// The row of the table for one box, one road and one starting value.
struct Fila {
    std::string ventana;
    std::string caja;
    Via via;
    bool guardada;
    std::string resultado;
    bool bien;
    std::string fechaGuardada = kGuardada;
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

/// The stop Tab leaves for `f`: the one before it in the window's chain that takes the focus now.
QWidget* paradaAnterior(QWidget& ventana, QWidget* f)
{
    for (QWidget* w = f->previousInFocusChain(); w && w != f; w = w->previousInFocusChain())
        if (ventana.isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible() &&
            !w->focusProxy() && !OtraOpcionDelGrupo(w))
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
    explicit DatosAlMostrar(bool guardada, std::string fecha = kGuardada)
        : m_guardada(guardada), m_fecha(std::move(fecha))
    {
        qApp->installEventFilter(this);
    }
    ~DatosAlMostrar() override { qApp->removeEventFilter(this); }

    static void pon(CFechaEdit& f, bool guardada, const std::string& fecha = kGuardada)
    {
        ControlDescriptor* d = f.descriptor();
        if (!d || !d->valor)
            return;
        const std::size_t ancho = d->digitos == 6 ? 6 : 8;
        std::string valor = guardada ? fecha : std::string(8, ' ');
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
                pon(*f, m_guardada, m_fecha);
            }
        return false;
    }

private:
    bool m_guardada;
    std::string m_fecha;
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
    /// The date a box holds before typing over a stored date (DDMMYYYY).
    std::string fechaGuardada = kGuardada;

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
            if (!alcanza(nombre, ventana, *f, via, guardada)) {
                if (!abierta || !abierta->isVisible() || !caja)
                    return;
                continue;
            }
            // On to the next stop, as the user goes on: what the window says of the date is its own
            // rule's, not the typing's.
            if (QApplication::focusWidget() == f)
                QTest::keyClick(f, dynamic_cast<CTemplateDlg*>(&ventana) ? Qt::Key_Return : Qt::Key_Tab);
            QApplication::processEvents();
            if (!abierta || !abierta->isVisible())
                return;
        }
    }

    /// Box `f` of `ventana` reached by `via` from the stop before it, with an empty date or the
    /// date `guardada` brings there as the stop is left, and `tecleado` typed into it. False when no
    /// date was typed (a row of the table says why, unless the road does not apply).
    bool alcanza(const std::string& nombre, QWidget& ventana, CFechaEdit& f, Via via, bool guardada,
                 const std::string& tecleado = kTecleado)
    {
        QPointer<QWidget> abierta(&ventana);
        QPointer<CFechaEdit> caja(&f);
        const std::string id = nombreCaja(ventana, &f);
        QWidget* parada = paradaAnterior(ventana, &f);
        if (!parada || (via == Via::Intro && !introSigue(ventana, parada)))
            return false;
        // The stop before holds the focus; the date shows what the window's data brings.
        parada->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (!abierta || !abierta->isVisible())
            return false;
        if (!caja || QApplication::focusWidget() != parada) {
            filas.push_back(
                {nombre, id, via, guardada, "the stop before (" + nombreControl(parada) + ") takes no focus", false});
            return false;
        }
        DatosAlMostrar::pon(f, guardada, fechaGuardada);
        // A date before it walks its day, month and year first.
        const std::size_t mensajes = m_programa.mensajes().size();
        for (int pulsacion = 0; pulsacion < 3 && abierta && QApplication::focusWidget() == parada; ++pulsacion) {
            QTest::keyClick(parada, via == Via::Tab ? Qt::Key_Tab : Qt::Key_Return);
            QApplication::processEvents();
        }
        if (!abierta || !abierta->isVisible() || !caja)
            return false;
        if (m_programa.mensajes().size() != mensajes) {
            filas.push_back({nombre, id, via, guardada,
                             "leaving " + nombreControl(parada) + " said " + m_programa.mensajes().back(), false});
            return false;
        }
        if (QApplication::focusWidget() != &f) {
            // Tab stays in a box of a cell dialog, whose edits move on with Enter.
            if (via == Via::Tab && dynamic_cast<CTemplateDlg*>(&ventana) && dynamic_cast<CEditEx*>(parada))
                return false;
            filas.push_back(
                {nombre, id, via, guardada,
                 "from " + nombreControl(parada) + " the focus went to " + nombreControl(QApplication::focusWidget()),
                 false});
            return false;
        }
        filas.push_back(teclea(nombre, id, f, via, guardada, tecleado));
        return true;
    }

private:
    Fila teclea(const std::string& nombre, const std::string& id, CFechaEdit& f, Via via, bool guardada,
                const std::string& tecleado = kTecleado)
    {
        Fila fila{nombre, id, via, guardada, "", false, fechaGuardada};
        ControlDescriptor* d = f.descriptor();
        const bool seis = d && d->digitos == 6;
        const std::string antes = f.Texto();
        const std::string& g = fechaGuardada;
        std::string esperadoAntes = guardada ? g.substr(0, 2) + "/" + g.substr(2, 2) + "/" + g.substr(4) : "  /  /    ";
        if (seis)
            esperadoAntes.erase(6, 2);
        if (antes != esperadoAntes) {
            fila.resultado = "showed \"" + antes + "\" before typing";
            return fila;
        }
        const bool seleccionada = f.hasSelectedText();
        const std::size_t mensajes = m_programa.mensajes().size();
        const std::size_t pitidos = m_programa.servicios.pitidos.size();
        const std::string digitos = seis ? tecleado.substr(0, 4) + tecleado.substr(6, 2) : tecleado;
        const std::string mostrado = digitos.substr(0, 2) + "/" + digitos.substr(2, 2) + "/" + digitos.substr(4);
        for (char c : digitos)
            QTest::keyClick(QApplication::focusWidget(), c);
        QApplication::processEvents();
        std::string guardado = d && d->valor ? std::string(static_cast<const char*>(d->valor), digitos.size()) : "";
        std::string leido;
        if (d && d->valor) {
            d->ReadValue();
            leido = d->texto;
        }
        fila.bien = f.Texto() == mostrado && guardado == digitos && leido == mostrado &&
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

// The table the sweeps print: its heading, then a line for each row, which must have passed.
void cabeceraTabla() { std::cout << "| window | box | road | date before | result |\n|---|---|---|---|---|\n"; }

void informa(const Fila& f)
{
    std::cout << "| " << f.ventana << " | " << f.caja << " | " << nombreVia(f.via) << " | "
              << (f.guardada ? "stored " + f.fechaGuardada.substr(0, 2) + "/" + f.fechaGuardada.substr(2, 2) + "/" +
                                   f.fechaGuardada.substr(4)
                             : std::string("empty"))
              << " | " << (f.bien ? "" : "FAILS: ") << f.resultado << " |\n";
    EXPECT_TRUE(f.bien) << f.ventana << " box " << f.caja << " by " << nombreVia(f.via) << " over "
                        << (f.guardada ? "a stored date" : "an empty date") << ": " << f.resultado;
}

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
                v->abre(programa,
                        [&](const std::string& nombre, QWidget& w) { barrido.examina(nombre, w, via, guardada); });
            }

    std::set<std::string> ventanasConFechas, cajas;
    std::map<Via, int> porVia;
    cabeceraTabla();
    for (const Fila& f : barrido.filas) {
        informa(f);
        ventanasConFechas.insert(f.ventana);
        cajas.insert(f.ventana + " " + f.caja);
        ++porVia[f.via];
    }
    std::cout << barrido.filas.size() << " rows: " << ventanasConFechas.size() << " windows, " << cajas.size()
              << " date boxes; first focus " << porVia[Via::Apertura] << ", Tab " << porVia[Via::Tab] << ", Enter "
              << porVia[Via::Intro] << std::endl;
    std::cout << "Shut as their window opens (opened as the user opens them in the next test):";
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

namespace {

/// Each character of `texto` as a key to the widget with the focus.
void teclas(const std::string& texto)
{
    for (char c : texto)
        QTest::keyClick(QApplication::focusWidget(), c);
    QApplication::processEvents();
}

void pulsa(int tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(tecla), modificadores);
    QApplication::processEvents();
}

int idFoco()
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->property("idControl").toInt() : 0;
}

/// Enter from the focus, stop by stop, until box `id` has it.
bool introHasta(int id)
{
    for (int i = 0; i < 40 && idFoco() != id && QApplication::focusWidget(); ++i)
        pulsa(Qt::Key_Return);
    return idFoco() == id;
}

CFechaEdit* fecha(QWidget& ventana, int id)
{
    for (QLineEdit* e : ventana.findChildren<QLineEdit*>())
        if (auto* f = dynamic_cast<CFechaEdit*>(e); f && f->IdControl() == id)
            return f;
    return nullptr;
}

// The late-interest calculator's lines: year, amount, kind (I/D), start date.
constexpr int kEjercicio198[8] = {1704, 1705, 1708, 1709, 1710, 1713, 1716, 1719};
constexpr int kImporte198[8] = {1556, 1568, 1577, 1586, 1596, 1602, 1606, 1611};
constexpr int kClase198[8] = {1721, 1723, 1726, 1729, 1731, 1734, 1738, 1772};
constexpr int kInicio198[8] = {1778, 1782, 1787, 1791, 1796, 1798, 1801, 1806};
// The housing accounts' rows: holder and opening date.
constexpr int kTitular231[3] = {1303, 1322, 1342};
constexpr int kApertura231[3] = {1792, 1802, 1807};

/// Line `i` of 198 as the user fills it from the first focus: the calculation date, Enter down to the
/// line's year, a year, an amount and the kind "D" (a refund, whose start date the user gives). Empty
/// when the line's start date opened, else what went wrong.
std::string abreLinea198(int i)
{
    if (idFoco() != 1071)
        return "the first focus is on " + std::to_string(idFoco());
    teclas("30062001");
    if (!introHasta(kEjercicio198[i]))
        return "Enter never reached the year of the line";
    {
        // The four digits come without a pause however loaded the machine is.
        const int pausa = QApplication::keyboardInputInterval();
        QApplication::setKeyboardInputInterval(3600 * 1000);
        teclas("1999");
        QApplication::setKeyboardInputInterval(pausa);
    }
    auto* ejercicio = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    const std::string tecleado = ejercicio ? ejercicio->text().toStdString() : "";
    if (tecleado != "1999")
        return "the year typed, 1999, shows \"" + tecleado + "\"";
    pulsa(Qt::Key_Return);
    if (idFoco() != kImporte198[i])
        return "Enter from the year \"" + tecleado + "\" went to " + std::to_string(idFoco());
    teclas("100000");
    pulsa(Qt::Key_Return);
    if (idFoco() != kClase198[i])
        return "Enter from the amount went to " + std::to_string(idFoco());
    teclas("D");
    return "";
}

/// Row `r` of 231 as the user gives it a holder: the holder is chosen, never typed, from the list of
/// its "..." button (a click), the declarant taken with the arrow keys and Enter; the rows above it
/// first, as the rows close up to the top.
std::string abreFila231(QWidget& ventana, int r)
{
    auto* d = dynamic_cast<CDialog*>(&ventana);
    for (int k = 0; k <= r; ++k) {
        auto* titular = d ? dynamic_cast<CListaEdit*>(d->GetDlgItem(kTitular231[k])) : nullptr;
        if (!titular || !titular->boton() || !titular->boton()->isEnabled())
            return "row " + std::to_string(k) + " has no holder's button to press";
        QTest::mouseClick(titular->boton(), Qt::LeftButton);
        QApplication::processEvents();
        auto* lista = qobject_cast<QListWidget*>(QApplication::focusWidget());
        if (!lista)
            return "the holder's button showed no list";
        for (int n = 0;
             n < 8 && !(lista->currentItem() && lista->currentItem()->text() == QStringLiteral("DECLARANTE")); ++n)
            QTest::keyClick(lista, Qt::Key_Down);
        QTest::keyClick(lista, Qt::Key_Return);
        QApplication::processEvents();
    }
    return "";
}

/// The family-data wizard of the open declaration with the civil status "Viudo/a" and the death mark
/// given on its personal-data page (clicked, as the user marks them): 239 comes up with the spouse's
/// dates; `examina` works it. `acepta`, after 239 is done: the wizard's Aceptar.
bool abre239Viudo(ProgramaPrueba& programa, const ExaminaVentana& examina, bool acepta = false)
{
    bool visto = false;
    ExaminaModal([&] { programa.Ejecuta(ID_DATOS_FAMILIARES); },
                 [&](QWidget& w) {
                     auto* hoja = dynamic_cast<CDatosFam*>(&w);
                     if (!hoja || !ActivaVentana(*hoja))
                         return;
                     CDatosFam1* personales = hoja->paginaPersonales();
                     QTest::mouseClick(personales->Control(432), Qt::LeftButton);  // Viudo/a
                     QApplication::processEvents();
                     ExaminaModal([&] { QTest::mouseClick(personales->Control(524), Qt::LeftButton); },  // died in 2000
                                  [&](QWidget& d) {
                                      visto = true;
                                      examina("239/viudo", d);
                                  });
                     if (acepta) {
                         // The spouse, in the household again, takes the joint community typed anew.
                         QTest::mouseClick(personales->Control(716), Qt::LeftButton);
                         teclas("m");
                         pulsa(Qt::Key_Tab);
                         const std::size_t mensajes = programa.mensajes().size();
                         hoja->BotonPropio(ID_ASISTENTE_ACEPTAR)->click();
                         QApplication::processEvents();
                         EXPECT_EQ(hoja->codigoFin(), IDOK)
                             << "the wizard's Aceptar: "
                             << (programa.mensajes().size() != mensajes ? programa.mensajes().back() : "no message");
                     }
                 });
    return visto;
}

}  // namespace

// The date boxes shut as their window opens, opened as the user opens them: a line of the interest
// calculator by its year and kind "D", a row of the housing accounts by its holder, the spouse's dates of
// the death-case dialog by a widowed declarant's death mark in the family-data wizard. Each then takes a
// whole date typed at once, reached from the stop before it, empty and over a stored date; a date
// accepted with Aceptar's key is in the dialog's data, and the spouse's dates reach the declaration.
TEST(FechasCatalogo, ShutDateBoxesOpenedAsTheUserOpensThemTakeADateTypedAtOnce)
{
    ProgramaPrueba programa;
    ASSERT_TRUE(ArrancaEnDemostracion(programa));
    const std::vector<VentanaCatalogo> catalogo = CatalogoVentanas();
    const auto enCatalogo = [&](const std::string& nombre) -> const VentanaCatalogo* {
        for (const VentanaCatalogo& v : catalogo)
            if (v.nombre == nombre)
                return &v;
        return nullptr;
    };
    struct Cerrada {
        std::string ventana;
        int caja;
        std::function<std::string(QWidget&)> abre;
        std::size_t enDatos;  ///< where the dialog keeps the date
        std::string guardada = kGuardada;
        std::string tecleado = kTecleado;
    };
    std::vector<Cerrada> cerradas;
    for (int titular = 0; titular < 4; ++titular)
        for (int i = 0; i < 8; ++i)
            cerradas.push_back({"198/" + std::to_string(titular), kInicio198[i],
                                [i](QWidget&) { return abreLinea198(i); }, static_cast<std::size_t>(8 + 48 * i + 17)});
    for (int r = 0; r < 3; ++r)
        cerradas.push_back({"231", kApertura231[r], [r](QWidget& w) { return abreFila231(w, r); },
                            static_cast<std::size_t>(80 * r + 48)});
    // The spouse's date of death opens with the widowed declarant; her date of birth once her date of
    // death is typed (reached by Enter from the first focus, the declarant's date of death).
    cerradas.push_back({"239/viudo", 2166, [](QWidget&) { return std::string(); }, 0, "01022000"});
    cerradas.push_back({"239/viudo", 2165,
                        [](QWidget&) {
                            if (idFoco() != 1569)
                                return "the first focus is on " + std::to_string(idFoco());
                            pulsa(Qt::Key_Return);
                            if (idFoco() != 2166)
                                return "Enter from 1569 went to " + std::to_string(idFoco());
                            teclas(kTecleado);
                            pulsa(Qt::Key_Return);
                            return std::string();
                        },
                        0, kGuardada, "15061950"});

    Barrido barrido(programa);
    std::set<std::string> aceptadas;
    for (const Cerrada& c : cerradas) {
        const VentanaCatalogo* v = enCatalogo(c.ventana);
        const bool viudo = c.ventana == "239/viudo";
        ASSERT_TRUE(v || viudo) << c.ventana;
        barrido.fechaGuardada = c.guardada;
        for (bool guardada : {false, true})
            for (Via via : {Via::Tab, Via::Intro}) {
                // Once for each dialog: the date typed on its empty box, accepted with Aceptar's key.
                const bool acepta = !viudo && !guardada && via == Via::Intro && !aceptadas.count(c.ventana);
                bool vista = false;
                const ExaminaVentana examina = [&](const std::string& nombre, QWidget& w) {
                    if (nombre != c.ventana || vista)
                        return;
                    vista = true;
                    ASSERT_TRUE(ActivaVentana(w)) << nombre;
                    const std::string porque = c.abre(w);
                    CFechaEdit* f = fecha(w, c.caja);
                    if (!porque.empty() || !f || !f->isEnabled()) {
                        barrido.filas.push_back({nombre, std::to_string(c.caja), via, guardada,
                                                 "not opened: " + (porque.empty() ? "the box stays shut" : porque),
                                                 false});
                        return;
                    }
                    if (!barrido.alcanza(nombre, w, *f, via, guardada, c.tecleado) || !acepta)
                        return;
                    aceptadas.insert(c.ventana);
                    pulsa(Qt::Key_Return);
                    pulsa(Qt::Key_A, Qt::AltModifier);
                    auto* d = dynamic_cast<CDialogoDeclarado*>(&w);
                    ASSERT_NE(d, nullptr);
                    EXPECT_EQ(d->codigoFin(), IDOK) << nombre << " " << c.caja << ": Alt+A did not accept";
                    EXPECT_EQ(std::string(reinterpret_cast<const char*>(d->datos().data()) + c.enDatos, 8), kTecleado)
                        << nombre << " " << c.caja << ": the accepted date is not in the dialog's data";
                };
                if (viudo)
                    abre239Viudo(programa, examina);
                else
                    v->abre(programa, examina);
                EXPECT_TRUE(vista) << c.ventana;
            }
    }
    EXPECT_EQ(aceptadas.size(), 5u);

    // Typed and accepted: 239's Aceptar by its key, then the wizard's; the declaration holds them.
    bool aceptado = false;
    EXPECT_TRUE(abre239Viudo(
        programa,
        [&](const std::string& nombre, QWidget& w) {
            ASSERT_TRUE(ActivaVentana(w));
            for (const auto& [id, via, tecleado] :
                 {std::tuple{2166, Via::Intro, kTecleado}, std::tuple{2165, Via::Tab, "15061950"}}) {
                CFechaEdit* f = fecha(w, id);
                ASSERT_TRUE(f && f->isEnabled()) << id << " is shut";
                ASSERT_TRUE(barrido.alcanza(nombre, w, *f, via, false, tecleado)) << id;
                pulsa(Qt::Key_Return);
            }
            pulsa(Qt::Key_A, Qt::AltModifier);
            aceptado = dynamic_cast<CDialog&>(w).codigoFin() == IDOK;
        },
        true));
    EXPECT_TRUE(aceptado) << "Alt+A did not accept 239";
    namespace DP = DatosPersonales;
    const unsigned char* bloque = programa.app().DameDocumento()->Bloque() + DP::Posicion.en(0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bloque) + DP::FechaFallecimientoConyuge, 8), kTecleado);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bloque) + DP::FechaNacimientoConyuge, 8), "15061950");

    std::set<std::string> cajas;
    cabeceraTabla();
    for (const Fila& f : barrido.filas) {
        informa(f);
        cajas.insert(f.ventana + " " + f.caja);
    }
    std::cout << barrido.filas.size() << " rows, " << cajas.size() << " date boxes" << std::endl;
    // Every shut box is typed into, empty and over a stored date; the spouse's two dates too.
    for (const Cerrada& c : cerradas)
        EXPECT_TRUE(cajas.count(c.ventana + " " + std::to_string(c.caja))) << c.ventana << " " << c.caja;
    EXPECT_TRUE(cajas.count("239/viudo 2165") && cajas.count("239/viudo 2166"));
}
