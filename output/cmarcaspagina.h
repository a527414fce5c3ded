#pragma once

#include <QRect>

#include <string>

class CContexto;
class CDC;

/// The small marks of a printed page: the bar-code strip of the receipt number on the payment pages,
/// and on the identification sheet either an asterisk (a data code of more than two symbols) or a
/// short bar.
class CMarcasPagina {
public:
    explicit CMarcasPagina(CContexto& contexto) : m_contexto(contexto) {}

    /// "21011" followed by the first 13 characters of the receipt number.
    static std::string TextoBarrita(const std::string& justificante);
    /// The strip box in device units for a viewport extent (the printable area): page units
    /// (530, 160) to (790, 285) of the 790 by 1100 grid, kept inside the printable width; on a page
    /// that carries the data code too (`conCodigo`) it ends above the symbols' row (page unit 230).
    static QRect CajaBarrita(QSize extension, bool conCodigo = false);

    /// Draws the strip of `justificante` into its box: 0 drawn; 1 nothing drawn (an empty receipt
    /// number, or a strip that cannot be drawn: message "PDF001").
    int PintaBarrita(CDC& dc, const std::string& justificante, bool conCodigo = false);
    /// Draws the asterisk when `asterisco`, then the bar when `barra`. `escalaX` and `escalaY` turn
    /// layout units into the page's logical units. Returns 1.
    int PintaMarcaBarrita(CDC& dc, bool asterisco, bool barra, double escalaX, double escalaY);
    /// The asterisk at the logical point (85, 175).
    void PintaAsterisco(CDC& dc);
    /// The bar mark's rectangle in logical units.
    static QRect RectanguloBarra(double escalaX, double escalaY);

private:
    CContexto& m_contexto;
};
