// The numbered texts of the interface: every number the program's code asks for (most with a
// Castellano text to fall back on) is in the program's own table and in the Catalan, Galician and
// Valencian packs, each translation keeps the conversions (%d, %s) and the line breaks its Castellano
// text has, and a text left as Castellano in all three packs is one of the few listed as equal on
// purpose.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Texts the same in the four languages on purpose: the submission file's form names, the program's
// name, unit abbreviations, key-state marks and words the four write alike.
const std::set<int> kIgualesAProposito = {
    281,    // "PATRIMONIO", the wealth-tax line of the submission file
    282,    // "RENTA", the income-tax line of the submission file
    2090,   // "Nelvar"
    57344,  // "Nelvar"
    242,    // "KWS"
    246,    // "KGS"
    247,    // "DM2"
    253,    // "TM"
    256,    // "CVF"
    149,    // "INDIVIDUAL"
    206,    // "SIMPLIFICADA"
    2135,   // "Anterior"
    66,     // "Continuar"
    75,     // "Confirmar"
    147,    // "U.FAMILIAR"
    59138,  // "NUM"
    59139,  // "DESP"
};

/// A table as shipped: number -> text (escapes kept as written).
std::map<int, std::string> tabla(char idioma)
{
    std::map<int, std::string> r;
    std::ifstream in(std::string(NV_SOURCE_DIR "/data/ui/idiomas/zq00w__") + idioma + ".lng");
    std::string linea;
    while (std::getline(in, linea)) {
        const std::size_t tab = linea.find('\t');
        if (linea.empty() || linea[0] == '#' || tab == std::string::npos)
            continue;
        const std::string clave = linea.substr(0, tab);
        if (clave.find_first_not_of("0123456789") == std::string::npos)
            r[std::stoi(clave)] = linea.substr(tab + 1);
    }
    return r;
}

std::string lee(const fs::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// The lines of `texto` worth a closer look (with the line after each, where a call goes on):
/// those naming a text request, and the table entries of a file that asks for numbers it holds.
std::string extracto(const std::string& texto)
{
    static const char* const kPistas[] = {"exto(", "adena(", "LoadString(", "aviso(", "kCadena", "CADENA_"};
    const bool conTablas =
        texto.find("Texto(std::to_string(") != std::string::npos || texto.find("Texto(kPersonas") != std::string::npos;
    std::vector<std::string> lineas;
    std::istringstream in(texto);
    for (std::string l; std::getline(in, l);)
        lineas.push_back(l);
    std::string r;
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        const std::string& l = lineas[i];
        const std::string dos = l + ' ' + (i + 1 < lineas.size() ? lineas[i + 1] : std::string());
        bool util = conTablas && l.find('{') != std::string::npos && dos.find('"') != std::string::npos;
        for (const char* p : kPistas)
            util = util || l.find(p) != std::string::npos;
        if (util)
            r += dos + '\n';
    }
    return r;
}

/// Every string number the program's code names, with one file that names it: in a text request
/// (Texto("140", ...), LoadString(2090)), through the helpers that ask for a number with its
/// Castellano text (cadena(273, "..."), entorno().Cadena(147, "..."), textoPrevista(61705, "...")),
/// through the named numbers they are given (CADENA_..., kCadena...), and in the tables of numbers
/// and texts of the files that ask for a number they hold.
std::map<int, std::string> numerosDelCodigo()
{
    std::vector<std::pair<fs::path, std::string>> fuentes;
    for (const char* carpeta :
         {"platform/ui", "core", "controls", "views", "dialogs", "pages", "wizards", "output", "shell", "app"})
        for (const auto& e : fs::recursive_directory_iterator(fs::path(NV_SOURCE_DIR) / carpeta))
            if (e.is_regular_file() && (e.path().extension() == ".cpp" || e.path().extension() == ".h"))
                fuentes.emplace_back(e.path(), extracto(lee(e.path())));

    std::map<std::string, int> nombres;
    const std::regex nombre(R"x(constexpr\s+int\s+((?:CADENA_|kCadena)\w+)\s*=\s*(\d+)\s*;)x");
    for (const auto& [ruta, texto] : fuentes)
        for (std::sregex_iterator i(texto.begin(), texto.end(), nombre), fin; i != fin; ++i)
            nombres[(*i)[1]] = std::stoi((*i)[2]);

    const std::regex directos[] = {
        std::regex(R"x(\bTexto\(\s*"(\d+)")x"),
        std::regex(R"x(\bTexto\(\s*\w+\s*\?\s*"(\d+)"\s*:\s*"(\d+)")x"),
        std::regex(R"x(\b\w*(?:[Tt]exto|[Cc]adena)\w*\(\s*(\d+)\s*,\s*")x"),
        std::regex(R"x(\b(?:LoadString|AvisoCadena)\(\s*(\d+)\s*\))x"),
        std::regex(R"x(\b(?:Cadena|Aviso|aviso|AvisoCadena)\(\s*((?:CADENA_|kCadena)\w+))x"),
        std::regex(R"x(=\s*\w+\s*\?\s*(kCadena\w+)\s*:\s*(kCadena\w+))x"),
    };
    const std::regex tablas[] = {
        std::regex(R"x((?:^|[\s,{])\{\s*"(\d+)"\s*,\s*")x"),
        std::regex(R"x((?:^|[\s,{])\{\s*'.'\s*,\s*(\d+)\s*,\s*")x"),
        std::regex(R"x((?:^|[\s,{])\{\s*(\d+)\s*,\s*")x"),
    };
    std::map<int, std::string> r;
    auto anota = [&](const std::string& s, const fs::path& ruta) {
        const std::string donde = fs::relative(ruta, NV_SOURCE_DIR).string();
        if (!s.empty() && std::isdigit(static_cast<unsigned char>(s[0])))
            r.emplace(std::stoi(s), donde);
        else if (nombres.count(s))
            r.emplace(nombres.at(s), donde);
        else
            ADD_FAILURE() << donde << ": " << s << " names no number";
    };
    for (const auto& [ruta, texto] : fuentes) {
        for (const std::regex& x : directos)
            for (std::sregex_iterator i(texto.begin(), texto.end(), x), fin; i != fin; ++i)
                for (std::size_t g = 1; g < i->size(); ++g)
                    if ((*i)[g].matched)
                        anota((*i)[g], ruta);
        for (const std::regex& x : tablas)
            for (std::sregex_iterator i(texto.begin(), texto.end(), x), fin; i != fin; ++i)
                anota((*i)[1], ruta);
    }
    return r;
}

/// The conversions of a printf format, in order ("%d", "%s").
std::vector<std::string> conversiones(const std::string& s)
{
    std::vector<std::string> r;
    for (std::size_t i = s.find('%'); i != std::string::npos && i + 1 < s.size(); i = s.find('%', i + 2))
        r.push_back(s.substr(i, 2));
    return r;
}

}  // namespace

/// The line breaks of a text as the packs write them ("\\n").
std::size_t saltos(const std::string& s)
{
    std::size_t n = 0;
    for (std::size_t i = s.find("\\n"); i != std::string::npos; i = s.find("\\n", i + 2))
        ++n;
    return n;
}

TEST(CadenasNumeradas, EveryNumberTheCodeNamesIsInTheFourLanguages)
{
    const std::map<int, std::string> codigo = numerosDelCodigo();
    // The scan finds the requests: the texts of the errors dialog, of the continuation sheets, the
    // module units and the submission file's form names.
    for (int n : {87, 140, 137, 184, 239, 264, 273, 281, 282, 293, 301, 2137, 2134, 188, 17, 71, 67})
        EXPECT_TRUE(codigo.count(n)) << n << " is not found in the code";
    const auto e = tabla('e');
    for (const char idioma : {'e', 'c', 'g', 'v'}) {
        const auto t = idioma == 'e' ? e : tabla(idioma);
        for (const auto& [n, donde] : codigo)
            EXPECT_TRUE(t.count(n)) << idioma << ": " << n << " (asked for in " << donde << ") has no text";
    }
}

TEST(CadenasNumeradas, EveryTranslationKeepsItsConversionsAndDiffersUnlessListed)
{
    const auto e = tabla('e');
    const auto c = tabla('c'), g = tabla('g'), v = tabla('v');
    for (const auto& [n, es] : e) {
        bool igual = true;
        for (const auto* t : {&c, &g, &v}) {
            const char idioma = t == &c ? 'c' : t == &g ? 'g' : 'v';
            const auto i = t->find(n);
            if (i == t->end()) {
                ADD_FAILURE() << idioma << ": " << n << " has no text (" << es << ")";
                continue;
            }
            EXPECT_EQ(conversiones(i->second), conversiones(es)) << idioma << ": " << n << ": " << i->second;
            EXPECT_EQ(saltos(i->second), saltos(es))
                << idioma << ": " << n << " breaks its lines otherwise: " << i->second;
            igual = igual && i->second == es;
        }
        if (igual && es.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") != std::string::npos) {
            EXPECT_TRUE(kIgualesAProposito.count(n)) << n << " is Castellano in every pack: " << es;
        }
    }
    for (int n : kIgualesAProposito)
        EXPECT_TRUE(e.count(n)) << n << " is listed but not in the program's own table";
}

// The program's own named texts ("texto:..."): each is in the three translations, which fill the
// same numbered marks (%1 ... %9) as the Castellano text, so no value is lost or invented.
TEST(CadenasNumeradas, EveryNamedTextIsTranslatedWithTheSameMarks)
{
    const auto nombrados = [](char idioma) {
        std::map<std::string, std::string> r;
        std::ifstream in(std::string(NV_SOURCE_DIR "/data/ui/idiomas/zq00w__") + idioma + ".lng");
        for (std::string linea; std::getline(in, linea);)
            if (const std::size_t tab = linea.find('\t'); linea.rfind("texto:", 0) == 0 && tab != std::string::npos)
                r[linea.substr(0, tab)] = linea.substr(tab + 1);
        return r;
    };
    const auto marcas = [](const std::string& s) {
        std::multiset<std::string> r;
        const std::regex marca("%[1-9]");
        for (std::sregex_iterator i(s.begin(), s.end(), marca), fin; i != fin; ++i)
            r.insert(i->str());
        return r;
    };
    const auto e = nombrados('e');
    ASSERT_TRUE(e.count("texto:impresion-fallida"));
    // The keys the code asks for, with one file that asks.
    std::map<std::string, std::string> delCodigo;
    const std::regex pedida(R"x("(texto:[a-z0-9-]+)")x");
    for (const char* carpeta :
         {"platform/ui", "core", "controls", "views", "dialogs", "pages", "wizards", "output", "shell", "app"})
        for (const auto& f : fs::recursive_directory_iterator(fs::path(NV_SOURCE_DIR) / carpeta)) {
            if (!f.is_regular_file() || (f.path().extension() != ".cpp" && f.path().extension() != ".h"))
                continue;
            const std::string texto = lee(f.path());
            for (std::sregex_iterator i(texto.begin(), texto.end(), pedida), fin; i != fin; ++i)
                delCodigo.emplace((*i)[1], fs::relative(f.path(), NV_SOURCE_DIR).string());
        }
    EXPECT_TRUE(delCodigo.count("texto:sin-nif-declarante"));
    for (const char idioma : {'c', 'g', 'v'}) {
        const auto t = nombrados(idioma);
        for (const auto& [clave, donde] : delCodigo)
            EXPECT_TRUE(t.count(clave)) << idioma << ": " << clave << " (asked for in " << donde << ") has no text";
        for (const auto& [clave, es] : e) {
            const auto i = t.find(clave);
            if (i == t.end()) {
                ADD_FAILURE() << idioma << ": " << clave << " has no text (" << es << ")";
                continue;
            }
            EXPECT_EQ(marcas(i->second), marcas(es)) << idioma << ": " << clave << ": " << i->second;
            EXPECT_NE(i->second, es) << idioma << ": " << clave << " is the Castellano text";
        }
    }
}
