#pragma once

#include <pages/botonesfilas.h>
#include <pages/paginarenta.h>

#include <array>
#include <cstddef>

class CHoverButton;
class ORD005ControlList;

/// Page 205: the activities under the modules method. One list of four activity rows shown two at
/// a time with two pairs of row buttons, the "Información Adicional" buttons that open the
/// activity information dialog of the row beside them, the section step after nearly every change
/// and the checks of the information record (duplicates, days, staff, module figures).
class ORD005 : public CPaginaRenta {
public:
    /// The 88-byte information record of an activity row.
    using Informacion = std::array<unsigned char, 88>;

    ORD005();
    ~ORD005() override;

    void ActualizaDatos() override;
    int OnCellChanged(int campo) override;
    int OnDetalleCambiado(int campo) override;
    int OnValorCambiado(int campo) override;
    int OnSeleccionCampo(int campo) override;
    int CreaControlesPagina() override;
    void ColocaBotones() override;

    ORD005ControlList* ListaPagina() const;
    BotonesFilas& botones() { return m_botones; }
    CHoverButton* botonInformacion(int fila) const { return m_info[static_cast<std::size_t>(fila)]; }

    /// The information button of visible row `fila` (0 or 1).
    void OnInformacion(int fila);
    /// The information dialog of visible row `fila`: 1 on OK, 2 when it was read-only, else the
    /// dialog's end. `valor` 1 when the holder was just chosen.
    int AbreInfoActividad(int fila, int valor);
    /// The checks after the dialog's OK over the new record `nueva`: 0 when it was refused.
    int CompruebaInfoActividad(int fila, const Informacion& nueva, int valor);
    /// 1, or 0 after "100M007" when the row's record makes it the duplicate of another row.
    int CompruebaDuplicado(int fila, const Informacion& anterior, int valor);
    /// 0 when the listed row of visible row `fila` repeats another row of the section.
    int HayDuplicado(int fila) const;
    /// Stores the row, empties its module figures without asking and reloads it.
    void ReiniciaActividad(int fila);
    /// Clears the figures of the row's module groups of staff kinds (1, 15, 16).
    void BorraModulosPersonal(int fila);
    /// "100M012" when the staff figure and the staff modules of section row `a` disagree.
    void CompruebaModulos(int a, const double* personal = nullptr);

private:
    /// Command 101, the section step and command 106 for visible row `fila`.
    void recalculaFila(int fila);
    void pasoSeccion();
    void habilita();
    void holderElegido(int fila);
    /// Whether a quantity typed into module cell `campo` recalculates at once.
    bool cantidadRecalculable(int campo);

    BotonesFilas m_botones;
    std::array<CHoverButton*, 2> m_info{};
};
