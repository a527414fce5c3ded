#pragma once

#include <string>

/// The file to read for a data file the settings name (introduction, help): `ruta` when it
/// exists, else a file of that name in any letter case in the same folder, else the copy
/// shipped inside the program (":/nelvar/<name in lower case>") when there is one, else `ruta`.
std::string ResuelveArchivoDatos(const std::string& ruta);
