#pragma once

#include <pages/patrimonio/listapatrimonio.h>

#include <views/c714vista.h>

#include <cstddef>
#include <memory>
#include <span>
#include <string>

class CValidador;

/// The wealth-tax page views: one page number and class name, the page's companion list, the help
/// hit test, and the recalculation after an edit of a value cell (the record's step with -1 and 0,
/// the document's closing calculation, the redraw). A page with no behaviour of its own is this
/// view over its definition.
class CPaginaPatrimonio : public C714Vista {
public:
    /// The view of page `definicion`, a table entry, with the list of that definition.
    explicit CPaginaPatrimonio(const DefinicionPaginaPatrimonio& definicion);
    CPaginaPatrimonio(int numero, std::string nombre, std::unique_ptr<ListaPatrimonio> lista);
    ~CPaginaPatrimonio() override;

    int DameNumeroPagina() override { return m_numero; }
    std::string DameNombrePagina() const override { return m_nombre; }

    /// A value cell of one of the page's records re-totals it and closes the calculation; 1.
    int OnCellChanged(int campo) override;
    /// The records of the page that cells re-total (a definition's, none in the base).
    virtual std::span<const SeccionPatrimonio> Secciones() const;

    /// Context-help hit test at a point of the view (device pixels): the field under the point
    /// becomes the one edited; the help context of the edited field, 1 without editor (a
    /// definition's page with a help context of its own answers that one).
    virtual int OnHelpHitTest(QPoint punto);
    intptr_t WindowProc(unsigned mensaje, uintptr_t wParam, intptr_t lParam) override;

    ListaPatrimonio* Lista() const;
    C714Doc* Patrimonio() const { return GetDocument(); }
    /// Field `n` (from 1), or null.
    ControlDescriptor* Campo(int n) { return DameControl(n - 1); }

protected:
    unsigned char* Bloque() const;
    /// Runs the step of `s` with -1 and 0.
    void TotalizaSeccion(const SeccionPatrimonio& s);
    /// The document's closing calculation (0) and the redraw.
    void CierraCalculo();
    /// Shows keyed message `clave` (with `extra` appended); the answer.
    int Muestra(const char* clave, int icono, const char* extra = nullptr);
    CValidador& Validador();
    void Escribe(std::size_t offset, const void* datos, std::size_t n);
    void Rellena(std::size_t offset, unsigned char valor, std::size_t n);
    void MarcaIdentificacionCambiada();

private:
    const DefinicionPaginaPatrimonio* m_definicion = nullptr;
    int m_numero;
    std::string m_nombre;
};
