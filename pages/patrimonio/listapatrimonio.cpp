/*
 * Binds the cells of a wealth-tax page to the document's block or to the declarant's name. The
 * table goes first and the page's own binding last, so the latter can replace a table binding.
 */
#include <pages/patrimonio/listapatrimonio.h>

#include <calc/bloquedatos714.h>
#include <core/c714doc.h>

#include <cstring>

namespace {

namespace P1 = DatosPaginaUnoPatrimonio;

}  // namespace

ListaPatrimonio::~ListaPatrimonio() = default;

std::span<const CeldaPatrimonio> ListaPatrimonio::TablaEnlaces() const
{
    return m_definicion ? m_definicion->celdas : std::span<const CeldaPatrimonio>{};
}

void ListaPatrimonio::EnlazaPagina(int)
{
    if (m_definicion && m_definicion->enlaza)
        m_definicion->enlaza(*this);
}

C714Doc* ListaPatrimonio::Patrimonio() const { return dynamic_cast<C714Doc*>(m_pDocumento); }

unsigned char* ListaPatrimonio::Bloque() const
{
    C714Doc* d = Patrimonio();
    return d ? d->Bloque() : nullptr;
}

void ListaPatrimonio::BindControls(int reinicia)
{
    if (reinicia)
        FreeRowLists();
    C714Doc* doc = Patrimonio();
    unsigned char* b = Bloque();
    // The name is composed from the block at each bind, so an edited name reaches these cells at
    // the next one.
    if (doc)
        C714Doc::ComponeNombre(b + P1::Posicion.offset, doc->m_nombreDeclarante);
    for (const CeldaPatrimonio& c : TablaEnlaces()) {
        ControlDescriptor* d = Campo(c.campo);
        if (!d)
            continue;
        // Only the value pointer is set; links are left to FreeRowLists and the page's own
        // binding.
        if (c.origen == OrigenPatrimonio::Bloque)
            d->valor = b ? b + c.offset : nullptr;
        else
            d->valor = doc ? doc->m_nombreDeclarante : nullptr;
    }
    EnlazaPagina(reinicia);
}
