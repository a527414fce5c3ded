/*
 * Opens the find-holder, find-operation and about dialogs through their menu commands and checks
 * what they list, how they take typed keys and what the program shows afterwards. A test first
 * hands AlAbrirModal the function that will work the dialog, then gives the command; since the
 * dialog is modal, that function must also close it before the command can return. What it saw is
 * copied into variables of the test and checked afterwards, with the message keys gathered by
 * CapturaMensajes. The fixture shares one started program and its environment with the helpers
 * that put holders and operations in place; one test builds the about box by hand, and the last
 * needs no running program.
 */
#include "entornopradel.h"

#include <tests/common/ventanaactiva.h>

#include <portfolio/ui/ccarteravw.h>
#include <portfolio/ui/cdlgacercacartera.h>
#include <portfolio/ui/cdlgbuscarop.h>
#include <portfolio/ui/cdlgbuscartit.h>
#include <portfolio/ui/cdocumentocartera.h>
#include <portfolio/ui/cdtpicker.h>
#include <portfolio/ui/cleftview.h>
#include <portfolio/ui/cmainframe.h>
#include <portfolio/ui/comandospradel.h>
#include <portfolio/ui/cvsflexgrid.h>

#include <portfolio/crecordset.h>

#include <controls/clinklabel.h>
#include <platform/base/cp1252.h>
#include <platform/db/basedatos.h>
#include <platform/ui/constantes.h>
#include <platform/ui/ctreectrl.h>
#include <platform/ui/texto.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace pradel;

namespace {

class Dialogos : public ::testing::Test {
protected:
    // A fatal failure here keeps googletest from running the test body, so the tests can use p
    // without checking again that it started.
    void SetUp() override { ASSERT_TRUE(p.inicia()); }

    // Goes the user's way: the command opens a label for editing in the tree and the name is typed
    // into it. The tests count on the new holder being the current one afterwards, as operacion
    // writes for whoever is current.
    void crea(const std::string& nombre)
    {
        p.ejecuta(ID_NUEVO_TITULAR);
        EscribeEtiqueta(p.arbol(), nombre);
    }
    // Keeps the order of the list and drops nothing, so a comparison with its result also checks
    // sorting and repeats.
    static std::vector<std::string> elementos(QComboBox* lista)
    {
        std::vector<std::string> r;
        for (int i = 0; i < lista->count(); ++i)
            r.push_back(deQt(lista->itemText(i)));
        return r;
    }
    // Stores an operation for the current holder straight in the database, without telling the
    // operations view. A test that needs the row in the grid must select the holder anew after
    // this. The date goes in as year-month-day, while the grid gives it back day first: 2000-03-05
    // is read there as 05/03/2000.
    void operacion(const std::string& descripcion, const std::string& fechaIso)
    {
        db::Sentencia s(*p.documento()->doc().BaseCarteras(),
                        "INSERT INTO \"Operaciones\" (\"IdTitular\", \"Descripcion\", \"Operacion\", \"Fecha\", "
                        "\"ntitulos1\", \"importe\") VALUES (?, ?, 'AD', ?, 10, 1000)");
        // The braces refuse a narrowing conversion, so the holder's id reaches the statement as a
        // 64-bit integer with its value intact.
        s.liga(1, std::int64_t{p.documento()->doc().DameIdTitularActual()});
        CRecordset::LigaTexto(s, 2, descripcion);
        s.liga(3, fechaIso);
        s.ejecuta();
    }

    // Declared before the program so that it is built first and destroyed last: the program starts
    // and ends inside a living environment.
    EntornoPradel entorno;
    Programa p;
};

TEST_F(Dialogos, FindHolderListsTheHoldersInSpanishOrderAndGoesToTheOneChosen)
{
    // Created out of order, with capitals, small letters and accents mixed. Sorting by bytes would
    // give ANA, Zoe, beatriz, Álvaro, Ñoño, which differs from the order expected below.
    for (const char* n : {"Zoe", "ANA", "\xC3\x91o\xC3\xB1o", "beatriz", "\xC3\x81lvaro"})
        crea(n);
    std::vector<std::string> lista;
    // Runs while the command below is still waiting for the dialog. A failed ASSERT inside leaves
    // only this function, not the test, so the results are checked again once the command has
    // returned.
    AlAbrirModal([&](QWidget* w) {
        auto* d = dynamic_cast<CDlgBuscarTit*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Buscar un titular"));
        lista = elementos(d->lista());
        d->lista()->setEditText(QStringLiteral("ANA"));
        d->OnCommand(IDOK);
    });

    p.ejecuta(ID_IR_A_TITULAR);

    // Case and accents do not separate names: Álvaro comes before ANA because l precedes n. The Ñ
    // is a letter of its own, after every N and before Z.
    EXPECT_EQ(lista, (std::vector<std::string>{"\xC3\x81lvaro", "ANA", "beatriz", "\xC3\x91o\xC3\xB1o", "Zoe"}));
    // Álvaro was created last, so ANA being selected comes from the search and not from the way
    // the holders were made. Tree and document must agree on it.
    EXPECT_EQ(p.arbol().GetSelectedItem(), p.titular("ANA"));
    EXPECT_EQ(p.documento()->doc().DameTitularActual(), "ANA");
}

// The name is sought exactly as typed, key by key, into the dialog's focus: no completion changes
// its case or finishes it.
TEST_F(Dialogos, FindHolderSeeksTheNameExactlyAsTyped)
{
    crea("Ana Prueba");
    crea("BEA");
    // Besides changes of case there is "Ana", the beginning of a stored name: it would find "Ana
    // Prueba" if the search took prefixes or the box completed the text.
    const struct {
        const char* tecleado;
        const char* titular;  // current afterwards; the others give PL00002
    } casos[] = {{"ana prueba", "BEA"}, {"Ana", "BEA"}, {"ANA PRUEBA", "BEA"}, {"Ana Prueba", "Ana Prueba"}};
    for (const auto& c : casos) {
        // Each case starts from BEA, so a search that finds nothing is told apart from one that
        // moved: the current holder stays BEA.
        ASSERT_TRUE(p.arbol().SelectItem(p.titular("BEA")));
        QString escrito;
        AlAbrirModal([&](QWidget* w) {
            auto* d = dynamic_cast<CDlgBuscarTit*>(w);
            ASSERT_NE(d, nullptr);
            ASSERT_TRUE(ActivaVentana(*d));
            // The focus may lie in the list itself or in the edit box inside it; both count as the
            // list having it.
            QWidget* foco = QApplication::focusWidget();
            ASSERT_TRUE(foco && (foco == d->lista() || d->lista()->isAncestorOf(foco)));
            QTest::keyClicks(foco, QString::fromUtf8(c.tecleado));
            // Read before Enter, while the box still holds what the keys left in it; a completion
            // would show here as a longer or altered text.
            escrito = d->lista()->currentText();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // A dialog that Enter did not close would keep the command from returning, and the
            // test would hang instead of failing.
            if (d->isVisible())
                d->EndDialog(IDCANCEL);
        });
        CapturaMensajes mensajes;

        p.ejecuta(ID_IR_A_TITULAR);

        EXPECT_EQ(deQt(escrito), c.tecleado);
        // In this table the typed text equals the expected holder only when it was found: "ana
        // prueba" against "BEA" gives false and so one PL00002, "Ana Prueba" against itself gives
        // true and no message.
        const bool encontrado = std::string(c.tecleado) == c.titular;
        EXPECT_EQ(mensajes.claves, encontrado ? std::vector<std::string>{} : std::vector<std::string>{"PL00002"})
            << c.tecleado;
        EXPECT_EQ(p.documento()->doc().DameTitularActual(), c.titular) << c.tecleado;
    }
}

TEST_F(Dialogos, OnANetworkDriveFindHolderOffersTheHoldersOtherComputersAdded)
{
    // Answers yes for whatever folder is asked about, so the test's local folder is handled as a
    // network one.
    p.app.m_esCarpetaDeRed = [](const std::string&) { return true; };
    crea("ANA");
    p.titularDeOtroEquipo("REMOTO");
    std::vector<std::string> lista;
    AlAbrirModal([&](QWidget* w) {
        auto* d = dynamic_cast<CDlgBuscarTit*>(w);
        ASSERT_NE(d, nullptr);
        lista = elementos(d->lista());
        // Cancelled on purpose: REMOTO must be among the program's holders below even though no
        // search was made.
        d->OnCommand(IDCANCEL);
    });

    p.ejecuta(ID_IR_A_TITULAR);

    EXPECT_EQ(lista, (std::vector<std::string>{"ANA", "REMOTO"}));
    EXPECT_EQ(p.titulares(), (std::vector<std::string>{"ANA", "REMOTO"}));
}

TEST_F(Dialogos, FindOperationListsTheHoldersDescriptionsAndGivesTheDayPicked)
{
    crea("ANA");
    // TELEFONICA is stored twice and must be listed once; ENDESA belongs to BEA and must not be
    // listed for ANA. BEA is current after her creation, hence the selection of ANA before the
    // command.
    operacion("TELEFONICA", "2000-03-05");
    operacion("REPSOL", "1999-01-10");
    operacion("TELEFONICA", "1999-06-01");
    crea("BEA");
    operacion("ENDESA", "1999-01-10");
    ASSERT_TRUE(p.arbol().SelectItem(p.titular("ANA")));
    std::vector<std::string> lista;
    CDlgBuscarOp* dialogo = nullptr;
    AlAbrirModal([&](QWidget* w) {
        dialogo = dynamic_cast<CDlgBuscarOp*>(w);
        ASSERT_NE(dialogo, nullptr);
        EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Buscar una operacion"));
        lista = elementos(dialogo->lista());
        // A text outside the list must be accepted as it stands, so the list only offers
        // descriptions and does not limit them.
        dialogo->lista()->setEditText(QStringLiteral("NO LISTADA"));
        dialogo->selectorFecha()->SetValue(QDate(2000, 3, 5));
        dialogo->OnCommand(IDOK);
        // Read here, while the dialog surely exists; after the command the pointer is only
        // compared with null. The day comes first: 5 March 2000 gives 05/03/2000.
        EXPECT_EQ(dialogo->DameFecha(), "05/03/2000");
        EXPECT_EQ(dialogo->m_descripcion, "NO LISTADA");
    });
    CapturaMensajes mensajes;

    p.ejecuta(ID_IR_A_OPERACION);

    EXPECT_NE(dialogo, nullptr);
    EXPECT_EQ(lista, (std::vector<std::string>{"REPSOL", "TELEFONICA"}));
    // The operations view has no row of that description and date.
    EXPECT_EQ(mensajes.claves, std::vector<std::string>{"PL00007"});
}

// The description is sought exactly as typed: a listed one in another case, or its beginning,
// finds nothing.
TEST_F(Dialogos, FindOperationSeeksTheDescriptionExactlyAsTyped)
{
    // Both operations have the same date, the one set in the dialog, so only the description
    // decides whether a row is found.
    crea("ANA");
    operacion("TELEFONICA", "2000-03-05");
    operacion("REPSOL", "2000-03-05");
    // ANA is already current and her operations were written behind the view. Going through the
    // root makes selecting her a real change, which brings the stored rows into the grid.
    ASSERT_TRUE(p.arbol().SelectItem(p.arbol().GetRootItem()));
    ASSERT_TRUE(p.arbol().SelectItem(p.titular("ANA")));
    CVSFlexGrid& rejilla = *p.marco()->vistaOperaciones()->grid();
    const struct {
        const char* tecleado;
        bool encontrada;
    } casos[] = {{"telefonica", false}, {"TELE", false}, {"Repsol", false}, {"TELEFONICA", true}};
    for (const auto& c : casos) {
        rejilla.setFocus();
        // The cursor waits on the blank last row. A search that fails leaves it there, which is
        // why an empty description is expected in those cases.
        ASSERT_TRUE(rejilla.MueveA(rejilla.GetRows() - 1, CCarteraVw::DESCRIPCION));
        QString escrito;
        AlAbrirModal([&](QWidget* w) {
            auto* d = dynamic_cast<CDlgBuscarOp*>(w);
            ASSERT_NE(d, nullptr);
            d->selectorFecha()->SetValue(QDate(2000, 3, 5));
            ASSERT_TRUE(ActivaVentana(*d));
            d->lista()->setFocus();
            QCoreApplication::processEvents();
            QWidget* foco = QApplication::focusWidget();
            ASSERT_TRUE(foco && (foco == d->lista() || d->lista()->isAncestorOf(foco)));
            QTest::keyClicks(foco, QString::fromLatin1(c.tecleado));
            escrito = d->lista()->currentText();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            if (d->isVisible())
                d->EndDialog(IDCANCEL);
        });
        CapturaMensajes mensajes;

        p.ejecuta(ID_IR_A_OPERACION);

        EXPECT_EQ(deQt(escrito), c.tecleado);
        EXPECT_EQ(mensajes.claves, c.encontrada ? std::vector<std::string>{} : std::vector<std::string>{"PL00007"})
            << c.tecleado;
        const int fila = rejilla.GetRow();
        EXPECT_EQ(rejilla.GetCellText(fila, CCarteraVw::DESCRIPCION), c.encontrada ? "TELEFONICA" : "") << c.tecleado;
    }
}

// Each dialog that puts controls of its own in place of its template's, opened by its command: Tab
// goes once round its controls in the template's order, the ones put in place where the template
// has them, and Shift+Tab back.
TEST_F(Dialogos, TabGoesRoundEachDialogInItsTemplatesOrder)
{
    crea("ANA");
    operacion("GAMMA SA", "2000-06-01");
    ASSERT_TRUE(p.arbol().SelectItem(p.titular("ANA")));
    for (const int comando : {ID_IR_A_TITULAR, ID_IR_A_OPERACION, ID_APP_ABOUT, ID_RESULTADOS}) {
        SCOPED_TRACE(testing::Message() << "command " << comando);
        std::vector<int> lugares, vuelta;
        // Tells whether the dialog opened at all; without it a command that showed nothing would
        // leave two empty lists that agree.
        bool visto = false;
        AlAbrirModal([&](QWidget* w) {
            visto = true;
            auto* d = dynamic_cast<CDialog*>(w);
            ASSERT_NE(d, nullptr);
            ASSERT_TRUE(ActivaVentana(*d));
            // The template's place of the control that holds the focus.
            const auto lugar = [d] {
                const std::vector<ControlDialogo>& controles = d->plantilla().controles;
                // Climbs from the focused widget to the dialog until it meets a control of the
                // template. Focus in the edit box inside a combo thus counts as the combo's place.
                for (const QWidget* x = d->focusWidget(); x && x != d; x = x->parentWidget())
                    for (std::size_t i = 0; i < controles.size(); ++i)
                        if (controles[i].id > 0 && d->GetDlgItem(controles[i].id) == x)
                            return static_cast<int>(i);
                // No template control holds the focus. The value is kept in the lists so that the
                // count further down can report it.
                return -1;
            };
            // The dialog's own Tab, as a control that lets Tab go hands it on (the results grid
            // keeps it to move between its cells).
            const QWidget* inicio = d->focusWidget();
            ASSERT_NE(inicio, nullptr);
            // Notes the place before each Tab, so the starting control is counted once and the
            // round ends on returning to it. The limit of 20 stops a focus order that never comes
            // back.
            do {
                lugares.push_back(lugar());
                QTest::keyClick(d, Qt::Key_Tab);
            } while (d->focusWidget() != inicio && lugares.size() < 20);
            // Notes the place after each step and puts it in front, which turns the backward walk
            // into forward order. With stops 0, 2, 5 and a start at 2, Tab gives 2, 5, 0;
            // Shift+Tab visits 0, 5, 2 and is stored as 2, 5, 0 too.
            do {
                QTest::keyClick(d, Qt::Key_Backtab, Qt::ShiftModifier);
                vuelta.insert(vuelta.begin(), lugar());
            } while (d->focusWidget() != inicio && vuelta.size() < 20);
            d->EndDialog(IDCANCEL);
        });
        p.ejecuta(comando);

        ASSERT_TRUE(visto);
        ASSERT_FALSE(lugares.empty());
        // Round from the template's first stop.
        std::rotate(lugares.begin(), std::min_element(lugares.begin(), lugares.end()), lugares.end());
        // Both lists need the same turn before they are compared with each other: 2, 5, 0 becomes
        // 0, 2, 5 in each.
        std::rotate(vuelta.begin(), std::min_element(vuelta.begin(), vuelta.end()), vuelta.end());
        EXPECT_TRUE(std::is_sorted(lugares.begin(), lugares.end())) << testing::PrintToString(lugares);
        // is_sorted accepts equal neighbours, so a control that stops Tab twice has to be looked
        // for apart.
        EXPECT_EQ(std::adjacent_find(lugares.begin(), lugares.end()), lugares.end()) << testing::PrintToString(lugares);
        // A single -1 would be turned to the front and still pass as sorted; only this count finds
        // it.
        EXPECT_EQ(std::count(lugares.begin(), lugares.end(), -1), 0) << "a control made besides the template";
        EXPECT_EQ(vuelta, lugares) << "Shift+Tab goes the same way back";
    }
}

// Typed as a user types it: the description, Tab to the date, the date, Enter. The keys reach the
// boxes in the dialog's order, so the search runs with the date typed and finds its row.
TEST_F(Dialogos, FindOperationTypedWithTabGoesFromTheDescriptionToTheDate)
{
    crea("ANA");
    // Same description, different dates: the row reached at the end shows whether the typed date
    // took part in the search.
    operacion("GAMMA SA", "2000-06-01");
    operacion("GAMMA SA", "2000-11-20");
    ASSERT_TRUE(p.arbol().SelectItem(p.arbol().GetRootItem()));
    ASSERT_TRUE(p.arbol().SelectItem(p.titular("ANA")));
    CVSFlexGrid& rejilla = *p.marco()->vistaOperaciones()->grid();
    rejilla.setFocus();
    ASSERT_TRUE(rejilla.MueveA(rejilla.GetRows() - 1, CCarteraVw::DESCRIPCION));
    std::vector<QWidget*> paradas;
    AlAbrirModal([&](QWidget* w) {
        auto* d = dynamic_cast<CDlgBuscarOp*>(w);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(ActivaVentana(*d));
        // The focus is not set by the test, so these keys also check that the dialog opens on the
        // description.
        QTest::keyClicks(d->focusWidget(), QStringLiteral("GAMMA SA"));
        paradas.push_back(d->focusWidget());
        QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
        paradas.push_back(d->focusWidget());
        // Eight digits without separators, to be read as day 01, month 06, year 2000.
        QTest::keyClicks(d->focusWidget(), QStringLiteral("01062000"));
        QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
        paradas.push_back(d->focusWidget());
        QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
        paradas.push_back(d->focusWidget());
        QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
        paradas.push_back(d->focusWidget());
        // The fifth stop is the description again, which proves that the round closes after
        // Cancelar.
        const std::vector<QWidget*> esperadas = {d->lista(), d->selectorFecha()->linea(), d->GetDlgItem(IDOK),
                                                 d->GetDlgItem(IDCANCEL), static_cast<QWidget*>(d->lista())};
        EXPECT_EQ(paradas, esperadas) << "Descripción, Fecha, Buscar, Cancelar and round";
        // The round ended on the description; one more Tab puts the focus on the date, so Enter is
        // pressed there as a user would after typing it. The date typed earlier must have outlived
        // the round.
        QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
        QTest::keyClick(d->focusWidget(), Qt::Key_Return);
        if (d->isVisible()) {
            ADD_FAILURE() << "Enter did not search";
            d->EndDialog(IDCANCEL);
        }
    });
    CapturaMensajes mensajes;

    p.ejecuta(ID_IR_A_OPERACION);

    EXPECT_EQ(mensajes.claves, std::vector<std::string>{});
    const int fila = rejilla.GetRow();
    EXPECT_EQ(rejilla.GetCellText(fila, CCarteraVw::DESCRIPCION), "GAMMA SA");
    EXPECT_EQ(rejilla.GetCellText(fila, CCarteraVw::FECHA), "01/06/2000");
}

TEST_F(Dialogos, FindOperationTakesTheDateTypedWithOrWithoutSlashesOrPickedOnTheCalendar)
{
    crea("ANA");
    operacion("TELEFONICA", "2000-03-05");
    operacion("TELEFONICA", "2000-11-20");
    ASSERT_TRUE(p.arbol().SelectItem(p.arbol().GetRootItem()));
    ASSERT_TRUE(p.arbol().SelectItem(p.titular("ANA")));
    CVSFlexGrid& rejilla = *p.marco()->vistaOperaciones()->grid();
    struct Caso {
        const char* tecleado;  // "F4": the day picked on the calendar
        const char* fecha;     // of the row found; null: refused, the dialog stays open
    };
    // Single digits are filled up, so 5/3/2000 finds 05/03/2000. 31/02/2000 has every part but is
    // no day of the calendar, and is refused like the incomplete 2011.
    const Caso casos[] = {
        {"20/11/2000", "20/11/2000"}, {"20112000", "20/11/2000"}, {"5/3/2000", "05/03/2000"},
        {"F4", "05/03/2000"},         {"31/02/2000", nullptr},    {"2011", nullptr},  // no year
    };
    for (const Caso& c : casos) {
        rejilla.setFocus();
        ASSERT_TRUE(rejilla.MueveA(rejilla.GetRows() - 1, CCarteraVw::DESCRIPCION));
        bool abierto = false;
        AlAbrirModal([&](QWidget* w) {
            auto* d = dynamic_cast<CDlgBuscarOp*>(w);
            ASSERT_NE(d, nullptr);
            // Put in directly, as only the date is under test; both stored operations share this
            // description.
            d->lista()->setEditText(QStringLiteral("TELEFONICA"));
            ASSERT_TRUE(ActivaVentana(*d));
            d->selectorFecha()->setFocus();
            QCoreApplication::processEvents();
            // The keys go to the date box, where the dialog's focus now is.
            QWidget* fecha = d->focusWidget();
            ASSERT_TRUE(fecha && (fecha == d->selectorFecha() || d->selectorFecha()->isAncestorOf(fecha)));
            if (std::string(c.tecleado) == "F4") {
                QTest::keyClick(fecha, Qt::Key_F4);
                QCalendarWidget* calendario = d->selectorFecha()->calendario();
                ASSERT_TRUE(calendario->isVisible());
                calendario->setSelectedDate(QDate(2000, 3, 5));
                // The key goes to the day table inside the calendar, which is the part that
                // handles the keyboard. Enter there accepts the day and must hide the calendar,
                // leaving the dialog open.
                QTest::keyClick(calendario->findChild<QAbstractItemView*>(), Qt::Key_Return);
                EXPECT_FALSE(calendario->isVisible());
            } else {
                QTest::keyClicks(fecha, QString::fromLatin1(c.tecleado));
            }
            // The focus is asked for again because the calendar may have moved it since the date
            // box was taken.
            QTest::keyClick(d->focusWidget(), Qt::Key_Return);
            // Noted before the dialog is closed by hand: still open after Enter means that the
            // date was refused.
            abierto = d->isVisible();
            if (abierto)
                d->EndDialog(IDCANCEL);
        });
        CapturaMensajes mensajes;

        p.ejecuta(ID_IR_A_OPERACION);

        EXPECT_EQ(abierto, c.fecha == nullptr) << c.tecleado;
        // The key is compared whole, with the blank at its end.
        EXPECT_EQ(mensajes.claves, c.fecha ? std::vector<std::string>{} : std::vector<std::string>{"20401 "})
            << c.tecleado;
        const int fila = rejilla.GetRow();
        // After a refusal the cursor is still on the blank last row, whose date is empty.
        EXPECT_EQ(rejilla.GetCellText(fila, CCarteraVw::FECHA), c.fecha ? c.fecha : "") << c.tecleado;
    }
}

TEST_F(Dialogos, TheAboutBoxShowsTheVersionTextsOfTheCurrentLanguagePack)
{
    struct Caso {
        char letra;
        const char* copyright;
        const char* correo;
    };
    for (const Caso& c : {Caso{'e', "Programa de ayuda. Uso libre y gratuito.", "Correo de la ORVA"},
                          Caso{'g', "Programa de axuda. Uso libre e gratu\xC3\xADto.", "Correo da ORVA"}}) {
        // Changes the language with the program running; the box opened next must take its texts
        // from the new pack.
        p.app.CambiaIdioma(c.letra);
        CDlgAcercaCartera* caja = nullptr;
        // Everything is copied out while the box is open, as the checks come after the command has
        // ended.
        std::string version, nombre, compilado, copyright, correo, destino;
        Qt::Alignment alineacion;
        QFont fuente;
        AlAbrirModal([&](QWidget* w) {
            caja = dynamic_cast<CDlgAcercaCartera*>(w);
            ASSERT_NE(caja, nullptr);
            version = caja->GetDlgItemText(1026);
            alineacion = caja->item<QLabel>(1026)->alignment();
            nombre = caja->GetDlgItemText(1083);
            compilado = caja->GetDlgItemText(1029);
            copyright = caja->GetDlgItemText(1041);
            correo = deQt(caja->enlaceCorreo()->text());
            destino = caja->enlaceCorreo()->destino();
            fuente = caja->fuenteNombre();
            // Only the web link is clicked; of the mail link just the text and the destination are
            // read. One click for each language makes the two equal entries expected at the end.
            QTest::mouseClick(caja->enlaceWeb(), Qt::LeftButton);
            caja->EndDialog(IDOK);
        });

        p.ejecuta(ID_APP_ABOUT);

        EXPECT_NE(caja, nullptr);
        EXPECT_EQ(version, NV_VERSION_PRUEBA) << c.letra;
        EXPECT_EQ(alineacion & Qt::AlignHorizontal_Mask, Qt::AlignHCenter) << "the version text is centred";
        EXPECT_EQ(nombre, "Pradel") << c.letra;
        // This is the text the template brings, so finding it would mean that the pack's own had
        // not replaced it.
        EXPECT_NE(compilado, "noviembre, 1999") << c.letra;
        EXPECT_EQ(copyright, c.copyright) << c.letra;
        EXPECT_EQ(correo, c.correo) << c.letra;
        EXPECT_EQ(destino, "mailto:ayuda@orva.example") << c.letra;
        EXPECT_EQ(fuente.pixelSize(), 25);
        EXPECT_TRUE(fuente.bold() && fuente.italic());
    }
    EXPECT_EQ(entorno.servicios->enlaces,
              (std::vector<std::string>{"https://www.orva.example/", "https://www.orva.example/"}));
}

TEST_F(Dialogos, WithoutAVersionBlockTheAboutBoxKeepsItsTemplateTextsAndOffersNoLinks)
{
    // Built by hand instead of by the command, so that the test chooses the path the version texts
    // are sought in.
    CDlgAcercaCartera caja(entorno.carpetaDatos() + "RPRADELx.lng");
    AlAbrirModal([&](QWidget*) {
        EXPECT_EQ(caja.GetDlgItemText(1026), "1.00");
        EXPECT_EQ(caja.GetDlgItemText(1029), "noviembre, 1999");
        // With no version texts the links are not made at all, so whoever uses these two must
        // expect null. The name likewise stays in the dialog's own font.
        EXPECT_EQ(caja.enlaceCorreo(), nullptr);
        EXPECT_EQ(caja.enlaceWeb(), nullptr);
        EXPECT_EQ(caja.fuenteNombre(), caja.font());
        caja.EndDialog(IDOK);
    });
    EXPECT_EQ(caja.DoModal(), IDOK);
}

// Starts no program: the environment alone supplies the services that record the boxes and beeps
// checked below.
TEST(EnlaceFijo, AFailedLinkShowsTheFixedTextOfItsCode)
{
    EntornoPradel entorno;
    struct Caso {
        int codigo;
        const char* texto;
    };
    // Codes 2 and 31 have a text of their own; 99 has none and falls to the general one, which
    // carries the number.
    for (const Caso& c : {Caso{2, "Archivo no encontrado."},
                          Caso{31,
                               "No hay ninguna aplicaci\xC3\xB3n asociada\ncon la extensi\xC3\xB3n del nombre de "
                               "archivo proporcionado."},
                          Caso{99, "Error desconocido (99)."}})
        EXPECT_EQ(CLinkLabel::TextoErrorFijo(c.codigo), std::string("Imposible abrir el enlace:\n\n") + c.texto);

    CLinkLabel enlace;
    enlace.PonTextosFijos(true);
    enlace.SetLink("ftp://servidor/archivo");
    // A link that cannot be opened returns false and is told to the user once: one box, with the
    // text of code 31, and one beep.
    EXPECT_FALSE(enlace.AbreEnlace());
    ASSERT_EQ(entorno.servicios->cajas.size(), 1u);
    EXPECT_EQ(entorno.servicios->cajas[0].texto, CLinkLabel::TextoErrorFijo(31));
    EXPECT_EQ(entorno.servicios->pitidos.size(), 1u);
}

}  // namespace
