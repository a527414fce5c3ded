/*
 * Points the cells named in a page's table at the memory that holds their values: the document or
 * the list's own bytes. BindControls refreshes the person's identification, walks the table and
 * then runs the page's own binding, which can therefore replace what the table set. Hooks that the
 * definition leaves out are skipped.
 */
#include <pages/listarenta.h>

#include <core/crentadoc.h>

// The own bytes start at zero and get their size here; cells keep raw pointers into them, which a
// later resize could invalidate.
ListaRenta::ListaRenta(const DefinicionPaginaRenta* definicion)
    : m_definicion(definicion), m_propios(definicion ? definicion->bytesPropios : 0, 0)
{}

ListaRenta::~ListaRenta() = default;

std::span<const EnlaceCampos> ListaRenta::TablaEnlaces() const
{
    return m_definicion ? m_definicion->enlaces : std::span<const EnlaceCampos>{};
}

void ListaRenta::EnlazaPagina(int)
{
    if (m_definicion && m_definicion->enlaza)
        m_definicion->enlaza(*this);
}

void ListaRenta::AplicaReglas(int campo)
{
    if (m_definicion && m_definicion->reglas)
        m_definicion->reglas(*this, campo);
}

CRentaDoc* ListaRenta::Renta() const { return dynamic_cast<CRentaDoc*>(m_pDocumento); }

unsigned char* ListaRenta::Bloque() const
{
    CRentaDoc* d = Renta();
    return d ? d->Bloque() : nullptr;
}

void ListaRenta::BindControls(int reinicia)
{
    if (reinicia)
        FreeRowLists();
    preparaIdentificacion();
    for (const EnlaceCampos& e : TablaEnlaces())
        enlaza(e);
    EnlazaPagina(reinicia);
}

void ListaRenta::preparaIdentificacion()
{
    CRentaDoc* doc = Renta();
    if (!doc)
        return;
    for (const EnlaceCampos& e : TablaEnlaces())
        if (e.origen == OrigenValor::NifPersona || e.origen == OrigenValor::NombrePersona) {
            // One call serves the whole table, so the search ends at the first row that shows the
            // person.
            doc->PreparaIdentificacion();
            return;
        }
}

void ListaRenta::ResetRows()
{
    preparaIdentificacion();
    if (m_definicion && m_definicion->reinicia)
        m_definicion->reinicia(*this);
}

void ListaRenta::enlaza(const EnlaceCampos& e)
{
    CRentaDoc* doc = Renta();
    unsigned char* bloque = Bloque();
    for (int n = e.desde; n <= e.hasta; ++n) {
        ControlDescriptor* d = Campo(n);
        if (!d)
            continue;
        switch (e.origen) {
            case OrigenValor::Bloque:
                // With desde 5, hasta 7, offset 100 and paso 8, fields 5, 6 and 7 get offsets 100,
                // 108 and 116.
                d->valor = bloque ? bloque + e.offset + e.paso * static_cast<std::size_t>(n - e.desde) : nullptr;
                // Without a detalle this sets the link to null, so link objects have to be
                // attached after the table, in the page's own binding.
                d->DatosEnlace = bloque && e.detalle ? bloque + e.detalle : nullptr;
                break;
            case OrigenValor::NifPersona:
                d->valor = doc ? doc->m_nifPrimero : nullptr;
                break;
            case OrigenValor::NombrePersona:
                d->valor = doc ? doc->m_nombrePrimero : nullptr;
                break;
            case OrigenValor::Ejemplar:
                d->valor = m_pDocumento ? m_pDocumento->m_ejemplar : nullptr;
                break;
            case OrigenValor::Propio:
                // paso has no effect here: the cells of the run share one address. An offset at or
                // past the end binds null.
                d->valor = e.offset < m_propios.size() ? m_propios.data() + e.offset : nullptr;
                break;
        }
    }
}

// Changes only the value pointer; a link already on the cell stays.
void ListaRenta::EnlazaBloque(int n, std::size_t offset)
{
    if (ControlDescriptor* d = Campo(n)) {
        unsigned char* bloque = Bloque();
        d->valor = bloque ? bloque + offset : nullptr;
    }
}
