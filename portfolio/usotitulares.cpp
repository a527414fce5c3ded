#include <portfolio/usotitulares.h>

#include <portfolio/cesquema.h>
#include <portfolio/crecordset.h>

#include <platform/db/basedatos.h>

#include <fcntl.h>
#include <unistd.h>

#include <vector>

namespace pradel {

namespace {

struct flock Byte(int32_t idTitular, short tipo)
{
    struct flock fl {};
    fl.l_type = tipo;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(static_cast<uint32_t>(idTitular));
    fl.l_len = 1;
    return fl;
}

}  // namespace

CUsoTitulares::~CUsoTitulares() { SueltaTodos(); }

void CUsoTitulares::PonBase(const std::string& rutaCarteras)
{
    SueltaTodos();
    m_ruta = rutaCarteras.empty() ? std::string() : RutaUso(rutaCarteras);
}

bool CUsoTitulares::Toma(int32_t idTitular)
{
    if (Tiene(idTitular))
        return true;
    if (m_ruta.empty())
        return false;
    // Each holder has its own open file description, so letting one go leaves the others.
    const int fd = ::open(m_ruta.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    struct flock fl = Byte(idTitular, F_WRLCK);
    if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
        ::close(fd);
        return false;
    }
    m_descriptores[idTitular] = fd;
    return true;
}

void CUsoTitulares::Suelta(int32_t idTitular)
{
    auto it = m_descriptores.find(idTitular);
    if (it == m_descriptores.end())
        return;
    ::close(it->second);
    m_descriptores.erase(it);
}

void CUsoTitulares::SueltaTodos()
{
    for (auto& [id, fd] : m_descriptores)
        ::close(fd);
    m_descriptores.clear();
}

bool CUsoTitulares::EnUso(const std::string& rutaCarteras, int32_t idTitular)
{
    const int fd = ::open(RutaUso(rutaCarteras).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct flock fl = Byte(idTitular, F_WRLCK);
    const bool enUso = ::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
    ::close(fd);
    return enUso;
}

int LiberaBloqueosEquipo(const std::string& rutaCarteras, const std::string& equipo)
{
    int liberados = 0;
    try {
        auto bd = CEsquema::Abre(rutaCarteras, false);
        std::vector<int64_t> ids;
        {
            db::Sentencia s(*bd, "SELECT \"IdTitular\" FROM \"Titulares\" WHERE \"Bloqueado\" <> 0 AND \"Por\" = ?");
            CRecordset::LigaTexto(s, 1, equipo);
            while (s.paso())
                ids.push_back(s.entero(0));
        }
        CUsoTitulares uso;
        uso.PonBase(rutaCarteras);
        db::Transaccion t(*bd);
        db::Sentencia s(*bd,
                        "UPDATE \"Titulares\" SET \"Bloqueado\" = 0, \"Por\" = '' "
                        "WHERE \"IdTitular\" = ? AND \"Bloqueado\" <> 0 AND \"Por\" = ?");
        for (int64_t id : ids) {
            // Holding the holder while its row is freed keeps a copy that starts meanwhile from taking it.
            if (!uso.Toma(static_cast<int32_t>(id)))
                continue;
            s.reinicia();
            s.liga(1, id);
            CRecordset::LigaTexto(s, 2, equipo);
            s.ejecuta();
            liberados += bd->cambios();
        }
        t.confirma();
    } catch (const std::exception&) {
        // A database that cannot be read here is reported when the document opens it.
        return 0;
    }
    return liberados;
}

}  // namespace pradel
