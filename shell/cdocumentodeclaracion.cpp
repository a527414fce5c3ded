/*
 * Joins one declaration, which knows nothing of windows, to the main window, its child frames and
 * the modal dialogs. Menu commands enter through handlers registered at construction and go mostly
 * to the declaration, which calls back here to show pages, ask questions or write status text. The
 * links to the program are optional functions, tested before use, so a missing one means the
 * action is skipped or a default is used. Printing and the data file share one record writer.
 * Closing deletes the object, so whatever must happen afterwards works on local copies.
 */
#include <shell/cdocumentodeclaracion.h>

#include <dialogs/base/cdlgasignacionsinmarcar.h>
#include <dialogs/base/cdlgavisoimpresion.h>
#include <dialogs/base/cdlgimprimiendo.h>
#include <dialogs/base/cdlgimprimir.h>
#include <dialogs/base/cdlginternet.h>
#include <dialogs/base/cdlgprogresointernet.h>
#include <dialogs/base/cirapaginadlg.h>
#include <output/cficherointernet100.h>
#include <output/cficherointernet714.h>
#include <output/cprevista.h>
#include <output/ctrabajoimpresion.h>
#include <platform/ui/cimpresora.h>

#include <core/c714doc.h>
#include <core/ccontexto.h>
#include <core/crentadoc.h>
#include <platform/base/cp1252.h>
#include <platform/ui/cframewnd.h>
#include <platform/ui/cmdichildwnd.h>
#include <platform/ui/cmdiframewnd.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/cstatusbar.h>
#include <platform/ui/cview.h>
#include <platform/ui/mensajes.h>
#include <platform/ui/servicios.h>
#include <shell/cdlgavisoserrores.h>
#include <shell/cdlgresumendeclaraciones.h>
#include <shell/textosnelvar.h>
#include <views/ccatalogopaginas.h>
#include <views/cchildframe.h>
#include <views/ckodalview.h>
#include <views/comandos.h>
#include <views/imarconelvar.h>

#include <QApplication>
#include <QMdiArea>

#include <algorithm>

namespace {

// Caption shared by the message boxes below, read again at each call.
std::string titulo() { return Recursos().Texto("2090", "Nelvar"); }

// Brings a view's child frame to the top.
void alFrente(CView* vista)
{
    // A view not placed in a frame has nothing to bring forward.
    CMDIChildWnd* marco = vista->GetParentFrame();
    if (!marco)
        return;
    if (QMdiArea* area = marco->mdiArea())
        area->setActiveSubWindow(marco);
    marco->raise();
}

}  // namespace

// Any form number other than 714 creates an income-tax declaration. The declaration receives
// `this` while the constructor is still running, and it must exist before the commands are
// registered, because their handlers capture its raw pointer.
CDocumentoDeclaracion::CDocumentoDeclaracion(CContexto& contexto, int formulario, Enlaces enlaces,
                                             IAsistenteFamiliar* asistente)
    : m_formulario(formulario), m_enlaces(std::move(enlaces))
{
    if (formulario == 714)
        m_declaracion = std::make_unique<C714Doc>(contexto, this);
    else
        m_declaracion = std::make_unique<CRentaDoc>(contexto, this, asistente);
    registraComandos();
    if (renta())
        registraComandosRenta();
}

CDocumentoDeclaracion::~CDocumentoDeclaracion()
{
    // The declaration goes first: it may still talk to its windows while it is destroyed.
    m_declaracion.reset();
    // Override cursors stack up in the application, so the ones this document pushed and did not
    // undo are popped here; otherwise the wait cursor would outlive it.
    while (m_esperas > 0)
        CursorEspera(false);
}

// The main window is asked for at each use and not stored, so callers have to allow for null every
// time.
CFrameWnd* CDocumentoDeclaracion::principal() const { return m_enlaces.principal ? m_enlaces.principal() : nullptr; }

CMDIFrameWnd* CDocumentoDeclaracion::marcoPrincipal() const { return dynamic_cast<CMDIFrameWnd*>(principal()); }

const EnlacesVista* CDocumentoDeclaracion::enlacesVista() const
{
    return m_enlaces.catalogo ? &m_enlaces.catalogo->enlaces() : nullptr;
}

// Null for form 714, so the result doubles as the test for an income-tax declaration.
CRentaDoc* CDocumentoDeclaracion::renta() const { return dynamic_cast<CRentaDoc*>(m_declaracion.get()); }

void CDocumentoDeclaracion::registraComandos()
{
    // The handlers keep this raw pointer. That holds because m_declaracion is set once in the
    // constructor and released only in the destructor.
    CKodalDoc* d = m_declaracion.get();
    // Save is there while the declaration holds changes, a new one included.
    ManejaComando(ID_FILE_SAVE, [d] { d->OnFileSave(); });
    ManejaEstado(ID_FILE_SAVE, [d](CCmdUI& ui) { ui.Enable(d->OnUpdateGuardar()); });
    // The document goes with its close: nothing of it is touched afterwards.
    ManejaComando(ID_FILE_CLOSE, [this] { OnCloseDocument(); });

    ManejaComando(ID_PAGINA_ANTERIOR, [d] { d->OnPaginaAnterior(); });
    ManejaComando(ID_PAGINA_PRIMERA, [d] { d->OnPrimeraPagina(); });
    ManejaComando(ID_PAGINA_SIGUIENTE, [d] { d->OnPaginaSiguiente(); });
    ManejaComando(ID_PAGINA_ULTIMA, [d] { d->OnUltimaPagina(); });
    ManejaEstado(ID_PAGINA_PRIMERA, [d](CCmdUI& ui) { ui.Enable(d->OnUpdateAtras()); });
    ManejaEstado(ID_PAGINA_ANTERIOR, [d](CCmdUI& ui) { ui.Enable(d->OnUpdateAtras()); });
    ManejaEstado(ID_PAGINA_SIGUIENTE, [d](CCmdUI& ui) { ui.Enable(d->OnUpdateSiguiente()); });
    ManejaEstado(ID_PAGINA_ULTIMA, [d](CCmdUI& ui) { ui.Enable(d->OnUpdateUltima()); });
    ManejaComando(ID_DIALOGO_IR_A_PAGINA, [this] { OnIrAPagina(); });
    // The context menu names the same dialog by another number.
    ManejaComando(ID_IR_A_PAGINA, [this] { OnIrAPagina(); });
    // The number goes to the navigation as typed: 80, 90 and 99 step to the next, previous and
    // last page, any other number no page has leaves the page as it is.
    ManejaComando(ID_PAGINA_ELEGIDA, [this, d] {
        // The number is read from the running dialog, so the command does nothing when it arrives
        // with no dialog open.
        if (m_dialogoIrAPagina)
            d->OnPaginaElegida(m_dialogoIrAPagina->m_numeroPagina);
    });

    auto desactivado = [](CCmdUI& ui) { ui.Enable(false); };
    // Import and export have only a state handler here, which keeps them disabled.
    ManejaEstado(ID_IMPORTAR, desactivado);
    ManejaEstado(ID_EXPORTAR, desactivado);
    ManejaComando(ID_ESTADO_DECLARACION, [d] { d->OnEstadoDeclaracion(); });
    ManejaComando(ID_PRESENTACION_TELEMATICA, [d] { d->OnPresentacionTelematica(); });
    ManejaEstado(ID_PRESENTACION_TELEMATICA, [d](CCmdUI& ui) { ui.Enable(d->cargada()); });
    // The bar toggle itself is the main frame's.
    ManejaEstado(ID_APARTADOS, [this](CCmdUI& ui) {
        ui.Enable(true);
        // With no link to the bar the item shows unchecked.
        ui.SetCheck(m_enlaces.barraApartadosVisible && m_enlaces.barraApartadosVisible());
    });
}

void CDocumentoDeclaracion::registraComandosRenta()
{
    CRentaDoc* r = renta();
    ManejaEstado(ID_MODELO_D100, [r](CCmdUI& ui) { ui.SetCheck(r->MarcaModeloD100()); });
    ManejaComando(ID_MODELO_D100, [r] { r->OnModeloD100(); });
    // Each row ties a command to its person number and to the method that shows that person, so
    // one loop registers both the order and its state.
    const struct {
        int id, persona;
        void (CRentaDoc::*orden)();
    } personas[] = {{ID_UNIDAD_FAMILIAR, 1, &CRentaDoc::OnUnidadFamiliar},
                    {ID_DECLARANTE, 2, &CRentaDoc::OnDeclarante},
                    {ID_CONYUGE, 3, &CRentaDoc::OnConyuge},
                    {ID_HIJO1, 4, &CRentaDoc::OnHijo1},
                    {ID_HIJO2, 5, &CRentaDoc::OnHijo2}};
    for (const auto& p : personas) {
        // The handlers outlive this local table, so they capture copies of the number and the
        // method pointer and not the reference `p`.
        const int persona = p.persona;
        const auto orden = p.orden;
        ManejaComando(p.id, [r, orden] { (r->*orden)(); });
        ManejaEstado(p.id, [r, persona](CCmdUI& ui) {
            ui.Enable(r->HabilitaVistaPersona(persona));
            // The declarant's mark depends on the mode being 2; the other entries ask
            // MarcaVistaPersona with their number.
            ui.SetCheck(persona == 2 ? r->modalidad() == 2 : r->MarcaVistaPersona(persona));
        });
    }
    ManejaComando(ID_DATOS_FAMILIARES, [r] { r->OnDatosFamiliares(); });
    ManejaComando(ID_RESUMEN_RESULTADOS, [r] { r->OnResumenResultados(); });
}

// The modified state is kept by the declaration; the document's question, setter and save prompt
// all forward to it so that there is one answer.
bool CDocumentoDeclaracion::IsModified() const { return m_declaracion->IsModified(); }

void CDocumentoDeclaracion::SetModifiedFlag(bool modificado) { m_declaracion->SetModifiedFlag(modificado); }

bool CDocumentoDeclaracion::SaveModified() { return m_declaracion->SaveModified(); }

void CDocumentoDeclaracion::RemoveView(CView* vista)
{
    // The destructor's reset() empties the pointer before it destroys the declaration, so a view
    // that leaves during that time finds null here and only the base list is updated.
    if (m_declaracion)
        m_declaracion->OlvidaVista(dynamic_cast<IVistaPagina*>(vista));
    CDocument::RemoveView(vista);
}

void CDocumentoDeclaracion::OnCloseDocument()
{
    // A new declaration still unsaved at this point loses its row on closing.
    const bool borrada = m_declaracion->cargada() && m_declaracion->nuevaDeclaracion() != 0;
    // The declaration can refuse to close; then the document, its windows and the callback are
    // left alone. `borrada` was worked out beforehand, since it describes the state before
    // closing.
    if (!m_declaracion->OnCloseDocument())
        return;
    // The callback is copied out because m_enlaces goes with the object. After the base call only
    // the two locals, `cerrada` and `borrada`, may be touched.
    auto cerrada = m_enlaces.cerrada;
    CDocument::OnCloseDocument();  // deletes this
    if (cerrada)
        cerrada(borrada);
}

void CDocumentoDeclaracion::OnIrAPagina()
{
    CIrAPaginaDlg dialogo(principal());
    // The dialog sends command ids through the same route as the menu, so its buttons reuse the
    // handlers registered above.
    dialogo.m_destino = [this](int id) {
        OnCmdMsg(id, nullptr);
        // The keys stay in the dialog: the page shown places its editor and names its field in the
        // status bar all the same.
        if (auto* vista = dynamic_cast<CKodalView*>(m_declaracion->vistaActual()))
            vista->PreparaEditor();
    };
    // The pointer is set before the modal loop so that the chosen-page command can read the
    // number, and cleared after it because the dialog lives on this stack frame.
    m_dialogoIrAPagina = &dialogo;
    dialogo.DoModal();
    m_dialogoIrAPagina = nullptr;
}

// ---- Windows of the declaration ----

IVistaPagina* CDocumentoDeclaracion::VistaActiva()
{
    CMDIFrameWnd* marco = marcoPrincipal();
    CMDIChildWnd* hijo = marco ? marco->MDIGetActive() : nullptr;
    CView* vista = hijo ? hijo->GetActiveView() : nullptr;
    // The active window may show another declaration; its view does not count. A view of this
    // document that is not a page gives null as well.
    if (!vista || vista->GetDocument() != this)
        return nullptr;
    return dynamic_cast<IVistaPagina*>(vista);
}

void CDocumentoDeclaracion::CierraMarcoSinPagina()
{
    CMDIFrameWnd* marco = marcoPrincipal();
    CMDIChildWnd* hijo = marco ? marco->MDIGetActive() : nullptr;
    // A draft whose preview is showing is not left behind: its Close ends the frame.
    if (auto* borrador = hijo ? dynamic_cast<CPrevista*>(hijo->GetActiveView()) : nullptr;
        borrador && borrador->vistaPrevia())
        return;
    // Only the active frame is considered, and it is closed only when it holds a view that is not
    // a page. A frame with no view yet is left alone.
    if (hijo && hijo->GetActiveView() && !dynamic_cast<IVistaPagina*>(hijo->GetActiveView()))
        hijo->DestroyWindow();
}

// Returns null, with no page shown, when there is no main window or catalogue, when the catalogue
// does not create the class, or when the page cannot be built. A class is shown in at most one
// view per document through this path: asking again raises the open one.
IVistaPagina* CDocumentoDeclaracion::MuestraVistaPagina(const std::string& clase)
{
    // An open view of the class comes to the top.
    for (CView* v : vistas())
        if (auto* pagina = dynamic_cast<IVistaPagina*>(v); pagina && pagina->NombreClase() == clase) {
            alFrente(v);
            return pagina;
        }
    CMDIFrameWnd* principal = marcoPrincipal();
    if (!principal || !m_enlaces.catalogo)
        return nullptr;
    CKodalView* vista = m_enlaces.catalogo->Crea(clase);
    if (!vista)
        return nullptr;
    // The first page of the declaration, or one beside a maximised page, opens maximised; one beside
    // a restored page opens restored.
    const CMDIChildWnd* activo = principal->MDIGetActive();
    // Worked out before AddView, since afterwards vistas() would no longer be empty for the first
    // page. With pages open, the active frame decides: restored gives restored, and no active
    // frame gives maximised.
    const bool maximizado = vistas().empty() || !activo || activo->isMaximized();
    auto* marco = new CChildFrame;
    // The view gets its frame, its document and its declaration before Create builds the page, so
    // all three are in place while the controls are loaded.
    marco->PonVista(vista);
    AddView(vista);
    vista->PonDocumento(m_declaracion.get());
    // A page whose control list cannot be loaded is not created. The frame joins the area with its
    // page built: the focus the area gives it then opens the editor on the first field.
    if (!vista->Create()) {
        marco->DestroyWindow();
        return nullptr;
    }
    principal->AnadeHijo(marco);
    if (!maximizado)
        marco->showNormal();
    vista->OnInitialUpdate();
    return vista;
}

void CDocumentoDeclaracion::CierraOtrasVentanas(IVistaPagina* conservar)
{
    // Works on a copy, because destroying a frame can take its view out of vistas() and upset a
    // loop over the live list.
    const std::vector<CView*> lista = vistas();
    // Views that are not pages cast to null. They are closed when `conservar` is a page, but
    // compare equal and stay when `conservar` is null.
    for (CView* v : lista)
        if (dynamic_cast<IVistaPagina*>(v) != conservar)
            if (CMDIChildWnd* marco = v->GetParentFrame())
                marco->DestroyWindow();
}

void CDocumentoDeclaracion::CierraVentanas()
{
    // A copy again, for the same reason as in CierraOtrasVentanas; here no view is spared.
    const std::vector<CView*> lista = vistas();
    for (CView* v : lista)
        if (CMDIChildWnd* marco = v->GetParentFrame())
            marco->DestroyWindow();
}

void CDocumentoDeclaracion::ActualizaVistas(long hint) { UpdateAllViews(nullptr, hint); }

int CDocumentoDeclaracion::PreguntaGuardar(const std::string& clave)
{
    std::string texto =
        Recursos().Texto("122", "La declaraci\xC3\xB3n de %s ha cambiado.\n\xC2\xBF Desea guardar los datos ?");
    // The key is held in Windows-1252 and the message is UTF-8, so it is converted before it
    // replaces the first %s. A resource text without the mark is shown as it is.
    if (const auto p = texto.find("%s"); p != std::string::npos)
        texto.replace(p, 2, cp1252::aUtf8(clave));
    switch (servicios::MessageBox(texto, titulo(), MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES:
            return RESPUESTA_SI;
        case IDNO:
            return RESPUESTA_NO;
        // Any answer other than yes or no counts as cancel, so an unexpected result never saves or
        // discards the changes by itself.
        default:
            return RESPUESTA_CANCELAR;
    }
}

void CDocumentoDeclaracion::AvisoCadena(int idCadena)
{
    servicios::MessageBox(Recursos().LoadString(idCadena), titulo(), MB_OK);
}

std::string CDocumentoDeclaracion::Cadena(int id, const std::string& defecto) const
{
    // Numbered strings are looked up by their number as text: id 122 becomes the key "122".
    return Recursos().Texto(std::to_string(id), defecto);
}

std::string CDocumentoDeclaracion::Texto(const std::string& clave, const std::string& defecto) const
{
    return Recursos().Texto(clave, defecto);
}

void CDocumentoDeclaracion::PonTextoPanel(int panel, const std::string& texto)
{
    // With no main window or no status bar the text is dropped without notice.
    if (CFrameWnd* m = principal())
        if (CStatusBar* e = m->barraEstado())
            e->SetPaneText(panel, texto);
}

void CDocumentoDeclaracion::VaciaTextoEstado()
{
    if (CFrameWnd* m = principal())
        m->SetMessageText("");
    // The person and the mode shown are the closing declaration's.
    PonTextoPanel(1, {});
    PonTextoPanel(2, {});
}

void CDocumentoDeclaracion::PonTipoDeclaracion(int base)
{
    // Calling an empty std::function throws, so this link and the ones below are tested first.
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
    if (m_enlaces.olvidaClaveReabrir)
        m_enlaces.olvidaClaveReabrir();
}

void CDocumentoDeclaracion::MuestraAvisosErrores()
{
    CKodalDoc* doc = declaracion();
    if (!doc)
        return;
    CDlgAvisosErrores dialogo(doc->contexto(), principal());
    dialogo.m_clave = std::string(doc->clave(), 50);
    dialogo.m_documento = doc;
    dialogo.m_marco = principal();
    // The dialog asks the assignment question through this callback, which opens it over the main
    // window and hands back the chosen option.
    dialogo.m_preguntaAsignacion = [this](int presentacion) { return PreguntaAsignacion(presentacion); };
    dialogo.DoModal();
}

int CDocumentoDeclaracion::ConfirmaAvisosErrores()
{
    CKodalDoc* doc = declaracion();
    CDlgAvisosErrores dialogo(doc->contexto(), principal());
    dialogo.m_clave = std::string(doc->clave(), 50);
    dialogo.m_documento = doc;
    dialogo.m_marco = principal();
    // Unlike MuestraAvisosErrores, this run marks the dialog as part of a filing and returns its
    // result for the caller to decide on.
    dialogo.m_presentacion = 1;
    dialogo.m_preguntaAsignacion = [this](int presentacion) { return PreguntaAsignacion(presentacion); };
    return dialogo.DoModal();
}

bool CDocumentoDeclaracion::PideFicheroInternet(std::string& nombre, int& papel)
{
    // `nombre` goes in as the proposed file name and comes out as the chosen one. On cancel
    // neither argument is changed.
    CDlgInternet dialogo(principal());
    dialogo.Carpeta = m_declaracion->contexto().DirBDRed;
    dialogo.NombreFichero = nombre;
    dialogo.PapelDisponible = m_declaracion->ImpresionDisponible();
    if (dialogo.DoModal() != IDOK)
        return false;
    nombre = dialogo.DameFichero();
    papel = dialogo.Papel;
    return true;
}

int CDocumentoDeclaracion::GrabaFicheroInternet(const std::string& nombre) { return EscribeRegistros(nombre); }

// `registros` chooses the destination: when given, the records go into that string and `nombre` is
// not used; when null, they go to the file. Only a result of 1 means they were written.
int CDocumentoDeclaracion::EscribeRegistros(const std::string& nombre, std::string* registros)
{
    std::unique_ptr<CFicheroInternet> escritor;
    if (m_formulario == 714)
        escritor = std::make_unique<CFicheroInternet714>(*m_declaracion);
    else
        escritor = std::make_unique<CFicheroInternet100>(*m_declaracion);
    CDlgProgresoInternet progreso(principal());
    progreso.Create();
    const int r =
        registros ? escritor->GrabaRegistros(*registros, &progreso) : escritor->GrabaFichero(nombre, 0, &progreso);
    // The progress window is closed before any failure message, so the two do not overlap.
    progreso.EndDialog(IDCANCEL);
    // A print says nothing of its records' Cancel; a file not written (cancelled too) is said.
    if (r != 1 && !(registros && escritor->Cancelada()))
        AvisoTexto(Recursos().Texto("73", "Error al crear el fichero de  Internet") + "\n\n" + escritor->Error());
    return r;
}

// Runs in fixed order: the print dialog, the page records, the printed texts, the job, then the
// outcome message. Returns -1 when the dialog is cancelled, ImpresionSinRegistros when the records
// could not be written, and otherwise the job's own result.
int CDocumentoDeclaracion::ImprimeDeclaracion(const DatosImpresion& datos)
{
    CContexto& contexto = m_declaracion->contexto();
    CDlgImprimir dialogo(principal());
    // The folder and the name are joined with no separator, so DirBDRed has to end in one.
    dialogo.FicheroPdf = contexto.DirBDRed + cp1252::aUtf8(m_declaracion->claveSinBlancos()) + ".pdf";
    // The PDF printer goes first in the list, before those the system offers.
    dialogo.Impresoras.push_back(ImpresoraPdf(dialogo.FicheroPdf));
    for (DescripcionImpresora& d : servicios::dialogos().Impresoras())
        dialogo.Impresoras.push_back(std::move(d));
    // When the application has no printer chosen, an empty description is passed on to the dialog.
    if (m_enlaces.impresora)
        dialogo.Impresora = m_enlaces.impresora().value_or(DescripcionImpresora{});
    dialogo.Maximo = dialogo.Hasta = datos.ultimaPagina;
    dialogo.PermiteCopia = datos.copiaPapel ? 0 : 1;
    dialogo.YaImpresa = datos.yaImpresa;
    if (dialogo.DoModal() != IDOK)
        return -1;

    CTrabajoImpresion trabajo;
    // A range typed by hand that covers everything counts as the whole form. With Maximo 14,
    // choosing Minimo to 14 prints pages 0 to 16 on form 100, while 3 to 5 prints just those.
    const bool todo = !dialogo.RangoPaginas || (dialogo.Desde == dialogo.Minimo && dialogo.Hasta == dialogo.Maximo);
    if (m_formulario == 714) {
        trabajo.PonRangoPaginas(dialogo.Desde, dialogo.Hasta);
    } else {
        // The whole form also prints the identification sheet (page 0) and the receipts (15 and 16).
        trabajo.PonRangoPaginas(todo ? 0 : dialogo.Desde, todo ? 16 : dialogo.Hasta);
    }
    trabajo.RangoElegido = todo ? 0 : 1;
    trabajo.CopiaAdicional = dialogo.CopiaAdicional;
    trabajo.LetraIdioma = contexto.LetraIdioma();

    // The page records hold taxpayer data: they stay in memory.
    std::string registros;
    // EscribeRegistros has already told the user of a failure, so nothing more is said here.
    if (EscribeRegistros({}, &registros) != 1)
        return ImpresionSinRegistros;

    // Writing the records ran every page's rules (the result page settles its payment options):
    // the texts come from the declaration as printed.
    trabajo.PonDatos(m_declaracion->DatosParaImprimir());

    CImpresora impresora(dialogo.Impresora);
    CDlgImprimiendo progreso(principal());
    const int r = trabajo.ImprimeRegistros(contexto, registros, impresora,
                                           cp1252::aUtf8(m_declaracion->claveSinBlancos()), &progreso);
    progreso.EndDialog(IDCANCEL);
    // Noted in the log whatever the outcome, with the result code at the end, so cancelled and
    // failed prints leave a line too.
    contexto.Anota("Imprime", "impresi\xC3\xB3n de " + cp1252::aUtf8(m_declaracion->claveSinBlancos()) + " en " +
                                  dialogo.Impresora.nombre + ": " + std::to_string(r));
    if (r == CTrabajoImpresion::IMPRESO) {
        CDlgAvisoImpresion(m_formulario, principal()).DoModal();
        return r;
    }
    // Two outcomes pass in silence: a cancelled print, and a missing printer for which the job
    // gives no error text. With an error text, the missing printer is reported like any other
    // failure.
    if (r != CTrabajoImpresion::CANCELADO && !(r == CTrabajoImpresion::SIN_IMPRESORA && trabajo.Error.empty())) {
        // The job's own explanation is preferred. Without one, the code picks the text: missing
        // image, data that does not fit, and for any remaining code an unreadable design.
        std::string porque = trabajo.Error;
        if (porque.empty())
            porque = r == CTrabajoImpresion::FALLO_IMAGEN
                         ? Recursos().Texto("texto:impresion-sin-imagen",
                                            "Falta la imagen de una p\xC3\xA1gina del impreso.")
                     : r == CTrabajoImpresion::FALLO_CORTE
                         ? Recursos().Texto("texto:impresion-no-cabe",
                                            "Los datos de una p\xC3\xA1gina no caben en su dise\xC3\xB1o.")
                         : Recursos().Texto("texto:impresion-sin-diseno",
                                            "No se puede leer el dise\xC3\xB1o de una p\xC3\xA1gina.");
        // %1 takes the result code and %2 the cause. In the default text the d after \xB3 is
        // written \x64, because a plain d would be read as one more hexadecimal digit of the
        // escape.
        AvisoTexto(Recursos().Texto("texto:impresion-fallida",
                                    "No se ha impreso la declaraci\xC3\xB3n (c\xC3\xB3\x64igo %1). %2 Compruebe la "
                                    "instalaci\xC3\xB3n del programa y vuelva a imprimir.",
                                    {std::to_string(r), porque}));
    }
    return r;
}

void CDocumentoDeclaracion::AvisoTexto(const std::string& texto)
{
    servicios::MessageBox(texto, titulo(), MB_OK | MB_ICONEXCLAMATION);
}

int CDocumentoDeclaracion::PreguntaAsignacion(int presentacion)
{
    CDlgAsignacionSinMarcar dialogo(principal());
    dialogo.m_telematico = presentacion;
    // The answer is read from m_opcion and not from DoModal, so a dialog closed without setting it
    // returns 0.
    dialogo.m_opcion = 0;
    dialogo.DoModal();
    return dialogo.m_opcion;
}

void CDocumentoDeclaracion::MuestraResumenResultados()
{
    // On form 714 there is no summary and the call does nothing.
    if (auto* r = renta())
        CDlgResumenDeclaraciones(r, principal()).DoModal();
}

void CDocumentoDeclaracion::IrAPagina(int pagina, int campo)
{
    // The message is queued, so this returns before the page changes and the main window moves
    // once it gets back to its event loop. The page travels in the first parameter and the field
    // in the second.
    if (QObject* marco = principal())
        PostMessage(marco, WM_IRAPAGINACAMPO, static_cast<uintptr_t>(pagina), campo);
}

void CDocumentoDeclaracion::CursorEspera(bool espera)
{
    if (!qApp)
        return;
    // Each true pushes one cursor and each false pops one, so nested waits need as many ends as
    // starts: after two starts, the first end still leaves the wait cursor. A surplus end is
    // ignored, which keeps this document from popping a cursor set elsewhere.
    if (espera) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++m_esperas;
    } else if (m_esperas > 0) {
        QApplication::restoreOverrideCursor();
        --m_esperas;
    }
}

// ---- Page navigation (message 1035) ----

int CDocumentoDeclaracion::NumeroPaginas() { return int(m_declaracion->listaPaginas().size()); }

bool CDocumentoDeclaracion::MuestraPagina(int indice, int campo)
{
    // `indice` is a zero-based position in the page list, not a page number: with 12 pages, 0 to
    // 11 are accepted and -1 or 12 returns false. The list entry is what the declaration is asked
    // to show.
    const auto& paginas = m_declaracion->listaPaginas();
    if (indice < 0 || indice >= int(paginas.size()))
        return false;
    return m_declaracion->MuestraPagina(paginas[std::size_t(indice)], campo, 0) != 0;
}

void CDocumentoDeclaracion::PonPaginaActual(int indice) { m_declaracion->PonPaginaActual(indice); }

bool CDocumentoDeclaracion::IrACampo(int campo)
{
    // False tells the caller that no page is shown; true means the request was passed on, not that
    // the field exists.
    IVistaPagina* vista = m_declaracion->vistaActual();
    if (!vista)
        return false;
    vista->IrACampo(campo);
    return true;
}

int CDocumentoDeclaracion::TipoDeclaracion() { return m_declaracion->tipo(); }

void CDocumentoDeclaracion::EditaDatosFamiliares()
{
    // Family data belong to the income-tax form, so form 714 ignores the request.
    if (CRentaDoc* r = renta())
        r->EditaDatosFamiliares(0);
}

void CDocumentoDeclaracion::ActualizaBarraEstado()
{
    // The same holds here: only an income-tax declaration refreshes the bar through this call.
    if (CRentaDoc* r = renta())
        r->ActualizaBarraEstado(0);
}
