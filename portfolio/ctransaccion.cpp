/*
 * Begins a transaction on construction; m_hecha is set after the commit, so a throwing commit
 * still leads to Deshace.
 */
#include <portfolio/ctransaccion.h>

#include <portfolio/cbasedatos.h>

namespace pradel {

CTransaccion::CTransaccion(CBaseDatos& bd) : m_bd(bd) { m_bd.Comienza(); }

CTransaccion::~CTransaccion()
{
    if (!m_hecha)
        m_bd.Deshace();
}

void CTransaccion::Confirma()
{
    m_bd.Confirma();
    m_hecha = true;
}

}  // namespace pradel
