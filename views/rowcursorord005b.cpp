/*
 * Lists the activity rows that have a tail amount, for printing. Section rows that pass the amount
 * test are packed from listed row 0, and m_listaCompleta goes false so that StoreRow refuses them.
 * Holder codes are rewritten in the listed copy, while the section keeps its own.
 */
#include "rowcursorord005b.h"

#include <views/filasactividad.h>

#include <calc/bloquedatos100.h>

namespace {
namespace E4 = DatosApartadoE4;
}

RowCursorORD005B::RowCursorORD005B(CKodalDoc& documento) : SectionRowCursor(documento, FilasActividadCola) {}

// Goes past SectionRowCursor::RowCommand, which takes its order numbers from the cursor
// definition.
int RowCursorORD005B::RowCommand(int filaVisible, int orden, int indicador)
{
    return ScrollingRowCursor::RowCommand(filaVisible, orden, indicador);
}

void RowCursorORD005B::CopyCommonRowHalved(int, int) {}

void RowCursorORD005B::MarkAsDeclarant()
{
    for (int k = 0; k < m_capacidad; ++k)
        if (filaListada(k)[E4::EntidadCodigo] != 0)
            filaListada(k)[E4::EntidadCodigo] = 2;
}

bool RowCursorORD005B::filaEnUso(int fila) const
{
    return ActividadEnUso(filaListada(fila), filaListada(fila + 1), ListedHolder(fila));
}

int RowCursorORD005B::FilterByAmount()
{
    m_filasListadas = 0;
    ClearAll();
    m_listaCompleta = false;
    for (int j = 0; j < m_capacidad; ++j)
        if (ImporteActividad(filaSeccion(j)) > 0.0 && CopySectionRow(m_filasListadas, j) == 1)
            ++m_filasListadas;
    return 1;
}

int RowCursorORD005B::FilterByHolder(int vista)
{
    m_filtroPersona = vista;
    if (!vistaFiltra(vista))
        return FilterByAmount();
    m_filasListadas = 0;
    ClearAll();
    m_listaCompleta = false;
    for (int j = 0; j < m_capacidad; ++j)
        if (SectionHolder(j) == vista && ImporteActividad(filaSeccion(j)) > 0.0)
            CopySectionRow(m_filasListadas++, j);
    // Must follow the copying, which brings in the stored codes: a row listed with code 3 then
    // shows 2.
    MarkAsDeclarant();
    return 1;
}
