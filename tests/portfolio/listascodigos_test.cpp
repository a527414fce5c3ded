/*
 * Checks the code list files against the field definitions that name them. For each language
 * letter the definitions are loaded again, each list is read line by line, and each code is passed
 * to the same CheckField the program uses. The codes are gathered by field and language, so that
 * the languages can be compared at the end.
 */
#include <portfolio/crs_base.h>
#include <portfolio/crs_campos.h>

#include "fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

namespace pradel {
namespace {

// The code lists the field definitions of each language name, as the build ships them.
using ListasCodigos = prueba::DocFixture;

TEST_F(ListasCodigos, EveryListNamedExistsWithItsCodesWhichTheCheckAcceptsInEveryLanguage)
{
    std::map<std::pair<int, char>, std::set<std::string>> codigos;
    for (char letra : std::string("ecgv")) {
        m_doc->Operaciones()->PonIdiomaCampos(letra);
        m_doc->Operaciones()->LoadFieldDefinitions();
        for (const auto& [numero, def] : m_doc->Operaciones()->Definiciones()) {
            if (def.FICHEROTAB.empty() || def.FICHEROTAB == "NULL")
                continue;
            std::ifstream f(prueba::RutaVpradelConstruida() + def.FICHEROTAB + ".TAB", std::ios::binary);
            ASSERT_TRUE(f.good()) << letra << " " << def.FICHEROTAB;
            std::string linea;
            while (std::getline(f, linea)) {
                // Also guards the call to back(), which is undefined on an empty string.
                ASSERT_FALSE(linea.empty()) << def.FICHEROTAB;
                ASSERT_EQ(linea.back(), '\r') << def.FICHEROTAB;
                linea.pop_back();
                // The code is the first CLAVETAB characters, and some text has to follow it.
                ASSERT_GT(linea.size(), static_cast<size_t>(def.CLAVETAB)) << def.FICHEROTAB << ": " << linea;
                const std::string codigo = linea.substr(0, static_cast<size_t>(def.CLAVETAB));
                std::string error;
                ASSERT_TRUE(m_doc->Operaciones()->CheckField(numero, codigo, error, true));
                // Three blanks are the answer for an accepted value.
                EXPECT_EQ(error, "   ") << def.FICHEROTAB << ": " << codigo;
                codigos[{numero, letra}].insert(codigo);
            }
        }
    }
    // Without this, a run that found no lists would pass the loop below.
    ASSERT_FALSE(codigos.empty());
    for (const auto& [campo, lista] : codigos)
        EXPECT_EQ(lista, codigos[std::make_pair(campo.first, 'e')]) << campo.first << " " << campo.second;
    // The operation codes are those the gains run knows.
    const std::set<std::string> conocidos{"AD", "AL", "DA", "TR", "VD"};
    EXPECT_EQ(codigos[std::make_pair(3, 'e')], conocidos);
}

}  // namespace
}  // namespace pradel
