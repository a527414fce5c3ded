/*
 * Sends cell edits and dialog changes through one routine that recalculates the document, notifies
 * the views, repaints and marks the declaration as modified.
 */
#include <pages/renta/ord014.h>

#include <pages/renta/ord014controllist.h>

#include <core/crentadoc.h>

ORD014::ORD014() : CPaginaRenta(214, "ORD014", std::make_unique<ORD014ControlList>()) {}

void ORD014::calculaYMarca()
{
    if (CRentaDoc* d = Renta())
        d->Calcula(1);
    ActualizaVistas(HINT_VALORES);
    RepintaValores();
    MarcaModificado();
}

int ORD014::OnCellChanged(int)
{
    calculaYMarca();
    return 1;
}

int ORD014::OnDetalleCambiado(int)
{
    calculaYMarca();
    return 0;
}
