// The holder field: which holders a field admits, what typing stores in each person view, its list
// and its clearing.
#include "entornocodigos.h"

#include <controls/ctitularedit.h>
#include <platform/base/cp1252.h>
#include <platform/ui/teclado.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The holder is kept as one byte: 0 none, 1 common, 2 declarant, 3 spouse, 4 and 5 the first and
// second child. Fields made by Campo share the document's byte 0, so a test can set the byte, the
// members and the view, and see what a field makes of them.
struct Titulares : ::testing::Test {
    EntornoCodigos entorno;
    CTitularEdit* Campo(int conjunto)
    {
        ControlDescriptor* d = entorno.Descriptor("T1", 0);
        d->valoresPersona = conjunto;
        return entorno.Pon(new CTitularEdit(d, &entorno.contexto.baseDatosLocal()));
    }
    void Miembros(std::vector<int> banderas, int vista)
    {
        // Flags left out count as absent, so nothing stays from an earlier case.
        for (std::size_t i = 0; i < 5; ++i)
            entorno.documento.sujetos[i] = i < banderas.size() ? banderas[i] : 0;
        entorno.documento.vista = vista;
    }
    unsigned char Byte() const { return entorno.documento.bloque[0]; }
};

}  // namespace

// A key has to pass two conditions: the field's set admits the holder and the declaration has that
// person. The view then decides the code: D stores 2 in view 1 and 3 in view 3.
TEST_F(Titulares, TypingAHolderStoresItsCodeWhereTheFieldAndTheDeclarationAdmitIt)
{
    const struct {
        const char* caso;
        int conjunto;
        std::vector<int> miembros;  // family unit, declarant, spouse, child 1, child 2
        int vista;
        char tecla;
        int byte;  // -1: refused, the byte stays 0
        const char* texto;
    } casos[] = {
        {"set 1 admits only D and C", 1, {1, 1, 1, 1, 0}, 1, '1', -1, ""},
        {"set 1 takes C", 1, {1, 1, 1, 1, 0}, 1, 'c', 3, "CÓNYUGE"},
        {"O needs a spouse", 0, {1, 1, 0, 1, 0}, 1, 'O', -1, ""},
        {"O with a spouse", 0, {1, 1, 1, 0, 0}, 1, 'o', 1, "COMÚN"},
        {"a child who is not in the declaration", 0, {1, 1, 1, 0, 0}, 1, '2', -1, ""},
        {"the spouse's view: D stores the spouse", 0, {1, 1, 1, 0, 0}, 3, 'D', 3, "DECLARANTE"},
        {"the spouse's view: C refused", 0, {1, 1, 1, 0, 0}, 3, 'C', -1, ""},
        {"a blank cannot be typed", 0, {1, 1, 1, 0, 0}, 1, ' ', -1, ""},
    };
    for (const auto& c : casos) {
        // Cleared before the field is built, since the field shows the stored holder from the
        // start and a refused key has to leave 0 and an empty text.
        entorno.documento.bloque[0] = 0;
        Miembros(c.miembros, c.vista);
        CTitularEdit* campo = Campo(c.conjunto);
        // The answer is 1 for a refused key and 2 for one that was stored.
        const int r = campo->FiltraCaracter(c.tecla, 1, 0, 1);
        EXPECT_EQ(r, c.byte < 0 ? 1 : 2) << c.caso;
        EXPECT_EQ(Byte(), c.byte < 0 ? 0 : c.byte) << c.caso;
        EXPECT_EQ(cp1252::aUtf8(campo->Texto()), c.texto) << c.caso;
        delete campo;
    }
}

TEST_F(Titulares, TheStoredCodeReadsAsTheViewShowsIt)
{
    Miembros({1, 1, 1, 0, 0}, 2);
    entorno.documento.bloque[0] = 3;
    CTitularEdit* campo = Campo(0);
    EXPECT_EQ(campo->Texto(), "DECLARANTE");
    // The byte stays at 3 and only its reading changes, from DECLARANTE in view 2 to CÓNYUGE in
    // view 1. The field does not follow the view until MuestraDato runs.
    entorno.documento.vista = 1;
    campo->MuestraDato(1);
    EXPECT_EQ(cp1252::aUtf8(campo->Texto()), "CÓNYUGE");
    entorno.documento.bloque[0] = 9;
    campo->MuestraDato(1);
    EXPECT_EQ(campo->Texto(), "");
    EXPECT_EQ(Byte(), 0) << "a code above 5 is reset";
}

TEST_F(Titulares, TheListHoldsThePresentAdmittedHoldersAndTakesOne)
{
    // Without a spouse both COMÚN and CÓNYUGE drop out, and the second child is absent.
    Miembros({1, 1, 0, 1, 0}, 1);
    CTitularEdit* campo = Campo(0);
    ASSERT_EQ(campo->LlenaLista(), 1);
    std::vector<std::string> textos;
    for (const auto& e : campo->entradas())
        textos.push_back(cp1252::aUtf8(e.texto));
    EXPECT_EQ(textos, (std::vector<std::string>{"<BORRAR>", "DECLARANTE", "HIJO 1º"}));
    EXPECT_EQ(campo->seleccion(), 0) << "code 0 selects <BORRAR>";
    // A position is not a code: position 2 is HIJO 1º, which is stored as 4.
    campo->PonSeleccionLista(2);
    EXPECT_EQ(campo->TomaSeleccion(), 1);
    EXPECT_EQ(Byte(), 4);
}

TEST_F(Titulares, DeleteAndBorrarFromTheListClearTheHolderAlikeWhenThePageAcceptsIt)
{
    // Records the notices as the base does but answers 1, which lets the clearing go ahead.
    struct Acepta : PadreEdits {
        int notify(int id, int codigo) override
        {
            PadreEdits::notify(id, codigo);
            return 1;
        }
    };
    const struct {
        const char* caso;
        std::function<void(CTitularEdit&)> borra;
    } casos[] = {
        {"Delete", [](CTitularEdit& c) { EXPECT_EQ(c.FiltraTecla(VK_DELETE, 1, 0), 1) << "the base then beeps"; }},
        {"<BORRAR> from the list",
         [](CTitularEdit& c) {
             ASSERT_EQ(c.LlenaLista(), 1);
             c.PonSeleccionLista(0);
             EXPECT_EQ(c.TomaSeleccion(), 0) << "the caller sends nothing more";
         }},
    };
    Miembros({1, 1, 1, 0, 0}, 1);
    for (const auto& c : casos) {
        Acepta padre;
        entorno.documento.bloque[0] = 2;
        ControlDescriptor* d = entorno.Descriptor("T1", 0);
        auto* campo = new CTitularEdit(d, &entorno.contexto.baseDatosLocal());
        campo->setParent(&padre);
        // This field does not go through Pon, because it needs the accepting page as its parent,
        // so the stored holder is loaded by hand.
        campo->MuestraDato(0);
        c.borra(*campo);
        EXPECT_EQ(Byte(), 0) << c.caso;
        EXPECT_EQ(campo->Texto(), "") << c.caso;
        std::vector<int> codigos;
        for (const auto& a : padre.avisos)
            if (a.second >= 0x401)
                codigos.push_back(a.second);
        // Both ways of clearing must send the same codes in the same order.
        EXPECT_EQ(codigos, (std::vector<int>{0x401, 0x403, 0x403})) << c.caso;
    }

    // The page of the edit tests refuses the clearing (0): the code stays.
    entorno.documento.bloque[0] = 2;
    // Campo puts the field under the page that answers 0.
    CTitularEdit* otro = Campo(0);
    otro->FiltraTecla(VK_DELETE, 1, 0);
    EXPECT_EQ(Byte(), 2);
}

// A dialog's holder column: its holder set and household are the dialog's. Set 7 is that of a
// dialog run as the family unit of a return without spouse: the declarant and the children only.
TEST_F(Titulares, ADialogsColumnReadsTheDialogsHouseholdAndSet7LeavesOutCommonAndSpouse)
{
    struct Caso {
        int conjunto;
        HogarTitular hogar;
        std::string tecleadas;  // typed one after the other
        // The byte after each key; a refused key would leave the previous value. In the third
        // household the view is 4, so D stores 4, the first child, and the other keys are refused.
        std::vector<int> bytes;
        std::vector<std::string> lista;
    };
    const Caso casos[] = {
        {7, {1, {1, 1, 1, 1, 1}}, "OC12D", {0, 0, 4, 5, 2}, {"<BORRAR>", "DECLARANTE", "HIJO 1º", "HIJO 2º"}},
        {0,
         {1, {1, 1, 1, 1, 1}},
         "OC12D",
         {1, 3, 4, 5, 2},
         {"<BORRAR>", "COMÚN", "DECLARANTE", "CÓNYUGE", "HIJO 1º", "HIJO 2º"}},
        {0, {4, {1, 1, 1, 1, 1}}, "OC12D", {0, 0, 0, 0, 4}, {"<BORRAR>", "DECLARANTE"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.conjunto);
        unsigned char byte = 0;
        auto* campo = entorno.Pon(new CTitularEdit(c.conjunto, nullptr));
        // The household comes from a function and not from the document, and c is captured by
        // reference, so it has to last as long as the field.
        campo->PonHogar([&c] { return c.hogar; });
        campo->AsignaDato(&byte);
        for (std::size_t i = 0; i < c.tecleadas.size(); ++i) {
            campo->FiltraCaracter(c.tecleadas[i], 1, 0, 1);
            EXPECT_EQ(byte, c.bytes[i]) << c.tecleadas[i];
        }
        campo->LlenaLista();
        std::vector<std::string> textos;
        for (const auto& e : campo->entradas())
            textos.push_back(cp1252::aUtf8(e.texto));
        EXPECT_EQ(textos, c.lista);
        // Deleted within the turn, because the field is bound to a byte that is local to it.
        delete campo;
    }
}
