// The interface languages in every dialog and sheet page of the program: each text of a dialog has
// its Catalan, Galician and Valencian text in the language packs, and each window, opened in each
// language, shows no Castellano text that has a translation, no text that does not fit nor leader
// dots on a line of their own, no title or text garbled by a wrong conversion, no line break the
// Castellano text lacks (nor one less), and asks for no numbered text its language's pack lacks
// (which would show the Castellano one).
#include "catalogoventanas.h"
#include "programaprueba.h"
#include "textosiguales.h"
#include "textosventana.h"

#include <controls/ctitularedit.h>
#include <dialogs/base/ctemplatedlg.h>
#include <platform/ui/crecursos.h>
#include <shell/cdlgavisoserrores.h>
#include <shell/crentaapp.h>
#include <views/comandos.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace {

const char* const kPerfilVentanas = "[Inicio]\nIntroduccion=FALSE\n[Idioma]\nIdioDisp=1111\n";

/// A language pack as shipped: key -> text, with its escapes resolved.
std::map<std::string, std::string> paquete(char idioma)
{
    std::map<std::string, std::string> r;
    std::ifstream in(std::string(NV_SOURCE_DIR "/data/ui/idiomas/zq00w__") + idioma + ".lng");
    std::string linea;
    while (std::getline(in, linea)) {
        if (linea.empty() || linea[0] == '#')
            continue;
        const std::size_t tab = linea.find('\t');
        if (tab == std::string::npos)
            continue;
        std::string texto;
        for (std::size_t i = tab + 1; i < linea.size(); ++i) {
            if (linea[i] == '\\' && i + 1 < linea.size() &&
                std::string("nt\\").find(linea[i + 1]) != std::string::npos) {
                const char c = linea[++i];
                texto += c == 'n' ? '\n' : c == 't' ? '\t' : '\\';
            } else {
                texto += linea[i];
            }
        }
        r[linea.substr(0, tab)] = texto;
    }
    return r;
}

// The line breaks a text begins with.
std::size_t saltosIniciales(const std::string& texto)
{
    const std::size_t n = texto.find_first_not_of('\n');
    return n == std::string::npos ? texto.size() : n;
}

/// Every window of the catalogue as the program shows it now: (window, control) -> text. With
/// NV_IMAGENES_IDIOMAS set, each window's image goes to imagenes-idiomas/<idioma>/ of the build
/// folder, for the reviewer.
using Textos = std::map<std::pair<std::string, std::string>, TextoVisible>;
Textos recorre(ProgramaPrueba& programa, char idioma)
{
    const bool imagenes = qEnvironmentVariableIsSet("NV_IMAGENES_IDIOMAS");
    const QString carpeta = QStringLiteral(NV_BINARY_DIR "/imagenes-idiomas/") + QLatin1Char(idioma);
    if (imagenes)
        QDir().mkpath(carpeta);
    Textos r;
    for (const VentanaCatalogo& v : CatalogoVentanas())
        v.abre(programa, [&](const std::string& nombre, QWidget& w) {
            const std::vector<TextoVisible> antes = TextosVentana(w);
            for (const TextoVisible& t : antes)
                r[{nombre, t.control}] = t;
            // The hints a field shows while it has the focus, also in rows still closed.
            int paso = 0;
            QApplication::setActiveWindow(&w);
            for (QLineEdit* e : w.findChildren<QLineEdit*>()) {
                if (!e->isVisibleTo(&w))
                    continue;
                e->setEnabled(true);
                e->setFocus();
                QApplication::processEvents();
                ++paso;
                for (const TextoVisible& t : TextosVentana(w))
                    if (std::find_if(antes.begin(), antes.end(), [&t](const TextoVisible& a) {
                            return a.control == t.control && a.texto == t.texto;
                        }) == antes.end())
                        r[{nombre, t.control + " foco " + std::to_string(paso)}] = t;
            }
            if (imagenes)
                w.grab().save(carpeta + QLatin1Char('/') +
                              QString::fromStdString(nombre).replace(QLatin1Char('/'), QLatin1Char('-')) +
                              QStringLiteral(".png"));
        });
    return r;
}

constexpr int kRevisarAvisos = 8;

constexpr int kComandoVentanas[] = {ID_IDIOMA_CATALAN, ID_IDIOMA_GALLEGO, ID_IDIOMA_VALENCIANO};

}  // namespace

TEST(IdiomasVentanas, EveryTextOfEveryDialogHasItsFourLanguages)
{
    ProgramaPrueba programa(kPerfilVentanas);
    ASSERT_TRUE(ArrancaEnDemostracion(programa));
    // The keys the windows ask for, with their own (Castellano) texts.
    std::map<std::string, std::set<std::string>> propios;
    programa.ventanas.recursos().PonObservador([&](const std::string& clave, const std::string& propio) {
        if (TieneLetras(propio))
            propios[clave].insert(propio);
    });
    recorre(programa, 'e');
    // The holder hints of every household and the holders' names, which the windows of one
    // declaration do not all show.
    for (int conjunto = 0; conjunto <= 6; ++conjunto)
        for (int hogar = 0; hogar < 8; ++hogar)
            CTemplateDlg::TextoTitulares(conjunto, {1, 1, (hogar & 1) != 0, (hogar & 2) != 0, (hogar & 4) != 0});
    for (int titular = 0; titular < 6; ++titular)
        CTitularEdit::TextoTitular(titular);
    programa.ventanas.recursos().PonObservador({});
    ASSERT_GT(propios.size(), 1000u);

    const auto castellano = paquete('e');
    for (const auto& [clave, textos] : propios) {
        EXPECT_EQ(textos.size(), 1u) << clave << " names more than one text: " << *textos.begin() << " | "
                                     << *textos.rbegin();
        // Written once: the own texts of a dialog live in its template.
        if (clave.rfind("dlg:", 0) == 0 && castellano.count(clave)) {
            EXPECT_NE(castellano.at(clave), *textos.begin()) << clave << " repeats its template in the Castellano pack";
        }
    }
    for (const char idioma : {'c', 'g', 'v'}) {
        const auto textos = paquete(idioma);
        for (const auto& [clave, propio] : propios) {
            // The Castellano pack's text where it has one (a command's whole prompt), else the own.
            const std::string es = castellano.count(clave) ? castellano.at(clave) : *propio.begin();
            const auto i = textos.find(clave);
            if (i == textos.end()) {
                ADD_FAILURE() << idioma << ": " << clave << " has no text (" << es << ")";
                continue;
            }
            EXPECT_TRUE(i->second != es || IgualAProposito(idioma, i->second))
                << idioma << ": " << clave << " is the Castellano text: " << i->second;
        }
        // A dialog text of the pack that no window asks for is a wrong or a stale key.
        for (const auto& [clave, texto] : textos) {
            if (clave.rfind("dlg:", 0) == 0) {
                EXPECT_TRUE(propios.count(clave)) << idioma << ": no window asks for " << clave << " (" << texto << ")";
            }
        }
    }
}

TEST(IdiomasVentanas, TheThreePacksTranslateTheSameTexts)
{
    const auto c = paquete('c'), g = paquete('g'), v = paquete('v');
    for (const auto* par : {&g, &v})
        for (const auto& [clave, texto] : *par)
            EXPECT_TRUE(c.count(clave)) << "Catalan lacks " << clave << " (" << texto << ")";
    for (const auto& [clave, texto] : c) {
        EXPECT_TRUE(g.count(clave)) << "Galician lacks " << clave << " (" << texto << ")";
        EXPECT_TRUE(v.count(clave)) << "Valencian lacks " << clave << " (" << texto << ")";
    }
}

class IdiomaVentanas : public ::testing::TestWithParam<int> {};

TEST_P(IdiomaVentanas, NoWindowShowsCastellanoWhereATranslationExistsNorAClippedText)
{
    const int n = GetParam();
    const char idioma = "cgv"[n];
    ProgramaPrueba programa(kPerfilVentanas);
    ASSERT_TRUE(ArrancaEnDemostracion(programa));
    const Textos castellano = recorre(programa, 'e');
    for (const auto& [donde, t] : castellano) {
        EXPECT_FALSE(t.recortado) << "e: " << donde.first << " " << donde.second << ": " << t.texto;
        EXPECT_FALSE(t.puntosAparte) << "e: " << donde.first << " " << donde.second
                                     << ": the dots wrap onto a line of their own: " << t.texto;
        EXPECT_FALSE(TextoEstropeado(t.texto)) << "e: " << donde.first << " " << donde.second << ": " << t.texto;
    }

    ASSERT_TRUE(programa.Ejecuta(kComandoVentanas[n]));
    ASSERT_EQ(programa.app().contexto().IdiomaV, std::string(1, idioma));
    ASSERT_NE(programa.app().DameDocumento(), nullptr) << "the declaration is open again";
    // The numbered texts the windows ask for, each with the text it would fall back on.
    std::map<std::string, std::string> numerados;
    programa.ventanas.recursos().PonObservador([&](const std::string& clave, const std::string& propio) {
        if (!clave.empty() && clave.find_first_not_of("0123456789") == std::string::npos)
            numerados.emplace(clave, propio);
    });
    const Textos traducidos = recorre(programa, idioma);
    // Revisar on the findings list before a finding is chosen asks to choose one first.
    EXPECT_TRUE(ExaminaModal([&] { programa.Ejecuta(ID_ESTADO_DECLARACION); },
                             [&](QWidget& w) {
                                 if (auto* d = dynamic_cast<CDlgAvisosErrores*>(&w))
                                     pulsa(*d, kRevisarAvisos);
                             }));
    programa.ventanas.recursos().PonObservador({});
    EXPECT_TRUE(numerados.count("87")) << "Revisar did not ask for a finding";
    EXPECT_GT(numerados.size(), 10u);
    const auto textos = paquete(idioma);
    for (const auto& [clave, propio] : numerados)
        EXPECT_TRUE(textos.count(clave)) << idioma << ": text " << clave << " falls back on Castellano: "
                                         << (propio.empty() ? paquete('e')[clave] : propio);
    EXPECT_EQ(traducidos.size(), castellano.size());
    for (const auto& [donde, t] : traducidos) {
        EXPECT_FALSE(t.recortado) << idioma << ": " << donde.first << " " << donde.second << ": " << t.texto;
        EXPECT_FALSE(t.puntosAparte) << idioma << ": " << donde.first << " " << donde.second
                                     << ": the dots wrap onto a line of their own: " << t.texto;
        EXPECT_FALSE(TextoEstropeado(t.texto))
            << idioma << ": " << donde.first << " " << donde.second << ": " << t.texto;
        const auto e = castellano.find(donde);
        // A text starts as low in its box as the template's: its leading line breaks are kept.
        if (e != castellano.end()) {
            EXPECT_EQ(saltosIniciales(t.texto), saltosIniciales(e->second.texto))
                << idioma << ": " << donde.first << " " << donde.second << ": " << t.texto;
            // The template's line breaks, each where the template has it.
            EXPECT_EQ(std::count(t.texto.begin(), t.texto.end(), '\n'),
                      std::count(e->second.texto.begin(), e->second.texto.end(), '\n'))
                << idioma << ": " << donde.first << " " << donde.second << ": " << t.texto << " | " << e->second.texto;
        }
        if (e != castellano.end() && e->second.texto == t.texto && TieneLetras(t.texto)) {
            EXPECT_TRUE(IgualAProposito(idioma, t.texto))
                << idioma << ": " << donde.first << " " << donde.second << " shows Castellano: " << t.texto;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Idiomas, IdiomaVentanas, ::testing::Values(0, 1, 2),
                         [](const auto& i) { return std::string(1, "cgv"[i.param]); });
