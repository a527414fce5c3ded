#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CRegistro;

namespace db {
class BloqueoFila;
}

namespace pradel {

// The holders this running copy works on, as every other copy sees them, on this computer or
// another sharing the folder: the database's row lock of each holder's row of "Titulares". The
// system drops these locks when the copy ends, however it ends.
class CUsoTitulares {
public:
    CUsoTitulares();
    ~CUsoTitulares();
    CUsoTitulares(const CUsoTitulares&) = delete;
    CUsoTitulares& operator=(const CUsoTitulares&) = delete;

    // The holders database whose locks are used; the holders taken so far are let go when it
    // is another one.
    void PonBase(const std::string& rutaCarteras);
    // Takes the holder (again, when already ours); false when another running copy has it.
    // Throws db::Error when the lock file cannot be opened.
    bool Toma(int32_t idTitular);
    void Suelta(int32_t idTitular);
    void SueltaTodos();
    bool Tiene(int32_t idTitular) const { return m_bloqueos.count(idTitular) != 0; }
    // The locks held, which this copy's own compaction leaves alone.
    std::vector<const db::BloqueoFila*> Propios() const;

    // True when a running copy has the holder (the caller's own locks included).
    static bool EnUso(const std::string& rutaCarteras, int32_t idTitular);

private:
    std::string m_base;
    std::map<int32_t, std::unique_ptr<db::BloqueoFila>> m_bloqueos;
};

// Clears the holder flags (`Bloqueado`, `Por`) that no running copy backs with its lock: flags
// left by copies that ended, on any computer, or by an older file. A missing or unreadable
// database, or one the user may not write, clears nothing; the failure to read a database that is
// there goes to `registro`.
// Returns the rows cleared.
int LiberaBloqueosAntiguos(const std::string& rutaCarteras, const CRegistro* registro = nullptr);

}  // namespace pradel
