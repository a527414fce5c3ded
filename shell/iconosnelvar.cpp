/*
 * Paints the program's pictures in code and registers them in a CRecursos under their numbers.
 * Small helpers draw shared motifs such as a sheet, an arrow or a disc, and the registrations
 * combine them, so a change in one helper shows in several icons. Two grids are in use: shapes
 * laid out for a 16-unit square, registered at several sizes, and shapes for a 32-unit square,
 * which go through registra32. Helpers leave their pen and brush set in the painter, and later
 * shapes cover earlier ones, so the order of calls within a drawing matters.
 */
#include <shell/iconosnelvar.h>
#include <shell/recursosnelvar.h>

#include <output/cmypreviewview.h>
#include <pages/botonesfilas.h>
#include <pages/iconospagina.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/iconosdibujados.h>
#include <views/comandos.h>

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

// The program's images, drawn with the palette both programs share.
namespace {

using namespace paleta;

// The dialog buttons' icons, drawn on a 32-unit square.
void registra32(CRecursos& recursos, int id, DibujoIcono d) { RegistraDibujo(recursos, id, 32, d, 32); }

// Draws a sheet whose top right corner is cut off by 3 units. It leaves the ink pen and the paper
// brush set: impresora relies on that pen, and other callers set their own before drawing further.
void hoja(QPainter& p, QRectF r)
{
    QPainterPath c;
    c.moveTo(r.left(), r.top());
    c.lineTo(r.right() - 3, r.top());
    c.lineTo(r.right(), r.top() + 3);
    c.lineTo(r.right(), r.bottom());
    c.lineTo(r.left(), r.bottom());
    c.closeSubpath();
    p.setPen(QPen(TINTA, 1));
    p.setBrush(PAPEL);
    p.drawPath(c);
}

// Draws a solid triangle 6 units wide and 10 high. x is its left edge in both directions, so x = 5
// covers 5 to 11 and is centred on the 16-unit square whether the tip is at 11 (right) or at 5
// (left).
void flecha(QPainter& p, bool derecha, double x, QColor color)
{
    QPolygonF t;
    if (derecha)
        t << QPointF(x, 3) << QPointF(x + 6, 8) << QPointF(x, 13);
    else
        t << QPointF(x + 6, 3) << QPointF(x, 8) << QPointF(x + 6, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(t);
}

// Writes bold text centred in r, by default the whole 16-unit square. px counts in the units of
// the drawing, not in screen pixels, so the text scales with the rest of the icon.
void letra(QPainter& p, const QString& s, QColor color, QRectF r = QRectF(0, 0, 16, 16), int px = 11)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(px);
    f.setBold(true);
    p.setFont(f);
    p.setPen(color);
    p.drawText(r, Qt::AlignCenter, s);
}

// The disc keeps a margin of 1 unit on the 16-unit square. It leaves the painter without a pen, so
// lines or text drawn on top need a pen first; letra sets one itself.
void circulo(QPainter& p, QColor color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(1, 1, 14, 14));
}

// The lens covers 1.5 to 10.5, so its centre is at 6 and both strokes of the sign cross there. The
// horizontal stroke is common to both signs; mas adds the vertical one, which turns the minus into
// a plus.
void lupa(QPainter& p, bool mas)
{
    p.setPen(QPen(TINTA, 1.5));
    p.setBrush(PAPEL);
    p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    p.setPen(QPen(TINTA, 2.5));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14.5, 14.5));
    p.setPen(QPen(AZUL, 1.5));
    p.drawLine(QPointF(3.5, 6), QPointF(8.5, 6));
    if (mas)
        p.drawLine(QPointF(6, 3.5), QPointF(6, 8.5));
}

// The tray and the shaft are the same in both directions; only the colour and the arrow head
// differ. With entrada the head points down into the tray with its tip at 11.5, otherwise it
// points up and out with its tip at 0.5.
void bandeja(QPainter& p, bool entrada)
{
    p.setPen(QPen(TINTA, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF() << QPointF(1.5, 10) << QPointF(1.5, 14.5) << QPointF(14.5, 14.5) << QPointF(14.5, 10));
    p.setPen(QPen(entrada ? VERDE : AZUL, 2));
    p.drawLine(QPointF(8, 1.5), QPointF(8, 10));
    QPolygonF t;
    if (entrada)
        t << QPointF(4.5, 7) << QPointF(8, 11.5) << QPointF(11.5, 7);
    else
        t << QPointF(4.5, 5) << QPointF(8, 0.5) << QPointF(11.5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(entrada ? VERDE : AZUL);
    p.drawPolygon(t);
}

void impresora(QPainter& p)
{
    // The feeding sheet comes first, so that the body, which starts at 6.5, covers its lower end
    // at 7.5. The delivered sheet comes last and lies over the body. The body's outline uses the
    // pen that hoja left.
    hoja(p, QRectF(4.5, 1.5, 7, 6));
    p.setBrush(QColor(180, 180, 180));
    p.drawRect(QRectF(1.5, 6.5, 13, 6));
    hoja(p, QRectF(4.5, 10.5, 7, 4));
}

// Two triangles pointing left or right, for "<<" and ">>".
void flechasDobles(QPainter& p, bool derecha)
{
    // Both directions use the same two places, 2 and 8. As an arrow is 6 wide, the pair touches at
    // 8 and fills 2 to 14.
    flecha(p, derecha, derecha ? 2 : 8, AZUL);
    flecha(p, derecha, derecha ? 8 : 2, AZUL);
}

// A white "i" on a blue disc.
void informacion(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(31, 78, 140));
    p.drawEllipse(2, 2, 28, 28);
    p.setBrush(Qt::white);
    // Dot and stem share the centre line x = 16.5: the dot runs from 14 to 19 and the stem from
    // 13.5 to 19.5. These are coordinates of the 32-unit square, so this drawing needs registra32.
    p.drawEllipse(14, 7, 5, 5);
    p.drawRoundedRect(QRectF(13.5, 14, 6, 12), 1.5, 1.5);
}

// The sheet with rows of the consult buttons.
void consultar(QPainter& p)
{
    p.setPen(QPen(TINTA, 1.5));
    p.setBrush(PAPEL);
    p.drawRect(QRectF(7, 4, 18, 24));
    p.setPen(QPen(AZUL, 2));
    // Gives four rows, at 10, 14, 18 and 22.
    for (int y = 10; y <= 22; y += 4)
        p.drawLine(10, y, 22, y);
}

// A small magnifying glass in the bottom right corner.
void lupaPequena(QPainter& p)
{
    // Uses the 16-unit grid and is meant to go on top of a finished picture, so it has to be
    // called last.
    p.setPen(QPen(AZUL, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(9, 9, 4, 4));
    p.drawLine(QPointF(12.5, 12.5), QPointF(15, 15));
}

// The telematic submission: a globe.
void globo(QPainter& p)
{
    circulo(p, AZUL);
    // circulo has switched the pen off; without a new one the meridian and the equator would not
    // show.
    p.setPen(QPen(PAPEL, 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(5, 1, 6, 14));
    p.drawLine(QPointF(1, 8), QPointF(15, 8));
}

// Registers the pictures of the commands, drawn for a 16-unit square at size 16.
void registraBarra(CRecursos& recursos)
{
    // The image number is the command's identifier plus BASE_IMAGEN_COMANDO, so whoever looks up a
    // command's picture has to add the same base.
    auto c = [&recursos](int id, DibujoIcono d) { RegistraDibujo(recursos, BASE_IMAGEN_COMANDO + id, 16, d); };
    c(ID_APP_EXIT, [](QPainter& p) {  // exit
        p.setPen(QPen(TINTA, 1));
        p.setBrush(QColor(160, 110, 60));
        p.drawRect(QRectF(2.5, 1.5, 7, 13));
        // The arrow starts at 9, just inside the door's right edge at 9.5, and ends at 15, so it
        // seems to leave through it.
        flecha(p, true, 9, ROJO);
    });
    c(ID_FILE_NEW, [](QPainter& p) { hoja(p, QRectF(3.5, 1.5, 9, 13)); });
    c(ID_FILE_OPEN, [](QPainter& p) {  // open
        p.setPen(QPen(TINTA, 1));
        p.setBrush(AMARILLO);
        p.drawRect(QRectF(1.5, 4.5, 13, 9));
        // The tab ends at 4.5, exactly where the body of the folder begins.
        p.drawRect(QRectF(1.5, 3, 5, 1.5));
    });
    c(ID_FILE_SAVE, [](QPainter& p) {  // save
        p.setPen(QPen(TINTA, 1));
        p.setBrush(AZUL);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        // The label and the shutter are painted over the blue body, so they have to follow it.
        p.setBrush(PAPEL);
        p.drawRect(QRectF(4, 1.5, 8, 5));
        p.drawRect(QRectF(4.5, 9.5, 7, 5));
    });
    c(ID_EDIT_CUT, [](QPainter& p) {  // cut
        p.setPen(QPen(TINTA, 1.3));
        p.drawLine(QPointF(4, 1), QPointF(11, 11));
        p.drawLine(QPointF(12, 1), QPointF(5, 11));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ROJO, 1.5));
        p.drawEllipse(QRectF(2, 10.5, 4, 4));
        p.drawEllipse(QRectF(10, 10.5, 4, 4));
    });
    c(ID_EDIT_COPY, [](QPainter& p) {  // copy
        // The second sheet overlaps the first and hides its lower right part; the reverse order
        // would put the back sheet in front.
        hoja(p, QRectF(1.5, 1.5, 8, 10));
        hoja(p, QRectF(6.5, 4.5, 8, 10));
    });
    c(ID_EDIT_PASTE, [](QPainter& p) {  // paste
        p.setPen(QPen(TINTA, 1));
        p.setBrush(QColor(160, 110, 60));
        p.drawRect(QRectF(1.5, 2.5, 10, 12));
        hoja(p, QRectF(6.5, 5.5, 8, 9));
    });
    c(ID_FILE_PRINT, impresora);
    c(ID_PAGINA_PRIMERA, [](QPainter& p) {
        // The bar ends at 5, where the arrow's tip begins. The last-page icon mirrors this, with
        // the tip and the bar meeting at 11.
        p.fillRect(QRectF(3, 3, 2, 10), AZUL);
        flecha(p, false, 5, AZUL);
    });
    c(ID_PAGINA_ANTERIOR, [](QPainter& p) { flecha(p, false, 5, AZUL); });
    c(ID_PAGINA_SIGUIENTE, [](QPainter& p) { flecha(p, true, 5, AZUL); });
    c(ID_PAGINA_ULTIMA, [](QPainter& p) {
        flecha(p, true, 5, AZUL);
        p.fillRect(QRectF(11, 3, 2, 10), AZUL);
    });
    c(ID_APARTADOS, [](QPainter& p) {  // sections bar: a small tree
        p.setPen(QPen(TINTA, 1));
        p.drawLine(QPointF(3.5, 3), QPointF(3.5, 13.5));
        for (double y : {3.5, 8.5, 13.5}) {
            p.drawLine(QPointF(3.5, y), QPointF(7, y));
            // The first node is blue and the others green. Comparing doubles with == works here
            // because y comes from the same literal 3.5, which binary floating point holds
            // exactly.
            p.fillRect(QRectF(7.5, y - 1.5, 7, 3), y == 3.5 ? AZUL : VERDE);
        }
    });
    c(ID_ZOOM_ACERCAR, [](QPainter& p) { lupa(p, true); });
    c(ID_ZOOM_ALEJAR, [](QPainter& p) { lupa(p, false); });
    c(ID_CALCULADORA, [](QPainter& p) {  // calculator
        p.setPen(QPen(TINTA, 1));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(2.5, 0.5, 11, 15));
        // Below the green display, nine keys of 2 by 2 units start at x = 4, 7 and 10 and at y =
        // 7, 9.8 and 12.6. The last row ends at 14.6, inside the body, which ends at 15.5.
        p.fillRect(QRectF(4, 2, 8, 3), VERDE);
        for (int f = 0; f < 3; ++f)
            for (int k = 0; k < 3; ++k)
                p.fillRect(QRectF(4 + k * 3, 7 + f * 2.8, 2, 2), TINTA);
    });
    c(ID_PRESENTACION_TELEMATICA, globo);
    c(ID_APP_ABOUT, [](QPainter& p) {
        // The disc has to come before the letter, which it would otherwise cover.
        circulo(p, AZUL);
        letra(p, QStringLiteral("i"), PAPEL);
    });
    c(ID_CONTEXT_HELP, [](QPainter& p) {
        circulo(p, VERDE);
        letra(p, QStringLiteral("?"), PAPEL);
    });
    c(ID_IMPORTAR, [](QPainter& p) { bandeja(p, true); });
    c(ID_EXPORTAR, [](QPainter& p) { bandeja(p, false); });
    c(ID_ESTADO_DECLARACION, [](QPainter& p) {  // declaration status
        hoja(p, QRectF(2.5, 1.5, 11, 13));
        // The same sheet and tick make up icon 217, which adds a small magnifying glass; a change
        // to one should be matched in the other.
        p.setPen(QPen(VERDE, 1.6));
        p.drawPolyline(QPolygonF() << QPointF(4.5, 8) << QPointF(7, 11) << QPointF(11.5, 4.5));
    });
    c(ID_DATOS_FAMILIARES, [](QPainter& p) {  // family data: two people
        p.setPen(Qt::NoPen);
        p.setBrush(AZUL);
        p.drawEllipse(QRectF(2, 2, 5, 5));
        p.drawRoundedRect(QRectF(1, 8, 7, 7), 2, 2);
        p.setBrush(VERDE);
        p.drawEllipse(QRectF(9, 4, 4, 4));
        p.drawRoundedRect(QRectF(8, 9, 6, 6), 2, 2);
    });
    c(ID_RESUMEN_RESULTADOS, [](QPainter& p) {
        hoja(p, QRectF(2.5, 1.5, 11, 13));
        // The capital sigma, the usual sign for a sum, is given by its code point, which keeps the
        // source text plain ASCII. The rectangle starts half a unit lower than the sheet.
        letra(p, QString(QChar(0x03A3)), AZUL, QRectF(2.5, 2, 11, 13), 10);
    });
    // Tool bar 963: the person views.
    c(ID_BARRA963_1, [](QPainter& p) {
        circulo(p, AZUL);
        letra(p, QStringLiteral("1"), PAPEL);
    });
    c(ID_BARRA963_2, [](QPainter& p) {
        circulo(p, AZUL);
        letra(p, QStringLiteral("2"), PAPEL);
    });
    c(ID_BARRA963_3, [](QPainter& p) {
        circulo(p, AZUL);
        letra(p, QStringLiteral("3"), PAPEL);
    });
    c(ID_BARRA963_4, [](QPainter& p) {
        circulo(p, AZUL);
        letra(p, QStringLiteral("4"), PAPEL);
    });
}

}  // namespace

// Fills `recursos` in groups: commands, dialog buttons, page and preview buttons, docking bar,
// tree and logo. The size after the number is that of the image, not of the grid: a shape laid out
// for 32 units needs registra32, while one for 16 units goes to RegistraDibujo directly even at
// size 32.
void RegistraIconosNelvar(CRecursos& recursos)
{
    registraBarra(recursos);
    // Program icon 118.
    RegistraDibujo(recursos, 118, 32, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(VERDE);
        p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
        hoja(p, QRectF(3.5, 2.5, 9, 11));
        letra(p, QStringLiteral("N"), VERDE, QRectF(3.5, 3, 9, 11), 9);
    });
    // Button icons: 124 accept, 128 cancel (and delete), 151 next, 157 previous, 159 go; on the findings list
    // 146 print, 214 print the list, 284 write the submission file, 148 review.
    RegistraDibujo(recursos, 146, 32, impresora);
    RegistraDibujo(recursos, 214, 32, [](QPainter& p) {
        impresora(p);
        p.setPen(Qt::NoPen);
        p.setBrush(ROJO);
        // The red badge fills the top right corner, 9.5 to 15.5, over the finished printer. The
        // text gets the same rectangle, so the mark stays centred on the badge.
        p.drawEllipse(QRectF(9.5, 0.5, 6, 6));
        letra(p, QStringLiteral("!"), PAPEL, QRectF(9.5, 0.5, 6, 6), 5);
    });
    RegistraDibujo(recursos, 284, 32, globo);
    // consultar reaches y = 28, beyond a 16-unit square, hence registra32 here and not for the
    // globe above.
    registra32(recursos, 148, consultar);
    RegistraDibujo(recursos, 217, 32, [](QPainter& p) {  // detailed validation
        hoja(p, QRectF(2.5, 1.5, 11, 13));
        p.setPen(QPen(VERDE, 1.6));
        p.drawPolyline(QPolygonF() << QPointF(4.5, 8) << QPointF(7, 11) << QPointF(11.5, 4.5));
        // Comes last so that the glass lies over the sheet's corner.
        lupaPequena(p);
    });
    RegistraDibujo(recursos, 124, 32, [](QPainter& p) {
        p.setPen(QPen(VERDE, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF() << QPointF(3, 8.5) << QPointF(6.5, 12) << QPointF(13, 4));
    });
    RegistraDibujo(recursos, 128, 32, [](QPainter& p) {
        p.setPen(QPen(ROJO, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
    });
    RegistraDibujo(recursos, 151, 32, [](QPainter& p) { flecha(p, true, 5, AZUL); });
    RegistraDibujo(recursos, 157, 32, [](QPainter& p) { flecha(p, false, 5, AZUL); });
    RegistraDibujo(recursos, 159, 32, [](QPainter& p) {
        hoja(p, QRectF(1.5, 1.5, 8, 12));
        // The arrow starts at 8 and the sheet ends at 9.5, so it overlaps the edge and has to be
        // drawn second.
        flecha(p, true, 8, VERDE);
    });
    // 131 add, 135 select, 138 find, 141 cancel, 236 and 240 ten rows back and forth (index).
    registra32(recursos, 131, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 140, 0));
        p.drawRect(13, 5, 6, 22);
        p.drawRect(5, 13, 22, 6);
    });
    registra32(recursos, 135, [](QPainter& p) {
        p.setPen(QPen(QColor(0, 140, 0), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(6, 17), QPointF(13, 24), QPointF(26, 8)}));
    });
    registra32(recursos, 138, [](QPainter& p) {
        p.setPen(QPen(QColor(60, 60, 60), 3));
        p.setBrush(QColor(200, 230, 255));
        p.drawEllipse(QRectF(5, 5, 15, 15));
        p.setPen(QPen(QColor(60, 60, 60), 5, Qt::SolidLine, Qt::RoundCap));
        // The handle starts a little outside the lens; the round cap of its 5-unit pen closes the
        // gap to the rim.
        p.drawLine(19, 19, 27, 27);
    });
    registra32(recursos, 141, [](QPainter& p) {
        p.setPen(QPen(ROJO, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(8, 8, 24, 24);
        p.drawLine(24, 8, 8, 24);
    });
    // These two numbers get sideways arrows here, whereas RegistraIconosIndice offers up and down
    // arrows for them, which apply only where no icon is registered yet.
    RegistraDibujo(recursos, 236, 32, [](QPainter& p) { flechasDobles(p, false); });
    RegistraDibujo(recursos, 240, 32, [](QPainter& p) { flechasDobles(p, true); });
    // 161 help: a white question mark on a blue disc.
    registra32(recursos, 161, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(AZUL);
        p.drawEllipse(QRectF(4, 4, 24, 24));
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(18);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        // Text and disc share one rectangle, which centres the mark.
        p.drawText(QRectF(4, 4, 24, 24), Qt::AlignCenter, QStringLiteral("?"));
    });
    // 219 death information (family-data wizard): a sheet with a black band.
    registra32(recursos, 219, [](QPainter& p) {
        p.setPen(QPen(TINTA, 1.5));
        p.setBrush(PAPEL);
        p.drawRect(QRectF(7, 3, 18, 26));
        // The band covers 7 to 12 of the sheet, so the text rows begin at 15, clear of it. The
        // loop gives three rows, at 10, 16 and 22.
        p.fillRect(QRectF(7, 3, 5, 26), TINTA);
        p.setPen(QPen(AZUL, 2));
        for (int y = 10; y <= 22; y += 6)
            p.drawLine(15, y, 22, y);
    });
    // 227 a row's further data (information, partners, element type, breakdown).
    registra32(recursos, IDI_INFORMACION, informacion);
    // 233 apply: a green arrow.
    registra32(recursos, 233, [](QPainter& p) {
        p.setPen(QPen(VERDE, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(6, 16, 24, 16);
        p.drawPolyline(QPolygonF({QPointF(17, 9), QPointF(24, 16), QPointF(17, 23)}));
    });
    // The row buttons of the pages and the print preview's buttons.
    for (int id : kImagenesBotonesFila)
        recursos.RegistraIcono(id, [id] { return ImagenBotonFila(id); });
    // Here and in the loop above, the number lists belong to the classes that draw the buttons, so
    // a number added there is registered without a change here. The lambda captures id by value,
    // because the loop variable is gone after each pass while the stored function may be called
    // later.
    for (int id : CMyPreviewView::kBitmaps)
        recursos.RegistraIcono(id, [id] { return CMyPreviewView::Bitmap(id); });
    // Caption buttons of the docking bar (bitmap 123): close, toggle vertical, toggle horizontal.
    RegistraDibujo(recursos, BASE_IMAGEN_BOTONES_BARRA + 0, 13, [](QPainter& p) {
        p.setPen(QPen(TINTA, 1.8));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
    });
    RegistraDibujo(recursos, BASE_IMAGEN_BOTONES_BARRA + 1, 13, [](QPainter& p) {
        p.setPen(QPen(TINTA, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(3.5, 2.5, 9, 11));
        // The filled stripe stands for the bar's caption: along the top here, down the left side
        // in the next image.
        p.fillRect(QRectF(3.5, 2.5, 9, 3), TINTA);
    });
    RegistraDibujo(recursos, BASE_IMAGEN_BOTONES_BARRA + 2, 13, [](QPainter& p) {
        p.setPen(QPen(TINTA, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(2.5, 3.5, 11, 9));
        p.fillRect(QRectF(2.5, 3.5, 3, 9), TINTA);
    });
    // Tree images (bitmap 130): closed book, open book, page, field, person.
    RegistraDibujo(recursos, BASE_IMAGEN_ARBOL + 0, 16, [](QPainter& p) {
        p.setPen(QPen(TINTA, 1));
        p.setBrush(AZUL);
        p.drawRect(QRectF(3.5, 1.5, 9, 13));
    });
    RegistraDibujo(recursos, BASE_IMAGEN_ARBOL + 1, 16, [](QPainter& p) {
        p.setPen(QPen(TINTA, 1));
        p.setBrush(PAPEL);
        p.drawRect(QRectF(1.5, 3.5, 6.5, 10));
        // The two pages meet at x = 8, the middle of the square, which forms the spine.
        p.drawRect(QRectF(8, 3.5, 6.5, 10));
    });
    RegistraDibujo(recursos, BASE_IMAGEN_ARBOL + 2, 16, [](QPainter& p) { hoja(p, QRectF(3.5, 1.5, 9, 13)); });
    RegistraDibujo(recursos, BASE_IMAGEN_ARBOL + 3, 16, [](QPainter& p) {
        p.setPen(QPen(TINTA, 1));
        p.setBrush(PAPEL);
        p.drawRect(QRectF(1.5, 5.5, 13, 5));
        p.fillRect(QRectF(3, 7, 5, 2), AZUL);
    });
    RegistraDibujo(recursos, BASE_IMAGEN_ARBOL + 4, 16, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(VERDE);
        p.drawEllipse(QRectF(5, 1.5, 6, 6));
        // Head and body are both centred on x = 8.
        p.drawRoundedRect(QRectF(3, 8.5, 10, 6.5), 2, 2);
    });
    // The agency's logo.
    recursos.RegistraIcono(IDB_ORVA, [] {
        QPixmap pm(112, 72);
        // A new QPixmap has undefined contents; without this fill the area outside the rounded
        // corners could show stray pixels.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(VERDE);
        p.drawRoundedRect(QRectF(2, 2, 108, 68), 10, 10);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(30);
        f.setBold(true);
        p.setFont(f);
        p.setPen(PAPEL);
        p.drawText(QRectF(2, 2, 108, 68), Qt::AlignCenter, QStringLiteral("ORVA"));
        // Painting ends before the pixmap is handed to the icon, so no painter is still active on
        // it when it is copied.
        p.end();
        QIcon i;
        i.addPixmap(pm);
        return i;
    });
}
