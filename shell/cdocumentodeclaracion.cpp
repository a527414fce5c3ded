#include <shell/cdocumentodeclaracion.h>

#include <dialogs/base/cdlgasignacionsinmarcar.h>

#include <core/c714doc.h>
#include <core/crentadoc.h>
#include <platform/base/cp1252.h>
#include <platform/ui/cframewnd.h>
#include <platform/ui/cmdichildwnd.h>
#include <platform/ui/cmdiframewnd.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/cstatusbar.h>
#include <platform/ui/cview.h>
#include <platform/ui/cwinapp.h>
#include <platform/ui/mensajes.h>
#include <platform/ui/servicios.h>
#include <shell/cdlgavisoserrores.h>
#include <shell/cdlgresumendeclaraciones.h>
#include <shell/crentaapp.h>
#include <views/imarconelvar.h>

#include <QApplication>

namespace {

std::string titulo() { return CRecursos::Texto("2090", "Nelvar"); }

}  // namespace

CDocumentoDeclaracion::CDocumentoDeclaracion(CContexto& contexto, int formulario, Enlaces enlaces,
                                             IAsistenteFamiliar* asistente)
    : m_formulario(formulario), m_enlaces(std::move(enlaces))
{
    if (formulario == 714)
        m_declaracion = std::make_unique<C714Doc>(contexto, this);
    else
        m_declaracion = std::make_unique<CRentaDoc>(contexto, this, asistente);
}

CDocumentoDeclaracion::~CDocumentoDeclaracion()
{
    // The declaration goes first: it may still talk to its windows while it is destroyed.
    m_declaracion.reset();
    while (m_esperas > 0)
        CursorEspera(false);
}

bool CDocumentoDeclaracion::IsModified() const { return m_declaracion->IsModified(); }

void CDocumentoDeclaracion::SetModifiedFlag(bool modificado) { m_declaracion->SetModifiedFlag(modificado); }

bool CDocumentoDeclaracion::SaveModified() { return m_declaracion->SaveModified(); }

void CDocumentoDeclaracion::OnCloseDocument()
{
    // A new declaration still unsaved at this point loses its row on closing.
    const bool borrada = m_declaracion->cargada() && m_declaracion->nuevaDeclaracion() != 0;
    if (!m_declaracion->OnCloseDocument())
        return;
    auto cerrada = m_enlaces.cerrada;
    CDocument::OnCloseDocument();  // deletes this
    if (cerrada)
        cerrada(borrada);
}

IVistaPagina* CDocumentoDeclaracion::VistaActiva()
{
    auto* marco = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    CMDIChildWnd* hijo = marco ? marco->MDIGetActive() : nullptr;
    CView* vista = hijo ? hijo->GetActiveView() : nullptr;
    if (!vista || vista->GetDocument() != this)
        return nullptr;
    return dynamic_cast<IVistaPagina*>(vista);
}

void CDocumentoDeclaracion::ActualizaVistas(long hint) { UpdateAllViews(nullptr, hint); }

int CDocumentoDeclaracion::PreguntaGuardar(const std::string& clave)
{
    std::string texto =
        CRecursos::Texto("122", "La declaraci\xC3\xB3n de %s ha cambiado.\n\xC2\xBF Desea guardar los datos ?");
    if (const auto p = texto.find("%s"); p != std::string::npos)
        texto.replace(p, 2, cp1252::aUtf8(clave));
    switch (servicios::MessageBox(texto, titulo(), MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES:
            return RESPUESTA_SI;
        case IDNO:
            return RESPUESTA_NO;
        default:
            return RESPUESTA_CANCELAR;
    }
}

void CDocumentoDeclaracion::AvisoCadena(int idCadena)
{
    servicios::MessageBox(CRecursos::LoadString(idCadena), titulo(), MB_OK);
}

std::string CDocumentoDeclaracion::Cadena(int id, const std::string& defecto) const
{
    return CRecursos::Texto(std::to_string(id), defecto);
}

void CDocumentoDeclaracion::PonTextoPanel(int panel, const std::string& texto)
{
    if (CFrameWnd* m = AfxGetMainWnd())
        if (CStatusBar* e = m->barraEstado())
            e->SetPaneText(panel, texto);
}

void CDocumentoDeclaracion::VaciaTextoEstado()
{
    if (CFrameWnd* m = AfxGetMainWnd())
        m->SetMessageText("");
}

void CDocumentoDeclaracion::PonTipoDeclaracion(int base)
{
    if (m_enlaces.muestraBarraApartados)
        m_enlaces.muestraBarraApartados(base);
}

void CDocumentoDeclaracion::OcultaBarraApartados()
{
    if (m_enlaces.ocultaBarraApartados)
        m_enlaces.ocultaBarraApartados();
}

void CDocumentoDeclaracion::OlvidaClaveReabrir()
{
    if (auto* app = dynamic_cast<CRentaApp*>(CWinApp::instancia()))
        app->m_claveReabrir.clear();
}

void CDocumentoDeclaracion::MuestraAvisosErrores()
{
    CKodalDoc* doc = declaracion();
    if (!doc)
        return;
    CDlgAvisosErrores dialogo(doc->contexto(), AfxGetMainWnd());
    dialogo.m_clave = std::string(doc->clave(), 50);
    dialogo.m_documento = doc;
    dialogo.m_preguntaAsignacion = [this](int presentacion) { return PreguntaAsignacion(presentacion); };
    dialogo.DoModal();
}

int CDocumentoDeclaracion::PreguntaAsignacion(int presentacion)
{
    CDlgAsignacionSinMarcar dialogo(AfxGetMainWnd());
    dialogo.m_telematico = presentacion;
    dialogo.m_opcion = 0;
    dialogo.DoModal();
    return dialogo.m_opcion;
}

void CDocumentoDeclaracion::MuestraResumenResultados()
{
    if (auto* renta = dynamic_cast<CRentaDoc*>(declaracion()))
        CDlgResumenDeclaraciones(renta, AfxGetMainWnd()).DoModal();
}

void CDocumentoDeclaracion::IrAPagina(int pagina, int campo)
{
    if (QObject* marco = AfxGetMainWnd())
        PostMessage(marco, WM_IRAPAGINACAMPO, static_cast<uintptr_t>(pagina), campo);
}

void CDocumentoDeclaracion::CursorEspera(bool espera)
{
    if (!qApp)
        return;
    if (espera) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++m_esperas;
    } else if (m_esperas > 0) {
        QApplication::restoreOverrideCursor();
        --m_esperas;
    }
}
