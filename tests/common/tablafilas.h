#pragma once

#include <platform/db/basedatos.h>

#include <string>

// The table of one text column, Filas(nombre), that the database tests write and count.

/// Adds row `nombre` to Filas in a transaction of its own.
inline void anadeFila(db::Conexion& c, const std::string& nombre)
{
    db::Transaccion t(c);
    db::Sentencia s(c, "INSERT INTO Filas(nombre) VALUES(?)");
    s.liga(1, nombre);
    s.ejecuta();
    t.confirma();
}

/// The rows of Filas; -1 when they cannot be counted.
inline long cuentaFilas(db::Conexion& c)
{
    db::Sentencia s(c, "SELECT count(*) FROM Filas");
    return s.paso() ? static_cast<long>(s.entero(0)) : -1;
}
