#pragma once

#include <QPicture>

#include <string_view>

/// Records the bar code (Code 128) of `texto` into `destino`: the bars with their quiet zones fill the
/// picture's bounding rectangle, which starts at (0, 0); played scaled into a box, the code fills it.
/// False (and `destino` null) for an empty text or one the symbology cannot carry.
bool PintarCodigoBarras(QPicture& destino, std::string_view texto);
