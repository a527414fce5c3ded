/*
 * Gives both connections the context's own messages and log, and reduces the language setting to a
 * known letter.
 */
#include <core/ccontexto.h>

CContexto::CContexto() : m_mensajes(*this)
{
    m_red.PonAvisos(&m_mensajes, &m_registro);
    m_local.PonAvisos(&m_mensajes, &m_registro);
}

CContexto::~CContexto() = default;

bool EsLetraIdioma(char letra) { return letra == 'e' || letra == 'c' || letra == 'g' || letra == 'v'; }

char CContexto::LetraIdioma() const
{
    // An empty setting counts as 'e'.
    const char letra = IdiomaV.empty() ? 'e' : IdiomaV[0];
    return EsLetraIdioma(letra) ? letra : 'e';
}
