/*
 * Connects the portfolio document, CDoc, to the windows. Menu commands arrive through the handlers
 * set in registraComandos and are passed on to CDoc, some after a dialog or a check that the
 * database may be written. Changes come back through Observador to avisa, which refreshes the
 * title and the views. CDoc takes its texts in Windows-1252 while the resources and dialogs give
 * UTF-8, so this layer converts between them. OnNewDocument must hand over the language and the
 * texts before the databases are opened.
 */
#include <portfolio/ui/cdocumentocartera.h>

#include <portfolio/ui/ccarteraapp.h>
#include <portfolio/ui/ccarteravw.h>
#include <portfolio/ui/cdlgbuscarop.h>
#include <portfolio/ui/cdlgbuscartit.h>
#include <portfolio/ui/cmainframe.h>
#include <portfolio/ui/comandospradel.h>
#include <portfolio/ui/recursospradel.h>

#include <portfolio/cservicioscartera.h>

#include <platform/base/carpetas.h>
#include <platform/base/cp1252.h>
#include <platform/base/perfil.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/errorsistema.h>
#include <platform/ui/servicios.h>
#include <platform/ui/texto.h>

namespace pradel {

// Receives CDoc's notices on behalf of the document, which keeps that interface out of the
// document's own class. It holds a plain reference, so it must be detached before the document
// goes.
class CDocumentoCartera::Observador : public CObservadorDoc {
public:
    explicit Observador(CDocumentoCartera& d) : m_d(d) {}
    void OnUpdate(int hint, const CObjetoAviso& objeto) override { m_d.avisa(hint, objeto); }
    void AnadiendoFila() override
    {
        // There may be no operations view, and then the notice has no effect.
        if (CCarteraVw* v = m_d.DameVistaOperaciones())
            v->AppendRowIfComplete();
    }

private:
    CDocumentoCartera& m_d;
};

namespace {
CConfiguracion configuracion(const CCarteraApp& app)
{
    CConfiguracion c;
    c.dirBDRed = app.DameDirBDRed();
    c.dirBDLocal = app.DameDirBDLocal();
    c.dirBase = app.DameDirBase();
    // Only the starting language; later changes go through AplicaIdioma.
    c.idioma = app.LetraIdioma();
    c.nombreEquipo = app.DameNombreEquipo();
    c.registro = app.registro();
    return c;
}
}  // namespace

CDocumentoCartera::CDocumentoCartera(CCarteraApp& app)
    : m_app(app),
      m_observador(std::make_unique<Observador>(*this)),
      m_doc(std::make_unique<CDoc>(configuracion(app), app.servicios()))
{
    // Attached once both objects exist, so nothing CDoc does while being built reaches avisa. That
    // is why the title is set by hand on the next line.
    m_doc->AnadeObservador(m_observador.get());
    SetTitle(cp1252::aUtf8(m_doc->Titulo()));
    registraComandos();
}

// Detached while both objects are alive. Members are destroyed in reverse order, CDoc before the
// observer, and nothing CDoc does on its way out may call back into a document half destroyed.
CDocumentoCartera::~CDocumentoCartera() { m_doc->QuitaObservador(m_observador.get()); }

// Pairs each command with a state handler that enables or greys it. The lambdas capture `this`, so
// they are valid only as long as the document.
void CDocumentoCartera::registraComandos()
{
    ManejaComando(ID_NUEVO_TITULAR, [this] { OnNuevoTitular(); });
    // With a maximum of 10, the command is open at 9 holders and greyed at 10.
    ManejaEstado(ID_NUEVO_TITULAR, [this](CCmdUI& ui) { ui.Enable(NumeroTitulares() < m_app.DameMaxTitulares()); });
    ManejaComando(ID_ACTUALIZAR_TITULARES, [this] { OnActualizarTitulares(); });
    ManejaEstado(ID_ACTUALIZAR_TITULARES, [this](CCmdUI& ui) { ui.Enable(m_app.EsRedRemota()); });
    // The holder's state decides, not a comparison with a title in one language.
    ManejaComando(ID_RESULTADOS, [this] { OnResultados(); });
    ManejaEstado(ID_RESULTADOS, [this](CCmdUI& ui) { ui.Enable(HayTitular() && m_app.HayResultados()); });
    ManejaComando(ID_IR_A_TITULAR, [this] { OnIrATitular(); });
    ManejaEstado(ID_IR_A_TITULAR, [this](CCmdUI& ui) { ui.Enable(NumeroTitulares() > 0); });
    ManejaComando(ID_IR_A_OPERACION, [this] { OnIrAOperacion(); });
    ManejaEstado(ID_IR_A_OPERACION, [this](CCmdUI& ui) { ui.Enable(HayTitular()); });
    ManejaComando(ID_REORGANIZAR, [this] { OnReorganizarDatos(); });
    // Compaction is offered only while no holder is current.
    ManejaEstado(ID_REORGANIZAR, [this](CCmdUI& ui) { ui.Enable(!HayTitular()); });
}

namespace {
// Replaces every `marca` by `valor`. The search goes on after the inserted value, so a value that
// itself contains the mark is neither expanded again nor able to loop for ever. The mark must not
// be empty.
std::string RellenaTexto(std::string texto, const std::string& marca, const std::string& valor)
{
    for (auto p = texto.find(marca); p != std::string::npos; p = texto.find(marca, p + valor.size()))
        texto.replace(p, marca.size(), valor);
    return texto;
}

// The document's texts in the interface language.
void PonTextos(CDoc& doc)
{
    doc.PonFormatoNuevoTitular(cp1252::desdeUtf8(Recursos().LoadString(IDS_NUEVO_TITULAR)));
    doc.PonTextoReorganizado(cp1252::desdeUtf8(
        Recursos().Texto("texto:reorganizado", "Reorganizaci\xC3\xB3n de datos finalizada correctamente.")));
    // Given as a function, not as a finished text: it is looked up when a failure is reported,
    // with the path and the reason of that moment.
    doc.PonTextoErrorSistema([](const std::string& ruta, const Fallo& fallo) {
        return Recursos().Texto("texto:reorganizar-error", "No se ha podido reorganizar la base de datos %1: %2.",
                                {ruta, TextoFallo(fallo)});
    });
    // A holders database that is not there is told of at start-up, before the holder tree reads the
    // language's pack: in the program's own texts.
    const std::pair<CDoc::FaltaCarteras, const char*> textos[] = {
        {CDoc::FaltaCarteras::Carpeta, "texto:carteras-sin-carpeta"},
        {CDoc::FaltaCarteras::Fichero, "texto:carteras-sin-fichero"},
        {CDoc::FaltaCarteras::CarpetaSinEscritura, "texto:carteras-carpeta-sin-escritura"},
        {CDoc::FaltaCarteras::Vacio, "texto:carteras-vacia"},
        {CDoc::FaltaCarteras::Ilegible, "texto:carteras-ilegible"}};
    for (const auto& [falta, clave] : textos) {
        // A text the resources do not have is skipped, so CDoc is not handed an empty one.
        std::string texto = Recursos().Texto(clave);
        if (texto.empty())
            continue;
        // Only %3 and %4 are filled in here; any other mark stays in the text as it is.
        texto = RellenaTexto(texto, "%3", rutaPerfil(ARCHIVO_PERFIL_PRADEL));
        texto = RellenaTexto(texto, "%4", CCarteraApp::RutaCarterasVacia());
        doc.PonTextoFaltaCarteras(falta, cp1252::desdeUtf8(texto));
    }
}
}  // namespace

bool CDocumentoCartera::OnNewDocument()
{
    m_doc->AplicaIdioma(m_app.LetraIdioma(), cp1252::desdeUtf8(Recursos().LoadString(IDS_SIN_TITULAR)));
    PonTextos(*m_doc);
    // The title is refreshed whether or not the opening succeeded, so the result is kept and
    // returned afterwards.
    const bool abierto = m_doc->OnNewDocument();
    SetTitle(cp1252::aUtf8(m_doc->Titulo()));
    return abierto;
}

bool CDocumentoCartera::PuedeEscribir()
{
    // An empty string means that the database can be written; otherwise it is the path that stands
    // in the way, which goes into the message. Commands that change the database call this first
    // and stop on false.
    const std::string& sinEscritura = m_doc->SinEscritura();
    if (sinEscritura.empty())
        return true;
    const std::string ruta = m_doc->RutaCarteras();
    servicios::MessageBox(Recursos().Texto("texto:carteras-sin-escritura", {}, {ruta, sinEscritura}), {},
                          MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void CDocumentoCartera::AvisaSoloLectura()
{
    const std::string& sinEscritura = m_doc->SinEscritura();
    if (sinEscritura.empty())
        return;
    // The advice names what may not be written: the file itself, its folder or a file beside it.
    const std::string ruta = m_doc->RutaCarteras();
    // Three cases by comparing paths: the database file itself, its folder, or else a file beside
    // it. The folder is compared with its closing separator, so one reported without it would fall
    // into the last case.
    const char* clave = sinEscritura == ruta ? "texto:carteras-sololectura-fichero"
                        : sinEscritura == carpetas::conBarra(carpetas::deFichero(ruta))
                            ? "texto:carteras-sololectura-carpeta"
                            : "texto:carteras-sololectura-auxiliar";
    servicios::MessageBox(Recursos().Texto(clave, {}, {ruta, sinEscritura}), {}, MB_OK | MB_ICONEXCLAMATION);
}

bool CDocumentoCartera::SaveModified()
{
    // Without an operations view no row can be pending, so closing may go on.
    CCarteraVw* operaciones = DameVistaOperaciones();
    return !operaciones || operaciones->TerminaFilaPendiente();
}

void CDocumentoCartera::OnCloseDocument()
{
    m_doc->OnCloseDocument();
    CDocument::OnCloseDocument();
}

void CDocumentoCartera::AplicaIdioma(char letra)
{
    // The texts go first, so that views refreshed by the language change already find the new
    // ones.
    PonTextos(*m_doc);
    m_doc->AplicaIdioma(letra, cp1252::desdeUtf8(Recursos().LoadString(IDS_SIN_TITULAR)));
}

// The title is set before the views are told, so that they read the current one, and again
// afterwards, because their reaction may have changed it. The object is const in CDoc's notice and
// loses that only to fit UpdateAllViews, so views must not alter it. The main frame may not exist
// yet.
void CDocumentoCartera::avisa(int hint, const CObjetoAviso& objeto)
{
    SetTitle(cp1252::aUtf8(m_doc->Titulo()));
    UpdateAllViews(nullptr, hint, const_cast<CObjetoAviso*>(&objeto));
    SetTitle(cp1252::aUtf8(m_doc->Titulo()));
    if (CMainFrame* marco = m_app.marco())
        marco->ActualizaTitulo();
}

// The first view of that type, or null; callers have to test for it.
CCarteraVw* CDocumentoCartera::DameVistaOperaciones() const
{
    for (CView* v : vistas())
        if (auto* o = dynamic_cast<CCarteraVw*>(v))
            return o;
    return nullptr;
}

int CDocumentoCartera::DameOperacionActual() const
{
    CCarteraVw* v = DameVistaOperaciones();
    // Rows count from 0 and positions from 1, so a current row of -1 also gives 0.
    return v ? v->FilaActual() + 1 : 0;
}

void CDocumentoCartera::OnNuevoTitular()
{
    if (PuedeEscribir())
        m_doc->NuevoTitular();
}

void CDocumentoCartera::OnActualizarTitulares() { m_doc->ActualizaTitulares(); }

void CDocumentoCartera::OnResultados()
{
    m_doc->AvisaResultados();
    // An empty std::function throws when called, hence the test.
    if (m_muestraResultados)
        m_muestraResultados(*this);
}

void CDocumentoCartera::OnIrATitular()
{
    // On a network drive the list first takes in the holders other computers added.
    if (m_app.EsRedRemota())
        m_doc->ActualizaTitulares();
    // Built after the reload above, so the dialog works on the updated list.
    CDlgBuscarTit dialogo(*m_doc, m_app.marco());
    if (dialogo.DoModal() != IDOK)
        return;
    m_doc->IrATitular(cp1252::desdeUtf8(dialogo.m_titular));
}

void CDocumentoCartera::OnIrAOperacion()
{
    CDlgBuscarOp dialogo(*m_doc, m_app.marco());
    // Database errors thrown while the dialog runs are reported here and end the command, so they
    // do not escape into the event loop.
    int fin = IDCANCEL;
    try {
        fin = dialogo.DoModal();
    } catch (const std::exception& e) {
        m_app.servicios().InformaErrorDao(e);
        return;
    }
    if (fin != IDOK)
        return;
    CBusquedaOperacion busqueda{cp1252::desdeUtf8(dialogo.m_descripcion), dialogo.DameFecha()};
    m_doc->IrAOperacion(busqueda);
}

void CDocumentoCartera::OnReorganizarDatos()
{
    if (PuedeEscribir())
        m_doc->CompactDatabases();
}

}  // namespace pradel
