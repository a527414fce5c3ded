#pragma once

#include <views/ckodalview.h>

class C714Doc;
class PageControlList;

/// Base of the wealth-tax page views: the page's control list without identification marks;
/// a failed list load still registers the check marks.
class C714Vista : public CKodalView {
public:
    explicit C714Vista(QWidget* padre = nullptr);
    ~C714Vista() override;

    int CargaPagina() override;
    int CreaControlesPagina() override;
    int PintaValores(CDC* dc, int scrollX, int scrollY) override;
    std::string DameNombrePagina() const override { return "C714Vista"; }
    virtual void ControlesListos();

    /// Removes the check-mark entries of the 'B' cells of `lista` (shared by both forms).
    static void DesregistraCasillasB(PageControlList* lista, CKodalView* vista);
    C714Doc* GetDocument() const;
};
