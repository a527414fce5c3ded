#pragma once

#include <string>

/// The progress window of a print (dialog 96) as the print job sees it.
class IProgresoImpresion {
public:
    virtual ~IProgresoImpresion() = default;
    /// The document line, written once the document has started (the window shows from then on),
    /// and the page line.
    virtual void PonDocumento(const std::string& texto) = 0;
    virtual void PonPagina(const std::string& texto) = 0;
    /// Lets waiting window messages run (repaint, the Cancel button).
    virtual void Atiende() {}
    virtual bool Cancelado() const = 0;
};
