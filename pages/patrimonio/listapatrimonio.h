#pragma once

#include <views/pagecontrollist.h>

#include <controls/enlacedosdirecciones.h>
#include <core/ckodaldoc.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <span>

class C714Doc;

/// Where the value of a wealth-tax page cell lives.
enum class OrigenPatrimonio {
    Bloque,            ///< the data block, at `offset`
    NombreDeclarante,  ///< the declarant's display name that the document keeps
};

/// One row of a page's binding table: cell `campo` (field number) and where its value lives.
struct CeldaPatrimonio {
    int campo = 0;
    OrigenPatrimonio origen = OrigenPatrimonio::Bloque;
    std::size_t offset = 0;
};

namespace tabla714 {

constexpr CeldaPatrimonio bloque(int campo, std::size_t offset) { return {campo, OrigenPatrimonio::Bloque, offset}; }

/// The cells of `numFilas` rows of `columnas.size()` cells from field `primerCampo`, row by row and
/// column by column: row k starts at block offset `inicio` + k x `tamano`, its cells at `columnas`.
template <int numFilas, std::size_t numColumnas>
constexpr std::array<CeldaPatrimonio, numFilas * numColumnas> filas(
    int primerCampo, std::size_t inicio, std::size_t tamano, const std::array<std::size_t, numColumnas>& columnas)
{
    std::array<CeldaPatrimonio, numFilas * numColumnas> r{};
    for (int k = 0; k < numFilas; ++k)
        for (std::size_t c = 0; c < numColumnas; ++c) {
            const std::size_t i = static_cast<std::size_t>(k) * numColumnas + c;
            r[i] =
                bloque(primerCampo + static_cast<int>(i), inicio + static_cast<std::size_t>(k) * tamano + columnas[c]);
        }
    return r;
}

/// The tables one after the other.
template <std::size_t... N>
constexpr std::array<CeldaPatrimonio, (N + ...)> une(const std::array<CeldaPatrimonio, N>&... partes)
{
    std::array<CeldaPatrimonio, (N + ...)> r{};
    std::size_t i = 0;
    ((std::copy(partes.begin(), partes.end(), r.begin() + static_cast<std::ptrdiff_t>(i)), i += N), ...);
    return r;
}

/// Whether every field from 1 to the table's size appears once, in order.
template <std::size_t N>
constexpr bool numerada(const std::array<CeldaPatrimonio, N>& t, int primero = 1)
{
    for (std::size_t i = 0; i < N; ++i)
        if (t[i].campo != primero + static_cast<int>(i))
            return false;
    return true;
}

}  // namespace tabla714

/// Base of the companion lists of the wealth-tax pages: a page is its binding table
/// (`TablaEnlaces`) plus what a table cannot say (`EnlazaPagina`: link objects, flags, derived
/// values). The list owns the link objects it hands to cells. It works with or without a view: the
/// data-file writers build it on a document alone.
class ListaPatrimonio : public PageControlList {
public:
    ~ListaPatrimonio() override;

    virtual std::span<const CeldaPatrimonio> TablaEnlaces() const = 0;
    virtual void EnlazaPagina(int reinicia) { (void)reinicia; }

    /// Frees the link objects with `reinicia`, binds the table, then the page's own binding.
    void BindControls(int reinicia) override;
    void FreeRowLists() override;

    /// The wealth-tax document of the list, or null.
    C714Doc* Patrimonio() const;
    /// The document's data block, or null without a wealth-tax document.
    unsigned char* Bloque() const;
    /// Field `n` (from 1), or null.
    ControlDescriptor* Campo(int n) const { return GetAt(n - 1); }
    /// Gives field `n` a new link object of two places (the previous one freed) and returns it.
    EnlaceDosDirecciones* EnlaceDoble(int n, void* primera, void* segunda);
    /// Field `n` read-only or editable.
    void PonSoloLectura(int n, bool soloLectura);
    bool SoloLectura(int n) const;
    /// Writes into the block through the document (`Derivado`: the modified flag stays).
    void Escribe(std::size_t offset, const void* datos, std::size_t n,
                 CKodalDoc::CambioBloque cambio = CKodalDoc::CambioBloque::Derivado);
    void Rellena(std::size_t offset, unsigned char valor, std::size_t n,
                 CKodalDoc::CambioBloque cambio = CKodalDoc::CambioBloque::Derivado);
    /// Refreshes the display text of field `n`.
    void Relee(int n);

private:
    std::map<int, std::unique_ptr<EnlaceDosDirecciones>> m_enlaces;
};
