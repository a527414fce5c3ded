/*
 * Recalculates the declaration after a cell edit or a selection; a closed detail dialog instead
 * calculates through the document, revalidates the apartado M data with rule 206, then repaints
 * and marks the change.
 */
#include <pages/renta/ord012.h>

#include <pages/renta/ord012controllist.h>

#include <calc/bloquedatos100.h>
#include <core/crentadoc.h>
#include <core/cvalidador.h>

ORD012::ORD012() : CPaginaRenta(212, "ORD012", std::make_unique<ORD012ControlList>()) {}

int ORD012::OnCellChanged(int)
{
    Recalcula();
    return 1;
}

int ORD012::OnDetalleCambiado(int)
{
    if (CRentaDoc* d = Renta())
        d->Calcula(1);
    if (unsigned char* b = Bloque())
        Validador().Valida(206, b + DatosApartadoM::Posicion.offset);
    RepintaValores();
    ActualizaVistas(HINT_VALORES);
    MarcaModificado();
    return 0;
}

int ORD012::OnSeleccionCampo(int)
{
    Recalcula();
    return 0;
}
