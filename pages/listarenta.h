#pragma once

#include <pages/listaconenlaces.h>

#include <array>
#include <cstddef>
#include <span>
#include <vector>

class CRentaDoc;
class ListaRenta;

/// Where the values of a run of cells live.
enum class OrigenValor {
    Bloque,         ///< the data block: `offset` for the first cell, `paso` more for each next one
    NifPersona,     ///< the NIF of the person shown (the document's identification area)
    NombrePersona,  ///< the surnames and name of the person shown
    Ejemplar,       ///< the copy label that printing writes into the document
    Propio,         ///< the list's own bytes at `offset`: copies and marks that the page's hooks work out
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

namespace tablaenlaces {

/// The rows of `campos.size()` cells from field `primerCampo`, one cell each, at the block offsets
/// of `campos`.
template <std::size_t N>
constexpr std::array<EnlaceCampos, N> seguidos(int primerCampo, const std::array<std::size_t, N>& campos)
{
    std::array<EnlaceCampos, N> r{};
    for (std::size_t i = 0; i < N; ++i) {
        const int n = primerCampo + static_cast<int>(i);
        r[i] = EnlaceCampos{n, n, OrigenValor::Bloque, campos[i]};
    }
    return r;
}

using ::une;

}  // namespace tablaenlaces

/// What a page of the common pattern does after a cell is accepted, a value is chosen in a list or
/// a detail dialog stored.
enum class Reaccion : unsigned char {
    Ninguna,
    /// The full calculation: CRentaDoc::Calcula (1), the update of all views with hint 1, the redraw.
    Calcula,
    /// The full calculation, then the declaration marked modified.
    CalculaYMarca,
    /// CRentaDoc::Calcula (1), the check of the quota deductions (206 on DatosApartadoM, whose answer
    /// is not used), the redraw, the update of all views with hint 1, the declaration marked modified.
    CalculaYValidaDeducciones,
};

/// What a page's context-help hit test answers.
enum class AyudaPagina : unsigned char {
    /// The field under the point becomes the one edited; its help context, 0 over none.
    DelCampo,
    /// The field under the point becomes the one edited; with an editor the help context of the
    /// field edited, otherwise the page's own (`ayuda`).
    DelCampoOPagina,
    /// 0, and nothing is activated.
    Ninguna,
};

/// A page of the income-tax form that has no class of its own: a table entry of the page catalogue
/// with its name and number, its binding table, how it reacts to changes, and hooks for what a
/// table cannot say.
struct DefinicionPaginaRenta {
    int numero;
    const char* nombre;
    std::span<const EnlaceCampos> enlaces;
    Reaccion alCambiar = Reaccion::Ninguna;  ///< after a cell is accepted (the page answers 1)
    Reaccion alElegir = Reaccion::Ninguna;   ///< after a choice (0)
    Reaccion alDetalle = Reaccion::Ninguna;  ///< after a detail dialog stored its rows (0)
    AyudaPagina modoAyuda = AyudaPagina::DelCampo;
    int ayuda = 0;
    /// After the update of the view the editor goes back to a field; with every cell read-only it goes.
    bool editorSoloEnEditables = false;
    /// The bytes of the list's own (OrigenValor::Propio).
    std::size_t bytesPropios = 0;
    /// The page's own binding, after the table.
    void (*enlaza)(ListaRenta& lista) = nullptr;
    /// What follows the person shown, after the identification, each time the rows are reset.
    void (*reinicia)(ListaRenta& lista) = nullptr;
    /// The page's rules after a change of field `campo` (0: all).
    void (*reglas)(ListaRenta& lista, int campo) = nullptr;
};

/// The companion list of the income-tax pages: a page is its binding table (`TablaEnlaces`) plus
/// what a table cannot say (`EnlazaPagina`); a page without a list class of its own gives both in its
/// definition. It frees the link objects it handed to cells when it rebinds with reset. It works with
/// or without a view: the data-file writers build it on a document alone.
class ListaRenta : public ListaConEnlaces {
public:
    /// The list of page `definicion` (null: a list class of its own gives the table).
    explicit ListaRenta(const DefinicionPaginaRenta* definicion = nullptr);
    ~ListaRenta() override;

    /// The page's binding table.
    virtual std::span<const EnlaceCampos> TablaEnlaces() const;
    /// The page's own binding, run after the table (row lists, filtered rows, read-only cells).
    virtual void EnlazaPagina(int reinicia);

    /// Frees the link objects with `reinicia`, binds the table, then the page's own binding.
    void BindControls(int reinicia) override;
    /// Composes the identification of the person shown again, which the heading cells show, then
    /// what follows the person in the page's definition.
    void ResetRows() override;
    void AplicaReglas(int campo) override;

    /// The income-tax document of the list, or null.
    CRentaDoc* Renta() const;
    /// The document's data block, or null without an income-tax document.
    unsigned char* Bloque() const;
    /// Binds field `n` to block offset `offset` (no link).
    void EnlazaBloque(int n, std::size_t offset);
    /// The list's own bytes (OrigenValor::Propio).
    unsigned char* Propios() { return m_propios.data(); }

protected:
    /// Has the document compose the NIF and name of the person shown, when the page's table shows them.
    void preparaIdentificacion();

private:
    void enlaza(const EnlaceCampos& e);

    const DefinicionPaginaRenta* m_definicion;
    std::vector<unsigned char> m_propios;
};
