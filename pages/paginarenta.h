#pragma once

#include <pages/listarenta.h>

#include <views/crentavista.h>

#include <cstddef>
#include <memory>
#include <string>

class CRentaDoc;
class CValidador;

/// The income-tax page views: one page number and class name, the page's companion list, and the
/// convention that every page follows after a change (section step, full calculation, update of all
/// views with hint 1, redraw; checks answered through the keyed messages, where "Corregir" refuses
/// the cell). A page with no behaviour of its own is this view over its definition; a page class
/// adds its binding table (its list) and its hooks.
class CPaginaRenta : public CRentaVista {
public:
    /// The view of page `definicion`, a table entry, with the list of that definition.
    explicit CPaginaRenta(const DefinicionPaginaRenta& definicion);
    CPaginaRenta(int numero, std::string nombre, std::unique_ptr<ListaRenta> lista);
    ~CPaginaRenta() override;

    int DameNumeroPagina() override { return m_numero; }
    std::string DameNombrePagina() const override { return m_nombre; }
    int OnTextoActualizado(int) override { return 0; }

    // A page class overrides these; a definition's page reacts as its definition says.
    void ActualizaDatos() override;
    int OnCellChanged(int campo) override;
    int OnSeleccionCampo(int campo) override;
    int OnDetalleCambiado(int campo) override;

    /// Context-help hit test at a point of the view (device pixels): the field under the point
    /// becomes the field being edited, as a click would make it; its help context, 0 over none (a
    /// definition's page answers as its definition says).
    virtual int OnHelpHitTest(QPoint punto);
    intptr_t WindowProc(unsigned mensaje, uintptr_t wParam, intptr_t lParam) override;

    ListaRenta* Lista() const;
    CRentaDoc* Renta() const;
    /// Field `n` (from 1), or null.
    ControlDescriptor* Campo(int n) { return DameControl(n - 1); }

protected:
    /// The document's data block, or null.
    unsigned char* Bloque() const;
    /// CRentaDoc::Calcula (1), without redraw.
    void Calcula();
    /// The full calculation of the convention: CRentaDoc::Calcula (1), the update of all views
    /// with hint 1 and the redraw.
    void Recalcula();
    /// The redraw and the update of all views with hint 1, without calculation.
    void Refresca();
    void MarcaModificado();
    /// Shows keyed message `clave`; the answer (BOTON_CORREGIR refuses a cell).
    int Muestra(const char* clave, int icono);
    /// The document's field checker.
    CValidador& Validador();
    /// Writes `n` bytes into the block through the document's change path.
    void Escribe(std::size_t offset, const void* datos, std::size_t n);
    /// Posts a private message of this page to itself (it runs from the event loop).
    void PostaMensaje(unsigned mensaje, uintptr_t wParam, intptr_t lParam);

private:
    void reacciona(Reaccion reaccion);

    const DefinicionPaginaRenta* m_definicion = nullptr;
    int m_numero;
    std::string m_nombre;
};
