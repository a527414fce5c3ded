#pragma once

#include <cstdint>
#include <string>

class CBaseDatos;

/// The two database connections of the program, alive for the whole run.
CBaseDatos* DameBaseDatosRed();
CBaseDatos* DameBaseDatosLocal();

/// Shared settings texts, filled from the profile at start-up and read everywhere.
/// Folders end in '/'; file names are appended directly.
extern std::string IdiomaV;  ///< interface language letter: e, c, g or v
extern std::string IdiomaI;  ///< second language letter
extern std::string Zoom;
extern std::string Etiqueta;
extern std::string DirBase;
extern std::string DirBDRed;
extern std::string DirBDLocal;
extern std::string IdioDisp;

/// Largest number of stored declarations (set by the main frame).
extern int MaxDeclaraciones;

/// The interface language letter, always one of e, c, g, v ('e' for anything else).
char LetraIdioma();
/// True for the four language letters.
bool EsLetraIdioma(char letra);

/// Published by the open income-tax document (null otherwise): its person view
/// (1 family unit, 2 declarant, 3 spouse, 4 child 1, 5 child 2) and its five participation
/// flags `SujetosDeclaracion` (family unit, declarant, spouse, child 1, child 2).
extern int* g_pVistaPersona;
extern std::int32_t* g_pSujetosDeclaracion;
