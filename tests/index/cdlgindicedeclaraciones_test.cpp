// The declarations index over fixtures of 3 and of 50 declarations.
#include "fixturaindice.h"

#include <calc/bloquedatos100.h>
#include <calc/bloquedatos714.h>
#include <core/ctabla.h>
#include <core/listadeclaraciones.h>
#include <platform/base/campos.h>
#include <platform/db/basedatos.h>
#include <platform/ui/cgridctrl.h>
#include <platform/ui/texto.h>
#include <shell/cdlgbuscardeclaracion.h>
#include <shell/cdlgindicedeclaraciones.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Ids as GetDlgItem takes them. The other controls' ids are written in place in the tests: 767 and
// 772 choose the kind, 391 shows the number of listed declarations and 410 the current row.
constexpr int kAlta = 355, kBaja = 1226, kBuscar = 6, kSeleccionar = 1;

// Opens the dialog for one test and closes it at the end. Both flags must be set before Create,
// which already acts on them: it fills the list and sets m_nueva back to 0.
struct Indice {
    CDlgIndiceDeclaraciones dlg;
    explicit Indice(FixturaIndice& f, int nueva = 0, int verPatrimonio = 1) : dlg(f.contexto)
    {
        dlg.m_nueva = nueva;
        dlg.m_verPatrimonio = verPatrimonio;
        dlg.Create();
    }
    ~Indice() { dlg.close(); }
    bool activo(int id) const { return dlg.GetDlgItem(id)->isEnabled(); }
    // A click on a disabled button does nothing in Qt, so a test that must reach a handler behind
    // a grey button calls the handler itself, as FullListKeepsAltaGrey does with OnAlta.
    void pulsa(int id) { dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(id))->click(); }
    // The box starts with the name of the selected row, so it is emptied first; otherwise the
    // typed text would be added to that name.
    void escribe(const char* texto)
    {
        dlg.cajaNombre()->clear();
        Teclea(dlg.cajaNombre(), texto);
    }
    // Addresses count the heading row and the number column, so the first declaration's name is at
    // (1, 1).
    std::string celda(int fila, int columna) const { return dlg.grid()->GetItemText(fila, columna); }
    bool esDefecto(int id) const { return dynamic_cast<QPushButton*>(dlg.GetDlgItem(id))->isDefault(); }
};

// Name cells are filled up to 50 characters, so comparisons with a plain name go through this.
std::string sinBlancos(const std::string& s) { return campos::recorta(s); }

}  // namespace

TEST(IndiceDeclaraciones, KindFilterListsCountsAndNamesTheForm)
{
    // One declaration of each kind from 0 to 4, in the order of the kinds. The expected lists
    // below are in the order of the names, which shows that the dialog sorts them.
    FixturaIndice f({{"Cero", 0}, {"Uno", 1}, {"Dos", 2}, {"Tres", 3}, {"Cuatro", 4}});
    struct Caso {
        bool renta, patrimonio;
        std::vector<std::pair<std::string, std::string>> filas;
    };
    // Kinds 0 and 1 show as 101, 2 as IRPF, 3 as 714 and 4 as 390. Kind 4 is listed only with both
    // boxes ticked, so the full list of 5 is more than the 3 and the 1 of the single filters
    // together.
    const std::vector<Caso> casos = {
        {true, true, {{"Cero", "101"}, {"Cuatro", "390"}, {"Dos", "IRPF"}, {"Tres", "714"}, {"Uno", "101"}}},
        {true, false, {{"Cero", "101"}, {"Dos", "IRPF"}, {"Uno", "101"}}},
        {false, true, {{"Tres", "714"}}},
        {false, false, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.renta) + std::to_string(c.patrimonio));
        Indice i(f);
        i.dlg.CheckDlgButton(976, c.renta);
        i.dlg.CheckDlgButton(981, c.patrimonio);
        // Called directly once both boxes have their state, so the list checked below is the one
        // for the pair and not for a half-set filter.
        i.dlg.OnFiltro();

        EXPECT_EQ(i.dlg.GetDlgItemText(391), std::to_string(c.filas.size()));
        for (size_t r = 0; r < c.filas.size(); ++r) {
            // The number column holds four blanks and then the row number, for example "    1".
            EXPECT_EQ(i.celda(int(r + 1), 0), "    " + std::to_string(r + 1));
            EXPECT_EQ(sinBlancos(i.celda(int(r + 1), 1)), c.filas[r].first);
            EXPECT_EQ(i.celda(int(r + 1), 1).size(), 50u);
            EXPECT_EQ(i.celda(int(r + 1), 2), c.filas[r].second);
        }
        // The row after the last one must be blank: a filter that shortens the list may not leave
        // names of the longer list that was there before.
        EXPECT_EQ(i.celda(int(c.filas.size() + 1), 1), "");
    }
}

TEST(IndiceDeclaraciones, EmptyListGreysEverythingUntilANameIsTyped)
{
    FixturaIndice f(TresDeclaraciones());
    Indice i(f);
    // With neither kind ticked no row is left, although the database still holds three
    // declarations.
    i.dlg.CheckDlgButton(976, false);
    i.dlg.CheckDlgButton(981, false);
    i.dlg.OnFiltro();

    EXPECT_EQ(i.dlg.GetDlgItemText(391), "0");
    EXPECT_FALSE(i.activo(kBaja));
    EXPECT_FALSE(i.activo(kSeleccionar));
    // Alta depends on the name box, not on the rows: it stays grey here because nothing has been
    // typed.
    EXPECT_FALSE(i.activo(kAlta));

    i.escribe("Nueva");
    EXPECT_TRUE(i.activo(kAlta));
    EXPECT_TRUE(i.activo(767));
    EXPECT_FALSE(i.activo(kBaja));
    // Typing a name also moves the Enter key to Alta; with a row selected at the start the default
    // is Seleccionar.
    EXPECT_TRUE(i.esDefecto(kAlta));
    // Blanks alone do not count as a name, so Alta goes grey again.
    i.escribe("   ");
    EXPECT_FALSE(i.activo(kAlta));
}

TEST(IndiceDeclaraciones, StartsOnTheFirstRowWithSeleccionarAsDefault)
{
    FixturaIndice f(TresDeclaraciones());
    Indice i(f);

    // Row 0 and column 0 are fixed, so (1, 1) is the first name.
    EXPECT_EQ(i.dlg.grid()->GetFocusCell(), (CCellID{1, 1}));
    EXPECT_EQ(deQt(i.dlg.cajaNombre()->text()), "Ana L\xC3\xB3pez");
    EXPECT_TRUE(i.activo(kBaja));
    EXPECT_TRUE(i.activo(kSeleccionar));
    // The box already holds a name here, but it comes from the selected row and not from the user,
    // so Alta stays grey.
    EXPECT_FALSE(i.activo(kAlta));
    EXPECT_TRUE(i.esDefecto(kSeleccionar));
    EXPECT_EQ(i.dlg.GetDlgItemText(410), "1");
    // The grid has room for the limit of 50 declarations plus the heading, however few are listed.
    EXPECT_EQ(i.dlg.grid()->GetRowCount(), 51);
    EXPECT_EQ(i.dlg.grid()->GetItemBkColour(1, 1), QColor(255, 255, 224));
    EXPECT_TRUE(i.dlg.grid()->IsItemReadOnly(1, 1));
}

TEST(IndiceDeclaraciones, NewCommandStartsOnTheNameBoxAndClearsTheFlag)
{
    FixturaIndice f(TresDeclaraciones());
    Indice i(f, 1);

    // Create uses the request up. After the dialog, m_nueva at 1 means that Alta made a
    // declaration, so a request left standing would be taken for a result.
    EXPECT_EQ(i.dlg.m_nueva, 0);
    // No row is current, unlike the normal start on row 1.
    EXPECT_FALSE(i.dlg.grid()->GetFocusCell().IsValid());
}

TEST(IndiceDeclaraciones, WithoutTheDatabaseTheDialogIsInertAndReportsNoNewDeclaration)
{
    FixturaIndice f(TresDeclaraciones());
    CDlgIndiceDeclaraciones dlg(f.contexto);
    // Taken away before Create, so the dialog never gets to read a list; the grid then has not
    // even its heading row.
    dlg.m_red = nullptr;
    dlg.m_nueva = 1;
    dlg.Create();

    EXPECT_EQ(dlg.m_nueva, 0);
    EXPECT_EQ(dlg.grid()->GetRowCount(), 0);
    // The handlers are called directly to show that they too leave the table alone and do not end
    // the dialog with 1, the code for a chosen or new declaration.
    dlg.OnAlta();
    dlg.OnOK();
    EXPECT_NE(dlg.codigoFin(), 1);
    EXPECT_EQ(f.filas().size(), 3u);
    dlg.close();
}

TEST(IndiceDeclaraciones, FullListKeepsAltaGreyAndTheNameBoxReadOnly)
{
    FixturaIndice f(CincuentaDeclaraciones());
    Indice i(f);
    EXPECT_EQ(i.dlg.GetDlgItemText(391), "50");

    i.escribe("Otra");
    EXPECT_FALSE(i.activo(kAlta));
    // The button is grey, so the handler is called directly: it must hold the limit by itself.
    i.dlg.OnAlta();
    EXPECT_EQ(f.filas().size(), 50u);

    // Stands for the grid reporting row 3 as selected, which puts that row's name in the box.
    i.dlg.OnNotificacionGrid(3);
    EXPECT_TRUE(i.dlg.cajaNombre()->isReadOnly());
    EXPECT_EQ(deQt(i.dlg.cajaNombre()->text()), "Declaracion 03");
}

TEST(IndiceDeclaraciones, AltaRefusesTheLimitCountedOverEveryKind)
{
    // 49 income-tax declarations shown, one wealth-tax declaration hidden by the filter.
    auto lista = CincuentaDeclaraciones();
    // One of the 50 becomes a wealth-tax declaration, and the 0 for m_verPatrimonio below keeps it
    // off the list.
    lista.back().tipo = 3;
    FixturaIndice f(lista);
    Indice i(f, 0, 0);
    EXPECT_EQ(i.dlg.GetDlgItemText(391), "49");
    i.escribe("Otra");
    // The button goes by the 49 rows shown and is therefore enabled; only the handler counts all
    // 50 stored rows and refuses.
    ASSERT_TRUE(i.activo(kAlta));

    i.pulsa(kAlta);

    EXPECT_TRUE(f.mensajes.claves().empty()) << "not WIN035, which does not say why";
    // The refusal comes as a plain message box with its own text, not through the message keys
    // checked above.
    ASSERT_EQ(f.servicios.cajas.size(), 1u);
    EXPECT_EQ(f.servicios.cajas[0].texto,
              "Se ha excedido el m\xC3\xA1ximo de declaraciones que se pueden almacenar (50)");
    EXPECT_EQ(f.filas().size(), 50u);
    EXPECT_NE(i.dlg.codigoFin(), 1);
}

TEST(IndiceDeclaraciones, DuplicateNameShowsDeclexAndEmptiesTheBox)
{
    FixturaIndice f(TresDeclaraciones());
    Indice i(f);
    // Differs from the stored name only in the case of the letters, so this also shows that names
    // are compared without regard to case.
    i.escribe("ana l\xC3\xB3pez");

    i.pulsa(kAlta);

    EXPECT_EQ(f.mensajes.claves(), std::vector<std::string>{"DECLEX"});
    EXPECT_EQ(f.mensajes.mostrados()[0].icono, ICONO_AVISO);
    EXPECT_EQ(deQt(i.dlg.cajaNombre()->text()), "");
    EXPECT_EQ(f.filas().size(), 3u);
}

TEST(IndiceDeclaraciones, AltaStoresTheWholeInitialRowAndEndsWithTheNewDeclaration)
{
    struct Caso {
        int boton;
        int eleccion;
        int tipo;  // 0 income tax not yet saved; a wealth-tax one has its own kind at once
        std::size_t bloque;
    };
    // The same steps once for each kind: button 767 gives choice 0, stored kind 0 and a model 100
    // block, button 772 gives choice 1, stored kind 3 and a model 714 block.
    for (const Caso& c : {Caso{767, 0, 0, BloqueDatos100::kTamanio}, Caso{772, 1, 3, BloqueDatos714::kTamanio}}) {
        FixturaIndice f(TresDeclaraciones());
        Indice i(f);
        i.escribe("Carmen");
        i.pulsa(c.boton);

        i.pulsa(kAlta);

        EXPECT_TRUE(f.mensajes.claves().empty());
        EXPECT_EQ(i.dlg.codigoFin(), 1);
        // Tells the caller that the declaration was created here; after Seleccionar the flag is 0.
        EXPECT_EQ(i.dlg.m_nueva, 1);
        // Alta leaves the key adjusted to its 50 characters, while Seleccionar leaves the name
        // without padding, so code that uses m_clave must accept both forms.
        EXPECT_EQ(i.dlg.m_clave, campos::ajusta("Carmen", 50));
        EXPECT_EQ(i.dlg.m_tipoEleccion, c.eleccion);
        const auto filas = f.filas();
        ASSERT_EQ(filas.size(), 4u);
        EXPECT_EQ(filas[3].nombre, "Carmen");
        EXPECT_EQ(filas[3].tipo, c.tipo);
        // A crash before the document's first save must leave a declaration that opens.
        CTabla t(&f.contexto.baseDatosRed());
        ASSERT_EQ(t.Abre(0, "CLAVE", "DatosDec"), 1);
        ASSERT_EQ(t.Busca(campos::ajusta("Carmen", 50), 0, "CLAVE"), 1);
        // The data field already has the full size of its kind's block, although no document has
        // written it.
        EXPECT_EQ(t.DameLongitudCampo("datos"), static_cast<int>(c.bloque));
        // One letter and its terminator.
        char idioma[2] = {};
        t.LeeCampo("idioma", idioma, FORMATO_TEXTO, sizeof idioma);
        EXPECT_STREQ(idioma, "e");
    }
}

TEST(IndiceDeclaraciones, BajaOfARowHeldByAnotherProcessAsksThenFailsAndKeepsTheRow)
{
    // Cancel is the answer to a message for which no other answer was set. Here it ends WIN046,
    // while WIN011 gets the Aceptar set below.
    FixturaIndice f(TresDeclaraciones(), BOTON_CANCELAR);
    ProcesoQueBloquea otro(f.base.red(), "Ana L\xC3\xB3pez");
    // The other process must hold the row before the deletion is tried; without this check the
    // test could run against a free row.
    ASSERT_TRUE(otro.bloqueando());
    Indice i(f);
    f.mensajes.responde(BOTON_ACEPTAR);  // WIN011: yes, delete

    i.pulsa(kBaja);

    EXPECT_EQ(f.mensajes.claves(), (std::vector<std::string>{"WIN011", "WIN046", "NOBORR"}));
    EXPECT_EQ(f.filas().size(), 3u);
    EXPECT_EQ(sinBlancos(i.celda(1, 1)), "Ana L\xC3\xB3pez");
}

TEST(IndiceDeclaraciones, BajaDeletesTheSelectedRowAndRefillsTheList)
{
    FixturaIndice f(TresDeclaraciones());
    Indice i(f);
    // Row 2 is Ángela Ruiz. Once she is deleted, Bernardo Pi moves from row 3 to row 2, both in
    // the table and in the grid.
    i.dlg.OnNotificacionGrid(2);

    i.pulsa(kBaja);

    EXPECT_EQ(f.mensajes.claves(), std::vector<std::string>{"WIN011"});
    const auto filas = f.filas();
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[1].nombre, "Bernardo Pi");
    EXPECT_EQ(i.dlg.GetDlgItemText(391), "2");
    EXPECT_EQ(sinBlancos(i.celda(2, 1)), "Bernardo Pi");
    EXPECT_TRUE(i.activo(kSeleccionar));
}

TEST(IndiceDeclaraciones, BajaAnsweredNoDeletesNothing)
{
    // Cancel is here the answer to WIN011 itself, so nothing is tried and no further message
    // appears.
    FixturaIndice f(TresDeclaraciones(), BOTON_CANCELAR);
    Indice i(f);
    i.pulsa(kBaja);
    EXPECT_EQ(f.mensajes.claves(), std::vector<std::string>{"WIN011"});
    EXPECT_EQ(f.filas().size(), 3u);
}

TEST(IndiceDeclaraciones, NavigationButtonsMoveByTenAndByOneWithinTheRows)
{
    FixturaIndice f(CincuentaDeclaraciones());
    Indice i(f);
    struct Caso {
        int desde, boton, hasta;
    };
    // 984 and 989 move ten rows back and forward, 898 and 902 one row. A move past either end
    // stops there: from 5 back ten gives 1, from 45 forward ten gives 50.
    for (const Caso& c : {Caso{5, 984, 1}, Caso{15, 984, 5}, Caso{45, 989, 50}, Caso{20, 989, 30}, Caso{1, 898, 1},
                          Caso{7, 898, 6}, Caso{50, 902, 50}, Caso{7, 902, 8}}) {
        SCOPED_TRACE(std::to_string(c.desde) + " " + std::to_string(c.boton));
        i.dlg.grid()->SetFocusCell(c.desde, 1);
        i.pulsa(c.boton);
        EXPECT_EQ(i.dlg.grid()->GetFocusCell(), (CCellID{c.hasta, 1}));
        // The selection and the position in 410 must follow the focus, since the buttons move all
        // three together.
        EXPECT_EQ(i.dlg.grid()->GetSelectedCell(), (CCellID{c.hasta, 1}));
        EXPECT_EQ(i.dlg.GetDlgItemText(410), std::to_string(c.hasta));
    }
}

TEST(IndiceDeclaraciones, SeleccionarGivesTheCurrentRowsDeclaration)
{
    FixturaIndice f(TresDeclaraciones());
    Indice i(f);
    // From row 1 to 2 and then to 3, Bernardo Pi.
    i.pulsa(902);
    i.pulsa(902);

    i.pulsa(kSeleccionar);

    EXPECT_EQ(i.dlg.codigoFin(), 1);
    EXPECT_EQ(i.dlg.m_clave, "Bernardo Pi");
    // Choice 1 is wealth tax, as with button 772 in the Alta test.
    EXPECT_EQ(i.dlg.m_tipoEleccion, 1);
    EXPECT_EQ(i.dlg.m_nueva, 0);
}

TEST(IndiceDeclaraciones, SeleccionarOfARowGoneMeanwhileShowsMues008)
{
    FixturaIndice f(TresDeclaraciones());
    Indice i(f);
    {
        // The row is deleted behind the open dialog, which still lists it. The table object lives
        // only in this block, so it is gone before Seleccionar looks for the row.
        CTabla t(&f.contexto.baseDatosRed(), "DatosDec");
        // Keys in the table are Latin-1, where the accented letter is one byte; the texts of the
        // controls are UTF-8.
        ASSERT_EQ(t.Borra(campos::ajusta("Ana L\xF3pez", 50), 0, "CLAVE"), 1);
    }
    i.pulsa(kSeleccionar);
    EXPECT_EQ(f.mensajes.claves(), std::vector<std::string>{"MUES008"});
    EXPECT_NE(i.dlg.codigoFin(), 1);
}

TEST(IndiceDeclaraciones, DoubleClickOpensARowButNotTheHeaderOrAnEmptyRow)
{
    FixturaIndice f(TresDeclaraciones());
    {
        Indice i(f);
        // The first number is the row and the second the column, as the grid sends them. Row 0 is
        // the heading, and row 7 is blank because only three rows are filled.
        SendMessage(&i.dlg, WM_GRID_DOBLECLIC, 0, 1);
        SendMessage(&i.dlg, WM_GRID_DOBLECLIC, 7, 1);
        EXPECT_NE(i.dlg.codigoFin(), 1);
    }
    Indice i(f);
    // The column makes no difference: a double click on the model column opens the row as well.
    SendMessage(&i.dlg, WM_GRID_DOBLECLIC, 2, 2);
    EXPECT_EQ(i.dlg.codigoFin(), 1);
    EXPECT_EQ(i.dlg.m_clave, "\xC1ngela Ruiz");
    EXPECT_EQ(i.dlg.m_tipoEleccion, 0);
}

namespace {

// Runs Buscar of the index with `texto` typed in the find dialog; whether Aceptar was enabled.
bool busca(Indice& i, const char* texto, std::string* resultado = nullptr)
{
    bool aceptar = false;
    // Must be set up before the button is pressed: the find dialog is modal, so pulsa returns only
    // after it has closed.
    AlAbrirModal([&](QWidget* w) {
        auto* b = dynamic_cast<CDlgBuscarDeclaracion*>(w);
        // Any other window is closed at once, so that the modal loop ends and the test fails
        // instead of hanging.
        if (!b) {
            w->close();
            return;
        }
        Teclea(b->item<QLineEdit>(1028), texto);
        dynamic_cast<QAbstractButton*>(b->GetDlgItem(4))->click();
        aceptar = b->GetDlgItem(1)->isEnabled();
        // The text is read while the dialog is still open; both branches below end it.
        if (resultado)
            *resultado = b->GetDlgItemText(1296);
        if (aceptar)
            dynamic_cast<QAbstractButton*>(b->GetDlgItem(1))->click();
        else
            b->OnCancel();
    });
    i.pulsa(kBuscar);
    return aceptar;
}

}  // namespace

// The find dialog looks names up as the database compares them; the index then takes the first
// listed name that begins with the same letters in the same case, and otherwise stays where it was.
TEST(IndiceDeclaraciones, TwoLetterBuscarSelectsTheFirstNameBeginningWithTheSameLetters)
{
    FixturaIndice f(TresDeclaraciones());
    struct Caso {
        const char* texto;
        int fila;  // -1: no listed name begins with it
    };
    // "An" gives Ana and not Ángela, because the accent counts for the index. "an" and "BE"
    // satisfy the find dialog but begin no listed name in that case, so the index stays put.
    for (const Caso& c : {Caso{"An", 1}, Caso{"\xC3\x81n", 2}, Caso{"Be", 3}, Caso{"an", -1}, Caso{"AN", -1},
                          Caso{"\xC3\xA1n", -1}, Caso{"BE", -1}}) {
        SCOPED_TRACE(c.texto);
        Indice i(f);
        // Start on a row other than the expected one, so that a search that moves nothing cannot
        // pass.
        const int inicio = c.fila == 3 ? 2 : 3;
        i.dlg.OnNotificacionGrid(inicio);
        std::string resultado;

        EXPECT_TRUE(busca(i, c.texto, &resultado));

        // Two letters are not a whole name, so the text says not found even though Aceptar is
        // enabled.
        EXPECT_EQ(resultado, "Declaraci\xC3\xB3n no encontrada");
        const int esperada = c.fila > 0 ? c.fila : 1;  // the focus cell as the grid left it
        EXPECT_EQ(i.dlg.grid()->GetFocusCell(), (CCellID{esperada, 1}));
        // The name box tells which row the dialog holds as current; without a match it is still
        // the starting row. The focus cell cannot tell, since OnNotificacionGrid does not move it.
        EXPECT_EQ(sinBlancos(deQt(i.dlg.cajaNombre()->text())), sinBlancos(i.celda(c.fila > 0 ? c.fila : inicio, 1)));
    }
}

TEST(IndiceDeclaraciones, BuscarWithNoMatchLeavesTheSelection)
{
    FixturaIndice f(TresDeclaraciones());
    Indice i(f);
    i.dlg.OnNotificacionGrid(2);
    std::string resultado;

    // No name begins with zz even for the database, so Aceptar stays grey and busca leaves by
    // OnCancel.
    EXPECT_FALSE(busca(i, "zz", &resultado));

    EXPECT_EQ(resultado, "Declaraci\xC3\xB3n no encontrada");
    EXPECT_EQ(i.dlg.grid()->GetFocusCell(), (CCellID{1, 1}));  // as the grid left it
    EXPECT_EQ(deQt(i.dlg.cajaNombre()->text()), "\xC3\x81ngela Ruiz");
}

TEST(IndiceDeclaraciones, AListThatCannotBeReadIsReportedAndLogged)
{
    FixturaIndice f(TresDeclaraciones());
    // The log is set before the dialog exists, so the later failure is written to the test's own
    // file.
    f.contexto.PonRegistro(CRegistro(f.base.ruta("nelvar.log")));
    Indice i(f);
    ASSERT_EQ(i.dlg.GetDlgItemText(391), "3");
    ASSERT_TRUE(f.mensajes.claves().empty());
    // Another program takes the table away while the index is open.
    db::Conexion::abre(f.base.red(), true)->ejecuta("DROP TABLE DatosDec");

    i.pulsa(981);  // "Ver Patrimonio": the list is read again

    EXPECT_EQ(f.mensajes.claves(), std::vector<std::string>{MENSAJE_LISTA_INCOMPLETA});
    EXPECT_EQ(i.dlg.GetDlgItemText(391), "0");
    std::ifstream registro(f.base.ruta("nelvar.log"));
    std::stringstream leido;
    leido << registro.rdbuf();
    // The message on screen is general; the log must name the table that could not be read.
    EXPECT_NE(leido.str().find("DatosDec"), std::string::npos) << leido.str();
}
