/*
 * Shows the open or save file dialog and returns the chosen path. DoModal first turns the
 * bar-separated filter into Qt's form, then calls the dialog service; only saving completes a
 * missing extension.
 */
#include <shell/cdlgimportar.h>

#include <platform/ui/servicios.h>

#include <vector>

CDlgImportar::CDlgImportar(bool abrir, std::string titulo, std::string extension, std::string filtro, QWidget* padre)
    : m_abrir(abrir),
      m_titulo(std::move(titulo)),
      m_extension(std::move(extension)),
      m_filtro(std::move(filtro)),
      m_padre(padre)
{}

// Only text closed by a bar becomes a piece, and pieces are taken in pairs. "A|*.a||" gives "A",
// "*.a" and "", so one pair is written and the odd last piece is ignored.
std::string CDlgImportar::FiltroQt(const std::string& filtro)
{
    std::vector<std::string> piezas;
    std::string pieza;
    for (char c : filtro) {
        if (c == '|') {
            piezas.push_back(pieza);
            pieza.clear();
        } else {
            pieza += c;
        }
    }
    std::string r;
    for (std::size_t i = 0; i + 1 < piezas.size(); i += 2) {
        if (piezas[i].empty())
            break;
        if (!r.empty())
            r += ";;";
        r += piezas[i] + " (" + piezas[i + 1] + ")";
    }
    return r;
}

std::string CDlgImportar::ConExtension(const std::string& ruta, const std::string& extension)
{
    if (ruta.empty() || extension.empty())
        return ruta;
    const auto barra = ruta.find_last_of('/');
    const std::string nombre = barra == std::string::npos ? ruta : ruta.substr(barra + 1);
    // Only the part after the last slash is examined: with "txt", "/a.b/c" becomes "/a.b/c.txt",
    // while "/a/c.d" stays as it is.
    if (nombre.find('.') != std::string::npos)
        return ruta;
    return ruta + "." + extension;
}

std::string CDlgImportar::DoModal()
{
    const std::string filtro = FiltroQt(m_filtro);
    if (m_abrir)
        return servicios::dialogos().ArchivoAbrir(m_padre, m_titulo, {}, filtro);
    // The dialog service gets the completion as a callback, so it can work with the full name
    // before it returns.
    return servicios::dialogos().ArchivoGuardar(
        m_padre, m_titulo, {}, filtro, [this](const std::string& nombre) { return ConExtension(nombre, m_extension); });
}
