/*
 * Reads and edits settings files of sections and "key=value" lines, held as a list of lines so
 * that comments, blank lines and order survive an edit. The free functions load the file on every
 * call. Reads lay the writes still pending in a batch over what the disk has, so a value just
 * written is seen at once. Writes go straight to the disk unless a `LotePerfil` is alive; then
 * they queue in the shared `Lote`, under its mutex, until the last such object is destroyed and
 * applies them file by file.
 */
#include <platform/base/perfil.h>

#include <platform/base/carpetas.h>
#include <platform/base/temporaljunto.h>

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>

namespace {

std::string recortaPerfil(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

bool iguales(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && ::strcasecmp(a.c_str(), b.c_str()) == 0;
}

// Section name of a "[name]" line, or false.
bool esSeccion(const std::string& linea, std::string& nombre)
{
    const std::string t = recortaPerfil(linea);
    if (t.size() < 2 || t.front() != '[')
        return false;
    // The name ends at the first bracket and what follows is ignored: "[ a ] x" names the section
    // "a".
    const auto fin = t.find(']');
    if (fin == std::string::npos)
        return false;
    nombre = recortaPerfil(t.substr(1, fin - 1));
    return true;
}

// Key and value of a "key=value" line, or false (comments and blank lines).
bool esClave(const std::string& linea, std::string& clave, std::string& valor)
{
    const std::string t = recortaPerfil(linea);
    if (t.empty() || t[0] == ';' || t[0] == '#')
        return false;
    // Only the first '=' separates, so "a=b=c" is key "a" with value "b=c".
    const auto igual = t.find('=');
    if (igual == std::string::npos)
        return false;
    clave = recortaPerfil(t.substr(0, igual));
    valor = recortaPerfil(t.substr(igual + 1));
    return true;
}

}  // namespace

// A file that cannot be opened leaves no lines, and the first `escribe` then starts the content
// from nothing.
Perfil::Perfil(std::string ruta) : m_ruta(std::move(ruta))
{
    std::ifstream in(m_ruta, std::ios::binary);
    std::string linea;
    while (std::getline(in, linea)) {
        // The carriage return is dropped here because `guarda` ends each line with "\r\n"; kept,
        // it would be doubled at every save.
        if (!linea.empty() && linea.back() == '\r')
            linea.pop_back();
        m_lineas.push_back(linea);
    }
}

// The first match wins, and a section that appears again further down is searched too. `valor` is
// untouched when the result is false.
bool Perfil::lee(const std::string& seccion, const std::string& clave, std::string& valor) const
{
    bool dentro = false;
    std::string nombre, k, v;
    for (const auto& linea : m_lineas) {
        if (esSeccion(linea, nombre)) {
            dentro = iguales(nombre, seccion);
            continue;
        }
        if (dentro && esClave(linea, k, v) && iguales(k, clave)) {
            // One pair of enclosing quotes is removed. The length check keeps a lone quote from
            // counting as both ends.
            if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
                v = v.substr(1, v.size() - 2);
            valor = v;
            return true;
        }
    }
    return false;
}

// Changes the key in the first section of that name, or adds it there, or adds the section at the
// end. Only the lines in memory change; `guarda` takes them to the disk.
void Perfil::escribe(const std::string& seccion, const std::string& clave, const std::string& valor)
{
    bool dentro = false;
    std::size_t finSeccion = 0;
    bool seccionVista = false;
    std::string nombre, k, v;
    for (std::size_t i = 0; i < m_lineas.size(); ++i) {
        if (esSeccion(m_lineas[i], nombre)) {
            if (dentro)
                break;
            dentro = iguales(nombre, seccion);
            if (dentro) {
                seccionVista = true;
                finSeccion = i + 1;
            }
            continue;
        }
        if (!dentro)
            continue;
        if (esClave(m_lineas[i], k, v) && iguales(k, clave)) {
            // The key keeps the spelling the file had, but spaces around the '=' go: "Ancho = 3"
            // becomes "Ancho=4" when 4 is written.
            m_lineas[i] = k + "=" + valor;
            return;
        }
        // Remembers the place after the last line that is not blank, so a new key joins the
        // others: with "[a]", "x=1", "", "[b]" it goes in at index 2, ahead of the blank line.
        if (!recortaPerfil(m_lineas[i]).empty())
            finSeccion = i + 1;
    }
    if (!seccionVista) {
        if (!m_lineas.empty() && !recortaPerfil(m_lineas.back()).empty())
            m_lineas.emplace_back();
        m_lineas.push_back("[" + seccion + "]");
        m_lineas.push_back(clave + "=" + valor);
        return;
    }
    m_lineas.insert(m_lineas.begin() + static_cast<long>(finSeccion), clave + "=" + valor);
}

// The text goes to a temporary first, so a write that fails returns before `coloca` and the file
// under `m_ruta` is not replaced.
bool Perfil::guarda() const
{
    const auto barra = m_ruta.rfind('/');
    if (barra != std::string::npos)
        carpetas::crea(m_ruta.substr(0, barra));
    std::string texto;
    for (const auto& linea : m_lineas)
        texto += linea + "\r\n";
    TemporalJunto temporal(m_ruta);
    if (!temporal.valido())
        return false;
    for (std::size_t hecho = 0; hecho < texto.size();) {
        const ssize_t escritos = ::write(temporal.descriptor(), texto.data() + hecho, texto.size() - hecho);
        if (escritos < 0 && errno == EINTR)
            continue;
        if (escritos <= 0)
            return false;
        hecho += static_cast<std::size_t>(escritos);
    }
    return temporal.coloca(0600).ok();
}

namespace {

struct Escritura {
    std::string seccion, clave, valor;
};

// The writes a batch keeps, by file, in order.
struct Lote {
    std::mutex cerrojo;
    // Counts the live `LotePerfil` objects; above zero, writes are queued.
    int abiertos = 0;
    std::map<std::string, std::vector<Escritura>> escrituras;
};

Lote& lote()
{
    static Lote l;
    return l;
}

// The file as it is on the disk with what the batch keeps for it written over it.
Perfil perfilActual(const std::string& ruta)
{
    Perfil p(ruta);
    Lote& l = lote();
    std::lock_guard<std::mutex> guarda(l.cerrojo);
    if (const auto e = l.escrituras.find(ruta); e != l.escrituras.end())
        for (const Escritura& w : e->second)
            p.escribe(w.seccion, w.clave, w.valor);
    return p;
}

}  // namespace

LotePerfil::LotePerfil()
{
    std::lock_guard<std::mutex> guarda(lote().cerrojo);
    ++lote().abiertos;
}

LotePerfil::~LotePerfil()
{
    // The queue is swapped out under the lock and the files are handled after releasing it.
    // `perfilActual` and the write functions take the same mutex, so they need not wait for the
    // disk.
    std::map<std::string, std::vector<Escritura>> escrituras;
    {
        std::lock_guard<std::mutex> guarda(lote().cerrojo);
        // Batches nest: with two alive, the first to end brings the count to 1 and leaves the
        // queue for the other.
        if (--lote().abiertos > 0)
            return;
        escrituras.swap(lote().escrituras);
    }
    // Read again now: what another program changed in the meantime stays.
    for (const auto& [ruta, lista] : escrituras) {
        Perfil p(ruta);
        const std::vector<std::string> antes = p.lineas();
        for (const Escritura& w : lista)
            p.escribe(w.seccion, w.clave, w.valor);
        struct stat st {};
        // An unchanged file is not rewritten, but a missing one is saved even so.
        if (p.lineas() != antes || ::stat(ruta.c_str(), &st) != 0)
            p.guarda();
    }
}

std::string rutaPerfil(const std::string& nombre)
{
    if (nombre.find('/') != std::string::npos)
        return nombre;
    return carpetas::configuracion() + nombre;
}

// `defecto` stands in only for a missing key; a key with nothing after the '=' gives an empty
// text.
std::string GetProfileString(const std::string& archivo, const std::string& seccion, const std::string& clave,
                             const std::string& defecto)
{
    std::string valor;
    return perfilActual(rutaPerfil(archivo)).lee(seccion, clave, valor) ? valor : defecto;
}

int GetProfileInt(const std::string& archivo, const std::string& seccion, const std::string& clave, int defecto)
{
    std::string valor;
    if (!perfilActual(rutaPerfil(archivo)).lee(seccion, clave, valor) || valor.empty())
        return defecto;
    char* fin = nullptr;
    const long n = std::strtol(valor.c_str(), &fin, 10);
    // Leading digits are enough: "12abc" gives 12, while "abc" consumes nothing and gives
    // `defecto`.
    return fin == valor.c_str() ? defecto : static_cast<int>(n);
}

bool WriteProfileString(const std::string& archivo, const std::string& seccion, const std::string& clave,
                        const std::string& valor)
{
    const std::string ruta = rutaPerfil(archivo);
    {
        // The count is checked and the write queued under one lock, so the last batch cannot end
        // in between and leave the write stranded. True here means queued, not saved.
        std::lock_guard<std::mutex> guarda(lote().cerrojo);
        if (lote().abiertos > 0) {
            lote().escrituras[ruta].push_back({seccion, clave, valor});
            return true;
        }
    }
    Perfil p(ruta);
    p.escribe(seccion, clave, valor);
    return p.guarda();
}

bool WriteProfileInt(const std::string& archivo, const std::string& seccion, const std::string& clave, int valor)
{
    return WriteProfileString(archivo, seccion, clave, std::to_string(valor));
}
