#include <platform/db/basedatos.h>

#include <platform/db/bloqueofila.h>

#include <platform/base/carpetas.h>
#include <platform/base/colocafichero.h>
#include <platform/base/ficherosretenidos.h>
#include <platform/base/pliegue.h>
#include <platform/base/registro.h>

#include <sqlite3.h>

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace db {
namespace {

constexpr const char* kColacion = "NVTEXTO";

// Text orders known by name on every connection: the keys of the declarations (ñ as n) and
// pradel's names and descriptions (ñ a letter of its own).
struct ColacionConNombre {
    const char* nombre;
    bool enieAparte;
};
constexpr ColacionConNombre kColaciones[] = {{kColacion, false}, {"NVES", true}};

int colacion(void* datos, int la, const void* a, int lb, const void* b)
{
    return pliegue::compara(std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(la)),
                            std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(lb)),
                            static_cast<const ColacionConNombre*>(datos)->enieAparte);
}

std::string tipoSql(const Columna& c)
{
    switch (c.tipo) {
        case Tipo::Booleano:
        case Tipo::Byte:
        case Tipo::Entero:
        case Tipo::Largo:
            return "INTEGER";
        case Tipo::Moneda:
        case Tipo::Simple:
        case Tipo::Doble:
            return "REAL";
        case Tipo::Binario:
        case Tipo::BinarioLargo:
            return "BLOB";
        default:
            return std::string("TEXT COLLATE ") + (c.enieAparte ? "NVES" : kColacion);
    }
}

// The error of a failed step on `ruta`, by the engine's code `rc`.
[[noreturn]] void lanza(int rc, const std::string& ruta, const std::string& texto)
{
    if ((rc & 0xFF) == SQLITE_READONLY)
        throw ErrorEscritura(texto, ruta);
    // Another program reads or writes the file at this moment, and did for all the wait.
    if ((rc & 0xFF) == SQLITE_BUSY)
        throw ErrorEnUso(
            "La base de datos " + ruta + " est\xC3\xA1 en uso por otro programa en este momento (" + texto + ")", ruta);
    throw Error(texto, ruta);
}

void exige(int rc, sqlite3* db, const char* que)
{
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW)
        return;
    const char* ruta = db ? sqlite3_db_filename(db, "main") : nullptr;
    lanza(rc, ruta ? ruta : "", std::string(que) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
}

sqlite3* abreSqlite(const std::string& ruta, int flags)
{
    sqlite3* h = nullptr;
    const int rc = sqlite3_open_v2(ruta.c_str(), &h, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = h ? sqlite3_errmsg(h) : sqlite3_errstr(rc);
        sqlite3_close(h);
        throw Error("No se puede abrir " + ruta + ": " + msg);
    }
    sqlite3_extended_result_codes(h, 1);
    sqlite3_busy_timeout(h, kEsperaMotorMs);
    // Every commit reaches the disk before it is reported, whatever the library's build default.
    if (const int sincro = sqlite3_exec(h, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr); sincro != SQLITE_OK) {
        const std::string msg = sqlite3_errmsg(h);
        sqlite3_close(h);
        throw Error("No se puede abrir " + ruta + ": " + msg);
    }
    for (const ColacionConNombre& c : kColaciones)
        sqlite3_create_collation(h, c.nombre, SQLITE_UTF8, const_cast<ColacionConNombre*>(&c), colacion);
    return h;
}

// The engine's side files of a database, beside it: its rollback journal, and the log and shared
// memory of a database that an earlier version left in write-ahead mode.
constexpr const char* kDiario = "-journal";
constexpr const char* kLadosMotor[] = {kDiario, "-wal", "-shm"};

// The engine gives the side files it creates the database file's permissions: a start on a
// read-only file would leave them read-only for the start that follows once the file is writable
// again. Their owner may always write them. They take the database's group too, where the user
// belongs to it, so that the users who share the database share them. By name only: no
// descriptor is opened.
void ladosEscribibles(const std::string& ruta)
{
    struct stat base {};
    const bool hayBase = ::stat(ruta.c_str(), &base) == 0 && S_ISREG(base.st_mode);
    for (const char* lado : kLadosMotor) {
        struct stat st {};
        const std::string fichero = ruta + lado;
        if (::lstat(fichero.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        if ((st.st_mode & S_IWUSR) == 0)
            ::chmod(fichero.c_str(), (st.st_mode & 07777) | S_IWUSR);
        // Refused for a group the user is not in: the file then keeps the user's.
        [[maybe_unused]] const bool delGrupo =
            !hayBase || st.st_gid == base.st_gid ||
            ::fchownat(AT_FDCWD, fichero.c_str(), static_cast<uid_t>(-1), base.st_gid, AT_SYMLINK_NOFOLLOW) == 0;
    }
}

// The name of the compaction copy of `ruta`: the name less its last three characters followed by "TMP".
std::string nombreCopia(const std::string& ruta, const std::string& pedido)
{
    if (!pedido.empty())
        return pedido;
    return ruta.size() > 3 ? ruta.substr(0, ruta.size() - 3) + "TMP" : ruta + ".TMP";
}

}  // namespace

int comparaTexto(std::string_view a, std::string_view b) { return pliegue::compara(a, b, false); }

namespace {

// Whether the process may do `modo` (R_OK, W_OK) on `ruta`, both as the user who runs it (its real
// identity) and as its writes are checked (its effective identity and rights). errno says why not.
bool permite(const std::string& ruta, int modo)
{
    return ::access(ruta.c_str(), modo) == 0 && ::faccessat(AT_FDCWD, ruta.c_str(), modo, AT_EACCESS) == 0;
}

}  // namespace

EstadoFichero diagnosticaFichero(const std::string& ruta, bool escritura)
{
    std::string carpeta = ruta.substr(0, ruta.find_last_of('/') + 1);
    if (carpeta.empty())
        carpeta = ".";
    struct stat st {};
    if (::stat(ruta.c_str(), &st) != 0) {
        if (errno != ENOENT)
            return EstadoFichero::NoLegible;
        if (ocupacion(ruta) == Ocupacion::Creacion)
            return EstadoFichero::EnCreacion;
        // A folder that is there but may not be written is why the file could not be made.
        const bool carpetaSinEscritura = ::access(carpeta.c_str(), F_OK) == 0 && !permite(carpeta, W_OK);
        return carpetaSinEscritura ? EstadoFichero::CarpetaSoloLectura : EstadoFichero::NoExiste;
    }
    if (S_ISDIR(st.st_mode))
        return EstadoFichero::EsCarpeta;
    if (!S_ISREG(st.st_mode))
        return EstadoFichero::NoEsBaseDatos;
    // A file the engine holds open here is a database, and its header is not read: closing that
    // descriptor would drop the engine's locks.
    const retenidos::Consulta retenidas;
    if (!retenidas.retenido(st.st_dev, st.st_ino)) {
        const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return EstadoFichero::NoLegible;
        static const char kFirma[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                        'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
        unsigned char cabecera[100] = {};
        const ssize_t leidos = ::read(fd, cabecera, sizeof cabecera);
        ::close(fd);
        if (st.st_size == 0)
            return EstadoFichero::Vacio;
        if (leidos != static_cast<ssize_t>(sizeof cabecera) || std::memcmp(cabecera, kFirma, sizeof kFirma) != 0)
            return EstadoFichero::NoEsBaseDatos;
        // The header's page size (a power of two from 512, 1 meaning 65536), its fixed payload
        // fractions and a file made of whole pages.
        const unsigned tamano =
            (cabecera[16] << 8 | cabecera[17]) == 1 ? 65536u : unsigned(cabecera[16] << 8 | cabecera[17]);
        const bool potencia = tamano >= 512 && (tamano & (tamano - 1)) == 0;
        if (!potencia || cabecera[21] != 64 || cabecera[22] != 32 || cabecera[23] != 32 || st.st_size % tamano != 0)
            return EstadoFichero::NoEsBaseDatos;
    }
    if (!ladoInaccesible(ruta).empty())
        return EstadoFichero::LadoInaccesible;
    if (ocupacion(ruta) == Ocupacion::Reorganizacion)
        return EstadoFichero::EnReorganizacion;
    if (escritura) {
        if (!permite(ruta, W_OK))
            return EstadoFichero::SoloLectura;
        if (!permite(carpeta, W_OK))
            return EstadoFichero::CarpetaSoloLectura;
    }
    return EstadoFichero::Correcto;
}

std::string ladoInaccesible(const std::string& ruta)
{
    for (const char* lado : kLadosMotor)
        if (!permite(ruta + lado, R_OK | W_OK) && errno != ENOENT)
            return ruta + lado;
    return {};
}

std::string ficheroSinEscritura(const std::string& ruta)
{
    std::string carpeta = ruta.substr(0, ruta.find_last_of('/') + 1);
    if (carpeta.empty())
        carpeta = ".";
    if (!permite(ruta, W_OK))
        return ruta;
    bool falta = false;
    for (const char* lado : kLadosMotor) {
        // One look each: the engine makes and removes its journal as connections write.
        if (permite(ruta + lado, W_OK))
            continue;
        if (errno != ENOENT)
            return ruta + lado;
        // Every write makes the journal anew; the log and shared memory of a database still in
        // write-ahead mode are made with it.
        falta = falta || lado == kDiario;
    }
    const std::string bloqueos = BloqueoFila::rutaBloqueos(ruta);
    if (!permite(bloqueos, W_OK)) {
        if (errno != ENOENT)
            return bloqueos;
        falta = true;
    }
    // The folder stands in the way of a side file that has to be made there.
    if (falta && !permite(carpeta, W_OK))
        return carpeta;
    return {};
}

bool esIdentificador(std::string_view nombre)
{
    if (nombre.empty() || nombre.size() > 64)
        return false;
    for (char c : nombre)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

std::string citaIdentificador(const std::string& nombre)
{
    if (!esIdentificador(nombre))
        throw Error("nombre no válido: " + nombre);
    return "\"" + nombre + "\"";
}

const Columna* DefTabla::columna(const std::string& n) const
{
    for (const auto& c : columnas)
        if (::strcasecmp(c.nombre.c_str(), n.c_str()) == 0)
            return &c;
    return nullptr;
}

const Indice* DefTabla::indice(const std::string& n) const
{
    for (const auto& i : indices)
        if (::strcasecmp(i.nombre.c_str(), n.c_str()) == 0)
            return &i;
    return nullptr;
}

Conexion::Conexion(sqlite3* h, std::string ruta, bool escritura, int fdBloqueo)
    : m_db(h), m_ruta(std::move(ruta)), m_escritura(escritura), m_fdBloqueo(fdBloqueo)
{
    static std::atomic<std::uint64_t> series{0};
    m_serie = ++series;
    struct stat st {};
    if (::stat(m_ruta.c_str(), &st) == 0) {
        m_dispositivo = st.st_dev;
        m_nodo = st.st_ino;
        retenidos::Retiene(m_ruta, m_dispositivo, m_nodo);
    }
}

Conexion::~Conexion()
{
    sqlite3_close_v2(m_db);
    if (m_nodo != 0)
        retenidos::Suelta(m_dispositivo, m_nodo);
    // The connection byte goes last: a compaction may start only once the file is closed.
    if (m_fdBloqueo >= 0)
        ::close(m_fdBloqueo);
}

std::uint64_t Conexion::versionDatos() const
{
    unsigned int version = 0;
    sqlite3_file_control(m_db, "main", SQLITE_FCNTL_DATA_VERSION, &version);
    return (static_cast<std::uint64_t>(version) << 40) ^ static_cast<std::uint64_t>(sqlite3_total_changes64(m_db));
}

std::string Conexion::rutaBloqueos() const { return BloqueoFila::rutaBloqueos(m_ruta); }

std::unique_ptr<Conexion> Conexion::abreBloqueada(const std::string& ruta, int flags, bool escritura, int esperaMs)
{
    const int fd = tomaBloqueoConexion(ruta, escritura, esperaMs);
    sqlite3* h = nullptr;
    try {
        h = abreSqlite(ruta, flags);
    } catch (const Error&) {
        if (fd >= 0)
            ::close(fd);
        throw;
    }
    return std::unique_ptr<Conexion>(new Conexion(h, ruta, escritura, fd));
}

std::unique_ptr<Conexion> Conexion::abre(const std::string& ruta, bool escritura, int esperaMs)
{
    struct stat st {};
    if (::stat(ruta.c_str(), &st) != 0)
        throw Error("no existe " + ruta);
    if (S_ISDIR(st.st_mode))
        throw Error(ruta + " es una carpeta");
    if (!S_ISREG(st.st_mode))
        throw Error(ruta + " no es un fichero");
    // The engine would turn an empty file into a database of its own: it is left as it is.
    switch (diagnosticaFichero(ruta, false)) {
        case EstadoFichero::Vacio:
            throw Error(ruta + " está vacío");
        case EstadoFichero::NoEsBaseDatos:
            throw Error(ruta + " no es una base de datos o está dañado");
        default:
            break;
    }
    ladosEscribibles(ruta);
    // The engine would write through side files that are already there even where they could not
    // be made again: what may not be written is not opened for writing.
    if (escritura)
        if (const std::string sinEscritura = ficheroSinEscritura(ruta); !sinEscritura.empty())
            throw ErrorEscritura(sinEscritura + " no admite escritura", ruta);
    auto c = abreBloqueada(ruta, escritura ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY, escritura, esperaMs);
    if (escritura)
        c->dejaDiarioDeRetroceso();
    c->cargaEsquema();
    // The first read made the side files when there were none.
    ladosEscribibles(ruta);
    return c;
}

namespace {

// Makes the new, empty file `ruta` with the mode of a new database in its folder; false when it
// cannot be made (errno says why).
bool creaVacio(const std::string& ruta)
{
    const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    carpetas::ponModoNuevo(fd, carpetas::deFichero(ruta), 0600);
    ::close(fd);
    return true;
}

}  // namespace

std::unique_ptr<Conexion> Conexion::crea(const std::string& ruta)
{
    if (!creaVacio(ruta))
        throw Error("no se puede crear " + ruta);
    auto c = abreBloqueada(ruta, SQLITE_OPEN_READWRITE, true);
    c->dejaDiarioDeRetroceso();
    c->ejecuta("CREATE TABLE nv_columnas(tabla TEXT, posicion INTEGER, columna TEXT, tipo INTEGER, tamano INTEGER)");
    c->ejecuta("CREATE TABLE nv_indices(tabla TEXT, indice TEXT, posicion INTEGER, columna TEXT, unico INTEGER)");
    return c;
}

std::unique_ptr<Conexion> Conexion::abreSql(const std::string& ruta, bool crear, bool escritura)
{
    struct stat st {};
    if (::stat(ruta.c_str(), &st) != 0) {
        const int causa = errno;
        // A file in a folder the user may not enter is there all the same: it is not readable.
        if (causa != ENOENT && causa != ENOTDIR)
            throw Error("No se puede leer la base de datos " + ruta + ": " + std::strerror(causa) + ".");
        if (!crear || !escritura)
            throw Error("No se encuentra la base de datos " + ruta + ".");
        if (!creaVacio(ruta) && errno != EEXIST)
            throw Error("No se pudo crear la base de datos " + ruta + ": " + std::strerror(errno) + ".");
    }
    ladosEscribibles(ruta);
    auto c = abreBloqueada(ruta, escritura ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY, escritura);
    try {
        // Reading the journal mode tells a file that is not a database at once.
        c->dejaDiarioDeRetroceso();
    } catch (const Error& e) {
        // A side file of another account that this user may not use: the database itself is sound.
        if (const std::string lado = ladoInaccesible(ruta); !lado.empty())
            throw Error(
                "No se puede leer la base de datos " + ruta + ": su fichero auxiliar " + lado +
                " es de otra cuenta de usuario (lo deja una copia del programa que termina a mitad de "
                "una escritura) y este usuario no puede escribirlo. Inicie el programa con esa "
                "cuenta, o d\xC3\xA9 a este usuario permiso de escritura sobre \xC3\xA9l y sobre la base de datos. (" +
                e.what() + ")");
        throw;
    }
    ladosEscribibles(ruta);
    return c;
}

std::string Conexion::modoDiario() const
{
    Sentencia modo(*this, "PRAGMA journal_mode");
    return modo.paso() ? modo.texto(0) : std::string();
}

bool Conexion::dejaDiarioDeRetroceso()
{
    // Whatever other journal mode a connection asked for lasts only as long as it: the
    // write-ahead mode alone is kept in the file.
    if (modoDiario() != "wal")
        return true;
    // The change needs the file alone: while another program has it open it stays as it is, and a
    // later open that finds it alone makes the change.
    sqlite3_busy_timeout(m_db, 0);
    bool hecho = true;
    try {
        ejecuta("PRAGMA journal_mode=DELETE");
    } catch (const Error&) {
        hecho = false;
    }
    sqlite3_busy_timeout(m_db, m_esperaMs);
    return hecho && modoDiario() != "wal";
}

void Conexion::ponEspera(int esperaMs)
{
    m_esperaMs = esperaMs;
    sqlite3_busy_timeout(m_db, esperaMs);
}

void Conexion::compruebaFichero() const
{
    struct stat st {};
    if (::stat(m_ruta.c_str(), &st) != 0 || st.st_dev != m_dispositivo || st.st_ino != m_nodo)
        throw Error("La base de datos " + m_ruta +
                    " ha sido sustituida por otro programa mientras estaba abierta; los cambios no se han "
                    "guardado. Cierre el programa y vuelva a abrirlo.");
}

void Conexion::cargaEsquema()
{
    m_esquema.clear();
    Sentencia cols(*this, "SELECT tabla, columna, tipo, tamano FROM nv_columnas ORDER BY tabla, posicion");
    while (cols.paso()) {
        const std::string tabla = std::get<std::string>(cols.columna(0));
        if (m_esquema.empty() || m_esquema.back().nombre != tabla)
            m_esquema.push_back(DefTabla{tabla, {}, {}});
        m_esquema.back().columnas.push_back(Columna{std::get<std::string>(cols.columna(1)),
                                                    static_cast<Tipo>(cols.entero(2)),
                                                    static_cast<int>(cols.entero(3))});
    }
    Sentencia idx(*this, "SELECT tabla, indice, columna, unico FROM nv_indices ORDER BY tabla, rowid");
    while (idx.paso()) {
        const std::string tabla = std::get<std::string>(idx.columna(0));
        for (auto& def : m_esquema) {
            if (def.nombre != tabla)
                continue;
            const std::string nombre = std::get<std::string>(idx.columna(1));
            if (def.indices.empty() || def.indices.back().nombre != nombre)
                def.indices.push_back(Indice{nombre, {}, idx.entero(3) != 0});
            def.indices.back().columnas.push_back(std::get<std::string>(idx.columna(2)));
        }
    }
}

bool Conexion::existeTabla(const std::string& nombre) const
{
    for (const auto& d : m_esquema)
        if (::strcasecmp(d.nombre.c_str(), nombre.c_str()) == 0)
            return true;
    return false;
}

const DefTabla& Conexion::definicion(const std::string& nombre) const
{
    for (const auto& d : m_esquema)
        if (::strcasecmp(d.nombre.c_str(), nombre.c_str()) == 0)
            return d;
    throw Error("no existe la tabla " + nombre);
}

std::vector<std::string> Conexion::tablas() const
{
    std::vector<std::string> r;
    for (const auto& d : m_esquema)
        r.push_back(d.nombre);
    return r;
}

void Conexion::creaTabla(const DefTabla& def)
{
    if (existeTabla(def.nombre))
        throw Error("ya existe la tabla " + def.nombre);
    Transaccion t(*this);
    std::string sql = "CREATE TABLE " + citaIdentificador(def.nombre) + "(";
    for (std::size_t i = 0; i < def.columnas.size(); ++i) {
        if (i)
            sql += ", ";
        sql += citaIdentificador(def.columnas[i].nombre) + " " + tipoSql(def.columnas[i]);
    }
    ejecuta(sql + ")");
    {
        Sentencia ins(*this, "INSERT INTO nv_columnas VALUES(?, ?, ?, ?, ?)");
        for (std::size_t i = 0; i < def.columnas.size(); ++i) {
            ins.reinicia();
            ins.liga(1, def.nombre);
            ins.liga(2, static_cast<std::int64_t>(i));
            ins.liga(3, def.columnas[i].nombre);
            ins.liga(4, static_cast<std::int64_t>(def.columnas[i].tipo));
            ins.liga(5, static_cast<std::int64_t>(def.columnas[i].tamano));
            ins.paso();
        }
    }
    for (const auto& ind : def.indices) {
        std::string cols;
        for (std::size_t i = 0; i < ind.columnas.size(); ++i) {
            if (!def.columna(ind.columnas[i]))
                throw Error("el índice " + ind.nombre + " nombra una columna que no existe");
            cols += (i ? ", " : "") + citaIdentificador(def.columna(ind.columnas[i])->nombre);
        }
        ejecuta(std::string("CREATE ") + (ind.unico ? "UNIQUE " : "") + "INDEX " +
                citaIdentificador(def.nombre + "__" + ind.nombre) + " ON " + citaIdentificador(def.nombre) + "(" +
                cols + ")");
        Sentencia ins(*this, "INSERT INTO nv_indices VALUES(?, ?, ?, ?, ?)");
        for (std::size_t i = 0; i < ind.columnas.size(); ++i) {
            ins.reinicia();
            ins.liga(1, def.nombre);
            ins.liga(2, ind.nombre);
            ins.liga(3, static_cast<std::int64_t>(i));
            ins.liga(4, def.columna(ind.columnas[i])->nombre);
            ins.liga(5, static_cast<std::int64_t>(ind.unico));
            ins.paso();
        }
    }
    t.confirma();
    cargaEsquema();
}

void Conexion::ejecuta(const std::string& sql)
{
    char* msg = nullptr;
    const int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        const std::string texto = msg ? msg : sqlite3_errstr(rc);
        sqlite3_free(msg);
        lanza(rc, m_ruta, texto);
    }
}

bool Conexion::enTransaccion() const { return sqlite3_get_autocommit(m_db) == 0; }

std::int64_t Conexion::ultimaFila() const { return sqlite3_last_insert_rowid(m_db); }

int Conexion::cambios() const { return sqlite3_changes(m_db); }

Resultado<void> Conexion::compacta(const std::string& ruta, const std::string& temporalPedido,
                                   const std::vector<const BloqueoFila*>& propios)
{
    const std::string temporal = nombreCopia(ruta, temporalPedido);
    // The copy's own side files go with it: a journal a killed compaction left would be played
    // into the next copy.
    auto borraCopia = [&] {
        std::remove(temporal.c_str());
        for (const char* lado : kLadosMotor)
            std::remove((temporal + lado).c_str());
    };
    auto falla = [&](const std::string& msg) {
        borraCopia();
        return Resultado<void>(Fallo{{}, ruta + ": " + msg});
    };
    // Keyed by the system error ("errno:13"), for a message in the user's language.
    auto fallaSistema = [&](const std::string& msg) {
        const int error = errno;
        borraCopia();
        return Resultado<void>(Fallo{ClaveErrno(error), ruta + ": " + msg + ": " + std::strerror(error)});
    };
    struct stat st {};
    if (::stat(ruta.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return falla("no existe");
    std::vector<off_t> excepto;
    for (const BloqueoFila* b : propios)
        if (b)
            excepto.push_back(b->posicion());
    int fdExclusivo = -1;
    try {
        fdExclusivo = tomaBloqueoExclusivo(ruta, excepto);
    } catch (const Error& e) {
        return falla(e.what());
    }
    if (fdExclusivo < 0)
        return falla(
            "no se ha reorganizado: la base de datos está abierta en otro programa, en este equipo o en "
            "otro; ciérrelo e inténtelo de nuevo.");
    // Held until the new file is in place: no connection opens in between.
    struct Exclusivo {
        int fd;
        ~Exclusivo() { ::close(fd); }
    } exclusivo{fdExclusivo};

    borraCopia();
    // The copy holds the declarations: private from its first byte.
    const int fdCopia = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fdCopia < 0)
        return fallaSistema("no se puede crear la copia");
    ::close(fdCopia);
    try {
        {
            // No connection byte here: the exclusive lock stands for it.
            std::unique_ptr<Conexion> c(new Conexion(abreSqlite(ruta, SQLITE_OPEN_READWRITE), ruta, true, -1));
            Sentencia v(*c, "VACUUM INTO ?");
            v.liga(1, temporal);
            v.paso();
        }
        // The copy goes in place with a rollback journal, whatever mode the original had: the mode
        // every copy of the program opens it with, on one computer or several.
        bool integra = false;
        {
            std::unique_ptr<Conexion> copia(
                new Conexion(abreSqlite(temporal, SQLITE_OPEN_READWRITE), temporal, true, -1));
            integra = copia->dejaDiarioDeRetroceso();
            Sentencia chequeo(*copia, "PRAGMA integrity_check");
            integra = integra && chequeo.paso() && chequeo.texto(0) == "ok";
        }
        if (!integra)
            return falla("la copia compactada no está íntegra");
    } catch (const Error& e) {
        return falla(e.what());
    }
    for (const char* lado : kLadosMotor)
        if (::access((temporal + lado).c_str(), F_OK) == 0)
            return falla("la copia compactada no se ha cerrado entera");
    // The copy takes the original's permissions and group (where the user may give it), so that
    // whoever shared the database shares it still.
    {
        const int fd = ::open(temporal.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return fallaSistema("no se pueden dar a la copia los permisos del original");
        igualaPermisos(fd, ruta, 0777);
        ::close(fd);
    }
    return colocaFichero(temporal, ruta, [&] {
        // What the engine kept beside the original belongs to the old file, and nobody has it open
        // now: the compaction's own read played any journal a killed writer left.
        for (const char* lado : kLadosMotor)
            std::remove((ruta + lado).c_str());
    });
}

bool Conexion::borraCompactacionAbandonada(const std::string& ruta, const std::string& temporalPedido)
{
    const std::string temporal = nombreCopia(ruta, temporalPedido);
    const char* lados[] = {"", kLadosMotor[0], kLadosMotor[1], kLadosMotor[2]};
    bool hay = false;
    for (const char* lado : lados)
        hay = hay || ::access((temporal + lado).c_str(), F_OK) == 0;
    if (!hay)
        return false;
    // A compaction holds the whole lock file from before it makes the copy until the copy is in
    // place: while the connection byte is held here, none runs, and none can start.
    int fd = -1;
    try {
        fd = tomaBloqueoConexion(ruta, true, 0);
    } catch (const Error&) {
        return false;
    }
    bool borrada = true;
    for (const char* lado : lados)
        if (std::remove((temporal + lado).c_str()) != 0 && errno != ENOENT)
            borrada = false;
    ::close(fd);
    return borrada;
}

Sentencia::Sentencia(const Conexion& c, const std::string& sql) : m_db(c.manejador())
{
    exige(sqlite3_prepare_v2(m_db, sql.c_str(), -1, &m_st, nullptr), m_db, "preparar");
}

Sentencia::~Sentencia() { sqlite3_finalize(m_st); }

void Sentencia::liga(int p, const Valor& v)
{
    int rc = SQLITE_OK;
    if (std::holds_alternative<std::monostate>(v))
        rc = sqlite3_bind_null(m_st, p);
    else if (auto* i = std::get_if<std::int64_t>(&v))
        rc = sqlite3_bind_int64(m_st, p, *i);
    else if (auto* d = std::get_if<double>(&v))
        rc = sqlite3_bind_double(m_st, p, *d);
    else if (auto* s = std::get_if<std::string>(&v))
        rc = sqlite3_bind_text(m_st, p, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    else if (auto* b = std::get_if<std::vector<unsigned char>>(&v))
        rc = sqlite3_bind_blob(m_st, p, b->data(), static_cast<int>(b->size()), SQLITE_TRANSIENT);
    exige(rc, m_db, "ligar");
}

bool Sentencia::paso()
{
    const int rc = sqlite3_step(m_st);
    if (rc == SQLITE_ROW)
        return true;
    exige(rc, m_db, "ejecutar");
    return false;
}

void Sentencia::ejecuta()
{
    while (paso()) {}
}

Valor Sentencia::columna(int i) const
{
    switch (sqlite3_column_type(m_st, i)) {
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_column_int64(m_st, i));
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_st, i);
        case SQLITE_TEXT:
            return std::string(reinterpret_cast<const char*>(sqlite3_column_text(m_st, i)),
                               static_cast<std::size_t>(sqlite3_column_bytes(m_st, i)));
        case SQLITE_BLOB: {
            const auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(m_st, i));
            return std::vector<unsigned char>(p, p + sqlite3_column_bytes(m_st, i));
        }
        default:
            return std::monostate{};
    }
}

std::int64_t Sentencia::entero(int i) const { return sqlite3_column_int64(m_st, i); }

bool Sentencia::esNula(int i) const { return sqlite3_column_type(m_st, i) == SQLITE_NULL; }

double Sentencia::real(int i) const { return sqlite3_column_double(m_st, i); }

std::string Sentencia::texto(int i) const
{
    const unsigned char* t = sqlite3_column_text(m_st, i);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(m_st, i)))
             : std::string();
}

void Sentencia::reinicia()
{
    sqlite3_reset(m_st);
    sqlite3_clear_bindings(m_st);
}

Transaccion::Transaccion(Conexion& c) : m_c(c) { m_c.ejecuta("BEGIN IMMEDIATE"); }

Transaccion::~Transaccion()
{
    if (!m_hecha) {
        try {
            m_c.ejecuta("ROLLBACK");
        } catch (const Error& e) {
            // A destructor cannot report to its caller: the failure goes to the connection's log.
            m_c.registro().Anota("deshacer la transacción de " + m_c.ruta(), e.what());
        }
    }
}

void Transaccion::confirma()
{
    m_c.compruebaFichero();
    m_c.ejecuta("COMMIT");
    m_hecha = true;
}

}  // namespace db
