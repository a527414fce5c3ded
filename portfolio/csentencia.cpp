/*
 * Runs one SQLite statement from preparation to finalization. Values are bound from index 1, Paso
 * or Ejecuta steps the statement, and Lee or LeeEntero read the current row from column 0.
 * Reinicia makes it ready for new values. Text is Windows-1252 on the caller's side and UTF-8 in
 * the database. SQLite errors from preparing, binding and stepping go to Falla of the database
 * object, which must outlive the statement.
 */
#include <portfolio/csentencia.h>

#include <portfolio/cbasedatos.h>
#include <portfolio/cerrorbd.h>
#include <portfolio/texto1252.h>

#include <sqlite3.h>

#include <cstdlib>

namespace pradel {

CSentencia::CSentencia(CBaseDatos& bd, const std::string& sql) : m_bd(bd)
{
    if (!bd.Manejador())
        bd.Falla("");
    if (sqlite3_prepare_v2(bd.Manejador(), sql.c_str(), -1, &m_sentencia, nullptr) != SQLITE_OK)
        bd.Falla("");
}

CSentencia::~CSentencia() { sqlite3_finalize(m_sentencia); }

void CSentencia::Liga(int i, const CVariante& v, TipoColumna tipo)
{
    int rc = SQLITE_OK;
    // Empty and null variants both become SQL NULL, whatever the column type.
    if (v.EsNulo() || v.EsVacio()) {
        rc = sqlite3_bind_null(m_sentencia, i);
    } else {
        switch (tipo) {
            case TipoColumna::Texto: {
                std::string s = v.Tipo() == TipoVariante::Cadena ? v.ComoCadena() : VariantToText(v);
                std::string u = Utf8De1252(s);
                // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because u is
                // destroyed before the statement is stepped.
                rc = sqlite3_bind_text(m_sentencia, i, u.c_str(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
                break;
            }
            case TipoColumna::Fecha: {
                // Only a date variant is accepted; a string already in ISO form is rejected too.
                if (v.Tipo() != TipoVariante::Fecha)
                    throw CErrorBD("Valor de fecha no válido.");
                std::string s = IsoDeFecha(v.ComoFecha());
                rc = sqlite3_bind_text(m_sentencia, i, s.c_str(), -1, SQLITE_TRANSIENT);
                break;
            }
            case TipoColumna::Real:
                rc = sqlite3_bind_double(m_sentencia, i, v.Real());
                break;
            case TipoColumna::Booleano:
                // True is stored as 1, although CVariante holds it as -1; Lee accepts any non-zero
                // number as true.
                rc = sqlite3_bind_int(m_sentencia, i, v.ComoBooleano() ? 1 : 0);
                break;
            case TipoColumna::Largo:
            case TipoColumna::Entero16:
                // Entero() would give 0 for a string, so its digits are parsed here: "12" binds
                // 12, and text without a leading number binds 0.
                if (v.Tipo() == TipoVariante::Cadena)
                    rc = sqlite3_bind_int64(m_sentencia, i, std::atoll(v.ComoCadena().c_str()));
                else
                    rc = sqlite3_bind_int64(m_sentencia, i, v.Entero());
                break;
        }
    }
    if (rc != SQLITE_OK)
        m_bd.Falla("");
}

void CSentencia::LigaTexto(int i, const std::string& texto1252)
{
    Liga(i, CVariante::Cadena(texto1252), TipoColumna::Texto);
}

void CSentencia::LigaEntero(int i, int64_t valor)
{
    if (sqlite3_bind_int64(m_sentencia, i, valor) != SQLITE_OK)
        m_bd.Falla("");
}

bool CSentencia::Paso()
{
    int rc = sqlite3_step(m_sentencia);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Falla must not return, as no result follows it.
    m_bd.Falla("");
}

void CSentencia::Ejecuta()
{
    while (Paso()) {}
}

void CSentencia::Reinicia()
{
    // A stepped statement must be reset before it can be bound again. Resetting keeps the old
    // values, so they are cleared separately, and a parameter not bound afterwards is NULL.
    sqlite3_reset(m_sentencia);
    sqlite3_clear_bindings(m_sentencia);
}

int64_t CSentencia::LeeEntero(int c) const { return sqlite3_column_int64(m_sentencia, c); }

CVariante CSentencia::Lee(int c, TipoColumna tipo) const
{
    if (sqlite3_column_type(m_sentencia, c) == SQLITE_NULL)
        return CVariante::Nulo();
    switch (tipo) {
        case TipoColumna::Texto: {
            // The text is fetched before its byte count, so that the count refers to the UTF-8
            // form.
            const unsigned char* t = sqlite3_column_text(m_sentencia, c);
            int n = sqlite3_column_bytes(m_sentencia, c);
            return CVariante::Cadena(De1252Utf8(std::string_view(reinterpret_cast<const char*>(t), n)));
        }
        case TipoColumna::Fecha: {
            const unsigned char* t = sqlite3_column_text(m_sentencia, c);
            CFecha f;
            // Stored text that is not an ISO date reads as null, not as an error.
            if (!FechaDeIso(reinterpret_cast<const char*>(t), f))
                return CVariante::Nulo();
            return CVariante::Fecha(f);
        }
        case TipoColumna::Real:
            return CVariante::R8(sqlite3_column_double(m_sentencia, c));
        case TipoColumna::Booleano:
            return CVariante::Booleano(sqlite3_column_int64(m_sentencia, c) != 0);
        case TipoColumna::Entero16:
            return CVariante::I2(static_cast<int>(sqlite3_column_int64(m_sentencia, c)));
        case TipoColumna::Largo:
            return CVariante::I4(static_cast<int32_t>(sqlite3_column_int64(m_sentencia, c)));
    }
    return CVariante::Nulo();
}

}  // namespace pradel
