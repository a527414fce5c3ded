#pragma once

#include <platform/base/colocafichero.h>

#include <string>
#include <vector>

/// A file the installation ships and the program keeps a copy of in its own folders.
struct CopiaReferencia {
    std::string origen;
    std::string destino;
};

/// Copies each `origen` to its `destino` when the copy is missing or older than the original (a
/// missing original is skipped), creating the folders, and gives the copies `modo` (in a folder set
/// up for a group, the folder's group and the owner's bits for the group too: carpetas::modoNuevo).
/// The copies reach the disk together: each is written to its private temporary beside its
/// destination, the file system is made durable once, then each temporary takes its name and each
/// folder is made durable once. A power cut leaves under each name the old file or the whole new
/// one. Returns what failed, one text a file (empty when all went).
std::vector<std::string> copiaReferencias(const std::vector<CopiaReferencia>& copias, unsigned modo,
                                          OperacionesFichero& operaciones = OperacionesFichero::sistema());
