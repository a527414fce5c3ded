#pragma once

#include <pages/botonesfilas.h>
#include <pages/paginarenta.h>

#include <array>
#include <span>
#include <string>

class CHoverButton;

/// Base of pages 205 and 206, the activities under the modules method: one list of four rows shown
/// two at a time with two pairs of row buttons, and beside each visible row an "Información
/// Adicional" button (commands 1002 and 1003) that opens the row's own dialog.
class PaginaModulos : public CPaginaRenta {
public:
    PaginaModulos(int numero, std::string nombre, std::unique_ptr<ListaRenta> lista,
                  std::span<const BotonesFilas::Par> pares);
    ~PaginaModulos() override;

    void ActualizaDatos() override;
    int CreaControlesPagina() override;
    void ColocaBotones() override;

    BotonesFilas& botones() { return m_botones; }
    CHoverButton* botonInformacion(int fila) const { return m_info[static_cast<std::size_t>(fila)]; }

    /// The information button of visible row `fila` (0 or 1).
    virtual void OnInformacion(int fila) = 0;

protected:
    /// The field beside whose right edge the information button of visible row `fila` stands.
    virtual int CampoInformacion(int fila) const = 0;
    /// A row button pressed: scrolls its list and enables the buttons again.
    virtual void OnBotonFila(int id);
    void habilita();

    BotonesFilas m_botones;

private:
    std::span<const BotonesFilas::Par> m_pares;
    std::array<CHoverButton*, 2> m_info{};
};
