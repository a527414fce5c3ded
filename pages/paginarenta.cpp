#include <pages/paginarenta.h>

#include <pages/listarenta.h>

#include <core/ccontexto.h>
#include <core/cmensajedlg.h>
#include <core/crentadoc.h>
#include <platform/ui/constantes.h>
#include <platform/ui/mensajes.h>
#include <views/controldescriptor.h>

CPaginaRenta::CPaginaRenta(int numero, std::string nombre, std::unique_ptr<ListaRenta> lista)
    : m_numero(numero), m_nombre(std::move(nombre))
{
    PonListaControles(std::move(lista));
}

CPaginaRenta::~CPaginaRenta() = default;

ListaRenta* CPaginaRenta::Lista() const { return static_cast<ListaRenta*>(ListaControles()); }

CRentaDoc* CPaginaRenta::Renta() const { return dynamic_cast<CRentaDoc*>(m_pDocumento); }

unsigned char* CPaginaRenta::Bloque() const
{
    CRentaDoc* d = Renta();
    return d ? d->Bloque() : nullptr;
}

void CPaginaRenta::Recalcula()
{
    if (CRentaDoc* d = Renta())
        d->Calcula(1);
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

int CPaginaRenta::Muestra(const char* clave, int icono)
{
    return m_pDocumento ? m_pDocumento->contexto().mensajes().Muestra(clave, icono) : BOTON_ACEPTAR;
}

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
    const int i = CampoEn(punto);
    if (i < 0)
        return 0;
    ActivaCampo(i);
    const int actual = campoActual();
    const ControlDescriptor* d = actual >= 0 ? DameControl(actual) : nullptr;
    return d ? d->NumeroDeCo : 0;
}

intptr_t CPaginaRenta::WindowProc(unsigned mensaje, uintptr_t wParam, intptr_t lParam)
{
    if (mensaje == WM_HELPHITTEST)
        return OnHelpHitTest(QPoint(static_cast<int>(lParam & 0xFFFF), static_cast<int>((lParam >> 16) & 0xFFFF)));
    return CRentaVista::WindowProc(mensaje, wParam, lParam);
}
