#pragma once

#include <views/ckodalview.h>

class PageControlList;

/// Base of the income-tax page views: the page's control list loaded and drawn here;
/// identification fields marked for one-person views; check-mark groups registered.
class CRentaVista : public CKodalView {
public:
    explicit CRentaVista(QWidget* padre = nullptr);
    ~CRentaVista() override;

    void ActualizaDatos() override;
    int IsIdentificationField(const char* nombre) override;
    int CargaPagina() override;
    int CreaControlesPagina() override;
    int PintaValores(CDC* dc, int scrollX, int scrollY) override;
    std::string DameNombrePagina() const override { return "CRentaVista"; }
    virtual void ControlesListos();

    void MarcaIdentificacion();
    /// Registers the 'B' cells of `lista` with a group number (shared by both forms).
    static void RegistraCasillasB(PageControlList* lista, CKodalView* vista);
    /// Frames and values of every field of `lista`; the current field of an editable cell gets
    /// its highlight only (the live editor shows the value). Shared by both forms.
    static int PintaCampos(PageControlList* lista, CDC* dc, int scrollX, int scrollY, int actual,
                           bool valorSiSoloLectura);
    /// The list load of both forms: the list's view and document, then its rows.
    static int CargaLista(PageControlList* lista, CKodalView* vista);
};
