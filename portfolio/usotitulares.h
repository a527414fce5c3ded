#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace pradel {

// The holders this running copy works on, as the other copies on the same computer see them:
// one byte per holder in a side file next to the holders database, locked while the holder is
// ours. The system drops these locks when the copy ends, however it ends.
class CUsoTitulares {
public:
    CUsoTitulares() = default;
    ~CUsoTitulares();
    CUsoTitulares(const CUsoTitulares&) = delete;
    CUsoTitulares& operator=(const CUsoTitulares&) = delete;

    // The holders database whose side file is used; the holders taken so far are let go.
    void PonBase(const std::string& rutaCarteras);
    // Takes the holder (again, when already ours); false when another running copy has it or
    // the side file cannot be opened.
    bool Toma(int32_t idTitular);
    void Suelta(int32_t idTitular);
    void SueltaTodos();
    bool Tiene(int32_t idTitular) const { return m_descriptores.count(idTitular) != 0; }

    // True when a running copy other than the caller's own objects has the holder.
    static bool EnUso(const std::string& rutaCarteras, int32_t idTitular);
    static std::string RutaUso(const std::string& rutaCarteras) { return rutaCarteras + ".uso"; }

private:
    std::string m_ruta;
    std::map<int32_t, int> m_descriptores;
};

// Frees the holder locks that copies on computer `equipo` left behind: rows locked by that
// computer whose holder no running copy has. Rows of other computers and rows in use stay.
// A missing or unreadable database frees nothing. Returns the rows freed.
int LiberaBloqueosEquipo(const std::string& rutaCarteras, const std::string& equipo);

}  // namespace pradel
