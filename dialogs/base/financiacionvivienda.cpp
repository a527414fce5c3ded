/*
 * Closes one side of a housing investment's financing cells while the other shows an amount,
 * judging by the displayed text.
 */
#include <dialogs/base/financiacionvivienda.h>

#include <QLineEdit>

namespace {

// A value shown as empty: no digit other than 0.
bool vacio(const QWidget* w)
{
    const auto* e = qobject_cast<const QLineEdit*>(w);
    if (!e)
        return true;
    // "0,00" counts as empty, while "0,50" does not because of the 5. Signs and separators are
    // ignored.
    for (QChar c : e->text())
        if (c.isDigit() && c != QLatin1Char('0'))
            return false;
    return true;
}

}  // namespace

void HabilitaFinanciacion(QWidget* ajena1, QWidget* ajena2, QWidget* propia, bool conTitular)
{
    if (!ajena1 || !ajena2 || !propia)
        return;
    const bool sinPropia = vacio(propia);
    const bool sinAjena = vacio(ajena1) && vacio(ajena2);
    ajena1->setEnabled(conTitular && sinPropia);
    ajena2->setEnabled(conTitular && sinPropia);
    propia->setEnabled(conTitular && sinAjena);
}
