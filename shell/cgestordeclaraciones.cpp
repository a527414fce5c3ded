/*
 * Carries a declaration from the choice in the index to an open document with its title, menu and
 * sections bar, and back to a closed one. A choice first closes what is open, then picks a
 * template by type name, which makes the document through a factory lambda set up in the
 * constructor. Documents report back through a set of callbacks that all point to this manager, so
 * it has to outlive them. Which declaration is open is not stored: each query asks the templates
 * again.
 */
#include <shell/cgestordeclaraciones.h>

#include <core/c714doc.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/interfacesdocumento.h>
#include <platform/base/cp1252.h>
#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/cframewnd.h>
#include <platform/ui/cmdichildwnd.h>
#include <platform/ui/cmdiframewnd.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/cview.h>
#include <platform/ui/cwinapp.h>
#include <platform/ui/texto.h>
#include <shell/cdeclartemplate.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/cdocumentodeclaracion.h>
#include <shell/ckodalapp.h>
#include <shell/crentaapp.h>
#include <shell/menusdeclaracion.h>
#include <shell/recursosnelvar.h>
#include <views/imarconelvar.h>

#include <QMdiArea>

CGestorDeclaraciones::CGestorDeclaraciones(CKodalApp& app) : m_app(app)
{
    // The templates are found by the type names of their resource strings.
    InstalaRecursosNelvar(m_app.ventanas().recursos());
    // These callbacks capture the manager, not the functions behind them. Each looks up its target
    // when it runs, so the window connections may be set after construction, and one left empty
    // does nothing or, for the visibility query, answers false.
    CDocumentoDeclaracion::Enlaces enlaces;
    enlaces.muestraBarraApartados = [this](int base) {
        if (m_muestraBarraApartados)
            m_muestraBarraApartados(base);
    };
    enlaces.ocultaBarraApartados = [this] {
        if (m_ocultaBarraApartados)
            m_ocultaBarraApartados();
    };
    enlaces.barraApartadosVisible = [this] { return m_barraApartadosVisible && m_barraApartadosVisible(); };
    enlaces.cerrada = [this](bool borrada) { cerrada(borrada); };
    enlaces.principal = [this] { return m_app.m_pMainWnd; };
    enlaces.olvidaClaveReabrir = [this] {
        if (auto* renta = dynamic_cast<CRentaApp*>(&m_app))
            renta->m_claveReabrir.clear();
    };
    enlaces.impresora = [this] { return m_app.ImpresoraAplicacion(); };
    enlaces.catalogo = &m_catalogo;
    CContexto& contexto = m_app.contexto();
    m_plantillas.push_back(std::make_unique<CDeclarTemplate>(
        contexto.mensajes(), 126,
        [this, enlaces, &contexto]() -> CDocument* {
            // The wizard pointer is read when the document is made, so one set after construction
            // still reaches the next document of this form.
            auto* documento = new CDocumentoDeclaracion(contexto, 100, enlaces, m_asistente);
            if (m_comandosDocumento)
                m_comandosDocumento(*documento);
            return documento;
        },
        nullptr, nullptr));
    m_plantillas.push_back(std::make_unique<CDeclarTemplate>(
        contexto.mensajes(), 133,
        [this, enlaces, &contexto]() -> CDocument* {
            // Form 714 gets no wizard. The form number passed here is what TipoAbierta and
            // AbreDeclaracion later test.
            auto* documento = new CDocumentoDeclaracion(contexto, 714, enlaces, nullptr);
            if (m_comandosDocumento)
                m_comandosDocumento(*documento);
            return documento;
        },
        nullptr, nullptr));
    m_ponMenu = [this](const std::vector<ElementoMenu>& menu) {
        if (CFrameWnd* m = m_app.m_pMainWnd)
            m->PonMenu(menu);
    };
}

CGestorDeclaraciones::~CGestorDeclaraciones()
{
    // Declarations still open go without questions; their row locks go with them.
    for (auto& p : m_plantillas)
        while (!p->documentos().empty()) {
            // The count before closing shows whether OnCloseDocument removed the document. If it
            // did not, RemoveDocument takes it out, as otherwise the loop would meet the same
            // document forever.
            const auto antes = p->documentos().size();
            CDocument* d = p->documentos().back().get();
            d->SetModifiedFlag(false);
            d->OnCloseDocument();
            if (p->documentos().size() == antes)
                p->RemoveDocument(d);
        }
}

CDocumentoDeclaracion* CGestorDeclaraciones::documentoAbierto() const
{
    // The first template that has a document decides, in the order 126, then 133.
    for (const auto& p : m_plantillas)
        if (CDocument* d = p->primerDocumento())
            return dynamic_cast<CDocumentoDeclaracion*>(d);
    return nullptr;
}

CKodalDoc* CGestorDeclaraciones::DocumentoAbierto()
{
    CDocumentoDeclaracion* d = documentoAbierto();
    return d ? d->declaracion() : nullptr;
}

INavegacionPaginas* CGestorDeclaraciones::Navegacion() { return documentoAbierto(); }

CCmdTarget* CGestorDeclaraciones::ComandosDeclaracion() { return documentoAbierto(); }

void CGestorDeclaraciones::PonAsistente(std::unique_ptr<IAsistenteFamiliar> asistente)
{
    m_asistentePropio = std::move(asistente);
    m_asistente = m_asistentePropio.get();
}

std::string CGestorDeclaraciones::ClaveAbierta()
{
    CKodalDoc* d = DocumentoAbierto();
    return d ? d->claveSinBlancos() : std::string();
}

int CGestorDeclaraciones::TipoAbierta()
{
    CDocumentoDeclaracion* d = documentoAbierto();
    if (!d)
        return -1;
    // Inverse of the choice in AbreDeclaracion: kind 3 opens the template whose documents have
    // form 714, and 714 gives 3 again.
    return d->formulario() == 714 ? 3 : 2;
}

void CGestorDeclaraciones::ActualizaCampoActivo()
{
    if (CKodalDoc* d = DocumentoAbierto())
        d->ActualizaCampoActivo();
}

void CGestorDeclaraciones::EligeYAbreDeclaracion(int modo)
{
    std::string clave, texto;
    const int tipo = EligeDeclaracion(modo, clave, texto);
    if (tipo < 0)
        return;
    // When this manager is the installed one, the application forwards the call to AbreDeclaracion
    // here. Otherwise the application would reach another manager or none, so the call is made
    // directly.
    if (m_app.gestor() == this)
        m_app.AbreDeclaracion(clave, tipo, texto, modo);
    else
        AbreDeclaracion(clave, tipo, texto, modo);
}

int CGestorDeclaraciones::EligeDeclaracion(int& modo, std::string& clave, std::string& texto)
{
    // 1.
    if (IMarcoNelvar* m = m_app.marco())
        m->VaciaPanelesEstado();
    // 2.
    CDlgIndiceDeclaraciones indice(m_app.contexto(), m_app.m_pMainWnd);
    // 3.
    if (!CierraDeclaracionAbierta())
        return -1;
    // 4.
    indice.m_nueva = modo;
    // The mode goes in through m_nueva and the index may change it, which is why it is read back
    // below.
    const int fin = m_ejecutaIndice ? m_ejecutaIndice(indice) : indice.DoModal();
    // 5.
    if (fin != IDOK && indice.m_nueva != 1)
        return -1;
    clave = indice.m_clave;
    texto = indice.m_texto;
    modo = indice.m_nueva;
    // Reached also when the index ends without IDOK but m_nueva is 1.
    return indice.m_tipoEleccion == 1 ? 3 : 2;
}

bool CGestorDeclaraciones::AbreDeclaracion(const std::string& clave, int tipo, const std::string& texto, int modo)
{
    (void)texto;
    // 1.
    const std::string nombre = tipo == 2 ? "VadOravi" : "VuzIdadar";
    CDeclarTemplate* plantilla = nullptr;
    for (const auto& p : m_plantillas)
        if (p->NombreTipo() == nombre) {
            plantilla = p.get();
            break;
        }
    if (!plantilla && !m_plantillas.empty())
        plantilla = m_plantillas.back().get();
    if (!plantilla)
        return false;

    // 2.
    auto* doc = dynamic_cast<CDocumentoDeclaracion*>(plantilla->OpenDocumentFile());
    if (!doc)
        return false;

    // 3.
    if (!doc->declaracion()->IniciaDeclaracion(clave, 0, modo)) {
        plantilla->CierraDeclaraciones();
        return false;
    }

    // 4.
    if (CFrameWnd* m = m_app.m_pMainWnd)
        m->setWindowTitle(aQt(m_app.ventanas().recursos().Texto("2090", "Nelvar")));
    // The key is known only once the declaration has started. It is held in Windows-1252 and the
    // title takes UTF-8.
    doc->SetTitle(cp1252::aUtf8(doc->declaracion()->claveSinBlancos()));

    // The menu of the declaration's form.
    if (m_ponMenu)
        m_ponMenu(MenuDeclaracion(plantilla->recurso()));

    // 5-6. The page base goes by form: kinds other than 2 and 3 are income-tax declarations.
    if (m_muestraBarraApartados)
        m_muestraBarraApartados(doc->formulario() == 714 ? 300 : 200);
    return true;
}

// Returns 0 when the declaration stays open, and callers must then give up what they were doing;
// with nothing open the result is 1.
int CGestorDeclaraciones::CierraDeclaracionAbierta()
{
    // 1. A page is never left while a field on it is pending.
    if (CDocumentoDeclaracion* doc = documentoAbierto()) {
        for (CView* v : doc->vistas()) {
            auto* pagina = dynamic_cast<IVistaPagina*>(v);
            if (!pagina)
                break;
            // Pending fields are numbered from 1 and zero or less means none, while IrACampo
            // counts from 0: a result of 3 goes to field 2.
            const int pendiente = pagina->CampoPendiente();
            if (pendiente <= 0)
                continue;
            // The page's window comes to the front before the field takes the focus, since the
            // pending page may lie behind another.
            if (CMDIChildWnd* marco = v->GetParentFrame()) {
                if (QMdiArea* area = marco->mdiArea())
                    area->setActiveSubWindow(marco);
                marco->raise();
            }
            pagina->IrACampo(pendiente - 1);
            v->setFocus();
            return 0;
        }
    }
    // 2.
    m_borrada = false;
    int resultado = 1;
    for (const auto& p : m_plantillas) {
        // The first refusal ends the loop, so the remaining templates are not asked to close.
        resultado = p->CierraDeclaraciones();
        if (!resultado)
            break;
    }
    return resultado;
}

void CGestorDeclaraciones::cerrada(bool borrada)
{
    m_borrada = borrada;
    // Without a declaration the frame shows its own menu again.
    if (IMarcoNelvar* m = m_app.marco())
        m->RestauraMenu();
}

CGestorDeclaraciones& InstalaGestorDeclaraciones(CKodalApp& app)
{
    auto gestor = std::make_unique<CGestorDeclaraciones>(app);
    // The reference is taken before the pointer is moved. It stays valid because the move changes
    // the owner and not the object, and lasts until the application replaces or destroys its
    // manager.
    CGestorDeclaraciones& instalado = *gestor;
    app.PonGestor(std::move(gestor));
    return instalado;
}
