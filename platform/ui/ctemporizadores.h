#pragma once

#include <functional>
#include <map>

class QObject;
class QTimer;

/// Window timers by id: SetTimer/KillTimer calling back with the id, from the message loop.
class CTemporizadores {
public:
    explicit CTemporizadores(QObject* propietario, std::function<void(int)> alVencer);
    ~CTemporizadores();

    /// Starts (or restarts) timer `id` every `ms` milliseconds; returns `id`.
    int SetTimer(int id, int ms);
    bool KillTimer(int id);
    bool activo(int id) const;

private:
    QObject* m_propietario;
    std::function<void(int)> m_alVencer;
    std::map<int, QTimer*> m_temporizadores;
};
