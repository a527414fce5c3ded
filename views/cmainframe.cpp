/*
 * Runs the main window from start to exit: it builds the bars, passes commands along, moves to a
 * given page and field, and keeps its settings in the profile. Crea comes before Muestra, because
 * it loads the placement and bar visibility the window opens with. MuestraBarraApartados and
 * OcultaBarraApartados bracket the use of the sections bar, whose state lives in the shared
 * context's BarApartados: 0 hidden, 1 docked, 2 floating, 3 a passing mark that turns into 1.
 * OnClose settles that state before OnDestroy writes the settings.
 */
#include <views/cmainframe.h>

#include <views/cdlgcalculadora.h>

#include <core/ccontexto.h>
#include <platform/base/carpetas.h>
#include <platform/base/perfil.h>
#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/cdocument.h>
#include <platform/ui/cmdichildwnd.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/cstatusbar.h>
#include <platform/ui/ctoolbar.h>
#include <platform/ui/cwinapp.h>
#include <platform/ui/texto.h>
#include <views/cbarraapartados.h>
#include <views/cchildframe.h>
#include <views/ckodalview.h>
#include <views/igestordeclaraciones.h>
#include <views/inavegacionpaginas.h>
#include <views/recursosmarco.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
std::string leeTexto(const char* seccion, const char* clave, const std::string& defecto)
{
    return GetProfileString(ARCHIVO_PERFIL, seccion, clave, defecto);
}
int leeEntero(const char* seccion, const char* clave, int defecto)
{
    return GetProfileInt(ARCHIVO_PERFIL, seccion, clave, defecto);
}
void escribe(const char* seccion, const char* clave, const std::string& valor)
{
    WriteProfileString(ARCHIVO_PERFIL, seccion, clave, valor);
}
void escribe(const char* seccion, const char* clave, int valor)
{
    WriteProfileInt(ARCHIVO_PERFIL, seccion, clave, valor);
}
// Each coordinate fills exactly four characters: values outside -999..9999 are held at the limits.
int acota(int v) { return std::max(-999, std::min(9999, v)); }
}  // namespace

// The bars do not exist yet after construction; Crea makes them. The manager may be null, which
// then counts as having no declaration open.
CMainFrame::CMainFrame(CContexto& contexto, IGestorDeclaraciones* gestor) : m_contexto(contexto), m_gestor(gestor)
{
    m_pintor.CargaBarraHerramientas(BarraHerramientas118());
    m_pintor.AnadeBarraHerramientas(BarraHerramientas963());
    setObjectName(QStringLiteral("Nelvar"));
    setWindowIcon(Recursos().Icono(118));
    // The program's icon for every window it opens: declaration windows, sheets and dialogs.
    QApplication::setWindowIcon(Recursos().Icono(118));
    registraComandos();
}

// Offers the command to the active child, then the open declaration, then the frame's own handlers
// and last the application; the first that takes it ends the search. A declaration's handler
// therefore wins over the frame's for the same id, as with the state of ID_APARTADOS.
bool CMainFrame::OnCmdMsg(int id, CCmdUI* ui)
{
    CMDIChildWnd* hijo = MDIGetActive();
    if (hijo && hijo->OnCmdMsg(id, ui))
        return true;
    if (CCmdTarget* declaracion = m_gestor ? m_gestor->ComandosDeclaracion() : nullptr) {
        // When the declaration is also the active child's document, it counts as asked through the
        // child and is not offered the command a second time.
        const bool preguntada = hijo && hijo->GetActiveDocument() == declaracion;
        if (!preguntada && declaracion->OnCmdMsg(id, ui))
            return true;
    }
    if (CCmdTarget::OnCmdMsg(id, ui))
        return true;
    return CContextoVentanas::Actual().ComandoAplicacion(id, ui);
}

bool CMainFrame::Muestra()
{
    if (!(windowState() & Qt::WindowMaximized)) {
        show();
        return true;
    }
    showMaximized();
    // A window manager maximises the window; without one nothing does: look once it had its chance.
    QTimer::singleShot(500, this, [this] { AjustaMaximizada(); });
    return true;
}

// Fills the screen by hand when the maximised state is set but the window did not grow. It does
// nothing if the window has been destroyed or restored while the timer ran.
void CMainFrame::AjustaMaximizada()
{
    if (destruida() || !(windowState() & Qt::WindowMaximized) || !screen())
        return;
    const QRect disponible = screen()->availableGeometry();
    const QRect actual = frameGeometry();
    // Nine tenths leaves room for frames and panels: on an available area of 1920 by 1080, a
    // window of at least 1728 by 972 counts as maximised.
    if (actual.width() >= disponible.width() * 9 / 10 && actual.height() >= disponible.height() * 9 / 10)
        return;
    // Taken before setGeometry, which would replace the normal rectangle with the whole screen.
    // SaveFrameSettings writes this one while the window stays maximised.
    m_normalSinGestor = GetWindowPlacement().rcNormalPosition;
    // Placing the window clears its maximised state: it is set again, and stays the one the settings keep.
    setGeometry(disponible);
    setWindowState(windowState() | Qt::WindowMaximized);
}

QString CMainFrame::tituloApartados()
{
    // The floating bar's caption: its command's text.
    return aQt(Recursos().Texto("menu:134", "&Apartados de la Declaraci\xC3\xB3n")).remove(QLatin1Char('&'));
}

QPoint CMainFrame::enPantalla(const QRect& flotante) const
{
    // A place left on a screen that is no longer there (or smaller now) would put the bar out of
    // reach: it comes onto the frame's screen, as near its place as it fits.
    if (QGuiApplication::screenAt(flotante.topLeft()) || !screen())
        return flotante.topLeft();
    const QRect disponible = screen()->availableGeometry();
    // QRect's right edge is left + width - 1, hence the + 1: with a screen from 0 to 1919 and a
    // bar 300 wide, the last position is 1620. The inner max keeps the upper limit from falling
    // below the lower one, which std::clamp requires, when the bar is wider than the screen.
    const int x = std::clamp(flotante.left(), disponible.left(),
                             std::max(disponible.left(), disponible.right() - flotante.width() + 1));
    const int y = std::clamp(flotante.top(), disponible.top(),
                             std::max(disponible.top(), disponible.bottom() - flotante.height() + 1));
    return QPoint(x, y);
}

// isHidden tells whether the bar itself was hidden; isVisible would also be false while the frame
// is not shown.
bool CMainFrame::BarraApartadosVisible() const { return m_barraApartados && !m_barraApartados->isHidden(); }

// Called from the constructor, before the bars are made, so the handlers look at the pointers when
// they run and do nothing while a bar is missing.
void CMainFrame::registraComandos()
{
    ManejaComando(ID_VIEW_TOOLBAR, [this] {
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
    // With no declaration open the sections bar's command is shown disabled; an open declaration
    // gives its state. The command itself is the frame's: it shows or hides the bar.
    ManejaEstado(ID_APARTADOS, [](CCmdUI& ui) {
        ui.Enable(false);
        ui.SetCheck(0);
    });
    ManejaComando(ID_APARTADOS, [this] {
        if (m_barraApartados)
            ShowControlBar(m_barraApartados, m_barraApartados->isHidden());
    });
    // With a declaration open this handler shows nothing; the application's general help is for
    // the empty frame.
    ManejaComando(ID_HELP, [this] {
        if (!hayDeclaracion())
            CContextoVentanas::Actual().AyudaAplicacion(1, HELP_CONTEXT);
    });
}

bool CMainFrame::hayDeclaracion() const { return m_gestor && m_gestor->DocumentoAbierto(); }

// Builds the window in order, with the settings first because the end of the method applies them.
// A false return leaves m_creado unset, so OnDestroy does not save the settings of a half-built
// frame.
bool CMainFrame::Crea()
{
    OnCreate();
    LoadFrameSettings();

    // Tool bar.
    m_barraHerramientas = new CToolBar(this);
    m_barraHerramientas->setObjectName(QStringLiteral("barraHerramientas"));
    m_barraHerramientas->setProperty("idControl", AFX_IDW_TOOLBAR);
    // Entries with id 0 carry no command and get no icon; the other images are found at the base
    // number plus the command's id.
    for (int id : BarraHerramientas118())
        if (id != 0)
            accion(id)->setIcon(Recursos().Icono(BASE_IMAGEN_COMANDO + id));
    if (!m_barraHerramientas->LoadToolBar(BarraHerramientas118()))
        return false;
    addToolBar(Qt::TopToolBarArea, m_barraHerramientas);

    // Status bar.
    auto* estado = new CStatusBar(this);
    estado->setProperty("idControl", AFX_IDW_STATUS_BAR);
    if (!estado->SetIndicators(Indicadores()))
        return false;
    PonBarraEstado(estado);

    // Sections bar, docked at the bottom; filled when a declaration opens.
    m_barraApartados = new CBarraApartados(this);
    m_barraApartados->PonListaImagenes({Recursos().Icono(BASE_IMAGEN_BOTONES_BARRA),
                                        Recursos().Icono(BASE_IMAGEN_BOTONES_BARRA + 1),
                                        Recursos().Icono(BASE_IMAGEN_BOTONES_BARRA + 2)});
    m_barraApartados->PresetBase(200);
    m_barraApartados->Create(this, ID_APARTADOS, tituloApartados(), 220, 200);
    m_barraApartados->PonPropietario(this);
    m_barraApartados->PonEntorno(&m_contexto, [this] { return hayDeclaracion(); });

    // Menu 118, drawn by the painter, and accelerators 118.
    PonMenu(Menu118());
    PonAceleradores(Aceleradores118());

    // Title, and the bars as the settings left them.
    setWindowTitle(aQt(Recursos().LoadString(2090)));
    // The bar starts hidden whatever the settings say; MuestraBarraApartados applies the stored
    // state later.
    m_barraApartados->hide();
    estado->SetPaneText(1, "");
    estado->SetPaneText(2, "");
    m_barraHerramientas->setVisible(m_barTool);
    estado->setVisible(m_barStat);
    m_creado = true;
    return true;
}

// Copies the profile into the shared context and the frame, with a default for each missing key.
// MaxDeclaraciones is fixed here and not read.
void CMainFrame::LoadFrameSettings()
{
    const std::string datos = carpetas::datos();
    CContexto& ajustes = m_contexto;
    ajustes.IdioDisp = leeTexto("Idioma", "IdioDisp", "1000");
    ajustes.IdiomaV = leeTexto("Idioma", "IdiomaV", "e");
    ajustes.IdiomaI = leeTexto("Idioma", "IdiomaI", "e");
    ajustes.Zoom = leeTexto("Aspecto", "Zoom", "1.0");
    ajustes.DirBase = leeTexto("Directorios", "DirBase", datos);
    ajustes.DirBDRed = leeTexto("Directorios", "DirBDRed", datos);
    ajustes.DirBDLocal = leeTexto("Directorios", "DirBDLocal", datos);

    ajustes.BarApartados = leeEntero("Aspecto", "BarApartados", 2);
    m_posicionFlotante = QPoint(leeEntero("Aspecto", "BarApartadosX", 50), leeEntero("Aspecto", "BarApartadosY", 425));
    ajustes.Asistente = leeEntero("Aspecto", "Asistente", 0);
    ajustes.MaxDeclaraciones = 50;

    WINDOWPLACEMENT c;
    // Just the value 3 opens a normal window; anything else, the default 0 included, opens it
    // maximised.
    c.showCmd = leeEntero("Aspecto", "Estado", 0) == 3 ? SW_SHOWNORMAL : SW_SHOWMAXIMIZED;
    const std::string posicion = leeTexto("Aspecto", "Posicion", "");
    QRect normal;
    if (!posicion.empty()) {
        // Four fields of four characters, one separator apart, start at 0, 5, 10 and 15; a field
        // past the end of the text counts as 0. "0010 0010 0500 0400" gives left 10, top 10, width
        // 490 and height 390, the same rectangle as the default below.
        auto campo = [&](size_t p) { return p < posicion.size() ? std::atoi(posicion.substr(p, 4).c_str()) : 0; };
        const int l = campo(0), t = campo(5), r = campo(10), b = campo(15);
        normal = QRect(l, t, r - l, b - t);
    } else {
        normal = QRect(10, 10, 490, 390);
    }
    c.rcNormalPosition = normal;
    SetWindowPlacement(c);

    m_barTool = leeEntero("Aspecto", "BarTool", 1) != 0;
    m_barStat = leeEntero("Aspecto", "BarStat", 1) != 0;
    // Written at each load, so a value left by an earlier session does not survive the start.
    escribe("CALCULADORA", "Memoria", std::string("0.0"));
}

void CMainFrame::SaveFrameSettings()
{
    const LotePerfil unaVez;  // the file is saved once, with all of them
    const CContexto& ajustes = m_contexto;
    escribe("Idioma", "IdioDisp", ajustes.IdioDisp);
    escribe("Idioma", "IdiomaV", ajustes.IdiomaV);
    escribe("Idioma", "IdiomaI", ajustes.IdiomaI);
    escribe("Aspecto", "Zoom", ajustes.Zoom);
    escribe("Directorios", "DirBase", ajustes.DirBase);
    escribe("Directorios", "DirBDRed", ajustes.DirBDRed);
    escribe("Directorios", "DirBDLocal", ajustes.DirBDLocal);
    escribe("Aspecto", "BarApartados", ajustes.BarApartados);
    // A docked bar's position is relative to the frame's layout, so the last floating place is
    // kept instead.
    if (m_barraApartados && m_barraApartados->isFloating())
        m_posicionFlotante = m_barraApartados->pos();
    escribe("Aspecto", "BarApartadosX", m_posicionFlotante.x());
    escribe("Aspecto", "BarApartadosY", m_posicionFlotante.y());
    escribe("Aspecto", "Asistente", ajustes.Asistente);

    WINDOWPLACEMENT c = GetWindowPlacement();
    // After AjustaMaximizada the placement's normal rectangle is no longer the user's, so the one
    // it set aside is saved. Once the window leaves the maximised state, the current rectangle
    // counts again.
    if (c.showCmd == SW_SHOWMAXIMIZED && m_normalSinGestor.isValid())
        c.rcNormalPosition = m_normalSinGestor;
    escribe("Aspecto", "Estado", c.showCmd == SW_SHOWNORMAL ? 3 : c.showCmd == SW_SHOWMINIMIZED ? 2 : 1);
    const QRect& r = c.rcNormalPosition;
    char texto[32];
    // Writes the fixed layout LoadFrameSettings cuts up. Right and bottom are left + width and top
    // + height, not QRect's own edges, which are one less: left 10 and width 490 give 0500, and
    // reading back 500 - 10 returns 490.
    std::snprintf(texto, sizeof texto, "%04d %04d %04d %04d", acota(r.left()), acota(r.top()),
                  acota(r.left() + r.width()), acota(r.top() + r.height()));
    escribe("Aspecto", "Posicion", std::string(texto));
    if (m_barraHerramientas)
        escribe("Aspecto", "BarTool", m_barraHerramientas->isHidden() ? 0 : 1);
    if (barraEstado())
        escribe("Aspecto", "BarStat", barraEstado()->isHidden() ? 0 : 1);
}

void CMainFrame::OnDestroy()
{
    if (m_creado)
        SaveFrameSettings();
    CSpawnMDIFrameWnd::OnDestroy();
}

// Records how the user had the bar, then hides it. The state must be read before hide(), or the
// bar would be stored as hidden. During closing it returns at once, so the state recorded by
// OnClose stays.
void CMainFrame::OcultaBarraApartados()
{
    if (m_cerrando || !m_barraApartados)
        return;
    int& estado = m_contexto.BarApartados;
    // Hidden for want of a declaration, the bar says nothing of the user's choice: its state stays,
    // but for the mark a new declaration given up with Cancelar leaves, which becomes docked.
    if (!m_barraEnUso) {
        if (estado == 3)
            estado = 1;
        return;
    }
    // Cleared so that a second call, with the bar already hidden, does not overwrite the state
    // with 0.
    m_barraEnUso = false;
    if (m_barraApartados->isFloating() && !m_barraApartados->isHidden()) {
        estado = 2;
        m_posicionFlotante = m_barraApartados->pos();
        m_barraApartados->hide();
        return;
    }
    // A docked bar gives 1 when shown and 0 when the user had hidden it. The mark 3 becomes 1
    // without looking at the bar.
    if (estado == 3)
        estado = 1;
    else
        estado = m_barraApartados->isHidden() ? 0 : 1;
    if (m_barraApartados->isFloating())
        m_posicionFlotante = m_barraApartados->pos();
    m_barraApartados->hide();
}

// Applies the stored state for the given declaration type: 1 and 2 show the bar, 0 and 3 leave it
// hidden. Setting m_barraEnUso lets the next OcultaBarraApartados record the user's choice.
void CMainFrame::MuestraBarraApartados(int base)
{
    if (!m_barraApartados)
        return;
    m_barraApartados->PonTipoDeclaracion(base);
    const int estado = m_contexto.BarApartados;
    // The saved position is applied at most once, on the first call; afterwards the bar stays
    // where the user last left it.
    if (estado == 2 && m_primerFlotado)
        m_barraApartados->Flota(enPantalla(QRect(m_posicionFlotante, m_barraApartados->tamanoFlotante())));
    m_primerFlotado = false;
    m_barraApartados->setVisible(estado == 1 || estado == 2);
    m_barraEnUso = true;
}

// Goes to a field, changing page first if asked; returns 1 when done, and 0 without navigation or
// when the page cannot be shown.
intptr_t CMainFrame::OnIrAPaginaCampo(uintptr_t wParam, intptr_t lParam)
{
    INavegacionPaginas* nav = m_gestor ? m_gestor->Navegacion() : nullptr;
    if (!nav)
        return 0;
    const int pagina = int(wParam);
    const int campo = int(lParam);
    // 100 is tested before the page range because it stands for the family data, not for a page.
    if (pagina == 100) {
        nav->EditaDatosFamiliares();
        return 1;
    }
    // Pages count from 1 here and from 0 in the navigation: 3 shows index 2. The current page
    // changes after MuestraPagina succeeds, so a failure leaves it alone. A number outside the
    // range, such as 0, goes to the field without changing page.
    if (pagina >= 1 && pagina <= nav->NumeroPaginas()) {
        if (!nav->MuestraPagina(pagina - 1, campo))
            return 0;
        nav->PonPaginaActual(pagina - 1);
    }
    nav->IrACampo(campo);
    if (nav->TipoDeclaracion() == 2)
        nav->ActualizaBarraEstado();
    // Recalculation comes before the values hint, so the views show the recalculated figures.
    nav->ActualizaVistas(HINT_RECALCULA);
    nav->ActualizaVistas(HINT_VALORES);
    return 1;
}

intptr_t CMainFrame::WindowProc(unsigned mensaje, uintptr_t wParam, intptr_t lParam)
{
    if (mensaje == WM_IRAPAGINACAMPO)
        return OnIrAPaginaCampo(wParam, lParam);
    return 0;
}

// For the idle message the active child sets the text and the base class is bypassed; the two ids
// are updated here to record that message as current.
bool CMainFrame::OnSetMessageString(int id)
{
    if (id != AFX_IDS_IDLEMESSAGE)
        return CSpawnMDIFrameWnd::OnSetMessageString(id);
    if (auto* hijo = dynamic_cast<CChildFrame*>(MDIGetActive()))
        hijo->OnSetMessageString(id);
    m_nIDTracking = AFX_IDS_IDLEMESSAGE;
    m_nIDLastMessage = AFX_IDS_IDLEMESSAGE;
    return true;
}

bool CMainFrame::OnClose()
{
    // If the hook closes a print preview, the request ends there and the frame stays open.
    if (m_cierraVistaPrevia && m_cierraVistaPrevia())
        return false;
    // Both are read before OcultaBarraApartados, which clears the first and hides the bar; a
    // refused exit needs them to put it back.
    const bool enUso = m_barraEnUso;
    const bool visible = BarraApartadosVisible();
    OcultaBarraApartados();
    // Set after the call above, which would otherwise return without recording anything.
    m_cerrando = true;
    bool cierra = true;
    if (hayDeclaracion())
        cierra = m_gestor->CierraDeclaracionAbierta() != 0;
    if (cierra)
        cierra = CSpawnMDIFrameWnd::OnClose();
    // A refused exit leaves the frame working as before, its sections bar included.
    if (!cierra) {
        m_cerrando = false;
        if (enUso && hayDeclaracion() && m_barraApartados) {
            m_barraEnUso = true;
            m_barraApartados->setVisible(visible);
        }
    }
    return cierra;
}

// Reloads the menu, the titles, the tool bar and the indicators from the resources.
void CMainFrame::RestauraMenu()
{
    PonMenu(Menu118());
    if (m_barraApartados)
        m_barraApartados->setWindowTitle(tituloApartados());
    if (m_barraHerramientas)
        m_barraHerramientas->LoadToolBar(BarraHerramientas118());
    setWindowTitle(aQt(Recursos().LoadString(2090)));
    if (CStatusBar* e = barraEstado()) {
        // The pane texts are read before SetIndicators rebuilds the panes and are put back
        // afterwards, so the current contents are not lost.
        const std::string p1 = e->GetPaneText(1), p2 = e->GetPaneText(2);
        e->SetIndicators(Indicadores());
        e->SetPaneText(1, p1);
        e->SetPaneText(2, p2);
    }
}

void CMainFrame::VaciaPanelesEstado()
{
    if (CStatusBar* e = barraEstado()) {
        e->SetPaneText(1, "");
        e->SetPaneText(2, "");
    }
}

int CMainFrame::ContextoAyuda() { return hayDeclaracion() ? 1 : 2; }

void CMainFrame::Activa()
{
    // Takes away just the minimised flag, so a window that was maximised comes back maximised.
    if (windowState() & Qt::WindowMinimized)
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

// Runs the calculator modally over the given parent, or over the frame when it is null. Returns 1
// when accepted; otherwise 0, with the result string untouched. The caller may pass null if it
// does not need the result.
int CMainFrame::EjecutaCalculadora(QWidget* padre, int numerico, std::string* resultado)
{
    CDlgCalculadora dialogo(m_contexto, padre ? padre : this);
    dialogo.PonNumerico(numerico);
    if (dialogo.DoModal() != 1)
        return 0;
    if (resultado)
        *resultado = dialogo.resultado();
    return 1;
}
