/*
 * Looks up texts by key in two tables, a loaded pack before the program's own, and builds icons by
 * number on demand. Both tables are filled through lee, which replaces its target only when the
 * file gave at least one entry. Icon drawings are registered as functions, run on first use and
 * cached.
 */
#include <platform/ui/crecursos.h>

#include <platform/ui/ficherotabulado.h>
#include <platform/ui/texto.h>

bool CRecursos::lee(const std::string& ruta, std::map<std::string, std::string>& destino)
{
    std::map<std::string, std::string> tabla;
    LeeFicheroTabulado(ruta, [&tabla](const std::vector<std::string>& campos) {
        if (campos.size() < 2)
            return;
        // Fields past the second belong to the text and are joined back with tabs: {"k", "a", "b"}
        // gives key "k" and the text a, tab, b.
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

bool CRecursos::CargaPropios(const std::string& ruta) { return lee(ruta, m_propios); }

bool CRecursos::CargaPaquete(const std::string& ruta)
{
    // The old pack goes first: lee leaves its target untouched on failure, so a failed load would
    // otherwise keep the former texts in memory.
    LiberaPaquete();
    m_hayPaquete = lee(ruta, m_paquete);
    return m_hayPaquete;
}

void CRecursos::LiberaPaquete()
{
    m_paquete.clear();
    m_hayPaquete = false;
}

std::string CRecursos::Texto(const std::string& clave, const std::string& defecto) const
{
    // The observer hears the key before the search, so it also learns of keys that neither table
    // holds.
    if (m_observador)
        m_observador(clave, defecto);
    if (m_hayPaquete) {
        auto i = m_paquete.find(clave);
        if (i != m_paquete.end())
            return i->second;
    }
    auto i = m_propios.find(clave);
    return i != m_propios.end() ? i->second : defecto;
}

std::string CRecursos::Texto(const std::string& clave, const std::string& defecto,
                             std::initializer_list<std::string> valores) const
{
    return Rellena(Texto(clave, defecto), valores);
}

std::string CRecursos::Rellena(const std::string& texto, std::initializer_list<std::string> valores)
{
    std::string r;
    r.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const char c = i + 1 < texto.size() ? texto[i + 1] : '\0';
        // A next character outside 1 to 9 takes the index valores.size(), which fails the test
        // below, so the percent sign is copied. With two values, "%2" gives n = 1 and the second
        // value; "%3" gives n = 2 and stays.
        const std::size_t n = c >= '1' && c <= '9' ? static_cast<std::size_t>(c - '1') : valores.size();
        if (texto[i] == '%' && n < valores.size()) {
            r += valores.begin()[n];
            ++i;
        } else {
            r += texto[i];
        }
    }
    return r;
}

std::string CRecursos::LoadString(int id) const { return Texto(std::to_string(id)); }

bool CRecursos::Existe(const std::string& clave) const
{
    return (m_hayPaquete && m_paquete.count(clave)) || m_propios.count(clave);
}

void CRecursos::RegistraIcono(int id, std::function<QIcon()> dibujo)
{
    m_dibujos[id] = std::move(dibujo);
    // Dropping the cached image makes the next Icono call run the new drawing.
    m_iconos.erase(id);
}

std::vector<int> CRecursos::IdsIconos() const
{
    std::vector<int> r;
    for (const auto& [id, dibujo] : m_dibujos)
        r.push_back(id);
    return r;
}

QIcon CRecursos::Icono(int id)
{
    auto i = m_iconos.find(id);
    if (i != m_iconos.end())
        return i->second;
    auto d = m_dibujos.find(id);
    if (d == m_dibujos.end())
        return {};
    QIcon icono = d->second();
    m_iconos[id] = icono;
    return icono;
}
