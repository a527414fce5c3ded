#pragma once

#include <pages/renta/paginamodulos.h>
#include <pages/serviciospagina.h>

#include <array>
#include <cstddef>

class ORD005ControlList;

/// Page 205: the activities under the modules method. One list of four activity rows shown two at
/// a time with two pairs of row buttons, the "Información Adicional" buttons that open the
/// activity information dialog of the row beside them, the section step after nearly every change
/// and the checks of the information record (duplicates, days, staff, module figures).
class ORD005 : public PaginaModulos {
public:
    /// The 88-byte information record of an activity row.
    using Informacion = std::array<unsigned char, 88>;

    explicit ORD005(ServiciosPagina servicios = {});
    ~ORD005() override;

    int OnCellChanged(int campo) override;
    int OnDetalleCambiado(int campo) override;
    int OnValorCambiado(int campo) override;
    int OnSeleccionCampo(int campo) override;

    ORD005ControlList* ListaPagina() const;

    void OnInformacion(int fila) override;
    /// The information dialog of visible row `fila`: 1 on OK, 2 when it was read-only, else the
    /// dialog's end. `valor` 1 when the holder was just chosen.
    int AbreInfoActividad(int fila, int valor);
    /// The checks after the dialog's OK over the new record `nueva`: 0 when it was refused.
    int CompruebaInfoActividad(int fila, const Informacion& nueva, int valor);
    /// 1, or 0 after "100M007" when the row's record makes it the duplicate of another row, which
    /// is then deleted.
    int CompruebaDuplicado(int fila);
    /// 0 when the listed row of visible row `fila` repeats another row of the section.
    int HayDuplicado(int fila) const;
    /// Stores the row, empties its module figures without asking and reloads it.
    void ReiniciaActividad(int fila);
    /// Clears the figures of the row's module groups of staff kinds (1, 15, 16).
    void BorraModulosPersonal(int fila);
    /// "100M012" when the staff figure and the staff modules of section row `a` disagree.
    void CompruebaModulos(int a, const double* personal = nullptr);

protected:
    int CampoInformacion(int fila) const override;
    /// Once the pending value is taken and the rows moved, the editor goes to the second row's
    /// denomination (or the first open field after it).
    void OnBotonFila(int id) override;

private:
    ServiciosPagina m_servicios;

    /// Command 101, the section step and command 106 for visible row `fila`.
    void recalculaFila(int fila);
    void pasoSeccion();
    void holderElegido(int fila);
    /// Whether a quantity typed into module cell `campo` recalculates at once.
    bool cantidadRecalculable(int campo);
};
