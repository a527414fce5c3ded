#pragma once

#include <string>

class CCmdTarget;
class CKodalDoc;
class INavegacionPaginas;

/// What the application shell asks of the open declaration and of the declaration commands
/// (new, open, close, reopen). The declarations manager installs itself with
/// CKodalApp::PonGestor; with none installed the commands do nothing.
class IGestorDeclaraciones {
public:
    virtual ~IGestorDeclaraciones() = default;

    /// Command 57600: a new declaration.
    virtual void Nueva() = 0;
    /// Command 57601: the declarations index, then the chosen declaration.
    virtual void Abrir() = 0;

    /// The open declaration, or null.
    virtual CKodalDoc* DocumentoAbierto() = 0;
    /// Page navigation of the open declaration, or null when none is open.
    virtual INavegacionPaginas* Navegacion() = 0;
    /// The window-side document of the open declaration, which answers the declaration's commands
    /// also while none of its pages is shown; null when none is open.
    virtual CCmdTarget* ComandosDeclaracion() { return nullptr; }
    virtual std::string ClaveAbierta() = 0;
    virtual int TipoAbierta() = 0;

    /// Commits the field being edited in the open declaration.
    virtual void ActualizaCampoActivo() = 0;
    /// Closes the open declaration (pending field and save question first); 0 when refused.
    virtual int CierraDeclaracionAbierta() = 0;
    /// True when the last close deleted the row of a new declaration that was never saved.
    virtual bool BorradaAlCerrar() = 0;
    /// Opens declaration `clave` of kind `tipo`; false when it cannot be opened.
    virtual bool AbreDeclaracion(const std::string& clave, int tipo, const std::string& paginas, int modo) = 0;
};
