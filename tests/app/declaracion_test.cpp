// An open declaration in the running program: its commands and their enabling rules, saving and
// the closing rules, its page views and message 1035.
#include "declaracionesguardadas.h"
#include "programaprueba.h"

#include <tests/common/procesoqueretiene.h>

#include <calc/bloquedatos100.h>
#include <calc/bloquedatos714.h>
#include <controls/ccjbutton.h>
#include <controls/choverbutton.h>
#include <core/c714doc.h>
#include <core/cbasedatos.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/ctabla.h>
#include <core/esquemadatred.h>
#include <core/listadeclaraciones.h>
#include <core/resumendeclaraciones.h>
#include <dialogs/base/cdlgimprimir.h>
#include <platform/base/campos.h>
#include <platform/db/basedatos.h>
#include <platform/ui/cgridctrl.h>
#include <platform/ui/cmdichildwnd.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/cstatusbar.h>
#include <platform/ui/ctoolbar.h>
#include <shell/cdlgavisoserrores.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/cdlgmensaje.h>
#include <shell/cdlgresumendeclaraciones.h>
#include <shell/cgestordeclaraciones.h>
#include <shell/crentaapp.h>
#include <views/c714vista.h>
#include <views/cbarraapartados.h>
#include <views/cmainframe.h>
#include <views/comandos.h>
#include <views/pagecontrollist.h>
#include <wizards/cdatosfam.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace {

namespace P1 = DatosPaginaUnoPatrimonio;

// Stores a declaration in the declarations database before the program starts, as a former run left it.
void guardaDeclaracion(const std::string& carpeta, const std::string& clave, int tipo,
                       const std::vector<unsigned char>& bloque)
{
    // GuardaDeclaraciones creates DatRed.mdb in the folder before inserting the row, so a test
    // calls this before Arranca.
    GuardaDeclaraciones(carpeta, {{clave, tipo, bloque}});
}

// The length is given by the caller because a field in the block has a fixed width and need not
// end in a zero byte.
std::string texto(const unsigned char* p, std::size_t n) { return std::string(reinterpret_cast<const char*>(p), n); }

// The first wealth-tax page as a fixture: page 301 of the fixture reference data, no bindings.
class Vista301 : public C714Vista {
public:
    // The list of controls is handed over in the constructor, so the view has one before anything
    // asks for its cells.
    Vista301() { PonListaControles(std::make_unique<PageControlList>()); }
    int DameNumeroPagina() override { return 301; }
    // This is the same key the tests pass to catalogoPaginas().Registra; if the two differ, the
    // factory and the page no longer match.
    std::string DameNombrePagina() const override { return "PAT001"; }
};

// The closing slash belongs to the value: PonCarpetaReferencia receives it in this form, and the
// test that uses a temporary folder adds the slash itself.
std::string carpetaFixturas() { return std::string(NV_BINARY_DIR) + "/tests/app/fixturas/"; }

// One row of an enabling table: the command, the answer Habilitado must give, and a text that
// tells in a failure which rule was broken.
struct Estado {
    int id;
    bool habilitado;
    const char* que;
};

}  // namespace

// Follows one declaration through two runs of the program. The first run creates it in the index
// dialog, writes a field, saves and closes; the second finds it by name and reads the same field
// back from the stored block.
TEST(DeclaracionAbierta, AWealthTaxDeclarationIsCreatedTypedSavedClosedAndFoundAfterARestart)
{
    ProgramaPrueba programa;
    // The callback handed to Arranca does the user's part in the index dialog during the start, so
    // once Arranca returns the document is already open.
    ASSERT_TRUE(programa.Arranca(altaEnIndice(QStringLiteral("Patrimonio Ana"), 772)));
    CKodalDoc* doc = programa.app().DameDocumento();
    ASSERT_NE(doc, nullptr);

    // The declaration opens on its first page.
    ASSERT_NE(doc->vistaActual(), nullptr);
    EXPECT_EQ(doc->vistaActual()->DameNumeroPagina(), 301);
    EXPECT_FALSE(programa.Habilitado(ID_FILE_SAVE)) << "a new declaration with nothing typed holds no change";

    const char nif[] = "12345678Z";
    // Nine bytes are written although the array has ten: the terminating zero is not part of the
    // field. The write goes through the document rather than straight into the block, and that is
    // what makes Save available on the next line.
    doc->EscribeBloque(P1::Posicion.en(P1::Nif), nif, 9);
    EXPECT_TRUE(programa.Habilitado(ID_FILE_SAVE));
    // Saving must clear the modified flag. No answer to a save question is prepared here, so the
    // close further down relies on the document being unchanged.
    EXPECT_TRUE(programa.Ejecuta(ID_FILE_SAVE));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(programa.Habilitado(ID_FILE_SAVE)) << "saved and unchanged";
    EXPECT_TRUE(programa.Ejecuta(ID_FILE_CLOSE));
    EXPECT_EQ(programa.app().DameDocumento(), nullptr);
    // Counted after the close, because closing a new declaration that was never saved removes its
    // row; here the earlier save makes it stay.
    EXPECT_EQ(programa.FilasDatosDec(), 1);

    programa.Reinicia();
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Patrimonio Ana")));
    // The pointer from the first run is stale after the close and the restart, so the document is
    // fetched again before it is used.
    doc = programa.app().DameDocumento();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->claveSinBlancos(), "Patrimonio Ana");
    // Reading at the same offset used for writing shows that the whole path worked: block to
    // database at the save, database to block at the opening.
    EXPECT_EQ(texto(doc->Bloque() + P1::Posicion.en(P1::Nif), 9), "12345678Z");
    EXPECT_EQ(doc->tipo(), 3);
}

TEST(DeclaracionAbierta, EachCommandOfAnOpenWealthTaxDeclarationIsEnabledAsItsRuleSays)
{
    ProgramaPrueba programa;
    ASSERT_TRUE(programa.Arranca(altaEnIndice(QStringLiteral("Patrimonio Ana"), 772)));
    ASSERT_NE(programa.app().DameDocumento(), nullptr);

    // The expected values depend on the state just reached: nothing typed turns Save off, and
    // standing on the first page turns off "first" and "previous" while "next" and "last" stay on.
    // Moving to another page or writing a field before the loop would make several rows wrong.
    const Estado estados[] = {
        {ID_FILE_SAVE, false, "save: a new declaration with nothing typed"},
        {ID_FILE_CLOSE, true, "close"},
        {ID_ESTADO_DECLARACION, true, "state of the declaration"},
        {ID_DIALOGO_IR_A_PAGINA, true, "go to page"},
        {ID_IR_A_PAGINA, true, "go to page, context menu"},
        {ID_PAGINA_PRIMERA, false, "first page: on the first"},
        {ID_PAGINA_ANTERIOR, false, "previous page: on the first"},
        {ID_PAGINA_SIGUIENTE, true, "next page"},
        {ID_PAGINA_ULTIMA, true, "last page"},
        {ID_IMPORTAR, false, "import while a declaration is open"},
        {ID_EXPORTAR, false, "export while a declaration is open"},
        {ID_APARTADOS, true, "sections bar"},
        {ID_FILE_PRINT, true, "print"},
        {ID_FILE_PRINT_PREVIEW, true, "draft preview"},
        {ID_PRESENTACION_TELEMATICA, true, "telematic submission"},
        {ID_DATOS_FAMILIARES, false, "income tax only"},
        {ID_RESUMEN_RESULTADOS, false, "income tax only"},
        {ID_UNIDAD_FAMILIAR, false, "income tax only"},
        {ID_CALCULADORA, true, "calculator"},
        {ID_FILE_NEW, true, "new"},
        {ID_FILE_OPEN, true, "open"},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports all the
    // rows that disagree.
    for (const Estado& e : estados)
        EXPECT_EQ(programa.Habilitado(e.id), e.habilitado) << e.id << " " << e.que;

    // Closed with its own button, the sections bar comes back from Ver > "Apartados de la
    // Declaración" (and its toolbar button), which is checked while the bar shows.
    CMainFrame* marco = programa.marco();
    // The command toggles the bar, so it is run only when the bar is hidden; running it regardless
    // could hide a bar that was already showing.
    if (!marco->BarraApartadosVisible()) {
        ASSERT_TRUE(programa.Ejecuta(ID_APARTADOS));
    }
    ASSERT_TRUE(marco->BarraApartadosVisible());
    EXPECT_TRUE(programa.Marcado(ID_APARTADOS));
    // Closes the bar by its own button and not by the command, so the check mark must follow the
    // bar's visibility and not just the last use of the command.
    marco->barraApartados()->botonCerrar()->click();
    ASSERT_FALSE(marco->BarraApartadosVisible());
    EXPECT_TRUE(programa.Habilitado(ID_APARTADOS)) << "the bar can be brought back";
    EXPECT_FALSE(programa.Marcado(ID_APARTADOS));
    // Qt returns null here when the action has no widget on the toolbar, hence the assertion
    // before the click.
    QWidget* boton = marco->barraHerramientas()->widgetForAction(marco->accion(ID_APARTADOS));
    ASSERT_NE(boton, nullptr);
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_TRUE(marco->BarraApartadosVisible()) << "the toolbar button shows it";
    EXPECT_TRUE(programa.Marcado(ID_APARTADOS));
    // Two runs of the toggle: the first hides the bar, the second shows it again. The bar has to
    // be showing when the declaration closes, since the BarApartados check below expects the value
    // recorded for a visible bar.
    EXPECT_TRUE(programa.Ejecuta(ID_APARTADOS));
    EXPECT_FALSE(marco->BarraApartadosVisible());
    EXPECT_TRUE(programa.Ejecuta(ID_APARTADOS));

    // With no declaration open the command is the frame's own: disabled and unchecked.
    programa.servicios.respuestasCaja = {IDNO};
    // From here there is no document, so the same three questions (visible, enabled, checked) must
    // all give false, although the bar was showing a moment ago.
    ASSERT_TRUE(programa.Ejecuta(ID_FILE_CLOSE));
    ASSERT_EQ(programa.app().DameDocumento(), nullptr);
    EXPECT_FALSE(marco->BarraApartadosVisible());
    EXPECT_FALSE(programa.Habilitado(ID_APARTADOS));
    EXPECT_FALSE(programa.Marcado(ID_APARTADOS));
    // The bar is hidden by now, yet the setting must keep how it was at the close; storing the
    // state after hiding it would lose the user's choice.
    EXPECT_EQ(programa.app().contexto().BarApartados, 2) << "shown floating, as the settings have it, when it closed";
    programa.servicios.respuestasCaja = {IDNO};
}

TEST(DeclaracionAbierta, EachCommandOfAStoredIncomeTaxDeclarationIsEnabledAsItsRuleSays)
{
    ProgramaPrueba programa;
    // A block of zeros stands for a declaration with nothing filled in. Setting the spouse code
    // alone makes the spouse and family-unit commands available, while the children's commands
    // stay disabled.
    std::vector<unsigned char> bloque(BloqueDatos100::kTamanio, 0);
    bloque[DatosPersonales::Posicion.en(DatosPersonales::CodigoConyuge)] = 1;  // a spouse takes part
    guardaDeclaracion(programa.carpetaDatos(), "Renta Pepe", 2, bloque);
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta Pepe")));
    ASSERT_NE(programa.app().DameDocumento(), nullptr);

    // This declaration comes from the database, so Save is off because nothing has changed since
    // it was read, not because it is new. The two child rows are the counterpart of the spouse
    // row: no child is set in the block.
    const Estado estados[] = {
        {ID_FILE_SAVE, false, "save: stored and unchanged"},
        {ID_FILE_CLOSE, true, "close"},
        {ID_ESTADO_DECLARACION, true, "state of the declaration"},
        {ID_UNIDAD_FAMILIAR, true, "family unit: a spouse takes part"},
        {ID_DECLARANTE, true, "declarant: never disabled"},
        {ID_CONYUGE, true, "spouse takes part"},
        {ID_HIJO1, false, "no children"},
        {ID_HIJO2, false, "no children"},
        {ID_DATOS_FAMILIARES, true, "family data"},
        {ID_RESUMEN_RESULTADOS, true, "results summary"},
        {ID_PRESENTACION_TELEMATICA, true, "telematic submission"},
        {ID_FILE_PRINT, true, "print"},
    };
    for (const Estado& e : estados)
        EXPECT_EQ(programa.Habilitado(e.id), e.habilitado) << e.id << " " << e.que;
    EXPECT_TRUE(programa.Marcado(ID_UNIDAD_FAMILIAR)) << "with a spouse the unit's view comes first";
    EXPECT_TRUE(programa.Marcado(ID_MODELO_D100));

    // The views of the unit exclude one another: choosing the spouse must move the mark away from
    // the family unit as well as set its own, and the document's mode must follow.
    EXPECT_TRUE(programa.Ejecuta(ID_CONYUGE));
    EXPECT_TRUE(programa.Marcado(ID_CONYUGE));
    EXPECT_FALSE(programa.Marcado(ID_UNIDAD_FAMILIAR));
    EXPECT_EQ(programa.app().DameDocumento()->modalidad(), 3);

    // The family-data wizard runs on the open declaration; Cancelar changes nothing.
    bool asistente = false;
    // The handler is registered before the command runs because Ejecuta does not return until the
    // modal wizard has closed. The flag proves that the wizard did appear; without it the final
    // check on IsModified would also pass if nothing had opened.
    programa.CuandoModal<CDatosFam>([&asistente](CDatosFam& hoja) {
        asistente = true;
        hoja.BotonPropio(ID_ASISTENTE_CANCELAR)->click();
    });
    EXPECT_TRUE(programa.Ejecuta(ID_DATOS_FAMILIARES));
    EXPECT_TRUE(asistente);
    EXPECT_FALSE(programa.app().DameDocumento()->IsModified());
}

// The results summary's boxes take 10 digits: a pay of 20.000.000.000 gives a taxable base that
// shows as overflow marks, with the warning once for the declaration, and keeps its value.
TEST(DeclaracionAbierta, TheResultsSummaryShowsAnAmountBeyondItsTenDigitsAsOverflowMarks)
{
    // The row and column index ResumenDeclaraciones::kEdit, which gives the box to read in the
    // dialog.
    struct Caso {
        int fila, columna;  // 0 joint, 1 declarant, 2 spouse
        const char* visto;
    };
    // The second case is the control: an amount that fits, 450.000, must still be shown as a
    // number while the base in the same column overflows. The two empty ones check that a missing
    // person or joint result leaves the box blank, not zero.
    const Caso casos[] = {
        {0, 1, "##########"},  // general taxable base
        {6, 1, "450.000"},     // payments on account: the withholding
        {0, 2, ""},            // no spouse
        {0, 0, ""},            // nor a joint declaration
    };
    ProgramaPrueba programa;
    std::vector<unsigned char> bloque = BloqueDemostracion(2);
    // Eleven digits, one more than the box holds: the largest whole amount that fits is
    // 9.999.999.999.
    const double paga = 20000000000.0;
    // The pay of the first payer is overwritten in the demonstration block. The offset joins the
    // payer's row and the column within it, and the bytes are copied with memcpy because a
    // position in a byte block need not be aligned for a double.
    std::memcpy(
        bloque.data() + DatosApartadoA::Posicion.en(DatosApartadoA::pagador(0) +
                                                    DatosApartadoA::columnaPagador(DatosApartadoA::ColumnaDineraria)),
        &paga, sizeof paga);
    guardaDeclaracion(programa.carpetaDatos(), "Renta grande", 2, bloque);
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta grande")));
    CKodalDoc* doc = programa.app().DameDocumento();
    ASSERT_NE(doc, nullptr);
    // Opening the declaration may already have produced messages, so only those that come after
    // this point are compared.
    const std::size_t antes = programa.mensajes().size();

    // The summary is opened twice because the warning belongs to the declaration: the marks must
    // appear both times, the message only the first.
    for (int vez = 0; vez < 2; ++vez) {
        bool visto = false;
        // Registered anew on each pass, with a fresh flag, so that each of the two openings has to
        // prove that its dialog appeared.
        programa.CuandoModal<CDlgResumenDeclaraciones>([&](CDlgResumenDeclaraciones& d) {
            visto = true;
            for (const Caso& c : casos)
                EXPECT_EQ(d.GetDlgItemText(ResumenDeclaraciones::kEdit[c.fila][c.columna]), c.visto)
                    << c.fila << " " << c.columna;
            d.OnOK();
        });
        ASSERT_TRUE(programa.Ejecuta(ID_RESUMEN_RESULTADOS));
        EXPECT_TRUE(visto);
    }

    const std::vector<std::string> mensajes(programa.mensajes().begin() + static_cast<long>(antes),
                                            programa.mensajes().end());
    // Two openings and a single entry: a second WIN032 would make the vectors differ.
    EXPECT_EQ(mensajes, std::vector<std::string>{"WIN032"}) << "once for the declaration";
    double base = 0;
    // One double past the first origin, which matches column 1, the declarant, in the table above.
    std::memcpy(&base, doc->Bloque() + ResumenDeclaraciones::kOrigen[0] + sizeof(double), sizeof base);
    // 1e10 is the smallest amount with eleven digits, so a base above it shows that the value was
    // not cut down to what the box can display.
    EXPECT_GT(base, 1e10) << "the summary changes nothing in the declaration";
    EXPECT_FALSE(doc->IsModified());
}

TEST(DeclaracionAbierta, ClosingANewDeclarationKeepsItsRowOnlyWhenItWasSaved)
{
    // One way of closing a new declaration. The two flags say what is done before the close; filas
    // and preguntada say what must be left in the database and whether the user was asked.
    struct Caso {
        const char* que;
        bool escribe;
        bool guarda;
        std::deque<int> respuestas;  // to the save question
        int filas;
        bool preguntada;
    };
    // Read together, the cases separate the question from the row. Only unsaved changes bring the
    // question up; the row stays after a Yes or an earlier save. So "changed, answered No" is
    // asked and ends with 0 rows, while "changed and saved" is not asked and ends with 1.
    const Caso casos[] = {
        {"unchanged and never saved", false, false, {}, 0, false},
        {"changed, answered No", true, false, {IDNO}, 0, true},
        {"changed, answered Yes", true, false, {IDYES}, 1, true},
        {"changed and saved with the Save command, unchanged since", true, true, {}, 1, false},
    };
    for (const Caso& c : casos) {
        // Each case gets its own program, so a row or message box left by one cannot alter the
        // counts of the next.
        ProgramaPrueba programa;
        ASSERT_TRUE(programa.Arranca(altaEnIndice(QStringLiteral("Patrimonio Ana"), 772))) << c.que;
        CKodalDoc* doc = programa.app().DameDocumento();
        ASSERT_NE(doc, nullptr) << c.que;
        if (c.escribe)
            doc->EscribeBloque(P1::Posicion.en(P1::Nif), "12345678Z", 9);
        if (c.guarda) {
            EXPECT_TRUE(programa.Ejecuta(ID_FILE_SAVE)) << c.que;
        }
        // The boxes are counted just before the close, so one shown earlier, while starting or
        // saving, is not taken for the save question.
        const std::size_t cajas = programa.servicios.cajas.size();
        programa.servicios.respuestasCaja = c.respuestas;

        EXPECT_TRUE(programa.Ejecuta(ID_FILE_CLOSE)) << c.que;

        EXPECT_EQ(programa.app().DameDocumento(), nullptr) << c.que;
        EXPECT_EQ(programa.servicios.cajas.size() > cajas, c.preguntada) << c.que;
        EXPECT_EQ(programa.FilasDatosDec(), c.filas) << c.que;
    }
}

// An income-tax declaration stored with kind 1 (brought in by an import) opens with its kind unsettled
// and is saved, and closed, with kind 1 still: the index goes on listing it.
TEST(DeclaracionAbierta, AnIncomeTaxDeclarationOfKindOneKeepsItsKindWhenSaved)
{
    ProgramaPrueba programa;
    // Stored with kind 1 but with the ordinary income-tax demonstration block, so the kind column
    // is the only thing that differs from the other stored fixtures.
    GuardaDeclaraciones(programa.carpetaDatos(), {{"Simplificada", 1, BloqueDemostracion(2)}});
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Simplificada")));
    CKodalDoc* doc = programa.app().DameDocumento();
    ASSERT_NE(doc, nullptr);
    // The flag is set without touching any field: Save is enabled only for a modified document,
    // and the contents should stay as they were stored.
    doc->SetModifiedFlag();
    ASSERT_TRUE(programa.Ejecuta(ID_FILE_SAVE));
    EXPECT_FALSE(doc->IsModified());
    ASSERT_TRUE(programa.Ejecuta(ID_FILE_CLOSE));

    // The table is read directly, after the close, so the check sees the stored value and not the
    // document's own idea of its kind.
    auto red = db::Conexion::abre(programa.carpetaDatos() + "DatRed.mdb", false);
    db::Sentencia tipo(*red, "SELECT tipodec FROM DatosDec");
    ASSERT_TRUE(tipo.paso());
    EXPECT_EQ(tipo.entero(0), 1);
    // A second step that finds nothing shows that saving updated the row and did not add another
    // with a different kind.
    EXPECT_FALSE(tipo.paso());

    std::string fila;
    // Row 1 is the first declaration, below the heading row. Its cells are joined with bars so
    // that the checks can look for a text without depending on its column, and a failure prints
    // the whole row.
    programa.CuandoModal<CDlgIndiceDeclaraciones>([&](CDlgIndiceDeclaraciones& indice) {
        for (int c = 0; c < indice.grid()->GetColumnCount(); ++c)
            fila += indice.grid()->GetItemText(1, c) + "|";
        indice.EndDialog(2);
    });
    EXPECT_TRUE(programa.Ejecuta(ID_FILE_OPEN));
    EXPECT_NE(fila.find("Simplificada"), std::string::npos) << fila;
    EXPECT_NE(fila.find("101"), std::string::npos) << fila;
}

// The check changes nothing the user would save: a declaration checked with "Estado de la
// Declaración" and otherwise untouched closes without the save question, for both forms.
TEST(DeclaracionAbierta, TheStatusCheckLeavesAnUntouchedDeclarationUnmodified)
{
    // prepara fills the data folder before the start and may be empty; enIndice is what the user
    // does in the index dialog, creating or opening.
    struct Caso {
        const char* que;
        std::function<void(ProgramaPrueba&)> prepara;
        std::function<void(CDlgIndiceDeclaraciones&)> enIndice;
        int filas;  // after closing
    };
    const Caso casos[] = {
        {"a new wealth-tax declaration", {}, altaEnIndice(QStringLiteral("Patrimonio Ana"), 772), 0},
        {"a stored income-tax declaration",
         [](ProgramaPrueba& p) { GuardaDemostracion(p.carpetaDatos(), "Renta Pepe"); }, AbreEnIndice("Renta Pepe"), 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ProgramaPrueba programa;
        // Calling an empty std::function throws, and the new declaration needs no stored data, so
        // the call is conditional.
        if (c.prepara)
            c.prepara(programa);
        ASSERT_TRUE(programa.Arranca(c.enIndice));
        CKodalDoc* doc = programa.app().DameDocumento();
        ASSERT_NE(doc, nullptr);
        // The starting point matters: if the document were already modified here, the same check
        // after the status command would say nothing about the command.
        ASSERT_FALSE(doc->IsModified());
        bool avisos = false;
        programa.CuandoModal<CDlgAvisosErrores>([&avisos](CDlgAvisosErrores& d) {
            avisos = true;
            d.EndDialog(IDCANCEL);
        });

        EXPECT_TRUE(programa.Ejecuta(ID_ESTADO_DECLARACION));
        EXPECT_TRUE(avisos);
        EXPECT_FALSE(doc->IsModified());
        // A Yes is left ready in case the question does come up. For the new declaration that
        // would show twice: one more box than counted here, and one stored row where 0 is
        // expected.
        const std::size_t cajas = programa.servicios.cajas.size();
        programa.servicios.respuestasCaja = {IDYES};
        EXPECT_TRUE(programa.Ejecuta(ID_FILE_CLOSE));

        EXPECT_EQ(programa.app().DameDocumento(), nullptr);
        EXPECT_EQ(programa.servicios.cajas.size(), cajas) << "closing asked to save";
        EXPECT_EQ(programa.FilasDatosDec(), c.filas);
    }
}

// The buttons of the findings list carry their pictures: Revisar 148, Imprimir 146 (284 when it
// writes the submission file), Imprimir Errores 214, Cancelar 128, each its own.
TEST(DeclaracionAbierta, TheErrorsDialogsButtonsCarryTheirIcons)
{
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Renta Pepe");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta Pepe")));
    // Collects the buttons that fail, so the comparison at the end prints their identifiers
    // instead of stopping at the first.
    std::vector<int> sinIcono;
    bool visto = false;
    programa.CuandoModal<CDlgAvisosErrores>([&](CDlgAvisosErrores& d) {
        visto = true;
        for (int id : {8, 332, 335, 2}) {
            // The cast gives null both for a missing control and for one of another class; either
            // way the identifier goes on the list.
            auto* b = dynamic_cast<CHoverButton*>(d.GetDlgItem(id));
            if (!b || !b->tieneIcono())
                sinIcono.push_back(id);
        }
        d.EndDialog(IDCANCEL);
    });

    EXPECT_TRUE(programa.Ejecuta(ID_ESTADO_DECLARACION));

    EXPECT_TRUE(visto);
    EXPECT_EQ(sinIcono, std::vector<int>{});
    std::vector<QImage> imagenes;
    // Each picture is compared with those before it, which covers every pair: 0+1+2+3+4 = 10
    // comparisons for the five icons. Having an icon is not enough, since two buttons could share
    // one picture.
    for (int icono : {148, 146, 284, 214, 128}) {
        const QIcon i = programa.ventanas.recursos().Icono(icono);
        ASSERT_FALSE(i.isNull()) << icono;
        // Rendered at one common size, so that the comparison is between pixels and not between
        // sizes.
        const QImage imagen = i.pixmap(32, 32).toImage();
        for (const QImage& otra : imagenes)
            EXPECT_NE(imagen, otra) << icono << " looks like another button's icon";
        imagenes.push_back(imagen);
    }
    programa.servicios.respuestasCaja = {IDNO};
}

// The person and the mode in the status bar belong to the open declaration: closing it empties them
// with the message pane.
// The print command's check on a list of findings that is not whole (the findings could not be
// stored, or the list could not be read back): besides LIS0001 the dialog keeps "&Imprimir" off and
// says why instead of inviting the print, and Alt+I prints nothing.
TEST(DeclaracionAbierta, AFindingsListThatIsNotWholeKeepsImprimirOffAndSaysWhy)
{
    // Two ways to get an incomplete list, both made with SQL: a trigger that aborts each insert
    // into Corregix, so no finding can be stored, and the removal of the table, so there is
    // nothing to read back.
    const struct {
        const char* que;
        const char* sql;
    } casos[] = {
        {"the findings not stored",
         "CREATE TRIGGER sin_sitio BEFORE INSERT ON Corregix BEGIN SELECT RAISE(ABORT, 'sin sitio'); END"},
        {"the list not read", "DROP TABLE Corregix"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        ProgramaPrueba programa;
        ASSERT_TRUE(programa.Arranca(altaEnIndice(QStringLiteral("Patrimonio Ana"), 772)));
        ASSERT_NE(programa.app().DameDocumento(), nullptr);
        // Done after Arranca so that the program starts and creates the declaration on an intact
        // database, and only the later check meets the failure.
        db::Conexion::abre(programa.carpetaDatos() + "DatRed.mdb", true)->ejecuta(c.sql);
        // habilitado starts as true, the wrong answer, so the test passes only if the dialog was
        // really seen with its button off.
        bool visto = false, habilitado = true, impreso = false, cerrado = false;
        std::string conclusion;
        programa.CuandoModal<CDlgAvisosErrores>([&](CDlgAvisosErrores& d) {
            visto = true;
            habilitado = d.GetDlgItem(332)->isEnabled();
            conclusion = d.GetDlgItemText(1507);
            // A window the key opens (the print's) is told and closed while the key is handled.
            QTimer vigia;
            // If the key did open a window, its modal loop would hold up keyClick and the lines
            // after it would wait. The timer keeps firing inside that loop, notes whether the
            // window was the print dialog, and closes it so that the test can go on.
            QObject::connect(&vigia, &QTimer::timeout, [&] {
                auto* otro = dynamic_cast<CDialog*>(QApplication::activeModalWidget());
                // The findings dialog is itself the active modal window most of the time, and must
                // not be closed by this watch.
                if (!otro || otro == &d)
                    return;
                // Once true it stays true, even if another kind of window turns up on a later
                // tick.
                impreso = impreso || dynamic_cast<CDlgImprimir*>(otro) != nullptr;
                otro->EndDialog(IDCANCEL);
            });
            vigia.start(20);
            // The dialog is made the active window first, so that the keys are handled as in
            // normal use.
            QApplication::setActiveWindow(&d);
            QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_I, Qt::AltModifier);
            // Leaves room for about ten ticks of the 20 ms timer, in case the window opens a
            // little after the key.
            QTest::qWait(200);
            vigia.stop();
            // The keys reach the dialog: Alt+C closes it.
            if (d.isVisible()) {
                QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_C, Qt::AltModifier);
                QApplication::processEvents();
                cerrado = !d.isVisible();
            }
            // Closes the dialog by hand when the key did not; otherwise Ejecuta would never return
            // and the test would hang instead of failing.
            if (d.isVisible())
                d.EndDialog(IDCANCEL);
        });

        EXPECT_TRUE(programa.Ejecuta(ID_FILE_PRINT));

        ASSERT_TRUE(visto);
        // The comparison is with the whole list, so a repeated message or a further one fails too.
        EXPECT_EQ(programa.mensajes(), std::vector<std::string>{MENSAJE_LISTA_INCOMPLETA});
        EXPECT_FALSE(habilitado);
        EXPECT_EQ(conclusion, programa.ventanas.recursos().Texto("texto:avisos-incompleta-imprimir", ""));
        EXPECT_NE(conclusion.find("incompleta"), std::string::npos) << conclusion;
        EXPECT_FALSE(impreso) << "Alt+I printed a declaration the check has not cleared";
        EXPECT_TRUE(cerrado) << "Alt+C did not reach the dialog";
        programa.servicios.respuestasCaja = {IDNO};
    }
}

TEST(DeclaracionAbierta, ClosingADeclarationEmptiesTheStatusBar)
{
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Renta Pepe");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta Pepe")));
    ASSERT_NE(programa.app().DameDocumento(), nullptr);
    CStatusBar* estado = programa.marco()->barraEstado();
    // Checked before the close, since finding the pane empty afterwards means something only if it
    // held text.
    ASSERT_EQ(estado->GetPaneText(1), "DECLARANTE");
    programa.servicios.respuestasCaja = {IDNO};

    EXPECT_TRUE(programa.Ejecuta(ID_FILE_CLOSE));

    EXPECT_EQ(programa.app().DameDocumento(), nullptr);
    // The three panes are checked one by one, so that a failure names the one that kept its text.
    for (int panel : {0, 1, 2})
        EXPECT_EQ(estado->GetPaneText(panel), "") << "pane " << panel;
}

TEST(DeclaracionAbierta, TheCheckOpensTheErrorsDialogWhoseJumpShowsThePageOnTheField)
{
    ProgramaPrueba programa;
    programa.PonCarpetaReferencia(carpetaFixturas());
    // The fixture folder and the page factory both have to be in place before Arranca, because the
    // first page opens while the declaration is being created.
    programa.gestor().catalogoPaginas().Registra("PAT001", [] { return new Vista301; });
    ASSERT_TRUE(programa.Arranca(altaEnIndice(QStringLiteral("Patrimonio Ana"), 772)));
    CKodalDoc* doc = programa.app().DameDocumento();
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(doc->vistaActual(), nullptr) << "the first page opens in its child frame";
    ASSERT_EQ(programa.marco()->hijos().size(), 1u);
    EXPECT_EQ(programa.marco()->hijos()[0]->windowTitle(), QStringLiteral("Página de prueba 301"));
    // The page is left for another window: the jump must bring it back.
    programa.marco()->hijos()[0]->DestroyWindow();
    // Lets the events left by the destroyed window run before the document is asked for its
    // current view, which must by then be null.
    QApplication::processEvents();
    EXPECT_EQ(doc->vistaActual(), nullptr);

    bool dialogo = false;
    programa.CuandoModal<CDlgAvisosErrores>([&](CDlgAvisosErrores& avisos) {
        dialogo = true;
        CGridCtrl* rejilla = avisos.rejilla();
        ASSERT_NE(rejilla, nullptr);
        // Starts at 1 to pass over the heading row.
        for (int r = 1; r < rejilla->GetRowCount(); ++r)
            if (rejilla->GetItemText(r, 0) == "WIN003") {  // no NIF: page 1, field 6
                // Sends the notice the grid gives on a double click, with the row as its first
                // parameter. The handler returns without EndDialog because the jump is expected to
                // close the dialog itself.
                avisos.WindowProc(WM_GRID_DOBLECLIC, uintptr_t(r), 0);
                return;
            }
        // Reached only when no row carries WIN003. The dialog is cancelled so that the command can
        // return, and the checks on the page then fail.
        avisos.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(programa.Ejecuta(ID_ESTADO_DECLARACION));
    // Message 1035 is posted: wait until the page shows the field.
    (void)QTest::qWaitFor(
        [&programa] {
            // The condition asks for exactly one child window, so a jump that opened the page
            // twice would not satisfy it. It is polled for at most 5000 ms; the result is dropped
            // because the checks below look at each part separately and say which one failed.
            auto hijos = programa.marco()->hijos();
            auto* v = hijos.size() == 1 ? dynamic_cast<Vista301*>(hijos[0]->GetActiveView()) : nullptr;
            return v && v->campoActual() == 6;
        },
        5000);

    EXPECT_TRUE(dialogo);
    ASSERT_EQ(programa.marco()->hijos().size(), 1u);
    auto* vista = dynamic_cast<Vista301*>(programa.marco()->hijos()[0]->GetActiveView());
    ASSERT_NE(vista, nullptr);
    EXPECT_EQ(doc->vistaActual(), vista);
    EXPECT_EQ(vista->campoActual(), 6);
    // Page positions count from 0, so the first page, number 301, is position 0.
    EXPECT_EQ(doc->paginaActual(), 0);
    programa.servicios.respuestasCaja = {IDNO};
}

// While "Registro bloqueado" asks whether to try again, the workspace behind it stays empty: no
// text there speaks of pages the program would lack.
TEST(DeclaracionAbierta, BehindRegistroBloqueadoTheWorkspaceShowsNoText)
{
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Renta Pepe");
    const std::string ruta = programa.carpetaDatos() + "DatRed.mdb";
    // Declared outside the callbacks because both use them: the first opens the record for editing
    // and the second releases it, so they must outlive the first call.
    std::unique_ptr<CBaseDatos> base;
    std::unique_ptr<CTabla> fila;
    ProcesoQueRetiene otro(
        [&] {
            base = std::make_unique<CBaseDatos>();
            if (!base->Abre(ruta, 1, 3, "", ""))
                return false;
            fila = std::make_unique<CTabla>(base.get(), "DatosDec");
            // The key is looked up with the same 50-character adjustment used when it was stored;
            // the bare name is not what the column holds. Edita is what keeps the record taken,
            // and its result tells whether the hold succeeded.
            return fila->Busca(campos::ajusta("Renta Pepe", 50), 0, "CLAVE") && fila->Edita();
        },
        [&] { fila->CancelaEdicion(); });
    // Without the hold the declaration would simply open and no message would come up, so the test
    // stops here if it failed.
    ASSERT_TRUE(otro.activo());
    std::string clave;
    QStringList textos;
    programa.CuandoModal<CDlgMensaje>([&](CDlgMensaje& m) {
        clave = m.mensaje().clave;
        // The wait keeps events running, so a text that appears behind the message only after a
        // moment is still caught by the search below.
        QTest::qWait(500);  // the user reads the message
        // Hidden and empty labels are passed over: only what the user could read behind the
        // message counts.
        for (const QWidget* w : programa.marco()->areaMdi()->findChildren<QWidget*>())
            if (const auto* l = qobject_cast<const QLabel*>(w); l && l->isVisible() && !l->text().isEmpty())
                textos << l->text();
        m.EndDialog(m.mensaje().resultados.back());  // Cancelar: no more tries
    });

    // The result is not asserted because this start is meant to end without a document; the checks
    // below judge the outcome.
    programa.Arranca(AbreEnIndice("Renta Pepe"));

    EXPECT_EQ(clave, "WIN046");
    EXPECT_TRUE(textos.isEmpty()) << textos.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(programa.app().DameDocumento(), nullptr) << "the declaration did not open";
}

// A message box with no title of its own carries the program's title: Revisar with no finding chosen
// in the errors dialog, in each language.
TEST(DeclaracionAbierta, RevisarWithNoFindingChosenSaysSoInABoxTitledNelvar)
{
    ProgramaPrueba programa("[Inicio]\nIntroduccion=FALSE\n[Idioma]\nIdioDisp=1111\n");
    GuardaDemostracion(programa.carpetaDatos(), "Renta Pepe");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta Pepe")));
    for (int idioma : {ID_IDIOMA_CASTELLANO, ID_IDIOMA_VALENCIANO}) {
        ASSERT_TRUE(programa.Ejecuta(idioma));
        // Emptied on each pass so that the box at index 0 is the one shown in the language just
        // chosen.
        programa.servicios.cajas.clear();
        bool visto = false;
        programa.CuandoModal<CDlgAvisosErrores>([&](CDlgAvisosErrores& avisos) {
            visto = true;
            // Cell (-1, -1) leaves no row chosen, which is the state under test; the dialog may
            // open with one already selected.
            avisos.rejilla()->SetFocusCell(-1, -1);
            pulsa(avisos, 8);  // Revisar
            avisos.EndDialog(IDCANCEL);
        });
        ASSERT_TRUE(programa.Ejecuta(ID_ESTADO_DECLARACION));
        ASSERT_TRUE(visto);
        ASSERT_EQ(programa.servicios.cajas.size(), 1u);
        EXPECT_EQ(programa.servicios.cajas[0].titulo, "Nelvar");
        // The string is looked up after the change of language, so the expected text is the one
        // for the language of this pass.
        EXPECT_EQ(programa.servicios.cajas[0].texto, programa.ventanas.recursos().LoadString(87));
    }
    programa.servicios.respuestasCaja = {IDNO};
}

// A page whose row of the page table is missing opens after the document's message, with its cells
// and no image: no "WIN020", and the declaration shows the page.
TEST(DeclaracionAbierta, APageWithoutItsPageRowOpensAfterTheMessage)
{
    // The fixtures are copied to a temporary folder because a row is deleted next; doing that in
    // the shared folder would break the tests that need page 301 complete.
    QTemporaryDir referencia;
    const QDir fixturas(QString::fromStdString(carpetaFixturas()));
    for (const QString& f : fixturas.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(fixturas.filePath(f), referencia.filePath(f)));
    // The key is stored with a leading space, ' 301', so a condition on '301' would delete nothing
    // and the page would open normally.
    db::Conexion::abre(referencia.filePath(QStringLiteral("DatLocal.mdb")).toStdString(), true)
        ->ejecuta("DELETE FROM Paginasx WHERE IndiceFich = ' 301'");
    ProgramaPrueba programa;
    // QTemporaryDir gives its path without a final slash, so it is added here.
    programa.PonCarpetaReferencia(referencia.path().toStdString() + "/");
    programa.gestor().catalogoPaginas().Registra("PAT001", [] { return new Vista301; });

    ASSERT_TRUE(programa.Arranca(altaEnIndice(QStringLiteral("Patrimonio Ana"), 772)));

    CKodalDoc* doc = programa.app().DameDocumento();
    ASSERT_NE(doc, nullptr);
    auto* vista = dynamic_cast<Vista301*>(doc->vistaActual());
    ASSERT_NE(vista, nullptr) << "the page opens";
    // The cells must still be there: only the page's row was removed, and the zero size on the
    // next line shows what is lost with it.
    EXPECT_GT(vista->DameNumControles(), 0);
    EXPECT_EQ(vista->tamanoVista(), QSize(0, 0)) << "without geometry";
    // The list holds WIN013 alone, so a WIN020 or a repeated message fails here.
    EXPECT_EQ(programa.mensajes(), std::vector<std::string>{"WIN013"});
    programa.servicios.respuestasCaja = {IDNO};
}
