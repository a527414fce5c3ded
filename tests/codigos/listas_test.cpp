// The code-list edit over the reference database's code tables: which table a field reads, the
// entries it lists, what taking one writes, the typed search and the pop-up's size and place.
#include "entornocodigos.h"

#include <controls/clistaedit.h>
#include <platform/base/campos.h>
#include <platform/base/cp1252.h>

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The entries' texts turned into UTF-8, so that they compare equal to the literals of this source
// file.
std::vector<std::string> textos(const CListaEdit& e)
{
    std::vector<std::string> r;
    for (const auto& entrada : e.entradas())
        r.push_back(cp1252::aUtf8(entrada.texto));
    return r;
}

}  // namespace

// The part of the field's table name before the '.' picks the row, and the language letter ends
// the name of the code table: "EPIGRAFE.TAB" with 'c' gives "EPIGRAFc". When no row matches, the
// name stays empty instead of falling back to some other table.
TEST(ListaEdit, TheFieldsTableNameChoosesTheTablasRowAndTheLanguageLetterTheCodeTable)
{
    const struct {
        const char* fichero;
        char idioma;
        const char* tabla;
    } casos[] = {
        {"EPIGRAFE.TAB", 'e', "EPIGRAFe"}, {"EPIGRAFE.TAB", 'c', "EPIGRAFc"},
        {"EPIGRAFE.XYZ", 'v', "EPIGRAFv"},  // only the part before the '.' is compared
        {"epigrafe.tab", 'e', ""},          // a row written in another case does not match
        {"NOEXISTE.TAB", 'e', ""},
    };
    for (const auto& c : casos) {
        EntornoCodigos entorno;
        auto* e =
            entorno.Pon(new CListaEdit(entorno.Lista("L40", c.fichero), &entorno.contexto.baseDatosLocal(), c.idioma));
        e->LoadListDefinition();
        EXPECT_EQ(e->NombreTablaCodigos(), c.tabla) << c.fichero << " " << c.idioma;
    }
}

// With a code target linked, one choice writes two places: the code goes into the target and the
// description into the document, padded with blanks to the field's 20 characters.
TEST(ListaEdit, TheListShowsBorrarForAnEmptyDescriptionAndTakingItBlanksTheCodeTarget)
{
    EntornoCodigos entorno;
    char codigo[3] = {'I', '#', '\0'};  // one character of code, then a byte that is not the field's
    EnlaceLista enlace{codigo, nullptr};
    ControlDescriptor* d = entorno.Lista("L20", "INGDEVUE.TAB");
    d->DatosEnlace = &enlace;
    auto* e = entorno.Pon(new CListaEdit(d, &entorno.contexto.baseDatosLocal()));
    e->LoadListDefinition();

    // LlenaLista answers 1 when the list could be filled. Positions count from 0 and include the <
    // BORRAR > entry, so position 2 is DEVOLVER.
    ASSERT_EQ(e->LlenaLista(), 1);
    EXPECT_EQ(textos(*e), (std::vector<std::string>{"< BORRAR >", "INGRESAR", "DEVOLVER", "DEVOLVER (TRANSFERENCIA)"}));

    e->PonSeleccionLista(2);
    ASSERT_EQ(e->TomaSeleccion(), 1);
    EXPECT_EQ(e->Texto(), "DEVOLVER");
    EXPECT_EQ(std::string(codigo, 2), "D#") << "the code goes into the target, bounded by its width";
    EXPECT_EQ(entorno.Bytes(0, 10), "DEVOLVER  ");

    // Clearing writes blanks, not zero bytes: the target goes from "D#" to " #", with the byte
    // beyond its width still untouched.
    e->PonSeleccionLista(0);
    ASSERT_EQ(e->TomaSeleccion(), 1);
    EXPECT_EQ(e->Texto(), "");
    EXPECT_EQ(std::string(codigo, 2), " #");
    EXPECT_EQ(entorno.Bytes(0, 20), std::string(20, ' '));
}

// The document's text is compared with the entries accent and all: "ARAGON" finds nothing, while
// "ARAGÓN" finds position 2. An empty field equals the first entry, yet the selection stays at -1,
// the same answer as for no match.
TEST(ListaEdit, TheCurrentValueIsSelectedUnlessItIsTheFirstEntry)
{
    EntornoCodigos entorno;
    ControlDescriptor* d = entorno.Lista("L40", "COMAUTOE.TAB");
    auto* e = entorno.Pon(new CListaEdit(d, &entorno.contexto.baseDatosLocal()));
    e->LoadListDefinition();
    const struct {
        const char* valor;
        int seleccion;
    } casos[] = {{"ARAGON", -1}, {"ARAGÓN", 2}, {"", -1}};  // "" is the first entry's comparison text
    for (const auto& c : casos) {
        // Converted before it is padded: Ó takes two bytes in UTF-8 and one in code page 1252, so
        // the other order would not give exactly the field's 40 bytes.
        std::string valor = cp1252::desdeUtf8(c.valor);
        valor.resize(40, ' ');
        std::memcpy(entorno.documento.bloque.data(), valor.data(), valor.size());
        // The bytes were changed behind the edit's back, so it has to read them again before the
        // list is filled and the selection worked out.
        e->MuestraDato(1);
        ASSERT_EQ(e->LlenaLista(), 1);
        EXPECT_EQ(e->seleccion(), c.seleccion) << c.valor;
    }
}

namespace {

/// The pause that ends a typed search, for one test: 0 makes every key a search of its own.
struct PausaTecleo {
    // The interval belongs to the whole application, so the old value is kept before the new one
    // is set.
    explicit PausaTecleo(int ms) : antes(QApplication::keyboardInputInterval())
    {
        QApplication::setKeyboardInputInterval(ms);
    }
    // Being in the destructor, this also runs when a failed ASSERT leaves the test early, and the
    // next test finds the usual interval.
    ~PausaTecleo() { QApplication::setKeyboardInputInterval(antes); }
    int antes;
};

/// Keys that come without a pause, however slowly the machine takes them.
constexpr int kSinPausa = 3600 * 1000;

/// How many times the edit told its window an entry was chosen.
int elegidas(const EntornoCodigos& entorno)
{
    // Only the code, the second of the pair, is compared, so the count takes in each control that
    // reports to this window.
    return static_cast<int>(std::count_if(entorno.padre.avisos.begin(), entorno.padre.avisos.end(),
                                          [](const std::pair<int, int>& a) { return a.second == 0x403; }));
}

}  // namespace

// Keys add up to one search text, and the first entry that begins with it is taken: 1 and 19 give
// 1989, 199 gives 1990. Repeating the first key steps on instead, so 11 gives 1990 and 111 gives
// 1991. A key that fails still counts: in 1979 the 7 beeps and the last 9 beeps too, whereas
// dropping the 7 would have left 199 and moved to 1990.
TEST(ListaEdit, KeysTypedWithoutAPauseFindTheEntryThatBeginsWithThem)
{
    PausaTecleo pausa(kSinPausa);
    const struct {
        const char* validacion;
        const char* tabla;
        const char* tecleado;
        const char* valor;
        bool abierta;
        int pitidos;
        // A search that may still grow is not told yet, hence 0 for "199" in a field of four.
        // "1999" fills the field and is told at once; in a field of one character each key fills
        // it, so "ID" is told twice.
        int avisadas;  ///< entries told before the field is left
    } casos[] = {
        {"L4", "EJERCICE.TAB", "1999", "1999", false, 0, 1},  // the field typed full is told at once
        {"L4", "EJERCICE.TAB", "1996", "1996", false, 0, 1},
        {"L4", "EJERCICE.TAB", "199", "1990", false, 0, 0},
        {"L4", "EJERCICE.TAB", "11", "1990", false, 0, 0},  // the first digit again: the next year with it
        {"L4", "EJERCICE.TAB", "111", "1991", false, 0, 0},
        {"L4", "EJERCICE.TAB", "1979", "1989", false, 2, 0},  // none begins with 197: 1989 stays, a beep a key
        {"L4", "EJERCICE.TAB", "2", "", true, 0, 0},          // a first key that begins nothing opens the list
        {"L40", "COMAUTOE.TAB", "CAT", "CATALUÑA", false, 0, 0},
        {"L40", "COMAUTOE.TAB", "CE", "CEUTA", false, 0, 0},
        {"L40", "COMAUTOE.TAB", "ma", "MADRID", false, 0, 0},
        {"L1", "INGDEVUE.TAB", "ID", "D", false, 0, 2},  // one character shown: each key a code of its own
    };
    for (const auto& c : casos) {
        EntornoCodigos entorno;
        auto* e = entorno.Pon(new CListaEdit(entorno.Lista(c.validacion, c.tabla), &entorno.contexto.baseDatosLocal()));
        e->LoadListDefinition();
        e->setFocus();
        // Beeps are counted from this point, so that one made while the field was set up would not
        // be charged to the typing.
        const std::size_t pitidos = entorno.servicios.pitidos.size();
        QTest::keyClicks(e, QString::fromLatin1(c.tecleado));
        const std::string valor = c.valor;
        EXPECT_EQ(cp1252::aUtf8(e->Texto()), valor) << c.tecleado;
        // The length is that of the UTF-8 text, which can exceed the stored one: CATALUÑA is 9
        // bytes here and 8 in the document. The extra byte read is padding, and recorta takes it
        // off.
        EXPECT_EQ(cp1252::aUtf8(campos::recorta(entorno.Bytes(0, static_cast<int>(valor.size())))), valor)
            << c.tecleado;
        EXPECT_EQ(e->ListaAbierta(), c.abierta) << c.tecleado;
        EXPECT_EQ(entorno.servicios.pitidos.size() - pitidos, static_cast<std::size_t>(c.pitidos)) << c.tecleado;
        // An open list means that the key chose nothing, so there is no entry to be told on
        // leaving.
        if (c.abierta)
            continue;
        EXPECT_EQ(elegidas(entorno), c.avisadas) << c.tecleado << ": no entry passed on the way is told";
        QTest::keyClick(e, Qt::Key_Tab);
        // Leaving tells a pending entry once and does not repeat one already told: 0 becomes 1,
        // while 1 and 2 stay as they are.
        EXPECT_EQ(elegidas(entorno), std::max(c.avisadas, 1))
            << c.tecleado << ": the entry found is told once, as the typing leaves the field";
    }
}

// With an interval of 0 the second key does not join the first. Joined, 1 and 9 would search for
// 19 and stay on 1989 with the list closed; alone, 9 begins no year, so the text is kept and the
// list opens.
TEST(ListaEdit, AKeyAfterAPauseSearchesAlone)
{
    PausaTecleo pausa(0);
    EntornoCodigos entorno;
    auto* e = entorno.Pon(new CListaEdit(entorno.Lista("L40", "EJERCICE.TAB"), &entorno.contexto.baseDatosLocal()));
    e->LoadListDefinition();
    e->setFocus();
    QTest::keyClick(e, '1');
    EXPECT_EQ(e->Texto(), "1989");
    EXPECT_EQ(elegidas(entorno), 1) << "with no pause to wait for, the entry is told at once";
    QTest::keyClick(e, '9');
    EXPECT_EQ(e->Texto(), "1989") << "9 alone begins no year";
    EXPECT_TRUE(e->ListaAbierta());
}

// Seven entries begin with C, so the eighth key comes back to the first. They follow the order of
// the list and not the alphabet: CEUTA comes after COMUNIDAD VALENCIANA.
TEST(ListaEdit, TypingTheFirstLetterAgainWalksTheEntriesWithItAndComesBack)
{
    PausaTecleo pausa(0);
    EntornoCodigos entorno;
    auto* e = entorno.Pon(new CListaEdit(entorno.Lista("L40", "COMAUTOE.TAB"), &entorno.contexto.baseDatosLocal()));
    e->LoadListDefinition();
    std::vector<std::string> vistos;
    for (int i = 0; i < 8; ++i) {
        // BuscaTexto answers 0 when it has taken an entry and 1 when it has not.
        ASSERT_EQ(e->BuscaTexto('C'), 0);
        vistos.push_back(cp1252::aUtf8(e->Texto()));
    }
    EXPECT_EQ(vistos, (std::vector<std::string>{"CANARIAS", "CANTABRIA", "CASTILLA-LA MANCHA", "CASTILLA Y LEÓN",
                                                "CATALUÑA", "COMUNIDAD VALENCIANA", "CEUTA", "CANARIAS"}));
    // Each step writes the document as well, so after the last one it holds the entry the walk
    // came back to.
    EXPECT_EQ(cp1252::aUtf8(entorno.Bytes(0, 8)), "CANARIAS");
    EXPECT_EQ(entorno.padre.avisos.back().second, 0x403);

    ASSERT_EQ(e->BuscaTexto('M'), 0) << "another letter starts from its first entry";
    EXPECT_EQ(e->Texto(), "MADRID");
}

// Typed characters and filter values are compared as plain text. In an SQL pattern % and _ stand
// for other characters and would match entries here, and a quote would end the literal.
TEST(ListaEdit, TypedCharactersAndFilterValuesNeverChangeTheSearch)
{
    EntornoCodigos entorno;
    auto* e = entorno.Pon(new CListaEdit(entorno.Lista("L40", "COMAUTOE.TAB"), &entorno.contexto.baseDatosLocal()));
    e->LoadListDefinition();
    for (int c : {'\'', '%', '_', '\\'}) {
        EXPECT_EQ(e->BuscaTexto(c), 1) << char(c) << ": no entry begins with it, the list opens";
        EXPECT_EQ(e->Texto(), "") << char(c);
    }

    // A heading list filtered by a section value holding an apostrophe lists nothing and still works.
    // The code target holds a longer heading chosen before.
    char codigo[6] = "6151 ";
    // Placed between quotes in a condition, this value would make it true for every row. The empty
    // list below shows that it is only compared with the section.
    EnlaceLista enlace{codigo, "' OR ''='"};
    // Bound at 64, beyond the 40 bytes of the first edit, so that the two fields do not write over
    // each other.
    ControlDescriptor* d = entorno.Lista("L47", "EPIGRAFE.TAB", 64);
    d->DatosEnlace = &enlace;
    auto* epigrafe = entorno.Pon(new CListaEdit(d, &entorno.contexto.baseDatosLocal()));
    epigrafe->LoadListDefinition();
    ASSERT_EQ(epigrafe->LlenaLista(), 1);
    EXPECT_TRUE(epigrafe->entradas().empty());
    EXPECT_EQ(epigrafe->BuscaTexto('I'), 1);
    // The descriptor holds a pointer to enlace, so a new filter takes effect at the next
    // LlenaLista without building the edit again. For the same reason enlace and codigo have to
    // outlive their use by the edit.
    enlace.filtro = "2";
    ASSERT_EQ(epigrafe->LlenaLista(), 1);
    // Code 013 is a heading of all three sections; the professionals' filter keeps theirs alone.
    const std::vector<std::string> vistas = textos(*epigrafe);
    const auto hay = [&](const char* t) { return std::find(vistas.begin(), vistas.end(), t) != vistas.end(); };
    EXPECT_TRUE(hay("Veterinarios"));
    EXPECT_FALSE(hay("Actores de cine y teatro"));
    EXPECT_FALSE(hay("Explotaci\xC3\xB3n intensiva de bovino de cebo"));
    ASSERT_EQ(epigrafe->BuscaTexto('E'), 0);
    EXPECT_EQ(epigrafe->Texto(), "Economistas");
    // The target is 5 characters wide: "741" is followed by two blanks, which cover the last digit
    // of the 6151 that was there.
    EXPECT_EQ(std::string(codigo, 5), "741  ") << "no character of the longer code stays";

    // Nothing is pasted into a list's cell: the text and its code stay as chosen.
    QApplication::clipboard()->setText(QStringLiteral("XYZ"));
    const std::size_t pitidos = entorno.servicios.pitidos.size();
    epigrafe->Pega();
    EXPECT_EQ(entorno.servicios.pitidos.size(), pitidos + 1);
    EXPECT_EQ(epigrafe->Texto(), "Economistas");
    // Checked once more after an exchange, which must not replace the code with something taken
    // from the text shown.
    epigrafe->DoDataExchange(1);
    EXPECT_EQ(std::string(codigo, 5), "741  ");
}

// Two special lists. A filter of blanks means that no section is chosen: LlenaLista answers 0 with
// a message, unlike a filter that matches nothing, which answers 1 with an empty list. In the
// table with a second description each entry ends with its code in parentheses, as in "(1)".
TEST(ListaEdit, ABlankFilterRefusesTheListAndASecondDescriptionShowsTheCode)
{
    EntornoCodigos entorno;
    EnlaceLista enlace{nullptr, "  "};
    ControlDescriptor* d = entorno.Lista("L47", "EPIGRAFE.TAB");
    d->DatosEnlace = &enlace;
    auto* e = entorno.Pon(new CListaEdit(d, &entorno.contexto.baseDatosLocal()));
    e->LoadListDefinition();
    EXPECT_EQ(e->LlenaLista(), 0);
    EXPECT_EQ(entorno.Mensajes(), (std::vector<std::string>{"WIN063"}));

    // Offset 100 keeps this field clear of the first one, which takes bytes 0 to 46.
    auto* tramos =
        entorno.Pon(new CListaEdit(entorno.Lista("L40", "TRACMINE.TAB", 100), &entorno.contexto.baseDatosLocal()));
    tramos->LoadListDefinition();
    ASSERT_EQ(tramos->LlenaLista(), 1);
    EXPECT_EQ(textos(*tramos)[0], "GRADO DESDE EL 33 % E INFERIOR AL 65 % (1)");
    EXPECT_EQ(tramos->BuscaTexto('G'), 1) << "typing does not search such a list";
}

// No code target is linked here, so taking INGRESAR stores its key "I" in the field itself, where
// a linked target would have left the description.
TEST(ListaEdit, TheDropButtonOpensAndClosesTheListAndEnterTakesTheEntry)
{
    EntornoCodigos entorno;
    ControlDescriptor* d = entorno.Lista("L20", "INGDEVUE.TAB");
    auto* e = new CListaEdit(d, &entorno.contexto.baseDatosLocal());
    // Parent and size come before AlCrear, because the button is cut out of the edit's own
    // rectangle: 120 wide and 20 high leaves 100 for the text.
    e->setParent(&entorno.padre);
    e->setGeometry(10, 10, 120, 20);
    e->AlCrear();
    entorno.Pon(e);
    entorno.padre.show();
    ASSERT_NE(e->boton(), nullptr);
    EXPECT_EQ(e->width(), 100) << "the button takes the square at the right end";

    e->boton()->click();
    ASSERT_TRUE(e->ListaAbierta());
    EXPECT_EQ(e->lista()->count(), 4);
    EXPECT_EQ(e->emergente()->contentsRect().height() % 4, 0) << "four entries, four entry heights inside the frame";
    // Row 0 is the clearing entry, so row 1 is INGRESAR.
    e->lista()->setCurrentRow(1);
    QTest::keyClick(e->lista(), Qt::Key_Return);
    EXPECT_FALSE(e->ListaAbierta());
    EXPECT_EQ(e->Texto(), "I") << "without a code target a one-letter key is what the field keeps";
    EXPECT_EQ(entorno.Bytes(0, 2), "I ");
    EXPECT_EQ(entorno.padre.avisos.back().second, 0x403);

    e->boton()->click();
    e->boton()->click();
    EXPECT_FALSE(e->ListaAbierta()) << "the button toggles the list";
}

// The arithmetic alone, with no window. Height is entries times entry height, up to 15: 15 x 13 =
// 195, 4 x 13 = 52, and at least 1. Width is the widest entry plus 28, never under the starting
// width: 92 + 28 = 120, 200 + 28 = 228.
TEST(ListaEdit, ThePopUpIsSizedByItsEntriesAndKeptOnTheScreen)
{
    const QRect pantalla(0, 0, 1024, 768);
    const struct {
        const char* caso;
        QRect emergente;
        int ancho, alto, n;
        QRect esperado;
        bool barras;
        QRect pantalla;
    } casos[] = {
        {"15 entries high", {0, 21, 120, 120}, 92, 13, 100, {0, 21, 120, 195}, false, pantalla},
        {"fewer entries", {0, 21, 120, 120}, 92, 13, 4, {0, 21, 120, 52}, false, pantalla},
        {"wider entries", {0, 21, 120, 120}, 200, 13, 20, {0, 21, 228, 195}, false, pantalla},
        {"near the bottom opens upwards", {0, 700, 120, 120}, 92, 13, 20, {0, 505, 120, 195}, false, pantalla},
        {"near the right edge grows left", {900, 21, 120, 120}, 300, 13, 20, {692, 21, 328, 195}, false, pantalla},
        {"no entries: no entry height", {0, 21, 120, 120}, 0, 0, 0, {0, 21, 120, 1}, false, pantalla},
        {"upwards, never above the screen",
         {0, 150, 120, 120},
         92,
         13,
         20,
         {0, 0, 120, 195},
         false,
         QRect(0, 0, 1024, 300)},
    };
    for (const auto& c : casos) {
        bool barras = false, cambia = false;
        // Where 700 + 195 passes the bottom at 768, the top moves to 700 - 195 = 505; in the 300
        // high screen 150 - 195 would be negative, so it stops at 0. At the right edge a width of
        // 328 starts at 692 and ends at 1020, inside the 1024.
        const QRect r = CListaEdit::AjustaGeometria(c.emergente, c.pantalla, c.ancho, c.alto, c.n, &barras, &cambia);
        EXPECT_EQ(r, c.esperado) << c.caso;
        EXPECT_EQ(barras, c.barras) << c.caso;
    }
}

// The family rows' one-character lists keep a code: the cell shows it, the user types it, and each
// entry's text begins with it, so the letter typed finds that entry and the cell stores its code.
TEST(ListaEdit, TheOneCharacterListsOfTheFamilyRowsStoreTheCodeThatIsTyped)
{
    const struct {
        const char* tabla;
        const char* teclas;
        char codigo;
    } casos[] = {
        {"VINCESPE.TAB", "D", 'D'}, {"VINCESPE.TAB", "C", 'C'}, {"VINCESPE.TAB", "O", 'O'}, {"VINCESPE.TAB", "OD", 'D'},
        {"VINESASE.TAB", "D", 'D'}, {"VINESASE.TAB", "C", 'C'}, {"OTRSITUE.TAB", "1", '1'}, {"OTRSITUE.TAB", "2", '2'},
        {"OTRSITUE.TAB", "3", '3'}, {"OTRSITUE.TAB", "4", '4'},
    };
    for (const auto& c : casos) {
        // Each letter selects another language's code table, and the stored code must come out the
        // same in all four.
        for (char idioma : std::string("ecgv")) {
            EntornoCodigos entorno;
            auto* e =
                entorno.Pon(new CListaEdit(entorno.Lista("L1", c.tabla), &entorno.contexto.baseDatosLocal(), idioma));
            e->LoadListDefinition();
            // Each key must find an entry by itself: in "OD" the D replaces the O instead of
            // searching for a text that begins with OD.
            for (const char* t = c.teclas; *t; ++t)
                ASSERT_EQ(e->BuscaTexto(*t), 0) << c.tabla << " " << c.teclas << " " << idioma;
            EXPECT_EQ(entorno.Bytes(0, 1), std::string(1, c.codigo)) << c.tabla << " " << c.teclas << " " << idioma;
            EXPECT_EQ(e->Texto(), std::string(1, c.codigo)) << c.tabla << " " << c.teclas << " " << idioma;
        }
    }
}
