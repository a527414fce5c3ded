/*
 * Collects the texts a window shows, each with the name of its control and whether it is too big
 * for the space it has. TextosVentana walks the window's descendants and picks a measure by kind
 * of control: labels are laid out as they wrap, while buttons, group titles and tabs are measured
 * as one line. The stored texts keep their '&', which is removed only for measuring.
 * TextoEstropeado stands apart and looks for signs of a wrong character encoding in a single text.
 */
#include "textosventana.h"

#include <platform/base/cp1252.h>
#include <platform/ui/cgridctrl.h>
#include <platform/ui/texto.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QVariant>

namespace {

/// The text as drawn: a mnemonic's '&' is not shown ("&&" shows one).
QString comoSeVe(QString t)
{
    QString r;
    for (qsizetype i = 0; i < t.size(); ++i) {
        // Skipping to the next character handles both cases: "&Alta" gives "Alta", and "A && B"
        // gives "A & B" because the second '&' is added without being looked at again. A lone '&'
        // at the end is kept.
        if (t[i] == QLatin1Char('&') && i + 1 < t.size())
            ++i;
        r += t[i];
    }
    return r;
}

/// The control by its id, else by its place under the window.
std::string nombreControl(const QWidget& w, const QWidget& ventana)
{
    const QVariant id = w.property("idControl");
    std::string nombre = w.metaObject()->className();
    if (id.isValid() && id.toInt() > 0)
        return nombre + "#" + std::to_string(id.toInt());
    const QWidget* padre = w.parentWidget();
    if (!padre || &w == &ventana)
        return nombre;
    // The place counts all the parent's children, layouts and other objects included, so it shifts
    // when one is added before it. Parents are prefixed up to the window or the first one with an
    // id, as in "QWidget#12/QLabel@3".
    const int lugar = static_cast<int>(padre->children().indexOf(const_cast<QWidget*>(&w)));
    return (padre != &ventana ? nombreControl(*padre, ventana) + "/" : std::string()) + nombre + "@" +
           std::to_string(lugar);
}

// Lays the text out in the label's width with a height too large to matter, then compares the
// result with the real area. One pixel of excess is allowed: in an area 20 high, 21 fits and 22 is
// cropped.
bool etiquetaRecortada(const QLabel& l)
{
    const QString t = l.buddy() || l.textFormat() != Qt::PlainText ? comoSeVe(l.text()) : l.text();
    const QRect dentro = l.contentsRect();
    const int banderas = static_cast<int>(l.alignment()) | (l.wordWrap() ? Qt::TextWordWrap : 0);
    const QRect r = l.fontMetrics().boundingRect(QRect(0, 0, dentro.width(), 100000), banderas, t);
    return r.height() > dentro.height() + 1 || r.width() > dentro.width() + 1;
}

/// Whether the label's trailing leader dots, wrapped as the label wraps its words, fill a line
/// without any of the words they lead from.
bool puntosAparte(const QLabel& l)
{
    QString t = l.buddy() || l.textFormat() != Qt::PlainText ? comoSeVe(l.text()) : l.text();
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    if (!l.wordWrap() || !t.endsWith(QStringLiteral("...")))
        return false;
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const QString ultima = UltimaLineaEnvuelta(t, l.font(), l.contentsRect().width());
    // With a last line of "....." the result is true; with "medio ....." the first letter makes it
    // false.
    for (const QChar c : ultima)
        if (c != QLatin1Char('.') && !c.isSpace())
            return false;
    return true;
}

// Adds up the text and what is drawn beside it. A check box with a 13-pixel indicator takes 4 + 13
// + 4 = 21, so a text of 80 needs 101 and is cropped at a width of 100.
bool botonRecortado(const QAbstractButton& b)
{
    const int texto = b.fontMetrics().horizontalAdvance(comoSeVe(b.text()));
    // A push button's frame and margins take some pixels each side.
    int ocupado = qobject_cast<const QPushButton*>(&b) ? 8 : 4;
    if (qobject_cast<const QCheckBox*>(&b))
        ocupado += b.style()->pixelMetric(QStyle::PM_IndicatorWidth) + 4;
    else if (qobject_cast<const QRadioButton*>(&b))
        ocupado += b.style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) + 4;
    if (!b.icon().isNull())
        ocupado += b.iconSize().width() + 4;
    return texto + ocupado > b.width();
}

}  // namespace

std::vector<TextoVisible> TextosVentana(QWidget& ventana)
{
    std::vector<TextoVisible> r;
    if (!ventana.windowTitle().isEmpty())
        r.push_back({"titulo", ventana.windowTitle().toStdString(), false});
    for (QWidget* w : ventana.findChildren<QWidget*>()) {
        // isVisibleTo asks whether the control would show if the window did, so the window itself
        // need not be on screen, and controls inside a hidden parent are left out.
        if (!w->isVisibleTo(&ventana) || w->width() <= 0)
            continue;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (!l->text().isEmpty() && l->pixmap().isNull())
                r.push_back(
                    {nombreControl(*l, ventana), l->text().toStdString(), etiquetaRecortada(*l), puntosAparte(*l)});
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (!b->text().isEmpty())
                r.push_back({nombreControl(*b, ventana), b->text().toStdString(), botonRecortado(*b)});
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (!g->title().isEmpty()) {
                const bool corto = g->fontMetrics().horizontalAdvance(comoSeVe(g->title())) + 12 > g->width();
                r.push_back({nombreControl(*g, ventana), g->title().toStdString(), corto});
            }
        } else if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i)
                r.push_back({nombreControl(*t, ventana) + "/" + std::to_string(i), t->tabText(i).toStdString(),
                             t->fontMetrics().horizontalAdvance(comoSeVe(t->tabText(i))) > t->tabRect(i).width()});
        } else if (auto* g = dynamic_cast<CGridCtrl*>(w)) {
            // The headings; the rows are data.
            for (int f = 0; f < g->GetFixedRowCount(); ++f)
                for (int c = 0; c < g->GetColumnCount(); ++c)
                    r.push_back({nombreControl(*g, ventana) + "/" + std::to_string(f) + "," + std::to_string(c),
                                 g->GetItemText(f, c), false});
        }
    }
    return r;
}

bool TextoEstropeado(const std::string& texto)
{
    const QString t = QString::fromStdString(texto);
    for (const QChar c : t)
        if (c.unicode() == 0xFFFD || (c.unicode() >= 0x80 && c.unicode() <= 0x9F))
            return true;
    // As single bytes again, a UTF-8 sequence read one byte at a time shows up whole.
    const std::string bytes = cp1252::desdeUtf8(texto);
    // Writing the bound as i + 1 keeps an empty text out of the loop, where size() - 1 would wrap
    // around. A correct "é" is the single byte E9 here, but one misread as "Ã©" is C3 A9 again and
    // matches the lead and continuation ranges of a two-byte sequence.
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        const auto primero = static_cast<unsigned char>(bytes[i]);
        const auto segundo = static_cast<unsigned char>(bytes[i + 1]);
        if (primero >= 0xC2 && primero <= 0xDF && segundo >= 0x80 && segundo <= 0xBF)
            return true;
    }
    return false;
}
