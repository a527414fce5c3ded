// The keys of the dialog manager in every dialog and sheet page of the program, as one table: each
// window; the focus on its first box, on each button the keyboard reaches and on none; Enter, the
// keypad's Enter, Escape, Tab, Shift+Tab and each Alt letter of the window, bare, with Shift and with
// Ctrl. Each cell records the command that came, whether the window closed and with which result,
// where the focus went and the messages and windows shown on the way; the messages are left waiting
// and answered by a key sent to them, the windows a button opens are closed here. Each cell is checked
// against its window's rule, and the whole table against tests/app/tablateclas.tsv (the rows where
// nothing happened left out, a dialog's variant whose rows are its base's as one row). The walk runs in
// shards, one test each. NV_TABLA_TECLAS=file writes the table there (the shards merge their rows into
// it); NV_TABLA_TECLAS_NUEVA=1 takes the table as it comes instead of comparing it.
#include "catalogoventanas.h"
#include "programaprueba.h"

#include <tests/common/ventanaactiva.h>

#include <controls/ccalculadora.h>
#include <controls/ceditex.h>
#include <controls/csinoedit.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <dialogs/base/ctemplatedlg.h>
#include <platform/base/perfil.h>
#include <platform/ui/ccaminobotones.h>
#include <platform/ui/cdialog.h>
#include <platform/ui/constantes.h>
#include <platform/ui/texto.h>
#include <shell/cdlgmensaje.h>
#include <shell/crentaapp.h>
#include <views/cdlgcalculadora.h>
#include <views/ctemplateproppg.h>
#include <wizards/casistente.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cxxabi.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// A namespace of its own: the test compiles in one batch with others, whose file-local names it reuses.
namespace tablateclas {
namespace {

constexpr int kTramos = 8;

// ---------------------------------------------------------------------------------------------------
// The rules, by the window's base.

enum Base : unsigned {
    Dialogo = 1,      // the plain dialog
    Celdas = 2,       // the form-cell dialog base
    Asistente = 4,    // a wizard's sheet and its pages
    Calculadora = 8,  // the calculator
    Mensaje = 16,     // a keyed message
    OtraBase = 32,    // any other window
    TodaBase = 63,
};

enum Foco : unsigned {
    Caja = 1,          // a box that hands Tab on
    CajaConTab = 2,    // an edit of a form-cell dialog (or a page on its own), which keeps Tab
    Boton = 4,         // a push button
    TeclaCalculo = 8,  // a calculator key, which hands its keys to the dialog
    Ninguno = 16,      // no control of the window
    Cualquiera = 31,
};

enum Clase : unsigned { Intro = 1, Escape = 2, Tab = 4, TabAtras = 8, Letra = 16 };

enum Modo : unsigned { Solo = 1, ConMayusculas = 2, ConControl = 4, Todos = 7 };

enum class Espera {
    PulsaFoco,      // the focused button's command comes
    Igual,          // the calculator computes "=", and no key is pressed
    PulsaDefecto,   // the default button's command comes
    Siguiente,      // the focus goes to the next stop
    Anterior,       // the focus goes to the previous stop
    SiguienteCaja,  // the focus goes to the page's next box
    Queda,          // nothing moves
    Propia,         // the window's own meaning of the key: recorded only
    Acepta,         // the window ends accepted (or a message of its check stops it)
    Cancela,        // the window ends cancelled, the focus not moving first
    Letra,          // the access letter's rule
    NoEscribe,      // the letter is not typed into the box
};

struct Regla {
    unsigned bases, focos, clases, modos;
    Espera espera;
    const char* ventana = nullptr;  // one window's own rule
};

// The first rule that fits a cell is its rule; a cell no rule fits is recorded only.
const Regla kReglas[] = {
    // Enter on a focused push button presses it whatever Shift or Ctrl is held; a calculator key
    // hands Enter to its dialog, which computes "=".
    {TodaBase, TeclaCalculo, Intro, Todos, Espera::Igual},
    {TodaBase, Boton, Intro, Todos, Espera::PulsaFoco},
    // Enter in a box: each base's own meaning (Ir a página's goes to the page typed).
    {Celdas, Caja | CajaConTab, Intro, Solo, Espera::Propia, "194"},
    {Dialogo | Mensaje | OtraBase, Caja | CajaConTab | Ninguno, Intro, Solo, Espera::PulsaDefecto},
    {Celdas, Caja | CajaConTab | Ninguno, Intro, Solo, Espera::Siguiente},
    {Asistente, Caja | CajaConTab, Intro, Solo, Espera::SiguienteCaja},
    {Asistente, Ninguno, Intro, Solo, Espera::Acepta},
    {Calculadora, Caja | Ninguno, Intro, Solo, Espera::Igual},
    // Escape cancels where the focus is; the calculator's display takes its keys and ignores Escape.
    {Calculadora, Caja, Escape, Solo, Espera::Queda},
    {TodaBase, Cualquiera, Escape, Solo, Espera::Cancela},
    // Tab and Shift+Tab: the next and the previous stop, but the edits of a cell dialog keep Tab.
    {TodaBase, CajaConTab, Tab | TabAtras, Solo, Espera::Queda},
    {TodaBase, Cualquiera, Tab, Solo, Espera::Siguiente},
    {TodaBase, Cualquiera, TabAtras, Solo, Espera::Anterior},
    // An Alt letter; with Shift or Ctrl as well it still types nothing.
    {TodaBase, Cualquiera, Letra, Solo, Espera::Letra},
    {TodaBase, Caja | CajaConTab, Letra, ConMayusculas | ConControl, Espera::NoEscribe},
};

// ---------------------------------------------------------------------------------------------------
// Controls.

std::string NombreClase(const QObject* o)
{
    int estado = 0;
    char* nombre = abi::__cxa_demangle(typeid(*o).name(), nullptr, nullptr, &estado);
    std::string r = estado == 0 && nombre ? nombre : typeid(*o).name();
    std::free(nombre);
    return r;
}

bool EsPulsador(const QWidget* w) { return qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w); }

// A control of `ventana` that Tab may reach now.
bool EsParada(const QWidget* w, const QWidget& ventana)
{
    return w && w != &ventana && w->window() == &ventana && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() &&
           w->isEnabled() && !w->focusProxy();
}

// The next (or previous) stop from `desde` (null: from the start) along the focus chain, round to
// `desde` itself when it is the only one.
QWidget* Vecina(QWidget& ventana, QWidget* desde, bool adelante, const std::function<bool(QWidget*)>& vale = {})
{
    const auto sirve = [&](QWidget* w) { return EsParada(w, ventana) && (!vale || vale(w)); };
    QWidget* w = desde ? desde : &ventana;
    for (int paso = 0; paso < 5000; ++paso) {
        w = adelante ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == (desde ? desde : &ventana))
            break;
        if (sirve(w))
            return w;
    }
    return desde && sirve(desde) ? desde : nullptr;
}

QString TextoConLetra(const QWidget* w)
{
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (const auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    return {};
}

QChar LetraDe(const QWidget* w) { return LetraMnemonico(TextoConLetra(w)).toLower(); }

QString TextoCaja(const QWidget* w)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (const auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    if (const auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return t->toPlainText();
    if (const auto* t = qobject_cast<const QTextEdit*>(w))
        return t->toPlainText();
    return {};
}

// A control as the table names it: its id (or its place among the window's controls of its class), its
// class and, for a button, its caption.
std::string Nombre(QWidget& ventana, const QWidget* w)
{
    if (!w || w == &ventana)
        return "ninguno";
    if (!ventana.isAncestorOf(w))
        return "fuera";
    const std::string clase = NombreClase(w);
    std::string r;
    if (const int id = w->property("idControl").toInt(); id != 0) {
        r = std::to_string(id);
    } else {
        int lugar = 0;
        for (const QWidget* otro : CCaminoBotones::EnOrdenPlantilla(&ventana)) {
            if (otro == w)
                break;
            lugar += NombreClase(otro) == clase;
        }
        r = "#" + std::to_string(lugar);
    }
    r += " " + clase;
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        r += " \"" + b->text().toStdString() + "\"";
    return r;
}

// What a reused window must show as it did when it opened: each control's state, the focus aside.
std::string Foto(QWidget& ventana)
{
    std::string r;
    for (QWidget* w : ventana.findChildren<QWidget*>()) {
        r += w->isVisibleTo(&ventana) ? 'v' : '-';
        r += w->isEnabled() ? 'e' : '-';
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            r += (b->isChecked() ? "x" : "") + b->text().toStdString();
        else if (const auto* l = qobject_cast<const QLabel*>(w))
            r += l->text().toStdString();
        else if (const auto* v = qobject_cast<const QAbstractItemView*>(w); v && v->model())
            r += std::to_string(v->model()->rowCount()) + ":" + std::to_string(v->currentIndex().row());
        else if (const auto* t = qobject_cast<const QTabWidget*>(w))
            r += std::to_string(t->currentIndex());
        r += TextoCaja(w).toStdString();
        r += '|';
    }
    return r;
}

Base BaseDe(QWidget& ventana)
{
    if (dynamic_cast<CDlgMensaje*>(&ventana))
        return Mensaje;
    if (dynamic_cast<CDlgCalculadora*>(&ventana))
        return Calculadora;
    if (dynamic_cast<CAsistente*>(&ventana))
        return Asistente;
    if (dynamic_cast<CTemplateDlg*>(&ventana))
        return Celdas;
    if (dynamic_cast<CDialog*>(&ventana))
        return Dialogo;
    return OtraBase;
}

const char* NombreBase(Base b)
{
    switch (b) {
        case Dialogo:
            return "CDialog";
        case Celdas:
            return "CTemplateDlg";
        case Asistente:
            return "CAsistente";
        case Calculadora:
            return "CDlgCalculadora";
        case Mensaje:
            return "CDlgMensaje";
        default:
            return "otra";
    }
}

// A calculator key: every button of the calculator but "&Copiar resultado" and "&Salir".
bool EsTeclaCalculo(QWidget& ventana, const QWidget* w)
{
    const int id = w ? w->property("idControl").toInt() : 0;
    return dynamic_cast<CDlgCalculadora*>(&ventana) && EsPulsador(w) && id != IDOK && id != IDCANCEL;
}

Foco FocoDe(QWidget& ventana, QWidget* w)
{
    if (!w || w == &ventana || !ventana.isAncestorOf(w))
        return Ninguno;
    if (EsTeclaCalculo(ventana, w))
        return TeclaCalculo;
    if (EsPulsador(w))
        return Boton;
    // An edit of a form-cell dialog, or of a page shown on its own, keeps Tab; a yes/no box turns it into
    // an arrow.
    if (dynamic_cast<CEditEx*>(w) && !dynamic_cast<CSiNoEdit*>(w)) {
        if (dynamic_cast<CTemplateDlg*>(&ventana))
            return CajaConTab;
        const QWidget* p = w->parentWidget();
        while (p && !dynamic_cast<const CTemplatePropPg*>(p))
            p = p->parentWidget();
        bool enHoja = false;
        for (const QWidget* a = p ? p->parentWidget() : nullptr; a && !enHoja; a = a->parentWidget())
            enHoja = qobject_cast<const QTabWidget*>(a) != nullptr;
        if (p && !enHoja)
            return CajaConTab;
    }
    return Caja;
}

// ---------------------------------------------------------------------------------------------------
// Keys.

struct Tecla {
    std::string nombre;  // as xdotool names it
    Qt::Key clave;
    Qt::KeyboardModifiers modificadores;
    QString texto;
    Clase clase;
    Modo modo;
    QChar letra;
};

std::vector<Tecla> Teclas(const std::set<QChar>& letras)
{
    const Qt::KeyboardModifiers mayus = Qt::ShiftModifier, ctrl = Qt::ControlModifier, kp = Qt::KeypadModifier;
    const QString cr(QLatin1Char('\r')), esc(QChar(0x1b)), tab(QLatin1Char('\t'));
    std::vector<Tecla> r = {
        {"Return", Qt::Key_Return, {}, cr, Intro, Solo, {}},
        {"shift+Return", Qt::Key_Return, mayus, cr, Intro, ConMayusculas, {}},
        {"ctrl+Return", Qt::Key_Return, ctrl, cr, Intro, ConControl, {}},
        {"KP_Enter", Qt::Key_Enter, kp, cr, Intro, Solo, {}},
        {"shift+KP_Enter", Qt::Key_Enter, kp | mayus, cr, Intro, ConMayusculas, {}},
        {"ctrl+KP_Enter", Qt::Key_Enter, kp | ctrl, cr, Intro, ConControl, {}},
        {"Escape", Qt::Key_Escape, {}, esc, Escape, Solo, {}},
        {"shift+Escape", Qt::Key_Escape, mayus, esc, Escape, ConMayusculas, {}},
        {"ctrl+Escape", Qt::Key_Escape, ctrl, esc, Escape, ConControl, {}},
        {"Tab", Qt::Key_Tab, {}, tab, Tab, Solo, {}},
        {"shift+Tab", Qt::Key_Backtab, mayus, tab, TabAtras, Solo, {}},
        {"ctrl+Tab", Qt::Key_Tab, ctrl, tab, Tab, ConControl, {}},
        {"ctrl+shift+Tab", Qt::Key_Backtab, ctrl | mayus, tab, TabAtras, ConControl, {}},
    };
    for (QChar l : letras) {
        const auto clave = Qt::Key(l.toUpper().unicode());
        const std::string c = QString(l).toStdString();
        r.push_back({"alt+" + c, clave, Qt::AltModifier, QString(l), Letra, Solo, l});
        r.push_back({"alt+shift+" + c, clave, Qt::AltModifier | mayus, QString(l.toUpper()), Letra, ConMayusculas, l});
        const QString control = l.unicode() < 0x80 ? QString(QChar(l.toUpper().unicode() & 0x1f)) : QString(l);
        r.push_back({"ctrl+alt+" + c, clave, Qt::AltModifier | ctrl, control, Letra, ConControl, l});
    }
    return r;
}

// ---------------------------------------------------------------------------------------------------
// What a cell does.

struct Pulsado {
    std::string nombre;
    QPointer<QWidget> boton;
    bool conFoco;  // the button had the focus as its command came
};

struct Celda {
    std::string ventana, foco, tecla;
    std::vector<std::string> inicio;  // messages shown while the focus was put in place
    std::vector<Pulsado> pulsados;
    std::vector<std::string> mensajes, ventanas;
    bool focoMovido = false;  // the focus went to another control of the window on the way
    bool cerrada = false;
    bool sinCodigo = false;  // hidden, not ended
    int resultado = 0;
    std::string focoFinal, visor, texto;
    std::size_t cajas = 0, ayudas = 0, pitidos = 0;
    bool inalcanzable = false;

    // Nothing happened but, at most, a move of the focus.
    bool limpia() const
    {
        return inicio.empty() && pulsados.empty() && mensajes.empty() && ventanas.empty() && !cerrada &&
               visor.empty() && texto.empty() && cajas == 0 && ayudas == 0 && pitidos == 0 && !inalcanzable;
    }

    std::string resumen() const
    {
        std::string r;
        const auto pon = [&r](const std::string& s) { r += (r.empty() ? "" : " ") + s; };
        const auto lista = [](const std::vector<std::string>& v) {
            std::string s;
            for (const std::string& e : v)
                s += (s.empty() ? "" : ",") + e;
            return s;
        };
        if (inalcanzable)
            pon("inalcanzable");
        if (!inicio.empty())
            pon("inicio:mensajes=" + lista(inicio));
        for (const Pulsado& p : pulsados)
            pon("pulsa=" + p.nombre + (p.conFoco ? "" : "(sin foco)"));
        if (!visor.empty())
            pon("visor=" + visor);
        if (!texto.empty())
            pon("texto=" + texto);
        if (!mensajes.empty())
            pon("mensajes=" + lista(mensajes));
        if (!ventanas.empty())
            pon("ventanas=" + lista(ventanas));
        if (cajas)
            pon("cajas=" + std::to_string(cajas));
        if (ayudas)
            pon("ayuda=" + std::to_string(ayudas));
        if (pitidos)
            pon("pitidos=" + std::to_string(pitidos));
        if (cerrada)
            pon("cierra=" + std::to_string(resultado));
        else if (!focoFinal.empty())
            pon("foco=" + focoFinal);
        return r.empty() ? "-" : r;
    }

    std::string fila() const { return ventana + "\t" + foco + "\t" + tecla + "\t" + resumen(); }
};

// The name of a window shown over the one walked: its dialog number, or its class.
std::string NombreVentana(QWidget& w)
{
    if (auto* d = dynamic_cast<CDialog*>(&w))
        return std::to_string(d->plantilla().id);
    return NombreClase(&w);
}

void Cierra(QWidget& w)
{
    if (auto* d = dynamic_cast<CDialog*>(&w))
        d->EndDialog(IDCANCEL);
    else if (auto* a = dynamic_cast<CAsistente*>(&w))
        a->EndDialog(IDCANCEL);
    else if (auto* q = dynamic_cast<QDialog*>(&w))
        q->done(0);
    else
        w.close();
}

// The key that answers a message as the user would: Escape when it has Cancelar, else its last
// button's letter. Sent once the message's own loop runs.
void Responde(QPointer<CDlgMensaje> m, int intento, std::vector<std::string>* sinRespuesta)
{
    if (!m || !m->isVisible())
        return;
    if (QApplication::activeModalWidget() != m && intento < 50) {
        QTimer::singleShot(0, [m, intento, sinRespuesta] { Responde(m, intento + 1, sinRespuesta); });
        return;
    }
    ActivaVentana(*m);
    const std::vector<int> botones = m->botonesVisibles();
    const QWidget* ultimo = botones.empty() ? nullptr : m->GetDlgItem(botones.back());
    if (!ultimo || botones.back() == IDCANCEL) {
        QTest::sendKeyEvent(QTest::Click, m->windowHandle(), Qt::Key_Escape, QString(QChar(0x1b)), Qt::NoModifier);
    } else {
        const QChar l = LetraDe(ultimo);
        QTest::sendKeyEvent(QTest::Click, m->windowHandle(), Qt::Key(l.toUpper().unicode()), QString(l),
                            Qt::AltModifier);
    }
    if (m && m->isVisible()) {
        sinRespuesta->push_back(m->mensaje().clave);
        m->EndDialog(botones.empty() ? IDCANCEL : botones.back());
    }
}

// Watches what comes up while the table is walked: each keyed message is recorded as it shows and
// answered by a key; a window shown while a cell runs is recorded and closed; the buttons' commands
// and the moves of the focus are recorded for the cell that runs.
class Vigia : public QObject {
public:
    Vigia() : m_mensajes([this](CDlgMensaje& m) { atiende(m); })
    {
        QCoreApplication::instance()->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* nuevo) {
            if (celda && ventana && nuevo && nuevo != inicial && ventana->isAncestorOf(nuevo))
                celda->focoMovido = true;
        });
    }
    ~Vigia() override { QCoreApplication::instance()->removeEventFilter(this); }

    // Records the commands of the window's buttons (once each).
    void conecta(QWidget& w)
    {
        for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
            if (b->property("tablaTeclas").toBool())
                continue;
            b->setProperty("tablaTeclas", true);
            QWidget* v = &w;
            // Whether the button has the focus is seen as it goes down: its window may be gone once
            // its command has run.
            connect(b, &QAbstractButton::pressed, this, [this, b] { m_conFoco = QApplication::focusWidget() == b; });
            connect(b, &QAbstractButton::clicked, this, [this, b, v] {
                if (celda)
                    celda->pulsados.push_back({Nombre(*v, b), b, m_conFoco});
            });
        }
    }

    Celda* celda = nullptr;       // the cell that runs
    Celda* trasCierre = nullptr;  // the last cell, which closed its window: what its opener shows next
    QPointer<QWidget> ventana;
    QPointer<QWidget> inicial;
    std::vector<std::string> sinRespuesta;  // messages their key did not answer

protected:
    // A window shown over the one walked while a cell runs is closed once it shows.
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::Show || evento->spontaneous() || !celda)
            return false;
        auto* w = qobject_cast<QWidget*>(objeto);
        if (!w || !w->isWindow() || w == ventana || dynamic_cast<CDlgMensaje*>(w) ||
            (w->windowFlags() & Qt::Popup) == Qt::Popup || w->windowType() == Qt::ToolTip)
            return false;
        celda->ventanas.push_back(NombreVentana(*w));
        QPointer<QWidget> p = w;
        QTimer::singleShot(0, [p] {
            if (p && p->isVisible())
                Cierra(*p);
        });
        return false;
    }

private:
    void atiende(CDlgMensaje& m)
    {
        // The catalogue's own message window (not modal) is walked, not answered.
        if (!m.isModal())
            return;
        if (Celda* c = celda ? celda : trasCierre)
            // Before its key, the cell is putting the focus in place.
            (c->tecla.empty() ? c->inicio : c->mensajes).push_back(m.mensaje().clave);
        QPointer<CDlgMensaje> p = &m;
        auto* sin = &sinRespuesta;
        QTimer::singleShot(0, [p, sin] { Responde(p, 0, sin); });
    }

    bool m_conFoco = false;
    MensajesAlMostrarse m_mensajes;
};

// ---------------------------------------------------------------------------------------------------
// The walk.

struct Inicio {
    std::string nombre;  // as the table names it
    Foco tipo;
    int indice;  // among the window's buttons (-1: the box or none)
};

struct Recorrido {
    std::vector<Inicio> inicios;
    std::vector<Tecla> teclas;
    std::string foto;
    std::size_t siguiente = 0;  // the next cell
    bool hecho = false;
};

// The push buttons the keyboard reaches in the window now, in the focus chain's order.
std::vector<QWidget*> Botones(QWidget& ventana)
{
    std::vector<QWidget*> r;
    std::set<QWidget*> vistos;
    for (QWidget* w = Vecina(ventana, nullptr, true); w && vistos.insert(w).second; w = Vecina(ventana, w, true))
        if (EsPulsador(w))
            r.push_back(w);
    return r;
}

// The window's first box that takes Tab (the tabs of a sheet aside).
QWidget* PrimeraCaja(QWidget& ventana)
{
    return Vecina(ventana, nullptr, true, [](QWidget* w) { return !EsPulsador(w) && !qobject_cast<QTabBar*>(w); });
}

std::set<QChar> Letras(QWidget& ventana)
{
    std::set<QChar> r;
    for (QWidget* w : CCaminoBotones::EnOrdenPlantilla(&ventana))
        if (w->isVisible() && !LetraDe(w).isNull())
            r.insert(LetraDe(w));
    return r;
}

std::string CalculoEsperado()
{
    CCalculadora c;
    for (const char* t : {"7", "+", "5", "="})
        c.Pulsa(t);
    return c.display();
}

// A fresh window made ready for its cells: the calculator holds 7 + 5, typed.
void Prepara(QWidget& ventana)
{
    if (!dynamic_cast<CDlgCalculadora*>(&ventana))
        return;
    for (char c : {'7', '+', '5'})
        QTest::sendKeyEvent(QTest::Click, ventana.windowHandle(), QTest::asciiToKey(c), c, Qt::NoModifier);
}

QString Visor(QWidget& ventana)
{
    auto* d = dynamic_cast<CDlgCalculadora*>(&ventana);
    auto* e = d ? d->item<QLineEdit>(333) : nullptr;
    return e ? e->text() : QString();
}

// What a cell's rule expects, worked out before its key from the window as it stands.
struct Expectativa {
    Espera espera = Espera::Queda;
    QPointer<QWidget> boton;    // the button whose command comes
    QPointer<QWidget> destino;  // where the focus goes
    bool nada = false;          // nothing at all happens
    bool sinRegla = false;      // no rule: recorded only
    std::string describe;
};

const Regla* ReglaDe(const std::string& ventana, Base base, Foco foco, const Tecla& t)
{
    for (const Regla& r : kReglas)
        if ((r.bases & base) && (r.focos & foco) && (r.clases & t.clase) && (r.modos & t.modo) &&
            (!r.ventana || ventana == r.ventana))
            return &r;
    return nullptr;
}

// The focus a text's or group's letter leads to: for a group the first stop inside it, for a text the
// first stop after it, in the window's order.
QWidget* ParadaTras(QWidget& ventana, QWidget* control)
{
    const std::vector<QWidget*> orden = CCaminoBotones::EnOrdenPlantilla(&ventana);
    const auto lugar = std::find(orden.begin(), orden.end(), control);
    if (lugar == orden.end())
        return nullptr;
    const std::size_t i = static_cast<std::size_t>(lugar - orden.begin());
    const QRect marco(control->mapTo(&ventana, QPoint(0, 0)), control->size());
    if (qobject_cast<QGroupBox*>(control))
        for (std::size_t k = 1; k < orden.size(); ++k)
            if (QWidget* w = orden[(i + k) % orden.size()];
                EsParada(w, ventana) && marco.contains(QRect(w->mapTo(&ventana, QPoint(0, 0)), w->size())))
                return w;
    for (std::size_t k = 1; k < orden.size(); ++k)
        if (QWidget* w = orden[(i + k) % orden.size()]; EsParada(w, ventana))
            return w;
    return nullptr;
}

Expectativa Esperado(const std::string& nombre, QWidget& ventana, Base base, QWidget* foco, const Tecla& t)
{
    const Foco tipo = FocoDe(ventana, foco);
    const Regla* regla = ReglaDe(nombre, base, tipo, t);
    Expectativa e;
    e.espera = regla ? regla->espera : Espera::Propia;
    e.sinRegla = !regla || e.espera == Espera::Propia;
    if (!regla)
        return e;
    QWidget* desde = tipo == Ninguno ? nullptr : foco;
    switch (e.espera) {
        case Espera::PulsaFoco:
            e.boton = foco;
            e.describe = "presses the focused button";
            break;
        case Espera::PulsaDefecto:
            // A greyed default button takes Enter and does nothing.
            for (QPushButton* b : ventana.findChildren<QPushButton*>())
                if (b->window() == &ventana && b->isDefault() && b->isVisible())
                    (b->isEnabled() ? e.boton : e.destino) = b;
            e.sinRegla = !e.boton && !e.destino;
            e.nada = !e.boton;
            e.describe = (e.boton ? "presses the default button " : "nothing (the default button is greyed) ") +
                         Nombre(ventana, e.boton ? e.boton : e.destino);
            e.destino = e.boton ? nullptr : foco;
            break;
        case Espera::Siguiente:
        case Espera::Anterior:
            // With no stop at all the focus stays.
            e.destino = Vecina(ventana, desde, e.espera == Espera::Siguiente);
            if (!e.destino)
                e.destino = foco;
            e.describe = std::string(e.espera == Espera::Siguiente ? "next" : "previous") + " stop " +
                         Nombre(ventana, e.destino);
            break;
        case Espera::SiguienteCaja: {
            QWidget* pagina = foco;
            while (pagina && !dynamic_cast<CTemplatePropPg*>(pagina))
                pagina = pagina->parentWidget();
            e.destino = Vecina(ventana, desde, true,
                               [pagina](QWidget* w) { return pagina && pagina->isAncestorOf(w) && !EsPulsador(w); });
            e.describe = "next box of the page " + Nombre(ventana, e.destino);
            break;
        }
        case Espera::Queda:
            e.destino = foco;
            e.nada = true;
            e.describe = "nothing moves";
            break;
        case Espera::Letra: {
            // The controls with the letter, from the one after the focus on, round to it.
            std::vector<QWidget*> orden = CCaminoBotones::EnOrdenPlantilla(&ventana);
            std::size_t inicio = 0;
            for (std::size_t i = 0; foco && i < orden.size(); ++i)
                if (orden[i] == foco || orden[i]->isAncestorOf(foco)) {
                    inicio = i + 1;
                    break;
                }
            std::vector<QWidget*> duenos;
            for (std::size_t k = 0; k < orden.size(); ++k)
                if (QWidget* w = orden[(inicio + k) % orden.size()];
                    w->isVisible() && w->isEnabled() && LetraDe(w) == t.letra)
                    duenos.push_back(w);
            if (duenos.empty()) {
                e.nada = true;
                e.destino = foco;
                e.describe = "nothing (no control has the letter)";
                break;
            }
            QWidget* primero = duenos.front();
            auto* boton = qobject_cast<QAbstractButton*>(primero);
            auto* pulsador = qobject_cast<QPushButton*>(primero);
            if (boton && (duenos.size() == 1 || (pulsador && pulsador->isDefault()))) {
                e.boton = boton;
                e.describe = "presses " + Nombre(ventana, boton) + ", focused first";
            } else if (boton) {
                e.destino = boton;
                e.describe = "focus to " + Nombre(ventana, boton) + " (letter shared), nothing pressed";
            } else {
                e.destino = ParadaTras(ventana, primero);
                e.describe = "focus to " + Nombre(ventana, e.destino) + " after the " +
                             (qobject_cast<QGroupBox*>(primero) ? "group " : "text ") + Nombre(ventana, primero) +
                             ", nothing pressed";
            }
            break;
        }
        case Espera::Igual:
            e.describe = "computes \"=\", presses nothing";
            break;
        case Espera::Acepta:
            if (auto* hoja = dynamic_cast<CAsistente*>(&ventana))
                e.boton = hoja->BotonAceptar();
            e.describe = "the OK command: ends accepted";
            break;
        case Espera::Cancela:
            e.describe = "ends cancelled, the focus not moved";
            break;
        case Espera::NoEscribe:
            e.describe = "types nothing into the box";
            break;
        case Espera::Propia:
            break;
    }
    return e;
}

// Why the cell breaks its key's rule; empty when it keeps it.
std::string FallaRegla(const Expectativa& e, const Celda& c, QWidget* focoFinal, const std::string& igual)
{
    if (e.sinRegla)
        return {};
    const bool conMensajes = !c.mensajes.empty();
    const bool sinPulsar = c.pulsados.empty();
    if (!c.texto.empty() && (e.espera == Espera::Letra || e.espera == Espera::NoEscribe))
        return "the letter was typed into the box";
    switch (e.espera) {
        case Espera::PulsaFoco:
            if (c.pulsados.empty() || c.pulsados.front().boton != e.boton)
                return "not pressed";
            return {};
        case Espera::Igual:
            if (!sinPulsar || c.cerrada || c.visor != igual)
                return "not \"=\"";
            return {};
        case Espera::Acepta:
            // The sheet's OK command checks the box being left as its Aceptar does, and a sheet may
            // take it and do nothing (the family-data wizard does).
            if ((c.cerrada && c.resultado == IDOK) || conMensajes || (!c.cerrada && sinPulsar && e.boton == focoFinal))
                return {};
            return "not accepted";
        case Espera::Cancela:
            // A progress window's Cancelar hides it, with no end code, for its job to see.
            if (c.cerrada && (c.resultado == IDCANCEL || c.sinCodigo) && !c.focoMovido && !conMensajes)
                return {};
            if (!c.cerrada && conMensajes && !c.focoMovido)
                return {};
            return c.cerrada ? (c.focoMovido ? "the focus moved before it closed" : "not cancelled") : "did not close";
        case Espera::NoEscribe:
            return {};
        default:
            break;
    }
    // The focus moves, or a button is pressed.
    if (e.boton) {
        if (c.pulsados.empty() || c.pulsados.front().boton != e.boton)
            return conMensajes && !c.cerrada && sinPulsar ? std::string() : "not pressed";
        return {};
    }
    if (!sinPulsar)
        return "pressed a button";
    if (c.cerrada)
        return "closed the window";
    if (conMensajes)
        return {};
    if (focoFinal != e.destino.data())
        return e.nada ? "something happened" : "the focus went elsewhere";
    // A beep is the dialog manager's own "nothing".
    if (e.nada && (!c.visor.empty() || !c.texto.empty() || !c.ventanas.empty() || c.cajas || c.ayudas))
        return "something happened";
    return {};
}

// Why the cell breaks a rule: its key's, or the one every button keeps.
std::string Falla(const Expectativa& e, const Celda& c, QWidget* focoFinal, const std::string& igual)
{
    if (std::string falla = FallaRegla(e, c, focoFinal, igual); !falla.empty())
        return falla;
    // Whatever the key, a button's command comes with the focus on the button, the box left checked.
    for (const Pulsado& p : c.pulsados)
        if (!p.conFoco && p.boton && p.boton->focusPolicy() != Qt::NoFocus)
            return "a button pressed without the focus";
    return {};
}

struct Tabla {
    std::vector<std::string> filas;
    std::map<std::string, std::vector<std::string>> fallos;  // by kind
    std::set<std::string> ventanas;
    std::size_t celdas = 0, inicios = 0, aperturas = 0;
};

class Recorredor {
public:
    Recorredor(ProgramaPrueba& programa, Tabla& tabla) : m_programa(programa), m_tabla(tabla) {}

    // Runs as many cells of the window as it can in this opening: until one does something.
    void examina(const std::string& nombre, QWidget& ventana)
    {
        // The draft preview's bar is a view in the main window, not a window of its own.
        if (nombre == "310" || !ventana.isVisible())
            return;
        Recorrido& r = m_recorridos[nombre];
        if (r.hecho)
            return;
        ++m_tabla.aperturas;
        ASSERT_TRUE(ActivaVentana(ventana)) << nombre;
        m_vigia.trasCierre = nullptr;
        m_vigia.ventana = &ventana;
        m_vigia.conecta(ventana);
        Prepara(ventana);
        const Base base = BaseDe(ventana);
        std::vector<QWidget*> botones = Botones(ventana);
        QWidget* caja = PrimeraCaja(ventana);
        if (r.inicios.empty() && r.siguiente == 0) {
            if (caja)
                r.inicios.push_back({"caja:" + Nombre(ventana, caja), FocoDe(ventana, caja), -1});
            for (std::size_t i = 0; i < botones.size(); ++i)
                r.inicios.push_back({"boton:" + Nombre(ventana, botones[i]), FocoDe(ventana, botones[i]), int(i)});
            r.inicios.push_back({"ninguno", Ninguno, -1});
            r.teclas = Teclas(Letras(ventana));
            r.foto = Foto(ventana);
            m_tabla.ventanas.insert(nombre);
            m_tabla.inicios += r.inicios.size();
        }
        bool fresca = true;
        while (r.siguiente < r.inicios.size() * r.teclas.size() && ventana.isVisible()) {
            const Inicio& inicio = r.inicios[r.siguiente / r.teclas.size()];
            const Tecla& tecla = r.teclas[r.siguiente % r.teclas.size()];
            QWidget* foco = inicio.tipo == Ninguno                ? &ventana
                            : inicio.indice < 0                   ? caja
                            : inicio.indice < int(botones.size()) ? botones[std::size_t(inicio.indice)]
                                                                  : nullptr;
            Celda c;
            c.ventana = nombre;
            c.foco = inicio.nombre;
            m_vigia.celda = &c;
            const bool puesto = PonFoco(ventana, foco);
            if (!fresca && (!puesto || !c.inicio.empty() || Foto(ventana) != r.foto)) {
                // The window is no longer as it opened: the cell waits for a fresh one.
                m_vigia.celda = nullptr;
                return;
            }
            if (!puesto || (foco && Nombre(ventana, foco) != inicio.nombre.substr(inicio.nombre.find(':') + 1) &&
                            inicio.tipo != Ninguno)) {
                c.tecla = tecla.nombre;
                c.inalcanzable = true;
            } else {
                corre(ventana, base, foco, tecla, c);
            }
            m_vigia.celda = nullptr;
            ++r.siguiente;
            ++m_tabla.celdas;
            m_tabla.filas.push_back(c.fila());
            if (c.cerrada) {
                m_cerradas.push_back({m_tabla.filas.size() - 1, std::make_unique<Celda>(c)});
                m_vigia.trasCierre = m_cerradas.back().second.get();
            }
            if (!c.limpia() || !ventana.isVisible())
                return;
            fresca = false;
            botones = Botones(ventana);
            caja = PrimeraCaja(ventana);
        }
        r.hecho = true;
    }

    bool pendiente() const
    {
        return std::any_of(m_recorridos.begin(), m_recorridos.end(), [](const auto& p) { return !p.second.hecho; });
    }

    Vigia& vigia() { return m_vigia; }

    // Once the windows of an opening are gone: the messages their openers showed after a cell closed one
    // go to that cell's row.
    void cierraPasada()
    {
        for (const auto& [fila, celda] : m_cerradas)
            m_tabla.filas[fila] = celda->fila();
        m_cerradas.clear();
        m_vigia.trasCierre = nullptr;
    }

private:
    bool PonFoco(QWidget& ventana, QWidget* foco)
    {
        if (!ventana.isActiveWindow())
            ActivaVentana(ventana);
        if (!foco)
            return false;
        if (foco == &ventana) {
            if (QWidget* f = ventana.focusWidget(); f && f != &ventana)
                ventana.setFocus(Qt::OtherFocusReason);
        } else if (ventana.focusWidget() != foco) {
            foco->setFocus(Qt::TabFocusReason);
        }
        QApplication::processEvents();
        return ventana.isVisible() && (ventana.focusWidget() == foco || (foco == &ventana && !ventana.focusWidget()));
    }

    void corre(QWidget& ventana, Base base, QWidget* foco, const Tecla& tecla, Celda& c)
    {
        c.tecla = tecla.nombre;
        const Expectativa e = Esperado(c.ventana, ventana, base, foco, tecla);
        const QString texto = TextoCaja(foco);
        const QString visor = Visor(ventana);
        const std::size_t cajas = m_programa.servicios.cajas.size(), ayudas = m_programa.servicios.ayudas.size(),
                          pitidos = m_programa.servicios.pitidos.size();
        m_vigia.inicial = foco;
        c.focoMovido = false;
        const QPointer<QWidget> vivo = foco;
        QTest::sendKeyEvent(QTest::Press, ventana.windowHandle(), tecla.clave, tecla.texto, tecla.modificadores);
        if (ventana.isVisible())
            QTest::sendKeyEvent(QTest::Release, ventana.windowHandle(), tecla.clave, tecla.texto, tecla.modificadores);
        QApplication::processEvents();
        QApplication::processEvents();
        m_vigia.inicial = nullptr;
        c.cerrada = !ventana.isVisible();
        if (auto* d = dynamic_cast<CDialog*>(&ventana); d && c.cerrada) {
            c.sinCodigo = d->codigoFin() == -1;
            c.resultado = c.sinCodigo ? d->result() : d->codigoFin();
        } else if (auto* q = dynamic_cast<QDialog*>(&ventana); q && c.cerrada) {
            c.resultado = q->result();
        }
        QWidget* focoFinal = ventana.focusWidget();
        if (!c.cerrada && focoFinal != foco && !(foco == &ventana && !focoFinal))
            c.focoFinal = Nombre(ventana, focoFinal);
        // The calculator's display shows as the display.
        if (vivo && vivo != &ventana && TextoCaja(vivo) != texto && base != Calculadora)
            c.texto = "\"" + TextoCaja(vivo).toStdString() + "\"";
        if (Visor(ventana) != visor)
            c.visor = Visor(ventana).toStdString();
        c.cajas = m_programa.servicios.cajas.size() - cajas;
        c.ayudas = m_programa.servicios.ayudas.size() - ayudas;
        c.pitidos = m_programa.servicios.pitidos.size() - pitidos;
        const std::string falla = Falla(e, c, focoFinal ? focoFinal : &ventana, m_igual);
        if (falla.empty())
            return;
        // Failures of one kind: the same base, starting focus, key (its letter aside) and fault.
        std::string clave = tecla.nombre;
        if (tecla.clase == Letra)
            clave = clave.substr(0, clave.size() - 1) + "L";
        const std::string tipo =
            std::string(NombreBase(base)) + ", " + c.foco.substr(0, c.foco.find(':')) + ", " + clave + ": " + falla;
        m_tabla.fallos[tipo].push_back(c.fila() + "\n      expected: " + e.describe);
    }

    ProgramaPrueba& m_programa;
    Tabla& m_tabla;
    Vigia m_vigia;
    std::map<std::string, Recorrido> m_recorridos;
    std::vector<std::pair<std::size_t, std::unique_ptr<Celda>>> m_cerradas;  // row, cell
    const std::string m_igual = CalculoEsperado();
};

// The open declaration and the calculator's memory as they were, for the next opening.
class Estado {
public:
    explicit Estado(ProgramaPrueba& programa) : m_programa(programa)
    {
        if (CKodalDoc* d = programa.app().DameDocumento()) {
            m_documento = d;
            m_bloque.assign(d->Bloque(), d->Bloque() + d->TamanioBloque());
            m_modificado = d->IsModified();
        }
    }
    void Restaura()
    {
        WriteProfileString(ARCHIVO_PERFIL, "CALCULADORA", "Memoria", "");
        CKodalDoc* d = m_programa.app().DameDocumento();
        if (!d || d != m_documento)
            return;
        if (!std::equal(m_bloque.begin(), m_bloque.end(), d->Bloque()))
            d->EscribeBloque(0, m_bloque.data(), m_bloque.size());
        d->SetModifiedFlag(m_modificado);
    }

private:
    ProgramaPrueba& m_programa;
    CKodalDoc* m_documento = nullptr;
    std::vector<unsigned char> m_bloque;
    bool m_modificado = false;
};

// The table as it is kept: the rows where nothing happened left out, and a variant of a dialog ("233*4")
// whose rows are its base's ("233") one row that says so.
std::vector<std::string> Pliega(const std::vector<std::string>& filas)
{
    std::map<std::string, std::vector<std::string>> porVentana;
    for (const std::string& f : filas) {
        const std::size_t tab = f.find('\t');
        porVentana[f.substr(0, tab)].push_back(f.substr(tab));
    }
    for (auto& [ventana, resto] : porVentana)
        std::sort(resto.begin(), resto.end());
    std::vector<std::string> r;
    for (const auto& [ventana, resto] : porVentana) {
        const std::string base = ventana.substr(0, ventana.find('*'));
        if (const auto b = porVentana.find(base); base != ventana && b != porVentana.end() && b->second == resto) {
            r.push_back(ventana + "\t*\t*\t= " + base);
            continue;
        }
        for (const std::string& f : resto)
            if (f.size() < 2 || f.compare(f.size() - 2, 2, "\t-") != 0)
                r.push_back(ventana + f);
    }
    std::sort(r.begin(), r.end());
    return r;
}

const char* const kCabecera =
    "# window\tstarting focus\tkey (as xdotool names it)\twhat came: the buttons pressed, the calculator's display, "
    "the text of the box, the messages and windows shown, whether the window closed and its result, or where the "
    "focus went";

// `filas`, the rows of `ventanas`, merged into the file `ruta` with the rows other shards wrote there
// (the file locked meanwhile).
void Escribe(const std::string& ruta, const std::vector<std::string>& filas, const std::set<std::string>& ventanas)
{
    const int fd = ::open(ruta.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << ruta;
    ::flock(fd, LOCK_EX);
    std::string texto;
    char bloque[65536];
    for (ssize_t n; (n = ::read(fd, bloque, sizeof bloque)) > 0;)
        texto.append(bloque, static_cast<std::size_t>(n));
    std::set<std::string> todas(filas.begin(), filas.end());
    todas.insert(kCabecera);
    std::istringstream antes(texto);
    for (std::string f; std::getline(antes, f);)
        if (!ventanas.count(f.substr(0, f.find('\t'))))
            todas.insert(f);
    texto.clear();
    for (const std::string& f : todas)
        texto += f + '\n';
    const bool escrito =
        ::ftruncate(fd, 0) == 0 && ::pwrite(fd, texto.data(), texto.size(), 0) == ssize_t(texto.size());
    ::close(fd);
    EXPECT_TRUE(escrito) << ruta;
}

std::string Golden() { return NV_SOURCE_DIR "/tests/app/tablateclas.tsv"; }

// The rows of `ventanas` in the golden table where something happens.
std::set<std::string> FilasGolden(const std::set<std::string>& ventanas)
{
    std::set<std::string> r;
    std::ifstream entrada(Golden());
    for (std::string f; std::getline(entrada, f);)
        if (ventanas.count(f.substr(0, f.find('\t'))))
            r.insert(f);
    return r;
}

class TablaTeclas : public ::testing::TestWithParam<int> {};

TEST_P(TablaTeclas, EveryKeyOfTheDialogManagerKeepsItsWindowsRule)
{
    ProgramaPrueba programa;
    ASSERT_TRUE(ArrancaEnDemostracion(programa));
    programa.respondeMensajes = false;
    Estado estado(programa);
    Tabla tabla;
    Recorredor recorredor(programa, tabla);
    const std::vector<VentanaCatalogo> catalogo = CatalogoVentanas();
    for (std::size_t i = static_cast<std::size_t>(GetParam()); i < catalogo.size(); i += kTramos) {
        for (int pasada = 0; pasada < 100000; ++pasada) {
            catalogo[i].abre(programa, [&](const std::string& nombre, QWidget& w) { recorredor.examina(nombre, w); });
            recorredor.cierraPasada();
            estado.Restaura();
            if (!recorredor.pendiente())
                break;
        }
    }

    const std::vector<std::string> hechas = Pliega(tabla.filas);
    if (const char* ruta = std::getenv("NV_TABLA_TECLAS"); ruta && *ruta)
        Escribe(ruta, hechas, tabla.ventanas);
    std::printf(
        "shard %d: %zu windows, %zu starting focuses, %zu cells (%zu rows kept), %zu openings, "
        "%zu rule failures\n",
        GetParam(), tabla.ventanas.size(), tabla.inicios, tabla.celdas, hechas.size(), tabla.aperturas,
        std::accumulate(tabla.fallos.begin(), tabla.fallos.end(), std::size_t(0),
                        [](std::size_t n, const auto& f) { return n + f.second.size(); }));

    std::size_t nFallos = 0;
    std::string resumen, fallos;
    for (const auto& [tipo, celdas] : tabla.fallos) {
        nFallos += celdas.size();
        resumen += "\n  " + std::to_string(celdas.size()) + " " + tipo;
        fallos += "\n" + tipo;
        for (const std::string& f : celdas)
            fallos += "\n    " + f;
    }
    EXPECT_EQ(nFallos, 0u) << " cells break their window's rule, by kind:" << resumen << "\nthe cells:" << fallos;
    std::string sinRespuesta;
    for (const std::string& m : recorredor.vigia().sinRespuesta)
        sinRespuesta += " " + m;
    EXPECT_TRUE(sinRespuesta.empty()) << "messages their own key did not answer:" << sinRespuesta;

    // The table as it was: a changed row is a changed road.
    if (std::getenv("NV_TABLA_TECLAS_NUEVA"))
        return;
    const std::set<std::string> esperadas = FilasGolden(tabla.ventanas);
    const std::set<std::string> vistas(hechas.begin(), hechas.end());
    std::string diferencias;
    std::size_t n = 0;
    for (const std::string& f : esperadas)
        if (!vistas.count(f) && ++n <= 200)
            diferencias += "\n- " + f;
    for (const std::string& f : vistas)
        if (!esperadas.count(f) && ++n <= 200)
            diferencias += "\n+ " + f;
    EXPECT_EQ(n, 0u) << n << " rows differ from " << Golden() << " (- as it was, + as it is):" << diferencias;
}

INSTANTIATE_TEST_SUITE_P(Tramos, TablaTeclas, ::testing::Range(0, kTramos));

}  // namespace
}  // namespace tablateclas
