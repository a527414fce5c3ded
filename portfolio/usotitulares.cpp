#include <portfolio/usotitulares.h>

#include <portfolio/cesquema.h>

#include <platform/base/registro.h>
#include <platform/db/basedatos.h>
#include <platform/db/bloqueofila.h>

#include <sys/stat.h>
#include <unistd.h>

namespace pradel {

namespace {

constexpr const char* kTabla = "Titulares";

}  // namespace

CUsoTitulares::CUsoTitulares() = default;

CUsoTitulares::~CUsoTitulares() = default;

void CUsoTitulares::PonBase(const std::string& rutaCarteras)
{
    if (rutaCarteras == m_base)
        return;
    SueltaTodos();
    m_base = rutaCarteras;
}

bool CUsoTitulares::Toma(int32_t idTitular)
{
    if (Tiene(idTitular))
        return true;
    if (m_base.empty())
        return false;
    auto bloqueo = db::BloqueoFila::toma(m_base, kTabla, idTitular);
    if (!bloqueo)
        return false;
    m_bloqueos[idTitular] = std::move(bloqueo);
    return true;
}

void CUsoTitulares::Suelta(int32_t idTitular) { m_bloqueos.erase(idTitular); }

void CUsoTitulares::SueltaTodos() { m_bloqueos.clear(); }

std::vector<const db::BloqueoFila*> CUsoTitulares::Propios() const
{
    std::vector<const db::BloqueoFila*> r;
    for (const auto& [id, bloqueo] : m_bloqueos)
        r.push_back(bloqueo.get());
    return r;
}

bool CUsoTitulares::EnUso(const std::string& rutaCarteras, int32_t idTitular)
{
    return db::BloqueoFila::ocupada(rutaCarteras, kTabla, idTitular);
}

int LiberaBloqueosAntiguos(const std::string& rutaCarteras, const CRegistro* registro)
{
    int liberados = 0;
    // A missing or empty file has no flags and is left exactly as it is (the document says why).
    struct stat st {};
    if (::stat(rutaCarteras.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0)
        return 0;
    // Nor is one the user may not write (the document opens it for reading).
    if (!db::ficheroSinEscritura(rutaCarteras).empty())
        return 0;
    try {
        auto bd = CEsquema::Abre(rutaCarteras, false);
        std::vector<int64_t> ids;
        {
            db::Sentencia s(*bd, "SELECT \"IdTitular\" FROM \"Titulares\" WHERE \"Bloqueado\" <> 0");
            while (s.paso())
                ids.push_back(s.entero(0));
        }
        if (ids.empty())
            return 0;
        CUsoTitulares uso;
        uso.PonBase(rutaCarteras);
        db::Transaccion t(*bd);
        db::Sentencia s(*bd,
                        "UPDATE \"Titulares\" SET \"Bloqueado\" = 0, \"Por\" = '' "
                        "WHERE \"IdTitular\" = ? AND \"Bloqueado\" <> 0");
        for (int64_t id : ids) {
            // A holder some copy has keeps its flag; holding it while the flag goes keeps a copy
            // that starts meanwhile from taking it.
            if (!uso.Toma(static_cast<int32_t>(id)))
                continue;
            s.reinicia();
            s.liga(1, id);
            s.ejecuta();
            liberados += bd->cambios();
        }
        t.confirma();
    } catch (const std::exception& e) {
        // The user is told when the document opens it; a first start has none yet.
        if (registro && ::access(rutaCarteras.c_str(), F_OK) == 0)
            registro->Anota("liberar los titulares de " + rutaCarteras, e.what());
        return 0;
    }
    return liberados;
}

}  // namespace pradel
