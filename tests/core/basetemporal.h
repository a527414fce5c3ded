#pragma once

#include <core/cbasedatos.h>
#include <core/esquemadatred.h>

#include <platform/db/basedatos.h>

#include <unistd.h>
#include <filesystem>
#include <string>

/// A temporary folder with a fresh declarations database (DatRed.mdb), removed afterwards.
class BaseTemporal {
public:
    BaseTemporal()
    {
        static int contador = 0;
        m_dir = std::filesystem::temp_directory_path() /
                ("nv-" + std::to_string(::getpid()) + "-" + std::to_string(++contador));
        std::filesystem::create_directories(m_dir);
        CreaBaseDatosRed(red());
    }
    ~BaseTemporal() { std::filesystem::remove_all(m_dir); }

    std::string red() const { return (m_dir / "DatRed.mdb").string(); }
    std::string ruta(const std::string& nombre) const { return (m_dir / nombre).string(); }
    const std::filesystem::path& dir() const { return m_dir; }

private:
    std::filesystem::path m_dir;
};
