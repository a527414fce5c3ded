#pragma once

#include <views/pagecontrollist.h>

#include <controls/enlacedosdirecciones.h>
#include <core/ckodaldoc.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <memory>

/// The binding tables `partes` (arrays of one row type) one after the other.
template <class Fila, std::size_t... N>
constexpr std::array<Fila, (N + ...)> une(const std::array<Fila, N>&... partes)
{
    std::array<Fila, (N + ...)> r{};
    std::size_t i = 0;
    ((std::copy(partes.begin(), partes.end(), r.begin() + static_cast<std::ptrdiff_t>(i)), i += N), ...);
    return r;
}

/// What the companion lists of both forms share: their fields by number, the link objects that the
/// list hands to cells (owned by the list, freed before a new one is bound to the same cell, when
/// the rows are freed and when the list goes), the read-only flags, and writes into the block
/// through the document's change path.
class ListaConEnlaces : public PageControlList {
public:
    ~ListaConEnlaces() override;

    /// Frees the link objects of every cell.
    void FreeRowLists() override;

    /// Field `n` (from 1), or null.
    ControlDescriptor* Campo(int n) const { return GetAt(n - 1); }
    /// Gives field `n` a new link object of two places (the previous one freed) and returns it.
    EnlaceDosDirecciones* EnlaceDoble(int n, void* primera, void* segunda);
    /// Frees the link object of field `n` and clears its link.
    void SueltaEnlace(int n);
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
