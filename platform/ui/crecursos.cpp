#include <platform/ui/crecursos.h>

#include <platform/ui/ficherotabulado.h>
#include <platform/ui/texto.h>

namespace {
std::map<std::string, std::string> g_propios;
std::map<std::string, std::string> g_paquete;
bool g_hayPaquete = false;
std::map<int, std::function<QIcon()>> g_dibujos;
std::map<int, QIcon> g_iconos;
CRecursos::Observador g_observador;

}  // namespace

bool CRecursos::lee(const std::string& ruta, std::map<std::string, std::string>& destino)
{
    std::map<std::string, std::string> tabla;
    LeeFicheroTabulado(ruta, [&tabla](const std::vector<std::string>& campos) {
        if (campos.size() < 2)
            return;
        std::string valor = campos[1];
        for (std::size_t i = 2; i < campos.size(); ++i)
            valor += '\t' + campos[i];
        tabla[campos[0]] = std::move(valor);
    });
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
