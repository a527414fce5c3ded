/*
 * Keeps the rowids of one table in a list with a position in it, and builds searches and changes
 * as SQL over that table. A snapshot also copies the column values, which valor then reads from
 * memory; a table-type set fetches the current row when asked and caches it. A change goes through
 * edita or nuevo, then pon, then actualiza or cancela; edita takes a row lock that both of these
 * and the destructor release. After a write the list is loaded again and the position is worked
 * out anew.
 */
#include <platform/db/recordset.h>

#include <algorithm>
#include <unordered_set>

namespace db {
namespace {

// The operator becomes part of the SQL text and cannot be a parameter, so only the operators
// listed here pass; any other throws.
std::string operadorSql(const std::string& op)
{
    static const char* const kValidos[] = {"=", "<>", "<", ">", "<=", ">="};
    for (const char* v : kValidos)
        if (op == v)
            return op;
    // The bound value is a pattern: '%' any text, '_' one character, '\\' takes the next one as it is.
    if (op == "LIKE")
        return "LIKE ? ESCAPE '\\'";
    throw Error("operador no válido: " + op);
}

/// The operator followed by its bound parameter.
std::string conMarcador(const std::string& op)
{
    // LIKE already brings its own '?' because ESCAPE must follow it, so nothing is added there,
    // while "=" becomes "= ?".
    const std::string sql = operadorSql(op);
    return sql.find('?') != std::string::npos ? sql : sql + " ?";
}

}  // namespace

// The backslash is escaped as well, being the escape character itself: 50%_a becomes 50\%\_a, and
// its '%' and '_' then stand for themselves.
std::string EscapaPatron(const std::string& texto)
{
    std::string r;
    for (char c : texto) {
        if (c == '%' || c == '_' || c == '\\')
            r += '\\';
        r += c;
    }
    return r;
}

Recordset::Recordset(Conexion& c, const std::string& tabla, bool instantanea, const std::string& indice)
    : m_c(c), m_def(&c.definicion(tabla)), m_instantanea(instantanea)
{
    ponIndice(indice);  // reads the rows once, positioned on the first (or the end of an empty set)
}

Recordset::~Recordset() { liberaBloqueo(); }

// Rowid closes the ordering, so rows with equal index values keep a fixed order and a set without
// an index still has one. Columns a and b give a, b, rowid.
std::string Recordset::ordenSql() const
{
    std::string sql;
    for (const auto& col : m_orden)
        sql += citaIdentificador(col) + ", ";
    return " ORDER BY " + sql + "rowid";
}

// Rebuilds m_filas and, for a snapshot, m_copia beside it: the same subscript means the same row
// in both. The position is left to the caller, who must set it afterwards.
void Recordset::cargaFilas()
{
    // Forgetting the cached row makes the next valor read the stored values again.
    m_rowidLeido = -1;
    m_filas.clear();
    m_copia.clear();
    std::string sql = "SELECT rowid";
    if (m_instantanea)
        for (const auto& col : m_def->columnas)
            sql += ", " + citaIdentificador(col.nombre);
    sql += " FROM " + citaIdentificador(m_def->nombre);
    if (m_instantanea && !m_filtro.empty()) {
        sql += " WHERE ";
        for (std::size_t i = 0; i < m_filtro.size(); ++i) {
            const Columna* col = m_def->columna(m_filtro[i].columna);
            if (!col)
                throw Error("columna desconocida: " + m_filtro[i].columna);
            sql += (i ? " AND " : "") + citaIdentificador(col->nombre) + " " + conMarcador(m_filtro[i].operador);
        }
    }
    sql += ordenSql();
    Sentencia st(m_c, sql);
    // Parameters count from 1, in the order in which the conditions were written into the WHERE.
    if (m_instantanea)
        for (std::size_t i = 0; i < m_filtro.size(); ++i)
            st.liga(static_cast<int>(i + 1), m_filtro[i].valor);
    while (st.paso()) {
        m_filas.push_back(st.entero(0));
        if (m_instantanea) {
            std::vector<Valor> fila;
            // Result column 0 is the rowid, so column i of the definition arrives as i + 1.
            for (std::size_t i = 0; i < m_def->columnas.size(); ++i)
                fila.push_back(st.columna(static_cast<int>(i + 1)));
            m_copia.push_back(std::move(fila));
        }
    }
}

void Recordset::ponIndice(const std::string& indice)
{
    m_orden.clear();
    m_indice.clear();
    if (!indice.empty()) {
        const Indice* ind = m_def->indice(indice);
        if (!ind)
            throw Error("no existe el índice " + indice);
        m_orden = ind->columnas;
        m_indice = ind->nombre;
    }
    cargaFilas();
    // With no rows, position 0 equals the row count, so alFinal is true at once.
    m_pos = 0;
}

void Recordset::ponFiltro(const Criterio& filtro)
{
    // cargaFilas applies the filter to snapshots only, so a table-type set refuses one.
    if (!m_instantanea)
        throw Error("filtro sobre una tabla");
    m_filtro = filtro;
    reconsulta();
}

void Recordset::reconsulta()
{
    cargaFilas();
    m_pos = 0;
}

void Recordset::primero() { m_pos = 0; }
// An empty set gets 0 and not -1, so that it reads as being at the end and not before the
// beginning.
void Recordset::ultimo() { m_pos = m_filas.empty() ? 0 : static_cast<long>(m_filas.size()) - 1; }
// Positions run from -1, before the first row, to the row count, past the last; siguiente and
// anterior stop at those limits. With 3 rows, moving on from 2 gives 3, and further calls stay
// there.
void Recordset::siguiente()
{
    if (m_pos < static_cast<long>(m_filas.size()))
        ++m_pos;
}
void Recordset::anterior()
{
    if (m_pos >= 0)
        --m_pos;
}

std::int64_t Recordset::rowidActual() const
{
    if (m_pos < 0 || m_pos >= static_cast<long>(m_filas.size()))
        throw Error("no hay registro actual");
    return m_filas[static_cast<std::size_t>(m_pos)];
}

// A table-type set may not have a row added since its last load, so it loads once more before
// giving up; a snapshot keeps the rows it copied. A rowid that is still not found leaves the
// position at the end.
void Recordset::posicionaEn(std::int64_t rowid)
{
    auto it = std::find(m_filas.begin(), m_filas.end(), rowid);
    if (it == m_filas.end() && !m_instantanea) {
        cargaFilas();
        it = std::find(m_filas.begin(), m_filas.end(), rowid);
    }
    m_pos = it == m_filas.end() ? static_cast<long>(m_filas.size()) : static_cast<long>(it - m_filas.begin());
}

// Compares the leading index columns with the keys as one row value, ignoring keys beyond the
// index's columns. With numeric columns, keys 5 and 3 and ">=" match (5, 3), (5, 9) and (6, 0),
// but not (5, 2).
bool Recordset::busca(const std::string& comparacion, const std::vector<std::string>& claves)
{
    if (m_orden.empty() || claves.empty())
        throw Error("búsqueda sin índice");
    if (comparacion != "=" && comparacion != ">=")
        throw Error("comparación no válida: " + comparacion);
    const std::size_t n = std::min(claves.size(), m_orden.size());
    std::string izquierda, derecha;
    for (std::size_t i = 0; i < n; ++i) {
        izquierda += (i ? ", " : "") + citaIdentificador(m_orden[i]);
        derecha += (i ? ", ?" : "?");
    }
    std::string sql = "SELECT rowid FROM " + citaIdentificador(m_def->nombre) + " WHERE (" + izquierda + ") " +
                      comparacion + " (" + derecha + ")";
    // A table-type set needs just the first match in index order. A snapshot takes all the
    // matching rowids, because its filter may have left some of them out.
    if (!m_instantanea)
        sql += ordenSql() + " LIMIT 1";
    Sentencia st(m_c, sql);
    for (std::size_t i = 0; i < n; ++i)
        st.liga(static_cast<int>(i + 1), claves[i]);
    if (!m_instantanea) {
        if (!st.paso())
            return false;
        posicionaEn(st.entero(0));
        // posicionaEn goes to the end when the row cannot be found in the list, and the search
        // then counts as failed.
        return !alFinal();
    }
    std::unordered_set<std::int64_t> validas;
    while (st.paso())
        validas.insert(st.entero(0));
    // The snapshot's own order decides which match comes first; without a match the position does
    // not move.
    for (std::size_t i = 0; i < m_filas.size(); ++i) {
        if (validas.count(m_filas[i])) {
            m_pos = static_cast<long>(i);
            return true;
        }
    }
    return false;
}

// The query collects the rowids that match, and the walk over m_filas then picks the nearest in
// the set's order. An empty criterion finds nothing, and a failed search leaves the position as it
// was.
bool Recordset::buscaCriterio(const Criterio& c, bool haciaAtras, bool desdeActual)
{
    if (c.empty())
        return false;
    std::string sql = "SELECT rowid FROM " + citaIdentificador(m_def->nombre) + " WHERE ";
    for (std::size_t i = 0; i < c.size(); ++i) {
        const Columna* col = m_def->columna(c[i].columna);
        if (!col)
            throw Error("columna desconocida: " + c[i].columna);
        sql += (i ? " AND " : "") + citaIdentificador(col->nombre) + " " + conMarcador(c[i].operador);
    }
    Sentencia st(m_c, sql);
    for (std::size_t i = 0; i < c.size(); ++i)
        st.liga(static_cast<int>(i + 1), c[i].valor);
    std::unordered_set<std::int64_t> validas;
    while (st.paso())
        validas.insert(st.entero(0));
    const long n = static_cast<long>(m_filas.size());
    if (!haciaAtras) {
        // The current row is left out, so repeating the search moves on: from row 2 of 5 it tries
        // 3 and 4, or 1 and 0 when going back.
        for (long i = desdeActual ? m_pos + 1 : 0; i < n; ++i)
            if (i >= 0 && validas.count(m_filas[static_cast<std::size_t>(i)])) {
                m_pos = i;
                return true;
            }
    } else {
        for (long i = desdeActual ? m_pos - 1 : n - 1; i >= 0; --i)
            if (i < n && validas.count(m_filas[static_cast<std::size_t>(i)])) {
                m_pos = i;
                return true;
            }
    }
    return false;
}

// A pending value comes before the stored one, and a column not yet set in a new row reads as
// null. During an edit the other columns come from the row being edited, even if the position has
// moved since.
Valor Recordset::valor(const std::string& columna) const
{
    const Columna* col = m_def->columna(columna);
    if (!col)
        throw Error("columna desconocida: " + columna);
    if (m_estado != Estado::Ninguno) {
        auto it = m_pendientes.find(col->nombre);
        if (it != m_pendientes.end())
            return it->second;
        if (m_estado == Estado::Alta)
            return std::monostate{};
    }
    const std::int64_t rowid = m_estado == Estado::Edicion ? m_rowidEdicion : rowidActual();
    // This subtraction relies on `columna` returning a pointer into the definition's own vector;
    // the result indexes both m_copia and m_filaLeida.
    const std::size_t i = static_cast<std::size_t>(col - m_def->columnas.data());
    if (m_instantanea)
        return m_copia[static_cast<std::size_t>(m_pos)][i];
    // The whole row is read at once, so asking for its other columns needs no further query.
    if (m_rowidLeido != rowid) {
        std::string sql = "SELECT ";
        for (std::size_t k = 0; k < m_def->columnas.size(); ++k)
            sql += (k ? ", " : "") + citaIdentificador(m_def->columnas[k].nombre);
        Sentencia st(m_c, sql + " FROM " + citaIdentificador(m_def->nombre) + " WHERE rowid = ?");
        st.liga(1, rowid);
        if (!st.paso())
            throw Error("el registro ya no existe");
        m_filaLeida.clear();
        for (std::size_t k = 0; k < m_def->columnas.size(); ++k)
            m_filaLeida.push_back(st.columna(static_cast<int>(k)));
        m_rowidLeido = rowid;
    }
    return m_filaLeida[i];
}

// The previous lock goes first, so a recordset holds one at most; false means the new one was not
// obtained.
bool Recordset::tomaBloqueo(std::int64_t rowid)
{
    liberaBloqueo();
    m_bloqueo = BloqueoFila::toma(m_c.ruta(), m_def->nombre, rowid);
    return m_bloqueo != nullptr;
}

void Recordset::liberaBloqueo() { m_bloqueo.reset(); }

void Recordset::exigeEscritura() const
{
    if (!m_c.escritura())
        throw ErrorEscritura("la base de datos " + m_c.ruta() + " está abierta sólo para lectura", m_c.ruta());
}

void Recordset::edita()
{
    if (m_instantanea)
        throw Error("el conjunto de registros no admite cambios");
    exigeEscritura();
    const std::int64_t rowid = rowidActual();
    // Asking again for the row being edited keeps its lock and its pending values.
    if (m_estado == Estado::Edicion && m_rowidEdicion == rowid)
        return;
    if (!tomaBloqueo(rowid))
        throw Error("registro bloqueado por otro usuario");
    {
        // The rowid comes from a list loaded earlier, so the row may have been deleted before the
        // lock was taken.
        Sentencia st(m_c, "SELECT 1 FROM " + citaIdentificador(m_def->nombre) + " WHERE rowid = ?");
        st.liga(1, rowid);
        if (!st.paso()) {
            liberaBloqueo();
            throw Error("el registro ya no existe");
        }
    }
    m_pendientes.clear();
    m_rowidEdicion = rowid;
    m_rowidLeido = -1;  // an edit starts from the stored row
    m_estado = Estado::Edicion;
}

// There is no row to lock until actualiza inserts it; an edit in progress is dropped together with
// its lock.
void Recordset::nuevo()
{
    if (m_instantanea)
        throw Error("el conjunto de registros no admite altas");
    exigeEscritura();
    liberaBloqueo();
    m_pendientes.clear();
    m_estado = Estado::Alta;
}

void Recordset::pon(const std::string& columna, const Valor& v)
{
    if (m_estado == Estado::Ninguno)
        throw Error("no hay edición pendiente");
    const Columna* col = m_def->columna(columna);
    if (!col)
        throw Error("columna desconocida: " + columna);
    // Stored under the definition's spelling, which is how valor looks it up; a second value for a
    // column replaces the first.
    m_pendientes[col->nombre] = v;
}

// Writes just the columns given to pon, and afterwards returns to the row that was current, which
// after an insert is not the new one. An exception before the commit completes leaves the pending
// values, the state and the lock in place.
void Recordset::actualiza()
{
    if (m_estado == Estado::Ninguno)
        throw Error("no hay edición pendiente");
    const long posAnterior = m_pos;
    std::int64_t rowidAnterior = -1;
    if (m_pos >= 0 && m_pos < static_cast<long>(m_filas.size()))
        rowidAnterior = m_filas[static_cast<std::size_t>(m_pos)];
    {
        // The block ends the statement and the transaction before the lock is released and the
        // rows are read again.
        Transaccion t(m_c);
        std::vector<const Valor*> valores;
        std::string sql;
        if (m_estado == Estado::Edicion) {
            sql = "UPDATE " + citaIdentificador(m_def->nombre) + " SET ";
            bool primero = true;
            // Names and values are gathered in one pass so that they match by position: with two
            // pending columns the values bind as 1 and 2, and the rowid as 3.
            for (const auto& [nombre, v] : m_pendientes) {
                sql += (primero ? "" : ", ") + citaIdentificador(nombre) + " = ?";
                valores.push_back(&v);
                primero = false;
            }
            sql += " WHERE rowid = ?";
            // With nothing pending the SET list would be empty, so no UPDATE runs and the edit
            // just ends.
            if (!m_pendientes.empty()) {
                Sentencia st(m_c, sql);
                int i = 1;
                for (const Valor* v : valores)
                    st.liga(i++, *v);
                st.liga(i, m_rowidEdicion);
                st.paso();
            }
        } else {
            std::string cols, marcas;
            for (const auto& [nombre, v] : m_pendientes) {
                cols += (cols.empty() ? "" : ", ") + citaIdentificador(nombre);
                marcas += marcas.empty() ? "?" : ", ?";
                valores.push_back(&v);
            }
            // An INSERT cannot have an empty column list, so a new row with nothing set takes the
            // table's defaults.
            sql = m_pendientes.empty()
                      ? "INSERT INTO " + citaIdentificador(m_def->nombre) + " DEFAULT VALUES"
                      : "INSERT INTO " + citaIdentificador(m_def->nombre) + "(" + cols + ") VALUES(" + marcas + ")";
            Sentencia st(m_c, sql);
            int i = 1;
            for (const Valor* v : valores)
                st.liga(i++, *v);
            st.paso();
        }
        t.confirma();
    }
    liberaBloqueo();
    m_pendientes.clear();
    m_estado = Estado::Ninguno;
    recargaTrasEscribir();
    // Looked up by rowid because the write may have changed the row's place in the order. Without
    // a current row the old position is kept, limited to the new count.
    if (rowidAnterior >= 0)
        posicionaEn(rowidAnterior);
    else
        m_pos = std::min(posAnterior, static_cast<long>(m_filas.size()));
}

void Recordset::recargaTrasEscribir()
{
    // The write is stored whatever happens here: rows that cannot be read again at once (another
    // program reads or writes the file for the whole wait) stay as they were until the next read.
    std::vector<std::int64_t> filas = m_filas;
    // cargaFilas empties both lists before it queries, hence the copies; errors other than
    // ErrorEnUso pass to the caller.
    std::vector<std::vector<Valor>> copia = m_copia;
    try {
        cargaFilas();
    } catch (const ErrorEnUso&) {
        m_filas = std::move(filas);
        m_copia = std::move(copia);
    }
}

// Pending values have not reached the table, so forgetting them is enough; without an edit this
// changes nothing.
void Recordset::cancela()
{
    liberaBloqueo();
    m_pendientes.clear();
    m_estado = Estado::Ninguno;
}

void Recordset::borra()
{
    if (m_instantanea)
        throw Error("el conjunto de registros no admite bajas");
    exigeEscritura();
    const std::int64_t rowid = rowidActual();
    // An edit of this same row already holds the lock; for any other row the lock is taken here,
    // replacing the one held.
    const bool propio = m_estado == Estado::Edicion && m_rowidEdicion == rowid;
    if (!propio && !tomaBloqueo(rowid))
        throw Error("registro bloqueado por otro usuario");
    {
        Transaccion t(m_c);
        Sentencia st(m_c, "DELETE FROM " + citaIdentificador(m_def->nombre) + " WHERE rowid = ?");
        st.liga(1, rowid);
        st.paso();
        t.confirma();
    }
    liberaBloqueo();
    m_pendientes.clear();
    m_estado = Estado::Ninguno;
    const long pos = m_pos;
    recargaTrasEscribir();
    // Once reloaded, the same position holds the row that followed: deleting row 2 of 5 stays on
    // 2, while deleting row 4, the last, leaves the position at the end.
    m_pos = std::min(pos, static_cast<long>(m_filas.size()));
}

}  // namespace db
