// Texts the program copies into buffers of a fixed size fit them whole in every language: the
// draft's mark of the reference and copy boxes (26 characters) and the keyed messages' texts (the
// message dialog keeps 253 characters of each).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// Characters of a UTF-8 text, each one Windows-1252 byte, with the packs' escapes read as one.
std::size_t caracteres(const std::string& texto)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const auto c = static_cast<unsigned char>(texto[i]);
        if (c == '\\' && i + 1 < texto.size() && std::string("nt\\").find(texto[i + 1]) != std::string::npos)
            ++i;
        n += (c & 0xC0) != 0x80;
    }
    return n;
}

/// Field `columna` of every row keyed `clave` (all rows when empty) of a tab-separated file;
/// `columna` 1 of a pack is its text.
std::vector<std::string> campos(const fs::path& archivo, const std::string& clave, std::size_t columna)
{
    std::vector<std::string> r;
    std::ifstream in(archivo);
    for (std::string linea; std::getline(in, linea);) {
        if (linea.empty() || linea[0] == '#')
            continue;
        std::vector<std::string> c;
        for (std::size_t desde = 0;;) {
            const std::size_t tab = linea.find('\t', desde);
            c.push_back(linea.substr(desde, tab == std::string::npos ? std::string::npos : tab - desde));
            if (tab == std::string::npos)
                break;
            desde = tab + 1;
        }
        if (c.size() > columna && (clave.empty() || c[0] == clave))
            r.push_back(c[columna]);
    }
    return r;
}

}  // namespace

TEST(TextosFijos, TheDraftMarkFitsItsBufferOf26CharactersInEachLanguage)
{
    for (const char idioma : {'e', 'c', 'g', 'v'}) {
        const fs::path pack = fs::path(NV_SOURCE_DIR) / "data/ui/idiomas" / (std::string("zq00w__") + idioma + ".lng");
        const std::vector<std::string> textos = campos(pack, "2143", 1);
        ASSERT_EQ(textos.size(), 1u) << idioma;
        EXPECT_LE(caracteres(textos[0]), 26u) << idioma << ": " << textos[0];
    }
}

TEST(TextosFijos, EveryMessageTextFitsWhatTheMessageDialogKeepsOfIt)
{
    int mensajes = 0;
    for (const char idioma : {'e', 'c', 'g', 'v'})
        for (const auto& e :
             fs::directory_iterator(fs::path(NV_SOURCE_DIR) / "data/datlocal/ERRORES@" / std::string(1, idioma))) {
            // The first row names the columns: key, title, text, buttons.
            const std::vector<std::string> textos = campos(e.path(), "", 2);
            for (std::size_t i = 1; i < textos.size(); ++i, ++mensajes)
                EXPECT_LE(caracteres(textos[i]), 253u) << e.path() << ": " << textos[i];
        }
    EXPECT_GT(mensajes, 4 * 200);
}
