/*
 * Wraps one SQLite connection and reports its failures as CErrorBD, and converts dates to and from
 * ISO text. Abre must succeed before SQL can run through Ejecuta. Comienza is paired with Confirma
 * or Deshace, and m_transaccion records which calls still have work to do.
 */
#include <portfolio/cbasedatos.h>

#include <portfolio/cerrorbd.h>
#include <portfolio/texto1252.h>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pradel {

namespace {

int CompararNves(void*, int n1, const void* p1, int n2, const void* p2)
{
    // The lengths must be passed on, as SQLite does not promise null-terminated text to a
    // collation. Texts with the same folded key compare equal.
    std::string a = ClavePlegada(De1252Utf8(std::string_view(static_cast<const char*>(p1), n1)));
    std::string b = ClavePlegada(De1252Utf8(std::string_view(static_cast<const char*>(p2), n2)));
    int r = a.compare(b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

}  // namespace

bool FechaDeIso(const std::string& iso, CFecha& f)
{
    int a, m, d;
    char sobra;
    // The extra %c must not match: exactly three conversions mean nothing follows the day. Only
    // the shape is tested, not the range of month or day, and f stays unchanged on false.
    if (iso.size() != 10 || std::sscanf(iso.c_str(), "%4d-%2d-%2d%c", &a, &m, &d, &sobra) != 3)
        return false;
    f = {a, m, d};
    return true;
}

std::string IsoDeFecha(const CFecha& f)
{
    char b[32];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d", f.anio, f.mes, f.dia);
    return b;
}

CBaseDatos::~CBaseDatos() { Cierra(); }

void CBaseDatos::Abre(const std::string& ruta, bool crear)
{
    Cierra();
    struct stat st;
    if (::stat(ruta.c_str(), &st) != 0) {
        if (!crear)
            throw CErrorBD("No se encuentra la base de datos " + ruta + ".");
        // Creating the file here fixes its mode before SQLite opens it. EEXIST means that another
        // process created it after the stat, which serves just as well.
        int fd = ::open(ruta.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            throw CErrorBD("No se pudo crear la base de datos " + ruta + ": " + std::strerror(errno) + ".");
        if (fd >= 0)
            ::close(fd);
    }
    sqlite3* bd = nullptr;
    int rc = sqlite3_open_v2(ruta.c_str(), &bd, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can return a handle even when opening fails; the message must be read from it
        // before it is closed.
        std::string texto = bd ? sqlite3_errmsg(bd) : sqlite3_errstr(rc);
        sqlite3_close(bd);
        throw CErrorBD("No se puede abrir " + ruta + ": " + texto, rc);
    }
    m_bd = bd;
    m_ruta = ruta;
    sqlite3_busy_timeout(m_bd, 5000);
    // A collation belongs to the connection, so it is registered anew on each opening.
    sqlite3_create_collation(m_bd, "NVES", SQLITE_UTF8, nullptr, &CompararNves);
    try {
        Ejecuta("PRAGMA foreign_keys = ON");
        // Reading the schema tells a non-database file at once.
        Ejecuta("SELECT count(*) FROM sqlite_master");
    } catch (...) {
        Cierra();
        throw;
    }
}

void CBaseDatos::Cierra()
{
    if (m_bd) {
        // With statements still unfinalized, close_v2 defers the release until the last of them is
        // finalized.
        sqlite3_close_v2(m_bd);
        m_bd = nullptr;
    }
    m_transaccion = false;
}

void CBaseDatos::Falla(const std::string& contexto) const
{
    // Reads the connection's latest error, so this must be called before another SQLite call
    // replaces it.
    int codigo = m_bd ? sqlite3_errcode(m_bd) : SQLITE_MISUSE;
    std::string texto = m_bd ? sqlite3_errmsg(m_bd) : "base de datos cerrada";
    throw CErrorBD(contexto.empty() ? texto : contexto + ": " + texto, codigo);
}

void CBaseDatos::CreaTabla(const CTablaEsquema& tabla) { Ejecuta(tabla.crear); }

void CBaseDatos::Ejecuta(const std::string& sqlFijo)
{
    if (!m_bd)
        Falla("");
    char* error = nullptr;
    if (sqlite3_exec(m_bd, sqlFijo.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string texto = error ? error : "error";
        sqlite3_free(error);
        throw CErrorBD(texto, sqlite3_errcode(m_bd));
    }
}

void CBaseDatos::Comienza()
{
    if (m_transaccion)
        throw CErrorBD("Ya hay una transacción abierta.");
    // IMMEDIATE takes the write lock now, so a competing writer shows up here and not midway
    // through the changes.
    Ejecuta("BEGIN IMMEDIATE");
    m_transaccion = true;
}

void CBaseDatos::Confirma()
{
    if (!m_transaccion)
        return;
    // If COMMIT throws, the flag stays set and Deshace can still roll back.
    Ejecuta("COMMIT");
    m_transaccion = false;
}

void CBaseDatos::Deshace()
{
    if (!m_transaccion)
        return;
    m_transaccion = false;
    // SQLite may already have rolled back by itself after a serious error; autocommit is then on
    // again and there is nothing to undo.
    if (m_bd && !sqlite3_get_autocommit(m_bd))
        sqlite3_exec(m_bd, "ROLLBACK", nullptr, nullptr, nullptr);
}

int64_t CBaseDatos::UltimoId() const { return sqlite3_last_insert_rowid(m_bd); }

int CBaseDatos::Cambios() const { return sqlite3_changes(m_bd); }

}  // namespace pradel
