#pragma once

#include <views/enlacesvista.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

class CKodalView;

/// The page view classes of the program by run-time class name ("ORD001", "PAT001" ...): what the
/// documents' page lists name and the page views the program can create. The page folders register
/// theirs when the program is installed; a name without a class is a page this version lacks.
class CCatalogoPaginas {
public:
    using Fabrica = std::function<CKodalView*()>;

    /// Registers (or replaces) the page class `clase`.
    void Registra(const std::string& clase, Fabrica fabrica);
    bool Existe(const std::string& clase) const;
    /// A new view of page class `clase` (the caller owns it), or null when there is no such class.
    CKodalView* Crea(const std::string& clase) const;
    std::vector<std::string> Clases() const;
    /// The program's dialogs for the edits of the page views (their documents hand them on).
    void PonEnlaces(EnlacesVista enlaces) { m_enlaces = std::move(enlaces); }
    const EnlacesVista& enlaces() const { return m_enlaces; }

private:
    std::map<std::string, Fabrica> m_fabricas;
    EnlacesVista m_enlaces;
};
