/*
 * Gives the wealth-tax pages their shared view behaviour over the document's data block. An edited
 * cell is matched against the page's sections; the matching section runs its calculation step, and
 * the document's closing calculation and a redraw follow. The sections come from a definition
 * entry or from a subclass that overrides Secciones. Bloque yields the raw bytes for reading and
 * for the steps, while Escribe and Rellena change them through the document.
 */
#include <pages/patrimonio/paginapatrimonio.h>

#include <pages/patrimonio/listapatrimonio.h>

#include <calc/bloquedatos714.h>
#include <controls/ceditex.h>
#include <core/c714doc.h>
#include <core/ccontexto.h>
#include <core/cmensajedlg.h>
#include <platform/ui/constantes.h>
#include <views/controldescriptor.h>

CPaginaPatrimonio::CPaginaPatrimonio(int numero, std::string nombre, std::unique_ptr<ListaPatrimonio> lista)
    : m_numero(numero), m_nombre(std::move(nombre))
{
    PonListaControles(std::move(lista));
}

// Keeps the address of the definition, not a copy, so the entry must outlive the page.
CPaginaPatrimonio::CPaginaPatrimonio(const DefinicionPaginaPatrimonio& definicion)
    : m_definicion(&definicion), m_numero(definicion.numero), m_nombre(definicion.nombre)
{
    PonListaControles(std::make_unique<ListaPatrimonio>(&definicion));
}

CPaginaPatrimonio::~CPaginaPatrimonio() = default;

std::span<const SeccionPatrimonio> CPaginaPatrimonio::Secciones() const
{
    // Without a definition the span is empty, so OnCellChanged re-totals nothing unless a subclass
    // supplies its own sections.
    return m_definicion ? m_definicion->secciones : std::span<const SeccionPatrimonio>{};
}

ListaPatrimonio* CPaginaPatrimonio::Lista() const { return static_cast<ListaPatrimonio*>(ListaControles()); }

unsigned char* CPaginaPatrimonio::Bloque() const
{
    C714Doc* d = GetDocument();
    return d ? d->Bloque() : nullptr;
}

void CPaginaPatrimonio::TotalizaSeccion(const SeccionPatrimonio& s)
{
    unsigned char* b = Bloque();
    if (!b)
        return;
    unsigned char* resultados = b + ResultadosPatrimonio::Posicion.offset;
    s.paso(b + s.registro, -1, resultados);
    s.paso(b + s.registro, 0, resultados);
}

void CPaginaPatrimonio::CierraCalculo()
{
    if (C714Doc* d = GetDocument())
        d->Calcula(0);
    RepintaValores();
}

int CPaginaPatrimonio::OnCellChanged(int campo)
{
    // The definition's hook may answer with another field number, and the section look-up below
    // uses that one.
    if (m_definicion && m_definicion->alCambiar && Lista())
        campo = m_definicion->alCambiar(*Lista(), campo);
    // The first section that accepts the field ends the search, so sections must not share trigger
    // cells.
    for (const SeccionPatrimonio& s : Secciones())
        if (s.disparaCon(campo)) {
            TotalizaSeccion(s);
            CierraCalculo();
            return 1;
        }
    return 1;
}

int CPaginaPatrimonio::Muestra(const char* clave, int icono, const char* extra)
{
    // With no document there is nobody to ask, and the caller gets the accept button as the
    // answer.
    return m_pDocumento ? m_pDocumento->contexto().mensajes().Muestra(clave, icono, extra) : BOTON_ACEPTAR;
}

// Dereferences the document without a null test, so call it only while one is attached.
CValidador& CPaginaPatrimonio::Validador() { return m_pDocumento->validador(); }

void CPaginaPatrimonio::Escribe(std::size_t offset, const void* datos, std::size_t n)
{
    if (m_pDocumento)
        m_pDocumento->EscribeBloque(offset, datos, n);
}

void CPaginaPatrimonio::Rellena(std::size_t offset, unsigned char valor, std::size_t n)
{
    if (m_pDocumento)
        m_pDocumento->RellenaBloque(offset, valor, n);
}

void CPaginaPatrimonio::MarcaIdentificacionCambiada()
{
    if (m_pDocumento)
        m_pDocumento->PonIdentificacionCambiada(1);
}

int CPaginaPatrimonio::OnHelpHitTest(QPoint punto)
{
    const int i = CampoEn(punto);
    if (i >= 0)
        ActivaCampo(i);
    // Read after ActivaCampo, so the help follows the field just pointed at; a point outside the
    // fields keeps the one already being edited.
    const int actual = campoActual();
    if (m_definicion && m_definicion->ayuda != 0)
        return m_definicion->ayuda;
    const ControlDescriptor* d = editor() && actual >= 0 ? DameControl(actual) : nullptr;
    return d ? d->NumeroDeCo : 1;
}

intptr_t CPaginaPatrimonio::WindowProc(unsigned mensaje, uintptr_t wParam, intptr_t lParam)
{
    // The low 16 bits of lParam are x and the next 16 are y: 0x00320064 gives x = 100 and y = 50.
    if (mensaje == WM_HELPHITTEST)
        return OnHelpHitTest(QPoint(static_cast<int>(lParam & 0xFFFF), static_cast<int>((lParam >> 16) & 0xFFFF)));
    return C714Vista::WindowProc(mensaje, wParam, lParam);
}
