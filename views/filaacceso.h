#pragma once

#include <string>
#include <vector>

class CContexto;

/// One row of the quick-access structure (AcceDirx) with its text (AcceDir + language letter).
struct FilaAcceso {
    std::string indiceFich, indNumero, texto;  // texto in UTF-8
    int nivel = 0, solapa = 0, pagina = 0, numero = 0, imagenCer = 0, imagenAbi = 0;
};

/// Reads the rows of form `base` (200 or 300) from DatLocal.mdb in the context's `DirBDLocal`, on a
/// connection of its own, in the context's language. 0 when read (possibly no rows), 129 when the
/// database cannot be opened, 128 when a table cannot be opened (both logged); `ruta` receives the
/// database path.
int LeeFilasAcceso(const CContexto& contexto, int base, std::vector<FilaAcceso>& filas, std::string& ruta);
