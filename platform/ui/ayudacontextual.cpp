#include <platform/ui/ayudacontextual.h>

#include <platform/ui/constantes.h>
#include <platform/ui/mensajes.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

class Filtro : public QObject {
public:
    Filtro(std::function<int()> porDefecto, std::function<void(int)> abre)
        : m_porDefecto(std::move(porDefecto)), m_abre(std::move(abre))
    {}

    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            termina();
            return true;
        }
        if (e->type() == QEvent::MouseButtonPress) {
            // A window that knows what lies under the point (a form page) answers the hit test.
            const QPoint punto = static_cast<QMouseEvent*>(e)->position().toPoint();
            const intptr_t enPunto =
                SendMessage(objeto, WM_HELPHITTEST, 0, (punto.x() & 0xFFFF) | ((punto.y() & 0xFFFF) << 16));
            int contexto =
                enPunto > 0 ? static_cast<int>(enPunto) : ayudacontextual::ContextoDe(qobject_cast<QWidget*>(objeto));
            if (contexto == 0)
                contexto = m_porDefecto ? m_porDefecto() : 1;
            auto abre = m_abre;
            termina();
            if (abre)
                abre(contexto);
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::MouseButtonDblClick)
            return true;
        return false;
    }

    void termina();

private:
    std::function<int()> m_porDefecto;
    std::function<void(int)> m_abre;
};

Filtro* g_filtro = nullptr;

void Filtro::termina()
{
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    g_filtro = nullptr;
    deleteLater();
}

}  // namespace

namespace ayudacontextual {

void Inicia(std::function<int()> porDefecto, std::function<void(int)> abre)
{
    if (g_filtro)
        return;
    g_filtro = new Filtro(std::move(porDefecto), std::move(abre));
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
    qApp->installEventFilter(g_filtro);
}

bool Activa() { return g_filtro != nullptr; }

int ContextoDe(QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        const QVariant v = w->property("contextoAyuda");
        if (v.isValid() && v.toInt() > 0)
            return v.toInt();
    }
    return 0;
}

}  // namespace ayudacontextual
