#pragma once

#include <calc/bloquedatos100.h>
#include <calc/bloquedatos714.h>

#include <cstddef>
#include <istream>
#include <string>

/// Fills an income-tax (or wealth-tax) block from a short text, one field a line:
///
///     Record+offset[slot] = value     # comment
///
/// Record is a record name of the block (DatosPersonales ... DatosLiquidacion; for form 714
/// ApartadoPatrimonioA ... ResultadosPatrimonio); the offset is
/// in bytes from the record's start; the optional [slot] (0-4) adds 8 x slot, for a member
/// vector. The value is a number (stored as a double), `byte N` (one byte, 0-255), or a text in
/// double quotes (its characters as written, in Windows-1252, without terminator). A field must lie
/// inside its record. Blank lines and text after '#' are ignored.
class DescripcionBloque {
public:
    /// Reads `entrada` into `bloque`. False on the first bad line, with `error` saying which
    /// line and why; the lines before it are already applied.
    static bool lee(std::istream& entrada, BloqueDatos100& bloque, std::string& error);
    /// The same for a wealth-tax block, whose records are those of form 714.
    static bool lee(std::istream& entrada, BloqueDatos714& bloque, std::string& error);

    /// The form a description is of: 714 when its first field names a record of the wealth-tax
    /// block, 100 for any other field, 0 for a text without fields.
    static int formulario(std::istream& entrada);

    /// Reads the description in the file `fichero` ("-": standard input) into `texto`. False, with
    /// `error` naming the file, when it is missing, a folder, unreadable, or holds no field.
    static bool leeFichero(const std::string& fichero, std::string& texto, std::string& error);

    /// Block offset of a record by name, and its size; false for an unknown name.
    static bool registro(const std::string& nombre, std::size_t& offset, std::size_t& tamanio);
};
