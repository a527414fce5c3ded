#pragma once

#include <string>

/// The progress window of a data-file writer (dialog 272), as the writer sees it: three lines of
/// text per page, a chance for the user interface to breathe between pages, and its Cancel button.
class IProgresoInternet {
public:
    virtual ~IProgresoInternet() = default;

    /// The document line, the declaration-type line and the page line ("Escribiendo página 3 de
    /// 15"); when `imprimiendo`, the page line is empty and the caption says that printing is
    /// being prepared.
    virtual void PonTextos(const std::string& documento, const std::string& tipo, const std::string& pagina,
                           bool imprimiendo) = 0;
    /// Lets waiting window messages run (repaint, the Cancel button).
    virtual void Atiende() {}
    /// Whether the user pressed Cancel.
    virtual bool Cancelado() const = 0;
};
