#pragma once

class CKodalDoc;

/// What a page view asks of the window-side document it belongs to: the declaration it shows.
/// The program's declaration document (in the shell) gives it.
class IDocumentoDeclaracion {
public:
    virtual ~IDocumentoDeclaracion() = default;
    virtual CKodalDoc* declaracion() const = 0;
};
