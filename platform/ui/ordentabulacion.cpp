#include <platform/ui/ordentabulacion.h>

#include <QWidget>

#include <algorithm>
#include <set>

namespace {

bool enUnaFila(const QRect& a, const QRect& b)
{
    const int solape = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
    return 2 * solape >= std::min(a.height(), b.height());
}

}  // namespace

void OrdenaTabulacion(QWidget* ventana, const RegistrosTabla& registros, const std::vector<QWidget*>& siguen)
{
    if (!ventana)
        return;
    // A window opens with the focus where it did before: on the control it chose, else on the first
    // stop of its table (as the window system gives it); the round starts there.
    QWidget* inicial = nullptr;
    if (ventana->isWindow() && !ventana->focusWidget())
        for (QWidget* w = ventana->nextInFocusChain(); w && w != ventana && !inicial; w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(ventana))
                inicial = w;
    std::vector<QWidget*> paradas;
    for (QObject* o : ventana->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && (w->focusPolicy() & Qt::TabFocus))
            paradas.push_back(w);
    // Rows: by top; a widget joins the row whose first widget it overlaps by half.
    std::stable_sort(paradas.begin(), paradas.end(), [](const QWidget* a, const QWidget* b) {
        return a->geometry().top() != b->geometry().top() ? a->geometry().top() < b->geometry().top()
                                                          : a->geometry().left() < b->geometry().left();
    });
    std::vector<QWidget*> orden;
    for (std::size_t i = 0; i < paradas.size();) {
        const QRect primera = paradas[i]->geometry();
        std::size_t fin = i + 1;
        while (fin < paradas.size() && enUnaFila(primera, paradas[fin]->geometry()))
            ++fin;
        std::stable_sort(
            paradas.begin() + static_cast<std::ptrdiff_t>(i), paradas.begin() + static_cast<std::ptrdiff_t>(fin),
            [](const QWidget* a, const QWidget* b) { return a->geometry().left() < b->geometry().left(); });
        orden.insert(orden.end(), paradas.begin() + static_cast<std::ptrdiff_t>(i),
                     paradas.begin() + static_cast<std::ptrdiff_t>(fin));
        i = fin;
    }
    // The table's cells, record after record, in the places its cells took.
    std::vector<QWidget*> celdas;
    for (const std::vector<QWidget*>& r : registros)
        for (QWidget* w : r)
            if (w && std::find(orden.begin(), orden.end(), w) != orden.end() &&
                std::find(celdas.begin(), celdas.end(), w) == celdas.end())
                celdas.push_back(w);
    const std::set<QWidget*> enTabla(celdas.begin(), celdas.end());
    auto siguiente = celdas.begin();
    for (QWidget*& w : orden)
        if (enTabla.count(w))
            w = *siguiente++;
    if (const auto i = std::find(orden.begin(), orden.end(), inicial); i != orden.end())
        std::rotate(orden.begin(), i, orden.end());
    orden.insert(orden.end(), siguen.begin(), siguen.end());
    // Qt keeps the order among the stops but not where the chain meets the window: two stops of our
    // own, made last (so just before the window), hold the place while the chain is threaded after
    // the first of them.
    QWidget inicio(ventana), fin(ventana);
    inicio.setFocusPolicy(Qt::TabFocus);
    fin.setFocusPolicy(Qt::TabFocus);
    QWidget* anterior = &inicio;
    for (QWidget* w : orden) {
        QWidget::setTabOrder(anterior, w);
        anterior = w;
    }
}
