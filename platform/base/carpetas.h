#pragma once

#include <platform/base/colocafichero.h>

#include <string>

/// Folders of the installation on this platform.
namespace carpetas {

/// Settings folder: $XDG_CONFIG_HOME or ~/.config, ending in '/'.
std::string configuracion();

/// Default data folder (DirBase, DirBDRed, DirBDLocal): $XDG_DATA_HOME/nelvar/ or ~/.local/share/nelvar/.
std::string datos();

/// Folder of the running executable, ending in '/'.
std::string programa();

/// Private temporary folder (mode 0700), ending in '/'; created on first use.
std::string temporal();

/// Creates `ruta` and its parents; true when it exists afterwards. Each folder it makes reaches the
/// disk in its parent's entries before the next one is made.
bool crea(const std::string& ruta, OperacionesFichero& operaciones = OperacionesFichero::sistema());

/// The folder of the file `ruta`, without the last '/' ("." for a bare name, "/" at the root).
std::string deFichero(const std::string& ruta);

/// Appends '/' when missing.
std::string conBarra(std::string ruta);

}  // namespace carpetas
