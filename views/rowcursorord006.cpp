/*
 * Maps the columns of the farming rows to record offsets and handles their editing, deletion and
 * print layout. On screen, columns resolve to the listed rows in m_filas, which StoreRow writes to
 * the section. ArrangeForPrint copies parts of those rows into a second buffer, m_arreglo, and
 * sets m_arreglado; from then on ColumnAddress answers from that buffer. The listed rows therefore
 * have to be filtered and marked before they are arranged, because later changes to them do not
 * reach the arrangement.
 */
#include "rowcursorord006.h"

#include <calc/bloquedatos100.h>
#include <calc/camposregistro.h>

#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/cmensajedlg.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

namespace E5 = DatosApartadoE5;
using Grupo = E5::GrupoProductos;

// Must equal the number of entries columnas() writes: nine before the loop, four for each later
// group, then five, one series and five. An entry too many fails to compile, since the table is
// evaluated as a constant.
constexpr std::size_t NumColumnas = 9 + 4 * (E5::NumGrupos - 1) + 5 + 1 + 5;

constexpr std::array<ColumnaCursor, NumColumnas> columnas()
{
    std::array<ColumnaCursor, NumColumnas> c{};
    std::size_t n = 0;
    c[n++] = columna(0, E5::Tipo);
    c[n++] = columna(1, E5::Subtipo);
    c[n++] = columna(2, E5::Codigo);
    c[n++] = columna(60, E5::Codigo);
    c[n++] = columna(83, E5::Codigo);
    c[n++] = columna(3, E5::CodigoActividad);
    c[n++] = columna(4, E5::Porcentaje);
    c[n++] = columna(5, E5::Grupos[0].volumen);
    c[n++] = columna(6, E5::producto(1, 0));
    // Each coded slot with its yield, then the next group's volume and first product.
    for (int g = 1; g < E5::NumGrupos; ++g) {
        // Group index 1 takes columns 7 to 10, index 2 takes 11 to 14, and so on.
        const int base = 7 + 4 * (g - 1);
        c[n++] = columna(base, E5::Grupos[g - 1].texto);
        c[n++] = columna(base + 1, E5::Grupos[g - 1].rendimiento);
        c[n++] = columna(base + 2, E5::Grupos[g].volumen);
        c[n++] = columna(base + 3, E5::producto(g + 1, 0));
    }
    c[n++] = columna(55, E5::Grupos[E5::NumGrupos - 1].texto);
    c[n++] = columna(56, E5::Grupos[E5::NumGrupos - 1].rendimiento);
    c[n++] = columna(57, E5::VolumenIngresos);
    c[n++] = columna(58, E5::RendimientoPrevio);
    c[n++] = columna(59, E5::Amortizacion);
    // Seventeen columns, 61 to 77, over consecutive amounts. The last lies sixteen steps of 8
    // bytes, or 128 bytes, after the first; the assertion below the table pins that place to
    // ResultadoPropio.
    c[n++] = serie(61, 17, E5::RendimientoNetoPrevio);
    c[n++] = columna(78, E5::EntidadNif);
    c[n++] = columna(79, E5::EntidadCodigo);
    c[n++] = columna(80, E5::EntidadPorcentaje);
    c[n++] = columna(81, E5::EntidadRendimiento);
    c[n++] = columna(82, E5::EntidadResultado);
    return c;
}

constexpr auto Columnas = columnas();
static_assert(E5::RendimientoNetoPrevio + 16 * 8 == E5::ResultadoPropio);

constexpr DefinicionCursor Filas{
    "RowCursorORD006", DatosApartadoE5::Posicion, E5::fila(0), E5::TamanoFila, E5::NumFilas, 2, Columnas, {}};
static_assert(Filas.cabeEnRegistro() && E5::fila(E5::NumFilas) <= E5::VolumenNoCompartido);

/// Yes/no bytes, blank when 255.
constexpr std::size_t BytesSiNoOrd006[] = {E5::Reduccion12, E5::OpcionA, E5::OpcionB,
                                           E5::OpcionC,     E5::OpcionD, E5::OpcionE};

// The field at hasta is kept, so the calls below name the first field to spare as their end.
// Reordering the record's fields changes what gets cleared.
void cerosOrd006(unsigned char* fila, std::size_t desde, std::size_t hasta)
{
    std::memset(fila + desde, 0, hasta - desde);
}

void blancosSiNo(unsigned char* fila)
{
    for (std::size_t b : BytesSiNoOrd006)
        fila[b] = 255;
}

void copiaOrd006(unsigned char* destino, const unsigned char* origen, std::size_t desde, std::size_t hasta)
{
    std::memcpy(destino + desde, origen + desde, hasta - desde);
}

constexpr std::size_t Double = sizeof(double);

}  // namespace

// The base is built first, so m_filas already has its size here. Virtual calls made by the base
// constructor do not reach this class's overrides, so ClearAll cannot touch m_arreglo before it
// exists.
RowCursorORD006::RowCursorORD006(CKodalDoc& documento)
    : SectionRowCursor(documento, Filas), m_arreglo(m_filas.size(), 0)
{}

unsigned char* RowCursorORD006::filaArreglo(int fila)
{
    if (fila < 0 || fila >= m_capacidad)
        return nullptr;
    return m_arreglo.data() + m_tamanoFila * static_cast<std::size_t>(fila);
}

void RowCursorORD006::CopyCommonRowHalved(int, int) {}

void RowCursorORD006::ClearAll()
{
    std::fill(m_arreglo.begin(), m_arreglo.end(), 0);
    SectionRowCursor::ClearAll();
}

void RowCursorORD006::MarkAsDeclarant()
{
    for (int k = 0; k < m_capacidad; ++k) {
        unsigned char* f = filaListada(k);
        if (f[E5::Codigo] != 0)
            f[E5::Codigo] = 2;
        // The tail is judged by its percentage, not by its code: with a percentage other than 0.0,
        // even a code of 0 becomes 2.
        if (leeDouble(f, E5::EntidadPorcentaje) != 0.0)
            f[E5::EntidadCodigo] = 2;
    }
}

bool RowCursorORD006::filaEnUso(int fila) const
{
    if (!filaListada(fila))
        return false;
    const unsigned char* siguiente = filaListada(fila + 1);
    return ListedHolder(fila) != 0 || (siguiente && siguiente[E5::Tipo] != 0);
}

// Fills one pointer per row of capacity, more than the two rows shown on screen, and ignores
// m_primeraVisible. m_visibles is sized for the larger of the two counts, so the writes fit.
void RowCursorORD006::PointAtArrangement()
{
    for (int i = 0; i < m_capacidad; ++i)
        m_visibles[static_cast<std::size_t>(i)] = filaArreglo(i);
}

void* RowCursorORD006::ColumnAddress(int filaVisible, int c)
{
    // Repeated on each call because RebindVisibleRows, which scrolling and ClearAll run, points
    // the visible rows back at m_filas.
    if (m_arreglado == 1)
        PointAtArrangement();
    return SectionRowCursor::ColumnAddress(filaVisible, c);
}

void RowCursorORD006::RestoreRow(int fila) { CopySectionRow(fila, fila); }

void RowCursorORD006::ResetModuleDetail(int fila)
{
    unsigned char* f = filaListada(fila);
    if (!f)
        return;
    if (m_documento.contexto().mensajes().Muestra("390E013", ICONO_PREGUNTA) != BOTON_ACEPTAR) {
        RestoreRow(fila);
        return;
    }
    cerosOrd006(f, E5::Porcentaje, E5::Reduccion12);
    cerosOrd006(f, E5::CostePersonal, E5::OpcionC);
    // Each group's figures up to its coded slot; the slot's code and the two doubles after it stay.
    for (int g = 1; g <= E5::NumGrupos; ++g)
        cerosOrd006(f, E5::producto(g, 0), E5::Grupos[g - 1].texto);
    cerosOrd006(f, E5::RendimientoPrevio, E5::IndiceOpcionE);
    cerosOrd006(f, E5::RendimientoIndices, E5::Reduccion8);
    cerosOrd006(f, E5::Minoracion, E5::ResultadoPropio);
    cerosOrd006(f, E5::EntidadCodigo, E5::EntidadNif + AnchoNif);
    cerosOrd006(f, E5::EntidadPorcentaje, E5::EntidadRendimiento);
    // Comes last so that the zeroing cannot leave a 0 where a blank is wanted.
    blancosSiNo(f);
}

void RowCursorORD006::ArrangeForPrint()
{
    m_arreglado = 1;
    int principal = 0;
    int cola = 0;
    // The two counters run apart, so a main part and a tail part of different rows can share an
    // arrangement row. If only row 1 has a percentage, rows 0, 2 and 3 fill the main parts of
    // arrangement rows 0, 1 and 2, and the tail of row 1 goes to arrangement row 0.
    for (int r = 0; r < m_capacidad; ++r) {
        const unsigned char* f = filaListada(r);
        if (leeDouble(f, E5::EntidadPorcentaje) != 0.0) {
            unsigned char* d = filaArreglo(cola++);
            copiaOrd006(d, f, E5::EntidadCodigo, E5::EntidadNif + AnchoNif);
            copiaOrd006(d, f, E5::EntidadPorcentaje, E5::EntidadResultado + Double);
            continue;
        }
        unsigned char* d = filaArreglo(principal++);
        copiaOrd006(d, f, E5::Codigo, E5::Tipo + 1);
        copiaOrd006(d, f, E5::Subtipo, E5::CodigoActividad + 1);
        copiaOrd006(d, f, E5::Grupos[0].volumen, E5::Grupos[0].volumen + Double);
        for (const Grupo& g : E5::Grupos) {
            copiaOrd006(d, f, g.texto, g.texto + E5::AnchoTextoIndice);
            // The two doubles begin 8 bytes after the start of the coded slot, whatever the width
            // of its text.
            copiaOrd006(d, f, g.texto + Double, g.texto + 3 * Double);
        }
        copiaOrd006(d, f, E5::Grupos[E5::NumGrupos - 1].rendimiento, E5::Amortizacion + Double);
        copiaOrd006(d, f, E5::RendimientoNetoPrevio, E5::EntidadCodigo);
    }
}

int RowCursorORD006::RowCommand(int filaVisible, int orden, int)
{
    // Handled before the row lookup, as it concerns the whole list and must work whatever
    // filaVisible is.
    if (orden == 90) {
        ArrangeForPrint();
        return 0;
    }
    const int a = m_primeraVisible + filaVisible;
    unsigned char* f = filaListada(a);
    if (!f)
        return 0;
    switch (orden) {
        case 84:
            StoreRow(a);
            break;
        case 85:
            if (f[E5::Tipo] == ' ' || f[E5::Tipo] == 0) {
                if (!m_listaCompleta) {
                    anotaRechazo(m_definicion.nombre);
                } else {
                    // As the common delete, but every row that comes up empty shows its yes/no bytes blank.
                    std::memset(f, 0, m_tamanoFila);
                    StoreRow(a);
                    // The blanks are set in the following row before it is copied up, so they
                    // travel with the copy and are stored with it. Deleting row 1 of four moves
                    // row 2 to 1 and row 3 to 2, and row 3 is then emptied. For the last row the
                    // loop does not run.
                    for (int k = a; k <= m_capacidad - 2; ++k) {
                        if (ListedHolder(k + 1) == 0)
                            blancosSiNo(filaListada(k + 1));
                        std::memcpy(filaListada(k), filaListada(k + 1), m_tamanoFila);
                        StoreRow(k);
                    }
                    unsigned char* ultima = filaListada(m_capacidad - 1);
                    std::memset(ultima, 0, m_tamanoFila);
                    blancosSiNo(ultima);
                    StoreRow(m_capacidad - 1);
                }
            }
            RebindVisibleRows();
            break;
        case 87:
            CopySectionRow(a, a);
            break;
        case 89:
            ResetModuleDetail(a);
            break;
        default:
            break;
    }
    return 0;
}
