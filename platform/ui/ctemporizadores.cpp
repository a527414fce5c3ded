/*
 * Keeps one QTimer per id, each a child of the owner, and calls alVencer with the id on every
 * timeout until KillTimer deletes it.
 */
#include <platform/ui/ctemporizadores.h>

#include <QTimer>

CTemporizadores::CTemporizadores(QObject* propietario, std::function<void(int)> alVencer)
    : m_propietario(propietario), m_alVencer(std::move(alVencer))
{}

CTemporizadores::~CTemporizadores()
{
    for (auto& [id, t] : m_temporizadores)
        delete t;
}

int CTemporizadores::SetTimer(int id, int ms)
{
    // A new id gets a null entry here. An existing timer is connected already, so it is only
    // restarted with the new interval.
    QTimer*& t = m_temporizadores[id];
    if (!t) {
        t = new QTimer(m_propietario);
        QObject::connect(t, &QTimer::timeout, m_propietario, [this, id] { m_alVencer(id); });
    }
    t->start(ms);
    return id;
}

bool CTemporizadores::KillTimer(int id)
{
    auto i = m_temporizadores.find(id);
    if (i == m_temporizadores.end())
        return false;
    delete i->second;
    m_temporizadores.erase(i);
    return true;
}

bool CTemporizadores::activo(int id) const
{
    auto i = m_temporizadores.find(id);
    return i != m_temporizadores.end() && i->second->isActive();
}
