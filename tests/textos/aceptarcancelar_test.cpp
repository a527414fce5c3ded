// Aceptar and Cancelar are one word each per language, wherever a button shows them: the dialogs'
// buttons, the wizard's and the message boxes' (both programs' packs), the keyed messages' buttons
// and the words Qt's own dialogs take from the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The one word each language may show, in two spellings: as the dialogs, packs and Qt's dialogs
// write it, and in the capitals of the keyed messages.
struct Palabras {
    char idioma;
    const char* aceptar;
    const char* cancelar;
    const char* aceptarMensajes;
    const char* cancelarMensajes;
};

// \xC2\xB7 is the middle dot in UTF-8; the texts are compared byte by byte, so the files read must
// hold that same encoding.
const Palabras kPalabras[] = {
    {'e', "Aceptar", "Cancelar", "ACEPTAR", "CANCELAR"},
    {'c', "Acceptar", "Cancel\xC2\xB7lar", "ACCEPTAR", "CANCEL\xC2\xB7LAR"},
    {'g', "Aceptar", "Cancelar", "ACEPTAR", "CANCELAR"},
    {'v', "Acceptar", "Cancel\xC2\xB7lar", "ACCEPTAR", "CANCEL\xC2\xB7LAR"},
};

// Every way the four languages write either word on a button.
const char* const kFormasAceptar[] = {"Aceptar", "Acepta", "Acceptar", "Accepta", "D'acord", "OK", "Ok"};
// A form missing from these lists is not taken for a button and goes unchecked; "Cancel" is here
// so that a text left in English is caught.
const char* const kFormasCancelar[] = {"Cancelar", "Cancela", "Cancel\xC2\xB7lar", "Cancel\xC2\xB7la", "Cancel"};

/// The tab-separated fields of every line of `archivo` that is not empty nor a comment.
std::vector<std::vector<std::string>> filas(const fs::path& archivo)
{
    // A file that cannot be opened gives no rows, which is why the tests check counts or words
    // afterwards.
    std::vector<std::vector<std::string>> r;
    std::ifstream in(archivo);
    for (std::string linea; std::getline(in, linea);) {
        if (linea.empty() || linea[0] == '#')
            continue;
        std::vector<std::string> c;
        // Empty fields are kept, the last one too: "a\t\tb\t" gives "a", "", "b" and "", so the
        // callers can rely on the number of fields.
        for (std::size_t desde = 0;;) {
            const std::size_t tab = linea.find('\t', desde);
            c.push_back(linea.substr(desde, tab == std::string::npos ? std::string::npos : tab - desde));
            if (tab == std::string::npos)
                break;
            desde = tab + 1;
        }
        r.push_back(std::move(c));
    }
    return r;
}

// Drops the first '&' only: "&Aceptar" becomes "Aceptar".
std::string sinMnemonico(std::string t)
{
    if (const std::size_t i = t.find('&'); i != std::string::npos)
        t.erase(i, 1);
    return t;
}

// The whole text must match, case included, so a longer phrase that merely contains the word is no
// form of it.
template <std::size_t N>
bool esForma(const std::string& texto, const char* const (&formas)[N])
{
    for (const char* f : formas)
        if (texto == f)
            return true;
    return false;
}

// Splits a message's button list at each '@': "ACEPTAR@CANCELAR" gives two names. Unlike `filas`,
// a trailing '@' adds no empty name, and an empty text gives none.
std::vector<std::string> botones(const std::string& texto)
{
    std::vector<std::string> r;
    for (std::size_t desde = 0; desde < texto.size();) {
        const std::size_t arroba = texto.find('@', desde);
        r.push_back(texto.substr(desde, arroba == std::string::npos ? std::string::npos : arroba - desde));
        desde = arroba == std::string::npos ? texto.size() : arroba + 1;
    }
    return r;
}

const fs::path kDatos = fs::path(NV_SOURCE_DIR) / "data";

}  // namespace

TEST(AceptarCancelar, EveryButtonTextOfBothProgramsPacksSaysTheLanguagesOneWord)
{
    for (const Palabras& p : kPalabras) {
        const std::string l(1, p.idioma);
        // Counts the buttons recognised, since a pack not read would otherwise pass with nothing
        // compared.
        int vistos = 0;
        for (const fs::path& pack :
             {kDatos / "ui/idiomas" / ("zq00w__" + l + ".lng"), kDatos / "pradel/idiomas" / ("RPRADEL" + l + ".lng")})
            for (const std::vector<std::string>& f : filas(pack)) {
                if (f.size() < 2)
                    continue;
                const std::string texto = sinMnemonico(f[1]);
                // Any language's form is recognised first and only then held to this language's
                // word: "Accepta" in the Catalan pack is found here and fails against "Acceptar".
                if (esForma(texto, kFormasAceptar)) {
                    EXPECT_EQ(texto, p.aceptar) << pack.filename() << " " << f[0];
                    ++vistos;
                } else if (esForma(texto, kFormasCancelar)) {
                    EXPECT_EQ(texto, p.cancelar) << pack.filename() << " " << f[0];
                    ++vistos;
                }
            }
        // Castellano's dialogs take their buttons from the templates; the translations, from the packs.
        EXPECT_GT(vistos, p.idioma == 'e' ? 4 : 100) << l << ": the buttons were not read";
    }
}

TEST(AceptarCancelar, TheKeyedMessagesButtonsSayTheSameWords)
{
    for (const Palabras& p : kPalabras) {
        const std::string l(1, p.idioma);
        std::vector<std::vector<std::string>> mensajes;
        for (const auto& e : fs::directory_iterator(kDatos / "datlocal/ERRORES@" / l)) {
            auto f = filas(e.path());
            // The first row of each file is left out, so every file in the folder must have at
            // least one line that is neither empty nor a comment.
            mensajes.insert(mensajes.end(), f.begin() + 1, f.end());
        }
        // pradel's table holds the four languages, the letter in its second column.
        for (auto& f : filas(kDatos / "pradel/errores.tsv"))
            if (f.size() == 6 && f[1] == l)
                mensajes.push_back({f[0], f[2], f[3], f[4], f[5]});
        ASSERT_GT(mensajes.size(), 200u) << l;
        for (const std::vector<std::string>& m : mensajes) {
            // Both sources end in the same five fields, pradel's rows having lost their letter,
            // with the buttons last; the assertion must come before m[4] is read.
            ASSERT_EQ(m.size(), 5u) << l << " " << m[0];
            const std::vector<std::string> b = botones(m[4]);
            for (const std::string& boton : b) {
                if (boton == "ACEPTAR" || boton == "ACEPTA" || boton == "ACCEPTAR" || boton == "ACCEPTA") {
                    EXPECT_EQ(boton, p.aceptarMensajes) << l << " " << m[0];
                } else if (boton.rfind("CANCEL", 0) == 0) {
                    EXPECT_EQ(boton, p.cancelarMensajes) << l << " " << m[0];
                }
            }
        }
    }
}

TEST(AceptarCancelar, QtsOwnDialogsAreGivenTheWordsWhereItsTranslationSaysOthers)
{
    // Castellano takes Qt's own translation, whose words are the program's.
    for (const Palabras& p : kPalabras) {
        if (p.idioma == 'e')
            continue;
        // Both stay empty when the file or its row is absent, and the comparisons below then fail.
        std::string ok, cancel;
        for (const auto& f : filas(kDatos / "ui/idiomas" / (std::string("qt_") + p.idioma + ".tsv")))
            if (f.size() == 4 && f[0] == "QPlatformTheme" && f[1] == "OK")
                ok = f[3];
            else if (f.size() == 4 && f[0] == "QPlatformTheme" && f[1] == "Cancel")
                cancel = f[3];
        EXPECT_EQ(ok, p.aceptar) << p.idioma;
        EXPECT_EQ(cancel, p.cancelar) << p.idioma;
    }
}
