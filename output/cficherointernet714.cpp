/*
 * Supplies the page table, progress lines and currency rule of form 714 to the base writer; for a
 * currency other than 'P' the base loop gets no pages and succeeds without writing a record.
 */
#include <output/cficherointernet714.h>

#include <core/ckodaldoc.h>
#include <core/textos.h>
#include <platform/base/cp1252.h>
#include <platform/ui/crecursos.h>

namespace {

// Kind k is page 300 + k; pages 1, 9, 10 and 11 are written even without data.
constexpr PaginaInternet kPaginas[] = {
    {1, 301, 301, true},  {2, 302, 302, false}, {3, 303, 303, false}, {4, 304, 304, false},
    {5, 305, 305, false}, {6, 306, 306, false}, {7, 307, 307, false}, {8, 308, 308, false},
    {9, 309, 309, true},  {10, 310, 310, true}, {11, 311, 311, true},
};

}  // namespace

std::span<const PaginaInternet> CFicheroInternet714::Paginas() const { return kPaginas; }

bool CFicheroInternet714::MonedaEscrita() const { return Documento->moneda() == 'P'; }

// Copies exactly fifty bytes without stopping at a terminator, so clave() must point to at least
// that many.
std::string CFicheroInternet714::LineaDocumento() const { return cp1252::aUtf8(std::string(Documento->clave(), 50)); }

std::string CFicheroInternet714::LineaTipo() const { return Recursos().Texto("281", "PATRIMONIO"); }

// Appends, so Referencia must be set beforehand, and a second call would add the letter again.
int CFicheroInternet714::ConstruyeReferencia()
{
    Referencia += DameVersionWindows();
    return 1;
}
