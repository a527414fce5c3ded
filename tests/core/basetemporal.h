/*
 * Gives a test its own folder under the system temporary path: building the object makes the
 * folder and creates the database in it, and the destructor deletes the whole tree, including
 * files a test put there under ruta().
 */
#pragma once

#include <core/cbasedatos.h>
#include <core/esquemadatred.h>

#include <platform/db/basedatos.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

/// A temporary folder with a fresh declarations database (DatRed.mdb), removed afterwards.
class BaseTemporal {
public:
    BaseTemporal()
    {
        std::string plantilla = (std::filesystem::temp_directory_path() / "nv-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the string itself, so the real name is known only after
        // the call.
        if (!::mkdtemp(plantilla.data()))
            throw std::runtime_error("no se crea la carpeta temporal " + plantilla);
        m_dir = plantilla;
        if (!CreaBaseDatosRed(red()))
            throw std::runtime_error("no se crea " + red());
    }
    ~BaseTemporal() { std::filesystem::remove_all(m_dir); }

    std::string red() const { return (m_dir / "DatRed.mdb").string(); }
    std::string ruta(const std::string& nombre) const { return (m_dir / nombre).string(); }
    const std::filesystem::path& dir() const { return m_dir; }

private:
    std::filesystem::path m_dir;
};
