#include <platform/ui/ctraduccionpropia.h>

#include <QFile>

#include <vector>

namespace {

std::string desescapa(const std::string& s)
{
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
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

bool CTraduccionPropia::Carga(const std::string& ruta)
{
    m_textos.clear();
    QFile f(QString::fromStdString(ruta));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    while (!f.atEnd()) {
        std::string linea = f.readLine().toStdString();
        while (!linea.empty() && (linea.back() == '\n' || linea.back() == '\r'))
            linea.pop_back();
        if (linea.empty() || linea[0] == '#')
            continue;
        std::vector<std::string> campos;
        std::size_t desde = 0;
        for (std::size_t tab; (tab = linea.find('\t', desde)) != std::string::npos; desde = tab + 1)
            campos.push_back(linea.substr(desde, tab - desde));
        campos.push_back(linea.substr(desde));
        if (campos.size() != 4 || campos[3].empty())
            continue;
        m_textos[{campos[0], desescapa(campos[1]), desescapa(campos[2])}] =
            QString::fromStdString(desescapa(campos[3]));
    }
    return !m_textos.empty();
}

QString CTraduccionPropia::translate(const char* contexto, const char* fuente, const char* desambiguacion, int) const
{
    if (!contexto || !fuente)
        return {};
    const auto i = m_textos.find({contexto, fuente, desambiguacion ? desambiguacion : ""});
    return i != m_textos.end() ? i->second : QString();
}
