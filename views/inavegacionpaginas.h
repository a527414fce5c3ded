#pragma once

/// The pages of the open declaration as the main frame moves through them (message 1035).
class INavegacionPaginas {
public:
    virtual ~INavegacionPaginas() = default;

    virtual int NumeroPaginas() = 0;
    /// Shows page `indice` (from 0) of the page list with the editor on `campo`; false on failure.
    virtual bool MuestraPagina(int indice, int campo) = 0;
    virtual void PonPaginaActual(int indice) = 0;
    /// Moves the editor of the current page view to `campo`; false when no page view is shown.
    virtual bool IrACampo(int campo) = 0;
    /// Declaration kind (2 income tax, 3 wealth tax ...).
    virtual int TipoDeclaracion() = 0;
    /// The family-data wizard of the income-tax declaration.
    virtual void EditaDatosFamiliares() = 0;
    /// Refreshes status panes 1 and 2 (person and mode).
    virtual void ActualizaBarraEstado() = 0;
    /// Updates every view of the declaration with `hint`.
    virtual void ActualizaVistas(long hint) = 0;
};
