#pragma once

#include <pages/paginarenta.h>

class ORD010ControlList;

/// Page 210: the integration of the bases and their reductions. Four small sections are shown
/// through row cursors: a stored row runs the reductions step over the declaration and is read
/// back, a key emptied removes its row, a key already used by the other row of its section is
/// refused; then the whole declaration is recalculated.
class ORD010 : public CPaginaRenta {
public:
    ORD010();

    void ActualizaDatos() override;
    int OnCellChanged(int campo) override;
    int OnSeleccionCampo(int campo) override;
    int OnDetalleCambiado(int campo) override;
    int OnValorCambiado(int campo) override;

    ORD010ControlList* ListaPagina() const;

private:
    /// The section (67 to 69) and visible row of a row field, from its first field; false for another.
    static bool filaDe(int campo, int* seccion, int* fila);
    /// Command 4 on the row of field `campo`, and the NIF check of a D row.
    void guardaFila(int campo);
    /// A key chosen: stored, refused when the other row has it, the row removed when emptied.
    void claveElegida(int seccion, int fila);
    void finCambio();
};
