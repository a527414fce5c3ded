#pragma once

#include <platform/base/resultado.h>

#include <optional>
#include <string>
#include <vector>

class CContexto;

/// The findings of a declaration's last check as the errors and warnings dialog lists them.
struct AvisoListado {
    std::string clave;  ///< message key
    int severidad = 0;  ///< 1 or more error, 0 warning
    /// Message text of the interface language (Windows-1252), cut to 255 characters, with
    /// two-character line-break marks (backslash, n); empty when the table lacks the key.
    std::string texto;
    int marcas = 0;  ///< line-break marks inserted: the row is (marcas + 1) lines high
};

/// Where a finding sends the user: page (from 1; 100 family-data wizard; 0 the page shown),
/// field (from 0) and person view.
struct DestinoAviso {
    int vista = 0;
    int numcontr = 0;
    int sujetodecl = 0;
};

/// Prepares a message text for a grid cell: appends one blank, removes every backslash-n pair,
/// and when the text is then longer than 90 characters inserts a backslash-n mark before blanks:
/// the first at the first blank at or after position 90; after the k-th mark, put at position q,
/// the search goes on from q + 90 k + 3, up to the text's length before the insertions.
std::string PartirTextoAviso(const std::string& texto, int* marcas);

/// The findings read and, when the list could not be read to its end, what failed: the rows then
/// are only part of the list.
struct AvisosLeidos {
    std::vector<AvisoListado> avisos;
    std::optional<Fallo> fallo;
};

/// The Corregix rows of the declaration `claveDeclaracion` (blank-padded to 50) in the order of
/// index CLAVE of the context's declarations database, with their texts from the message table
/// of the interface language on its reference database.
AvisosLeidos LeeAvisos(CContexto& contexto, const std::string& claveDeclaracion);

/// Seeks the finding `coderror` of the declaration in Corregix; false when it is gone (or cannot
/// be read: logged).
bool BuscaDestinoAviso(CContexto& contexto, const std::string& claveDeclaracion, const std::string& coderror,
                       DestinoAviso* destino);
