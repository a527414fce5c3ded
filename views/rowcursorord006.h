#pragma once

#include <views/sectionrowcursor.h>

#include <vector>

/// The farming rows of page 206 (four rows of `DatosApartadoE5`, two shown), with the detail reset
/// of a row and the print layout that packs the main parts and the tail parts of the rows
/// separately. A common row seen in a one-person view takes its place and stays empty.
class RowCursorORD006 : public SectionRowCursor {
public:
    explicit RowCursorORD006(CKodalDoc& documento);

    /// 84 store, 85 delete (a row without type only), 87 reload, 89 reset the detail after asking,
    /// 90 switch to the print layout; 0.
    int RowCommand(int filaVisible, int orden, int indicador) override;
    void MarkAsDeclarant() override;
    /// Once the print layout is on, visible rows 0 to 3 are arrangement rows 0 to 3.
    void* ColumnAddress(int filaVisible, int columna) override;
    void ClearAll() override;
    void CopyCommonRowHalved(int listada, int seccion) override;

    /// Asks "390E013"; on 1 empties the detail of listed row `fila`, otherwise restores it from the
    /// section. Stores nothing.
    void ResetModuleDetail(int fila);
    void RestoreRow(int fila);
    /// Lays the four listed rows out for printing: the main parts of the rows without a tail amount
    /// from arrangement row 0, and the tail parts of the rows with one, also from row 0. The print
    /// layout stays on for the cursor's life.
    void ArrangeForPrint();
    void PointAtArrangement();

    bool arreglado() const { return m_arreglado != 0; }

protected:
    bool filaEnUso(int fila) const override;

private:
    unsigned char* filaArreglo(int fila);

    int m_arreglado = 0;
    std::vector<unsigned char> m_arreglo;
};
