/*
 * Composes the NIF and name texts of the person shown and of the second person into the document,
 * sets that person's individual or joint mark, and decides which cells can be typed. All of it
 * happens in componeIdentificacion, which ActualizaDatos runs before the base refresh. The texts
 * live in the document rather than in the page, so other pages can bind to them.
 */
#include <pages/renta/ord020.h>

#include <pages/renta/identificacion.h>
#include <pages/renta/ord020controllist.h>

#include <calc/bloquedatos100.h>
#include <core/crentadoc.h>
#include <views/controldescriptor.h>

#include <cstring>

namespace {

namespace DF = DatosFamiliares;

constexpr std::size_t dfPagina020(std::size_t c) { return DF::Posicion.en(c); }

}  // namespace

ORD020::ORD020() : CPaginaRenta(220, "ORD020", std::make_unique<ORD020ControlList>()) {}

// The cast holds because the constructor hands the base an ORD020ControlList.
ORD020ControlList* ORD020::ListaPagina() const { return static_cast<ORD020ControlList*>(Lista()); }

void ORD020::soloLectura(int desde, int hasta, bool si)
{
    for (int n = desde; n <= hasta; ++n)
        if (ControlDescriptor* d = Campo(n))
            d->SoloLectur = si ? 1 : 0;
}

// A view outside 1 to 5, or a missing document or block, leaves the earlier texts, marks and flags
// untouched.
void ORD020::componeIdentificacion(int p)
{
    CRentaDoc* doc = Renta();
    const unsigned char* b = Bloque();
    if (!doc || !b || p < 1 || p > 5)
        return;
    auto texto = [b](std::size_t offset) { return identificacion::TextoNombre(b, dfPagina020(offset)); };
    // The NIF is a field of fixed width in the block, so the string is built with AnchoNif and
    // does not rely on a closing zero.
    identificacion::PonTexto(doc->m_nifPrimero, sizeof doc->m_nifPrimero,
                             std::string(reinterpret_cast<const char*>(b + dfPagina020(DF::nif(p))), AnchoNif));
    identificacion::PonTexto(doc->m_nombrePrimero, sizeof doc->m_nombrePrimero,
                             identificacion::NombreVisible(b, dfPagina020(DF::apellido1(p)),
                                                           dfPagina020(DF::apellido2(p)), dfPagina020(DF::nombre(p))));

    // The marks of the person shown: individual for a person, joint for the family unit.
    const unsigned char x = 'x', cero = 0;
    auto pon = [&](std::size_t offset, const unsigned char* v) {
        doc->EscribeBloque(dfPagina020(offset), v, 1, CKodalDoc::CambioBloque::Derivado);
    };
    // View 1 gets the joint mark 'x' and a zero in the individual one; views 2 to 5 get the
    // reverse. Both are written each time, so no mark from an earlier state stays.
    pon(DF::marcaIndividual(p), p == 1 ? &cero : &x);
    pon(DF::marcaConjunta(p), p == 1 ? &x : &cero);

    // Both texts are wiped whole, so the second person of an earlier view does not stay on
    // display.
    auto borraSegundo = [doc] {
        std::memset(doc->m_nifSegundo, 0, sizeof doc->m_nifSegundo);
        std::memset(doc->m_nombreSegundo, 0, sizeof doc->m_nombreSegundo);
    };
    const std::int32_t* sujetos = doc->sujetos();
    if (p == 1 || p == 2) {
        // The spouse's texts are filled and cells 25 to 36 opened only when this entry is 1.
        if (sujetos[2] == 1) {
            identificacion::PonTexto(
                doc->m_nifSegundo, sizeof doc->m_nifSegundo,
                std::string(reinterpret_cast<const char*>(b + dfPagina020(DF::nifOtroConyuge(p))), AnchoNif));
            identificacion::PonTexto(doc->m_nombreSegundo, sizeof doc->m_nombreSegundo,
                                     identificacion::NombreVisible(b, dfPagina020(DF::apellido1OtroConyuge(p)),
                                                                   dfPagina020(DF::apellido2OtroConyuge(p)),
                                                                   dfPagina020(DF::nombreOtroConyuge(p))));
            soloLectura(25, 36, false);
        } else {
            borraSegundo();
            soloLectura(25, 36, true);
        }
        // Field 41 is the first descendant cell, which opens the list's dialog.
        soloLectura(41, 41, p == 2 && HayOtrosTitulares(doc));
        soloLectura(17, 17, p == 1);
    } else if (p == 3) {
        identificacion::PonTexto(doc->m_nifSegundo, sizeof doc->m_nifSegundo,
                                 std::string(reinterpret_cast<const char*>(b + dfPagina020(DF::nif(p))), AnchoNif));
        // In view 3 the person shown also fills the second place, here as first surname, comma and
        // name, without the second surname.
        std::string nombre = texto(DF::apellido1(p)) + ", " + texto(DF::nombre(p));
        identificacion::PonTexto(doc->m_nombreSegundo, sizeof doc->m_nombreSegundo, nombre);
        soloLectura(25, 36, false);
        soloLectura(17, 17, false);
        soloLectura(41, 41, true);
    } else {
        borraSegundo();
        soloLectura(25, 36, true);
        soloLectura(41, 41, true);
        soloLectura(101, 101, true);
        soloLectura(17, 17, false);
        if (p == 5)
            if (ControlDescriptor* d = Campo(26))
                d->DatosEnlace = nullptr;
    }
}

void ORD020::ActualizaDatos()
{
    // The texts and flags have to be in place before the base class refreshes the view.
    componeIdentificacion(DameModalidadDeclaracion(m_pDocumento));
    CRentaVista::ActualizaDatos();
}
