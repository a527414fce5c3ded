/*
 * Gives a cursor over one table of the schema. Requery runs the filter and order once and keeps
 * the rowids found as marks; moving only changes a position in that list, and values are read when
 * a field is asked for, either row by row or all at once while reads are grouped. Edita or Nuevo
 * opens a change, PonCampo collects values in memory, and Actualiza writes them or Cancela forgets
 * them. Marks, their position index and the cached values must change together, so each operation
 * that alters the set renews or drops the others.
 */
#include <portfolio/crecordset.h>

#include <portfolio/cerrorbd.h>

#include <platform/base/cp1252.h>

#include <algorithm>
#include <cstdlib>

namespace pradel {

namespace {

const char* TextoOperador(Operador op)
{
    switch (op) {
        case Operador::Igual:
            return " = ";
        case Operador::Distinto:
            return " <> ";
        case Operador::Menor:
            return " < ";
        case Operador::MenorIgual:
            return " <= ";
        case Operador::Mayor:
            return " > ";
        case Operador::MayorIgual:
            return " >= ";
    }
    return " = ";
}

// Nothing is escaped: the names come from the schema list, and none of them holds a quote.
std::string Cita(const std::string& nombre) { return "\"" + nombre + "\""; }

}  // namespace

CRecordset::CRecordset(db::Conexion& bd, const std::string& tabla) : m_bd(bd), m_tabla(CEsquema::Busca(tabla))
{
    if (!m_tabla)
        throw CErrorBD("Tabla desconocida: " + tabla);
}

void CRecordset::Liga(db::Sentencia& s, int i, const CVariante& v, TipoColumna tipo)
{
    // Missing values are bound as NULL. In a filter this means that "= ?" matches no row, not even
    // one whose column is null, as SQL comparisons with NULL are not true.
    if (v.EsNulo() || v.EsVacio()) {
        s.liga(i, db::Valor{});
        return;
    }
    switch (tipo) {
        case TipoColumna::Texto:
            s.liga(i, cp1252::aUtf8(v.Tipo() == TipoVariante::Cadena ? v.ComoCadena() : VariantToText(v)));
            return;
        case TipoColumna::Fecha:
            // Unlike numbers and texts, a date is not converted from other types, so a text that
            // looks like a date is refused here.
            if (v.Tipo() != TipoVariante::Fecha)
                throw CErrorBD("Valor de fecha no válido.");
            s.liga(i, IsoDeFecha(v.ComoFecha()));
            return;
        case TipoColumna::Real:
            s.liga(i, v.Real());
            return;
        case TipoColumna::Booleano:
            s.liga(i, std::int64_t{v.ComoBooleano() ? 1 : 0});
            return;
        case TipoColumna::Largo:
        case TipoColumna::Entero16:
            // Text is read up to its first non-digit: "12abc" is bound as 12 and "abc" as 0.
            s.liga(i, v.Tipo() == TipoVariante::Cadena ? std::int64_t{std::atoll(v.ComoCadena().c_str())} : v.Entero());
            return;
    }
}

void CRecordset::LigaTexto(db::Sentencia& s, int i, const std::string& texto1252)
{
    Liga(s, i, CVariante::Cadena(texto1252), TipoColumna::Texto);
}

CVariante CRecordset::Lee(const db::Sentencia& s, int c, TipoColumna tipo)
{
    if (s.esNula(c))
        return CVariante::Nulo();
    switch (tipo) {
        case TipoColumna::Texto:
            return CVariante::Cadena(cp1252::desdeUtf8(s.texto(c)));
        case TipoColumna::Fecha: {
            CFecha f;
            // A stored text that cannot be read as a date is given as null, so one bad row does
            // not stop a whole grid from being read.
            if (!FechaDeIso(s.texto(c), f))
                return CVariante::Nulo();
            return CVariante::Fecha(f);
        }
        case TipoColumna::Real:
            return CVariante::R8(s.real(c));
        case TipoColumna::Booleano:
            return CVariante::Booleano(s.entero(c) != 0);
        case TipoColumna::Entero16:
            return CVariante::I2(static_cast<int>(s.entero(c)));
        case TipoColumna::Largo:
            return CVariante::I4(static_cast<int32_t>(s.entero(c)));
    }
    return CVariante::Nulo();
}

// The gate for column names: filter, order and field access by name pass through it, so an unknown
// name throws before it can reach any SQL.
int CRecordset::Indice(const std::string& columna) const
{
    int i = CEsquema::IndiceColumna(*m_tabla, columna);
    if (i < 0)
        throw CErrorBD("Columna desconocida: " + columna);
    return i;
}

void CRecordset::PonFiltro(std::vector<CCriterio> filtro)
{
    // The check comes before the assignment, so a bad column leaves the earlier filter in place.
    // The new filter takes effect at the next Requery.
    for (const CCriterio& c : filtro)
        Indice(c.columna);
    m_filtro = std::move(filtro);
}

void CRecordset::PonOrden(std::vector<std::string> columnas)
{
    // rowid is no listed column but may be ordered by, so it skips the check.
    for (const std::string& c : columnas)
        if (c != "rowid")
            Indice(c);
    m_orden = std::move(columnas);
}

void CRecordset::Abre() { Requery(); }

// A filter on IdTitular and an order by Fecha give: SELECT rowid FROM "Operaciones" WHERE
// "IdTitular" = ? ORDER BY "Fecha", rowid. The closing rowid settles ties, so equal dates come in
// the same order each time.
std::string CRecordset::Consulta(const std::string& columnas) const
{
    std::string sql = "SELECT " + columnas + " FROM " + Cita(m_tabla->nombre);
    for (size_t i = 0; i < m_filtro.size(); ++i)
        sql += (i ? " AND " : " WHERE ") + Cita(m_filtro[i].columna) + TextoOperador(m_filtro[i].op) + "?";
    sql += " ORDER BY ";
    for (const std::string& c : m_orden)
        sql += (c == "rowid" ? c : Cita(c)) + ", ";
    return sql + "rowid";
}

void CRecordset::LigaFiltro(db::Sentencia& s) const
{
    // Parameters are numbered from 1 in the order in which Consulta wrote the criteria; both must
    // walk m_filtro the same way. The column's type, not the value's, decides the binding.
    for (size_t i = 0; i < m_filtro.size(); ++i)
        Liga(s, static_cast<int>(i + 1), m_filtro[i].valor, m_tabla->columnas[Indice(m_filtro[i].columna)].tipo);
}

void CRecordset::Requery()
{
    // An edit in progress is dropped without being written.
    m_modo = Modo::Ninguno;
    m_pendientes.clear();
    m_filas.clear();
    m_leerFilas = false;
    if (m_agrupada) {
        LeeFilas(true);
    } else {
        db::Sentencia s(m_bd, Consulta("rowid"));
        LigaFiltro(s);
        // Collected apart and moved in at the end, so an error halfway through leaves the earlier
        // marks whole.
        std::vector<int64_t> marcas;
        while (s.paso())
            marcas.push_back(s.entero(0));
        m_marcas = std::move(marcas);
    }
    IndexaMarcas();
    m_abierto = true;
    // In an empty set position 0 equals the number of rows, which is the same place MueveFinal
    // goes to.
    Coloca(0);
}

// Reads every value of the set with one query. With nuevoOrden the result becomes the set; without
// it the values are fitted to the marks already held. m_filas must be empty on entry, as the
// second case appends to it.
void CRecordset::LeeFilas(bool nuevoOrden)
{
    const auto& cols = m_tabla->columnas;
    std::string columnas = "rowid";
    for (const auto& c : cols)
        columnas += ", " + Cita(c.nombre);
    db::Sentencia s(m_bd, Consulta(columnas));
    LigaFiltro(s);
    std::vector<int64_t> marcas;
    std::vector<std::vector<CVariante>> filas;
    while (s.paso()) {
        marcas.push_back(s.entero(0));
        std::vector<CVariante>& fila = filas.emplace_back();
        fila.reserve(cols.size());
        // Column 0 of the result is the rowid, so schema column i is at i + 1.
        for (size_t i = 0; i < cols.size(); ++i)
            fila.push_back(Lee(s, static_cast<int>(i + 1), cols[i].tipo));
    }
    if (nuevoOrden) {
        m_marcas = std::move(marcas);
        m_filas = std::move(filas);
        return;
    }
    // The set keeps its rows and their order; a row that has gone leaves the values unread.
    std::unordered_map<int64_t, size_t> donde;
    donde.reserve(marcas.size());
    for (size_t i = 0; i < marcas.size(); ++i)
        donde.emplace(marcas[i], i);
    m_filas.reserve(m_marcas.size());
    for (int64_t marca : m_marcas) {
        auto it = donde.find(marca);
        if (it == donde.end()) {
            // All or nothing: FilaActual takes m_filas as usable only when it has one row per
            // mark. Left empty, it makes reads go row by row.
            m_filas.clear();
            return;
        }
        m_filas.push_back(std::move(filas[it->second]));
    }
}

void CRecordset::AgrupaLecturas(bool agrupa)
{
    m_agrupada = agrupa;
    m_filas.clear();
    // Read at the first use, unless a requery comes first.
    m_leerFilas = agrupa;
}

// Must run after any change that shifts marks, or VeAMarca would go to the wrong row.
void CRecordset::IndexaMarcas()
{
    m_posiciones.clear();
    m_posiciones.reserve(m_marcas.size());
    for (size_t i = 0; i < m_marcas.size(); ++i)
        m_posiciones.emplace(m_marcas[i], static_cast<long>(i));
}

void CRecordset::Coloca(long pos)
{
    m_pos = pos;
    // Forgetting the row read makes each move fetch fresh values, even a move to the same
    // position.
    m_filaLeida.reset();
}

void CRecordset::Cierra()
{
    m_abierto = false;
    m_marcas.clear();
    m_filas.clear();
    m_posiciones.clear();
    Coloca(-1);
    m_modo = Modo::Ninguno;
    m_pendientes.clear();
}

void CRecordset::MuevePrimero() { Coloca(0); }

// Without the test for an empty set the position would be -1 rather than 0.
void CRecordset::MueveUltimo() { Coloca(m_marcas.empty() ? 0 : static_cast<long>(m_marcas.size()) - 1); }

void CRecordset::MueveSiguiente()
{
    // The cursor may step one place past the last row and stops there.
    if (!EsEOF())
        Coloca(m_pos + 1);
}

void CRecordset::MueveAnterior()
{
    if (!EsBOF())
        Coloca(m_pos - 1);
}

void CRecordset::MueveFinal() { Coloca(static_cast<long>(m_marcas.size())); }

std::optional<int64_t> CRecordset::Marca() const
{
    if (!HayFila())
        return std::nullopt;
    return m_marcas[m_pos];
}

// Finds only rows of this set; when the mark is not among them the cursor stays where it was.
bool CRecordset::VeAMarca(int64_t marca)
{
    auto it = m_posiciones.find(marca);
    if (it == m_posiciones.end())
        return false;
    Coloca(it->second);
    return true;
}

CVariante CRecordset::LeeCampo(int indice)
{
    if (indice < 0 || indice >= static_cast<int>(m_tabla->columnas.size()))
        throw CErrorBD("Campo fuera de rango.");
    if (m_modo != Modo::Ninguno) {
        // Values set but not yet written win over the stored ones, so whoever reads during an edit
        // sees the edit.
        auto it = m_pendientes.find(indice);
        if (it != m_pendientes.end())
            return it->second;
        // A row being added has no stored values yet; without this the fields not set would show
        // those of the row under the cursor.
        if (m_modo == Modo::Adicion)
            return CVariante::Nulo();
    }
    return FilaActual()[static_cast<size_t>(indice)];
}

const std::vector<CVariante>& CRecordset::FilaActual()
{
    if (!HayFila())
        throw CErrorBD("No hay registro actual.");
    if (m_leerFilas) {
        // Lowered before the reading, so the grouped read is tried once and not again for each
        // field if it fails.
        m_leerFilas = false;
        LeeFilas(false);
    }
    if (m_filas.size() == m_marcas.size())
        return m_filas[static_cast<size_t>(m_pos)];
    const int64_t marca = m_marcas[m_pos];
    if (m_filaLeida == marca)
        return m_valores;
    const auto& cols = m_tabla->columnas;
    // Prepared at the first use and kept, since the table and its columns stay the same for the
    // life of the object.
    if (!m_lectura) {
        std::string sql = "SELECT ";
        for (size_t i = 0; i < cols.size(); ++i)
            sql += (i ? ", " : "") + Cita(cols[i].nombre);
        m_lectura = std::make_unique<db::Sentencia>(m_bd, sql + " FROM " + Cita(m_tabla->nombre) + " WHERE rowid = ?");
    }
    // Reset before binding because SQLite refuses to bind to a statement still in progress, as it
    // may be if an earlier read ended in an exception.
    m_lectura->reinicia();
    m_lectura->liga(1, marca);
    if (!m_lectura->paso())
        throw CErrorBD("El registro ha sido borrado por otro usuario.");
    m_valores.clear();
    for (size_t i = 0; i < cols.size(); ++i)
        m_valores.push_back(Lee(*m_lectura, static_cast<int>(i), cols[i].tipo));
    // Reset once the values are copied, so that the unfinished SELECT does not go on holding its
    // read lock on the file.
    m_lectura->reinicia();
    m_filaLeida = marca;
    return m_valores;
}

CVariante CRecordset::LeeCampo(const std::string& columna) { return LeeCampo(Indice(columna)); }

void CRecordset::Edita()
{
    if (!HayFila())
        throw CErrorBD("No hay registro actual.");
    m_modo = Modo::Edicion;
    m_pendientes.clear();
}

void CRecordset::Nuevo()
{
    if (!m_abierto)
        throw CErrorBD("El conjunto de registros no está abierto.");
    // The cursor does not move, so Cancela leaves the user on the row that was current before.
    m_modo = Modo::Adicion;
    m_pendientes.clear();
}

void CRecordset::PonCampo(int indice, const CVariante& valor)
{
    if (m_modo == Modo::Ninguno)
        throw CErrorBD("Actualización sin edición ni adición.");
    if (indice < 0 || indice >= static_cast<int>(m_tabla->columnas.size()))
        throw CErrorBD("Campo fuera de rango.");
    m_pendientes[indice] = valor;
}

void CRecordset::PonCampo(const std::string& columna, const CVariante& valor) { PonCampo(Indice(columna), valor); }

void CRecordset::Actualiza()
{
    if (m_modo == Modo::Ninguno)
        throw CErrorBD("Actualización sin edición ni adición.");
    std::optional<db::Transaccion> propia;
    // Opens a transaction of its own only when none is open; otherwise the write belongs to the
    // caller's and is settled with it.
    if (!m_bd.enTransaccion())
        propia.emplace(m_bd);
    const auto& cols = m_tabla->columnas;
    if (m_modo == Modo::Adicion) {
        std::string nombres, huecos;
        // The names here and the values bound below come from walking the same unchanged map,
        // which is what pairs each value with its column.
        for (const auto& [i, v] : m_pendientes) {
            nombres += (nombres.empty() ? "" : ", ") + Cita(cols[i].nombre);
            huecos += huecos.empty() ? "?" : ", ?";
        }
        std::string sql = "INSERT INTO " + Cita(m_tabla->nombre) +
                          (nombres.empty() ? " DEFAULT VALUES" : " (" + nombres + ") VALUES (" + huecos + ")");
        db::Sentencia s(m_bd, sql);
        int n = 1;
        for (const auto& [i, v] : m_pendientes)
            Liga(s, n++, v, cols[i].tipo);
        s.ejecuta();
        int64_t id = m_bd.ultimaFila();
        if (propia)
            propia->confirma();
        // The new row goes to the end whatever the order or filter says, and takes its proper
        // place, or drops out, at the next Requery. The cursor is not moved to it; m_ultima holds
        // its mark.
        m_marcas.push_back(id);
        m_posiciones[id] = static_cast<long>(m_marcas.size()) - 1;
        m_ultima = id;
    } else {
        // The row written is the one under the cursor now, not the one at the time of Edita, so
        // the cursor must not be moved in between.
        int64_t marca = m_marcas[m_pos];
        if (!m_pendientes.empty()) {
            std::string sql = "UPDATE " + Cita(m_tabla->nombre) + " SET ";
            bool primero = true;
            for (const auto& [i, v] : m_pendientes) {
                sql += (primero ? "" : ", ") + Cita(cols[i].nombre) + " = ?";
                primero = false;
            }
            sql += " WHERE rowid = ?";
            db::Sentencia s(m_bd, sql);
            int n = 1;
            for (const auto& [i, v] : m_pendientes)
                Liga(s, n++, v, cols[i].tipo);
            s.liga(n, marca);
            s.ejecuta();
            // No row changed means the mark no longer exists. The exception leaves the mode and
            // the pending values as they were, so the caller must call Cancela or try again.
            if (m_bd.cambios() == 0)
                throw CErrorBD("El registro ha sido borrado por otro usuario.");
        }
        if (propia)
            propia->confirma();
        m_ultima = marca;
    }
    m_filaLeida.reset();
    // From here on, values are read row by row until the next Requery or AgrupaLecturas.
    m_filas.clear();
    m_modo = Modo::Ninguno;
    m_pendientes.clear();
}

void CRecordset::Cancela()
{
    m_modo = Modo::Ninguno;
    m_pendientes.clear();
}

void CRecordset::Borra()
{
    if (!HayFila())
        throw CErrorBD("No hay registro actual.");
    db::Sentencia s(m_bd, "DELETE FROM " + Cita(m_tabla->nombre) + " WHERE rowid = ?");
    s.liga(1, m_marcas[m_pos]);
    s.ejecuta();
    // The following marks move down one, so the cursor now stands on the next row: deleting
    // position 2 of 5 leaves it on the old position 3. After deleting the last row the position
    // equals the number of rows.
    m_marcas.erase(m_marcas.begin() + m_pos);
    IndexaMarcas();
    m_filaLeida.reset();
    m_filas.clear();
    m_modo = Modo::Ninguno;
    m_pendientes.clear();
}

}  // namespace pradel
