#pragma once

#include <pages/renta/listaactividades.h>

/// The designs of pages 203 and 204: their field numbers, sections, cursor columns, read-only rules
/// and links, all that tells the twins apart.
const DisenoActividades& DisenoORD003();
const DisenoActividades& DisenoORD004();
