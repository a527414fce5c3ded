#pragma once

#include <platform/base/registro.h>

#include <string>

namespace pradel {

// The settings the document needs. Folder values end with '/'.
struct CConfiguracion {
    std::string dirBDRed;    // CARTERAS.MDB
    std::string dirBDLocal;  // result files, code lists of the grid
    std::string dirBase;     // VPRADEL.MDB and the code lists of the field checks
    char idioma = 'e';
    std::string nombreEquipo;  // owner name written into holder locks
    // Database passwords are settings; SQLite files carry none, so they are not used to open.
    std::string claveCarteras;
    std::string claveReferencia;
    // The program's log: failures the user is not shown.
    CRegistro registro;
};

}  // namespace pradel
