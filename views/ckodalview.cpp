/*
 * Shows one form page as a scaled image with its field values on top, and lets the user edit one
 * field at a time in a live edit placed over the page. Create loads the image and geometry, then
 * the page's controls; mouse, keys and focus choose a target field, and ActivaCampo commits the
 * old editor before opening the next. Field boxes are kept in page pixels at the current zoom, so
 * the scroll offset links them to window positions. The same extents and font are borrowed while
 * printing, and the next screen draw rebuilds the font.
 */
#include <views/ckodalview.h>

#include <views/c714vista.h>
#include <views/idocumentodeclaracion.h>
#include <views/pagecontrollist.h>

#include <controls/calfaedit.h>
#include <controls/canumedit.h>
#include <controls/casignacionedit.h>
#include <controls/ccodigodescripcion.h>
#include <controls/cdetalleedit.h>
#include <controls/cdetallemonedaedit.h>
#include <controls/cdoubleedit.h>
#include <controls/cfechaedit.h>
#include <controls/cintedit.h>
#include <controls/clistaedit.h>
#include <controls/clongedit.h>
#include <controls/cmarcaedit.h>
#include <controls/cmodsempreedit.h>
#include <controls/cmodulosedit.h>
#include <controls/cmoneda.h>
#include <controls/controldescriptor.h>
#include <controls/cselclaveedit.h>
#include <controls/cselepigraf.h>
#include <controls/cseliaeedit.h>
#include <controls/cselstredit.h>
#include <controls/ctitularedit.h>
#include <controls/idetallecelda.h>
#include <core/ccontexto.h>
#include <core/cmensajedlg.h>
#include <platform/base/carpetas.h>
#include <platform/base/cp1252.h>
#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/cdocument.h>
#include <platform/ui/cframewnd.h>
#include <platform/ui/cmdichildwnd.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/cwinapp.h>
#include <platform/ui/menucontextual.h>
#include <platform/ui/servicios.h>
#include <platform/ui/teclado.h>
#include <platform/ui/texto.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Two decimals, so 1.5 becomes "1.50" and 1.25 stays "1.25"; snprintf cuts anything that would
// overrun the 16 bytes.
std::string textoZoom(double zoom)
{
    char t[16];
    std::snprintf(t, sizeof t, "%1.2f", zoom);
    return t;
}

// Null when nothing has the focus or the focused widget is not a line edit. The search covers the
// whole application, so the edit commands below also act on a line edit outside this view.
QLineEdit* editConFoco() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

// The edit's modified flag: the family's own, or the plain edit's.
void marcaModificada(QLineEdit* e)
{
    // ConfirmaCampo ignores an editor whose flag is down, so a command that changes the text
    // raises it here.
    if (auto* ex = dynamic_cast<CEditEx*>(e))
        ex->SetModify(1);
    else
        e->setModified(true);
}

}  // namespace

CKodalView::CKodalView(QWidget* padre) : CView(padre)
{
    // Without tracking, Qt sends mouse moves only while a button is held, and OnMouseMove could
    // not follow the field under the pointer.
    setMouseTracking(true);
    m_fuente.lfWeight = 700;
    m_fuente.lfFaceName = "Arial";
    m_barraH = new QScrollBar(Qt::Horizontal, this);
    m_barraV = new QScrollBar(Qt::Vertical, this);
    // Dragging a bar must not take the focus from the live editor.
    m_barraH->setFocusPolicy(Qt::NoFocus);
    m_barraV->setFocusPolicy(Qt::NoFocus);
    // Runs when the user moves the bar. PonPosicionScroll blocks this signal and moves the editor
    // itself, so a change made by code is not handled twice.
    QObject::connect(m_barraH, &QScrollBar::valueChanged, this, [this](int v) {
        m_scroll.setX(v);
        if (m_pEditor)
            m_pEditor->ColocaEnVista(m_scroll.x(), m_scroll.y());
        update();
    });
    QObject::connect(m_barraV, &QScrollBar::valueChanged, this, [this](int v) {
        m_scroll.setY(v);
        if (m_pEditor)
            m_pEditor->ColocaEnVista(m_scroll.x(), m_scroll.y());
        update();
    });

    ManejaComando(ID_ZOOM_ACERCAR, [this] { OnZoomAcercar(); });
    // The two limits match the ends of the steps in CambiaZoom: 1.0 cannot go lower and 1.5 cannot
    // go higher.
    ManejaEstado(ID_ZOOM_ACERCAR, [this](CCmdUI& ui) { ui.Enable(ZoomDocumento() < 1.5); });
    ManejaComando(ID_ZOOM_ALEJAR, [this] { OnZoomAlejar(); });
    ManejaEstado(ID_ZOOM_ALEJAR, [this](CCmdUI& ui) { ui.Enable(ZoomDocumento() > 1.0); });
    // The live editor's calculator; without one, the application's.
    ManejaComando(ID_CALCULADORA, [this] {
        if (m_pEditor)
            m_pEditor->OpenCalculator();
        else
            CContextoVentanas::Actual().ComandoAplicacion(ID_CALCULADORA);
    });
    ManejaComando(ID_FILE_PRINT, [this] { Imprime(); });
    ManejaComando(ID_FILE_PRINT_DIRECT, [this] { Imprime(); });
    auto impresion = [this](CCmdUI& ui) { ui.Enable(m_pDocumento && m_pDocumento->ImpresionDisponible()); };
    ManejaEstado(ID_FILE_PRINT, impresion);
    ManejaEstado(ID_FILE_PRINT_DIRECT, impresion);
    ManejaComando(ID_EDIT_COPY, [] {
        if (QLineEdit* e = editConFoco())
            e->copy();
    });
    ManejaComando(ID_EDIT_CUT, [] {
        if (QLineEdit* e = editConFoco()) {
            if (auto* ex = dynamic_cast<CEditEx*>(e)) {
                // A cut the edit turns down leaves the modified flag as it was, so nothing is
                // committed on its account.
                if (!ex->Corta())
                    return;
            } else {
                e->cut();
            }
            marcaModificada(e);
        }
    });
    ManejaComando(ID_EDIT_PASTE, [] {
        if (QLineEdit* e = editConFoco()) {
            if (auto* ex = dynamic_cast<CEditEx*>(e)) {
                // The edit can refuse the paste; it then ends before the text or the flag changes.
                if (ex->RehusaEnVistaPersona())
                    return;
                ex->Pega();
            } else {
                e->paste();
            }
            marcaModificada(e);
        }
    });
    ManejaComando(ID_EDIT_UNDO, [] {
        if (QLineEdit* e = editConFoco()) {
            e->undo();
            marcaModificada(e);
        }
    });
    auto conSeleccion = [](CCmdUI& ui) {
        QLineEdit* e = editConFoco();
        ui.Enable(e && e->hasSelectedText());
    };
    ManejaEstado(ID_EDIT_COPY, conSeleccion);
    ManejaEstado(ID_EDIT_CUT, conSeleccion);
    ManejaEstado(ID_EDIT_PASTE, [](CCmdUI& ui) {
        QLineEdit* e = editConFoco();
        ui.Enable(e && !e->isReadOnly() && !QApplication::clipboard()->text().isEmpty());
    });
    ManejaEstado(ID_EDIT_UNDO, [](CCmdUI& ui) {
        QLineEdit* e = editConFoco();
        ui.Enable(e && e->isUndoAvailable());
    });
}

CKodalView::~CKodalView()
{
    // The editor was built on one of the descriptors in the list, so it goes before the controls
    // are deleted.
    delete m_pEditor;
    m_pEditor = nullptr;
    if (m_pListaControles) {
        // The list must still be whole while its boxes are unregistered, hence this comes ahead of
        // DeleteControls.
        C714Vista::DesregistraCasillasB(m_pListaControles.get(), this);
        m_pListaControles->DeleteControls();
    }
    m_imagen.Release();
}

void CKodalView::PonListaControles(std::unique_ptr<PageControlList> lista)
{
    // The old list is unregistered while it still exists; the assignment below destroys it. The
    // view takes ownership of the new one, and a null list leaves the page with no controls.
    if (m_pListaControles)
        C714Vista::DesregistraCasillasB(m_pListaControles.get(), this);
    m_pListaControles = std::move(lista);
}

GruposMarcas* CKodalView::GruposMarcasDocumento()
{
    // Asked of the document on first use and kept. The result is null without a document, and a
    // null result is asked for again at the next call.
    if (!m_gruposMarcas && m_pDocumento)
        m_gruposMarcas = m_pDocumento->gruposMarcas();
    return m_gruposMarcas.get();
}

ControlDescriptor* CKodalView::DameControl(int n) { return m_pListaControles ? m_pListaControles->GetAt(n) : nullptr; }

int CKodalView::DameNumControles() { return m_pListaControles ? m_pListaControles->GetSize() : 0; }

void CKodalView::RecargaControles(double escala)
{
    // Recomputes the field boxes for the given scale. Without a list or a document the boxes stay
    // as they are.
    if (m_pListaControles && m_pDocumento)
        m_pListaControles->ReloadCoordinates(escala, DameNumeroPagina(), &m_pDocumento->contexto().baseDatosLocal());
}

// Returns 1 when the page is ready and 0 at the first step that fails. The steps run in this order
// because CargaPagina sets the logical size, scale and font before the page prepares itself and
// creates its controls.
int CKodalView::Create()
{
    // Inside the program the declaration and the dialogs of the edits come from the view's document.
    if (auto* d = dynamic_cast<IDocumentoDeclaracion*>(GetDocument())) {
        // A document set beforehand is kept; the links below are copied whole, so the view works
        // on its own copy of them.
        if (!m_pDocumento)
            m_pDocumento = d->declaracion();
        if (const EnlacesVista* enlaces = d->enlacesVista())
            m_enlaces = *enlaces;
    }
    if (!CargaPagina() || !PreparaPagina() || !CreaControlesPagina())
        return 0;
    // The frame's title is the page title.
    if (CMDIChildWnd* marco = GetParentFrame())
        marco->setWindowTitle(aQt(cp1252::aUtf8(m_descriptorPagina.TituloPagi)));
    return 1;
}

bool CKodalView::DestroyWindow()
{
    // The field being edited is committed first (the page answers as it does to any commit); a
    // field the page holds pending keeps it open with the editor on it.
    ConfirmaCampo();
    const int n = CampoPendiente();
    if (n >= 1) {
        // CampoPendiente counts from 1, with 0 for none, while IrACampo takes an index from 0: an
        // answer of 3 goes to field 2.
        IrACampo(n - 1);
        return false;
    }
    return true;
}

// With a document the zoom belongs to it; m_zoomPropio serves only a view that has none.
double CKodalView::ZoomDocumento() const { return m_pDocumento ? m_pDocumento->zoom() : m_zoomPropio; }

void CKodalView::PonZoomDocumento(double zoom)
{
    if (!m_pDocumento) {
        m_zoomPropio = zoom;
        return;
    }
    m_pDocumento->PonZoom(zoom);
    // The setting follows the last zoom chosen.
    m_pDocumento->contexto().Zoom = textoZoom(zoom);
}

// ---- Page load and geometry ----

int CKodalView::CargaPagina()
{
    // Only a missing document makes the load fail. A missing description or image still returns 1,
    // so the page opens anyway.
    if (!m_pDocumento)
        return 0;
    // A page without its Paginasx row opens without image or geometry (the document has shown its
    // message).
    if (m_pDocumento->LeeDescripcionPagina(DameNumeroPagina(), &m_descriptorPagina) != 1)
        return 1;
    // The descriptor keeps the image's name; the folder joins it here, whatever its length.
    const std::string& carpeta = m_pDocumento->contexto().DirBase;
    // An empty folder gets no separator, so the image name stays relative instead of pointing at
    // the root.
    const std::string imagen =
        (carpeta.empty() ? carpeta : carpetas::conBarra(carpeta)) + m_descriptorPagina.metafichero;
    if (!m_imagen.LoadFile(imagen))
        m_pDocumento->contexto().mensajes().Muestra("WIN025", ICONO_AVISO);
    // The logical page takes the image's own size, or 790 by 1100 when the image gives none. This
    // has to be settled before RecalculaExtensiones, which divides by the logical width, and
    // before the font, which uses the height to width ratio.
    const QSize tamano = m_imagen.GetSize();
    if (tamano.width() > 0 && tamano.height() > 0) {
        m_anchoLogico = tamano.width();
        m_altoLogico = tamano.height();
    } else {
        m_anchoLogico = 790;
        m_altoLogico = 1100;
    }
    RecalculaExtensiones(ZoomDocumento());
    // The screen mapping at the origin turns the viewport into the whole logical page.
    m_rectPagina = Rectangulo{0, 0, m_anchoLogico, m_altoLogico};
    CreaFuentePantalla(ZoomDocumento());
    return 1;
}

// Works out the page size in pixels for a zoom: the width is the screen less one scroll bar, times
// the zoom, and the height keeps the page's proportions. With 1004 usable pixels, a 790 by 1100
// page and zoom 1.25, the view is 1255 by 1747, the coordinate scale is 1.25, a page step is 251
// by 349 and a line step 62 by 87.
void CKodalView::RecalculaExtensiones(double zoom)
{
    const int t = servicios::metricas().AnchoPantalla() - servicios::metricas().AnchoBarraDesplazamiento();
    const double escala = double(t) / m_anchoLogico * zoom;
    m_escalaCoordenadas = t * zoom / 1004;
    m_anchoVista = static_cast<int>(std::floor(t * zoom));
    m_altoVista = static_cast<int>(std::floor(m_altoLogico * escala));
    m_pasoPagina = QSize(m_anchoVista / 5, m_altoVista / 5);
    m_pasoLinea = QSize(m_anchoVista / 20, m_altoVista / 20);
    // Read before colocaBarras, since new bar ranges can clamp the bar values, and the bars'
    // signals would then overwrite m_scroll.
    const QPoint anterior = m_scroll;
    const QPoint nueva = zoom == 1.0
                             ? QPoint(0, 0)
                             : QPoint(static_cast<int>(anterior.x() * zoom), static_cast<int>(anterior.y() * zoom));
    // The ranges come first: a scroll bar clamps a value to its range, so setting the position
    // earlier could cut it to the old limits.
    colocaBarras();
    PonPosicionScroll(nueva);
}

void CKodalView::CreaFuente(int alto, int ancho)
{
    (void)ancho;  // the width follows the face's proportions
    // The height follows the page's shape. On a 790 by 1100 page the ratio and 79/110 cancel out
    // and the factor is 1; a relatively taller page gets larger letters. A zero width counts as
    // ratio 1 to avoid the division.
    const double r = m_anchoLogico ? double(m_altoLogico) / m_anchoLogico : 1.0;
    m_fuente.lfHeight = static_cast<int>(alto * r * 79 / 110);
    m_fuente.lfWeight = 700;
    m_fuente.lfFaceName = "Arial";
}

void CKodalView::CreaFuentePantalla(double zoom)
{
    // Scales from a screen 1024 pixels wide: there, zoom 1.5 gives f = 1.5 and asks for a height
    // of -21. In LOGFONT a negative height measures the characters themselves, not the line cell.
    const float f = static_cast<float>(servicios::metricas().AnchoPantalla() / 1024.0 * zoom);
    CreaFuente(static_cast<int>(-14 * f), static_cast<int>(-6.667 * f));
}

// The one place where code moves the page. It clamps the point, then brings the bars, the live
// editor and the page's buttons into step with it. It does not ask for a repaint, so callers that
// change the position do that themselves.
void CKodalView::PonPosicionScroll(QPoint p)
{
    // The limit is what sticks out of the visible area: a page 1255 wide in 800 visible pixels
    // scrolls to 455 at most. A page that fits gives 0, which keeps it at the origin.
    const int maxX = std::max(0, m_anchoVista - std::max(0, width() - m_barraV->width()));
    const int maxY = std::max(0, m_altoVista - std::max(0, height() - m_barraH->height()));
    m_scroll = QPoint(std::clamp(p.x(), 0, maxX), std::clamp(p.y(), 0, maxY));
    // With the signals let through, each setValue would run the bar's own handler, which moves the
    // editor again.
    const QSignalBlocker bh(m_barraH), bv(m_barraV);
    m_barraH->setValue(m_scroll.x());
    m_barraV->setValue(m_scroll.y());
    if (m_pEditor)
        m_pEditor->ColocaEnVista(m_scroll.x(), m_scroll.y());
    // The page's own buttons move with the page, as the editor does.
    ColocaBotones();
}

void CKodalView::colocaBarras()
{
    // The thickness comes from the size hint, as the bar may not have been laid out yet. Each bar
    // stops short by that amount, which leaves the corner between them free.
    const int grueso = m_barraV->sizeHint().width();
    m_barraV->setGeometry(width() - grueso, 0, grueso, std::max(0, height() - grueso));
    m_barraH->setGeometry(0, height() - grueso, std::max(0, width() - grueso), grueso);
    m_barraH->setRange(0, std::max(0, m_anchoVista - (width() - grueso)));
    m_barraV->setRange(0, std::max(0, m_altoVista - (height() - grueso)));
    // The steps are integer divisions of the view size and can reach 0, so 1 is the least a bar is
    // given.
    m_barraH->setPageStep(std::max(1, m_pasoPagina.width()));
    m_barraV->setPageStep(std::max(1, m_pasoPagina.height()));
    m_barraH->setSingleStep(std::max(1, m_pasoLinea.width()));
    m_barraV->setSingleStep(std::max(1, m_pasoLinea.height()));
}

void CKodalView::resizeEvent(QResizeEvent* e)
{
    CView::resizeEvent(e);
    colocaBarras();
    // A larger window lowers the scroll limits, so the same position is clamped again and the
    // editor and buttons are placed anew.
    PonPosicionScroll(m_scroll);
}

// ---- Drawing ----

void CKodalView::OnPrepareDC(CDC* dc)
{
    // Maps logical page units to window pixels, scroll included. With a 790 unit page shown 1004
    // pixels wide and scrolled by 100, unit 395 falls on 502 - 100 = 402. The extents are held at
    // 1 or more so that the scale never collapses to zero.
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetViewportOrg(-m_scroll.x(), -m_scroll.y());
    dc->SetWindowExt(m_anchoLogico, m_altoLogico);
    dc->SetViewportExt(std::max(1, m_anchoVista), std::max(1, m_altoVista));
}

void CKodalView::paintEvent(QPaintEvent*)
{
    // Counts the paints in progress; the destructor lowers the count however the function ends,
    // and a counter, unlike a flag, survives a nested paint.
    struct Pintando {
        int& n;
        explicit Pintando(int& contador) : n(contador) { ++n; }
        ~Pintando() { --n; }
    } pintando(m_pintando);
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    CDC dc(p);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

// Draws for the screen: the image first, the values over it, and last the frame of the field the
// mouse aims at.
void CKodalView::OnDraw(CDC* dc)
{
    // Paper is drawn by OnPrint, with its own extents and font.
    if (dc->painter().device() && dc->painter().device()->devType() == QInternal::Printer)
        return;
    dc->SaveDC();
    OnPrepareDC(dc);
    m_imagen.DrawPageImage(dc, m_rectPagina, 0);
    // Printing replaced m_fuente and raised this flag. The screen font has to be rebuilt before it
    // is copied below, or the values would come out in the printing size.
    if (m_reiniciaFuente) {
        CreaFuentePantalla(ZoomDocumento());
        m_reiniciaFuente = 0;
        m_imprimiendo = 0;
    }
    dc->RestoreDC(-1);
    // The field font is the live editor's, in pixels: values drawn through the page mapping get
    // the same height on screen.
    LOGFONT fuente = m_fuente;
    // Turns pixels into logical units, as the mapping will scale them back. A height of -14 on a
    // 790 unit page 1004 pixels wide is selected as -11, which shows about 14 pixels high.
    if (m_anchoVista > 0)
        fuente.lfHeight = static_cast<int>(std::lround(double(m_fuente.lfHeight) * m_anchoLogico / m_anchoVista));
    const LOGFONT anterior = dc->SelectFont(fuente);
    PintaValores(dc, m_scroll.x(), m_scroll.y());
    dc->SelectFont(anterior);
    // The field under the mouse.
    if (m_campoDestino >= 0 && m_campoDestino != m_campoActual && esEditable(m_campoDestino))
        DibujaMarcoCampo(2, m_campoDestino, dc);
}

// The base page has no values of its own to paint. The callers select the font first and pass the
// offsets: the scroll position on screen, 2 and 0 on paper.
int CKodalView::PintaValores(CDC*, int, int) { return 0; }

void CKodalView::RepintaValores()
{
    // Values are drawn in paint events only: the whole view is repainted. A value the page refused
    // stays in the editor as typed.
    Invalida();
    // While m_rechazado is set the reload is skipped, as it would replace what the user typed with
    // the stored value.
    if (m_pEditor && !m_rechazado)
        m_pEditor->DoDataExchange(0);
}

void CKodalView::Invalida()
{
    ++m_repintados;
    update();
}

// ---- Hints and zoom ----

void CKodalView::OnUpdate(CView*, long hint, void*)
{
    // Each hint asks for a different amount of work. HINT_REFRESCA needs none here, and a hint not
    // listed repaints the whole view.
    switch (hint) {
        case HINT_VALORES:
            RepintaValores();
            break;
        case HINT_ZOOM:
            AplicaZoom();
            break;
        case HINT_RECALCULA:
            ActualizaDatos();
            break;
        case HINT_REFRESCA:
            break;
        default:
            Invalida();
            break;
    }
}

void CKodalView::ActualizaVistas(long hint)
{
    // The document passes the hint on to its views; a view without a document answers it alone.
    if (m_pDocumento)
        m_pDocumento->entorno().ActualizaVistas(hint);
    else
        OnUpdate(nullptr, hint, nullptr);
}

void CKodalView::OnZoomAcercar() { CambiaZoom(true); }

void CKodalView::OnZoomAlejar() { CambiaZoom(false); }

void CKodalView::CambiaZoom(bool acercar)
{
    // The field being edited is committed first, as the document commits it; the zoom changes
    // whatever the page answers.
    if (ConfirmaCampo() >= 0 && m_pDocumento)
        m_pDocumento->SetModifiedFlag(true);
    const double z = ZoomDocumento();
    // Moves one step along 1.0, 1.25 and 1.5 and stays put at the ends. The exact comparisons hold
    // because binary floating point represents the three values exactly; another zoom matches no
    // step and is left alone.
    const double nuevo = acercar ? (z == 1.0 ? 1.25 : z == 1.25 ? 1.5 : z) : (z == 1.5 ? 1.25 : z == 1.25 ? 1.0 : z);
    if (nuevo == z)
        return;
    // The zoom is stored before the hint goes out, since each view reads it back through
    // ZoomDocumento in AplicaZoom.
    PonZoomDocumento(nuevo);
    ActualizaVistas(HINT_ZOOM);
}

// Brings the view to the zoom already stored. The order counts: RecalculaExtensiones sets the
// coordinate scale that RecolocaControles uses for the boxes, and the editor is placed by those
// boxes. The font is built first because RecolocaControles hands it to the editor.
void CKodalView::AplicaZoom()
{
    const double zoom = ZoomDocumento();
    CreaFuentePantalla(zoom);
    RecalculaExtensiones(zoom);
    RecolocaControles();
    if (m_pDocumento)
        m_pDocumento->contexto().Zoom = textoZoom(zoom);
    ColocaBotones();
    Invalida();
    repaint();
    // The editor shows its field's value again, also after a refused one.
    if (m_pEditor)
        m_pEditor->DoDataExchange(0);
}

void CKodalView::RecolocaControles()
{
    RecargaControles(m_escalaCoordenadas);
    // The live editor moves to its field's new place with the new font, its text kept.
    if (m_pEditor) {
        // RecalculaExtensiones already placed the editor once, but on the old boxes; this places
        // it on the reloaded ones.
        m_pEditor->ColocaEnVista(m_scroll.x(), m_scroll.y());
        m_pEditor->setFont(CDC::FuenteQt(m_fuente));
    }
}

// ---- Fields, tooltips, menus ----

int CKodalView::CampoEn(QPoint punto) const
{
    // Looks up the field whose help applies at a window point, leaving out those with PintarEn
    // equal to 2, which CampoEnPunto does accept. The cast is needed because the accessors are not
    // const; nothing is changed through it.
    auto* yo = const_cast<CKodalView*>(this);
    const QPoint p = punto + m_scroll;
    for (int i = 0; i < yo->DameNumControles(); ++i) {
        const ControlDescriptor* d = yo->DameControl(i);
        // The right and bottom edges are outside the box, so two boxes that share an edge never
        // both match: from 10 to 50, x = 10 is in and x = 50 is out. Where boxes overlap, the
        // lower index wins.
        if (d && d->PintarEn != 2 && p.x() >= d->rect.left && p.x() < d->rect.right && p.y() >= d->rect.top &&
            p.y() < d->rect.bottom)
            return i;
    }
    return -1;
}

std::string CKodalView::TextoAyuda(QPoint punto) const
{
    const int i = CampoEn(punto);
    if (i < 0)
        return {};
    const ControlDescriptor* d = const_cast<CKodalView*>(this)->DameControl(i);
    // strnlen stops at 79 characters even if the buffer has no terminator. The descriptor needs no
    // null check, as CampoEn returns only indexes that have one.
    return cp1252::aUtf8(std::string(d->TextoDibuj, strnlen(d->TextoDibuj, 79)));
}

bool CKodalView::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* ayuda = static_cast<QHelpEvent*>(e);
        const std::string texto = TextoAyuda(ayuda->pos());
        // Hides a tip left over from the previous field when the pointer rests where there is no
        // text.
        if (texto.empty())
            QToolTip::hideText();
        else
            QToolTip::showText(ayuda->globalPos(), aQt(texto), this);
        // The event ends here; passed on, it could reach a parent widget and its own tip.
        return true;
    }
    return CView::event(e);
}

void CKodalView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    // Tooltips come from the tool-tip events of the view (TextoAyuda).
    setAttribute(Qt::WA_AlwaysShowToolTips, true);
}

QPoint CKodalView::PuntoMenuContextual(QPoint raton, bool desdeTeclado) const
{
    // The menu key has no pointer position to go by, so the menu opens near the view's top left
    // corner.
    return desdeTeclado ? QPoint(5, 5) : raton;
}

void CKodalView::contextMenuEvent(QContextMenuEvent* e)
{
    const bool teclado = e->reason() == QContextMenuEvent::Keyboard;
    AbreMenuContextual(mapToGlobal(PuntoMenuContextual(e->pos(), teclado)));
}

// Builds a new menu on each call, with the states the commands have at that moment. The view is
// its parent, so Qt deletes it with the view at the latest.
QMenu* CKodalView::CreaMenuContextual()
{
    struct Elemento {
        int id;
        const char* texto;
    };
    // 0: a separator.
    static const Elemento kElementos[] = {
        {ID_EDIT_UNDO, "&Deshacer\tCtrl+Z"},
        {ID_EDIT_CUT, "Cor&tar\tCtrl+X"},
        {ID_EDIT_COPY, "&Copiar\tCtrl+C"},
        {ID_EDIT_PASTE, "&Pegar\tCtrl+V"},
        {0, nullptr},
        {ID_IR_A_PAGINA, "&Ir a página... \tCtrl+I"},
        {0, nullptr},
        {ID_PAGINA_PRIMERA, "Página &1"},
        {ID_PAGINA_ULTIMA, "&Ultima Página"},
        {ID_PAGINA_SIGUIENTE, "&Siguiente"},
        {ID_PAGINA_ANTERIOR, "&Anterior"},
        {0, nullptr},
        {ID_ZOOM_ACERCAR, "Zoom &acercar"},
        {ID_ZOOM_ALEJAR, "Zoom a&lejar"},
        {0, nullptr},
        {ID_APARTADOS, "&Apartados de la Declaración"},
        {0, nullptr},
        {ID_CALCULADORA, "&Calculadora"},
        {0, nullptr},
        {ID_CONTEXT_HELP, "Ay&uda"},
        {0, nullptr},
    };
    auto* menu = new QMenu(this);
    menu->setTitle(aQt(Recursos().Texto("menu:144/0", "Menu flotante")));
    for (const Elemento& e : kElementos) {
        if (!e.texto) {
            menu->addSeparator();
            continue;
        }
        // The item's words in the language, the key name of this menu after the tab.
        const std::string propio = e.texto;
        const auto tab = propio.find('\t');
        // The built-in caption is the fallback for a missing resource. For "Cor&tar\tCtrl+X", the
        // words before the tab come from the resource and "\tCtrl+X" from the table; an entry
        // without a tab shows no key, whatever the resource holds.
        const std::string texto = Recursos().Texto("menu:" + std::to_string(e.id), e.texto);
        const std::string etiqueta = texto.substr(0, texto.find('\t'));
        QAction* a = menu->addAction(aQt(tab == std::string::npos ? etiqueta : etiqueta + propio.substr(tab)));
        a->setData(e.id);
        // Its states come as the frame's menus have them (the sections bar's check mark included);
        // a page with no frame answers them itself.
        if (CFrameWnd* marco = MarcoDe(window())) {
            const CCmdUI ui = marco->EstadoComando(e.id);
            a->setEnabled(ui.activo());
            a->setCheckable(ui.marcado());
            a->setChecked(ui.marcado());
        } else if (CCmdUI ui(e.id); OnCmdMsg(e.id, &ui) && ui.tratado()) {
            a->setEnabled(ui.activo());
        }
        const int id = e.id;
        AlElegir(a, this, [this, id] { EjecutaComando(id); });
    }
    return menu;
}

void CKodalView::AbreMenuContextual(QPoint global) { MuestraMenuContextual(CreaMenuContextual(), global); }

void CKodalView::EjecutaComando(int id)
{
    // A null CCmdUI runs the command. The view tries it first, then each parent widget outward
    // that is a command target, and the first one to handle it ends the search.
    if (OnCmdMsg(id, nullptr))
        return;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* destino = dynamic_cast<CCmdTarget*>(w))
            if (destino->OnCmdMsg(id, nullptr))
                return;
}

void CKodalView::wheelEvent(QWheelEvent* e)
{
    // Qt reports 120 for one wheel notch away from the user, so that moves the page up by one line
    // step; a negative delta moves it down.
    PonPosicionScroll(m_scroll - QPoint(0, e->angleDelta().y() / 120 * std::max(1, m_pasoLinea.height())));
    update();
}

// ---- The live editor ----

bool CKodalView::esEditable(int indice)
{
    // An index without a descriptor counts as not editable, so callers need not check the range
    // first.
    const ControlDescriptor* d = DameControl(indice);
    return d && d->SoloLectur == 0;
}

// The hit test for mouse and clicks. It converts the window point to page coordinates and returns
// the first box that holds it, read-only fields included, or -1.
int CKodalView::CampoEnPunto(int x, int y)
{
    const QPoint p = QPoint(x, y) + m_scroll;
    for (int i = 0; i < DameNumControles(); ++i) {
        const ControlDescriptor* d = DameControl(i);
        if (d && p.x() >= d->rect.left && p.x() < d->rect.right && p.y() >= d->rect.top && p.y() < d->rect.bottom)
            return i;
    }
    return -1;
}

int CKodalView::PrimerCampoEditable()
{
    for (int i = 0; i < DameNumControles(); ++i)
        if (esEditable(i))
            return i;
    return -1;
}

// Finds the nearest editable field, starting with the given one and going once round the page; a
// direction below 1 goes backwards. With 5 fields, index 4 and direction 1, the order is 4, 0, 1,
// 2, 3. An index out of range gives -1, as does a page with nothing editable.
int CKodalView::CampoEditableDesde(int indice, int direccion)
{
    const int n = DameNumControles();
    if (n <= 0 || indice < 0 || indice >= n)
        return -1;
    const int paso = direccion < 1 ? -1 : 1;
    int i = indice;
    do {
        if (esEditable(i))
            return i;
        // Adding n keeps the remainder from going negative: from 0 backwards with 5 fields, (0 - 1
        // + 5) % 5 is 4.
        i = (i + paso + n) % n;
    } while (i != indice);
    return -1;
}

// Commits the live editor's text to its field. Returns -1 when there is nothing to commit, 0 when
// the page refuses the value and 1 when it accepts it. Callers about to move stop only on 0.
int CKodalView::ConfirmaCampo()
{
    if (!m_pEditor || !m_pEditor->GetModify())
        return -1;
    // The text must be in the field before OnCellChanged, where the page judges the new value.
    m_pEditor->DoDataExchange(1);
    if (m_pDocumento)
        m_pDocumento->PonSinDesbordamiento(1);
    if (OnCellChanged(m_pEditor->IdControl()) != 1) {
        // The page has shown its message: the editor, its text and its flag stay.
        m_rechazado = true;
        return 0;
    }
    // Cleared before RepintaValores, which otherwise would not reload the editor with the accepted
    // value.
    m_rechazado = false;
    if (m_pDocumento)
        m_pDocumento->SetModifiedFlag(true);
    RepintaValores();
    // The flag drops only after the reload, so the accepted text is not committed a second time.
    // The pointer is tested again because the page's code has run in between.
    if (m_pEditor)
        m_pEditor->SetModify(0);
    return 1;
}

int CKodalView::ConfirmaEditor() { return ConfirmaCampo(); }

// A value the page refused keeps the editor on its cell for the moves within the page; leaving the
// page, closing it or the declaration commit it again and go on.
int CKodalView::CampoPendiente() { return 0; }

void CKodalView::DestruyeEditor()
{
    if (!m_pEditor)
        return;
    CEditEx* e = m_pEditor;
    // The pointer is cleared before the widget is touched: hiding it can send a focus
    // notification, and OnNotificacionCampo ignores those when there is no editor.
    m_pEditor = nullptr;
    m_rechazado = false;
    // The editor may be inside one of its own events (Tab typed in it): it goes after it.
    e->hide();
    // Detached from the view, the edit no longer depends on the view's lifetime and waits for the
    // event loop to delete it.
    e->setParent(nullptr);
    e->deleteLater();
}

// Moves the live editor to m_campoDestino, or to the next editable field after it, wrapping at the
// end. With 6 fields, target 3 read-only and 4 editable, it opens 4. Returns 1 only when a new
// editor is open. With an editor open and no target it does nothing, and a refused value keeps the
// old editor where it is.
int CKodalView::ActivaCampo()
{
    int inicio = 0;
    if (m_campoDestino >= 0) {
        if (m_pEditor) {
            // 3. Leave the current field.
            if (ConfirmaCampo() == 0)
                return 0;
            const int anterior = m_campoActual;
            m_campoActual = -1;
            {
                const bool moviendo = m_moviendo;
                m_moviendo = true;
                // Hiding a focused widget makes Qt pass the focus elsewhere, so the view takes it
                // first. m_moviendo stops focusInEvent from handing it straight back to the editor
                // being left.
                if (m_pEditor->hasFocus())
                    setFocus();
                m_pEditor->hide();
                m_moviendo = moviendo;
            }
            // The old field gets its plain frame and its value back (drawn with the next paint).
            DibujaMarcoCampo(1, anterior, nullptr);
        } else if (m_activada) {
            // 2. A page left without an editor (no field was editable) does not open one here.
            return 0;
        }
        inicio = m_campoDestino;
    } else if (m_pEditor) {
        return 0;
    }
    m_activada = true;
    // 4. The first editable field from the start, once round the page.
    const int n = DameNumControles();
    int encontrado = -1;
    for (int k = 0; k < n; ++k) {
        const int i = (inicio + k) % n;
        if (esEditable(i)) {
            encontrado = i;
            break;
        }
    }
    // Nothing can be edited, so the page stays without an editor and m_campoActual returns to -1.
    if (encontrado < 0) {
        DestruyeEditor();
        m_campoActual = -1;
        Invalida();
        return 0;
    }
    // 5. The new editor.
    m_campoActual = encontrado;
    DestruyeEditor();
    const bool moviendo = m_moviendo;
    m_moviendo = true;
    CreaEditorCampo(DameControl(encontrado));
    m_moviendo = moviendo;
    if (!m_pEditor)
        return 0;
    // Loads the field's value into the edit. The cursor test below looks at the length of that
    // text, so it cannot come earlier.
    m_pEditor->DoDataExchange(0);
    DibujaMarcoCampo(2, encontrado, nullptr);
    const ControlDescriptor* d = DameControl(encontrado);
    // Such a field that already holds two characters opens with the cursor behind them, so typing
    // goes on from there.
    if (d->Tipo() == 'Z' && d->StrValidac[1] == '5' && m_pEditor->text().size() == 2)
        m_pEditor->setCursorPosition(2);
    AsegurarVisible(m_pEditor);
    return 1;
}

void CKodalView::ActivaCampo(int campo)
{
    // An index outside the page is ignored and the previous target is kept.
    if (campo < 0 || campo >= DameNumControles())
        return;
    m_campoDestino = campo;
    ActivaCampo();
}

// Chooses the edit by the field's type letter. Several types have two forms: the dialog form needs
// both a window name and link data. A type 'F' field with both gets CDetalleEdit, and with either
// one missing CDoubleEdit. CreaEditorCampo must know each name returned here.
const char* CKodalView::ClaseEditor(const ControlDescriptor& d)
{
    const bool dialogo = d.NombreVent[0] != '\0' && d.DatosEnlace;
    switch (d.Tipo()) {
        case 'A':
            return "CAlfaEdit";
        case 'B':
            return dialogo ? "CAsignacionEdit" : "CMarcaEdit";
        case 'C':
            return "CIntEdit";
        case 'D':
            return "CFechaEdit";
        case 'E':
            return d.DatosEnlace ? "CSelEpigraf" : "CEditEx";
        case 'F':
            return dialogo ? "CDetalleEdit" : "CDoubleEdit";
        case 'G':
            return "CCodigoDescripcion";
        case 'I':
            return "CLongEdit";
        case 'L':
            return "CListaEdit";
        case 'M':
            return d.valoresPersona == 1 ? "CModulosEdit" : "CModsEmpreEdit";
        case 'R':
            return dialogo ? "CDetalleMonedaEdit" : "CMoneda";
        case 'T':
            return "CTitularEdit";
        case 'Z':
            return "CANumEdit";
        default:
            if (!dialogo)
                return "CEditEx";
            // Other type letters with a dialog are told apart by two values: decimales of -1 comes
            // first, and only then does valoresPersona choose between the remaining two.
            if (d.decimales == -1)
                return "CSelStrEdit";
            return d.valoresPersona == 1 ? "CSelClaveEdit" : "CSelIAEEdit";
    }
}

namespace {

template <class Edit>
CEditEx* conSeleccion(ControlDescriptor* c, const EnlacesVista& enlaces)
{
    auto* e = new Edit(c);
    e->PonSeleccion(enlaces.seleccion);
    return e;
}

template <class Edit>
CEditEx* conDialogosModulos(ControlDescriptor* c, const EnlacesVista& enlaces)
{
    auto* e = new Edit(c);
    e->PonDialogos(enlaces.dialogosModulos);
    return e;
}

template <class Edit>
CEditEx* conLadoDetalle(ControlDescriptor* c, const EnlacesVista& enlaces)
{
    auto* e = new Edit(c);
    // The factory is called once for each editor created. Without a factory the editor is left
    // with no dialog side.
    if (enlaces.fabricaLadoDetalle)
        e->PonLadoDialogo(enlaces.fabricaLadoDetalle());
    return e;
}

// Takes the links only to match the Constructor signature shared by the table's entries.
template <class Edit>
CEditEx* simple(ControlDescriptor* c, const EnlacesVista&)
{
    return new Edit(c);
}

}  // namespace

// Creates the edit that ClaseEditor names and makes it the live one. Three classes need the
// database and are built by hand, the rest come from the table, and a name found in neither place
// ends as a plain CEditEx without any message. A new name in ClaseEditor therefore needs an entry
// here.
void CKodalView::CreaEditorCampo(ControlDescriptor* d)
{
    if (!d)
        return;
    using Constructor = CEditEx* (*)(ControlDescriptor*, const EnlacesVista&);
    struct Clase {
        const char* nombre;
        Constructor crea;
    };
    // The edits of this layer.
    static constexpr Clase kClases[] = {
        {"CAlfaEdit", simple<CAlfaEdit>},
        {"CMarcaEdit", simple<CMarcaEdit>},
        {"CAsignacionEdit", conSeleccion<CAsignacionEdit>},
        {"CSelStrEdit", conSeleccion<CSelStrEdit>},
        {"CSelEpigraf", conSeleccion<CSelEpigraf>},
        {"CSelClaveEdit", conSeleccion<CSelClaveEdit>},
        {"CSelIAEEdit", conSeleccion<CSelIAEEdit>},
        {"CIntEdit", simple<CIntEdit>},
        {"CFechaEdit", simple<CFechaEdit>},
        {"CDoubleEdit", simple<CDoubleEdit>},
        {"CDetalleEdit", conLadoDetalle<CDetalleEdit>},
        {"CLongEdit", simple<CLongEdit>},
        {"CMoneda", simple<CMoneda>},
        {"CDetalleMonedaEdit", conLadoDetalle<CDetalleMonedaEdit>},
        {"CANumEdit", simple<CANumEdit>},
        {"CModulosEdit", conDialogosModulos<CModulosEdit>},
        {"CModsEmpreEdit", conDialogosModulos<CModsEmpreEdit>},
    };
    const char* nombre = ClaseEditor(*d);
    CEditEx* e = nullptr;
    // The edits over the reference database's code tables.
    CBaseDatos* local = m_pDocumento ? &m_pDocumento->contexto().baseDatosLocal() : nullptr;
    if (std::strcmp(nombre, "CListaEdit") == 0)
        e = new CListaEdit(d, local, m_pDocumento ? m_pDocumento->contexto().LetraIdioma() : 'e');
    else if (std::strcmp(nombre, "CTitularEdit") == 0)
        e = new CTitularEdit(d, local);
    else if (std::strcmp(nombre, "CCodigoDescripcion") == 0)
        e = new CCodigoDescripcion(d, local);
    for (const Clase& c : kClases)
        if (!e && std::strcmp(c.nombre, nombre) == 0)
            e = c.crea(d, m_enlaces);
    if (!e)
        e = new CEditEx(d);
    // Stored before the edit is placed and focused, because the notifications those steps can send
    // are ignored while m_pEditor is null.
    m_pEditor = e;
    e->CreaEnVista(this, m_scroll.x(), m_scroll.y(), CDC::FuenteQt(m_fuente));
    // A page behind the one in front (a page being left that moves its editor after the
    // recalculation) does not take the focus, which would bring its window back to the front; it
    // gives it to the editor when it comes to the front itself.
    const CMDIChildWnd* marco = GetParentFrame();
    if (hasFocus() || !marco || marco->EsActual())
        e->setFocus();
}

// Moves the editor to the next editable field, forwards for direction 1 and backwards otherwise,
// wrapping at the ends. With 5 fields and field 4 current, forwards tries 0, 1, 2 and 3, then
// stops on reaching 4 again.
void CKodalView::CampoSiguiente(int direccion)
{
    if (PrimerCampoEditable() == -1)
        return;
    // The field being left is committed first: the fields its page enables then are the next ones.
    if (m_pEditor && ConfirmaCampo() == 0)
        return;
    const int n = DameNumControles();
    const int actual = m_campoActual;
    const int paso = direccion == 1 ? 1 : -1;
    int i = actual >= 0 ? actual : 0;
    for (int k = 0; k < n; ++k) {
        i = (i + paso + n) % n;
        if (i == actual)
            break;
        if (esEditable(i)) {
            // ActivaCampo reads its goal from m_campoDestino, which also tracks the mouse. The
            // value is borrowed for the call and put back, so the field under the pointer stays
            // the aimed one.
            const int destino = m_campoDestino;
            m_campoDestino = i;
            ActivaCampo();
            m_campoDestino = destino;
            return;
        }
    }
    // The only editable field: its value is committed in place.
    if (m_pEditor)
        ConfirmaCampo();
}

// Returns the scroll position that shows a cell: an axis on which it already fits is unchanged,
// otherwise the cell's left or top edge goes to the window's. With scroll 100 and 800 visible
// pixels, a cell from 850 to 949 passes 900 and gives x = 850.
QPoint CKodalView::posicionParaVer(QRect celda) const
{
    const int w = std::max(0, width() - m_barraV->width()), h = std::max(0, height() - m_barraH->height());
    QPoint p = m_scroll;
    // QRect::right() is the last pixel inside the rectangle, hence >= here; bottom() works the
    // same way.
    if (celda.right() >= p.x() + w || celda.left() < p.x())
        p.setX(celda.left());
    if (celda.bottom() >= p.y() + h || celda.top() < p.y())
        p.setY(celda.top());
    return p;
}

// Brings a field into view and then opens the editor on it, as a click there would. An index
// outside the page does nothing.
void CKodalView::IrACampo(int campo)
{
    if (campo < 0 || campo >= DameNumControles())
        return;
    m_campoDestino = campo;
    if (const ControlDescriptor* d = DameControl(campo)) {
        // The field's box inset by one; the editor that opens on it then shows the whole cell.
        const int l = d->rect.left + 1, t = d->rect.top + 1, r = d->rect.right - 1, b = d->rect.bottom - 1;
        const int w = std::max(0, width() - m_barraV->width()), h = std::max(0, height() - m_barraH->height());
        QPoint p = m_scroll;
        if (r > p.x() + w || l < p.x())
            p.setX(l);
        if (b > p.y() + h || t < p.y())
            p.setY(t);
        if (p != m_scroll) {
            PonPosicionScroll(p);
            Invalida();
            // Paints at once, so the page is already in its new place before the editor appears on
            // it.
            repaint();
        }
    }
    ColocaBotones();
    // The editor moves once the current event is done.
    QMetaObject::invokeMethod(
        this, [this] { OnLButtonDown(); }, Qt::QueuedConnection);
}

void CKodalView::AsegurarVisible(QWidget* editor)
{
    if (!editor)
        return;
    // The editor's own window in page coordinates.
    const QPoint p = posicionParaVer(editor->geometry().translated(m_scroll));
    if (p != m_scroll) {
        PonPosicionScroll(p);
        Invalida();
    }
}

// With a drawing context it draws the frame now. Without one it only asks for a repaint and tipo
// has no effect, since OnDraw decides then which frame appears. OnMouseMove and ActivaCampo use it
// that second way, outside paint events.
void CKodalView::DibujaMarcoCampo(int tipo, int indice, CDC* dc)
{
    ControlDescriptor* d = DameControl(indice);
    if (!d)
        return;
    if (dc) {
        LOGFONT fuente = m_fuente;
        if (m_anchoVista > 0)
            fuente.lfHeight = static_cast<int>(std::lround(double(m_fuente.lfHeight) * m_anchoLogico / m_anchoVista));
        const LOGFONT anterior = dc->SelectFont(fuente);
        d->DrawFrame(tipo, dc, m_scroll.x(), m_scroll.y());
        dc->SelectFont(anterior);
        return;
    }
    // Frames are view state: the field is painted again.
    update(QRect(d->rect.left - m_scroll.x() - 2, d->rect.top - m_scroll.y() - 2, d->rect.ancho() + 4,
                 d->rect.alto() + 4));
}

// ---- Mouse, keys and focus ----

void CKodalView::OnMouseMove(QPoint punto)
{
    const int a = CampoEnPunto(punto.x(), punto.y());
    const int b = m_campoDestino;
    // Repaints only when the pointer crosses into another field or out of one. The old field is
    // refreshed unless the live editor covers it, and then the new one.
    if (a != b) {
        if (b >= 0 && b != m_campoActual)
            DibujaMarcoCampo(0, b, nullptr);
        m_campoDestino = a;
        if (a >= 0)
            DibujaMarcoCampo(esEditable(a) ? 2 : 0, a, nullptr);
    }
    setCursor(m_campoDestino >= 0 ? Qt::IBeamCursor : Qt::ArrowCursor);
}

void CKodalView::OnLButtonDown()
{
    // The press acts on the field chosen by the last mouse move, or by IrACampo; with none aimed
    // at, nothing happens.
    if (m_campoDestino >= 0)
        ActivaCampo();
}

void CKodalView::mouseMoveEvent(QMouseEvent* e)
{
    CView::mouseMoveEvent(e);
    OnMouseMove(e->pos());
}

void CKodalView::mousePressEvent(QMouseEvent* e)
{
    // A press over a field aims at it as the pointer's arrival would have.
    if (CampoEnPunto(e->pos().x(), e->pos().y()) >= 0)
        OnMouseMove(e->pos());
    // The first click gives the view the focus, which opens the first editor.
    if (!m_pEditor)
        setFocus();
    OnLButtonDown();
}

void CKodalView::OnChar(int caracter, bool mayusculas)
{
    // Tab goes forwards, or backwards with Shift; Return goes forwards either way.
    if (caracter == VK_TAB)
        CampoSiguiente(mayusculas ? 0 : 1);
    else if (caracter == VK_RETURN)
        CampoSiguiente(1);
}

// Returns true when the key is used up. Page keys scroll by a fifth of the page, and the arrows
// change field instead of scrolling.
bool CKodalView::OnKeyDown(int tecla)
{
    switch (tecla) {
        case VK_PRIOR:
            PonPosicionScroll(m_scroll - QPoint(0, m_pasoPagina.height()));
            Invalida();
            return true;
        case VK_NEXT:
            PonPosicionScroll(m_scroll + QPoint(0, m_pasoPagina.height()));
            Invalida();
            return true;
        case VK_UP:
            CampoSiguiente(0);
            return true;
        case VK_DOWN:
            CampoSiguiente(1);
            return true;
        // Used up without any action, so they are not passed on to the base class.
        case VK_HOME:
        case VK_END:
        case VK_INSERT:
            return true;
        default:
            return false;
    }
}

void CKodalView::keyPressEvent(QKeyEvent* e)
{
    const teclado::Pulsacion p = teclado::Traduce(*e);
    // OnKeyDown declines Tab and Return, so each of them moves the editor once, through OnChar
    // below.
    bool tratada = p.tecla && OnKeyDown(p.tecla);
    if (p.caracter == VK_TAB || p.caracter == VK_RETURN) {
        OnChar(p.caracter, p.mayusculas);
        tratada = true;
    }
    if (tratada)
        e->accept();
    else
        CView::keyPressEvent(e);
}

// Returning false stops Qt from using Tab to change widgets, so the key reaches keyPressEvent and
// moves between fields.
bool CKodalView::focusNextPrevChild(bool) { return false; }

void CKodalView::focusInEvent(QFocusEvent* e)
{
    CView::focusInEvent(e);
    // While ActivaCampo swaps editors the view may take the focus for a moment; reacting to it
    // would send the focus back or open an editor in the middle of the change.
    if (!m_moviendo)
        OnSetFocus();
}

void CKodalView::OnSetFocus()
{
    // The view keeps the focus only when it has no editor; otherwise typing belongs to the editor.
    if (m_pEditor)
        m_pEditor->setFocus();
    PreparaEditor();
}

void CKodalView::PreparaEditor()
{
    if (!m_pEditor && !m_activada) {
        // The first activation starts at field 0 wherever the pointer rests.
        const int destino = m_campoDestino;
        // With no target, ActivaCampo searches from field 0. The saved target is put back only if
        // the activation left it at -1, so a newer one is not lost.
        m_campoDestino = -1;
        ActivaCampo();
        if (m_campoDestino == -1)
            m_campoDestino = destino;
    } else if (!m_pEditor) {
        ActivaCampo();
    }
    if (m_pEditor)
        MuestraTextoEstado(m_campoActual, 0);
}

void CKodalView::MuestraTextoEstado(int, int modo)
{
    // Shows the live editor's help text in the frame's message line. The text comes from the
    // editor's own descriptor, not from the index passed in.
    if (modo != 0 || !m_pEditor)
        return;
    const ControlDescriptor* d = m_pEditor->descriptor();
    if (!d)
        return;
    if (CFrameWnd* marco = MarcoDe(this))
        marco->SetMessageText(cp1252::aUtf8(std::string(d->TextoDibuj, strnlen(d->TextoDibuj, sizeof d->TextoDibuj))));
}

// ---- Notifications ----

int CKodalView::notify(int id, int codigo) { return OnNotificacionCampo(codigo, id); }

// Passes an edit's notification to the page and returns its answer. Without a live editor it
// returns 0, which silences the messages of an edit being taken down.
int CKodalView::OnNotificacionCampo(int codigo, int campo)
{
    if (!m_pEditor)
        return 0;
    switch (codigo) {
        case EN_SETFOCUS:
            MuestraTextoEstado(m_campoActual, 0);
            return OnEntradaCampo(campo);
        case EN_KILLFOCUS:
            return OnSalidaCampo(campo);
        case EN_UPDATE:
            return OnTextoActualizado(campo);
        case EN_VALORCAMBIADO:
        case EN_DETALLECAMBIADO:
        case EN_SELECCION: {
            const int r = codigo == EN_VALORCAMBIADO     ? OnValorCambiado(campo)
                          : codigo == EN_DETALLECAMBIADO ? OnDetalleCambiado(campo)
                                                         : OnSeleccionCampo(campo);
            // An answer of 1 means that values changed, so the views of the document redraw theirs
            // and reload their editors.
            if (r == 1)
                ActualizaVistas(HINT_VALORES);
            return r;
        }
        default:
            return 0;
    }
}

// ---- Printing ----

void CKodalView::Imprime()
{
    // The document does both the validation and the printing; a view without one prints nothing.
    if (m_pDocumento)
        m_pDocumento->ValidaEImprime();
}

// Lends the view's extents and font to the printer. It must be paired with OnEndPrinting, and a
// second call in between would save the printer's size over the screen's.
void CKodalView::OnBeginPrinting(int anchoImpresora, int altoImpresora)
{
    m_imprimiendo = 1;
    m_reiniciaFuente = 1;
    m_anchoVistaGuardado = m_anchoVista;
    m_altoVistaGuardado = m_altoVista;
    m_anchoLogico = 1024 - servicios::metricas().AnchoBarraDesplazamiento();
    m_altoLogico = 768;
    m_anchoVista = anchoImpresora;
    m_altoVista = altoImpresora;
    // Comes after the new logical size, whose ratio sets the height: with a bar 20 pixels wide the
    // page is 1004 by 768, the factor is about 0.55 and the height ends at -4.
    CreaFuente(-8, -6);
}

void CKodalView::OnPrint(CDC* dc)
{
    m_imprimiendo = 1;
    dc->SaveDC();
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(m_anchoLogico, m_altoLogico);
    dc->SetViewportExt(std::max(1, m_anchoVista), std::max(1, m_altoVista));
    // Turning the device corners back into logical units gives a rectangle that covers the whole
    // printed area, whatever the printer's resolution.
    const QPoint a = dc->DPtoLP(QPoint(0, 0)), z = dc->DPtoLP(QPoint(m_anchoVista, m_altoVista));
    m_imagen.DrawPageImage(dc, Rectangulo{a.x(), a.y(), z.x(), z.y()}, 0);
    // The page mapping served the image only; the values are painted in the mapping the caller had
    // set, with the font height taken as it is.
    dc->RestoreDC(-1);
    // An opaque background would paint boxes over the page image behind the text.
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(Qt::black);
    const LOGFONT anterior = dc->SelectFont(m_fuente);
    PintaValores(dc, 2, 0);
    dc->SelectFont(anterior);
}

void CKodalView::OnEndPrinting()
{
    // Undoes OnBeginPrinting, taking the logical size from the image again with the same 790 by
    // 1100 fallback as CargaPagina. The font and m_imprimiendo are not restored here but in the
    // next OnDraw, which the flag below asks for.
    const QSize t = m_imagen.GetSize();
    m_anchoLogico = t.width() > 0 ? t.width() : 790;
    m_altoLogico = t.height() > 0 ? t.height() : 1100;
    m_anchoVista = m_anchoVistaGuardado;
    m_altoVista = m_altoVistaGuardado;
    m_reiniciaFuente = 1;
}
