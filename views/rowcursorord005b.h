#pragma once

#include <views/sectionrowcursor.h>

/// The tail parts of the activity rows of page 205, with their own holder code; built only while
/// the page is printed.
class RowCursorORD005B : public SectionRowCursor {
public:
    explicit RowCursorORD005B(CKodalDoc& documento);

    /// The commands of the scrolling list (0 store, 1 store or remove an empty row, others store
    /// or reload with `indicador` 1); the page sends none.
    int RowCommand(int filaVisible, int orden, int indicador) override;
    void MarkAsDeclarant() override;
    void CopyCommonRowHalved(int listada, int seccion) override;

    /// Print listing: the section rows whose amount is above 0.0, from listed row 0; 1.
    int FilterByAmount();
    /// Print listing for person view `vista`: the rows whose tail holder is that person and whose
    /// amount is above 0.0; 1.
    int FilterByHolder(int vista);

protected:
    bool filaEnUso(int fila) const override;
};
