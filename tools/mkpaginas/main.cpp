// Builds the page rows (ControlX, Control<l>, Paginasx, Paginas<l>) and the page images from
// the page design sources: mkpaginas <rows folder> <images folder> [<page.pag> ...]
#include "disenopagina.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

namespace {

const char* const kUso = "uso: mkpaginas <carpeta de filas> <carpeta de imágenes> [<página.pag> ...]\n";

const char* const kAyuda =
    "Convierte los diseños de las páginas (data/pages/*.pag) en las filas de ControlX, Control<l>,\n"
    "Paginasx y Paginas<l>, y de CONTPDF para las páginas que lleva el código (en la carpeta de filas,\n"
    "que se vacía antes) y en una imagen por idioma\n"
    "(en la carpeta de imágenes). El formato de los diseños está en tools/mkpaginas/disenopagina.h.\n";

}  // namespace

int main(int argc, char** argv)
{
    // Looked for among all the arguments and before anything is touched, so asking for help never
    // empties the rows folder.
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::printf("%s\n%s", kUso, kAyuda);
            return 0;
        }
    // Two folders without any page are accepted: the run then leaves the rows folder with its
    // empty table folders.
    if (argc < 3) {
        std::fprintf(stderr, "mkpaginas: faltan la carpeta de filas y la de imágenes\n%s", kUso);
        return 2;
    }
    try {
        namespace fs = std::filesystem;
        // The rows folder holds only what this run writes.
        fs::remove_all(argv[1]);
        // Created up front, so a table's folder exists even when no page has rows for it.
        for (const char* tabla : {"ControlX", "Control%", "Paginasx", "Paginas%", "CONTPDF"})
            fs::create_directories(fs::path(argv[1]) / tabla);
        fs::create_directories(argv[2]);
        std::set<int> numeros;
        for (int i = 3; i < argc; ++i) {
            const diseno::Pagina p = diseno::lee(argv[i]);
            // Checked before escribe, so a second source with the same number writes nothing.
            // Pages handled earlier in the run stay on disk.
            if (!numeros.insert(p.numero).second)
                throw diseno::Error(std::string(argv[i]) + ": página repetida " + std::to_string(p.numero));
            diseno::escribe(p, argv[1], argv[2]);
        }
    } catch (const std::exception& e) {
        // Errors from reading, writing or the file system all end here with status 1; status 2 is
        // kept for missing arguments.
        std::fprintf(stderr, "mkpaginas: %s\n", e.what());
        return 1;
    }
    return 0;
}
