#pragma once

#include <platform/db/basedatos.h>

#include <memory>
#include <string>

/// A read transaction on a database, held by a connection of this process while the object lives:
/// the engine holds its shared lock on the file throughout, whatever the journal's mode, so a
/// descriptor of the file closed anywhere in the process shows as that lock gone.
class LecturaAbierta {
public:
    explicit LecturaAbierta(const std::string& ruta) : m_conexion(db::Conexion::abreSql(ruta, false))
    {
        m_conexion->ejecuta("BEGIN");
        db::Sentencia(*m_conexion, "SELECT count(*) FROM sqlite_master").paso();
    }
    ~LecturaAbierta() { m_conexion->ejecuta("ROLLBACK"); }
    LecturaAbierta(const LecturaAbierta&) = delete;
    LecturaAbierta& operator=(const LecturaAbierta&) = delete;

private:
    std::unique_ptr<db::Conexion> m_conexion;
};
