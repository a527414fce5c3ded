/*
 * Keeps the one description of each table (its name, its typed columns and its CREATE text) and
 * hands it out by name, so that the SQL built elsewhere takes its identifiers from here. The
 * descriptions are built together at the first lookup and never change afterwards. Column
 * positions double as field indexes in the recordsets, and column types decide how values are
 * bound and read. The rest opens database files with foreign keys on, creates an empty holders
 * database and turns a language letter into table names.
 */
#include <portfolio/cesquema.h>

#include <platform/db/basedatos.h>

#include <sys/stat.h>

#include <cctype>
#include <map>

namespace pradel {

namespace {

// Describes the field table of one language. The CREATE text is generated from the column list, so
// a column added to the list reaches the SQL as well.
CTablaEsquema Campos(char letra)
{
    std::string n = CEsquema::NombreCampos(letra);
    using T = TipoColumna;
    CTablaEsquema t{n,
                    {{"TIPOREG", T::Texto},       {"NUMCAMPO", T::Entero16},    {"NUMCAMPGRID", T::Entero16},
                     {"DESCCORTA", T::Texto},     {"DESCLARGA", T::Texto},      {"OBLIGATORI", T::Entero16},
                     {"SOLOSALIDA", T::Entero16}, {"INDICEAYUD", T::Entero16},  {"POSINICIO", T::Largo},
                     {"POSFINAL", T::Largo},      {"TAMANO", T::Entero16},      {"FICHEROTAB", T::Texto},
                     {"CLAVETAB", T::Entero16},   {"TIPODATO", T::Texto},       {"PENTERA", T::Entero16},
                     {"PDECIMAL", T::Entero16},   {"C_TRUE", T::Texto},         {"C_FALSE", T::Texto},
                     {"GRID", T::Booleano},       {"IMPORTAR", T::Booleano},    {"IMPDEF", T::Texto},
                     {"CONSTANTE", T::Texto},     {"FORMATO_BOE", T::Booleano}, {"AUX_IMPRESION", T::Booleano},
                     {"POSINIAUX", T::Largo},     {"R_MIN", T::Texto},          {"R_MAX", T::Texto},
                     {"TIPO_VAL", T::Texto},      {"LIGADOA", T::Entero16}},
                    {}};
    std::string sql = "CREATE TABLE IF NOT EXISTS \"" + n + "\" (";
    for (size_t i = 0; i < t.columnas.size(); ++i) {
        const CColumna& c = t.columnas[i];
        if (i)
            sql += ", ";
        sql += "\"" + c.nombre + "\" ";
        // Two storage types are enough here because the list has no Real or Fecha column; whole
        // numbers and booleans both go in as INTEGER.
        sql += c.tipo == T::Texto ? "TEXT" : "INTEGER";
    }
    // A field number may repeat between record types, but not within one.
    sql += ", PRIMARY KEY (\"TIPOREG\", \"NUMCAMPO\"))";
    t.crear = sql;
    return t;
}

// Describes the message table of one language. Here the column list and the SQL are written
// separately, so a change to one must be made in the other too.
CTablaEsquema Errores(char letra)
{
    std::string n = CEsquema::NombreErrores(letra);
    using T = TipoColumna;
    return {n,
            {{"CODERROR", T::Texto},
             {"TITUERROR", T::Texto},
             {"TEXTERROR", T::Texto},
             {"NUMBOTONES", T::Entero16},
             {"TEXTBOTONE", T::Texto}},
            "CREATE TABLE IF NOT EXISTS \"" + n +
                "\" (\"CODERROR\" TEXT PRIMARY KEY, \"TITUERROR\" TEXT, \"TEXTERROR\" TEXT, "
                "\"NUMBOTONES\" INTEGER, \"TEXTBOTONE\" TEXT)"};
}

// Builds the map behind Busca. The transparent comparison std::less<> lets a string_view be looked
// up without first making a string of it.
std::map<std::string, CTablaEsquema, std::less<>> Construye()
{
    using T = TipoColumna;
    std::map<std::string, CTablaEsquema, std::less<>> m;
    // IdTitular is an alias of SQLite's rowid, so a recordset mark on this table is the holder's
    // id, and AUTOINCREMENT keeps the id of a deleted holder from being given again. NVES is not a
    // collation built into SQLite: the connection must know it, and two names it holds equal
    // cannot both be stored.
    m["Titulares"] = {"Titulares",
                      {{"IdTitular", T::Largo}, {"Nombre", T::Texto}, {"Bloqueado", T::Booleano}, {"Por", T::Texto}},
                      "CREATE TABLE IF NOT EXISTS \"Titulares\" ("
                      "\"IdTitular\" INTEGER PRIMARY KEY AUTOINCREMENT, "
                      "\"Nombre\" TEXT NOT NULL COLLATE NVES UNIQUE, "
                      "\"Bloqueado\" INTEGER NOT NULL DEFAULT 0, "
                      "\"Por\" TEXT NOT NULL DEFAULT '')"};
    // The CREATE text holds two statements, the table and its index. LOCALIZADOR is the rowid
    // here. It stands last in the column list but first in the SQL, which does no harm because the
    // recordsets name their columns in every query.
    m["Operaciones"] = {"Operaciones",
                        {{"IdTitular", T::Largo},
                         {"Descripcion", T::Texto},
                         {"Operacion", T::Texto},
                         {"Fecha", T::Fecha},
                         {"ntitulos1", T::Largo},
                         {"importe", T::Real},
                         {"ntitulos2", T::Largo},
                         {"valor", T::Real},
                         {"correcta", T::Booleano},
                         {"LOCALIZADOR", T::Largo}},
                        "CREATE TABLE IF NOT EXISTS \"Operaciones\" ("
                        "\"LOCALIZADOR\" INTEGER PRIMARY KEY AUTOINCREMENT, "
                        "\"IdTitular\" INTEGER NOT NULL REFERENCES \"Titulares\"(\"IdTitular\") ON DELETE CASCADE, "
                        "\"Descripcion\" TEXT COLLATE NVES, "
                        "\"Operacion\" TEXT, "
                        "\"Fecha\" TEXT, "
                        "\"ntitulos1\" INTEGER, "
                        "\"importe\" REAL, "
                        "\"ntitulos2\" INTEGER, "
                        "\"valor\" REAL, "
                        "\"correcta\" INTEGER NOT NULL DEFAULT 1); "
                        "CREATE INDEX IF NOT EXISTS \"Operaciones_Titular\" ON \"Operaciones\" "
                        "(\"IdTitular\", \"Descripcion\", \"Fecha\")"};
    // Two tables for each letter: 'e' gives CAMPOS_E and ERRORESE.
    for (char l : std::string("ecgv")) {
        CTablaEsquema c = Campos(l);
        m[c.nombre] = c;
        CTablaEsquema e = Errores(l);
        m[e.nombre] = e;
    }
    return m;
}

}  // namespace

const CTablaEsquema* CEsquema::Busca(std::string_view tabla)
{
    // Built once, at the first call. The map is not touched again, so the pointers returned stay
    // good and a recordset can keep one for its whole life.
    static const auto tablas = Construye();
    auto it = tablas.find(tabla);
    return it == tablas.end() ? nullptr : &it->second;
}

// The comparison is exact, capitals included: "importe" is found in Operaciones, "Importe" gives
// -1.
int CEsquema::IndiceColumna(const CTablaEsquema& t, std::string_view columna)
{
    for (size_t i = 0; i < t.columnas.size(); ++i)
        if (t.columnas[i].nombre == columna)
            return static_cast<int>(i);
    return -1;
}

std::unique_ptr<db::Conexion> CEsquema::Abre(const std::string& ruta, bool crear, bool escritura)
{
    auto c = db::Conexion::abreSql(ruta, crear, escritura);
    // SQLite sets this per connection and not in the file. Without it, deleting a holder would
    // leave its operations behind instead of cascading to them.
    c->ejecuta("PRAGMA foreign_keys = ON");
    return c;
}

void CEsquema::CreaCarteras(const std::string& ruta)
{
    struct stat st {};
    // Whatever already stands at the path stops the creation, so an existing database is not
    // touched. When stat fails for some other reason, Abre is left to meet the problem.
    if (::stat(ruta.c_str(), &st) == 0)
        throw db::Error("Ya existe " + ruta + ".");
    auto bd = Abre(ruta, true);
    // Both tables are created in one transaction, confirmed only when the second is there. Busca
    // cannot return null for these two names, as Construye always enters them.
    db::Transaccion t(*bd);
    bd->ejecuta(Busca("Titulares")->crear);
    bd->ejecuta(Busca("Operaciones")->crear);
    t.confirma();
}

bool CEsquema::EsBaseCarteras(db::Conexion& bd)
{
    db::Sentencia s(bd, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'Titulares'");
    // COUNT(*) gives a row even when nothing matches, so the answer lies in the number and not in
    // whether a row came.
    return s.paso() && s.entero(0) > 0;
}

bool CEsquema::LetraValida(char letra) { return letra == 'e' || letra == 'c' || letra == 'g' || letra == 'v'; }

// 'G' gives 'g'; 'x' with 'c' as the current letter gives 'c'. The result is only as valid as
// `actual`, which is not checked.
char CEsquema::LetraIdioma(char letra, char actual)
{
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char above 127 may have.
    const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(letra)));
    return LetraValida(l) ? l : actual;
}

// The letter is not checked: one outside the four gives a name that Busca does not find.
std::string CEsquema::NombreCampos(char letra)
{
    return std::string("CAMPOS_") + static_cast<char>(std::toupper(static_cast<unsigned char>(letra)));
}

std::string CEsquema::NombreErrores(char letra)
{
    return std::string("ERRORES") + static_cast<char>(std::toupper(static_cast<unsigned char>(letra)));
}

}  // namespace pradel
