#pragma once

#include <core/cmensajedlg.h>

#include <deque>
#include <string>
#include <vector>

/// Scripted presenter for tests: records every message and answers from a queue
/// (the default answer when the queue is empty). Presents the messages of `mensajes` while alive.
class MensajesGuion : public IPresentadorMensajes {
public:
    explicit MensajesGuion(CMensajeDlg& mensajes, int respuestaPorDefecto = BOTON_ACEPTAR);
    ~MensajesGuion() override;

    int presenta(const MensajeResuelto& mensaje) override;

    void responde(int boton) { m_respuestas.push_back(boton); }
    const std::vector<MensajeResuelto>& mostrados() const { return m_mostrados; }
    std::vector<std::string> claves() const;
    void limpia() { m_mostrados.clear(); }

private:
    CMensajeDlg& m_mensajes;
    int m_respuestaPorDefecto;
    std::deque<int> m_respuestas;
    std::vector<MensajeResuelto> m_mostrados;
    IPresentadorMensajes* m_anterior;
};
