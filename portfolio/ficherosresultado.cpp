/*
 * Stores gain and loss records in two files, one per list, as consecutive fixed-size blocks.
 * WriteResultFile serializes and appends, LoadResultFile reads the blocks back in file order, and
 * both depend on RegistroResultado for the layout. Since writing accumulates over calls,
 * BorraResultados has to come first when a fresh set is wanted.
 */
#include <portfolio/ficherosresultado.h>

#include <portfolio/cservicioscartera.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

namespace pradel {

std::string RutaResultados(const std::string& carpeta, int lista)
{
    return carpeta + (lista == 0 ? "GANPERF2.DAT" : "GANPERF3.DAT");
}

bool WriteResultFile(const std::string& carpeta, int lista, const std::vector<RegistroResultado>& registros,
                     CServiciosCartera* servicios)
{
    // RutaResultados maps every non-zero list to the second file, so other numbers are stopped
    // here.
    if (lista != 0 && lista != 1)
        return false;
    std::string ruta = RutaResultados(carpeta, lista);
    int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (servicios)
            servicios->Muestra("WIN131 ", kIconoInformacion, "");
        return false;
    }
    bool bien = true;
    for (const RegistroResultado& r : registros) {
        auto bytes = r.Serializa();
        size_t hecho = 0;
        // write may accept only part of a record, so the loop resumes at the first unwritten byte;
        // an interrupted call is simply repeated.
        while (hecho < bytes.size()) {
            ssize_t n = ::write(fd, bytes.data() + hecho, bytes.size() - hecho);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                bien = false;
                break;
            }
            hecho += static_cast<size_t>(n);
        }
        if (!bien)
            break;
    }
    // Some write errors surface only at close, so its result counts too.
    if (::close(fd) != 0)
        bien = false;
    if (!bien && servicios)
        servicios->Muestra("NOESPA ", kIconoInformacion, "");
    return bien;
}

void BorraResultados(const std::string& carpeta)
{
    ::unlink(RutaResultados(carpeta, 0).c_str());
    ::unlink(RutaResultados(carpeta, 1).c_str());
}

// Tests existence only; an empty file counts as results.
bool HayResultados(const std::string& carpeta)
{
    struct stat st;
    return ::stat(RutaResultados(carpeta, 0).c_str(), &st) == 0 || ::stat(RutaResultados(carpeta, 1).c_str(), &st) == 0;
}

std::vector<RegistroResultado> LoadResultFile(const std::string& ruta)
{
    std::vector<RegistroResultado> r;
    std::FILE* f = std::fopen(ruta.c_str(), "rb");
    if (!f)
        return r;
    unsigned char b[RegistroResultado::kTamano];
    while (std::fread(b, 1, sizeof b, f) == sizeof b)
        r.push_back(RegistroResultado::Deserializa(b));
    std::fclose(f);
    return r;
}

}  // namespace pradel
