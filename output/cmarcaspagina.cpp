/*
 * Draws the marks of a printed page: the bar code of the `justificante` in a strip box, and a
 * small bar and an asterisk. PintaBarrita gets its box from CajaBarrita and narrows the viewport
 * to it while it draws. PintaMarcaBarrita leaves the viewport alone and places the bar with the
 * scales its caller passes.
 */
#include <output/cmarcaspagina.h>

#include <output/ccodigodatos.h>

#include <core/ccontexto.h>
#include <platform/codes/codigobarras.h>
#include <platform/ui/cdc.h>

#include <algorithm>

namespace {
// The strip box in page units; its width stops at the printable area's right edge.
constexpr int CAJA_X = 530, CAJA_Y = 160, CAJA_ANCHO = 300, CAJA_ALTO = 125;
// Top of the data code's first row of symbols, less a gap.
constexpr int CAJA_FIN_CON_CODIGO = 230;
// The bar mark in layout units (left, top, right, bottom).
constexpr int BARRA[4] = {82, 390, 101, 455};
}  // namespace

std::string CMarcasPagina::TextoBarrita(const std::string& justificante)
{
    return "21011" + justificante.substr(0, 13);
}

// The width is cut from 300 to 790 - 530 = 260 units; the height is 125, or 230 - 160 = 70 when a
// data code follows below. With a code, an extent of 1580 x 2200 gives a box at 1060, 320 of 520 x
// 140.
QRect CMarcasPagina::CajaBarrita(QSize extension, bool conCodigo)
{
    const double cx = extension.width(), cy = extension.height();
    const int ancho = std::min(CAJA_ANCHO, CCodigoDatos::ANCHO_PAGINA - CAJA_X);
    const int alto = conCodigo ? CAJA_FIN_CON_CODIGO - CAJA_Y : CAJA_ALTO;
    return {int(CAJA_X * cx / CCodigoDatos::ANCHO_PAGINA), int(CAJA_Y * cy / CCodigoDatos::ALTO_PAGINA),
            int(ancho * cx / CCodigoDatos::ANCHO_PAGINA), int(alto * cy / CCodigoDatos::ALTO_PAGINA)};
}

int CMarcasPagina::PintaBarrita(CDC& dc, const std::string& justificante, bool conCodigo)
{
    if (justificante.empty())
        return 1;
    const std::string texto = TextoBarrita(justificante);
    // The extent must be read before SetViewportExt replaces it, as the box is a share of the
    // whole printable area.
    const QRect caja = CajaBarrita(dc.GetViewportExt(), conCodigo);
    dc.SaveDC();
    dc.SetViewportExt(caja.width(), caja.height());
    dc.SetViewportOrg(caja.x(), caja.y());
    codigos::ModulosSimbolo barras;
    const bool pintado = PintarCodigoBarras(barras, texto) && dc.FillRects(barras.barras, barras.marco);
    // Brings the page's viewport back whether or not the bars were drawn, and before the message
    // is shown.
    dc.RestoreDC(-1);
    if (!pintado) {
        m_contexto.Anota("PintaBarrita", "no se ha podido dibujar el código de barras del justificante");
        m_contexto.mensajes().Muestra("PDF001", ICONO_ERROR);
        return 1;
    }
    return 0;
}

// At scale 1 the result runs from 86, 394 to 96, 454. The - 1 is there because a QRect built from
// two points includes both corners.
QRect CMarcasPagina::RectanguloBarra(double escalaX, double escalaY)
{
    int izquierda = int(BARRA[0] * escalaX), derecha = int(BARRA[2] * escalaX);
    int arriba = int((BARRA[1] + 2) * escalaY), abajo = int((BARRA[3] + 2) * escalaY);
    const int dx = int(2 * escalaX), dy = int(2 * escalaY);
    izquierda += 2 * dx;
    derecha -= 2 * dx;
    arriba += dy;
    abajo -= dy;
    return QRect(QPoint(izquierda, arriba), QPoint(derecha - 1, abajo - 1));
}

// Returns 1 whatever was drawn, unlike PintaBarrita, where 1 means that no bar code was drawn.
int CMarcasPagina::PintaMarcaBarrita(CDC& dc, bool asterisco, bool barra, double escalaX, double escalaY)
{
    if (asterisco)
        PintaAsterisco(dc);
    if (barra) {
        QRect r = RectanguloBarra(escalaX, escalaY);
        dc.DrawText("|", r, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
    }
    return 1;
}

void CMarcasPagina::PintaAsterisco(CDC& dc)
{
    if (dc.GetBkMode() != TRANSPARENT)
        dc.SetBkMode(TRANSPARENT);
    LOGFONT fuente;
    fuente.lfHeight = 18;
    fuente.lfWeight = 1000;
    fuente.lfFaceName = "Arial";
    const LOGFONT anterior = dc.SelectFont(fuente);
    // With TA_BOTTOM, the y of 175 is the bottom edge of the text, not its top.
    const unsigned alineacion = dc.SetTextAlign(TA_BOTTOM);
    dc.TextOut(85, 175, "*");
    dc.SetTextAlign(alineacion);
    dc.SelectFont(anterior);
}
