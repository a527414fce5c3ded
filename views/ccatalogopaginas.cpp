/*
 * Keeps page view factories in a map by class name and calls the matching one for each view
 * requested.
 */
#include <views/ccatalogopaginas.h>

#include <views/ckodalview.h>

void CCatalogoPaginas::Registra(const std::string& clase, Fabrica fabrica) { m_fabricas[clase] = std::move(fabrica); }

bool CCatalogoPaginas::Existe(const std::string& clase) const { return m_fabricas.count(clase) != 0; }

CKodalView* CCatalogoPaginas::Crea(const std::string& clase) const
{
    // A name registered with an empty function gives null here, although Existe still reports it.
    const auto f = m_fabricas.find(clase);
    return f != m_fabricas.end() && f->second ? f->second() : nullptr;
}

std::vector<std::string> CCatalogoPaginas::Clases() const
{
    std::vector<std::string> clases;
    for (const auto& [clase, fabrica] : m_fabricas)
        clases.push_back(clase);
    return clases;
}
