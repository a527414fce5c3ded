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

/// Whether `carpeta` is set up for a group: set-group-id and writable by its group, so that what
/// is made in it takes its group and every member may make and remove files there.
bool deGrupo(const std::string& carpeta);

/// The permission bits of a new file in `carpeta` that the users who share the folder use alike (a
/// database, its side files): `modo` itself, or in a folder set up for a group, `modo` with the
/// owner's bits given to the group too (0600 becomes 0660).
unsigned modoNuevo(const std::string& carpeta, unsigned modo);

/// Gives `fd`, a file just made in `carpeta`, its modoNuevo whatever the user's umask, and in a
/// folder set up for a group the folder's group (where the system did not give it already).
void ponModoNuevo(int fd, const std::string& carpeta, unsigned modo);

}  // namespace carpetas
