/*
 * Builds the draft of a declaration page by page and shows it in a preview inside its own child
 * frame. Abre makes the frame and view and starts OnVistaPrevia; the preview and OnFilePrint both
 * draw through ImprimePaginas, which calls OnPrint for each page. NumeroPaginas works out the
 * continuation sheets from the data block and stores them in HojasExtra, which DamePagina needs to
 * turn a draft page number into a form page and sheet. OnPrint lays down the page image, then the
 * fields, then the stamp, using the scales set on the way. CierraVistaPrevia undoes what Abre set
 * up.
 */
#include <output/cprevista.h>

#include <output/cmypreviewview.h>

#include <calc/bloquedatos100.h>
#include <controls/controldescriptor.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/cmensajedlg.h>
#include <pages/clasespagina.h>
#include <platform/base/carpetas.h>
#include <platform/base/cp1252.h>
#include <platform/ui/ccmdui.h>
#include <platform/ui/cdocument.h>
#include <platform/ui/cimpresora.h>
#include <platform/ui/cmdiframewnd.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/servicios.h>
#include <views/cmainframe.h>
#include <views/cspawnmdichildwnd.h>
#include <views/pagecontrollist.h>

#include <QFontMetrics>
#include <QMdiArea>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Logical extents of the drawing grid: the width of a screen without its scroll bar, 768 high.
int anchoLogico() { return 1024 - servicios::metricas().AnchoBarraDesplazamiento(); }
constexpr int kAltoLogico = 768;

// Copies the bytes out because an offset in the block need not be aligned for T. Nothing checks
// the range: the offset and T must match the stored field.
template <class T>
T lee(const unsigned char* bloque, std::size_t offset)
{
    T v;
    std::memcpy(&v, bloque + offset, sizeof v);
    return v;
}

// A row of owner `b` belongs to person view `v`; with `comunes` rows owned in common (1) too.
bool deLaVista(int b, int v, bool comunes) { return (v == 1 && b != 0) || b == v || (comunes && b == 1); }

// n rows on sheets of k: the sheets beyond the page's own.
int hojasDe(int n, int k) { return n < k ? 0 : (n + k - 1) / k - 1; }

// Pages 3 and 4: a second row of any of the six lists of the record.
int hojasActividades(const unsigned char* bloque, const Registro& registro, int v)
{
    namespace E = DatosApartadoE12;
    // Looking at the second row of each list is enough, as one hit already asks for the extra
    // sheet; the result is 0 or 1 however many rows follow. Rows owned in common count for view 1
    // but not for one person's view.
    for (int lista = 0; lista < E::NumListas; ++lista)
        for (std::size_t fila : {E::actividadLista(lista, 1), E::filaCortaLista(lista, 1)})
            if (deLaVista(bloque[registro.en(fila + E::Codigo)], v, false))
                return 1;
    return 0;
}

// Pages 5 and 6: rows with a count, those with amount 0 and the others apart; more than two of a kind.
int hojasModulos(const unsigned char* bloque, const Registro& registro, std::size_t tamanoFila, int filas,
                 std::size_t cuenta, std::size_t importe, int v)
{
    // The two kinds are counted apart and the larger decides: two zeros and two others need no
    // extra sheet, three zeros and no others need one.
    int ceros = 0, otros = 0;
    for (int r = 0; r < filas; ++r) {
        const std::size_t fila = registro.en(tamanoFila * static_cast<std::size_t>(r));
        // The first byte of a row is its owner. View 1 takes the rows of every owner, other views
        // just their own.
        if (lee<std::int32_t>(bloque, fila + cuenta) <= 0 || !(v == 1 || bloque[fila] == v))
            continue;
        if (lee<double>(bloque, fila + importe) == 0)
            ++ceros;
        else
            ++otros;
    }
    return std::max(ceros, otros) > 2 ? 1 : 0;
}

// The resource is looked up by its number written as text. The result is handled as UTF-8, so
// callers that need Windows-1252 convert it.
std::string textoPrevista(int id, const char* defecto) { return Recursos().Texto(std::to_string(id), defecto); }

}  // namespace

// The draft text is converted to Windows-1252 before it is cut, so 26 bytes are 26 characters and
// no accented letter is split.
CPrevista::CPrevista(CKodalDoc& declaracion, QWidget* padre) : CView(padre), m_declaracion(declaracion)
{
    // The draft texts, cut to their 26 characters.
    m_textoBorrador = cp1252::desdeUtf8(textoPrevista(2143, "NO PRESENTE ESTE BORRADOR")).substr(0, 26);
    auto* caja = new QVBoxLayout(this);
    caja->setContentsMargins(0, 0, 0, 0);
    ManejaComando(ID_FILE_PRINT, [this] { OnFilePrint(); });
    ManejaComando(ID_FILE_PRINT_PREVIEW, [this] { OnVistaPrevia(); });
    ManejaEstado(ID_FILE_PRINT, [](CCmdUI& ui) { ui.Enable(true); });
    ManejaEstado(ID_FILE_PRINT_PREVIEW, [](CCmdUI& ui) { ui.Enable(true); });
}

CPrevista::~CPrevista() = default;

// Returns the view once its preview is running. The two pointers CierraVistaPrevia relies on are
// stored before the preview starts.
CPrevista* CPrevista::Abre(CDocument& ventanas, CKodalDoc& declaracion, CMDIFrameWnd* principal)
{
    if (!principal) {
        declaracion.contexto().mensajes().Muestra("WIN020", ICONO_AVISO);
        return nullptr;
    }
    // Taken before the new frame is added, while the page to return to is still the active one.
    CMDIChildWnd* anterior = principal->MDIGetActive();
    auto* marco = new CSpawnMDIChildWnd;
    auto* vista = new CPrevista(declaracion);
    marco->PonVista(vista);
    marco->setWindowTitle(QString::fromStdString(textoPrevista(2142, "BORRADOR")));
    ventanas.AddView(vista);
    principal->AnadeHijo(marco);
    vista->m_marcoAnterior = anterior;
    vista->m_principal = principal;
    vista->OnInitialUpdate();
    vista->OnVistaPrevia();
    // OnVistaPrevia leaves this null when the toolbar fails, after telling the user; the new frame
    // is then removed and the earlier one made active again.
    if (!vista->m_vistaPrevia) {
        marco->DestroyWindow();
        if (anterior)
            principal->areaMdi()->setActiveSubWindow(anterior);
        return nullptr;
    }
    // The preview takes the focus from the pages that recalculate as the draft's frame comes up.
    vista->m_vistaPrevia->vista()->setFocus();
    // Closing the main window while the preview is open closes the preview first.
    if (auto* m = dynamic_cast<CMainFrame*>(principal))
        m->m_cierraVistaPrevia = [v = QPointer<CPrevista>(vista)] {
            // The guarded pointer turns null if the view has been destroyed in the meantime. The
            // result tells the main window whether there was a preview to close.
            if (!v || !v->m_vistaPrevia)
                return false;
            v->CierraVistaPrevia();
            return true;
        };
    return vista;
}

// Entry i belongs to page i + 1, so pages 3, 4, 5, 6, 8 and 9 can get extra sheets and the rest
// stay at 0. It works from the block and the view number alone.
int CPrevista::CalculaHojasExtra(const unsigned char* bloque, int v, Hojas& hojas)
{
    hojas.fill(0);
    hojas[2] = hojasActividades(bloque, DatosApartadoE1::Posicion, v);
    hojas[3] = hojasActividades(bloque, DatosApartadoE2::Posicion, v);
    {
        namespace E = DatosApartadoE4;
        hojas[4] = hojasModulos(bloque, E::Posicion, E::TamanoFila, E::NumFilas, E::Epigrafe, E::Porcentaje, v);
    }
    {
        namespace E = DatosApartadoE5;
        hojas[5] = hojasModulos(bloque, E::Posicion, E::TamanoFila, E::NumFilas, E::Subtipo, E::Porcentaje, v);
    }
    namespace G1 = DatosApartadoG1;
    namespace G2 = DatosApartadoG2;
    int filasG1 = 0, filasG2 = 0, posiciones = 0;
    for (int r = 0; r < G1::NumFilas; ++r)
        filasG1 += deLaVista(bloque[G1::Posicion.en(G1::fila(r) + G1::Codigo)], v, true);
    for (int r = 0; r < G2::FilasGrupo; ++r) {
        const std::size_t j = static_cast<std::size_t>(r);
        filasG2 += deLaVista(bloque[G2::Posicion.en(G2::Grupo1 + G2::TamanoFila1 * j + G2::Fila1::Codigo)], v, true);
        // The owner bytes of row r in groups 2 to 7. Rows with the same index count as one
        // position, so row 0 filled in both group 2 and group 5 adds 1, not 2.
        const std::size_t duenos[] = {G2::Grupo2 + G2::TamanoFila2 * j, G2::Grupo3 + G2::TamanoFila3 * j,
                                      G2::Grupo4 + G2::TamanoFila4 * j, G2::Grupo5 + G2::TamanoFila5 * j,
                                      G2::Grupo6 + G2::TamanoFila6 * j, G2::Grupo7 + G2::TamanoFila7 * j};
        posiciones += std::any_of(std::begin(duenos), std::end(duenos), [&](std::size_t d) {
            return deLaVista(bloque[G2::Posicion.en(d + G2::Codigo)], v, true);
        });
    }
    // Both lists share page 8, so the longer one sets the sheets. Nine G1 rows at 8 a sheet give
    // (9 + 7) / 8 - 1 = 1, seven G2 rows at 3 a sheet give (7 + 2) / 3 - 1 = 2, and the page gets
    // 2.
    hojas[7] = std::max(hojasDe(filasG1, 8), hojasDe(filasG2, 3));
    hojas[8] = hojasDe(posiciones, 3);
    int total = 0;
    for (int h : hojas)
        total += h;
    return total;
}

// Form 714 has no continuation sheets, so there the draft page is the form page, with sheet 0 and
// code 300 + c.
CPrevista::PaginaBorrador CPrevista::PaginaDe(const Hojas& hojas, bool renta, int c)
{
    if (!renta)
        return c >= 1 && c <= kPaginasPatrimonio ? PaginaBorrador{c, 0, 300 + c} : PaginaBorrador{};
    int inicio = 0;
    for (int p = 1; p <= kPaginasRenta && c > inicio; ++p) {
        // Each page takes its own sheet plus its extras. With one extra on page 3 alone, c = 4
        // passes pages 1 and 2 (inicio = 2) and gives page 3, sheet 2, code 203; c = 5 is page 4.
        // A number below 1 or past the last sheet ends with pagina 0.
        const int hojasPagina = hojas[static_cast<std::size_t>(p - 1)] + 1;
        if (c <= inicio + hojasPagina)
            return {p, c - inicio, 200 + p};
        inicio += hojasPagina;
    }
    return {};
}

// Kind 3 alone goes to form 714; any other value is drawn on form 100.
bool CPrevista::Renta() const
{
    // A simplified declaration (kind 1) is drawn as an ordinary one.
    return m_declaracion.tipo() != 3;
}

// Besides returning the count it refreshes HojasExtra, so call it before DamePagina whenever the
// data may have changed.
int CPrevista::NumeroPaginas()
{
    if (!Renta()) {
        HojasExtra.fill(0);
        TotalHojasExtra = 0;
        return kPaginasPatrimonio;
    }
    // On a copy of the block: drawing never touches the declaration.
    const std::vector<unsigned char> copia(m_declaracion.Bloque(),
                                           m_declaracion.Bloque() + m_declaracion.TamanioBloque());
    TotalHojasExtra = CalculaHojasExtra(copia.data(), DameModalidadDeclaracion(&m_declaracion), HojasExtra);
    return kPaginasRenta + TotalHojasExtra;
}

void CPrevista::OnVistaPrevia()
{
    // With the preview already open the command just redraws its pages.
    if (m_vistaPrevia) {
        m_vistaPrevia->Actualiza();
        return;
    }
    // Held by the view because the preview goes on using the printer after this method returns.
    m_impresoraPrevia = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_impresoraPrevia->setPageSize(QPageSize(QPageSize::A4));
    m_impresoraPrevia->setPageOrientation(QPageLayout::Portrait);
    auto* vista = new CMyPreviewView(*m_impresoraPrevia, this);
    // The callbacks must be in place before Actualiza below, which makes the preview ask for its
    // pages.
    vista->m_pinta = [this](QPrinter* impresora) { ImprimePaginas(*impresora); };
    vista->m_imprime = [this] { OnFilePrint(); };
    vista->m_cierra = [this] { CierraVistaPrevia(); };
    if (vista->OnCreate() != 0) {
        delete vista;
        m_declaracion.contexto().Anota("borrador", "no se han podido crear los botones de la vista previa");
        servicios::MessageBox(textoPrevista(61705, "No se ha podido abrir la vista previa del borrador."),
                              textoPrevista(2090, "Nelvar"), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Set only once the toolbar is complete, since Abre takes a non-null pointer as success.
    m_vistaPrevia = vista;
    layout()->addWidget(vista);
    vista->show();
    vista->Actualiza();
}

// Shared by the preview, which draws every page, and by printing, which may pass a range. A range
// that starts beyond the last page draws nothing.
bool CPrevista::ImprimePaginas(QPrinter& impresora, int desde, int hasta)
{
    QPainter pintor;
    if (!pintor.begin(&impresora)) {
        m_declaracion.contexto().Anota(
            "borrador", "la impresora no admite el dibujo de las páginas: " + impresora.printerName().toStdString() +
                            " " + impresora.outputFileName().toStdString());
        return false;
    }
    const int paginas = NumeroPaginas();
    // An end of 0 means the last page, and a larger end is cut to it.
    hasta = hasta > 0 ? std::min(hasta, paginas) : paginas;
    bool bien = true;
    OnBeginPrinting();
    for (int c = std::max(1, desde); c <= hasta; ++c) {
        // The printer starts on a fresh page, so a new one is asked for only between pages.
        if (c > std::max(1, desde) && !impresora.newPage()) {
            bien = false;
            break;
        }
        OnPrint(pintor, c);
    }
    OnEndPrinting();
    // end() comes first in the condition so that the painter is closed even when a page failed.
    return pintor.end() && bien;
}

void CPrevista::OnFilePrint()
{
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setPageSize(QPageSize(QPageSize::A4));
    // Counted before the dialog opens, which receives the number of pages.
    const int paginas = NumeroPaginas();
    if (!servicios::dialogos().EligeImpresora(this, impresora, paginas))
        return;
    // The range chosen in the dialog, else every page.
    const bool rango = impresora.printRange() == QPrinter::PageRange && impresora.fromPage() > 0;
    const int desde = rango ? impresora.fromPage() : 1;
    // A missing or reversed end still prints the first page chosen: from 5 to 0 becomes 5 to 5.
    const int hasta = rango ? std::max(impresora.fromPage(), impresora.toPage()) : paginas;
    std::string error;
    if (!ImprimeDocumento(
            impresora, textoPrevista(2142, "BORRADOR") + " " + cp1252::aUtf8(m_declaracion.claveSinBlancos()),
            [&](QPrinter& p) { return ImprimePaginas(p, desde, hasta); }, error))
        servicios::MessageBox(error, textoPrevista(2090, "Nelvar"), MB_OK | MB_ICONEXCLAMATION);
}

// A non-null Fuente also marks that a print run is under way, which OnPrint tests. The negative
// height asks for the height of the characters themselves, in units of the logical grid.
void CPrevista::OnBeginPrinting()
{
    Fuente = std::make_unique<LOGFONT>();
    Fuente->lfHeight = -8;
    Fuente->lfWeight = 700;
    Fuente->lfFaceName = "Arial";
}

void CPrevista::OnEndPrinting() { Fuente.reset(); }

// Stretches the logical grid over the whole area. EscalaX becomes logical units per device unit,
// so dividing a layout coordinate by it gives device units. The area must not be empty.
void CPrevista::OnPrepareDC(CDC* dc, QSize area)
{
    const int w = anchoLogico();
    EscalaX = double(w) / area.width();
    if (Fuente)
        dc->SelectFont(*Fuente);
    // Window and viewport extents take effect in this mapping mode, so it is chosen before they
    // are set.
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(w, kAltoLogico);
    dc->SetViewportExt(area.width(), area.height());
}

void CPrevista::OnPrint(QPainter& pintor, int c)
{
    // At least 1 by 1, because both scales divide by these sizes.
    const QSize area(std::max(1, pintor.device()->width()), std::max(1, pintor.device()->height()));
    // Called outside a run, the method makes the font itself and releases it at the end; within
    // ImprimePaginas the font lasts for all the pages.
    const bool propia = !Fuente;
    if (propia)
        OnBeginPrinting();
    // Brings HojasExtra up to date before DamePagina reads it, also when a single page is drawn
    // directly.
    if (Renta())
        NumeroPaginas();
    CDC dc(pintor);
    dc.SaveDC();
    OnPrepareDC(&dc, area);
    const PaginaBorrador pagina = DamePagina(c);
    PageDescriptor descripcion;
    // Without a page or its description the image and fields are skipped, but the stamp is still
    // drawn.
    if (pagina.pagina && m_declaracion.LeeDescripcionPagina(pagina.codigo, &descripcion) == 1) {
        const std::string& carpeta = m_declaracion.contexto().DirBase;
        const std::string fichero = (carpeta.empty() ? carpeta : carpetas::conBarra(carpeta)) + descripcion.metafichero;
        Imagen.Release();
        // Size assumed when the image is missing or has no extent. For it the ratio 1100 / 790
        // cancels the factor 0.71818 (790 / 1100) below, leaving EscalaY = 1.82 * 768 / height.
        QSize tamano(790, 1100);
        if (Imagen.LoadFile(fichero)) {
            // The area's device corners are turned into logical points, because the image is drawn
            // under the mapping and has to fill the page.
            const QPoint a = dc.DPtoLP(QPoint(0, 0)), z = dc.DPtoLP(QPoint(area.width(), area.height()));
            Imagen.DrawPageImage(&dc, Rectangulo{a.x(), a.y(), z.x(), z.y()}, 0);
            if (Imagen.GetSize().width() > 0 && Imagen.GetSize().height() > 0)
                tamano = Imagen.GetSize();
        } else {
            std::string aviso = textoPrevista(52, "No se ha podido abrir el fichero Metafile: %s");
            // The resource text might lack the placeholder; it is then shown as it is.
            if (const auto p = aviso.find("%s"); p != std::string::npos)
                aviso.replace(p, 2, fichero);
            m_declaracion.contexto().mensajes().Muestra("WIN025", ICONO_AVISO, cp1252::desdeUtf8(aviso).c_str());
        }
        // Without an image the fields keep the grid of a page of 790 by 1100.
        EscalaY = double(tamano.height()) / tamano.width() * 1.82 * 0.7181818181818181 *
                  (double(kAltoLogico) / area.height());
        // Both scales must be set by now, as the fields are placed with them. The list serves this
        // one page and is dropped after drawing.
        if (CreaListaPagina(pagina.pagina)) {
            // The pages to which CalculaHojasExtra can give more sheets; the list is told which
            // sheet, from 1, to show.
            static constexpr int kConHojas[] = {3, 4, 5, 6, 8, 9};
            if (Renta() && std::find(std::begin(kConHojas), std::end(kConHojas), pagina.pagina) != std::end(kConHojas))
                Lista->PrepareSheet(pagina.hoja, 1);
            PintaControlesBorrador(&dc, area);
        }
        Lista.reset();
    }
    // Drawn last so that the word lies over the image and fields, and before RestoreDC because its
    // origin is found through the mapping.
    PintaBorrador(&dc, area);
    dc.RestoreDC(-1);
    if (propia)
        OnEndPrinting();
}

// Leaves Lista null whenever it returns 0, so a half-loaded list is not kept.
int CPrevista::CreaListaPagina(int p)
{
    Lista.reset();
    const int paginas = Renta() ? kPaginasRenta : kPaginasPatrimonio;
    if (p < 1 || p > paginas)
        return 0;
    const int codigo = (Renta() ? 200 : 300) + p;
    // The leading :: picks the free function that makes a list for a page code, not this method.
    Lista = ::CreaListaPagina(codigo);
    if (!Lista)
        return 0;
    Lista->m_pDocumento = &m_declaracion;
    if (!Lista->LoadControls(codigo, 1.0, &m_declaracion.contexto().baseDatosLocal())) {
        Lista.reset();
        return 0;
    }
    Lista->ResetRows();
    return 1;
}

void CPrevista::PintaControlesBorrador(CDC* dc, QSize area)
{
    // The cells go inside their boxes by a 300th of the width on each side. They are drawn in device
    // units, the field font at its height of the 768-unit grid, so the letters keep their proportions.
    const int dx = static_cast<int>(area.width() * 0.0033333333333333335);
    dc->SaveDC();
    dc->SetMapMode(MM_ANISOTROPIC);
    // Equal window and viewport make one logical unit one device unit for the cells.
    dc->SetWindowExt(area.width(), area.height());
    dc->SetViewportExt(area.width(), area.height());
    LOGFONT fuente = Fuente ? *Fuente : LOGFONT{};
    // Eight units of the 768 grid in device units: an area 6720 high gives 8 * 6720 / 768 = 70.
    // The minimum of 1 avoids a height of zero on tiny areas.
    fuente.lfHeight = -std::max(1, static_cast<int>(std::lround(8.0 * area.height() / kAltoLogico)));
    dc->SelectFont(fuente);
    dc->SetTextColor(Qt::black);
    // The reference and copy boxes say the draft is not to be handed in; the receipt number is left out.
    for (int i = 0; i < Lista->GetSize(); ++i) {
        ControlDescriptor* d = Lista->GetAt(i);
        const std::string nombre = d->Identifica;
        if (nombre == "JUSTIFICAN")
            d->texto.clear();
        else if (nombre == "REFERENCIA" || nombre == "EJEMPLAR")
            d->texto = m_textoBorrador;
        else
            d->ReadValue();
        Rectangulo& r = d->rect;
        // Turns the layout rectangle into device units in place, so a list can be drawn once only;
        // OnPrint builds a new one for each page. With EscalaX 0.25 and dx 13, left 100 and right
        // 200 become 413 and 787.
        r = Rectangulo{static_cast<int>(r.left / EscalaX) + dx, static_cast<int>(r.top / EscalaY),
                       static_cast<int>(r.right / EscalaX) - dx, static_cast<int>(r.bottom / EscalaY)};
        // The rectangle already carries the scale, so the cell must not apply its own.
        d->factorHorizontal = d->factorVertical = 1.0;
        d->Draw(dc, 0, 0, 1);
    }
    dc->RestoreDC(-1);
}

void CPrevista::PintaBorrador(CDC* dc, QSize area)
{
    // The word runs down the page from the logical point (50, 150), the letters' tops to the right.
    QPainter& p = dc->painter();
    // The point is converted through the page's mapping; the transform is then reset so that the
    // text is placed and sized in device units.
    const QPoint origen = dc->LPtoDP(QPoint(50, 150));
    QFont fuente = CDC::FuenteQt(LOGFONT{-55, 400, false, false, "Arial"});
    fuente.setPixelSize(std::max(1, static_cast<int>(std::lround(55.0 * area.height() / kAltoLogico))));
    p.save();
    p.resetTransform();
    p.setFont(fuente);
    p.setPen(Qt::black);
    p.translate(origen);
    // A positive angle turns clockwise in Qt, so the text runs down the page.
    p.rotate(90);
    // Raising the baseline by the descent keeps the tails of letters from crossing the line of the
    // origin; after the turn, up in the text is right on the page.
    p.drawText(QPointF(0, -QFontMetrics(fuente, p.device()).descent()),
               QString::fromStdString(textoPrevista(2142, "BORRADOR")));
    p.restore();
}

void CPrevista::CierraVistaPrevia()
{
    CMDIFrameWnd* principal = m_principal;
    // Removes the hook set by Abre, so the main window no longer asks this view to close a
    // preview.
    if (auto* m = dynamic_cast<CMainFrame*>(principal))
        m->m_cierraVistaPrevia = nullptr;
    if (m_vistaPrevia) {
        m_vistaPrevia->hide();
        // Deletion waits for the event loop because the call can come from the preview's own Close
        // button, which is still handling its click.
        m_vistaPrevia->deleteLater();
        m_vistaPrevia = nullptr;
    }
    // The earlier frame may have been closed while the draft was open, so it is made active only
    // if it still exists.
    if (principal && m_marcoAnterior && !m_marcoAnterior->destruido())
        principal->areaMdi()->setActiveSubWindow(m_marcoAnterior);
    if (principal)
        principal->OnSetMessageString(AFX_IDS_IDLEMESSAGE);
    // The draft's frame ends with its preview.
    if (CMDIChildWnd* marco = GetParentFrame())
        marco->DestroyWindow();
}
