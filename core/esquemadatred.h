#pragma once

#include <platform/base/resultado.h>

#include <string>

/// Creates the declarations database `ruta` (DatosDec, Corregix, contadores) when the file is missing.
/// Done when the file exists afterwards (a file already there is left as it is).
Resultado<void> CreaBaseDatosRed(const std::string& ruta);
