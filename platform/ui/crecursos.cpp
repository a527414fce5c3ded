#include <platform/ui/crecursos.h>

#include <platform/ui/texto.h>

#include <QFile>

namespace {
std::map<std::string, std::string> g_propios;
std::map<std::string, std::string> g_paquete;
bool g_hayPaquete = false;
std::map<int, std::function<QIcon()>> g_dibujos;
std::map<int, QIcon> g_iconos;
CRecursos::Observador g_observador;

std::string desescapa(const std::string& s)
{
    std::string r;
    r.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char c = s[i + 1];
            if (c == 'n') {
                r += '\n';
                ++i;
                continue;
            }
            if (c == 't') {
                r += '\t';
                ++i;
                continue;
            }
            if (c == '\\') {
                r += '\\';
                ++i;
                continue;
            }
        }
        r += s[i];
    }
    return r;
}
}  // namespace

bool CRecursos::lee(const std::string& ruta, std::map<std::string, std::string>& destino)
{
    QFile f(aQt(ruta));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    std::map<std::string, std::string> tabla;
    while (!f.atEnd()) {
        std::string linea = f.readLine().toStdString();
        while (!linea.empty() && (linea.back() == '\n' || linea.back() == '\r'))
            linea.pop_back();
        if (linea.empty() || linea[0] == '#')
            continue;
        auto tab = linea.find('\t');
        if (tab == std::string::npos)
            continue;
        tabla[linea.substr(0, tab)] = desescapa(linea.substr(tab + 1));
    }
    if (tabla.empty())
        return false;
    destino = std::move(tabla);
    return true;
}

bool CRecursos::CargaPropios(const std::string& ruta) { return lee(ruta, g_propios); }

bool CRecursos::CargaPaquete(const std::string& ruta)
{
    LiberaPaquete();
    g_hayPaquete = lee(ruta, g_paquete);
    return g_hayPaquete;
}

void CRecursos::LiberaPaquete()
{
    g_paquete.clear();
    g_hayPaquete = false;
}

bool CRecursos::HayPaquete() { return g_hayPaquete; }

void CRecursos::PonObservador(Observador observador) { g_observador = std::move(observador); }

std::string CRecursos::Texto(const std::string& clave, const std::string& defecto)
{
    if (g_observador)
        g_observador(clave, defecto);
    if (g_hayPaquete) {
        auto i = g_paquete.find(clave);
        if (i != g_paquete.end())
            return i->second;
    }
    auto i = g_propios.find(clave);
    return i != g_propios.end() ? i->second : defecto;
}

std::string CRecursos::LoadString(int id) { return Texto(std::to_string(id)); }

bool CRecursos::Existe(const std::string& clave)
{
    return (g_hayPaquete && g_paquete.count(clave)) || g_propios.count(clave);
}

void CRecursos::RegistraIcono(int id, std::function<QIcon()> dibujo)
{
    g_dibujos[id] = std::move(dibujo);
    g_iconos.erase(id);
}

QIcon CRecursos::Icono(int id)
{
    auto i = g_iconos.find(id);
    if (i != g_iconos.end())
        return i->second;
    auto d = g_dibujos.find(id);
    if (d == g_dibujos.end())
        return {};
    QIcon icono = d->second();
    g_iconos[id] = icono;
    return icono;
}
