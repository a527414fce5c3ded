#pragma once

#include <string>
#include <vector>

/// An INI settings file kept line by line: reading and writing one key never disturbs
/// the others (order, comments, backslashes and unknown keys stay as they are).
/// Sections and keys match without regard to case.
class Perfil {
public:
    /// Loads `ruta`; a missing file is an empty profile.
    explicit Perfil(std::string ruta);

    bool lee(const std::string& seccion, const std::string& clave, std::string& valor) const;
    void escribe(const std::string& seccion, const std::string& clave, const std::string& valor);
    /// Writes the file atomically (temporary file and rename); false on failure.
    bool guarda() const;

    const std::string& ruta() const { return m_ruta; }
    const std::vector<std::string>& lineas() const { return m_lineas; }

private:
    std::string m_ruta;
    std::vector<std::string> m_lineas;
};

/// While one lives, the profile functions below keep what they write in memory, where their reads
/// find it; when the last one ends, each settings file written is saved once, and only if what it
/// holds changed. Without one, each write saves its file at once.
class LotePerfil {
public:
    LotePerfil();
    ~LotePerfil();
    LotePerfil(const LotePerfil&) = delete;
    LotePerfil& operator=(const LotePerfil&) = delete;
};

/// Path of settings file `nombre` (e.g. "NELVARW.INI"): kept when it holds a '/', otherwise in the settings folder.
std::string rutaPerfil(const std::string& nombre);

/// Profile functions over settings file `archivo`.
std::string GetProfileString(const std::string& archivo, const std::string& seccion, const std::string& clave,
                             const std::string& defecto);
int GetProfileInt(const std::string& archivo, const std::string& seccion, const std::string& clave, int defecto);
bool WriteProfileString(const std::string& archivo, const std::string& seccion, const std::string& clave,
                        const std::string& valor);
bool WriteProfileInt(const std::string& archivo, const std::string& seccion, const std::string& clave, int valor);
