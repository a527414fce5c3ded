#pragma once

#include <platform/db/recordset.h>

#include <memory>
#include <string>
#include <vector>

class CBaseDatos;

/// Message shown when the database file or its folder does not allow a write (file name as extra text).
constexpr const char* MENSAJE_SIN_ESCRITURA = "ESC0001";
/// MENSAJE_SIN_ESCRITURA for the database `bd`, naming what may not be written: the file, or the side
/// file of it that stands in the way.
void AvisaSinEscritura(CBaseDatos& bd);
/// Question asked when a write found the database file in use by another copy for the whole wait
/// (file name as extra text): Aceptar writes again, Cancelar gives the write up.
constexpr const char* MENSAJE_EN_USO = "ESC0002";

/// Format codes of LeeCampo and GrabaCampo.
constexpr int FORMATO_ENTERO = 1;
constexpr int FORMATO_ENTERO_LARGO = 2;
constexpr int FORMATO_DOBLE = 8;
constexpr int FORMATO_TEXTO_RECORTADO = 99;
constexpr int FORMATO_INDICADOR = 128;
constexpr int FORMATO_TEXTO = 1024;
constexpr int FORMATO_BINARIO = 8192;

/// Criterion value "HACIAATRAS" of NoTermine: loop backwards.
constexpr const char* CRITERIO_HACIA_ATRAS = "HACIAATRAS";

/// Table access over one connection. Texts in caller buffers are Windows-1252.
/// Seeking, moving, reading, writing and committing answer 0 on failure (kept in ultimoFallo and
/// logged); opening a table that does not exist throws db::Error to the caller. An edit conflict asks "WIN046"
/// and retries while the answer is 1; a commit or delete that found the file in use by another copy
/// for the connection's whole wait asks "ESC0002" the same way, and answers 0 when given up.
class CTabla {
public:
    /// Builds the table on `bd`; a non-empty `tabla` opens it at once (mode 0).
    explicit CTabla(CBaseDatos* bd, const std::string& tabla = {});
    ~CTabla();
    CTabla(const CTabla&) = delete;
    CTabla& operator=(const CTabla&) = delete;

    /// Mode 0 table (network), 1 table, 2 read-only snapshot. 1 when open and positioned.
    int Abre(int modo, const std::string& indice, const std::string& tabla, int cierra = 1);
    void Cierra();
    bool EstaAbierta() const { return static_cast<bool>(m_rs); }
    const std::string& nombre() const { return m_nombre; }
    bool esInstantanea() const { return m_rs && m_rs->esInstantanea(); }

    int PonIndice(const std::string& indice);
    int PonIndicePrimero();
    void QuitaOrden();

    int EstaVacia() const;
    int Primero(const std::string& indice);
    int Siguiente(const std::string& indice);
    /// Extra moves used by list dialogs: last row and previous row (0 at the beginning).
    int Ultimo(const std::string& indice);
    int Anterior(const std::string& indice);
    /// Test of a row loop: "" while not at the end, "HACIAATRAS" while not at the beginning, else
    /// "column <sign> 'value'": 1 while the current row's column reads exactly the value, whatever
    /// the sign (every criterion is an equality test).
    int NoTermine(const std::string& criterio);
    long DameNumRegistros() const;

    /// Seek "=" (aPartir 0) or ">=" (1) with `clave` cut into the index's columns by their defined sizes.
    int Busca(const std::string& clave, int aPartir, const std::string& indice, int noUsado = 0);
    int BuscaCriterio(const db::Criterio& criterio, int haciaAtras, int desdeActual);
    int PonFiltro(const db::Criterio& filtro);
    int QuitaFiltro();

    int Edita();
    int Nuevo();
    int Actualiza();
    void CancelaEdicion();
    int Borra(const std::string& clave, int aPartir, const std::string& indice);
    int EnEdicion(const std::string& clave, int aPartir, const std::string& indice);

    int LeeCampo(const std::string& campo, void* destino, int formato, double tamano);
    int GrabaCampo(const std::string& campo, const void* origen, int formato, double tamano);
    int DameLongitudCampo(const std::string& campo);

    /// What the last operation that answered 0 for a database failure met (the failure is also in
    /// the log); empty when none has failed since the table was built or OlvidaFallo.
    const std::string& ultimoFallo() const { return m_fallo; }
    void OlvidaFallo()
    {
        m_fallo.clear();
        m_falloEscritura = false;
    }
    /// True when that failure was a write the file or its folder does not allow; the user has been
    /// told so ("ESC0001"), and no other user is to blame.
    bool falloEscritura() const { return m_falloEscritura; }

    /// Column names of the table, upper-cased, in definition order.
    const std::vector<std::string>& campos() const { return m_campos; }
    CBaseDatos* baseDatos() const { return m_bd; }

private:
    const db::Columna* columna(const std::string& campo) const;
    /// Keeps and logs the failure of `operacion`; a write the database does not allow is also shown.
    /// Answers 0.
    int falla(const std::string& operacion, const db::Error& e);
    /// Whether the user asks to write again after a write found the file in use (asked with
    /// "ESC0002"; without messages, never).
    bool reintentaEnUso();

    CBaseDatos* m_bd;
    std::string m_nombre;
    std::unique_ptr<db::Recordset> m_rs;
    std::vector<std::string> m_campos;
    int m_cierra = 1;
    std::string m_fallo;
    bool m_falloEscritura = false;
};

/// Text form of a stored value, as the table layer compares and measures values.
std::string VarianteATexto(const db::Valor& valor, db::Tipo tipo);
