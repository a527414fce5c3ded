/*
 * Connects an edit to its detail dialog: it adds the dots button and, on opening, gathers the
 * dialog's name, title, variant and holder set into a cell description for AbreDialogoDetalle. A
 * CDetalleEdit supplies these itself; for other edits they are parsed from the descriptor.
 */
#include <dialogs/base/ladodetalleregistro.h>

#include <controls/botonpuntos.h>
#include <controls/cdetalleedit.h>
#include <controls/controldescriptor.h>

#include <QToolButton>

LadoDetalleRegistro::LadoDetalleRegistro(AperturaDetalle apertura) : m_apertura(std::move(apertura)) {}

void LadoDetalleRegistro::AlCrear(CEditEx& edit)
{
    // A repeated call keeps the first button.
    if (m_boton)
        return;
    CEditEx* e = &edit;
    m_boton = CreaBotonPuntos(edit, [e] {
        if (auto* d = dynamic_cast<CDetalleEdit*>(e))
            d->AbreDetalle();
    });
}

int LadoDetalleRegistro::Abre(CEditEx& edit)
{
    ControlDescriptor* d = edit.descriptor();
    CeldaDetalle celda;
    if (auto* detalle = dynamic_cast<CDetalleEdit*>(&edit)) {
        celda.nombre = detalle->NombreDialogo;
        celda.titulo = detalle->TituloDialogo;
        celda.variante = detalle->Variante;
        celda.conjuntoTitulares = detalle->ConjuntoTitulares;
    } else if (d) {
        NombreDialogoCelda base;
        // The leading number of NombreVent, or 0 without one, is the variant handed to the parser
        // as its starting value.
        base.variante = std::atoi(d->NombreVent);
        const NombreDialogoCelda n = AnalizaNombreDialogo(d->NombreVent, base);
        celda.nombre = n.nombre;
        celda.titulo = d->TituloPantalla();
        celda.variante = n.variante;
        celda.conjuntoTitulares = n.conjuntoTitulares;
    }
    celda.enlace = d ? d->DatosEnlace : nullptr;
    celda.documento = d ? d->documento : nullptr;
    celda.padre = &edit;
    const int r = AbreDialogoDetalle(celda, m_apertura);
    // The focus returns to the edit whatever the dialog answered.
    edit.setFocus();
    return r;
}
