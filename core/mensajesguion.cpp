/*
 * Takes the presenter's place in a message object for its own lifetime, recording each message and
 * answering it from the queue.
 */
#include <core/mensajesguion.h>

MensajesGuion::MensajesGuion(CMensajeDlg& mensajes, int respuestaPorDefecto)
    : m_mensajes(mensajes), m_respuestaPorDefecto(respuestaPorDefecto), m_anterior(mensajes.presentador())
{
    // m_anterior already holds the previous presenter, so nested instances must be destroyed in
    // reverse order.
    m_mensajes.setPresentador(this);
}

MensajesGuion::~MensajesGuion() { m_mensajes.setPresentador(m_anterior); }

int MensajesGuion::presenta(const MensajeResuelto& mensaje)
{
    m_mostrados.push_back(mensaje);
    if (m_respuestas.empty())
        return m_respuestaPorDefecto;
    const int boton = m_respuestas.front();
    m_respuestas.pop_front();
    return boton;
}

std::vector<std::string> MensajesGuion::claves() const
{
    std::vector<std::string> resultado;
    for (const auto& m : m_mostrados)
        resultado.push_back(m.clave);
    return resultado;
}
