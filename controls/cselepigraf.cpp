/*
 * Clears the heading by overwriting m_limiteTexto bytes of the stored value with blanks; BorraDato
 * itself asks for no confirmation.
 */
#include <controls/cselepigraf.h>

#include <controls/controldescriptor.h>

#include <string>

int CSelEpigraf::BorraDato()
{
    if (m_pDescriptor && m_pDescriptor->valor && m_limiteTexto > 0) {
        const std::string blancos(static_cast<std::size_t>(m_limiteTexto), ' ');
        Escribe(m_pDescriptor->valor, blancos.data(), blancos.size());
    }
    return 2;
}
