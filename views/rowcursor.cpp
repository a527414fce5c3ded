/*
 * Chooses which rows of a section a page lists and when a listed row is written back.
 * FilterByHolder either lists everything through ListAllRows or picks rows by holder code; both
 * empty the list first and fill it from row 0. Access to the rows goes through virtual methods
 * that do nothing or return 0 here, so a derived cursor has to supply them.
 */
#include "rowcursor.h"

#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/cmensajedlg.h>

#include <cstdint>
#include <string>

RowCursor::RowCursor(CKodalDoc& documento, int capacidad) : m_documento(documento), m_capacidad(capacidad) {}

RowCursor::~RowCursor() = default;

unsigned char RowCursor::SectionHolder(int) const { return 0; }

unsigned char RowCursor::ListedHolder(int) const { return 0; }

void RowCursor::ReloadRow(int) {}

void* RowCursor::ColumnAddress(int, int) { return nullptr; }

int RowCursor::CopySectionRow(int, int) { return 0; }

int RowCursor::HasSection() const { return 0; }

void RowCursor::CopyCommonRowHalved(int, int) {}

void RowCursor::StoreRow(int) {}

int RowCursor::AddRow(int) { return 0; }

void RowCursor::ListAllRows()
{
    m_filasListadas = 0;
    ClearAll();
    for (int k = 0; k < m_capacidad; ++k) {
        // The first row that cannot be copied ends the list, which then does not count as
        // complete.
        if (CopySectionRow(k, k) != 1)
            break;
        ++m_filasListadas;
    }
    m_listaCompleta = m_filasListadas == m_capacidad;
}

bool RowCursor::vistaFiltra(int vista) const
{
    if (vista == 1)
        return false;
    // Any view other than 1 and 2 filters, unknown numbers included; view 2 filters only when one
    // of the three entries tested below is not zero.
    if (vista != 2)
        return true;
    const std::int32_t* sujetos = m_documento.sujetosDeclaracion();
    return sujetos && (sujetos[2] != 0 || sujetos[3] != 0 || sujetos[4] != 0);
}

int RowCursor::FilterByHolder(int vista)
{
    m_filtroPersona = vista;
    if (!vistaFiltra(vista)) {
        ListAllRows();
        return 1;
    }
    m_filasListadas = 0;
    ClearAll();
    m_listaCompleta = false;
    int siguiente = 0;
    for (int j = 0; j < m_capacidad; ++j) {
        const unsigned char titular = SectionHolder(j);
        // In a filtered view 2, section holders 2, 3, 1 give two listed rows: row 0 goes to 0, row
        // 1 is passed over and row 2 goes halved to 1. Listed and section indexes then differ,
        // hence the false m_listaCompleta.
        if (titular == vista) {
            CopySectionRow(siguiente++, j);
            ++m_filasListadas;
        } else if (titular == 1 && vista != 4 && vista != 5) {
            CopyCommonRowHalved(siguiente++, j);
            ++m_filasListadas;
        }
    }
    MarkAsDeclarant();
    return 1;
}

int RowCursor::RemoveEmptyRow(int fila)
{
    if (ListedHolder(fila) != 0)
        return 0;
    // Compact runs before the count drops because it uses the old count as its limit.
    Compact(fila);
    --m_filasListadas;
    return 1;
}

void RowCursor::Compact(int fila)
{
    if (fila < 0 || fila >= m_filasListadas || fila >= m_capacidad)
        return;
    // Rows are not moved here (the cursors that remove rows do it in their own commands); only
    // the last row is written back when every row is listed.
    for (int k = fila; k < m_filasListadas; ++k)
        if (k + 1 >= m_capacidad)
            StoreRow(k);
}

int RowCursor::RowCommand(int fila, int orden, int indicador)
{
    if (fila < 0 || fila > m_capacidad - 1)
        return -1;
    const unsigned char listado = ListedHolder(fila);
    const unsigned char seccion = SectionHolder(fila);
    // Order 0 compares the holders: no listed holder drops the row and lists again, a new one goes
    // to AddRow, a changed one is stored, and equal ones need nothing.
    if (orden == 0) {
        if (listado == 0) {
            RemoveEmptyRow(fila);
            ListAllRows();
            return 0;
        }
        if (seccion == 0)
            return AddRow(fila);
        if (seccion != listado)
            StoreRow(fila);
        return 0;
    }
    if (listado == 0) {
        ShowEmptyRowWarning();
        return -1;
    }
    if (indicador == 1)
        ReloadRow(fila);
    else
        StoreRow(fila);
    return 0;
}

void RowCursor::ShowEmptyRowWarning() { m_documento.contexto().mensajes().Muestra("WIN045", ICONO_AVISO); }

void RowCursor::anotaRechazo(const char* operacion) const
{
    m_documento.contexto().Anota("RowCursor", std::string(operacion) +
                                                  ": the rows listed are not those of the section "
                                                  "(a one-person view or a print listing); the "
                                                  "section is left as it was");
}
