#pragma once

#include <platform/codes/modulos.h>

#include <string_view>

/// The bar code (Code 128) of `texto` into `destino`: the bars with their quiet zones fill its frame,
/// which starts at (0, 0); drawn scaled into a box, the code fills it. False (and no bars) for an empty
/// text or one the symbology cannot carry.
bool PintarCodigoBarras(codigos::ModulosSimbolo& destino, std::string_view texto);
