#pragma once

#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

/// A folder of its own in the system's temporary folder, named `prefijo` and six random characters,
/// with mode `modo`; removed with all it holds. Its path is empty when it could not be made.
class CarpetaTemporal {
public:
    explicit CarpetaTemporal(const std::string& prefijo, mode_t modo = 0700)
    {
        std::string plantilla = (std::filesystem::temp_directory_path() / (prefijo + "-XXXXXX")).string();
        if (!::mkdtemp(plantilla.data()))
            return;
        m_ruta = plantilla;
        ::chmod(m_ruta.c_str(), modo);
    }
    ~CarpetaTemporal()
    {
        std::error_code error;
        if (!m_ruta.empty())
            std::filesystem::remove_all(m_ruta, error);
    }
    CarpetaTemporal(const CarpetaTemporal&) = delete;
    CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;

    const std::string& ruta() const { return m_ruta; }
    /// The path of `nombre` in the folder.
    std::string operator/(const std::string& nombre) const { return m_ruta + "/" + nombre; }

private:
    std::string m_ruta;
};
