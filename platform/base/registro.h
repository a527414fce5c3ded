#pragma once

#include <string>
#include <string_view>

/// The program's log: the failures the user is not shown. Each entry is one line,
/// "YYYY-MM-DD hh:mm:ss origen: texto", appended to the file; the file is created mode 0600.
/// A log without a file writes its entries to standard error.
class CRegistro {
public:
    CRegistro() = default;
    explicit CRegistro(std::string ruta) : m_ruta(std::move(ruta)) {}

    /// Appends one entry; `origen` names the operation that failed. Line breaks in the texts
    /// become blanks so that an entry stays on one line. False when the file cannot be written.
    bool Anota(std::string_view origen, std::string_view texto) const;

    const std::string& ruta() const { return m_ruta; }

private:
    std::string m_ruta;
};
