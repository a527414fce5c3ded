#include <views/ckodalview.h>

#include <views/c714vista.h>
#include <views/controldescriptor.h>
#include <views/idocumentodeclaracion.h>
#include <views/pagecontrollist.h>

#include <core/ccontexto.h>
#include <core/cmensajedlg.h>
#include <platform/base/carpetas.h>
#include <platform/base/cp1252.h>
#include <platform/ui/cdocument.h>
#include <platform/ui/cmdichildwnd.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/cwinapp.h>
#include <platform/ui/servicios.h>
#include <platform/ui/texto.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>
#include <cstdio>

namespace {

std::string textoZoom(double zoom)
{
    char t[16];
    std::snprintf(t, sizeof t, "%1.2f", zoom);
    return t;
}

QLineEdit* editConFoco() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

}  // namespace

CKodalView::CKodalView(QWidget* padre) : CView(padre)
{
    setMouseTracking(true);
    m_fuente.lfWeight = 700;
    m_fuente.lfFaceName = "Arial";
    m_barraH = new QScrollBar(Qt::Horizontal, this);
    m_barraV = new QScrollBar(Qt::Vertical, this);
    QObject::connect(m_barraH, &QScrollBar::valueChanged, this, [this](int v) {
        m_scroll.setX(v);
        update();
    });
    QObject::connect(m_barraV, &QScrollBar::valueChanged, this, [this](int v) {
        m_scroll.setY(v);
        update();
    });

    ManejaComando(ID_ZOOM_ACERCAR, [this] { OnZoomAcercar(); });
    ManejaEstado(ID_ZOOM_ACERCAR, [this](CCmdUI& ui) { ui.Enable(ZoomDocumento() < 1.5); });
    ManejaComando(ID_ZOOM_ALEJAR, [this] { OnZoomAlejar(); });
    ManejaEstado(ID_ZOOM_ALEJAR, [this](CCmdUI& ui) { ui.Enable(ZoomDocumento() > 1.0); });
    // The calculator belongs to the application object.
    ManejaComando(ID_CALCULADORA, [] {
        if (CWinApp* app = AfxGetApp())
            app->OnCmdMsg(ID_CALCULADORA, nullptr);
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
            e->cut();
            e->setModified(true);
        }
    });
    ManejaComando(ID_EDIT_PASTE, [] {
        if (QLineEdit* e = editConFoco()) {
            e->paste();
            e->setModified(true);
        }
    });
    ManejaComando(ID_EDIT_UNDO, [] {
        if (QLineEdit* e = editConFoco()) {
            e->undo();
            e->setModified(true);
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
    if (m_pListaControles) {
        C714Vista::DesregistraCasillasB(m_pListaControles.get(), this);
        m_pListaControles->DeleteControls();
    }
    m_imagen.Release();
}

void CKodalView::PonListaControles(std::unique_ptr<PageControlList> lista)
{
    if (m_pListaControles)
        C714Vista::DesregistraCasillasB(m_pListaControles.get(), this);
    m_pListaControles = std::move(lista);
}

ControlDescriptor* CKodalView::DameControl(int n) { return m_pListaControles ? m_pListaControles->GetAt(n) : nullptr; }

int CKodalView::DameNumControles() { return m_pListaControles ? m_pListaControles->GetSize() : 0; }

void CKodalView::RecargaControles(double escala)
{
    if (m_pListaControles && m_pDocumento)
        m_pListaControles->ReloadCoordinates(escala, DameNumeroPagina(), &m_pDocumento->contexto().baseDatosLocal());
}

int CKodalView::Create()
{
    // Inside the program the declaration comes from the view's document.
    if (!m_pDocumento)
        if (auto* d = dynamic_cast<IDocumentoDeclaracion*>(GetDocument()))
            m_pDocumento = d->declaracion();
    if (!CargaPagina() || !PreparaPagina() || !CreaControlesPagina())
        return 0;
    // The frame's title is the page title.
    if (CMDIChildWnd* marco = GetParentFrame())
        marco->setWindowTitle(aQt(cp1252::aUtf8(m_descriptorPagina.TituloPagi)));
    return 1;
}

bool CKodalView::DestroyWindow()
{
    if (m_pEditor) {
        const int n = CampoPendiente();
        if (n >= 1) {
            IrACampo(n - 1);
            return false;
        }
    }
    return true;
}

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
    // A page without its Paginasx row does not open (the document has shown its message).
    if (!m_pDocumento || m_pDocumento->LeeDescripcionPagina(DameNumeroPagina(), &m_descriptorPagina) != 1)
        return 0;
    // The descriptor keeps the image's name; the folder joins it here, whatever its length.
    const std::string& carpeta = m_pDocumento->contexto().DirBase;
    const std::string imagen =
        (carpeta.empty() ? carpeta : carpetas::conBarra(carpeta)) + m_descriptorPagina.metafichero;
    if (!m_imagen.LoadFile(imagen))
        m_pDocumento->contexto().mensajes().Muestra("WIN025", ICONO_AVISO);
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

void CKodalView::RecalculaExtensiones(double zoom)
{
    const int t = servicios::metricas().AnchoPantalla() - servicios::metricas().AnchoBarraDesplazamiento();
    const double escala = double(t) / m_anchoLogico * zoom;
    m_escalaCoordenadas = t * zoom / 1004;
    m_anchoVista = static_cast<int>(std::floor(t * zoom));
    m_altoVista = static_cast<int>(std::floor(m_altoLogico * escala));
    m_pasoPagina = QSize(m_anchoVista / 5, m_altoVista / 5);
    m_pasoLinea = QSize(m_anchoVista / 20, m_altoVista / 20);
    const QPoint anterior = m_scroll;
    const QPoint nueva = zoom == 1.0
                             ? QPoint(0, 0)
                             : QPoint(static_cast<int>(anterior.x() * zoom), static_cast<int>(anterior.y() * zoom));
    colocaBarras();
    PonPosicionScroll(nueva);
}

void CKodalView::CreaFuente(int alto, int ancho)
{
    (void)ancho;  // the width follows the face's proportions
    const double r = m_anchoLogico ? double(m_altoLogico) / m_anchoLogico : 1.0;
    m_fuente.lfHeight = static_cast<int>(alto * r * 79 / 110);
    m_fuente.lfWeight = 700;
    m_fuente.lfFaceName = "Arial";
}

void CKodalView::CreaFuentePantalla(double zoom)
{
    const float f = static_cast<float>(servicios::metricas().AnchoPantalla() / 1024.0 * zoom);
    CreaFuente(static_cast<int>(-14 * f), static_cast<int>(-6.667 * f));
}

void CKodalView::PonPosicionScroll(QPoint p)
{
    const int maxX = std::max(0, m_anchoVista - std::max(0, width() - m_barraV->width()));
    const int maxY = std::max(0, m_altoVista - std::max(0, height() - m_barraH->height()));
    m_scroll = QPoint(std::clamp(p.x(), 0, maxX), std::clamp(p.y(), 0, maxY));
    const QSignalBlocker bh(m_barraH), bv(m_barraV);
    m_barraH->setValue(m_scroll.x());
    m_barraV->setValue(m_scroll.y());
}

void CKodalView::colocaBarras()
{
    const int grueso = m_barraV->sizeHint().width();
    m_barraV->setGeometry(width() - grueso, 0, grueso, std::max(0, height() - grueso));
    m_barraH->setGeometry(0, height() - grueso, std::max(0, width() - grueso), grueso);
    m_barraH->setRange(0, std::max(0, m_anchoVista - (width() - grueso)));
    m_barraV->setRange(0, std::max(0, m_altoVista - (height() - grueso)));
    m_barraH->setPageStep(std::max(1, m_pasoPagina.width()));
    m_barraV->setPageStep(std::max(1, m_pasoPagina.height()));
    m_barraH->setSingleStep(std::max(1, m_pasoLinea.width()));
    m_barraV->setSingleStep(std::max(1, m_pasoLinea.height()));
}

void CKodalView::resizeEvent(QResizeEvent* e)
{
    CView::resizeEvent(e);
    colocaBarras();
    PonPosicionScroll(m_scroll);
}

// ---- Drawing ----

void CKodalView::OnPrepareDC(CDC* dc)
{
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetViewportOrg(-m_scroll.x(), -m_scroll.y());
    dc->SetWindowExt(m_anchoLogico, m_altoLogico);
    dc->SetViewportExt(std::max(1, m_anchoVista), std::max(1, m_altoVista));
}

void CKodalView::paintEvent(QPaintEvent*)
{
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

void CKodalView::OnDraw(CDC* dc)
{
    if (dc->painter().device() && dc->painter().device()->devType() == QInternal::Printer)
        return;
    dc->SaveDC();
    OnPrepareDC(dc);
    m_imagen.DrawPageImage(dc, m_rectPagina, 0);
    if (m_reiniciaFuente) {
        CreaFuentePantalla(ZoomDocumento());
        m_reiniciaFuente = 0;
        m_imprimiendo = 0;
    }
    dc->RestoreDC(-1);
    // The field font is the live editor's, in pixels: values drawn through the page mapping get
    // the same height on screen.
    LOGFONT fuente = m_fuente;
    if (m_anchoVista > 0)
        fuente.lfHeight = static_cast<int>(std::lround(double(m_fuente.lfHeight) * m_anchoLogico / m_anchoVista));
    const LOGFONT anterior = dc->SelectFont(fuente);
    PintaValores(dc, m_scroll.x(), m_scroll.y());
    dc->SelectFont(anterior);
}

int CKodalView::PintaValores(CDC*, int, int) { return 0; }

void CKodalView::RepintaValores()
{
    // Values are drawn in paint events only: the whole view is repainted.
    Invalida();
}

void CKodalView::Invalida()
{
    ++m_repintados;
    update();
}

// ---- Hints and zoom ----

void CKodalView::OnUpdate(CView*, long hint, void*)
{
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
    if (m_pDocumento)
        m_pDocumento->entorno().ActualizaVistas(hint);
    else
        OnUpdate(nullptr, hint, nullptr);
}

void CKodalView::OnZoomAcercar() { CambiaZoom(true); }

void CKodalView::OnZoomAlejar() { CambiaZoom(false); }

void CKodalView::CambiaZoom(bool acercar)
{
    if (m_pDocumento)
        m_pDocumento->ActualizaCampoActivo();
    const double z = ZoomDocumento();
    const double nuevo = acercar ? (z == 1.0 ? 1.25 : z == 1.25 ? 1.5 : z) : (z == 1.5 ? 1.25 : z == 1.25 ? 1.0 : z);
    if (nuevo == z)
        return;
    PonZoomDocumento(nuevo);
    ActualizaVistas(HINT_ZOOM);
}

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
}

void CKodalView::RecolocaControles() { RecargaControles(m_escalaCoordenadas); }

// ---- Fields, tooltips, menus ----

int CKodalView::CampoEn(QPoint punto) const
{
    auto* yo = const_cast<CKodalView*>(this);
    const QPoint p = punto + m_scroll;
    for (int i = 0; i < yo->DameNumControles(); ++i) {
        const ControlDescriptor* d = yo->DameControl(i);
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
    return cp1252::aUtf8(std::string(d->TextoDibuj, strnlen(d->TextoDibuj, 79)));
}

bool CKodalView::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* ayuda = static_cast<QHelpEvent*>(e);
        const std::string texto = TextoAyuda(ayuda->pos());
        if (texto.empty())
            QToolTip::hideText();
        else
            QToolTip::showText(ayuda->globalPos(), aQt(texto), this);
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
    return desdeTeclado ? QPoint(5, 5) : raton;
}

void CKodalView::contextMenuEvent(QContextMenuEvent* e)
{
    const bool teclado = e->reason() == QContextMenuEvent::Keyboard;
    AbreMenuContextual(mapToGlobal(PuntoMenuContextual(e->pos(), teclado)));
}

QMenu* CKodalView::CreaMenuContextual()
{
    struct Elemento {
        int id;
        const char* texto;
    };
    static const Elemento kElementos[] = {
        {ID_EDIT_UNDO, "&Deshacer\tCtrl+Z"},
        {ID_EDIT_CUT, "Cor&tar\tCtrl+X"},
        {ID_EDIT_COPY, "&Copiar\tCtrl+C"},
        {ID_EDIT_PASTE, "&Pegar\tCtrl+V"},
        {0, nullptr},
        {ID_IR_A_PAGINA, "&Ir a página... \tCtrl+I"},
        {ID_PAGINA_PRIMERA, "Página &1"},
        {ID_PAGINA_ULTIMA, "&Ultima Página"},
        {ID_PAGINA_SIGUIENTE, "&Siguiente"},
        {ID_PAGINA_ANTERIOR, "&Anterior"},
        {0, nullptr},
        {ID_ZOOM_ACERCAR, "Zoom &acercar"},
        {ID_ZOOM_ALEJAR, "Zoom a&lejar"},
        {0, nullptr},
        {ID_APARTADOS, "&Apartados de la Declaración"},
        {ID_CALCULADORA, "&Calculadora"},
        {ID_CONTEXT_HELP, "Ay&uda"},
    };
    auto* menu = new QMenu(this);
    menu->setTitle(aQt(CRecursos::Texto("menu:144/0", "Menu flotante")));
    for (const Elemento& e : kElementos) {
        if (!e.texto) {
            menu->addSeparator();
            continue;
        }
        const std::string texto = CRecursos::Texto("menu:" + std::to_string(e.id), e.texto);
        QAction* a = menu->addAction(aQt(texto.substr(0, texto.find('\t'))));
        a->setData(e.id);
        CCmdUI ui(e.id);
        if (OnCmdMsg(e.id, &ui) && ui.tratado())
            a->setEnabled(ui.activo());
        const int id = e.id;
        QObject::connect(a, &QAction::triggered, this, [this, id] { EjecutaComando(id); });
    }
    return menu;
}

void CKodalView::AbreMenuContextual(QPoint global)
{
    QMenu* menu = CreaMenuContextual();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(global);
}

void CKodalView::EjecutaComando(int id)
{
    if (OnCmdMsg(id, nullptr))
        return;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* destino = dynamic_cast<CCmdTarget*>(w))
            if (destino->OnCmdMsg(id, nullptr))
                return;
}

void CKodalView::wheelEvent(QWheelEvent* e)
{
    PonPosicionScroll(m_scroll - QPoint(0, e->angleDelta().y() / 120 * std::max(1, m_pasoLinea.height())));
    update();
}

void CKodalView::mousePressEvent(QMouseEvent* e)
{
    setFocus();
    const int i = CampoEn(e->pos());
    if (i >= 0)
        ActivaCampo(i);
}

// ---- Fields ----

int CKodalView::CampoEditableDesde(int desde, bool atras)
{
    const int n = DameNumControles();
    for (int i = desde; i >= 0 && i < n; i += atras ? -1 : 1) {
        const ControlDescriptor* d = DameControl(i);
        if (d && !d->SoloLectur && d->PintarEn != 2)
            return i;
    }
    return -1;
}

void CKodalView::ActivaCampo(int campo)
{
    if (campo < 0 || campo >= DameNumControles())
        return;
    m_campoDestino = campo;
    if (m_pDocumento)
        m_pDocumento->PonSinDesbordamiento(1);
    m_campoActual = campo;
    Invalida();
}

void CKodalView::IrACampo(int campo)
{
    if (campo < 0 || campo >= DameNumControles())
        return;
    const ControlDescriptor* d = DameControl(campo);
    if (d) {
        // Scroll the field's rectangle into view.
        QPoint p = m_scroll;
        const int visibleAncho = width() - m_barraV->width(), visibleAlto = height() - m_barraH->height();
        if (d->rect.left < p.x() || d->rect.right > p.x() + visibleAncho)
            p.setX(d->rect.left - 10);
        if (d->rect.top < p.y() || d->rect.bottom > p.y() + visibleAlto)
            p.setY(d->rect.top - 10);
        PonPosicionScroll(p);
    }
    ActivaCampo(campo);
}

void CKodalView::CampoSiguiente(int direccion)
{
    if (m_pDocumento)
        m_pDocumento->PonSinDesbordamiento(1);
    const int siguiente =
        direccion == 1 ? CampoEditableDesde(m_campoActual + 1, false) : CampoEditableDesde(m_campoActual - 1, true);
    if (siguiente >= 0)
        IrACampo(siguiente);
}

int CKodalView::OnNotificacionCampo(int codigo, int campo)
{
    switch (codigo) {
        case EN_SETFOCUS:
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
            if (r == 1)
                ActualizaVistas(HINT_VALORES);
            return r;
        }
        case EN_TABULADOR:
            CampoSiguiente(1);
            return 0;
        default:
            return 0;
    }
}

// ---- Printing ----

void CKodalView::Imprime()
{
    if (m_pDocumento)
        m_pDocumento->ValidaEImprime();
}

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
    CreaFuente(-8, -6);
}

void CKodalView::OnPrint(CDC* dc)
{
    m_imprimiendo = 1;
    dc->SaveDC();
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(m_anchoLogico, m_altoLogico);
    dc->SetViewportExt(std::max(1, m_anchoVista), std::max(1, m_altoVista));
    const QPoint a = dc->DPtoLP(QPoint(0, 0)), z = dc->DPtoLP(QPoint(m_anchoVista, m_altoVista));
    m_imagen.DrawPageImage(dc, Rectangulo{a.x(), a.y(), z.x(), z.y()}, 0);
    dc->RestoreDC(-1);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(Qt::black);
    const LOGFONT anterior = dc->SelectFont(m_fuente);
    PintaValores(dc, 2, 0);
    dc->SelectFont(anterior);
}

void CKodalView::OnEndPrinting()
{
    const QSize t = m_imagen.GetSize();
    m_anchoLogico = t.width() > 0 ? t.width() : 790;
    m_altoLogico = t.height() > 0 ? t.height() : 1100;
    m_anchoVista = m_anchoVistaGuardado;
    m_altoVista = m_altoVistaGuardado;
    m_reiniciaFuente = 1;
}
