#pragma once

#include <platform/base/registro.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class CMensajeDlg;

namespace db {
class Conexion;
}

/// One open database: the shared, writable network connection ("red") or the
/// read-only local one ("local"). Errors become a false result and an entry in the log; nothing is
/// shown here.
class CBaseDatos {
public:
    /// Milliseconds a read or write waits for the file in use elsewhere, for each unit of the wait count.
    static constexpr int kMsPorEspera = 1000;

    CBaseDatos();
    ~CBaseDatos();
    CBaseDatos(const CBaseDatos&) = delete;
    CBaseDatos& operator=(const CBaseDatos&) = delete;

    /// Opens `fichero` in network mode (`red` 1: shared, writable) or local mode (read-only).
    /// `espera` is kept in network mode (1 in local mode); `texto` is ignored; `conexion` is the
    /// connect string (";PWD=..."), accepted for compatibility: the files carry no password.
    /// In network mode a file that may not be written (the file, its folder or a side file of it)
    /// opens read-only, and every write is then refused as such. While another program reorganises
    /// the file it waits for it, up to ten seconds. A read or write that finds the file in use by
    /// another copy waits up to `espera` seconds (kMsPorEspera each). 1 when the database is open, 0
    /// otherwise.
    int Abre(const std::string& fichero, int red, int espera, const std::string& texto, const std::string& conexion);
    /// The same, waiting up to `esperaMs` for a reorganisation elsewhere.
    int Abre(const std::string& fichero, int red, int espera, const std::string& texto, const std::string& conexion,
             int esperaMs);
    /// Whether the last Abre failed because another program was reorganising the file: it opens
    /// once that ends.
    bool Reorganizandose() const { return m_reorganizandose; }
    void Cierra();
    /// Lets go of idle read locks (network mode); nothing to do on this engine, whose connections
    /// hold no lock while idle.
    void LiberaBloqueos();
    int EsRed() const { return m_red; }
    /// Closes, compacts into "<name less 3 characters>TMP", checks the copy, replaces the file
    /// atomically and reopens. 1 only when the compacted copy replaced the file.
    int Compacta(const std::string& conexion);

    bool EstaAbierta() const { return static_cast<bool>(m_conexion); }
    db::Conexion* conexion() const { return m_conexion.get(); }
    int espera() const { return m_espera; }
    const std::string& fichero() const { return m_fichero; }
    const std::string& nombreEspacio() const { return m_espacio; }

    /// The messages and the log of the program that owns this connection. Without messages a row
    /// held by another user is given up at once; without a log failures go to standard error.
    void PonAvisos(CMensajeDlg* mensajes, const CRegistro* registro)
    {
        m_mensajes = mensajes;
        m_registro = registro;
    }
    CMensajeDlg* mensajes() const { return m_mensajes; }
    /// Logs a failure of `origen` on this connection (its file named in the entry).
    void Anota(std::string_view origen, std::string_view texto) const;

    /// What `lee` makes of this database, kept under `nombre` while the file stays as it was read:
    /// later calls with that name answer it without reading, until the file changes (through this
    /// connection or, once it reads again, another) or the database is opened again. A null answer
    /// is not kept; with the database closed `lee` does not run and the answer is null. One name, one
    /// type.
    template <class T>
    std::shared_ptr<const T> Guardado(const std::string& nombre, const std::function<std::shared_ptr<const T>()>& lee)
    {
        return std::static_pointer_cast<const T>(
            guardado(nombre, [&]() -> std::shared_ptr<const void> { return lee(); }));
    }

private:
    std::shared_ptr<const void> guardado(const std::string& nombre,
                                         const std::function<std::shared_ptr<const void>()>& lee);

    std::unique_ptr<db::Conexion> m_conexion;
    int m_espera = 1;
    int m_red = 0;
    bool m_reorganizandose = false;
    std::string m_fichero;
    std::string m_espacio;
    std::string m_textoLibre;
    CMensajeDlg* m_mensajes = nullptr;
    const CRegistro* m_registro = nullptr;
    // What Guardado keeps, and the connection and file version it was read from.
    std::uint64_t m_serieGuardados = 0;
    std::uint64_t m_versionGuardados = 0;
    std::map<std::string, std::shared_ptr<const void>> m_guardados;
};
