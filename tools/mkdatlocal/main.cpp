// Builds a reference database from its readable sources: mkdatlocal <sources folder> <database file>
#include "fuentesdatos.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "uso: %s <carpeta de fuentes> <base de datos>\n", argv[0]);
        return 2;
    }
    try {
        fuentes::construye(fuentes::leeTablas(argv[1]), argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkdatlocal: %s\n", e.what());
        return 1;
    }
    return 0;
}
