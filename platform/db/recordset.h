#pragma once

#include <platform/db/basedatos.h>
#include <platform/db/bloqueofila.h>

#include <map>

namespace db {

/// One condition of a structured criterion; conditions of a criterion are joined by AND.
struct Condicion {
    std::string columna;
    std::string operador;  ///< "=", "<>", "<", ">", "<=", ">=", "LIKE" (the value a pattern, see EscapaPatron)
    Valor valor;
};
using Criterio = std::vector<Condicion>;

/// `texto` as a literal inside a "LIKE" pattern: '%', '_' and '\\' escaped.
std::string EscapaPatron(const std::string& texto);

enum class Estado { Ninguno, Edicion, Alta };

/// Rows of one table, in the order of an index (table-type) or a sorted, filtered copy (snapshot).
/// A table-type recordset reads rows live; a pending edit holds a row lock that other processes
/// (and other recordsets) see until the edit is committed, cancelled or the holder closes or dies.
class Recordset {
public:
    /// Opens the rows of `tabla` in the order of index `indice` ("" for no order).
    Recordset(Conexion& c, const std::string& tabla, bool instantanea, const std::string& indice = {});
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    const DefTabla& definicion() const { return *m_def; }
    bool esInstantanea() const { return m_instantanea; }

    /// Current index (table-type) or sort by an index's columns (snapshot); "" removes the order.
    void ponIndice(const std::string& indice);
    const std::string& indice() const { return m_indice; }
    /// Snapshot only: filter and requery.
    void ponFiltro(const Criterio& filtro);
    void reconsulta();

    bool alPrincipio() const { return m_pos < 0; }
    bool alFinal() const { return m_pos >= static_cast<long>(m_filas.size()); }
    bool vacio() const { return m_filas.empty(); }
    long cuenta() const { return static_cast<long>(m_filas.size()); }
    void primero();
    void ultimo();
    void siguiente();
    void anterior();

    /// Seek in the current index: "=" or ">=" over the first key values given. True when positioned on a row.
    bool busca(const std::string& comparacion, const std::vector<std::string>& claves);
    /// Snapshot: first/last/next/previous row matching the criterion.
    bool buscaCriterio(const Criterio& c, bool haciaAtras, bool desdeActual);

    /// Value of a column of the current row (or of the pending edit). Throws db::Error without a current row.
    Valor valor(const std::string& columna) const;

    Estado estado() const { return m_estado; }
    /// Starts editing the current row and locks it. Throws db::Error when another holder has it locked.
    void edita();
    void nuevo();
    void pon(const std::string& columna, const Valor& v);
    /// Commits the pending edit or new row in one short transaction; the lock ends. Throws db::Error.
    void actualiza();
    void cancela();
    /// Deletes the current row. Throws db::Error.
    void borra();

private:
    void cargaFilas();
    /// Reads the rows again after a stored write, keeping those it had when the file is in use.
    void recargaTrasEscribir();
    std::int64_t rowidActual() const;
    void posicionaEn(std::int64_t rowid);
    std::string ordenSql() const;
    void liberaBloqueo();
    bool tomaBloqueo(std::int64_t rowid);
    /// Throws db::ErrorEscritura on a connection opened for reading only.
    void exigeEscritura() const;

    Conexion& m_c;
    const DefTabla* m_def;
    bool m_instantanea;
    std::string m_indice;
    std::vector<std::string> m_orden;
    Criterio m_filtro;
    std::vector<std::int64_t> m_filas;
    std::vector<std::vector<Valor>> m_copia;  // snapshot rows, column order of the definition
    long m_pos = -1;
    Estado m_estado = Estado::Ninguno;
    std::map<std::string, Valor> m_pendientes;
    // Table-type: the current row's stored values, read once per row.
    mutable std::int64_t m_rowidLeido = -1;
    mutable std::vector<Valor> m_filaLeida;
    std::int64_t m_rowidEdicion = 0;
    std::unique_ptr<BloqueoFila> m_bloqueo;
};

}  // namespace db
