#pragma once

#include <portfolio/cesquema.h>
#include <portfolio/cvariante.h>

#include <platform/db/basedatos.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace pradel {

enum class Operador { Igual, Distinto, Menor, MenorIgual, Mayor, MayorIgual };

// One condition of a structured filter: column of the table, operator, bound value.
struct CCriterio {
    std::string columna;
    Operador op = Operador::Igual;
    CVariante valor;
};

// A dynaset over one table of the fixed list: the row id is the bookmark, the filter is a
// list of criteria joined by AND, the sort a list of columns. A row's stored values are read
// when it is first read after a move, so a move shows what others wrote. Edits and additions are kept
// in memory until Actualiza writes the row in one short transaction (or inside the
// connection's open transaction). Database failures throw db::Error (CErrorBD for the
// layer's own).
class CRecordset {
public:
    CRecordset(db::Conexion& bd, const std::string& tabla);
    virtual ~CRecordset() = default;

    const CTablaEsquema& Tabla() const { return *m_tabla; }
    db::Conexion& BaseDatos() const { return m_bd; }

    // A value of a column of that type to and from a statement: texts are Windows-1252 here and
    // UTF-8 in the file, dates ISO text. Liga throws CErrorBD for a date column given no date.
    static void Liga(db::Sentencia& s, int indice, const CVariante& valor, TipoColumna tipo);  // index from 1
    static void LigaTexto(db::Sentencia& s, int indice, const std::string& texto1252);
    static CVariante Lee(const db::Sentencia& s, int columna, TipoColumna tipo);  // column from 0

    void PonFiltro(std::vector<CCriterio> filtro);
    void PonOrden(std::vector<std::string> columnas);
    const std::vector<CCriterio>& Filtro() const { return m_filtro; }

    void Abre();
    void Requery();
    void Cierra();
    bool EstaAbierto() const { return m_abierto; }

    bool EsVacio() const { return m_marcas.empty(); }
    bool EsEOF() const { return m_pos >= static_cast<long>(m_marcas.size()); }
    bool EsBOF() const { return m_pos < 0; }
    bool HayFila() const { return m_abierto && !EsEOF() && !EsBOF(); }
    long Cuenta() const { return static_cast<long>(m_marcas.size()); }
    long Posicion() const { return m_pos; }

    void MuevePrimero();
    void MueveUltimo();
    void MueveSiguiente();
    void MueveAnterior();
    void MueveFinal();  // past the last row: the place of a new row

    std::optional<int64_t> Marca() const;
    // False when the bookmark is not one of the set's rows.
    bool VeAMarca(int64_t marca);

    CVariante LeeCampo(int indice);
    CVariante LeeCampo(const std::string& columna);

    void Edita();
    void Nuevo();
    void PonCampo(int indice, const CVariante& valor);
    void PonCampo(const std::string& columna, const CVariante& valor);
    // Writes the pending row; an added row joins the set at the end.
    void Actualiza();
    void Cancela();
    void Borra();
    bool EstaEditando() const { return m_modo == Modo::Edicion; }
    bool EstaAnadiendo() const { return m_modo == Modo::Adicion; }
    std::optional<int64_t> UltimaModificada() const { return m_ultima; }

    // While on, the rows' stored values are read all at once (at the first read, and by each requery) and
    // served from memory until a write through the set; the caller holds a read transaction
    // meanwhile, so that they stay what the file holds.
    void AgrupaLecturas(bool agrupa);

protected:
    int Indice(const std::string& columna) const;

private:
    enum class Modo { Ninguno, Edicion, Adicion };

    void Coloca(long pos);
    void IndexaMarcas();
    const std::vector<CVariante>& FilaActual();
    std::string Consulta(const std::string& columnas) const;
    void LigaFiltro(db::Sentencia& s) const;
    // Reads the values of every row; with `nuevoOrden` the set's rows and order too.
    void LeeFilas(bool nuevoOrden);

    db::Conexion& m_bd;
    const CTablaEsquema* m_tabla;
    std::vector<CCriterio> m_filtro;
    std::vector<std::string> m_orden;
    bool m_abierto = false;
    std::vector<int64_t> m_marcas;
    std::unordered_map<int64_t, long> m_posiciones;  // bookmark -> position
    long m_pos = -1;
    // The current row's stored values, read once after each move.
    std::unique_ptr<db::Sentencia> m_lectura;
    std::optional<int64_t> m_filaLeida;
    std::vector<CVariante> m_valores;
    // The stored values of every row by position, while reads are grouped.
    bool m_agrupada = false;
    bool m_leerFilas = false;
    std::vector<std::vector<CVariante>> m_filas;
    Modo m_modo = Modo::Ninguno;
    std::map<int, CVariante> m_pendientes;
    std::optional<int64_t> m_ultima;
};

}  // namespace pradel
