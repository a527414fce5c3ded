/*
 * Ties an income-tax page view to its document. An accepted cell, a choice or a stored detail goes
 * through reacciona, which calculates, refreshes and marks as the page's definition orders; a view
 * built without a definition hands these events to CRentaVista. Help requests arrive through
 * WindowProc and move the editor before the help number is read.
 */
#include <pages/paginarenta.h>

#include <pages/listarenta.h>

#include <calc/bloquedatos100.h>
#include <controls/ceditex.h>
#include <core/ccontexto.h>
#include <core/cmensajedlg.h>
#include <core/crentadoc.h>
#include <core/cvalidador.h>
#include <platform/ui/constantes.h>
#include <platform/ui/mensajes.h>
#include <views/controldescriptor.h>

CPaginaRenta::CPaginaRenta(int numero, std::string nombre, std::unique_ptr<ListaRenta> lista)
    : m_numero(numero), m_nombre(std::move(nombre))
{
    PonListaControles(std::move(lista));
}

CPaginaRenta::CPaginaRenta(const DefinicionPaginaRenta& definicion)
    : m_definicion(&definicion), m_numero(definicion.numero), m_nombre(definicion.nombre)
{
    PonListaControles(std::make_unique<ListaRenta>(&definicion));
}

CPaginaRenta::~CPaginaRenta() = default;

void CPaginaRenta::reacciona(Reaccion reaccion)
{
    switch (reaccion) {
        case Reaccion::Ninguna:
            return;
        case Reaccion::Calcula:
            Recalcula();
            return;
        case Reaccion::CalculaYMarca:
            Recalcula();
            MarcaModificado();
            return;
        // The check has to follow the calculation to see the new values in the block. The redraw
        // comes before the update of the views here, the reverse of Recalcula.
        case Reaccion::CalculaYValidaDeducciones:
            Calcula();
            if (unsigned char* b = Bloque())
                Validador().Valida(206, b + DatosApartadoM::Posicion.offset);
            RepintaValores();
            ActualizaVistas(HINT_VALORES);
            MarcaModificado();
            return;
    }
}

void CPaginaRenta::ActualizaDatos()
{
    CRentaVista::ActualizaDatos();
    if (!m_definicion || !m_definicion->editorSoloEnEditables)
        return;
    // A nonzero answer ends the work; the steps below are for when no field could be activated.
    if (ActivaCampo())
        return;
    // A pending target field is dropped and activation is tried once more without it. The editor
    // is not destroyed on this path, whatever the second try answers.
    if (m_campoDestino >= 0) {
        m_campoDestino = -1;
        ActivaCampo();
        return;
    }
    // A single editable cell is enough to keep the editor. A page with no cells at all also
    // reaches DestruyeEditor.
    for (int i = 0; i < DameNumControles(); ++i)
        if (!DameControl(i)->SoloLectur)
            return;
    DestruyeEditor();
}

int CPaginaRenta::OnCellChanged(int campo)
{
    if (!m_definicion)
        return CRentaVista::OnCellChanged(campo);
    reacciona(m_definicion->alCambiar);
    return 1;
}

int CPaginaRenta::OnSeleccionCampo(int campo)
{
    if (!m_definicion)
        return CRentaVista::OnSeleccionCampo(campo);
    reacciona(m_definicion->alElegir);
    return 0;
}

int CPaginaRenta::OnDetalleCambiado(int campo)
{
    if (!m_definicion)
        return CRentaVista::OnDetalleCambiado(campo);
    reacciona(m_definicion->alDetalle);
    return 0;
}

// The unchecked cast relies on both constructors installing a ListaRenta; a list of another type
// put in later would break it.
ListaRenta* CPaginaRenta::Lista() const { return static_cast<ListaRenta*>(ListaControles()); }

CRentaDoc* CPaginaRenta::Renta() const { return dynamic_cast<CRentaDoc*>(m_pDocumento); }

unsigned char* CPaginaRenta::Bloque() const
{
    CRentaDoc* d = Renta();
    return d ? d->Bloque() : nullptr;
}

void CPaginaRenta::Calcula()
{
    if (CRentaDoc* d = Renta())
        d->Calcula(1);
}

void CPaginaRenta::Recalcula()
{
    Calcula();
    ActualizaVistas(HINT_VALORES);
    RepintaValores();
}

void CPaginaRenta::Refresca()
{
    RepintaValores();
    ActualizaVistas(HINT_VALORES);
}

void CPaginaRenta::MarcaModificado()
{
    if (m_pDocumento)
        m_pDocumento->SetModifiedFlag(true);
}

// Without a document nothing is shown and the answer is BOTON_ACEPTAR, so the caller goes on as if
// the message had been accepted.
int CPaginaRenta::Muestra(const char* clave, int icono)
{
    return m_pDocumento ? m_pDocumento->contexto().mensajes().Muestra(clave, icono) : BOTON_ACEPTAR;
}

// Requires a document. reacciona meets this by calling it only after Bloque() answered non-null.
CValidador& CPaginaRenta::Validador() { return m_pDocumento->validador(); }

void CPaginaRenta::Escribe(std::size_t offset, const void* datos, std::size_t n)
{
    if (m_pDocumento)
        m_pDocumento->EscribeBloque(offset, datos, n);
}

void CPaginaRenta::PostaMensaje(unsigned mensaje, uintptr_t wParam, intptr_t lParam)
{
    PostMessage(this, mensaje, wParam, lParam);
}

int CPaginaRenta::OnHelpHitTest(QPoint punto)
{
    const AyudaPagina modo = m_definicion ? m_definicion->modoAyuda : AyudaPagina::DelCampo;
    if (modo == AyudaPagina::Ninguna)
        return 0;
    const int i = CampoEn(punto);
    if (modo == AyudaPagina::DelCampoOPagina) {
        if (i >= 0)
            ActivaCampo(i);
        const int actual = campoActual();
        // The current field is read again after the activation because it may not be the one under
        // the point; the help number follows the current field.
        const ControlDescriptor* d = i >= 0 && m_pEditor && actual >= 0 ? DameControl(actual) : nullptr;
        // m_definicion cannot be null here: without a definition the mode is DelCampo.
        return d ? d->NumeroDeCo : m_definicion->ayuda;
    }
    if (i < 0)
        return 0;
    ActivaCampo(i);
    const int actual = campoActual();
    const ControlDescriptor* d = actual >= 0 ? DameControl(actual) : nullptr;
    return d ? d->NumeroDeCo : 0;
}

intptr_t CPaginaRenta::WindowProc(unsigned mensaje, uintptr_t wParam, intptr_t lParam)
{
    // The point is packed in lParam, x in the low 16 bits and y in the next 16: 0x00140064 gives x
    // = 100 and y = 20.
    if (mensaje == WM_HELPHITTEST)
        return OnHelpHitTest(QPoint(static_cast<int>(lParam & 0xFFFF), static_cast<int>((lParam >> 16) & 0xFFFF)));
    return CRentaVista::WindowProc(mensaje, wParam, lParam);
}
