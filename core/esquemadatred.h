#pragma once

#include <platform/base/resultado.h>

#include <string>

/// Creates the declarations database `ruta` (DatosDec, Corregix, contadores) when the file is missing.
/// Copies that start together create it once: one creates it while the others wait for it, up to
/// `esperaMs` each (ten seconds by default). Done when the file exists afterwards (a file already
/// there is left as it is).
Resultado<void> CreaBaseDatosRed(const std::string& ruta, int esperaMs = 10000);

/// Removes what a creation of `ruta` that was killed after putting the file in place left beside
/// it (the temporary file and its side files), never while a creation runs. True when there was
/// something and it is gone.
bool BorraCreacionAbandonada(const std::string& ruta);
