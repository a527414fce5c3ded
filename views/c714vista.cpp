/*
 * Loads, reads and paints the pages of form 714 on top of CKodalView, borrowing the static helpers
 * of CRentaVista for the control list, the check marks and the fields. DesregistraCasillasB needs
 * the list still alive, because it finds the entries to remove by walking its 'B' cells.
 */
#include <views/c714vista.h>

#include <controls/controldescriptor.h>
#include <views/crentavista.h>
#include <views/pagecontrollist.h>

#include <core/c714doc.h>

C714Vista::C714Vista(QWidget* padre) : CKodalView(padre) {}

C714Vista::~C714Vista() = default;

// Null when there is no document or it belongs to another form.
C714Doc* C714Vista::GetDocument() const { return dynamic_cast<C714Doc*>(m_pDocumento); }

int C714Vista::CargaPagina()
{
    const int r = CKodalView::CargaPagina();
    if (!r)
        return 0;  // no document
    // The result is held back so that the marks are registered even if this fails.
    const int cargada = CRentaVista::CargaLista(m_pListaControles.get(), this);
    CRentaVista::RegistraCasillasB(m_pListaControles.get(), this);
    return cargada ? r : 0;
}

void C714Vista::DesregistraCasillasB(PageControlList* lista, CKodalView* vista)
{
    GruposMarcas* grupos = vista ? vista->gruposMarcasRegistrados() : nullptr;
    if (!lista || !grupos)
        return;
    for (int i = 0; i < lista->GetSize(); ++i) {
        const ControlDescriptor* d = lista->GetAt(i);
        // Group, number and view together identify the entry.
        if (d->Tipo() == 'B')
            grupos->Quita(d->grupoMarca, d->IndNumero, vista);
    }
}

int C714Vista::CreaControlesPagina()
{
    for (int i = 0; i < DameNumControles(); ++i)
        DameControl(i)->ReadValue();
    return 1;
}

void C714Vista::ControlesListos()
{
    if (m_pListaControles)
        m_pListaControles->ControlsReady(1);
}

int C714Vista::PintaValores(CDC* dc, int scrollX, int scrollY)
{
    return CRentaVista::PintaCampos(m_pListaControles.get(), dc, scrollX, scrollY, m_campoActual, false);
}
