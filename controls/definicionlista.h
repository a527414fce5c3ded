#pragma once

#include <string>

class CBaseDatos;
class CTabla;

/// What the "Tablas" table says of a code list: the list's table (its eighth letter, the language,
/// in capitals), its order, key, description, returned and filter columns, whether it is ordered
/// and whether its entries are cut.
struct DefinicionLista {
    std::string nomTabla, nomOrden, camClave, camDescr, camDescr2, camDevol, camFiltro;
    int ordenada = 1;
    int cortar = 0;
};

/// Reads the definition of list `fichero` (a list file's name: the part before the dot names it)
/// into `d`; false, `d` untouched, when "Tablas" cannot be opened or has no row for it. Throws
/// db::Error.
bool LeeDefinicionLista(CBaseDatos* bd, const char* fichero, DefinicionLista& d);

/// Column `campo` of the current row of a list's table, up to its first zero byte; "" when the
/// column is missing or unnamed.
std::string LeeTextoLista(CTabla& t, const std::string& campo, int tamano);
/// `t` up to its first dot.
std::string AntesDelPunto(const std::string& t);
