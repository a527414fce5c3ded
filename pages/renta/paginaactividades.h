#pragma once

#include <pages/botonesfilas.h>
#include <pages/paginarenta.h>
#include <pages/renta/listaactividades.h>

/// Pages 203 and 204, twins told apart by their design: six sections of two rows shown one row at a
/// time with a pair of row buttons each, the checks of the sections' results ("100V173" on the
/// long rows, "100V172" on the short ones) and the return to an incomplete pair of amounts.
class PaginaActividades : public CPaginaRenta {
public:
    /// The page of `diseno`, with its list.
    explicit PaginaActividades(const DisenoActividades& diseno);
    ~PaginaActividades() override;

    void ActualizaDatos() override;
    int OnDetalleCambiado(int campo) override;
    int OnValorCambiado(int campo) override;
    int OnSeleccionCampo(int campo) override;
    int OnEntradaCampo(int campo) override;
    int OnCellChanged(int campo) override;
    int CreaControlesPagina() override;
    void ColocaBotones() override;
    intptr_t WindowProc(unsigned mensaje, uintptr_t wParam, intptr_t lParam) override;

    /// The row buttons' command: scrolls the section of button `id`.
    void OnRowButton(int id);

    ListaActividades* ListaPagina() const;
    BotonesFilas& botones() { return m_botones; }
    /// The first visible row of section B (996) and E (999), as the page counts them.
    int contadorB() const { return m_contadorB; }
    int contadorE() const { return m_contadorE; }

private:
    const SeccionActividades& seccion(int s) const { return m_diseno.secciones[static_cast<std::size_t>(s)]; }
    /// Store, delete when the holder is empty, and the section's buttons, for section `s`.
    void guardaFila(int s, bool borraVacia);
    /// Writes the choice `codigo` (1, 2, or 0 to clear) into the chosen byte of the section row that
    /// the page's counter names, then reloads the visible row.
    void ponEleccion(int s, int codigo);
    int grupoDe(int campo) const;
    /// The field the user is sent back to: the missing amount of the last incomplete pair, 0 none.
    int destinoIncompleto() const;
    bool avisa(const char* clave);

    const DisenoActividades& m_diseno;
    BotonesFilas m_botones;
    int m_contadorB = 0;
    int m_contadorE = 0;
    int m_grupo = 0;
    int m_ultimoCampo = 0;
    int m_ultimoDestino = 0;
};
