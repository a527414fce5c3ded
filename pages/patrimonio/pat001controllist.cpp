/*
 * Links the cells of the identification page to their places in the data block, keeps the marks
 * that depend on one another consistent and prepares the printed texts. A table built at compile
 * time gives each cell its origin; EnlazaPagina then sets the links and read-only state that the
 * table does not carry. AplicaReglas changes data through the document and re-reads the cells
 * concerned. SetPrintMarks points three cells at buffers of this object, so it must outlive their
 * use.
 */
#include <pages/patrimonio/pat001controllist.h>

#include <calc/bloquedatos714.h>
#include <core/c714doc.h>
#include <core/textos.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

namespace P1 = DatosPaginaUnoPatrimonio;
using tabla714::bloque;

constexpr std::size_t p1Pat001(std::size_t c) { return P1::Posicion.en(c); }

namespace IPat001 = tabla714::identificacion714;
using tabla714::seguidas;

// The parts join in field order, and each starts where the previous one ends: 1 to 4, 5 to 8, 9 to
// 18, 19 and 20, 21 to 30, 31 to 35, then 36 onwards. Adding a cell in one part means renumbering
// those after it.
constexpr auto kTabla = tabla714::une(
    seguidas(1, IPat001::kOficina),
    std::array{bloque(5, p1Pat001(P1::PrimeraMarca)), bloque(6, p1Pat001(P1::SegundaMarca)),
               bloque(7, p1Pat001(P1::Nif)), CeldaPatrimonio{8, OrigenPatrimonio::NombreDeclarante, 0}},
    seguidas(9, IPat001::domicilio(P1::DomicilioDeclarante)),
    std::array{bloque(19, p1Pat001(P1::NifRepresentante)), bloque(20, p1Pat001(P1::NombreRepresentante))},
    seguidas(21, IPat001::domicilio(P1::DomicilioRepresentante)),
    std::array{bloque(31, p1Pat001(P1::Opcion1)), bloque(32, p1Pat001(P1::Opcion2)), bloque(33, p1Pat001(P1::Opcion3)),
               bloque(34, p1Pat001(P1::Campo33)), bloque(35, p1Pat001(P1::TerceraMarca))},
    seguidas(36, IPat001::kFirma));
static_assert(tabla714::numerada(kTabla));
// The two addresses end where the page's offsets say.
static_assert(kTabla[15].offset == p1Pat001(240) && kTabla[16].offset == p1Pat001(274) &&
              kTabla[29].offset == p1Pat001(456));

}  // namespace

std::span<const CeldaPatrimonio> PAT001ControlList::TablaEnlaces() const { return kTabla; }

void PAT001ControlList::EnlazaPagina(int)
{
    unsigned char* b = Bloque();
    if (!b)
        return;
    unsigned char* p = b + P1::Posicion.offset;
    EnlaceDoble(1, p + P1::CodigoDelegacion, nullptr);
    // Fields 2 and 4 are also given the delegation's code, on which the administration depends;
    // PAT001 re-reads both when the delegation changes.
    EnlaceDoble(2, p + P1::CodigoAdministracion, p + P1::CodigoDelegacion);
    EnlaceDoble(3, p + P1::Delegacion, nullptr);
    EnlaceDoble(4, p + P1::Administracion, p + P1::CodigoDelegacion);
    // The name cell opens its registered dialog on the 47-byte name record, which is its link.
    if (ControlDescriptor* d = Campo(8)) {
        d->DatosEnlace = p + P1::NombreRegistro;
        d->decimales = -1;
    }
    EnlaceDoble(17, p + P1::DomicilioDeclarante.provincia, nullptr);
    EnlaceDoble(29, p + P1::DomicilioRepresentante.provincia, nullptr);
    EnlaceDoble(34, p + P1::Campo33, nullptr);
    EnlaceDoble(38, p + P1::MesFirma, nullptr);
    // Restores the lock that AplicaReglas puts on field 34, without touching the value stored
    // there.
    PonSoloLectura(34, p[P1::PrimeraMarca] == 1 || p[P1::SegundaMarca] == 1);
    // Fills the document's copy at binding time; PAT001 refreshes it later when an edited NIF
    // passes its check.
    if (C714Doc* doc = Patrimonio())
        std::memcpy(doc->m_nifPrimero, p + P1::Nif, sizeof doc->m_nifPrimero);
}

void PAT001ControlList::AplicaReglas(int campo)
{
    unsigned char* b = Bloque();
    if (!b)
        return;
    const unsigned char* p = b + P1::Posicion.offset;
    const std::size_t marcas[3] = {P1::Opcion1, P1::Opcion2, P1::Opcion3};
    // Only setting an option clears the others. With campo 32 set to 1, the index is 1, so options
    // 0 and 2 are zeroed and fields 31 and 33 re-read. Campo 0 skips this step.
    if (campo >= 31 && campo <= 33 && p[marcas[campo - 31]] == 1)
        for (int k = 0; k < 3; ++k)
            if (k != campo - 31) {
                Rellena(p1Pat001(marcas[k]), 0, 1, CKodalDoc::CambioBloque::Dato);
                Relee(31 + k);
            }

    // SegundaMarca takes precedence if both are set: field 34 gets "20" and is locked.
    // PrimeraMarca alone zeroes four bytes and locks it. With neither, two bytes are zeroed and
    // the field is open for entry, so each call empties it.
    if (Marcada(p[P1::SegundaMarca])) {
        Escribe(p1Pat001(P1::Campo33), "20", 2, CKodalDoc::CambioBloque::Dato);
        PonSoloLectura(34, true);
    } else if (Marcada(p[P1::PrimeraMarca])) {
        Rellena(p1Pat001(P1::Campo33), 0, 4, CKodalDoc::CambioBloque::Dato);
        PonSoloLectura(34, true);
    } else {
        Rellena(p1Pat001(P1::Campo33), 0, 2, CKodalDoc::CambioBloque::Dato);
        PonSoloLectura(34, false);
    }
    Relee(34);
}

void PAT001ControlList::SetPrintMarks(int)
{
    unsigned char* b = Bloque();
    if (!b)
        return;
    const unsigned char* p = b + P1::Posicion.offset;
    // Should more than one option be set, the first in this order decides the digit.
    m_marca[0] = p[P1::Opcion1] == 1 ? '3' : p[P1::Opcion2] == 1 ? '4' : p[P1::Opcion3] == 1 ? '5' : ' ';
    if (ControlDescriptor* d = Campo(31)) {
        d->valor = m_marca;
        // The format is blank-padded to 15 characters and ended with a NUL before ParseFormat
        // reads it.
        std::memset(d->StrValidac, ' ', 15);
        std::memcpy(d->StrValidac, "S1.0", 4);
        d->StrValidac[15] = '\0';
        d->ParseFormat();
    }

    std::string referencia;
    const char* r = reinterpret_cast<const char*>(p + P1::Referencia);
    // The length is bounded by the field's width, since the reference may fill it without a NUL.
    const std::size_t largo = strnlen(r, P1::AnchoReferencia);
    // The first six characters and all dots are left out: "ABCDEF12.34" becomes "1234". A
    // reference of six characters or fewer gives an empty text.
    for (std::size_t i = 6; i < largo; ++i)
        if (r[i] != '.')
            referencia += r[i];
    // The text is right-aligned and cut to 20 characters; with the version character and the NUL
    // it fills the 22 bytes exactly.
    std::snprintf(m_referencia, sizeof m_referencia, "%20.20s%c", referencia.c_str(), DameVersionWindows());
    if (ControlDescriptor* d = Campo(40))
        d->valor = m_referencia;

    // Surnames and name at their fixed widths, blank-padded: a text that ends early (a NUL) would cut
    // off the name.
    std::memset(m_nombre, 0, sizeof m_nombre);
    // Stops one byte short, so the zero left by memset ends the text. From AnchoApellidos on, the
    // index restarts at the first byte of the name.
    for (std::size_t i = 0; i + 1 < sizeof m_nombre; ++i) {
        const unsigned char c = i < P1::AnchoApellidos ? p[P1::Apellidos + i] : p[P1::Nombre + i - P1::AnchoApellidos];
        m_nombre[i] = c == 0 ? ' ' : static_cast<char>(c);
    }
    if (ControlDescriptor* d = Campo(8))
        d->valor = m_nombre;
}
