/*
 * Builds the dialog for a registry entry from a table of creators: the first row with a definition
 * and the entry's number wins, its definition is made for the given holder set, and no match gives
 * null.
 */
#include <dialogs/base/aperturadetalle.h>

#include <dialogs/base/registrodialogos.h>

std::unique_ptr<CDialogoDeclarado> CreaDialogoDeTabla(std::span<const CreadorDialogo> tabla,
                                                      const EntradaRegistro& entrada, QWidget* padre,
                                                      int conjuntoTitulares)
{
    for (const CreadorDialogo& c : tabla)
        if (c.definicion && c.numero == entrada.numero) {
            auto d = std::make_unique<CDialogoDeclarado>(c.definicion(conjuntoTitulares), padre);
            d->ConjuntoTitulares = conjuntoTitulares;
            return d;
        }
    return nullptr;
}
