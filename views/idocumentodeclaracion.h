#pragma once

class CKodalDoc;
struct EnlacesVista;

/// What a page view asks of the window-side document it belongs to: the declaration it shows and
/// the program's dialogs for its edits. The program's declaration document (in the shell) gives it.
class IDocumentoDeclaracion {
public:
    virtual ~IDocumentoDeclaracion() = default;
    virtual CKodalDoc* declaracion() const = 0;
    /// Null when the program gives none.
    virtual const EnlacesVista* enlacesVista() const { return nullptr; }
};
