/*
 * Turns drawing calls into the 16-bit words of metafile records, gathered in one vector that
 * fichero() wraps in the two headers and the end record. The constructor writes the window and
 * text state first, so later drawing records play back under it. Pens, brushes and fonts pass
 * through creaObjeto and selecciona, which mirror the player's object table in m_ocupados, because
 * records name objects by table index alone. Building the bytes changes no state, so more drawing
 * may follow a call to fichero().
 */
#include "escritorwmf.h"

#include <algorithm>

namespace {

std::uint16_t lo(std::uint32_t v) { return static_cast<std::uint16_t>(v & 0xFFFF); }
std::uint16_t hi(std::uint32_t v) { return static_cast<std::uint16_t>(v >> 16); }
// Passing through int16_t keeps a negative value in two's complement: -12 becomes 0xFFF4. Values
// outside -32768 to 32767 don't survive the narrowing.
std::uint16_t s(int v) { return static_cast<std::uint16_t>(static_cast<std::int16_t>(v)); }
// COLORREF: red in the low byte.
std::uint32_t colorref(std::uint32_t rgb) { return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16); }

void pon16(std::vector<std::uint8_t>& b, std::uint16_t v)
{
    // Low byte first whatever the host's byte order: 0x0300 goes out as 00 03.
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace

EscritorWmf::EscritorWmf(int anchoVentana, int altoVentana, int anchoCaja, int altoCaja, int unidadesPulgada)
    : m_anchoCaja(anchoCaja), m_altoCaja(altoCaja), m_unidades(unidadesPulgada)
{
    // Metafile records hold the arguments of the GDI call in reverse, hence y before x here and in
    // rectangulo and linea.
    registro(0x020B, {0, 0});                             // SetWindowOrg (y, x)
    registro(0x020C, {s(altoVentana), s(anchoVentana)});  // SetWindowExt (y, x)
    registro(0x0102, {1, 0});                             // SetBkMode transparent
    registro(0x012E, {0, 0});                             // SetTextAlign TA_TOP | TA_LEFT
}

void EscritorWmf::registro(std::uint16_t funcion, const std::vector<std::uint16_t>& p)
{
    // The size counts words and includes its own two and the function number: a rectangle with 4
    // parameters is 7 words long.
    const std::uint32_t palabras = static_cast<std::uint32_t>(3 + p.size());
    m_registros.push_back(lo(palabras));
    m_registros.push_back(hi(palabras));
    m_registros.push_back(funcion);
    m_registros.insert(m_registros.end(), p.begin(), p.end());
    // The metafile header must state the largest record; the starting value of 3 covers the end
    // record, which doesn't pass through here.
    m_registroMayor = std::max(m_registroMayor, palabras);
}

int EscritorWmf::creaObjeto(std::uint16_t funcion, const std::vector<std::uint16_t>& p)
{
    registro(funcion, p);
    // Playback puts a new object in the lowest free entry of its table, so the same search here
    // predicts its index. With pen 0, brush 1 and font 2 in use, a second pen gets 3 and frees 0,
    // which the next object then takes.
    const auto libre = std::find(m_ocupados.begin(), m_ocupados.end(), false);
    // Worked out before push_back, which may invalidate the iterator.
    const int indice = static_cast<int>(libre - m_ocupados.begin());
    if (libre == m_ocupados.end())
        m_ocupados.push_back(true);
    else
        *libre = true;
    return indice;
}

void EscritorWmf::selecciona(int& actual, int nuevo)
{
    // The new object is selected before the old one is deleted, since GDI must not delete an
    // object that is still selected. A negative `actual` means there's no earlier one to delete.
    registro(0x012D, {static_cast<std::uint16_t>(nuevo)});
    if (actual >= 0) {
        registro(0x01F0, {static_cast<std::uint16_t>(actual)});
        m_ocupados[static_cast<std::size_t>(actual)] = false;
    }
    actual = nuevo;
}

void EscritorWmf::pluma(int estilo, int ancho, std::uint32_t rgb)
{
    const std::uint32_t c = colorref(rgb);
    // The pen's width is stored as a point, so a zero y follows it.
    selecciona(m_pluma, creaObjeto(0x02FA, {static_cast<std::uint16_t>(estilo), s(ancho), 0, lo(c), hi(c)}));
}

void EscritorWmf::brocha(bool hueca, std::uint32_t rgb)
{
    const std::uint32_t c = colorref(rgb);
    selecciona(m_brocha, creaObjeto(0x02FC, {static_cast<std::uint16_t>(hueca ? 1 : 0), lo(c), hi(c), 0}));
}

void EscritorWmf::fuente(int alto, bool negrita, const std::string& cara)
{
    // A negative height asks for character height, without the internal leading a positive one
    // would include.
    std::vector<std::uint16_t> p = {s(-alto),
                                    0,
                                    0,
                                    0,
                                    static_cast<std::uint16_t>(negrita ? 700 : 400),
                                    0 /*italic, underline*/,
                                    0 /*strikeout, charset*/,
                                    0 /*precisions*/,
                                    static_cast<std::uint16_t>(2 /*proof quality*/)};
    // A face name has 32 bytes with its terminator, so it's cut at 31; a second zero fills the
    // last word if needed. "Arial" becomes 6 bytes, 3 words.
    std::string nombre = cara.substr(0, 31);
    nombre.push_back('\0');
    if (nombre.size() % 2)
        nombre.push_back('\0');
    for (std::size_t i = 0; i < nombre.size(); i += 2)
        p.push_back(static_cast<std::uint16_t>(static_cast<std::uint8_t>(nombre[i]) |
                                               (static_cast<std::uint8_t>(nombre[i + 1]) << 8)));
    selecciona(m_fuente, creaObjeto(0x02FB, p));
}

void EscritorWmf::colorTexto(std::uint32_t rgb)
{
    const std::uint32_t c = colorref(rgb);
    registro(0x0209, {lo(c), hi(c)});
}

void EscritorWmf::alineacion(unsigned flags) { registro(0x012E, {static_cast<std::uint16_t>(flags), 0}); }

void EscritorWmf::rectangulo(int x1, int y1, int x2, int y2) { registro(0x041B, {s(y2), s(x2), s(y1), s(x1)}); }

void EscritorWmf::linea(int x1, int y1, int x2, int y2)
{
    // The line starts at the current position, so a MoveTo record has to precede the LineTo.
    registro(0x0214, {s(y1), s(x1)});
    registro(0x0213, {s(y2), s(x2)});
}

void EscritorWmf::polilinea(const std::vector<int>& xy)
{
    // The point count comes first, then x before y, as point arrays aren't reversed. An unpaired
    // last number is dropped: 5 numbers give 2 points.
    std::vector<std::uint16_t> p = {static_cast<std::uint16_t>(xy.size() / 2)};
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
        p.push_back(s(xy[i]));
        p.push_back(s(xy[i + 1]));
    }
    registro(0x0325, p);
}

void EscritorWmf::poligono(const std::vector<int>& xy)
{
    // Laid out like polilinea, but playback closes the figure and fills it with the current brush.
    std::vector<std::uint16_t> p = {static_cast<std::uint16_t>(xy.size() / 2)};
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
        p.push_back(s(xy[i]));
        p.push_back(s(xy[i + 1]));
    }
    registro(0x0324, p);
}

void EscritorWmf::texto(int x, int y, const std::string& t)
{
    // The count is in bytes without padding, while the text fills whole words: "abc" gives 3,
    // 0x6261, 0x0063. The position follows the text, y first.
    std::vector<std::uint16_t> p = {static_cast<std::uint16_t>(t.size())};
    for (std::size_t i = 0; i < t.size(); i += 2) {
        const std::uint8_t a = static_cast<std::uint8_t>(t[i]);
        const std::uint8_t b = i + 1 < t.size() ? static_cast<std::uint8_t>(t[i + 1]) : 0;
        p.push_back(static_cast<std::uint16_t>(a | (b << 8)));
    }
    p.push_back(s(y));
    p.push_back(s(x));
    registro(0x0521, p);
}

std::vector<std::uint8_t> EscritorWmf::fichero() const
{
    std::vector<std::uint8_t> b;
    // Placeable header: key, handle, box, units per inch, reserved, checksum of the first 10 words.
    std::vector<std::uint16_t> cabecera = {
        0xCDD7, 0x9AC6, 0, 0, 0, s(m_anchoCaja), s(m_altoCaja), static_cast<std::uint16_t>(m_unidades), 0, 0};
    std::uint16_t suma = 0;
    for (std::uint16_t w : cabecera)
        suma ^= w;
    cabecera.push_back(suma);
    for (std::uint16_t w : cabecera)
        pon16(b, w);
    // Length in words from the metafile header to the end record; the placeable header isn't
    // counted. With no drawing yet it is 9 + 20 + 3 = 32.
    const std::uint32_t total = static_cast<std::uint32_t>(9 + m_registros.size() + 3);
    const std::vector<std::uint16_t> wmf = {1,
                                            9,
                                            0x0300,
                                            lo(total),
                                            hi(total),
                                            static_cast<std::uint16_t>(m_ocupados.size()),
                                            lo(m_registroMayor),
                                            hi(m_registroMayor),
                                            0};
    for (std::uint16_t w : wmf)
        pon16(b, w);
    for (std::uint16_t w : m_registros)
        pon16(b, w);
    pon16(b, 3);  // end record
    pon16(b, 0);
    pon16(b, 0);
    return b;
}
