/*
 * Holds fixed-size rows copied from a section of the document's block and gives the page addresses
 * inside those copies. A cursor definition supplies the offsets, columns, order numbers and
 * deletion rule, so the same code serves different record layouts. Data comes in through
 * CopySectionRow, is edited in m_filas through the pointers of m_visibles, and goes back through
 * StoreRow. Storing relies on listed row k being section row k, which m_listaCompleta vouches for;
 * the operations that write by index check it first.
 */
#include "sectionrowcursor.h"

#include <views/controldescriptor.h>

#include <calc/bloquedatos100.h>
#include <calc/camposregistro.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/cmensajedlg.h>

#include <algorithm>
#include <cstring>

// m_visibles takes the larger of the two counts because a rebind fills one entry per visible row,
// while a derived cursor may fill one per row of capacity. The calls in the body run this class's
// versions, since a derived cursor's overrides are not active yet.
SectionRowCursor::SectionRowCursor(CKodalDoc& documento, const DefinicionCursor& definicion)
    : ScrollingRowCursor(documento, definicion.capacidad, definicion.filasVisibles),
      m_definicion(definicion),
      m_tamanoFila(definicion.tamanoFila),
      m_filas(definicion.tamanoFila * static_cast<std::size_t>(definicion.capacidad), 0),
      m_visibles(static_cast<std::size_t>(std::max(definicion.capacidad, definicion.filasVisibles)), nullptr)
{
    ListAllRows();
    RebindVisibleRows();
}

unsigned char* SectionRowCursor::filaListada(int fila)
{
    if (fila < 0 || fila >= m_capacidad)
        return nullptr;
    return m_filas.data() + m_tamanoFila * static_cast<std::size_t>(fila);
}

const unsigned char* SectionRowCursor::filaListada(int fila) const
{
    return const_cast<SectionRowCursor*>(this)->filaListada(fila);
}

// The offset of the row after the last one is the end of the section. A block too short for the
// full set counts as having no section, even if its first rows would fit.
int SectionRowCursor::HasSection() const
{
    const std::size_t fin = m_definicion.filaEnBloque(m_capacidad);
    return m_documento.Bloque() && fin <= m_documento.TamanioBloque() ? 1 : 0;
}

const unsigned char* SectionRowCursor::filaSeccion(int fila) const
{
    if (fila < 0 || fila >= m_capacidad || !HasSection())
        return nullptr;
    return m_documento.Bloque() + m_definicion.filaEnBloque(fila);
}

void SectionRowCursor::escribeFilaSeccion(int fila, const unsigned char* datos)
{
    if (fila < 0 || fila >= m_capacidad || !HasSection())
        return;
    m_documento.EscribeBloque(m_definicion.filaEnBloque(fila), datos, m_tamanoFila);
}

unsigned char SectionRowCursor::SectionHolder(int fila) const
{
    const unsigned char* f = filaSeccion(fila);
    return f ? f[m_definicion.byteTitular] : 0;
}

unsigned char SectionRowCursor::ListedHolder(int fila) const
{
    const unsigned char* f = filaListada(fila);
    return f ? f[m_definicion.byteTitular] : 0;
}

void SectionRowCursor::MarkAsDeclarant()
{
    for (int k = 0; k < m_capacidad; ++k) {
        unsigned char* f = filaListada(k);
        if (f[m_definicion.byteTitular] != 0)
            f[m_definicion.byteTitular] = 2;
    }
}

int SectionRowCursor::CopySectionRow(int listada, int seccion)
{
    const unsigned char* origen = filaSeccion(seccion);
    unsigned char* destino = filaListada(listada);
    if (!origen || !destino)
        return 0;
    std::memcpy(destino, origen, m_tamanoFila);
    return 1;
}

// The factors are applied to the listed copy, not to the section: with a factor of 0.5, a stored
// 100.0 is listed as 50.0. An empty section row leaves the listed row as it was.
void SectionRowCursor::CopyCommonRowHalved(int listada, int seccion)
{
    if (SectionHolder(seccion) == 0 || CopySectionRow(listada, seccion) != 1)
        return;
    unsigned char* f = filaListada(listada);
    for (const MitadCursor& m : m_definicion.mitades)
        for (int i = 0; i < m.cuantas; ++i) {
            const std::size_t o = m.offset + TamanoImporte * static_cast<std::size_t>(i);
            escribeDouble(f, o, leeDouble(f, o) * m.factor);
        }
}

void SectionRowCursor::StoreRow(int fila)
{
    const unsigned char* f = filaListada(fila);
    if (!f)
        return;
    // A filtered list packs its rows, so listed row 0 may hold section row 2; storing it by index
    // would overwrite the wrong row.
    if (!m_listaCompleta) {
        anotaRechazo(m_definicion.nombre);
        return;
    }
    escribeFilaSeccion(fila, f);
}

// Clears the full pointer list first, because the rebind sets only the entries of the visible
// rows. m_filas is refilled without being resized, so addresses into it stay valid.
void SectionRowCursor::ClearAll()
{
    std::fill(m_visibles.begin(), m_visibles.end(), nullptr);
    std::fill(m_filas.begin(), m_filas.end(), 0);
    m_primeraVisible = 0;
    RebindVisibleRows();
}

// The cursor has a single pair of choice flags. After a rebind they reflect the last visible row
// that exists, as a row out of range leaves them unchanged.
void SectionRowCursor::actualizaEleccion(int fila)
{
    const unsigned char* f = filaListada(fila);
    if (!m_definicion.conEleccion || !f)
        return;
    m_eleccion1 = f[m_definicion.byteEleccion] == 1 ? 1 : 0;
    m_eleccion2 = f[m_definicion.byteEleccion] == 2 ? 1 : 0;
}

void SectionRowCursor::RebindVisibleRows()
{
    for (int i = 0; i < m_filasVisibles; ++i) {
        m_visibles[static_cast<std::size_t>(i)] = filaListada(m_primeraVisible + i);
        actualizaEleccion(m_primeraVisible + i);
    }
}

void* SectionRowCursor::direccionColumna(unsigned char* fila, int c)
{
    if (!fila)
        return nullptr;
    // The first entry whose range covers c decides. An entry at column 61 with 17 columns covers
    // 61 to 77, and column 63 lies two steps after its base.
    for (const ColumnaCursor& col : m_definicion.columnas) {
        if (c < col.columna || c >= col.columna + col.cuantas)
            continue;
        switch (col.destino) {
            // Choice columns are bound to the cursor's own flags instead of bytes of the row.
            case DestinoColumna::Eleccion1:
                return &m_eleccion1;
            case DestinoColumna::Eleccion2:
                return &m_eleccion2;
            case DestinoColumna::Fila:
                break;
        }
        // The declaration mode is consulted only when the entry has two different offsets.
        const std::size_t base = col.offsetOtraVista != col.offset && DameModalidadDeclaracion(&m_documento) != 1
                                     ? col.offsetOtraVista
                                     : col.offset;
        return fila + base + col.paso * static_cast<std::size_t>(c - col.columna);
    }
    return nullptr;
}

void* SectionRowCursor::ColumnAddress(int filaVisible, int c)
{
    if (filaVisible < 0 || static_cast<std::size_t>(filaVisible) >= m_visibles.size())
        return nullptr;
    return direccionColumna(m_visibles[static_cast<std::size_t>(filaVisible)], c);
}

// Deletes by moving the later rows up one place and storing each move, so the section stays
// packed. With four rows, deleting row 1 puts row 2 in 1 and row 3 in 2, then empties row 3;
// without that last step, row 3 would appear twice.
void SectionRowCursor::EliminaFila(int fila)
{
    if (!filaListada(fila))
        return;
    if (!m_listaCompleta) {
        anotaRechazo(m_definicion.nombre);
        RebindVisibleRows();
        return;
    }
    std::memset(filaListada(fila), 0, m_tamanoFila);
    StoreRow(fila);
    for (int k = fila; k <= m_capacidad - 2; ++k) {
        std::memcpy(filaListada(k), filaListada(k + 1), m_tamanoFila);
        StoreRow(k);
    }
    std::memset(filaListada(m_capacidad - 1), 0, m_tamanoFila);
    StoreRow(m_capacidad - 1);
    RebindVisibleRows();
}

int SectionRowCursor::RowCommand(int filaVisible, int orden, int)
{
    const int a = m_primeraVisible + filaVisible;
    unsigned char* f = filaListada(a);
    // The early return keeps SinOrden from matching an order that the definition itself sets to
    // SinOrden.
    if (!f || orden == SinOrden)
        return 0;
    if (orden == m_definicion.ordenGuarda) {
        StoreRow(a);
    } else if (orden == m_definicion.ordenBorra) {
        const bool vacia = f[m_definicion.byteTitular] == 0;
        switch (m_definicion.borrado) {
            case BorradoFila::Ninguno:
                break;
            case BorradoFila::Siempre:
                EliminaFila(a);
                break;
            case BorradoFila::SoloVacias:
                if (vacia)
                    EliminaFila(a);
                else
                    RebindVisibleRows();
                break;
            case BorradoFila::ConservaTitular:
                if (vacia) {
                    EliminaFila(a);
                } else {
                    // The holder code is saved across the clearing. This empties the listed row
                    // alone; the section keeps the old content until a store command.
                    const unsigned char titular = f[m_definicion.byteTitular];
                    std::memset(f, 0, m_tamanoFila);
                    f[m_definicion.byteTitular] = titular;
                    RebindVisibleRows();
                }
                break;
        }
    } else if (orden == m_definicion.ordenRecarga) {
        CopySectionRow(a, a);
        actualizaEleccion(a);
    }
    return 0;
}

// Returns 0 only when the amount is above its limit; equal values pass, and so does a row that is
// not bound. The offsets belong to DatosApartadoG2, so compruebaFila suits only definitions over
// that layout.
int SectionRowCursor::CheckRow(int filaVisible)
{
    if (!m_definicion.compruebaFila)
        return 1;
    unsigned char* f =
        filaVisible >= 0 && filaVisible < m_filasVisibles ? m_visibles[static_cast<std::size_t>(filaVisible)] : nullptr;
    if (!f)
        return 1;
    if (leeDouble(f, DatosApartadoG2::Importe) > leeDouble(f, DatosApartadoG2::Tope)) {
        m_documento.contexto().mensajes().Muestra("100R174", ICONO_INFORMACION);
        return 0;
    }
    return 1;
}
