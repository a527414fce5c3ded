// Builds the page rows (ControlX, Control<l>, Paginasx, Paginas<l>) and the page images from
// the page design sources: mkpaginas <rows folder> <images folder> [<page.pag> ...]
#include "disenopagina.h"

#include <cstdio>
#include <filesystem>
#include <set>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "uso: %s <carpeta de filas> <carpeta de imágenes> [<página.pag> ...]\n", argv[0]);
        return 2;
    }
    try {
        namespace fs = std::filesystem;
        // The rows folder holds only what this run writes.
        fs::remove_all(argv[1]);
        for (const char* tabla : {"ControlX", "Control%", "Paginasx", "Paginas%"})
            fs::create_directories(fs::path(argv[1]) / tabla);
        fs::create_directories(argv[2]);
        std::set<int> numeros;
        for (int i = 3; i < argc; ++i) {
            const diseno::Pagina p = diseno::lee(argv[i]);
            if (!numeros.insert(p.numero).second)
                throw diseno::Error(std::string(argv[i]) + ": página repetida " + std::to_string(p.numero));
            diseno::escribe(p, argv[1], argv[2]);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkpaginas: %s\n", e.what());
        return 1;
    }
    return 0;
}
