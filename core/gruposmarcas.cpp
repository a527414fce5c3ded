/*
 * Keeps registered cells as a plain list; the view pointer is only compared, never followed.
 */
#include <core/gruposmarcas.h>

#include <algorithm>

void GruposMarcas::Registra(int grupo, int campo, const IVistaPagina* vista)
{
    m_entradas.push_back({grupo, campo, vista});
}

void GruposMarcas::Quita(int grupo, int campo, const IVistaPagina* vista)
{
    const auto it = std::find_if(m_entradas.begin(), m_entradas.end(), [&](const EntradaGrupoMarca& e) {
        return e.grupo == grupo && e.campo == campo && e.vista == vista;
    });
    // Without a match the list stays as it is.
    if (it != m_entradas.end())
        m_entradas.erase(it);
}
