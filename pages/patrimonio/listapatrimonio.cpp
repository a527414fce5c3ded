#include <pages/patrimonio/listapatrimonio.h>

#include <calc/bloquedatos714.h>
#include <core/c714doc.h>

#include <cstring>

namespace {

namespace P1 = DatosPaginaUnoPatrimonio;

}  // namespace

ListaPatrimonio::~ListaPatrimonio() = default;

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
    if (doc)
        C714Doc::ComponeNombre(b + P1::Posicion.offset, doc->m_nombreDeclarante);
    for (const CeldaPatrimonio& c : TablaEnlaces()) {
        ControlDescriptor* d = Campo(c.campo);
        if (!d)
            continue;
        if (c.origen == OrigenPatrimonio::Bloque)
            d->valor = b ? b + c.offset : nullptr;
        else
            d->valor = doc ? doc->m_nombreDeclarante : nullptr;
    }
    EnlazaPagina(reinicia);
}

void ListaPatrimonio::FreeRowLists()
{
    for (const auto& [n, enlace] : m_enlaces)
        if (ControlDescriptor* d = Campo(n); d && d->DatosEnlace == enlace.get())
            d->DatosEnlace = nullptr;
    m_enlaces.clear();
}

EnlaceDosDirecciones* ListaPatrimonio::EnlaceDoble(int n, void* primera, void* segunda)
{
    ControlDescriptor* d = Campo(n);
    if (!d)
        return nullptr;
    auto enlace = std::make_unique<EnlaceDosDirecciones>();
    enlace->primera = primera;
    enlace->segunda = segunda;
    d->DatosEnlace = enlace.get();
    EnlaceDosDirecciones* r = enlace.get();
    m_enlaces[n] = std::move(enlace);
    return r;
}

void ListaPatrimonio::PonSoloLectura(int n, bool soloLectura)
{
    if (ControlDescriptor* d = Campo(n))
        d->SoloLectur = soloLectura ? 1 : 0;
}

bool ListaPatrimonio::SoloLectura(int n) const
{
    const ControlDescriptor* d = Campo(n);
    return d && d->SoloLectur != 0;
}

void ListaPatrimonio::Escribe(std::size_t offset, const void* datos, std::size_t n, CKodalDoc::CambioBloque cambio)
{
    if (m_pDocumento)
        m_pDocumento->EscribeBloque(offset, datos, n, cambio);
}

void ListaPatrimonio::Rellena(std::size_t offset, unsigned char valor, std::size_t n, CKodalDoc::CambioBloque cambio)
{
    if (m_pDocumento)
        m_pDocumento->RellenaBloque(offset, valor, n, cambio);
}

void ListaPatrimonio::Relee(int n)
{
    if (ControlDescriptor* d = Campo(n))
        d->ReadValue();
}
