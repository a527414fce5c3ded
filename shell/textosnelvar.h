#pragma once

#include <platform/db/basedatos.h>

#include <string>

/// Texts of the program's own that explain what this version lacks or what stands in the way of
/// its data, from the current language's resources (UTF-8).
namespace textos {

/// Start-up message string `idCadena` (131 network, 130 local database) followed by the file, what
/// is wrong with it and what the user can do; `perfil` names the settings file, `lado` the side file
/// that stands in the way (db::EstadoFichero::LadoInaccesible).
std::string BaseDatosNoAbre(int idCadena, const std::string& fichero, db::EstadoFichero estado,
                            const std::string& perfil, const std::string& lado = {});

/// The declarations database `fichero`, in the folder that the settings file `perfil` names, is not
/// there: whether to create it empty, to be answered with Aceptar or Cancelar.
std::string PreguntaCrearBaseDatos(const std::string& fichero, const std::string& perfil);

/// The declarations database `fichero` may not be written because `sinEscritura` (the file, its
/// folder, or a side file of the database engine beside it; empty when unknown) may not:
/// declarations can be read, not created, saved or deleted.
std::string DatosSoloLectura(const std::string& fichero, const std::string& sinEscritura);

}  // namespace textos
