#pragma once

#include <portfolio/cesquema.h>
#include <portfolio/csentencia.h>
#include <portfolio/ctransaccion.h>
#include <portfolio/cvariante.h>

#include <cstdint>
#include <memory>
#include <string>

struct sqlite3;

namespace pradel {

// A connection to one pradel database file (SQLite). New files are created mode 0600.
class CBaseDatos {
public:
    CBaseDatos() = default;
    ~CBaseDatos();
    CBaseDatos(const CBaseDatos&) = delete;
    CBaseDatos& operator=(const CBaseDatos&) = delete;

    // Opens the file; with crear, a missing file is created. Throws CErrorBD.
    void Abre(const std::string& ruta, bool crear);
    void Cierra();
    bool EstaAbierta() const { return m_bd != nullptr; }
    const std::string& Ruta() const { return m_ruta; }

    // Creates the named tables of the fixed list when missing.
    void CreaTabla(const CTablaEsquema& tabla);
    void Ejecuta(const std::string& sqlFijo);

    void Comienza();
    void Confirma();
    void Deshace();
    bool EnTransaccion() const { return m_transaccion; }

    int64_t UltimoId() const;
    int Cambios() const;
    sqlite3* Manejador() const { return m_bd; }
    [[noreturn]] void Falla(const std::string& contexto) const;

private:
    sqlite3* m_bd = nullptr;
    std::string m_ruta;
    bool m_transaccion = false;
};

// ISO date text "YYYY-MM-DD" <-> CFecha; false for anything else.
bool FechaDeIso(const std::string& iso, CFecha& f);
std::string IsoDeFecha(const CFecha& f);

}  // namespace pradel
