#pragma once

#include <string>

/// The desktop: sounds, help by context number and links.
class IEscritorio {
public:
    virtual ~IEscritorio() = default;
    /// MB_ICON* sound (0 the default beep).
    virtual void Beep(unsigned tipo) = 0;
    /// Opens help file `archivo` at context `contexto` (HELP_CONTEXT) or its contents (HELP_FINDER).
    virtual void Ayuda(const std::string& archivo, unsigned contexto, unsigned comando) = 0;
    /// Opens a link through the desktop; only http, https and mailto are accepted. False on refusal or failure.
    virtual bool AbreEnlace(const std::string& enlace) = 0;
    /// Opens a file the program has written with the program the desktop gives its kind; only an
    /// existing regular file. False on refusal or failure.
    virtual bool AbreArchivo(const std::string& ruta) = 0;
};

/// True for the link kinds the program may open: "http://", "https://" or "mailto:".
bool EsEnlacePermitido(const std::string& enlace);
