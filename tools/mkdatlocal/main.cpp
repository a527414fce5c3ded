// Builds a reference database from its readable sources:
//   mkdatlocal <sources folder> [<further rows folder> ...] <database file>
#include "fuentesdatos.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "uso: %s <carpeta de fuentes> [<carpeta de filas> ...] <base de datos>\n", argv[0]);
        return 2;
    }
    try {
        auto tablas = fuentes::leeTablas(argv[1]);
        for (int i = 2; i < argc - 1; ++i)
            fuentes::anadeFilas(tablas, argv[i]);
        fuentes::construye(tablas, argv[argc - 1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkdatlocal: %s\n", e.what());
        return 1;
    }
    return 0;
}
