/*
 * Reads a tab-separated file line by line and hands the unescaped fields of each row to a
 * callback.
 */
#include <platform/ui/ficherotabulado.h>

#include <QFile>

namespace {

std::string desescapa(const std::string& s)
{
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A backslash before any other character, or at the end, stays as it is.
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == 'n' || s[i + 1] == 't' || s[i + 1] == '\\')) {
            const char c = s[++i];
            r += c == 'n' ? '\n' : c == 't' ? '\t' : '\\';
        } else {
            r += s[i];
        }
    }
    return r;
}

}  // namespace

bool LeeFicheroTabulado(const std::string& ruta, const std::function<void(const std::vector<std::string>&)>& fila)
{
    QFile f(QString::fromStdString(ruta));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    std::vector<std::string> campos;
    while (!f.atEnd()) {
        std::string linea = f.readLine().toStdString();
        // Files with CRLF line ends give the same fields as those with LF.
        while (!linea.empty() && (linea.back() == '\n' || linea.back() == '\r'))
            linea.pop_back();
        if (linea.empty() || linea[0] == '#')
            continue;
        // The vector is reused for each row, so the callback must copy what it keeps.
        campos.clear();
        std::size_t desde = 0;
        for (std::size_t tab; (tab = linea.find('\t', desde)) != std::string::npos; desde = tab + 1)
            campos.push_back(desescapa(linea.substr(desde, tab - desde)));
        // The rest after the last tab is always a field: "a", tab, gives "a" and an empty one.
        campos.push_back(desescapa(linea.substr(desde)));
        fila(campos);
    }
    return true;
}
