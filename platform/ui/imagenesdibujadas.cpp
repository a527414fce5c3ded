/*
 * A small cache of drawn images, with list order recording how recently each was used.
 */
#include <platform/ui/imagenesdibujadas.h>

#include <algorithm>
#include <utility>

const CImagenesDibujadas::Imagen* CImagenesDibujadas::Busca(const Clave& clave)
{
    auto e = std::find_if(m_imagenes.begin(), m_imagenes.end(), [&](const Imagen& i) { return i.clave == clave; });
    if (e == m_imagenes.end())
        return nullptr;
    // Splicing relinks the node without copying the image.
    if (e != m_imagenes.begin())
        m_imagenes.splice(m_imagenes.begin(), m_imagenes, e);
    return &m_imagenes.front();
}

const CImagenesDibujadas::Imagen& CImagenesDibujadas::Guarda(const Clave& clave, QPoint origen, QImage imagen)
{
    // Duplicates are not looked for, so call Busca first.
    m_imagenes.push_front({clave, origen, std::move(imagen)});
    if (m_imagenes.size() > kGuardadas)
        m_imagenes.pop_back();
    return m_imagenes.front();
}
