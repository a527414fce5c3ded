/*
 * Recalculates the declaration after a cell edit or a selection; after a detail dialog it
 * calculates through the document, runs validation 206 on the apartado M data and only then
 * repaints and notifies the views.
 */
#include <pages/renta/ord011.h>

#include <pages/renta/ord011controllist.h>

#include <calc/bloquedatos100.h>
#include <core/crentadoc.h>
#include <core/cvalidador.h>

ORD011::ORD011() : CPaginaRenta(211, "ORD011", std::make_unique<ORD011ControlList>()) {}

int ORD011::OnCellChanged(int)
{
    Recalcula();
    return 1;
}

int ORD011::OnDetalleCambiado(int)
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

int ORD011::OnSeleccionCampo(int)
{
    Recalcula();
    return 0;
}
