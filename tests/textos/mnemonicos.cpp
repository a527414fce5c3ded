/*
 * Gathers the texts of menus and windows into maps keyed by place, then compares two such maps for
 * letter clashes that the translation adds. AnadeMenu and AnadeVentana fill one map per language.
 * MnemonicosNuevos matches items by key alone, so both walks must number them alike.
 */
#include "mnemonicos.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QWidget>

void AnadeMenu(GruposMnemonicos& grupos, const std::string& nombre, const QList<QAction*>& acciones)
{
    // This reference survives the recursion below: inserting into a std::map leaves references to
    // its other elements valid.
    ElementosMnemonico& elementos = grupos[nombre];
    for (qsizetype i = 0; i < acciones.size(); ++i) {
        QAction* a = acciones.at(i);
        if (a->isSeparator())
            continue;
        // Separators use up an index too: after one at 1, the next item is "2".
        const std::string lugar = std::to_string(i);
        elementos[lugar] = a->text();
        if (QMenu* submenu = a->menu())
            AnadeMenu(grupos, nombre + " > " + lugar, submenu->actions());
    }
}

void AnadeVentana(GruposMnemonicos& grupos, const std::string& nombre, QWidget& ventana)
{
    QWidget& w = *ventana.window();
    ElementosMnemonico& elementos = grupos[nombre];
    int lugar = 0;
    for (QWidget* c : w.findChildren<QWidget*>()) {
        // Counted before the visibility test, so a child hidden in one language does not shift the
        // places after it.
        const std::string item = std::to_string(lugar++);
        // Tests whether the child would show if the window did, so the window need not be on
        // screen.
        if (!c->isVisibleTo(&w))
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(c))
            elementos[item] = b->text();
        else if (auto* l = qobject_cast<QLabel*>(c); l && l->buddy())
            elementos[item] = l->text();
        else if (auto* g = qobject_cast<QGroupBox*>(c))
            elementos[item] = g->title();
        else if (auto* t = qobject_cast<QTabBar*>(c))
            for (int i = 0; i < t->count(); ++i)
                elementos[item + "/" + std::to_string(i)] = t->tabText(i);
    }
}

namespace {

bool compartenLetra(const ElementosMnemonico& elementos, const std::string& a, const std::string& b)
{
    // A missing item shares nothing. The null test keeps two texts without a mnemonic from
    // matching.
    const auto x = elementos.find(a), y = elementos.find(b);
    return x != elementos.end() && y != elementos.end() && !LetraMnemonico(x->second).isNull() &&
           LetraMnemonico(x->second) == LetraMnemonico(y->second);
}

}  // namespace

std::vector<std::string> MnemonicosNuevos(const GruposMnemonicos& castellano, const GruposMnemonicos& traducido)
{
    std::vector<std::string> r;
    for (const auto& [nombre, elementos] : traducido) {
        const auto propio = castellano.find(nombre);
        if (propio == castellano.end()) {
            r.push_back(nombre + ": not seen in Castellano");
            continue;
        }
        // Starting b after a visits each pair once and never pairs an item with itself.
        for (auto a = elementos.begin(); a != elementos.end(); ++a)
            for (auto b = std::next(a); b != elementos.end(); ++b)
                if (compartenLetra(elementos, a->first, b->first) &&
                    !compartenLetra(propio->second, a->first, b->first))
                    r.push_back(nombre + ": " + a->second.toStdString() + " | " + b->second.toStdString() + " (" +
                                QString(LetraMnemonico(a->second)).toStdString() + ")");
    }
    return r;
}
