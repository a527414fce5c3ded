#pragma once

#include <views/cmetafile.h>
#include <views/comandos.h>
#include <views/enlacesvista.h>
#include <views/itextoestado.h>

#include <controls/ivistaceldas.h>
#include <controls/rectangulo.h>
#include <core/ckodaldoc.h>
#include <core/interfacesdocumento.h>
#include <platform/ui/cdc.h>
#include <platform/ui/cdialog.h>
#include <platform/ui/cview.h>

#include <QPoint>
#include <QSize>

#include <functional>
#include <memory>
#include <string>

class CEditEx;
class ControlDescriptor;
class PageControlList;
class QMenu;
class QScrollBar;

/// Menu resource of the page views' context menu ("Menu flotante").
constexpr int IDR_MENU_FLOTANTE = 144;

/// Base of every view that shows one official form page: the page image scaled to the screen
/// width and the zoom, the values of the page's controls over it, the field font, zoom, update
/// hints, tooltips and the context menu. The view owns its page's control list and the one live
/// editor, which it moves from field to field: leaving a field commits the editor's value and asks
/// the page (`OnCellChanged`); a refused value keeps the editor, its text and its modified flag on
/// the field on every path (click, keys, go-to, zoom, recalculation, switching windows, closing).
/// The edits' notifications arrive as synchronous calls (`notify`) and reach the page's handlers.
class CKodalView : public CView,
                   public IVistaPagina,
                   public CPropietarioEdiciones,
                   public ITextoEstado,
                   public IVistaCeldas {
public:
    explicit CKodalView(QWidget* padre = nullptr);
    ~CKodalView() override;

    /// The declaration the page belongs to: set before Create, or taken by Create from the view's
    /// document (the declaration's window-side document).
    void PonDocumento(CKodalDoc* documento) { m_pDocumento = documento; }
    CKodalDoc* Documento() const { return m_pDocumento; }

    /// Loads, prepares and titles the page; 0 (not created) at the first step that fails. Called once
    /// the view belongs to its document.
    virtual int Create();
    /// Whether the view may close now; a field to correct keeps it open with the editor on it.
    virtual bool DestroyWindow();

    // IVistaPagina.
    std::string NombreClase() const override { return DameNombrePagina(); }
    /// The field (its number) that must be corrected before the page is left; none (0) in the base:
    /// a refused value keeps the editor on its cell for the moves within the page only.
    int CampoPendiente() override;
    /// Goes to field `campo`: it becomes the target, the view scrolls to it, and the editor moves
    /// there once the current event is done (a queued call).
    void IrACampo(int campo) override;
    /// Makes `campo` the target and moves the editor there now.
    void ActivaCampo(int campo) override;
    int DameNumeroPagina() override { return -1; }
    void MuestraValores() override { RepintaValores(); }
    /// Commits the live editor: -1 nothing to commit, 1 accepted, 0 refused (the editor keeps its
    /// text and its modified flag).
    int ConfirmaEditor() override;

    // CPropietarioEdiciones: the live editor's notifications.
    int notify(int id, int codigo) override;

    // ITextoEstado.
    int CampoActual() override { return m_campoActual; }
    /// With `modo` 0 and a live editor, the status bar shows the field's description.
    void MuestraTextoEstado(int campo, int modo) override;

    // The live editor (field focus and navigation).
    /// Moves the editor to the target field (the first editable one from it): 1 when it was
    /// placed, 0 when nothing happened or the page refused to leave the field. Without a live
    /// editor a target opens none, once the page has had its first activation (from field 0).
    int ActivaCampo();
    /// The editor for a field, by its type letter; it becomes the live editor over the field.
    virtual void CreaEditorCampo(ControlDescriptor* descriptor);
    /// The class the factory builds for `descriptor` (one of the 22 rules).
    static const char* ClaseEditor(const ControlDescriptor& descriptor);
    /// The program's dialogs for the edits the view creates; Create takes those of the view's
    /// document when it gives them.
    void PonEnlaces(EnlacesVista enlaces) { m_enlaces = std::move(enlaces); }
    const EnlacesVista& enlaces() const { return m_enlaces; }
    int PrimerCampoEditable();
    /// `indice` when editable, else the nearest editable field stepping backward (direccion < 1)
    /// or forward, wrapping at both ends; -1 when none.
    int CampoEditableDesde(int indice, int direccion);
    /// Index of the field under a point of the view (client pixels), -1 over none.
    int CampoEnPunto(int x, int y);
    /// The editor on the field it edits (created as the first focus would) and its field's text in
    /// the status bar: the page in front names its field also while the keys go to a dialog over it.
    void PreparaEditor();
    /// Scrolls so that `editor` is visible: to its left or top edge where it sticks out.
    void AsegurarVisible(QWidget* editor);
    /// The scroll position that shows the page rectangle `celda`: the current one where it does,
    /// else one with the rectangle's left or top edge at the view's edge.
    QPoint posicionParaVer(QRect celda) const;
    /// Frame of field `indice`: 0 no highlight, 1 plain, 2 highlight. Without a device context the
    /// field is repainted.
    void DibujaMarcoCampo(int tipo, int indice, CDC* dc);
    CEditEx* editor() const { return m_pEditor; }
    int campoDestino() const { return m_campoDestino; }

    // Message handlers of the field focus.
    void OnMouseMove(QPoint punto);
    void OnLButtonDown();
    /// Tab forward, Shift+Tab backward, Enter forward.
    void OnChar(int caracter, bool mayusculas);
    /// Page Up/Down scroll one page; Up and Down move between fields; Home, End, Insert do nothing.
    /// False when the key takes the default processing.
    bool OnKeyDown(int tecla);
    void OnSetFocus();

    // Operations of the page views, in the order the pages rely on.
    virtual void RepintaValores();
    virtual void ActualizaDatos() {}
    virtual int OnNotificacionCampo(int codigo, int campo);
    virtual void CampoSiguiente(int direccion);
    virtual int OnSalidaCampo(int) { return 1; }
    virtual int OnDetalleCambiado(int) { return 0; }
    virtual int OnValorCambiado(int) { return 0; }
    virtual int OnTextoActualizado(int) { return 0; }
    virtual int OnSeleccionCampo(int) { return 0; }
    virtual int OnEntradaCampo(int) { return 0; }
    virtual ControlDescriptor* DameControl(int n);
    virtual int DameNumControles();
    virtual void RecargaControles(double escala);
    virtual int OnCellChanged(int) { return 1; }
    virtual int IsIdentificationField(const char*) { return 1; }
    virtual int CargaPagina();
    virtual int PreparaPagina() { return 1; }
    virtual int CreaControlesPagina() { return 1; }
    virtual int PintaValores(CDC* dc, int scrollX, int scrollY);
    virtual void ColocaBotones() {}
    virtual void Imprime();
    virtual std::string DameNombrePagina() const { return "CKodalView"; }

    // Class-library operations.
    void OnInitialUpdate() override;
    void OnUpdate(CView* emisor, long hint, void* datos) override;
    void OnDraw(CDC* dc) override;
    virtual void OnPrepareDC(CDC* dc);
    /// Printing of this view by the class library: the printer's resolution in pixels.
    virtual void OnBeginPrinting(int anchoImpresora, int altoImpresora);
    virtual void OnPrint(CDC* dc);
    virtual void OnEndPrinting();

    // Zoom.
    void OnZoomAcercar();
    void OnZoomAlejar();
    void AplicaZoom();
    void RecalculaExtensiones(double zoom);
    void RecolocaControles();
    void CreaFuente(int alto, int ancho);
    /// The zoom of the view's declaration (1.0, 1.25 or 1.5).
    double ZoomDocumento() const;

    /// The check-mark groups of the view's declaration, kept from the first call while the view
    /// lives; null without a document.
    GruposMarcas* GruposMarcasDocumento();
    /// The groups the view's 'B' cells joined, null before.
    GruposMarcas* gruposMarcasRegistrados() const { return m_gruposMarcas.get(); }
    /// The page's companion list: the page class gives it, the view owns it. Its 'B' cells leave the
    /// check-mark groups when the view goes.
    PageControlList* ListaControles() const { return m_pListaControles.get(); }
    void PonListaControles(std::unique_ptr<PageControlList> lista);
    /// True while the view paints: a warning met then waits for the event loop.
    bool pintando() const override { return m_pintando > 0; }

    /// Index of the field under a point of the view (client pixels), -1 over none.
    int CampoEn(QPoint punto) const;
    /// Tooltip text of the field under `punto` (UTF-8), empty over none.
    std::string TextoAyuda(QPoint punto) const;
    /// Where the context menu opens: the mouse position, or 5 units inside the view's top-left
    /// corner when asked from the keyboard (view coordinates).
    QPoint PuntoMenuContextual(QPoint raton, bool desdeTeclado) const;
    /// Builds menu 144's submenu 0.
    QMenu* CreaMenuContextual();
    // Geometry, for the form bases and tests.
    double escalaCoordenadas() const { return m_escalaCoordenadas; }
    QSize tamanoLogico() const { return QSize(m_anchoLogico, m_altoLogico); }
    QSize tamanoVista() const { return QSize(m_anchoVista, m_altoVista); }
    QPoint posicionScroll() const { return m_scroll; }
    void PonPosicionScroll(QPoint p);
    QSize pasoPagina() const { return m_pasoPagina; }
    QSize pasoLinea() const { return m_pasoLinea; }
    const Rectangulo& rectPagina() const { return m_rectPagina; }
    const LOGFONT& fuenteCampos() const { return m_fuente; }
    const PageDescriptor& descriptorPagina() const { return m_descriptorPagina; }
    const CMetaFile& imagen() const { return m_imagen; }
    int campoActual() const { return m_campoActual; }
    /// Repaints asked of the whole view (hints and zoom).
    int repintadosPedidos() const { return m_repintados; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    bool focusNextPrevChild(bool siguiente) override;

    /// Opens the context menu at a global point; tests replace it.
    virtual void AbreMenuContextual(QPoint global);
    /// Invalidates the whole view.
    void Invalida();
    /// Updates every view of the declaration with `hint`.
    void ActualizaVistas(long hint);
    void EjecutaComando(int id);
    void PonZoomDocumento(double zoom);
    /// One zoom step in or out for the whole declaration; nothing at either end.
    void CambiaZoom(bool acercar);
    /// The field font for the screen width at `zoom`.
    void CreaFuentePantalla(double zoom);
    void colocaBarras();
    /// Commits the live editor when its modified flag is set: 1 accepted (the document is marked
    /// modified, the values redrawn, the flag cleared), 0 refused (all kept), -1 nothing to commit.
    int ConfirmaCampo();
    /// The live editor's value is no longer held as refused: the field is not pending.
    void OlvidaRechazo() { m_rechazado = false; }
    /// Deletes the live editor (after the current event when it is inside one of its own).
    void DestruyeEditor();
    bool esEditable(int indice);

    CKodalDoc* m_pDocumento = nullptr;
    std::unique_ptr<PageControlList> m_pListaControles;
    PageDescriptor m_descriptorPagina;
    int m_anchoLogico = 790, m_altoLogico = 1100;
    int m_anchoVista = 0, m_altoVista = 0;
    double m_escalaCoordenadas = 0;
    CEditEx* m_pEditor = nullptr;
    int m_campoActual = -1;
    int m_campoDestino = -1;
    CMetaFile m_imagen;
    Rectangulo m_rectPagina;
    LOGFONT m_fuente;
    int m_reiniciaFuente = 0;
    int m_anchoVistaGuardado = 0, m_altoVistaGuardado = 0;
    int m_imprimiendo = 0;

private:
    EnlacesVista m_enlaces;
    std::shared_ptr<GruposMarcas> m_gruposMarcas;
    QPoint m_scroll;
    QSize m_pasoPagina, m_pasoLinea;
    QScrollBar* m_barraH = nullptr;
    QScrollBar* m_barraV = nullptr;
    int m_repintados = 0;
    int m_pintando = 0;
    double m_zoomPropio = 1.0;
    /// The page refused the live editor's value and it has not been accepted since.
    bool m_rechazado = false;
    /// The page has had its first activation: from then on a target without a live editor opens
    /// none. Until the focus comes the first time, the target is where the first one opens.
    bool m_activada = false;
    /// True while the editor moves: the focus changes it makes are not first activations.
    bool m_moviendo = false;
};
