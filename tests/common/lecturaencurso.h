#pragma once

#include <platform/db/basedatos.h>

#include <memory>
#include <string>

/// A read in progress on a connection while it lives: a statement stopped on its first row, as a
/// program's read is while it walks rows. Meanwhile the engine holds its shared lock on the file,
/// and nothing else of the process may open the file (closing that descriptor would drop the lock).
class LecturaEnCurso {
public:
    explicit LecturaEnCurso(const db::Conexion& c) : m_sentencia(c, "SELECT name FROM sqlite_master")
    {
        m_enCurso = m_sentencia.paso();
    }
    /// True when the statement stopped on a row (the file has at least one table).
    bool enCurso() const { return m_enCurso; }

private:
    db::Sentencia m_sentencia;
    bool m_enCurso = false;
};

/// A read in progress on a connection of its own to the database at `ruta`, while it lives.
class LecturaAbierta {
public:
    explicit LecturaAbierta(const std::string& ruta)
        : m_conexion(db::Conexion::abreSql(ruta, false)), m_lectura(*m_conexion)
    {}

private:
    std::unique_ptr<db::Conexion> m_conexion;
    LecturaEnCurso m_lectura;
};
