#include <platform/ui/ordentabulacion.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <set>
#include <utility>

namespace {

bool enUnaFila(const QRect& a, const QRect& b)
{
    const int solape = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
    return 2 * solape >= std::min(a.height(), b.height());
}

// Where the window opens when it has not placed its focus yet: the first stop the window system
// would give it.
QWidget* focoInicial(QWidget* ventana)
{
    if (!ventana->isWindow() || ventana->focusWidget())
        return nullptr;
    for (QWidget* w = ventana->nextInFocusChain(); w && w != ventana; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(ventana))
            return w;
    return nullptr;
}

// The direct children of `ventana` that take the focus with Tab, in reading order.
std::vector<QWidget*> enOrdenDeLectura(QWidget* ventana)
{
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
    return orden;
}

// The stops of control `w`: itself (a list or an editable list with the parts it is made of), or
// those inside a control that takes no focus itself (a date picker's line, whose focus it passes on),
// in the order they were made. A control that passes its focus on goes just before them: Tab
// reaching it would go to its proxy.
void paradasDe(QWidget* w, std::vector<QWidget*>& r)
{
    if (!w || w->isWindow())
        return;
    if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) {
        r.push_back(w);
        return;
    }
    if (w->focusProxy())
        r.push_back(w);
    for (QObject* o : w->children())
        if (auto* hijo = qobject_cast<QWidget*>(o))
            paradasDe(hijo, r);
}

// The table's cells record after record in the places its cells take in `orden`.
void ponCeldas(std::vector<QWidget*>& orden, const RegistrosTabla& registros)
{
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
}

// Installs on `w` the filter `crea` makes, named `nombre`, unless `w` has it already: the chain of a
// window may be made again.
template <class Crea>
void instalaUnaVez(QObject* w, const char* nombre, Crea crea)
{
    const QString clave = QString::fromLatin1(nombre);
    if (w->findChild<QObject*>(clave, Qt::FindDirectChildrenOnly))
        return;
    QObject* filtro = crea();
    filtro->setObjectName(clave);
    w->installEventFilter(filtro);
}

// The focus is drawn whatever brought it (Enter, the arrows, a click, the program), as the window
// system's dialogs draw it, not only after Tab: the window is marked as after a Tab whenever one of
// its stops takes the focus.
class FocoVisible : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        const auto tipo = evento->type();
        if (tipo == QEvent::FocusIn || tipo == QEvent::Show || tipo == QEvent::WindowActivate)
            if (auto* w = qobject_cast<QWidget*>(objeto))
                w->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        return false;
    }
};

// A list with the focus and no current row (it picks none of its own) draws a dotted rectangle on its
// first row, as a list box draws its caret: the focus is seen before an entry is chosen.
class FocoSinFila : public QObject {
public:
    FocoSinFila(QAbstractItemView* vista, QObject* padre) : QObject(padre), m_vista(vista) {}

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // The rectangle comes and goes with the focus.
        if (objeto == m_vista && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut))
            m_vista->viewport()->update();
        if (objeto != m_vista->viewport() || evento->type() != QEvent::Paint || m_pintando || !m_vista->hasFocus() ||
            m_vista->currentIndex().isValid())
            return false;
        m_pintando = true;
        QCoreApplication::sendEvent(objeto, evento);
        m_pintando = false;
        QAbstractItemModel* modelo = m_vista->model();
        QRect fila = modelo && modelo->rowCount(m_vista->rootIndex()) > 0
                         ? m_vista->visualRect(modelo->index(0, 0, m_vista->rootIndex()))
                         : QRect(0, 0, 0, m_vista->fontMetrics().height() + 2);
        fila.setLeft(0);
        fila.setRight(m_vista->viewport()->width() - 1);
        QPainter p(m_vista->viewport());
        QPen punteado(m_vista->palette().color(QPalette::Text));
        punteado.setStyle(Qt::DotLine);
        p.setPen(punteado);
        p.setBrush(Qt::NoBrush);
        p.drawRect(fila.adjusted(0, 0, -1, -1));
        return true;
    }

private:
    QAbstractItemView* m_vista;
    bool m_pintando = false;
};

void muestraFoco(QWidget* ventana, const std::vector<QWidget*>& orden)
{
    for (QWidget* w : orden)
        if (auto* vista = qobject_cast<QAbstractItemView*>(w)) {
            instalaUnaVez(vista, "focoSinFila", [vista] { return new FocoSinFila(vista, vista); });
            QWidget* area = vista->viewport();
            instalaUnaVez(area, "focoSinFila", [vista, area] { return new FocoSinFila(vista, area); });
        }
    // The window's first focus, placed before it shows, is drawn too.
    QWidget* marco = ventana->window();
    instalaUnaVez(marco, "focoVisible", [marco] { return new FocoVisible(marco); });
    for (QWidget* w : orden) {
        QWidget* foco = w->focusProxy() ? w->focusProxy() : w;
        instalaUnaVez(foco, "focoVisible", [foco] { return new FocoVisible(foco); });
    }
}

// The table's cells in their places; the round from `inicial`, `siguen` after it; then the chain
// threaded.
void encadena(QWidget* ventana, std::vector<QWidget*> orden, QWidget* inicial, const RegistrosTabla& registros,
              const std::vector<QWidget*>& siguen)
{
    ponCeldas(orden, registros);
    if (const auto i = std::find(orden.begin(), orden.end(), inicial); i != orden.end())
        std::rotate(orden.begin(), i, orden.end());
    orden.insert(orden.end(), siguen.begin(), siguen.end());
    // Qt keeps the order among the stops but not where the chain meets the window: two stops of our
    // own, made last (so just before the window), hold the place while the chain is threaded after
    // the first of them.
    QWidget inicio(ventana), fin(ventana);
    inicio.setFocusPolicy(Qt::TabFocus);
    fin.setFocusPolicy(Qt::TabFocus);
    // A widget with a focus proxy is placed itself (setTabOrder would move its proxy instead).
    std::vector<std::pair<QWidget*, QWidget*>> proxies;
    for (QWidget* w : orden)
        if (QWidget* p = w->focusProxy()) {
            proxies.emplace_back(w, p);
            w->setFocusProxy(nullptr);
        }
    QWidget* anterior = &inicio;
    for (QWidget* w : orden) {
        QWidget::setTabOrder(anterior, w);
        anterior = w;
    }
    for (const auto& [w, p] : proxies)
        w->setFocusProxy(p);
    muestraFoco(ventana, orden);
}

}  // namespace

void OrdenaTabulacion(QWidget* ventana, const RegistrosTabla& registros, const std::vector<QWidget*>& siguen)
{
    if (!ventana)
        return;
    // A window opens with the focus where it did before: on the control it chose, else on the first
    // stop of its table (as the window system gives it); the round starts there.
    QWidget* inicial = focoInicial(ventana);
    encadena(ventana, enOrdenDeLectura(ventana), inicial, registros, siguen);
}

namespace {

// The stops of the template's controls in its order, then the other stops in reading order.
std::vector<QWidget*> enOrdenDePlantilla(QWidget* ventana, const std::vector<QWidget*>& controles)
{
    std::vector<QWidget*> orden;
    for (QWidget* w : controles)
        if (w && w->parentWidget() == ventana && std::find(orden.begin(), orden.end(), w) == orden.end())
            paradasDe(w, orden);
    // Controls the dialog made besides its template's follow them.
    for (QWidget* w : enOrdenDeLectura(ventana))
        if (std::find(orden.begin(), orden.end(), w) == orden.end())
            orden.push_back(w);
    return orden;
}

}  // namespace

void OrdenaTabulacionPlantilla(QWidget* ventana, const std::vector<QWidget*>& controles,
                               const RegistrosTabla& registros)
{
    if (!ventana)
        return;
    QWidget* inicial = focoInicial(ventana);
    encadena(ventana, enOrdenDePlantilla(ventana, controles), inicial, registros, {});
}

QWidget* PrimeraParadaPlantilla(QWidget* ventana, const std::vector<QWidget*>& controles,
                                const RegistrosTabla& registros)
{
    if (!ventana)
        return nullptr;
    std::vector<QWidget*> orden = enOrdenDePlantilla(ventana, controles);
    ponCeldas(orden, registros);
    for (QWidget* w : orden)
        if (w->isEnabled() && w->isVisibleTo(ventana) && (w->focusPolicy() & Qt::TabFocus))
            return w;
    return nullptr;
}
