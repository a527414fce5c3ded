#include <platform/ui/cedit.h>

#include <QMouseEvent>

#include <algorithm>

void CEdit::PalabraEn(int posicion, int* inicio, int* fin) const
{
    const QString t = text();
    const int n = static_cast<int>(t.size());
    const auto blanco = [&t](int i) { return t[i] == QLatin1Char(' ') || t[i] == QLatin1Char('\t'); };
    *inicio = *fin = std::clamp(posicion, 0, n);
    if (n == 0)
        return;
    // The character under the pointer: the one after the caret position, or the one before it when the
    // pointer is on the second half of a word's last character (or past the text).
    int i = std::min(*inicio, n - 1);
    if (*inicio == n || (blanco(i) && i > 0 && !blanco(i - 1)))
        i = *inicio - 1;
    const bool esBlanco = blanco(i);
    *inicio = i;
    *fin = i + 1;
    while (*inicio > 0 && blanco(*inicio - 1) == esBlanco)
        --*inicio;
    while (*fin < n && blanco(*fin) == esBlanco)
        ++*fin;
}

void CEdit::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The line edit's own handling first (the triple click that follows, an input method's text); then
    // the word is the one between blanks, the caret at its end.
    QLineEdit::mouseDoubleClickEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    int inicio = 0, fin = 0;
    PalabraEn(cursorPositionAt(e->position().toPoint()), &inicio, &fin);
    if (fin > inicio)
        setSelection(inicio, fin - inicio);
}
