#pragma once

#include <string>

/// What the transfer commands ask of the windows: string-table texts, plain message boxes and
/// the wait cursor. Every operation has a harmless default so the commands run headless.
class IEntornoTransferencia {
public:
    virtual ~IEntornoTransferencia() = default;

    /// Text of string `id` of the current resources (UTF-8), `defecto` when there is none.
    virtual std::string Cadena(int id, const std::string& defecto) const
    {
        (void)id;
        return defecto;
    }
    /// A plain message box with an OK button showing `texto` (UTF-8), which came from string `id`.
    virtual void Aviso(int id, const std::string& texto)
    {
        (void)id;
        (void)texto;
    }
    virtual void CursorEspera(bool espera) { (void)espera; }
    /// Tells the user that the file `ruta` they chose is one of the database `base`, which the
    /// program holds open, and that nothing was done with it.
    virtual void FicheroRetenido(const std::string& ruta, const std::string& base)
    {
        (void)ruta;
        (void)base;
    }
};
