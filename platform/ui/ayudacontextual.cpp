/*
 * Runs the help mode as an event filter over the whole application. Inicia creates a Filtro, which
 * registers itself with the current windows context, changes the cursor and then sees events
 * before their targets do. A mouse press is turned into a context number, the mode ends and `abre`
 * gets the number; Escape ends it without that call. The registered pointer is what Inicia and
 * Activa check, so a second start in the same context does nothing.
 */
#include <platform/ui/ayudacontextual.h>

#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/constantes.h>
#include <platform/ui/mensajes.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

class Filtro : public QObject {
public:
    Filtro(CContextoVentanas& ventanas, std::function<int()> porDefecto, std::function<void(int)> abre)
        : m_ventanas(ventanas), m_porDefecto(std::move(porDefecto)), m_abre(std::move(abre))
    {
        m_ventanas.PonAyudaContextual(this);
        QApplication::setOverrideCursor(Qt::WhatsThisCursor);
        qApp->installEventFilter(this);
    }
    // Deleted with its windows context while the mode runs: the cursor comes back.
    ~Filtro() override
    {
        if (!m_terminado)
            QApplication::restoreOverrideCursor();
    }

    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            termina();
            return true;
        }
        if (e->type() == QEvent::MouseButtonPress) {
            // A window that knows what lies under the point (a form page) answers the hit test.
            const QPoint punto = static_cast<QMouseEvent*>(e)->position().toPoint();
            // The point travels in one integer, x in the low 16 bits and y above them: (10, 2)
            // gives 131082. An answer above zero comes before the widget's property.
            const intptr_t enPunto =
                SendMessage(objeto, WM_HELPHITTEST, 0, (punto.x() & 0xFFFF) | ((punto.y() & 0xFFFF) << 16));
            int contexto =
                enPunto > 0 ? static_cast<int>(enPunto) : ayudacontextual::ContextoDe(qobject_cast<QWidget*>(objeto));
            if (contexto == 0)
                contexto = m_porDefecto ? m_porDefecto() : 1;
            // Copied so that the call does not depend on this object, and made after termina so
            // that the normal cursor is back before help opens.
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
    CContextoVentanas& m_ventanas;
    bool m_terminado = false;
    std::function<int()> m_porDefecto;
    std::function<void(int)> m_abre;
};

// Runs from inside eventFilter, so the object is deleted later and not at once; m_terminado keeps
// the destructor from restoring the cursor a second time.
void Filtro::termina()
{
    if (m_terminado)
        return;
    m_terminado = true;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    if (m_ventanas.ayudaContextual() == this)
        m_ventanas.PonAyudaContextual(nullptr);
    deleteLater();
}

}  // namespace

namespace ayudacontextual {

void Inicia(std::function<int()> porDefecto, std::function<void(int)> abre)
{
    CContextoVentanas& ventanas = CContextoVentanas::Actual();
    if (ventanas.ayudaContextual())
        return;
    new Filtro(ventanas, std::move(porDefecto), std::move(abre));
}

bool Activa() { return CContextoVentanas::Actual().ayudaContextual() != nullptr; }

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
