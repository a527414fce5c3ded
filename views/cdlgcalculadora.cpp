/*
 * Runs the calculator dialog, taking clicks and typed keys down one path. Clicks come through
 * OnCommand and typed keys through eventFilter or keyPressEvent, and both reach Pulsa as a key
 * caption. Pulsa passes the caption to m_calculadora, which holds the calculation, and Actualiza
 * then brings the controls into line with it. The memory is read from the profile in OnInitDialog
 * and written back by the destructor, whichever way the dialog was closed.
 */
#include <views/cdlgcalculadora.h>

#include <core/ccontexto.h>
#include <platform/base/perfil.h>
#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/cdc.h>
#include <platform/ui/constantes.h>
#include <platform/ui/servicios.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kVisor = 333;
constexpr int kPtas = 338;
constexpr int kImagenEuro = 585;
constexpr int kPesetas = 549;
constexpr int kEuros = 562;
constexpr int kCopiar = 1;

struct Tecla {
    int id;
    const char* texto;
};

// The keys of the calculator: control id and caption (the caption is what the key does).
const Tecla kTeclas[] = {
    {1141, "M+"}, {1145, "M-"}, {1152, "MR"}, {1159, "MC"}, {549, "PESETAS"}, {562, "EUROS"}, {1025, "0"},
    {869, "1"},   {900, "2"},   {938, "3"},   {690, "4"},   {722, "5"},       {732, "6"},     {348, "7"},
    {367, "8"},   {382, "9"},   {1040, ","},  {435, "C"},   {604, "CE"},      {736, "/"},     {827, "-"},
    {962, "X"},   {1002, "+"},  {1065, "="},  {1105, "%"},
};

// Picks the ten digits and the comma, the keys that OnInitDialog turns into CBotonRedondo.
bool esRedonda(int id)
{
    for (int r : {1025, 869, 900, 938, 690, 722, 732, 348, 367, 382, 1040})
        if (r == id)
            return true;
    return false;
}

// Blends by weight: w = 1 gives `a`, w = 0 gives `b`, and 0.25 between 200 and 100 gives 125.
// Outside 0 to 1 a channel could leave the valid colour range.
QColor mezcla(const QColor& a, const QColor& b, double w)
{
    return QColor(int(a.red() * w + b.red() * (1 - w)), int(a.green() * w + b.green() * (1 - w)),
                  int(a.blue() * w + b.blue() * (1 - w)));
}

}  // namespace

void CBotonRedondo::resizeEvent(QResizeEvent* e)
{
    QPushButton::resizeEvent(e);
    const int lado = std::min(width(), height());
    // The mask is the largest centred circle: a 40 x 30 button gets a circle of 30 at (5, 0).
    // Clicks on the corners outside it do not reach the key.
    setMask(QRegion((width() - lado) / 2, (height() - lado) / 2, lado, lado, QRegion::Ellipse));
}

void CBotonRedondo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.button());
    const int lado = std::min(width(), height());
    const QPointF centro(width() / 2.0, height() / 2.0);
    // One pixel inside the mask, so a side of 30 gives rims of radius 14 and 13.
    const int r = lado / 2 - 1;
    const bool pulsado = isDown();
    // The rim: two circles shaded by the angle, light from the top left.
    for (int anillo = 0; anillo < 2; ++anillo) {
        const int radio = r - anillo;
        QColor claro = anillo == 0 ? pal.light().color() : pal.midlight().color();
        QColor oscuro = anillo == 0 ? pal.shadow().color() : pal.dark().color();
        // Swapping light and dark makes the pressed key look sunken; the caption moves one pixel
        // with it.
        if (pulsado)
            std::swap(claro, oscuro);
        for (int grado = 0; grado < 360; grado += 2) {
            const double a = grado * M_PI / 180;
            double t = -a - 2.356;
            if (t < -3.1415)
                t += 6.293;
            else if (t > 3.1415)
                t = 6.293 - t;
            // Brings the cosine from -1..1 to 0..1, the range that mezcla needs.
            const double w = (1 + std::cos(t)) / 2;
            p.setPen(mezcla(claro, oscuro, w));
            p.drawPoint(QPointF(centro.x() + radio * std::cos(a), centro.y() + radio * std::sin(a)));
        }
    }
    p.setPen(isEnabled() ? pal.buttonText().color() : pal.color(QPalette::Disabled, QPalette::ButtonText));
    QRect caja = rect();
    if (pulsado)
        caja.translate(1, 1);
    p.drawText(caja, Qt::AlignCenter | Qt::TextShowMnemonic, text());
    // The key with the focus: a dotted ring inside the rim, where Enter and the space bar go.
    if (hasFocus() && r > 4) {
        QPen punteado(pal.buttonText().color());
        punteado.setStyle(Qt::DotLine);
        p.setPen(punteado);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centro, r - 3, r - 3);
    }
}

CDlgCalculadora::CDlgCalculadora(CContexto& contexto, QWidget* padre)
    : CDialog(Plantilla(), padre), m_contexto(contexto)
{}

CDlgCalculadora::~CDlgCalculadora()
{
    std::string memoria = CCalculadora::Formatea(m_calculadora.memoria(), "%f");
    WriteProfileString(ARCHIVO_PERFIL, "CALCULADORA", "Memoria", memoria);
}

PlantillaDialogo CDlgCalculadora::Plantilla()
{
    PlantillaDialogo p{60, "Calculadora", 129, 183, "MS Sans Serif", 8, {}};
    using T = TipoControl;
    // The "Ptas" label and the euro image share the same spot at x = 96; Actualiza shows one or
    // the other according to the currency in use.
    p.controles = {
        {T::Edicion, kVisor, "0,", 7, 7, 115, 14},
        {T::Boton, 1141, "M+", 7, 26, 26, 13},
        {T::Boton, 1145, "M-", 36, 26, 26, 13},
        {T::Boton, 1152, "MR", 65, 26, 26, 13},
        {T::Boton, 1159, "MC", 94, 26, 28, 13},
        {T::Boton, kPesetas, "PESETAS", 7, 43, 46, 13, false, true},
        {T::Boton, kEuros, "EUROS", 56, 43, 36, 13},
        {T::Estatico, kPtas, "Ptas", 96, 45, 26, 10},
        {T::Imagen, kImagenEuro, "euro.wmf", 96, 42, 16, 16, true},
        {T::Boton, 348, "7", 7, 62, 20, 20},
        {T::Boton, 367, "8", 30, 62, 20, 20},
        {T::Boton, 382, "9", 53, 62, 20, 20},
        {T::Boton, 736, "/", 78, 64, 20, 16},
        {T::Boton, 435, "C", 102, 64, 20, 16},
        {T::Boton, 690, "4", 7, 84, 20, 20},
        {T::Boton, 722, "5", 30, 84, 20, 20},
        {T::Boton, 732, "6", 53, 84, 20, 20},
        {T::Boton, 962, "X", 78, 86, 20, 16},
        {T::Boton, 604, "CE", 102, 86, 20, 16},
        {T::Boton, 869, "1", 7, 106, 20, 20},
        {T::Boton, 900, "2", 30, 106, 20, 20},
        {T::Boton, 938, "3", 53, 106, 20, 20},
        {T::Boton, 827, "-", 78, 108, 20, 16},
        {T::Boton, 1105, "%", 102, 108, 20, 16},
        {T::Boton, 1025, "0", 7, 128, 20, 20},
        {T::Boton, 1040, ",", 30, 128, 20, 20},
        {T::Boton, 1065, "=", 53, 130, 20, 16},
        {T::Boton, 1002, "+", 78, 130, 44, 16},
        {T::Boton, kCopiar, "&Copiar resultado", 7, 160, 70, 15},
        {T::Boton, 2, "&Salir", 82, 160, 40, 15},
    };
    return p;
}

bool CDlgCalculadora::OnInitDialog()
{
    for (const Tecla& t : kTeclas)
        if (esRedonda(t.id))
            Subclasifica<CBotonRedondo>(t.id);
    if (auto* visor = item<QLineEdit>(kVisor)) {
        visor->setReadOnly(true);
        visor->setAlignment(Qt::AlignRight);
        // The display is read-only but must still take the focus, since Actualiza returns it there
        // after each key.
        visor->setFocusPolicy(Qt::StrongFocus);
    }
    // Done after the round keys are in place, so that they are filtered too. The dialog itself is
    // not among its own children, which is why keyPressEvent repeats the key handling.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    m_euro.LoadFile(m_contexto.DirBase + "euro.wmf");
    const std::string memoria = GetProfileString(ARCHIVO_PERFIL, "CALCULADORA", "Memoria", "");
    m_calculadora.PonMemoria(CCalculadora::Valor(memoria));
    if (QWidget* copiar = GetDlgItem(kCopiar))
        copiar->setEnabled(m_numerico != 0);
    // Half the main window's size less half its own, from the screen's corner.
    if (const QWidget* principal = VentanaPrincipalDe(this))
        move(principal->width() / 2 - width() / 2, principal->height() / 2 - height() / 2);
    Actualiza();
    return true;
}

bool CDlgCalculadora::OnCommand(int id)
{
    // Ids outside the table, such as 1 and 2 of the two bottom buttons, go on to the base class.
    for (const Tecla& t : kTeclas)
        if (t.id == id) {
            Pulsa(t.texto);
            return true;
        }
    return CDialog::OnCommand(id);
}

void CDlgCalculadora::OnOK()
{
    // In the error state the dialog stays open and the result keeps its earlier value.
    if (m_calculadora.error())
        return;
    m_resultado = m_calculadora.display();
    CDialog::OnOK();
}

void CDlgCalculadora::Pulsa(const std::string& tecla)
{
    m_calculadora.Pulsa(tecla);
    Actualiza();
}

// Sets every state-dependent control afresh from m_calculadora, so it has to run after each change
// to it. Copying needs both a numeric caller and a display free of error.
void CDlgCalculadora::Actualiza()
{
    SetDlgItemText(kVisor, m_calculadora.display());
    if (QWidget* w = GetDlgItem(kPesetas))
        w->setEnabled(m_calculadora.pesetasHabilitado());
    if (QWidget* w = GetDlgItem(kEuros))
        w->setEnabled(m_calculadora.eurosHabilitado());
    if (QWidget* w = GetDlgItem(kPtas))
        w->setVisible(!m_calculadora.enEuros());
    if (QWidget* w = GetDlgItem(kImagenEuro))
        w->setVisible(m_calculadora.enEuros());
    if (QWidget* w = GetDlgItem(kCopiar))
        w->setEnabled(m_numerico != 0 && !m_calculadora.error());
    if (QWidget* visor = GetDlgItem(kVisor))
        visor->setFocus();
    update();
}

std::string CDlgCalculadora::TeclaDe(const QKeyEvent& e)
{
    switch (e.key()) {
        case Qt::Key_Backspace:
            return "C";
        case Qt::Key_Delete:
            return "CE";
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Equal:
            return "=";
        case Qt::Key_Percent:
            return "%";
        case Qt::Key_Asterisk:
            return "X";
        case Qt::Key_Plus:
            return "+";
        case Qt::Key_Minus:
            return "-";
        case Qt::Key_Slash:
            return "/";
        case Qt::Key_Comma:
            return ",";
        case Qt::Key_Period:
            // Only the keypad's period stands for the decimal comma; the one on the main keyboard
            // gives no key.
            return (e.modifiers() & Qt::KeypadModifier) ? "," : "";
        default:
            break;
    }
    // Qt numbers the digit keys consecutively, so Key_7 is 7 past Key_0 and gives "7".
    if (e.key() >= Qt::Key_0 && e.key() <= Qt::Key_9)
        return std::string(1, char('0' + (e.key() - Qt::Key_0)));
    return {};
}

// Tells the Enter that presses a bottom button from the Enter that means "=". Only Return and
// Enter are exempted: a typed "=" still calculates with the focus on those buttons.
bool CDlgCalculadora::IntroEnSalida(const QKeyEvent& e) const
{
    const QWidget* foco = focusWidget();
    return (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter) && foco &&
           (foco == GetDlgItem(kCopiar) || foco == GetDlgItem(IDCANCEL));
}

bool CDlgCalculadora::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // "Copiar resultado" and "Salir" are no calculator keys: Enter on them presses them; the keys
        // hand it to the dialog, for which it is "=".
        if (IntroEnSalida(*k))
            return CDialog::eventFilter(objeto, e);
        const std::string tecla = TeclaDe(*k);
        if (!tecla.empty()) {
            Pulsa(tecla);
            // Returning true ends the event here, so the same key press does not travel on to
            // keyPressEvent and count twice.
            return true;
        }
        // The display ignores Escape and beeps at any other character it has no key for.
        const bool conControl = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        // Combinations with Ctrl or Alt are left to the base class, so shortcuts do not beep.
        if (objeto == GetDlgItem(kVisor) && !conControl) {
            if (k->key() == Qt::Key_Escape)
                return true;
            // Characters below 0x20 are control codes, such as Tab, and pass on without a beep.
            if (!k->text().isEmpty() && k->text().at(0) >= QChar(0x20)) {
                servicios::MessageBeep();
                return true;
            }
        }
    }
    return CDialog::eventFilter(objeto, e);
}

// Serves key presses that reach the dialog itself, with the same translation and the same
// exception for Enter as the filter.
void CDlgCalculadora::keyPressEvent(QKeyEvent* e)
{
    const std::string tecla = TeclaDe(*e);
    if (!tecla.empty() && !IntroEnSalida(*e)) {
        Pulsa(tecla);
        return;
    }
    CDialog::keyPressEvent(e);
}

void CDlgCalculadora::paintEvent(QPaintEvent* e)
{
    CDialog::paintEvent(e);
    QWidget* lugar = GetDlgItem(kImagenEuro);
    // Nothing is drawn in pesetas, or when the image is empty.
    if (!m_calculadora.enEuros() || !lugar || m_euro.IsEmpty())
        return;
    QPainter p(this);
    CDC dc(p);
    const QRect g = lugar->geometry();
    // QRect's right and bottom are the last pixels inside, so 1 is added to get the outer edges:
    // left 96 and width 16 give right 111 and an edge at 112.
    m_euro.DrawPageImage(&dc, Rectangulo{g.left(), g.top(), g.right() + 1, g.bottom() + 1}, 5);
}
