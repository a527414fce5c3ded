#pragma once

#include <platform/db/basedatos.h>

#include <string>
#include <vector>

/// Readable sources of a reference database: one folder per table under a root.
///  - <TABLE>/schema.tsv: "column<TAB>type<TAB>size[<TAB>NVES]" lines (NVES: Spanish order, ñ apart) and "@index<TAB>NAME<TAB>col1,col2[<TAB>unique]".
///  - <TABLE>/*.tsv: rows, the first line naming the columns.
///  - A folder name with '@' (or '%') stands for four tables, the mark replaced by the language letter in
///    upper (or lower) case; its rows live in the subfolders e/, c/, g/ and v/, and rows in the
///    folder itself belong to all four.
/// Cells are UTF-8; "\t", "\n" and "\\" are not escapes: a cell holds no tab or line break.
namespace fuentes {

struct Tabla {
    db::DefTabla definicion;
    std::vector<std::string> ficherosFilas;
};

/// Reads every table folder under `raiz`. Throws db::Error with the file and line on bad input.
std::vector<Tabla> leeTablas(const std::string& raiz);

/// Adds the row files of a further sources folder (table folders with rows only, as above) to the
/// tables read from the main one. Throws db::Error for a table that has no schema.
void anadeFilas(std::vector<Tabla>& tablas, const std::string& raizFilas);

/// Builds a new database at `destino` (replacing it atomically) from the tables. Throws db::Error.
void construye(const std::vector<Tabla>& tablas, const std::string& destino);

}  // namespace fuentes
