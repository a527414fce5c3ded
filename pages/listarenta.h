#pragma once

#include <views/pagecontrollist.h>

#include <controls/enlacedosdirecciones.h>

#include <cstddef>
#include <map>
#include <memory>
#include <span>

class CRentaDoc;

/// Where the values of a run of cells live.
enum class OrigenValor {
    Bloque,         ///< the data block: `offset` for the first cell, `paso` more for each next one
    NifPersona,     ///< the NIF of the person shown (the document's identification area)
    NombrePersona,  ///< the surnames and name of the person shown
    Ejemplar,       ///< the copy label that printing writes into the document
};

/// One row of a page's binding table: cells `desde` to `hasta` (field numbers) bound in one go.
struct EnlaceCampos {
    int desde;
    int hasta;
    OrigenValor origen = OrigenValor::Bloque;
    std::size_t offset = 0;
    std::size_t paso = 0;
    /// Block offset of the rows that the cell's detail dialog edits, the cell's link; 0 none.
    std::size_t detalle = 0;
};

/// Base of the companion lists of the income-tax pages: a page is its binding table
/// (`TablaEnlaces`) plus what a table cannot say (`EnlazaPagina`). The list owns the link objects
/// that it hands to cells and frees them before it binds a new one to a cell, when it rebinds with
/// reset and when it is deleted. It works with or without a view: the data-file writers build it
/// on a document alone.
class ListaRenta : public PageControlList {
public:
    ~ListaRenta() override;

    /// The page's binding table.
    virtual std::span<const EnlaceCampos> TablaEnlaces() const = 0;
    /// The page's own binding, run after the table (row lists, filtered rows, read-only cells).
    virtual void EnlazaPagina(int reinicia) { (void)reinicia; }

    /// Frees the link objects with `reinicia`, binds the table, then the page's own binding.
    void BindControls(int reinicia) override;
    /// Frees the link objects of every cell.
    void FreeRowLists() override;
    /// Composes the identification of the person shown again, which the heading cells show.
    void ResetRows() override;

    /// The income-tax document of the list, or null.
    CRentaDoc* Renta() const;
    /// The document's data block, or null without an income-tax document.
    unsigned char* Bloque() const;
    /// Field `n` (from 1), or null.
    ControlDescriptor* Campo(int n) const { return GetAt(n - 1); }

    /// Binds field `n` to block offset `offset` (no link).
    void EnlazaBloque(int n, std::size_t offset);
    /// Gives field `n` a new link object of two places (the previous one freed) and returns it.
    EnlaceDosDirecciones* EnlaceDoble(int n, void* primera, void* segunda);
    /// Frees the link object of field `n` and clears its link.
    void SueltaEnlace(int n);

protected:
    /// Has the document compose the NIF and name of the person shown, when the page's table shows them.
    void preparaIdentificacion();

private:
    void enlaza(const EnlaceCampos& e);

    std::map<int, std::unique_ptr<EnlaceDosDirecciones>> m_enlaces;
};
