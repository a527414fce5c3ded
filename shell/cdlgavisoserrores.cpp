/*
 * Lists the notices and errors of a declaration in a grid and decides from them whether it may be
 * printed or, in presentation mode, written to a file. OnInitDialog builds the grid and calls
 * LlenaRejilla, which disables the print button on an error or an incomplete list; the state of
 * that button then picks the closing texts. From the list the user can jump to the field behind a
 * row, print the list itself, or go on with the declaration. Jumping posts a message to the frame
 * and ends the dialog.
 */
#include <shell/cdlgavisoserrores.h>

#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/crentadoc.h>
#include <core/listadeclaraciones.h>
#include <core/verificaavisos.h>
#include <views/imarconelvar.h>

#include <controls/choverbutton.h>
#include <platform/base/cp1252.h>
#include <platform/ui/cframewnd.h>
#include <platform/ui/cgridctrl.h>
#include <platform/ui/cimpresora.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/mensajes.h>
#include <platform/ui/servicios.h>
#include <platform/ui/texto.h>

#include <QApplication>
#include <QLabel>
#include <QPrinter>
#include <QResizeEvent>
#include <QStyle>

#include <algorithm>

namespace {

// These numbers tie the template to the code that fills, enables and answers the controls.
constexpr int kRejilla = 345;
constexpr int kRevisar = 8;
constexpr int kImprimir = 332;
constexpr int kCancelar = 2;
constexpr int kImprimirErrores = 335;
constexpr int kValidacionDetallada = 908;
constexpr int kLeyendaAvisos = 1001;
constexpr int kTextoAvisos = 1514;
constexpr int kLeyendaErrores = 1007;
constexpr int kTextoErrores = 1518;
constexpr int kInstruccion = 1504;
constexpr int kConclusion = 1507;
constexpr int kNota = 1510;

constexpr unsigned kFormatoCabecera = 0x11;        // centred, word break
constexpr unsigned kFormatoVariasLineas = 0x8020;  // end ellipsis, single line
constexpr unsigned kFormatoUnaLinea = 0x8024;      // the same, vertically centred

std::string cadena(int id, const char* defecto) { return Recursos().Texto(std::to_string(id), defecto); }

// The two-character line-break marks become real line breaks on screen.
std::string textoPantalla(const std::string& texto1252)
{
    std::string t;
    // Looks for a backslash followed by the letter n, and the extra step skips the second of the
    // two: the four characters a, \, n, b become a, line break, b.
    for (std::size_t i = 0; i < texto1252.size(); ++i) {
        if (texto1252.compare(i, 2, "\\n") == 0) {
            t += '\n';
            ++i;
        } else {
            t += texto1252[i];
        }
    }
    // Converted after the marks are replaced, while each character is still one byte.
    return cp1252::aUtf8(t);
}

}  // namespace

PlantillaDialogo CDlgAvisosErrores::Plantilla()
{
    // The texts under the list each have a line of their own (the conclusion three), so that the
    // note and the instruction, which may show together, never share one.
    PlantillaDialogo p{136, "Avisos y errores", 400, 276, "MS Sans Serif", 8, {}};
    // The grid's place is held by an empty label that OnInitDialog replaces, and the note stays
    // empty until LlenaRejilla has something to say in it.
    p.controles = {
        {TipoControl::Estatico, kRejilla, "", 7, 7, 386, 178},
        {TipoControl::Boton, kRevisar, "&Revisar", 323, 193, 62, 19},
        {TipoControl::Boton, kImprimir, "&Imprimir", 324, 215, 62, 19},
        {TipoControl::Boton, kCancelar, "&Cancelar", 323, 237, 62, 19},
        {TipoControl::Boton, kImprimirErrores, "Imprimir &Errores", 8, 187, 90, 22},
        {TipoControl::Boton, kValidacionDetallada, "&Validaci\xC3\xB3n detallada", 137, 187, 90, 22, true},
        {TipoControl::Imagen, kLeyendaAvisos, "", 129, 261, 11, 10},
        {TipoControl::Estatico, kTextoAvisos, "Avisos", 147, 261, 35, 10},
        {TipoControl::Imagen, kLeyendaErrores, "", 187, 261, 10, 10},
        {TipoControl::Estatico, kTextoErrores, "Errores", 207, 261, 35, 12},
        {TipoControl::Estatico, kInstruccion,
         "Seleccione la situaci\xC3\xB3n que desea verificar y pulse el bot\xC3\xB3n \"&Revisar\".", 10, 249, 306, 10},
        {TipoControl::Estatico, kConclusion,
         "Su declaraci\xC3\xB3n es incorrecta o no est\xC3\xA1 completamente rellena por los motivos expresados en la "
         "lista. NO PUEDE IMPRIMIR SU DECLARACI\xC3\x93N EN PAPEL OFICIAL.",
         10, 212, 306, 24},
        {TipoControl::Estatico, kNota, "", 10, 237, 306, 10},
    };
    return p;
}

CDlgAvisosErrores::CDlgAvisosErrores(CContexto& contexto, QWidget* padre)
    : CDialog(Plantilla(), padre), m_contexto(contexto)
{}

// The grid must exist before LlenaRejilla runs, and the sizes stored here are what resizeEvent and
// eventFilter measure later changes against.
bool CDlgAvisosErrores::OnInitDialog()
{
    struct Boton {
        int id, icono;
    } botones[] = {{kCancelar, 128},
                   {kImprimir, m_presentacion ? 284 : 146},
                   {kImprimirErrores, 214},
                   {kRevisar, 148},
                   {kValidacionDetallada, 217}};
    for (const Boton& b : botones) {
        auto* boton = Subclasifica<CHoverButton>(b.id);
        boton->PonIconos(b.icono, 0, 32, 32);
    }
    GetDlgItem(kValidacionDetallada)->setEnabled(false);

    setWindowIcon(Recursos().Icono(118));
    // The size the controls were laid out for; resizeEvent moves them by the difference from it.
    m_cliente = size();

    const QIcon aviso = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    const QIcon error = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    if (auto* l = item<QLabel>(kLeyendaAvisos))
        l->setPixmap(aviso.pixmap(l->size()));
    if (auto* l = item<QLabel>(kLeyendaErrores))
        l->setPixmap(error.pixmap(l->size()));

    m_rejilla = static_cast<CGridCtrl*>(ReemplazaControl(kRejilla, new CGridCtrl(this)));
    // The order fixes the image numbers LlenaRejilla uses: 0 is the warning, 1 the error.
    m_rejilla->SetImageList({aviso, error});
    m_rejilla->SetEditable(false);
    m_rejilla->EnableSelection(false);
    m_rejilla->EnableDragAndDrop(false);
    m_rejilla->SetTextBkColor(QColor(255, 255, 224));
    m_rejilla->SetRowCount(100);
    m_rejilla->SetColumnCount(2);
    m_rejilla->SetFixedRowCount(1);
    m_rejilla->SetFixedColumnCount(0);
    m_rejilla->SetItemText(0, 0, Recursos().Texto("dlg:136/345/0", "Tipo de error"));
    m_rejilla->SetItemText(0, 1, Recursos().Texto("dlg:136/345/1", "Descripci\xC3\xB3n"));
    m_rejilla->SetItemFormat(0, 0, kFormatoCabecera);
    m_rejilla->SetItemFormat(0, 1, kFormatoCabecera);
    m_rejilla->SetColumnWidth(0, 80);
    // The description takes what the first column's 80 pixels leave, less 4 more: a grid 600 wide
    // gives it 516. A very narrow grid gives 0, not a negative width.
    m_rejilla->SetColumnWidth(1, std::max(0, m_rejilla->width() - 84));
    // The columns fill the cells' area as it is without the vertical scroll bar; when the bar
    // comes or goes, the description column gives it its room back (see eventFilter).
    m_anchoRejilla = m_rejilla->width();
    m_anchoCeldas = m_rejilla->width() - 2 * m_rejilla->frameWidth();
    m_rejilla->viewport()->installEventFilter(this);

    LlenaRejilla();

    // Sets the header in italics, starting from the grid's own font so that its family and size
    // are kept.
    for (int c = 0; c < m_rejilla->GetColumnCount(); ++c) {
        QFont f = m_rejilla->font();
        f.setItalic(true);
        m_rejilla->SetItemFont(0, c, f);
    }
    m_rejilla->EnableTitleTips(true);
    // The header is half as tall again as it was: 20 pixels become 30.
    m_rejilla->SetRowHeight(0, m_rejilla->GetRowHeight(0) * 3 / 2);
    m_rejilla->viewport()->update();
    return true;
}

// Returns the number of notices listed, or -1 when the grid cannot grow to hold them. The print
// button is only ever disabled here, so one error is enough to keep it off whatever the later rows
// hold.
int CDlgAvisosErrores::LlenaRejilla()
{
    m_rejilla->SetRowCount(100);
    int n = 0;
    QWidget* imprimir = GetDlgItem(kImprimir);
    const AvisosLeidos leidos = LeeAvisos(m_contexto, m_clave);
    // Findings the document's validator could not keep count as much as a failed reading: either
    // one makes the list partial.
    const bool perdidos = m_documento && m_documento->validador().hallazgosPerdidos() > 0;
    // A partial list may lack an error: nothing is printed or written on it.
    const bool incompleta = leidos.fallo || perdidos;
    if (incompleta) {
        m_contexto.mensajes().Muestra(MENSAJE_LISTA_INCOMPLETA, ICONO_AVISO);
        imprimir->setEnabled(false);
    }
    for (const AvisoListado& a : leidos.avisos) {
        // Row 0 is the header, so the first notice goes to row 1.
        ++n;
        // Grows ten rows at a time before the row is used: with 100 rows the last index is 99, so
        // notice 100 takes the grid to 110.
        if (n >= m_rejilla->GetRowCount() && !m_rejilla->SetRowCount(m_rejilla->GetRowCount() + 10))
            return -1;
        // A severity of 1 or more is an error; anything lower is a notice and does not prevent
        // printing.
        if (a.severidad >= 1)
            imprimir->setEnabled(false);
        m_rejilla->SetItemText(n, 0, cp1252::aUtf8(a.clave));
        m_rejilla->SetItemImage(n, 0, a.severidad >= 1 ? 1 : 0);
        // A notice without text shows just its key and its image.
        if (a.texto.empty())
            continue;
        if (a.marcas > 0) {
            // One line more than the breaks in the text: with two marks, a row 20 pixels high
            // becomes 60.
            m_rejilla->SetRowHeight(n, m_rejilla->GetRowHeight(n) * (a.marcas + 1));
            m_rejilla->SetItemFormat(n, 1, kFormatoVariasLineas);
        } else {
            m_rejilla->SetItemFormat(n, 1, kFormatoUnaLinea);
        }
        m_rejilla->SetItemText(n, 1, textoPantalla(a.texto));
    }

    // In presentation mode the same button writes a file, so its caption and the default
    // conclusion change. The blocks below may replace that conclusion.
    if (m_presentacion) {
        SetDlgItemText(kConclusion, cadena(288,
                                           "Su declaraci\xC3\xB3n es incorrecta o no est\xC3\xA1 completamente "
                                           "rellena por los motivos expresados en la lista. NO PUEDE GENERAR "
                                           "EL FICHERO"));
        if (auto* b = dynamic_cast<QAbstractButton*>(imprimir))
            b->setText(aQt(cadena(295, "Escribir")));
    }
    // Replaces the conclusion about errors, since a partial list cannot tell whether there are
    // any. The button is already disabled in this case, so the next block does not overwrite the
    // text.
    if (incompleta)
        SetDlgItemText(
            kConclusion,
            m_presentacion
                ? Recursos().Texto("texto:avisos-incompleta-escribir",
                                   "La lista de avisos y errores est\xC3\xA1 incompleta: no se sabe si su "
                                   "declaraci\xC3\xB3n tiene errores. NO PUEDE GENERAR EL FICHERO; vuelva a "
                                   "intentarlo.")
                : Recursos().Texto("texto:avisos-incompleta-imprimir",
                                   "La lista de avisos y errores est\xC3\xA1 incompleta: no se sabe si su "
                                   "declaraci\xC3\xB3n tiene errores. NO PUEDE IMPRIMIR SU DECLARACI\xC3\x93N "
                                   "EN PAPEL OFICIAL; vuelva a intentarlo."));
    // The button is still enabled when the list is complete and has no error, so the error legend
    // is removed as well.
    if (imprimir->isEnabled()) {
        SetDlgItemText(kConclusion, m_presentacion
                                        ? cadena(285, "PUEDE GENERAR EL FICHERO PULSANDO EL BOT\xC3\x93N (Escribir)")
                                        : cadena(271,
                                                 "PUEDE IMPRIMIR SU DECLARACI\xC3\x93N EN PAPEL OFICIAL PULSANDO "
                                                 "EL BOT\xC3\x93N (Imprimir)"));
        if (n > 0) {
            SetDlgItemText(kNota, cadena(273, "No obstante es conveniente que revise los avisos que se le presentan."));
        } else {
            // With an empty list there is nothing to select and no warning to explain.
            SetDlgItemText(kInstruccion, "");
            SetDlgItemText(kTextoAvisos, "");
            GetDlgItem(kLeyendaAvisos)->hide();
        }
        SetDlgItemText(kTextoErrores, "");
        GetDlgItem(kLeyendaErrores)->hide();
    }
    if (n == 0)
        GetDlgItem(kImprimirErrores)->setEnabled(false);

    // Drops the spare rows, keeping the header: three notices leave four rows.
    m_rejilla->SetRowCount(n + 1);
    m_rejilla->SetColumnCount(2);
    m_rejilla->viewport()->update();
    return n;
}

// Handles the review and the two print buttons; other commands, the cancel button among them, go
// to the base class.
bool CDlgAvisosErrores::OnCommand(int id)
{
    switch (id) {
        case kRevisar: {
            // Without a grid the cell is a default one, meant to fail the validity test and lead
            // to the message.
            const CCellID c = m_rejilla ? m_rejilla->GetFocusCell() : CCellID{};
            if (c.IsValid())
                salta(c.row);
            else
                servicios::MessageBox(cadena(87, "Seleccione primero el aviso que quiere editar"));
            return true;
        }
        case kImprimir:
            imprimeOEscribe();
            return true;
        case kImprimirErrores:
            imprimeErrores();
            return true;
        default:
            return CDialog::OnCommand(id);
    }
}

intptr_t CDlgAvisosErrores::WindowProc(unsigned mensaje, uintptr_t wParam, intptr_t lParam)
{
    // The grid sends the row in wParam, so a double click does the same as selecting a row and
    // pressing the review button.
    if (mensaje == WM_GRID_DOBLECLIC) {
        salta(static_cast<int>(wParam));
        return 0;
    }
    return CDialog::WindowProc(mensaje, wParam, lParam);
}

// Goes to the field a row refers to. The header, a row out of range, a row without key and a key
// with no known destination all leave the dialog open.
void CDlgAvisosErrores::salta(int fila)
{
    if (!m_rejilla || fila <= 0 || fila >= m_rejilla->GetRowCount())
        return;
    // Undoes the conversion made when the row was filled, because the search takes the key in
    // Windows-1252.
    const std::string clave = cp1252::desdeUtf8(m_rejilla->GetItemText(fila, 0));
    DestinoAviso d;
    if (clave.empty() || !BuscaDestinoAviso(m_contexto, m_clave, clave, &d))
        return;
    // The person is chosen before the page is posted, so that the frame finds the right one in
    // view when it handles the message.
    if (auto* renta = dynamic_cast<CRentaDoc*>(m_documento); renta && d.sujetodecl >= 1 && d.sujetodecl <= 5)
        renta->PonVistaPersona(d.sujetodecl);
    posta1035(d.vista, d.numcontr);
    EndDialog(IDOK);
}

// Posted rather than sent, so the frame handles it from the event loop, after the current handler
// has returned. Without a frame nothing happens.
void CDlgAvisosErrores::posta1035(int pagina, int campo)
{
    if (m_marco)
        PostMessage(m_marco, WM_IRAPAGINACAMPO, static_cast<uintptr_t>(pagina), campo);
}

// Returns true when printing or writing may go on. False means that the user chose to go to the
// field instead, and then the dialog has already been ended here.
bool CDlgAvisosErrores::preguntaAsignacion()
{
    auto* renta = dynamic_cast<CRentaDoc*>(m_documento);
    if (!renta || renta->tipo() != 2)
        return true;
    const int p = renta->vistaPersona();
    if (p < 1 || p > 5)
        return true;
    namespace DF = DatosFamiliares;
    const unsigned char* df = renta->bloque().registro(DF::Posicion);
    // Either mark being set means that the choice was made, so there is nothing to ask.
    if (df[DF::marcaAsignacion1(p)] != 0 || df[DF::marcaAsignacion2(p)] != 0)
        return true;
    // With no question installed the answer is 0, which goes on without storing anything.
    const int respuesta = m_preguntaAsignacion ? m_preguntaAsignacion(m_presentacion) : 0;
    if (respuesta == 1) {
        posta1035(1, 143);
        // In presentation mode 6 is the result that lets the writing go on, so leaving for the
        // field must end with IDCANCEL there.
        EndDialog(m_presentacion ? IDCANCEL : 6);
        return false;
    }
    if (respuesta == 2 || respuesta == 3) {
        // Answer 2 is stored as 1 and answer 3 as 0, in the byte of the person in view.
        const unsigned char valor = respuesta == 2 ? 1 : 0;
        renta->EscribeBloque(DF::Posicion.en(DF::respuestaAsignacion(p)), &valor, 1);
    }
    return true;
}

void CDlgAvisosErrores::imprimeOEscribe()
{
    // Presentation mode neither saves nor prints here: the result 6 tells the caller to go on.
    if (m_presentacion) {
        if (preguntaAsignacion())
            EndDialog(6);
        return;
    }
    // Printing needs a document that has been saved; if saving does not return 1, the dialog stays
    // open.
    if (!m_documento || m_documento->GrabaDeclaracion() != 1)
        return;
    if (!preguntaAsignacion())
        return;
    // The dialog is ended before printing begins.
    EndDialog(IDOK);
    m_documento->Imprime();
}

// Prints the list, not the declaration, so it works whether or not there are errors. Cancelling
// the choice of printer ends it without a message.
void CDlgAvisosErrores::imprimeErrores()
{
    QPrinter impresora(QPrinter::HighResolution);
    if (!servicios::dialogos().EligeImpresora(this, impresora))
        return;
    const std::string titulo = cadena(57344, "Nelvar");
    std::string error;
    // The grid reports success with a value above 0; when the whole job fails, the text left in
    // error is shown.
    if (!ImprimeDocumento(
            impresora, titulo, [this, &titulo](QPrinter& p) { return m_rejilla->Print(p, titulo) > 0; }, error))
        servicios::MessageBox(error, titulo, MB_OK | MB_ICONEXCLAMATION);
}

bool CDlgAvisosErrores::eventFilter(QObject* objeto, QEvent* e)
{
    if (m_rejilla && objeto == m_rejilla->viewport() && e->type() == QEvent::Resize) {
        // A change of the cells' width while the grid keeps its own is the vertical scroll bar
        // showing or hiding: the description column narrows or widens by as much, so that no
        // horizontal bar shows for the room the vertical one takes.
        const int celdas = m_rejilla->viewport()->width();
        // If the cells shrink from 596 to 580 while the grid stays at 600, the column loses 16
        // pixels; when the bar goes, it gets them back.
        if (m_rejilla->width() == m_anchoRejilla && celdas != m_anchoCeldas)
            m_rejilla->SetColumnWidth(1, std::max(0, m_rejilla->GetColumnWidth(1) + celdas - m_anchoCeldas));
        // Stored even when the grid itself changed width, so that the next comparison starts from
        // the current sizes. The columns are then refitted by resizeEvent.
        m_anchoRejilla = m_rejilla->width();
        m_anchoCeldas = celdas;
    }
    // The event is passed on, so the grid still does its own resizing.
    return CDialog::eventFilter(objeto, e);
}

void CDlgAvisosErrores::resizeEvent(QResizeEvent* e)
{
    CDialog::resizeEvent(e);
    const QSize nuevo = e->size();
    // A negative stored width means that no size was recorded yet, so the first one is just kept.
    // Sizes below 2 are skipped without being stored, and the next difference is still taken from
    // the last usable size.
    if (nuevo.width() < 2 || nuevo.height() < 2 || m_cliente.width() < 0) {
        if (m_cliente.width() < 0)
            m_cliente = nuevo;
        return;
    }
    const int dx = nuevo.width() - m_cliente.width();
    const int dy = nuevo.height() - m_cliente.height();
    if (dx == 0 && dy == 0)
        return;  // the resize that showing the dialog sends
    for (QObject* o : children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // Child windows of their own, such as another dialog, are not part of the layout.
        if (!w || w->isWindow())
            continue;
        QRect r = w->geometry();
        // Only the grid stretches; the rest move with the lower right corner. If the dialog grows
        // by 40 by 30, a button at 500, 300 goes to 540, 330 and the grid gains 40 by 30. A grid
        // already down to 20 pixels in a direction that is not growing is moved instead, so it
        // does not shrink away.
        const bool soloMover = w != m_rejilla || (r.height() <= 20 && (r.top() < 7 || dy <= 0)) ||
                               (r.width() <= 20 && (r.left() < 7 || dx <= 0));
        if (soloMover)
            r.translate(dx, dy);
        else
            r.adjust(0, 0, dx, dy);
        w->setGeometry(r);
    }
    update();
    // The next event measures from here; without this, each change would be added again to the
    // earlier ones.
    m_cliente = nuevo;
    // Fits the columns after the grid has its new size.
    if (m_rejilla)
        m_rejilla->ExpandToFit();
}
