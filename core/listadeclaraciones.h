#pragma once

#include <platform/base/resultado.h>

#include <cstddef>
#include <string>
#include <vector>

class CBaseDatos;

/// One stored declaration as the export and conflict lists show it.
struct DeclaracionListada {
    std::string clave;  ///< the key as stored (Windows-1252, blank-padded)
    std::string texto;  ///< the key, followed by the in-use mark when another holder has the row open
    bool enUso = false;
};

/// Every row of DatosDec in key order. A row whose edit lock another holder keeps (a declaration
/// open in another copy of the program) is marked with `marcaEnUso`. A failure (the table cannot
/// be opened or read to its end) gives no list: a partial one would pass for the whole.
Resultado<std::vector<DeclaracionListada>> ListaDeclaraciones(CBaseDatos* red, const std::string& marcaEnUso);

/// Message key of a list of declarations or findings that could not be read whole.
constexpr const char* MENSAJE_LISTA_INCOMPLETA = "LIS0001";

/// True when two keys name the same row: the database compares keys without case, accents or
/// trailing blanks.
bool MismaClave(const std::string& a, const std::string& b);

/// The lines chosen in a list of `total` lines: indices out of range dropped, in order, each once.
std::vector<int> LineasElegidas(const std::vector<int>& seleccionadas, std::size_t total);
