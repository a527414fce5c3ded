#pragma once

#include <platform/base/registro.h>
#include <platform/base/resultado.h>

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

/// The database layer: Jet-like tables, indexes and recordsets on SQLite.
namespace db {

class BloqueoFila;

/// Column types, numbered as the original engine numbered them.
enum class Tipo : int {
    Booleano = 1,
    Byte = 2,
    Entero = 3,
    Largo = 4,
    Moneda = 5,
    Simple = 6,
    Doble = 7,
    Fecha = 8,
    Binario = 9,
    Texto = 10,
    BinarioLargo = 11,
    Memo = 12,
};

struct Columna {
    std::string nombre;
    Tipo tipo = Tipo::Texto;
    int tamano = 0;  ///< defined size: characters of a text column, bytes otherwise
    /// Text columns: sorted and compared with "NVES" (ñ a letter of its own) instead of "NVTEXTO".
    bool enieAparte = false;
};

struct Indice {
    std::string nombre;
    std::vector<std::string> columnas;
    bool unico = false;
};

struct DefTabla {
    std::string nombre;
    std::vector<Columna> columnas;
    std::vector<Indice> indices;

    const Columna* columna(const std::string& nombre) const;  ///< case-insensitive
    const Indice* indice(const std::string& nombre) const;    ///< case-insensitive
};

/// A column value. Texts are UTF-8 at this layer.
using Valor = std::variant<std::monostate, std::int64_t, double, std::string, std::vector<unsigned char>>;

/// Error raised by the layer; callers that must not see it catch it.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    Error(const std::string& texto, std::string ruta) : std::runtime_error(texto), m_ruta(std::move(ruta)) {}
    /// The database file of a failure told in the engine's or the system's words; empty for a
    /// failure the layer words itself.
    const std::string& ruta() const { return m_ruta; }

private:
    std::string m_ruta;
};

/// Compares two UTF-8 texts as users of the original expect: case-insensitive, Spanish
/// accented letters equal to their base letters, trailing blanks ignored. <0, 0, >0.
/// Every connection knows it by name as the collation "NVTEXTO", and knows "NVES", the same
/// order with ñ a letter of its own between n and o.
int comparaTexto(std::string_view a, std::string_view b);

/// True for a plain identifier (letters, digits, '_'), the only table and column names accepted.
bool esIdentificador(std::string_view nombre);

/// `nombre` between double quotes, for SQL; throws Error when it is not a plain identifier.
std::string citaIdentificador(const std::string& nombre);

/// Error of a write that the file or its folder does not allow (read-only), as opposed to a row
/// held by another user.
class ErrorEscritura : public Error {
public:
    using Error::Error;
};

/// Error of a file that another program is reorganising or creating at this moment: the same
/// step a little later may well succeed.
class ErrorOcupada : public Error {
public:
    using Error::Error;
};

/// How long opening a connection waits, by default, for a compaction elsewhere to end.
constexpr int kEsperaOcupadaMs = 10000;

/// Error of a read or write that found the file held by another program, reading or writing it at
/// that moment, for the whole wait of its connection (Conexion::ponEspera): the same step a moment
/// later may well succeed. Nothing of the step was stored.
class ErrorEnUso : public Error {
public:
    ErrorEnUso(const std::string& texto, std::string ruta) : Error(texto, std::move(ruta)) {}
};

/// How long a read or write waits, by default, while another program reads or writes the file.
constexpr int kEsperaMotorMs = 5000;

/// What the log says of a database opened for writing that stays in the write-ahead mode of an
/// earlier version because another program has it open (Conexion::modoDiario gives "wal").
constexpr const char* kSigueEnWal =
    "sigue en el modo WAL de una versi\xC3\xB3n anterior porque otro programa la tiene abierta; la primera "
    "apertura que la encuentre sola la pasar\xC3\xA1 al diario de retroceso";

/// What stands in the way of a database file, looked at without changing it.
enum class EstadoFichero {
    Correcto,
    NoExiste,            ///< the file is missing
    EsCarpeta,           ///< a folder stands under the file's name
    Vacio,               ///< 0 bytes: no database in it
    NoLegible,           ///< the program may not read it
    NoEsBaseDatos,       ///< damaged, or not a database of this engine
    SoloLectura,         ///< the file may not be written
    CarpetaSoloLectura,  ///< its folder may not be written (the engine's side files live there)
    EnReorganizacion,    ///< another program is compacting it; it opens once that ends
    EnCreacion,          ///< missing, and another program is creating it
    LadoInaccesible,     ///< a side file of the engine beside it (ladoInaccesible) may not be read and written
};

/// Looks at `ruta` (and its folder when `escritura`) the way the current user sees them. A file
/// that a connection of this process holds is not opened again (that would drop the engine's
/// locks on it): it is a database, and only its permissions are looked at.
EstadoFichero diagnosticaFichero(const std::string& ruta, bool escritura);

/// The side file of the engine beside the database `ruta` (its journal, or the log or shared memory
/// of a database in write-ahead mode) that is there and that the current user may not read and
/// write, such as the journal that another account's copy left when it was killed while it wrote:
/// without it the database cannot even be read. Empty when there is none. Opens nothing.
std::string ladoInaccesible(const std::string& ruta);

/// What keeps a write to the database `ruta` from happening, as the current user sees it: the
/// file, one of the side files beside it (the engine's journal, the lock file) that is there and
/// may not be written, or its folder, where the engine makes its journal at each write. Empty when
/// nothing does. Opens nothing.
std::string ficheroSinEscritura(const std::string& ruta);

/// One open database file. While it is open the connection holds its byte of the side file
/// shared (see BloqueoFila), so that no compaction replaces the file under it. Every connection
/// that writes keeps a rollback journal ("-journal", made at each write and removed at its end,
/// every commit on the disk before it is reported), the mode that works between computers sharing
/// the folder; the engine locks the file only while a statement reads or writes it.
class Conexion {
public:
    ~Conexion();
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    /// Opens an existing file; read-only unless `escritura`. An empty file or one that is not a
    /// database is refused before the engine touches it, and so is writing where something keeps
    /// a write from happening (ficheroSinEscritura names it; db::ErrorEscritura): such a file is
    /// opened read-only instead. While another program compacts the file it waits up to
    /// `esperaMs`, then throws db::ErrorOcupada. Opened for writing, a file left in write-ahead
    /// mode is given its rollback journal (dejaDiarioDeRetroceso). Throws db::Error.
    static std::unique_ptr<Conexion> abre(const std::string& ruta, bool escritura, int esperaMs = kEsperaOcupadaMs);
    /// Creates a new, empty database file and opens it for writing. The file is its creator's alone
    /// (0600), or in a folder set up for a group (carpetas::deGrupo) the group's too (0660), and so
    /// is every side file made beside it. Throws db::Error.
    static std::unique_ptr<Conexion> crea(const std::string& ruta);
    /// Opens a file of plain SQL tables (no table definitions of this layer) for writing, or for
    /// reading only when `escritura` is false (nothing is then made beside it); with `crea` a missing
    /// file is created first (with the mode of crea). A file left in write-ahead mode is given its
    /// rollback journal where it may be written. Throws db::Error, also for a file that is not a
    /// database.
    static std::unique_ptr<Conexion> abreSql(const std::string& ruta, bool crea, bool escritura = true);

    const std::string& ruta() const { return m_ruta; }
    bool escritura() const { return m_escritura; }
    sqlite3* manejador() const { return m_db; }

    /// Never the same for two connections of one process.
    std::uint64_t serie() const { return m_serie; }
    /// Changes whenever the file's content changes, by this connection or, once this connection
    /// reads again, by another. What is kept from the file's rows is valid while it stays.
    std::uint64_t versionDatos() const;

    bool existeTabla(const std::string& nombre) const;
    /// The definition of a table; throws db::Error when there is none.
    const DefTabla& definicion(const std::string& nombre) const;
    std::vector<std::string> tablas() const;
    void creaTabla(const DefTabla& def);

    /// Runs statements with no parameters (schema work, pragmas). Throws db::Error (db::ErrorEnUso
    /// when another program held the file for the whole wait).
    void ejecuta(const std::string& sql);

    /// The engine's journal mode of the file: "delete", or "wal" for a file an earlier version left
    /// in write-ahead mode while another program keeps it so.
    std::string modoDiario() const;
    /// Puts a file left in write-ahead mode back to a rollback journal, with everything in it.
    /// That needs the file alone: while another program has it open it stays as it is (false),
    /// and a later open that has it alone makes the change. True when the file keeps a rollback
    /// journal afterwards.
    bool dejaDiarioDeRetroceso();
    /// How long a read or write waits while another program reads or writes the file (by default
    /// kEsperaMotorMs) before it fails with db::ErrorEnUso.
    void ponEspera(int esperaMs);

    /// True while a transaction is open on this connection.
    bool enTransaccion() const;
    /// Row id of the last row inserted through this connection.
    std::int64_t ultimaFila() const;
    /// Rows changed by the last INSERT, UPDATE or DELETE.
    int cambios() const;

    /// Throws db::Error when the file at the connection's path is no longer the one it opened
    /// (replaced behind its back): what it writes would reach no other reader.
    void compruebaFichero() const;

    /// Compacts the file into `temporal` (by default the name less its last three characters
    /// followed by "TMP"), checks the copy, makes it durable and puts it in place of the original,
    /// with the original's permissions and group (where the user may give that group).
    /// Refused while any other connection or row lock on the file is held, by this process or
    /// another, but for the row locks in `propios`; while it runs no connection opens. A failure
    /// leaves the original untouched and says what failed.
    static Resultado<void> compacta(const std::string& ruta, const std::string& temporal = {},
                                    const std::vector<const BloqueoFila*>& propios = {});

    /// Removes the copy that a compaction of `ruta` into `temporal` (by default as compacta names it)
    /// left when it was killed, with its side files; never while a compaction of `ruta` runs. True
    /// when there was one and it is gone.
    static bool borraCompactacionAbandonada(const std::string& ruta, const std::string& temporal = {});

    /// Path of the side file that holds row and connection locks between processes.
    std::string rutaBloqueos() const;

    /// Where the failures that cannot reach a caller (a rollback in a destructor) are written;
    /// by default standard error.
    void PonRegistro(CRegistro registro) { m_registro = std::move(registro); }
    const CRegistro& registro() const { return m_registro; }

private:
    Conexion(sqlite3* db, std::string ruta, bool escritura, int fdBloqueo);
    /// Takes the connection byte, then opens the file with SQLite.
    static std::unique_ptr<Conexion> abreBloqueada(const std::string& ruta, int flags, bool escritura,
                                                   int esperaMs = kEsperaOcupadaMs);
    void cargaEsquema();

    sqlite3* m_db;
    std::string m_ruta;
    bool m_escritura;
    int m_fdBloqueo;
    dev_t m_dispositivo = 0;
    ino_t m_nodo = 0;
    mutable std::vector<DefTabla> m_esquema;
    std::uint64_t m_serie;
    CRegistro m_registro;
    int m_esperaMs = kEsperaMotorMs;
};

/// A prepared statement of fixed SQL text; every value is a bound parameter. Throws db::Error.
/// While it has stepped to a row and not to its end, the connection reads the file and the engine
/// keeps it locked against every writer: it is reset or destroyed as soon as its rows are read.
class Sentencia {
public:
    Sentencia(const Conexion& c, const std::string& sql);
    ~Sentencia();
    Sentencia(const Sentencia&) = delete;
    Sentencia& operator=(const Sentencia&) = delete;

    void liga(int posicion, const Valor& v);  ///< 1-based
    bool paso();                              ///< true while a row is available
    /// Steps to the end (statements that return no rows).
    void ejecuta();
    /// Columns of the current row, from 0. The typed readers convert as SQLite does
    /// (a null reads as 0 or "").
    Valor columna(int i) const;
    bool esNula(int i) const;
    std::int64_t entero(int i) const;
    double real(int i) const;
    std::string texto(int i) const;
    /// Back to the start with no values bound.
    void reinicia();

private:
    sqlite3_stmt* m_st = nullptr;
    sqlite3* m_db = nullptr;
};

/// RAII write transaction: rolls back unless committed.
class Transaccion {
public:
    explicit Transaccion(Conexion& c);
    ~Transaccion();
    /// Commits; first makes sure the connection's file is still the one others open
    /// (Conexion::compruebaFichero), so that nothing is reported stored in a file nobody reads.
    void confirma();

private:
    Conexion& m_c;
    bool m_hecha = false;
};

}  // namespace db
