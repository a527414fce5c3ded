#pragma once

#include <string>

/// A private temporary file: unique name, mode 0600, in the private temporary folder,
/// removed when the object is destroyed.
class ArchivoTemporal {
public:
    /// Creates the file; `prefijo` starts its name (e.g. "IMP").
    explicit ArchivoTemporal(const std::string& prefijo, const std::string& carpeta = {});
    ~ArchivoTemporal();
    ArchivoTemporal(const ArchivoTemporal&) = delete;
    ArchivoTemporal& operator=(const ArchivoTemporal&) = delete;

    bool valido() const { return !m_ruta.empty(); }
    const std::string& ruta() const { return m_ruta; }
    /// Gives up ownership: the file is no longer removed.
    std::string suelta();

private:
    std::string m_ruta;
};

/// Creates a new, empty, unique file (mode 0600) named `prefijo` + random part in `carpeta`
/// (the private temporary folder when empty) and returns its path, or "" on failure.
std::string creaArchivoUnico(const std::string& prefijo, const std::string& carpeta = {},
                             const std::string& sufijo = {});
