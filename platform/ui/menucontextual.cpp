/*
 * Runs menu commands through a queued call, so they start from the event loop after the triggering
 * signal has returned.
 */
#include <platform/ui/menucontextual.h>

#include <QAction>
#include <QMenu>

namespace {
void difiere(QObject* destino, std::function<void()> comando)
{
    QMetaObject::invokeMethod(destino, std::move(comando), Qt::QueuedConnection);
}
}  // namespace

void AlElegir(QAction* accion, QObject* destino, std::function<void()> comando)
{
    QObject::connect(accion, &QAction::triggered, destino,
                     [destino, comando = std::move(comando)] { difiere(destino, comando); });
}

void AlElegirComando(QMenu* menu, QObject* destino, std::function<void(int)> comando)
{
    QObject::connect(menu, &QMenu::triggered, destino, [destino, comando = std::move(comando)](QAction* a) {
        // The id is read now because the action may be gone when the queued call runs.
        const int id = a->data().toInt();
        difiere(destino, [comando, id] { comando(id); });
    });
}

void MuestraMenuContextual(QMenu* menu, const QPoint& global)
{
    // The menu must be heap-allocated, since closing deletes it; popup returns without waiting.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(global);
}
