/*
 * Creates uniquely named files and ties one to an object's lifetime: the stored path is the
 * ownership, and an empty one means nothing to remove.
 */
#include <platform/base/archivotemporal.h>

#include <platform/base/carpetas.h>

#include <unistd.h>
#include <cstdlib>
#include <vector>

std::string creaArchivoUnico(const std::string& prefijo, const std::string& carpeta, const std::string& sufijo)
{
    const std::string dir = carpetas::conBarra(carpeta.empty() ? carpetas::temporal() : carpeta);
    std::string plantilla = dir + prefijo + "XXXXXX" + sufijo;
    std::vector<char> buf(plantilla.begin(), plantilla.end());
    buf.push_back('\0');
    // The random letters are written into the buffer in place; the suffix length tells where the
    // six X end.
    const int fd = ::mkstemps(buf.data(), static_cast<int>(sufijo.size()));  // mode 0600
    if (fd < 0)
        return {};
    ::close(fd);
    return std::string(buf.data());
}

ArchivoTemporal::ArchivoTemporal(const std::string& prefijo, const std::string& carpeta)
    : m_ruta(creaArchivoUnico(prefijo, carpeta))
{}

ArchivoTemporal::~ArchivoTemporal()
{
    if (!m_ruta.empty())
        ::unlink(m_ruta.c_str());
}

std::string ArchivoTemporal::suelta()
{
    std::string r = m_ruta;
    // With the path cleared the destructor skips the unlink, and valido() turns false.
    m_ruta.clear();
    return r;
}
