#pragma once

#include <views/sectionrowcursor.h>

/// The activity rows of page 205 (four rows of `DatosApartadoE4`, two shown): the main part of each
/// row on screen and in print. A common row seen in a one-person view takes its place in the list
/// and stays empty.
class RowCursorORD005A : public SectionRowCursor {
public:
    explicit RowCursorORD005A(CKodalDoc& documento);

    /// 101 store after a cell change (a changed activity code asks "390E013" first), 102 delete,
    /// 104 reset the detail (asking when `indicador` is 1), 106 reload; 0.
    int RowCommand(int filaVisible, int orden, int indicador) override;
    void MarkAsDeclarant() override;
    void CopyCommonRowHalved(int listada, int seccion) override;

    /// Print listing: the section rows whose amount is 0.0, from listed row 0; 1.
    int FilterByAmount();
    /// Print listing for person view `vista` (hides the screen filter of the base, which
    /// `SetPersonFilter` uses); 1.
    int FilterByHolder(int vista);
    /// The amount of section row `fila` that the print listings test.
    double SectionAmount(int fila) const;
    /// Empties the activity detail of listed row `fila`. With `preguntar` 1 the user is asked first
    /// ("390E013"): 1 when the row was reset, 0 when the user kept it (the row is restored from
    /// the section). Otherwise the section row itself is reset and listed again.
    int ResetActivityDetail(int fila, int preguntar);
    /// Section row `fila` over listed row `fila`.
    void RestoreRow(int fila);

protected:
    bool filaEnUso(int fila) const override;
};
