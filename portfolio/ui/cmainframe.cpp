/*
 * Builds the main window around the application's document and ties the menu and tool bar commands
 * to the two views. The constructor registers the commands before any bar or view exists, so the
 * handlers that use one test it first; Crea then makes them and attaches both views to the
 * document. A repeating timer keeps the counter pane and the caption up to date, and a second one
 * has the document refresh its list of holders. CargaMenu sets the texts that depend on the
 * language and can be run again.
 */
#include <portfolio/ui/cmainframe.h>

#include <portfolio/ui/ccarteraapp.h>
#include <portfolio/ui/ccarteravw.h>
#include <portfolio/ui/cdocumentocartera.h>
#include <portfolio/ui/cleftview.h>
#include <portfolio/ui/comandospradel.h>
#include <portfolio/ui/recursospradel.h>

#include <platform/ui/cdoctemplate.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/cstatusbar.h>
#include <platform/ui/ctemporizadores.h>
#include <platform/ui/ctoolbar.h>
#include <platform/ui/texto.h>

#include <QAction>
#include <QApplication>
#include <QSplitter>
#include <QTimer>

#include <algorithm>

namespace pradel {

CMainFrame::CMainFrame(CCarteraApp& app) : m_app(app)
{
    setObjectName(QStringLiteral("Pradel"));
    setProperty("contextoAyuda", AYUDA_CONTENIDO);
    setWindowIcon(Recursos().Icono(IDR_MAINFRAME));
    m_temporizadores = std::make_unique<CTemporizadores>(this, [this](int id) { OnTimer(id); });
    // The status pane and the caption follow the document while the program is idle.
    m_ocioso = new QTimer(this);
    connect(m_ocioso, &QTimer::timeout, this, [this] {
        OnUpdateIndicadorOperacion();
        ActualizaTitulo();
    });
    // A change can take about 300 ms to show. Both methods compare before writing, so a tick with
    // nothing new redraws nothing.
    m_ocioso->start(300);
    registraComandos();
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::registraComandos()
{
    ManejaComando(ID_VIEW_TOOLBAR, [this] {
        // isHidden tells whether the bar itself was hidden, also while the window is not on
        // screen; its value is just what must be passed to turn the bar over.
        if (m_barraHerramientas)
            ShowControlBar(m_barraHerramientas, m_barraHerramientas->isHidden());
    });
    ManejaEstado(ID_VIEW_TOOLBAR,
                 [this](CCmdUI& ui) { ui.SetCheck(m_barraHerramientas && !m_barraHerramientas->isHidden()); });
    ManejaComando(ID_VIEW_STATUS_BAR, [this] {
        if (barraEstado())
            ShowControlBar(barraEstado(), barraEstado()->isHidden());
    });
    ManejaEstado(ID_VIEW_STATUS_BAR, [this](CCmdUI& ui) { ui.SetCheck(barraEstado() && !barraEstado()->isHidden()); });
    ManejaComando(ID_BORRAR_TITULAR, [this] {
        if (m_izquierda)
            m_izquierda->OnBorrarTitular();
    });
    ManejaEstado(ID_BORRAR_TITULAR,
                 [this](CCmdUI& ui) { ui.Enable(m_izquierda && m_izquierda->PuedeBorrarTitular()); });
    ManejaComando(ID_BORRAR_OPERACION, [this] {
        if (m_derecha)
            m_derecha->OnDeleteOperation();
    });
    ManejaEstado(ID_BORRAR_OPERACION, [this](CCmdUI& ui) { ui.Enable(m_derecha && m_derecha->CanDeleteOperation()); });
    for (int id = ID_IDIOMA_CASTELLANO; id <= ID_IDIOMA_VALENCIANO; ++id) {
        // The ids must follow one another in the order of the letters: the third one, position 2,
        // takes "g". Position and letter are captured by value because the handlers outlive the
        // loop.
        const int posicion = id - ID_IDIOMA_CASTELLANO;
        const char letra = "ecgv"[posicion];
        ManejaComando(id, [this, letra] { m_app.CambiaIdioma(letra); });
        ManejaEstado(id, [this, posicion, letra](CCmdUI& ui) {
            ui.Enable(m_app.IdiomaDisponible(posicion));
            ui.SetCheck(m_app.DameIdioma() == letra);
        });
    }
    ManejaComando(ID_AYUDA_PRADEL, [this] { m_app.OnAyuda(); });
    ManejaComando(ID_APP_ABOUT, [this] { m_app.OnAppAbout(); });
    ManejaComando(ID_APP_EXIT, [this] { close(); });
    ManejaComando(ID_NEXT_PANE, [this] { cambiaPanel(true); });
    ManejaComando(ID_PREV_PANE, [this] { cambiaPanel(false); });
}

// False means the window cannot be used: a bar failed to load or there is no document. Objects
// made up to then are children of the window and go with it.
bool CMainFrame::Crea()
{
    // Tool bar 128: flat, at the top, not movable, with tooltips and status prompts.
    m_barraHerramientas = new CToolBar(this);
    m_barraHerramientas->setObjectName(QStringLiteral("barraHerramientas"));
    m_barraHerramientas->setProperty("idControl", AFX_IDW_TOOLBAR);
    m_barraHerramientas->setIconSize(QSize(32, 32));
    m_barraHerramientas->setMovable(false);
    m_barraHerramientas->setFloatable(false);
    // A command's image is found by adding its id to a fixed base; entries of 0 have no command
    // and are skipped.
    for (int id : BarraHerramientas128())
        if (id != 0)
            accion(id)->setIcon(Recursos().Icono(BASE_IMAGEN_COMANDO_PRADEL + id));
    if (!m_barraHerramientas->LoadToolBar(BarraHerramientas128()))
        return false;
    addToolBar(Qt::TopToolBarArea, m_barraHerramientas);

    auto* estado = new CStatusBar(this);
    estado->setProperty("idControl", AFX_IDW_STATUS_BAR);
    if (!estado->SetIndicators(Indicadores()))
        return false;
    PonBarraEstado(estado);
    OnSetMessageString(AFX_IDS_IDLEMESSAGE);

    // The splitter: holders on the left, operations on the right.
    m_divisor = new QSplitter(Qt::Horizontal, this);
    m_divisor->setObjectName(QStringLiteral("divisor"));
    m_izquierda = new CLeftView(m_divisor);
    m_derecha = new CCarteraVw(m_divisor);
    m_divisor->addWidget(m_izquierda);
    m_divisor->addWidget(m_derecha);
    // When the window is resized the holders keep their width and the operations take up the
    // difference.
    m_divisor->setStretchFactor(0, 0);
    m_divisor->setStretchFactor(1, 1);
    m_divisor->setSizes({140, 180});
    setCentralWidget(m_divisor);
    CDocumentoCartera* d = documento();
    if (!d)
        return false;
    // A view gets the document's notices through OnUpdate once it is attached, so this comes
    // before anything that may change the data.
    d->AddView(m_izquierda);
    d->AddView(m_derecha);

    CargaMenu();
    // Replaces the title CargaMenu has just set. A later CargaMenu puts the resource text back in,
    // if there is one.
    m_tituloMarco = d->GetDocTemplate() ? d->GetDocTemplate()->GetDocString(0) : std::string();
    if (m_tituloMarco.empty())
        m_tituloMarco = "Pradel";
    ActualizaTitulo();
    return true;
}

void CMainFrame::CargaMenu()
{
    PonMenu(Menu128());
    PonAceleradores(Aceleradores128());
    const std::string titulo = Recursos().LoadString(IDS_TITULO_MARCO);
    // An empty resource text leaves the present title as it was.
    if (!titulo.empty())
        m_tituloMarco = titulo;
    ActualizaTitulo();
    // The idle prompt in the language just loaded.
    if (barraEstado())
        OnSetMessageString(AFX_IDS_IDLEMESSAGE);
}

// Any focus outside the operations, even in another window or nowhere, counts as the holders'
// pane.
CView* CMainFrame::GetActiveView() const
{
    QWidget* foco = QApplication::focusWidget();
    if (m_derecha && foco && (foco == m_derecha || m_derecha->isAncestorOf(foco)))
        return m_derecha;
    return m_izquierda;
}

void CMainFrame::ActualizaTitulo()
{
    CDocumentoCartera* d = documento();
    // A document titled "Cartera" gives "Cartera - Pradel"; without a document the frame's title
    // stands alone.
    const QString titulo = aQt((d ? d->GetTitle() + " - " : std::string()) + m_tituloMarco);
    if (windowTitle() != titulo)
        setWindowTitle(titulo);
}

void CMainFrame::OnUpdateIndicadorOperacion()
{
    CStatusBar* estado = barraEstado();
    if (!estado || destruida())
        return;
    const int indice = estado->CommandToIndex(ID_INDICADOR_OPERACION);
    std::string texto;
    CDocumentoCartera* d = documento();
    if (d && d->HayTitular()) {
        const int n = d->DameOperacionActual();
        // The current row can lie beyond the stored ones: on row 6 with 5 operations counted, the
        // total shown is 6 and not 5.
        const long m = std::max<long>(n, d->doc().CuentaOperaciones());
        // The two numbers go in one after the other, so the position must come before the total.
        texto = ConNumero(Recursos().LoadString(IDS_CONTADOR_OPERACION), n);
        texto = ConNumero(texto, m);
    }
    if (estado->GetPaneText(indice) != texto)
        estado->SetPaneText(indice, texto);
}

bool CMainFrame::ShowStatusText(const std::string& texto)
{
    CStatusBar* estado = barraEstado();
    if (!estado)
        return false;
    estado->SetPaneText(0, texto);
    // Painted at once, because a long task may keep the event loop from doing it.
    estado->repaint();
    return true;
}

void CMainFrame::Activa()
{
    ++m_activaciones;
    // An open modal dialog blocks this window, so the dialog is brought forward instead.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
        return;
    }
    if (windowState() & Qt::WindowMinimized)
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void CMainFrame::OnTimer(int id)
{
    if (id == TEMPORIZADOR_TITULARES)
        if (CDocumentoCartera* d = documento())
            d->doc().ActualizaTitulares();
}

CDocumentoCartera* CMainFrame::documento() const { return m_app.documento(); }

void CMainFrame::cambiaPanel(bool)
{
    // Two panes: the next and the previous one are the same, the other one.
    CView* activa = GetActiveView();
    CView* otra = activa == m_izquierda ? static_cast<CView*>(m_derecha) : static_cast<CView*>(m_izquierda);
    if (otra)
        otra->setFocus();
}

void CMainFrame::OnDestroy()
{
    // Both timers reach into the document, so they are stopped before the window is taken apart.
    m_ocioso->stop();
    m_temporizadores->KillTimer(TEMPORIZADOR_TITULARES);
}

}  // namespace pradel
