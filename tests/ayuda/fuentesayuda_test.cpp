// The help sources: what a broken source is told, and that the shipped help has a page in the four
// languages for every topic a dialog or a form page opens.
#include <tools/mkayuda/fuentesayuda.h>
#include <tools/mkpaginas/disenopagina.h>

#include <core/temasayuda.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// One line per key, followed by its tab-separated texts in the order e, c, g, v. The
// `grupo:general` line declares the section that topics name as `grupo general`.
const char* const kGrupos =
    "titulo\tAyuda\tAjuda\tAxuda\tAjuda\n"
    "indice\tÍndice\tÍndex\tÍndice\tÍndex\n"
    "grupo:general\tEl programa\tEl programa\tO programa\tEl programa\n";

// Topic 1, the page that receives the generated list of topics. It carries no `grupo` line, so it
// belongs to no section itself.
const char* const kIndice =
    "tema 1\n[e] Índice\n<p>Elija.</p>\n[c] Índex\n<p>Trieu.</p>\n[g] Índice\n<p>Escolla.</p>\n[v] "
    "Índex\n<p>Trieu.</p>\n";

/// A sources folder with grupos.txt, the index and the topic files given.
struct Fuentes {
    // The object's address in the folder name keeps apart two fixtures alive at the same time, and
    // a folder left by an earlier run is removed before writing.
    explicit Fuentes(const std::map<std::string, std::string>& temas, const std::string& grupos = kGrupos)
    {
        raiz = fs::temp_directory_path() /
               ("ayuda_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::remove_all(raiz);
        fs::create_directories(raiz / "temas");
        // The temporary stream closes at the end of its statement, so the file is complete on disk
        // when Lee reads it.
        std::ofstream(raiz / "grupos.txt") << grupos;
        // Written before the given topics, so a `001.txt` among them would replace this index.
        std::ofstream(raiz / "temas" / "001.txt") << kIndice;
        for (const auto& [nombre, texto] : temas)
            std::ofstream(raiz / "temas" / nombre) << texto;
    }
    ~Fuentes() { fs::remove_all(raiz); }
    fs::path raiz;
};

// Gives the four languages the same body. `cabecera` must end in a line break so that "[e]" begins
// a line; an empty `cuerpo` leaves bare titles, as the "a body missing" case needs.
std::string Tema(const std::string& cabecera, const std::string& cuerpo = "<p>Texto.</p>")
{
    return cabecera + "[e] Título\n" + cuerpo + "\n[c] Títol\n" + cuerpo + "\n[g] Título\n" + cuerpo + "\n[v] Títol\n" +
           cuerpo + "\n";
}

std::string Error(const std::map<std::string, std::string>& temas, const std::string& grupos = kGrupos)
{
    // The folder lives as long as `f`, so it is removed on both ways out.
    Fuentes f(temas, grupos);
    try {
        // An ayuda::Error becomes the returned text, and an empty result means the sources were
        // accepted. Another exception passes through and fails the test.
        ayuda::Lee(f.raiz.string());
    } catch (const ayuda::Error& e) {
        return e.what();
    }
    return {};
}

fs::path Fuente(const char* relativa) { return fs::path(NV_SOURCE_DIR) / relativa; }

/// The text of topic `n` in `archivo` (empty when it has none).
std::string Seccion(const std::string& archivo, int n)
{
    // The closing quote is part of the search, so topic 2 does not stop at the anchor of topic 24.
    const std::string ancla = "<a name=\"c" + std::to_string(n) + "\"></a>";
    const auto inicio = archivo.find(ancla);
    if (inicio == std::string::npos)
        return {};
    // The page ends where the next anchor begins. For the last topic `find` gives npos, and the
    // oversized count makes substr run to the end of the text.
    return archivo.substr(inicio, archivo.find("<a name=\"c", inicio + ancla.size()) - inicio);
}

}  // namespace

TEST(FuentesAyuda, ABrokenSourceIsRefusedNamingTheFileAndWhatIsWrong)
{
    // `que` serves the failure text alone. The link case holds three links: #c1 exists, "#c" has
    // no number and must not be the one reported, and #c77 must be.
    const struct {
        const char* que;
        std::map<std::string, std::string> temas;
        const char* mensaje;
    } casos[] = {
        {"no topic number", {{"002.txt", Tema("grupo general\n")}}, "falta el número del tema"},
        {"a language missing",
         {{"002.txt", "tema 2\ngrupo general\n[e] T\n<p>x</p>\n[c] T\n<p>x</p>\n[g] T\n<p>x</p>\n"}},
         "falta el texto en el idioma v"},
        {"a language twice",
         {{"002.txt", Tema("tema 2\ngrupo general\n") + "[e] Otra vez\n<p>x</p>\n"}},
         "el idioma e está repetido"},
        {"a body missing", {{"002.txt", Tema("tema 2\ngrupo general\n", "")}}, "no tiene título o cuerpo"},
        {"the same number twice",
         {{"002.txt", Tema("tema 2\ngrupo general\n")}, {"003.txt", Tema("tema 2\ngrupo general\n")}},
         "el tema 2 ya está en"},
        {"an unknown section", {{"002.txt", Tema("tema 2\ngrupo otros\n")}}, "grupo desconocido \"otros\""},
        {"a link to no topic",
         {{"002.txt",
           Tema("tema 2\ngrupo general\n", "<a href=\"#c1\">i</a> <a href=\"#c\">x</a> <a href=\"#c77\">x</a>")}},
         "enlace a un tema que no existe: href=\"#c77\""},
        {"an unknown line", {{"002.txt", Tema("tema 2\ngrupo general\ncolor rojo\n")}}, "línea no válida"},
    };
    for (const auto& c : casos) {
        const std::string error = Error(c.temas);
        // Matches a part of the message, so the words around it may vary from file to file.
        EXPECT_NE(error.find(c.mensaje), std::string::npos) << c.que << ": " << error;
        EXPECT_NE(error.find(".txt"), std::string::npos) << c.que << ": the file is named: " << error;
    }
    // With no extra topics and a title line of three texts instead of four, the complaint must be
    // about grupos.txt.
    EXPECT_NE(Error({}, "titulo\tAyuda\tAjuda\tAxuda\n").find("los textos en los cuatro idiomas"), std::string::npos);
}

TEST(FuentesAyuda, TheIndexListsEveryTopicOfItsSectionInOrderAndEveryTopicLinksBack)
{
    // Orders run against the numbers: topic 2 has 30, topic 3 has 20 and topic 4 falls back on its
    // number. The expected sequence 4, 3, 2 therefore cannot come from file names or topic
    // numbers.
    Fuentes f({{"003.txt", Tema("tema 3\ngrupo general\norden 20\n")},
               {"002.txt", Tema("tema 2\ngrupo general\norden 30\n")},
               {"004.txt", Tema("tema 4\ngrupo general\n")}});
    const ayuda::Fuentes fuentes = ayuda::Lee(f.raiz.string());
    const std::string c = ayuda::Archivo(fuentes, 'c');
    EXPECT_NE(c.find("<title>Ajuda</title>"), std::string::npos);
    // The links are looked for inside the index page alone, so a link in some other topic cannot
    // stand in for them.
    const std::string indice = Seccion(c, 1);
    const auto p4 = indice.find("#c4\""), p3 = indice.find("#c3\""), p2 = indice.find("#c2\"");
    // Asserting p2 is enough: npos is the largest value, so a missing p4 or p3 fails one of the
    // two comparisons below.
    ASSERT_NE(p2, std::string::npos);
    EXPECT_LT(p4, p3) << "orden 4 (its number) before 20";
    EXPECT_LT(p3, p2) << "orden 20 before 30";
    EXPECT_NE(indice.find("<h3>El programa</h3>"), std::string::npos);
    for (int n : {2, 3, 4}) {
        EXPECT_NE(Seccion(c, n).find("<h2>Títol</h2>"), std::string::npos) << n;
        EXPECT_NE(Seccion(c, n).find("<a href=\"#c1\">Índex</a>"), std::string::npos) << n;
    }
    EXPECT_EQ(ayuda::NombreArchivo('g'), "Nvr2000g.HLP");
}

TEST(AyudaEntregada, EveryTopicADialogOrAPageOpensHasItsPageInTheFourLanguages)
{
    const ayuda::Fuentes fuentes = ayuda::Lee(Fuente("data/ui/ayuda").string());
    std::set<int> temas;
    for (const ayuda::Tema& t : fuentes.temas)
        temas.insert(t.numero);

    // Maps a topic to whoever asks for it. emplace keeps the first entry, so a topic shared by a
    // dialog and a page is reported under the dialog.
    std::map<int, std::string> pedidos;
    for (const TemaDialogo& t : TemasDialogos())
        pedidos.emplace(t.tema, "dialog " + std::to_string(t.dialogo));
    for (const fs::directory_entry& e : fs::directory_iterator(Fuente("data/pages")))
        if (e.path().extension() == ".pag") {
            const diseno::Pagina p = diseno::lee(e.path().string());
            // Topic 1 is the index and 0 stands for no topic, so neither will do for a page. A
            // field may have 0 and is then passed over.
            EXPECT_GT(p.ayuda, 1) << e.path() << " gives its page no help topic";
            pedidos.emplace(p.ayuda, "page " + std::to_string(p.numero));
            for (const diseno::Campo& c : p.campos)
                if (c.ayuda)
                    pedidos.emplace(c.ayuda, "field " + c.identifica + " of page " + std::to_string(p.numero));
        }
    // The topics the windows of the program name besides: the main window's context help, the
    // activity selection and the family-data sheet.
    for (int t : {2, 31, 244, 281})
        pedidos.emplace(t, "the program");
    for (const auto& [tema, quien] : pedidos)
        EXPECT_TRUE(temas.count(tema)) << quien << " opens topic " << tema << ", which has no page";

    // kIdiomas is a null-terminated string of language letters. The topics are looked up again in
    // the generated text, since a topic present in the sources must also reach the help of each
    // language.
    for (const char* l = ayuda::kIdiomas; *l; ++l) {
        const std::string archivo = ayuda::Archivo(fuentes, *l);
        for (const auto& [tema, quien] : pedidos)
            EXPECT_FALSE(Seccion(archivo, tema).empty()) << *l << ": topic " << tema;
    }
}

TEST(AyudaEntregada, EachLanguageIsWrittenInItsOwnWords)
{
    // A page copied from another language instead of translated: Valencian follows its own norm
    // (esta, seua, servicis...), not the Catalan text.
    const ayuda::Fuentes fuentes = ayuda::Lee(Fuente("data/ui/ayuda").string());
    // Bodies alone are compared, because titles may rightly agree between languages, as "Título"
    // does in e and g above. `at` throws when a language is absent, which also fails the test.
    for (const ayuda::Tema& t : fuentes.temas) {
        const auto& x = t.textos;
        EXPECT_NE(x.at('c').cuerpo, x.at('e').cuerpo) << t.origen << ": Catalan is the Castellano text";
        EXPECT_NE(x.at('g').cuerpo, x.at('e').cuerpo) << t.origen << ": Galician is the Castellano text";
        EXPECT_NE(x.at('v').cuerpo, x.at('c').cuerpo) << t.origen << ": Valencian is the Catalan text";
    }
}

TEST(AyudaEntregada, TheBuiltFilesAreTheOnesTheSourcesMake)
{
    // Generates the help afresh from the sources, so a source edited without rebuilding shows up
    // as a difference from the built file.
    const ayuda::Fuentes fuentes = ayuda::Lee(Fuente("data/ui/ayuda").string());
    for (const char* l = ayuda::kIdiomas; *l; ++l) {
        // Binary mode keeps line ends as stored, which the byte-for-byte comparison needs.
        std::ifstream f(fs::path(NV_BINARY_DIR) / "data" / "ayuda" / ayuda::NombreArchivo(*l), std::ios::binary);
        ASSERT_TRUE(f) << ayuda::NombreArchivo(*l);
        // The extra parentheses round the first argument keep this line from being parsed as a
        // function declaration.
        const std::string construido((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        EXPECT_EQ(construido, ayuda::Archivo(fuentes, *l)) << *l;
    }
}
