#pragma once

#include <portfolio/cesquema.h>
#include <portfolio/cvariante.h>

#include <cstdint>
#include <string>

struct sqlite3_stmt;

namespace pradel {

class CBaseDatos;

// One prepared statement of fixed SQL text; values are always bound.
class CSentencia {
public:
    CSentencia(CBaseDatos& bd, const std::string& sql);
    ~CSentencia();
    CSentencia(const CSentencia&) = delete;
    CSentencia& operator=(const CSentencia&) = delete;

    void Liga(int indice, const CVariante& valor, TipoColumna tipo);  // index from 1
    void LigaTexto(int indice, const std::string& texto1252);
    void LigaEntero(int indice, int64_t valor);
    bool Paso();     // true while a row is ready
    void Ejecuta();  // runs to completion
    void Reinicia();
    CVariante Lee(int columna, TipoColumna tipo) const;  // column from 0
    int64_t LeeEntero(int columna) const;

private:
    CBaseDatos& m_bd;
    sqlite3_stmt* m_sentencia = nullptr;
};

}  // namespace pradel
