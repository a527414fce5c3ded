#pragma once

#include <views/c714vista.h>

#include <cstddef>
#include <memory>
#include <span>
#include <string>

class CValidador;
class ListaPatrimonio;

/// A record of an asset or debt page and the cells that re-total it: its library step, the block
/// offset the step receives, and its value fields (`primerValor`, then every `salto` fields up to
/// `ultimoValor`, plus `otroCampo` when not 0).
struct SeccionPatrimonio {
    int (*paso)(void* registro, int modo, void* resultados);
    std::size_t registro;
    int primerValor;
    int ultimoValor;
    int salto;
    int otroCampo = 0;

    constexpr bool disparaCon(int campo) const
    {
        if (campo == otroCampo && otroCampo != 0)
            return true;
        return campo >= primerValor && campo <= ultimoValor && (campo - primerValor) % salto == 0;
    }
};

/// Base of the wealth-tax page views: one page number and class name, the page's companion list,
/// the help hit test, and the recalculation after an edit of a value cell (the record's step with
/// -1 and 0, the document's closing calculation, the redraw).
class CPaginaPatrimonio : public C714Vista {
public:
    CPaginaPatrimonio(int numero, std::string nombre, std::unique_ptr<ListaPatrimonio> lista);
    ~CPaginaPatrimonio() override;

    int DameNumeroPagina() override { return m_numero; }
    std::string DameNombrePagina() const override { return m_nombre; }

    /// A value cell of one of the page's records re-totals it and closes the calculation; 1.
    int OnCellChanged(int campo) override;
    /// The records of the page that cells re-total (none in the base).
    virtual std::span<const SeccionPatrimonio> Secciones() const { return {}; }

    /// Context-help hit test at a point of the view (device pixels): the field under the point
    /// becomes the one edited; the help context of the edited field, 1 without editor.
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
    int m_numero;
    std::string m_nombre;
};
