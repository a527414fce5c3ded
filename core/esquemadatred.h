#pragma once

#include <string>

/// Creates the declarations database `ruta` (DatosDec, Corregix, contadores) when the file is missing.
/// True when the file exists afterwards with its tables.
bool CreaBaseDatosRed(const std::string& ruta);
