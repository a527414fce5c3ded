/*
 * Turns RTF text into one HTML string in a single pass, with one index moving forward through the
 * input. A stack of formats follows the open braces, so formatting set inside a group ends with
 * that group. The main loop handles braces and plain characters; control() splits a backslash
 * sequence into word and number, and aplica() changes the top format, the alignment or the colour
 * table. Text reaches the output through texto(), which opens a paragraph when needed and drops
 * what belongs to hidden groups or the colour table.
 */
#include <controls/lectorrtf.h>

#include <platform/base/cp1252.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Character state of one brace level; sizes are in half-points, so the default 24 gives 12pt.
struct Formato {
    bool negrita = false, cursiva = false, subrayado = false;
    int medioPuntos = 24;
    int color = 0;
    bool saltar = false;  // inside a destination we do not show
};

// Good for a single run: html() does not rewind the index or clear the output.
class Lector {
public:
    explicit Lector(std::string_view rtf) : m_rtf(rtf) {}

    std::string html()
    {
        // Base format below every group, so the top of the stack exists even for text outside
        // braces.
        m_pila.push_back(Formato{});
        while (m_i < m_rtf.size()) {
            const char c = m_rtf[m_i];
            if (c == '{') {
                // The inner group starts as a copy of the outer one, so a hidden destination also
                // hides the groups nested in it.
                m_pila.push_back(m_pila.back());
                ++m_i;
                // Looks ahead without consuming; control() later steps over the \* itself.
                if (m_i + 1 < m_rtf.size() && m_rtf[m_i] == '\\' && m_rtf[m_i + 1] == '*')
                    m_pila.back().saltar = true;
            } else if (c == '}') {
                // Compared before the pop: the table ends with the very group that held \colortbl,
                // not with one nested in it.
                if (m_enTablaColores && m_pila.size() == m_nivelTabla)
                    m_enTablaColores = false;
                // A surplus closing brace leaves the base format in place.
                if (m_pila.size() > 1)
                    m_pila.pop_back();
                ++m_i;
            } else if (c == '\\') {
                control();
            } else if (c == '\r' || c == '\n') {
                // Raw line breaks only wrap the RTF source; \par and \line make the visible ones.
                ++m_i;
            } else {
                if (m_enTablaColores) {
                    if (c == ';')
                        cierraColor();
                    ++m_i;
                    continue;
                }
                texto(std::string(1, c));
                ++m_i;
            }
        }
        // Closes a last paragraph that had no \par. The index is at the end here, so no blank
        // paragraph is added.
        cierraParrafo();
        return "<html><body>" + m_salida + "</body></html>";
    }

private:
    // Enters with the index on the backslash and leaves it after the whole sequence, including its
    // delimiter.
    void control()
    {
        ++m_i;
        if (m_i >= m_rtf.size())
            return;
        const char c = m_rtf[m_i];
        if (c == '\\' || c == '{' || c == '}') {
            texto(std::string(1, c));
            ++m_i;
            return;
        }
        // Two hex digits name a Windows-1252 byte: \'e9 becomes é, bytes C3 A9. If strtol stops
        // before the end of the pair, nothing is written.
        if (c == '\'') {
            if (m_i + 2 < m_rtf.size()) {
                const std::string hex(m_rtf.substr(m_i + 1, 2));
                m_i += 3;
                char* fin = nullptr;
                const long v = std::strtol(hex.c_str(), &fin, 16);
                if (fin && *fin == 0) {
                    const char b = static_cast<char>(v);
                    texto(cp1252::aUtf8(std::string_view(&b, 1)), true);
                }
            } else {
                // A sequence cut off by the end of the text stops the reading.
                m_i = m_rtf.size();
            }
            return;
        }
        if (c == '~') {
            texto("\xC2\xA0", true);
            ++m_i;
            return;
        }
        if (c == '-' || c == '_' || c == '*' || c == ':') {
            ++m_i;
            return;
        }
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++m_i;
            return;
        }
        // Letters, then an optional signed number, then one optional space: "\fs24 Hola" gives
        // "fs" and 24, and the text resumes at "H".
        size_t j = m_i;
        while (j < m_rtf.size() && std::isalpha(static_cast<unsigned char>(m_rtf[j])))
            ++j;
        const std::string palabra(m_rtf.substr(m_i, j - m_i));
        bool hayNumero = false;
        long numero = 0;
        size_t k = j;
        if (k < m_rtf.size() && (m_rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(m_rtf[k])))) {
            size_t ini = k;
            ++k;
            while (k < m_rtf.size() && std::isdigit(static_cast<unsigned char>(m_rtf[k])))
                ++k;
            numero = std::strtol(std::string(m_rtf.substr(ini, k - ini)).c_str(), nullptr, 10);
            hayNumero = true;
        }
        // One space is the delimiter and is swallowed; a second one is text.
        if (k < m_rtf.size() && m_rtf[k] == ' ')
            ++k;
        m_i = k;
        aplica(palabra, hayNumero, numero);
    }

    void aplica(const std::string& p, bool hayNumero, long n)
    {
        // The reference stays valid because nothing called from here pushes or pops formats.
        Formato& f = m_pila.back();
        if (p == "fonttbl" || p == "stylesheet" || p == "info" || p == "pict" || p == "header" || p == "footer") {
            f.saltar = true;
        } else if (p == "colortbl") {
            m_enTablaColores = true;
            // Remembers the depth so html() can tell which closing brace ends the table.
            m_nivelTabla = m_pila.size();
            m_colores.clear();
            m_colorActual = {0, 0, 0};
            m_colorDado = false;
        } else if (m_enTablaColores && (p == "red" || p == "green" || p == "blue")) {
            (p == "red" ? m_colorActual[0] : p == "green" ? m_colorActual[1] : m_colorActual[2]) = int(n);
            m_colorDado = true;
        } else if (p == "par") {
            cierraParrafo();
        } else if (p == "line") {
            texto("<br/>", true);
        } else if (p == "tab") {
            texto("&nbsp;&nbsp;&nbsp;&nbsp;", true);
        } else if (p == "b") {
            f.negrita = !hayNumero || n != 0;
        } else if (p == "i") {
            f.cursiva = !hayNumero || n != 0;
        } else if (p == "ul") {
            f.subrayado = !hayNumero || n != 0;
        } else if (p == "ulnone") {
            f.subrayado = false;
        } else if (p == "fs" && hayNumero) {
            f.medioPuntos = int(n);
        } else if (p == "cf" && hayNumero) {
            f.color = int(n);
        } else if (p == "plain") {
            // \plain resets character formatting, but a hidden destination must stay hidden.
            const bool saltar = f.saltar;
            f = Formato{};
            f.saltar = saltar;
        } else if (p == "pard") {
            // Alignment lives in the reader, not in the format, so a closing brace does not
            // restore it.
            m_alineacion = "left";
        } else if (p == "qc") {
            m_alineacion = "center";
        } else if (p == "qr") {
            m_alineacion = "right";
        } else if (p == "ql") {
            m_alineacion = "left";
        } else if (p == "qj") {
            m_alineacion = "justify";
        } else if (p == "u" && hayNumero) {
            // RTF writes the code as a signed 16-bit number: -4064 stands for 61472. The branches
            // below encode UTF-8 by range; 8364 gives E2 82 AC.
            const long cp = n < 0 ? n + 65536 : n;
            std::string utf8;
            if (cp < 0x80)
                utf8 += char(cp);
            else if (cp < 0x800) {
                utf8 += char(0xC0 | (cp >> 6));
                utf8 += char(0x80 | (cp & 0x3F));
            } else {
                utf8 += char(0xE0 | (cp >> 12));
                utf8 += char(0x80 | ((cp >> 6) & 0x3F));
                utf8 += char(0x80 | (cp & 0x3F));
            }
            texto(utf8, true);
            // skip the one-character substitute
            if (m_i < m_rtf.size()) {
                // A \'hh substitute is four characters long. This may step past the end, which the
                // index checks tolerate.
                if (m_rtf[m_i] == '\\' && m_i + 1 < m_rtf.size() && m_rtf[m_i + 1] == '\'')
                    m_i += 4;
                else if (m_rtf[m_i] != '\\' && m_rtf[m_i] != '{' && m_rtf[m_i] != '}')
                    ++m_i;
            }
        }
    }

    void cierraColor()
    {
        // For "\colortbl;\red255\green0\blue0;" the first semicolon stores -1 values at index 0
        // and the second stores red at index 1, the one \cf1 selects.
        m_colores.push_back(m_colorDado ? m_colorActual : std::array<int, 3>{-1, -1, -1});
        m_colorActual = {0, 0, 0};
        m_colorDado = false;
    }

    static std::string escapa(const std::string& s)
    {
        std::string r;
        for (char c : s) {
            if (c == '<')
                r += "&lt;";
            else if (c == '>')
                r += "&gt;";
            else if (c == '&')
                r += "&amp;";
            else if (c == '"')
                r += "&quot;";
            else
                r += c;
        }
        return r;
    }

    void texto(const std::string& s, bool yaHtml = false)
    {
        const Formato& f = m_pila.back();
        // Returns before opening a paragraph, so hidden content leaves no empty one behind.
        if (f.saltar || m_enTablaColores)
            return;
        // The alignment is fixed when the first text arrives; a later change counts from the next
        // paragraph.
        if (!m_parrafoAbierto) {
            m_salida += "<p align=\"" + m_alineacion + "\" style=\"margin:0\">";
            m_parrafoAbierto = true;
            m_vacio = true;
        }
        // Integer division: 23 half-points give 11pt.
        std::string estilo = "font-size:" + std::to_string(f.medioPuntos / 2) + "pt;";
        if (f.negrita)
            estilo += "font-weight:bold;";
        if (f.cursiva)
            estilo += "font-style:italic;";
        if (f.subrayado)
            estilo += "text-decoration:underline;";
        // Index 0, an index outside the table and an entry without components write no colour. The
        // sign test comes first because the cast would make a negative index huge.
        if (f.color > 0 && size_t(f.color) < m_colores.size() && m_colores[f.color][0] >= 0) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "#%02x%02x%02x", m_colores[f.color][0] & 0xFF, m_colores[f.color][1] & 0xFF,
                          m_colores[f.color][2] & 0xFF);
            estilo += std::string("color:") + buf + ";";
        }
        m_salida += "<span style=\"" + estilo + "\">" + (yaHtml ? s : escapa(s)) + "</span>";
        m_vacio = false;
    }

    void cierraParrafo()
    {
        if (m_parrafoAbierto) {
            if (m_vacio)
                m_salida += "&nbsp;";
            m_salida += "</p>";
            m_parrafoAbierto = false;
        } else if (!m_pila.empty() && !m_pila.back().saltar && m_i < m_rtf.size()) {
            // \par with no open paragraph is a blank line; the hard space gives it height.
            m_salida += "<p align=\"" + m_alineacion + "\" style=\"margin:0\">&nbsp;</p>";
        }
    }

    // A view, not a copy: the caller's text must outlive the reader.
    std::string_view m_rtf;
    size_t m_i = 0;
    std::vector<Formato> m_pila;
    std::string m_salida;
    std::string m_alineacion = "left";
    bool m_parrafoAbierto = false;
    bool m_vacio = true;
    bool m_enTablaColores = false;
    size_t m_nivelTabla = 0;
    std::vector<std::array<int, 3>> m_colores;
    std::array<int, 3> m_colorActual{0, 0, 0};
    // Tells an explicit black, \red0\green0\blue0, from an entry with no components.
    bool m_colorDado = false;
};

}  // namespace

std::string RtfAHtml(std::string_view rtf) { return Lector(rtf).html(); }
