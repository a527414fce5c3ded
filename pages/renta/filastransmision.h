#pragma once

#include <dialogs/base/aperturadetalle.h>
#include <views/sectionrowcursor.h>

#include <array>
#include <cstddef>
#include <memory>

class ListaRenta;

/// How one page shows its transfer rows: the row layout, the cursor's commands and columns, the
/// page's field numbers and the names of the value cells' dialogs.
struct DisenoTransmisiones {
    const DefinicionCursor* cursor;
    int seccion;  ///< the list's section identifier
    int ordenGuarda, ordenBorra, ordenRecarga;
    int columnaFila;  ///< cursor column at byte 0 of the row
    int primerCampo;  ///< the holder of visible row 0
    int camposFila;
    int resultados;
    std::size_t tamano;
    std::size_t marca, fechaAdquisicion, fechaTransmision, valorTransmision, valorAdquisicion;
    std::size_t detalleTransmision, finDetalleTransmision, detalleAdquisicion, finDetalleAdquisicion;
    std::size_t transmisionRetenida;
    std::size_t adquisicionRetenida;  ///< 0: the row holds none
    std::size_t reinvertido;
    std::size_t tipoElemento;  ///< 0: the row has none
    /// Transfer value for an asset used in an activity, for another; acquisition value likewise.
    const char* dialogos[4];
    bool largoPlazo;  ///< the holding period must exceed one year
};

extern const DisenoTransmisiones kTransmisiones208;
extern const DisenoTransmisiones kTransmisiones209;

/// The cells of a transfer row, from its holder.
enum CeldaTransmision {
    CeldaTitular = 0,
    CeldaDescripcion,
    CeldaMarca,
    CeldaFechaAdquisicion,
    CeldaFechaTransmision,
    CeldaValorTransmision,
    CeldaValorAdquisicion,
    CeldaResultados,
};

/// The transfer rows of a page (three visible): their cursor, the bindings of their cells, the link
/// records of the two value cells of each visible row (the row of the working copy and its index in
/// the section, which the value dialogs copy whole), the read-only rules and the dialog names.
class FilasTransmision {
public:
    explicit FilasTransmision(const DisenoTransmisiones& diseno);

    const DisenoTransmisiones& diseno() const { return m_diseno; }
    /// A new cursor over the document's rows (none without a document).
    void Crea(CKodalDoc* documento);
    void Suelta();
    SectionRowCursor* cursor() const { return m_cursor.get(); }

    /// Field of cell `celda` of visible row `fila`.
    int Campo(int fila, int celda) const { return m_diseno.primerCampo + m_diseno.camposFila * fila + celda; }
    /// The visible row and cell of a field of the rows; false for another field.
    bool Celda(int campo, int* fila, int* celda) const;
    /// The row of the working copy shown in visible row `fila`, or null.
    unsigned char* Fila(int fila) const;
    /// Index in the section of visible row `fila`.
    int FilaSeccion(int fila) const { return (m_cursor ? m_cursor->primeraVisible() : 0) + fila; }

    /// Points the cells of visible row `fila` into the working copy, with their link records.
    void Enlaza(ListaRenta& lista, int fila);
    /// The read-only rules of visible row `fila`.
    void Reglas(ListaRenta& lista, int fila) const;
    /// The dialog names of the two value cells of visible row `fila`, by its activity mark.
    void PonDialogos(ListaRenta& lista, int fila) const;
    /// All three rows: bound, rules, dialog names.
    void EnlazaTodas(ListaRenta& lista);

private:
    const DisenoTransmisiones& m_diseno;
    std::unique_ptr<SectionRowCursor> m_cursor;
    std::array<EnlaceFilaSeccion, 6> m_enlaces{};
};

/// A date of a row is present when its first character is neither a zero byte nor a blank.
bool FechaPresente(const unsigned char* fecha);

/// The continuation sheets of pages 208 and 209 (lists of three visible rows).
namespace HojasTransmision {
/// Rows of list `lista` in `bloque` that person view `vista` shows (a common row in the
/// declarant's and the spouse's).
int Filas(const unsigned char* bloque, const DefinicionCursor& lista, int vista);
/// Moves `cursor` on to the rows of sheet `hoja`: one page on, and with `modo` 1 one more for each
/// sheet after the second.
void Avanza(SectionRowCursor& cursor, int hoja, int modo);
/// Binds field `campo` to a new continuation label, kept in `etiqueta`.
void PonEtiqueta(ListaRenta& lista, int campo, std::unique_ptr<char[]>& etiqueta);
/// Unbinds field `campo` from the continuation label and frees it.
void QuitaEtiqueta(ListaRenta& lista, int campo, std::unique_ptr<char[]>& etiqueta);
}  // namespace HojasTransmision
