/*
 * Manages the two-address link objects of cells: the map owns them by field number, and the cell
 * holds a raw pointer. Releasing one first clears the cell's pointer, but only if it still points
 * at that object, because a binding may have put another link there. Block writes need a document
 * and field operations need the field; otherwise they do nothing.
 */
#include <pages/listaconenlaces.h>

#include <controls/controldescriptor.h>

ListaConEnlaces::~ListaConEnlaces() = default;

void ListaConEnlaces::FreeRowLists()
{
    for (const auto& [n, enlace] : m_enlaces)
        if (ControlDescriptor* d = Campo(n); d && d->DatosEnlace == enlace.get())
            d->DatosEnlace = nullptr;
    m_enlaces.clear();
}

EnlaceDosDirecciones* ListaConEnlaces::EnlaceDoble(int n, void* primera, void* segunda)
{
    ControlDescriptor* d = Campo(n);
    if (!d)
        return nullptr;
    auto enlace = std::make_unique<EnlaceDosDirecciones>();
    enlace->primera = primera;
    enlace->segunda = segunda;
    // The cell gets the new address before the map assignment below destroys the previous object,
    // so it never points at freed memory in between.
    d->DatosEnlace = enlace.get();
    EnlaceDosDirecciones* r = enlace.get();
    m_enlaces[n] = std::move(enlace);
    return r;
}

void ListaConEnlaces::SueltaEnlace(int n)
{
    const auto i = m_enlaces.find(n);
    if (i == m_enlaces.end())
        return;
    if (ControlDescriptor* d = Campo(n); d && d->DatosEnlace == i->second.get())
        d->DatosEnlace = nullptr;
    m_enlaces.erase(i);
}

void ListaConEnlaces::PonSoloLectura(int n, bool soloLectura)
{
    if (ControlDescriptor* d = Campo(n))
        d->SoloLectur = soloLectura ? 1 : 0;
}

// A field that does not exist counts as editable.
bool ListaConEnlaces::SoloLectura(int n) const
{
    const ControlDescriptor* d = Campo(n);
    return d && d->SoloLectur != 0;
}

void ListaConEnlaces::Escribe(std::size_t offset, const void* datos, std::size_t n, CKodalDoc::CambioBloque cambio)
{
    if (m_pDocumento)
        m_pDocumento->EscribeBloque(offset, datos, n, cambio);
}

void ListaConEnlaces::Rellena(std::size_t offset, unsigned char valor, std::size_t n, CKodalDoc::CambioBloque cambio)
{
    if (m_pDocumento)
        m_pDocumento->RellenaBloque(offset, valor, n, cambio);
}

void ListaConEnlaces::Relee(int n)
{
    if (ControlDescriptor* d = Campo(n))
        d->ReadValue();
}
