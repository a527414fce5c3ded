// Builds the help files Nvr2000<l>.HLP from their sources: mkayuda <sources folder> <output folder>
#include "fuentesayuda.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const char* const kUso = "uso: mkayuda <carpeta de fuentes> <carpeta de salida>\n";

const char* const kAyuda =
    "Convierte las fuentes de la ayuda (data/ui/ayuda: grupos.txt y un archivo por tema en temas/)\n"
    "en los archivos de ayuda Nvr2000e.HLP, Nvr2000c.HLP, Nvr2000g.HLP y Nvr2000v.HLP. El formato de\n"
    "las fuentes está en tools/mkayuda/fuentesayuda.h.\n";

}  // namespace

int main(int argc, char** argv)
{
    // Looks through all arguments before their count is checked, so "mkayuda -h" prints the help
    // and returns 0.
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::printf("%s\n%s", kUso, kAyuda);
            return 0;
        }
    if (argc != 3) {
        std::fprintf(stderr, "mkayuda: faltan la carpeta de fuentes y la de salida\n%s", kUso);
        return 2;
    }
    try {
        namespace fs = std::filesystem;
        // The sources are read and checked in full before anything is created, so an error in them
        // leaves the output folder as it was.
        const ayuda::Fuentes fuentes = ayuda::Lee(argv[1]);
        fs::create_directories(argv[2]);
        for (const char* l = ayuda::kIdiomas; *l; ++l) {
            const fs::path destino = fs::path(argv[2]) / ayuda::NombreArchivo(*l);
            // Each file is written under a temporary name beside its destination and then renamed,
            // so a failed write does not damage the earlier help file.
            const fs::path temporal = destino.string() + ".nuevo";
            {
                std::ofstream f(temporal, std::ios::binary | std::ios::trunc);
                f << ayuda::Archivo(fuentes, *l);
                // Flushing brings out write errors while they can still be reported; the
                // destructor would drop them. The block then closes the file before the rename.
                if (!f.flush())
                    throw ayuda::Error(temporal.string() + ": no se puede escribir");
            }
            fs::rename(temporal, destino);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkayuda: %s\n", e.what());
        return 1;
    }
    return 0;
}
