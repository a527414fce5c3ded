#pragma once

#include <views/cmetafile.h>
#include <views/comandos.h>
#include <views/rectangulo.h>

#include <core/ckodaldoc.h>
#include <core/interfacesdocumento.h>
#include <platform/ui/cdc.h>
#include <platform/ui/cview.h>

#include <QPoint>
#include <QSize>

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
/// hints, tooltips and the context menu. The view owns its page's control list.
class CKodalView : public CView, public IVistaPagina {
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
    int CampoPendiente() override { return 0; }
    void IrACampo(int campo) override;
    void ActivaCampo(int campo) override;
    int DameNumeroPagina() override { return -1; }
    void MuestraValores() override { RepintaValores(); }
    int ConfirmaEditor() override { return -1; }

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

    /// The page's companion list: the page class gives it, the view owns it. Its 'B' cells leave the
    /// check-mark groups when the view goes.
    PageControlList* ListaControles() const { return m_pListaControles.get(); }
    void PonListaControles(std::unique_ptr<PageControlList> lista);
    /// True while the view paints: a warning met then waits for the event loop.
    bool pintando() const { return m_pintando > 0; }

    /// Index of the field under a point of the view (device pixels), -1 over none.
    int CampoEn(QPoint punto) const;
    /// Tooltip text of the field under `punto` (UTF-8), empty over none.
    std::string TextoAyuda(QPoint punto) const;
    /// Where the context menu opens: the mouse position, or 5 units inside the view's top-left
    /// corner when asked from the keyboard (view coordinates).
    QPoint PuntoMenuContextual(QPoint raton, bool desdeTeclado) const;
    /// Builds menu 144's submenu 0.
    QMenu* CreaMenuContextual();
    /// Nearest editable field from `desde` (backward when `atras`), -1 when none.
    int CampoEditableDesde(int desde, bool atras);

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
    QPoint m_scroll;
    QSize m_pasoPagina, m_pasoLinea;
    QScrollBar* m_barraH = nullptr;
    QScrollBar* m_barraV = nullptr;
    int m_repintados = 0;
    int m_pintando = 0;
    double m_zoomPropio = 1.0;
};
