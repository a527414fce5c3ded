#pragma once

/// Family data of the income-tax declaration. The document's own operations on it
/// (EditaDatosFamiliares, DeterminaSujetos, PreparaIdentificacion, the NIF tests, QuitaAcentos)
/// are members of CRentaDoc and live in datosfamiliares.cpp.

/// The spouse code of a DatosPersonales record: byte 2, except that code 2 with byte 7 at 0 and a
/// spouse's date of death counts as 1. 1 means that a spouse takes part in the declaration.
int DameCodigoConyuge(const unsigned char* datosPersonales);

/// Caption of the family-data wizard (string 300).
inline constexpr const char* kTituloDatosFamiliares = "DATOS PERSONALES Y FAMILIARES AL 31/12/2000";
