/*
 * Runs the findings dialog over temporary databases and checks its rows, buttons and texts, its
 * result code and the messages it posts to the main frame. A test records findings through a
 * validator, and the dialog reads them back under the same key, so both must use DEMO. The dialog
 * runs modally, so the checks are made in a callback while it is open, while posted messages are
 * examined after it closes and pending events are processed. The fixture supplies the text table,
 * both databases and a recording frame.
 */
#include "entornoui.h"

#include <core/cbasedatos.h>
#include <core/ccontexto.h>
#include <core/crentadoc.h>
#include <core/cvalidador.h>
#include <core/mensajesguion.h>
#include <platform/db/recordset.h>
#include <platform/ui/cgridctrl.h>
#include <platform/ui/mensajes.h>
#include <shell/cdlgavisoserrores.h>
#include <tests/core/basetemporal.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

/// Records the messages posted to the main frame.
class MarcoPrueba : public QObject, public CReceptorMensajes {
public:
    intptr_t WindowProc(unsigned mensaje, uintptr_t wParam, intptr_t lParam) override
    {
        // Both parameters are narrowed to int so that expected messages can be written as plain
        // numbers.
        recibidos.push_back({mensaje, static_cast<int>(wParam), static_cast<int>(lParam)});
        return 1;
    }
    struct Mensaje {
        unsigned numero;
        int w, l;
        // Lets a test compare the whole list at once, which checks number, order and content of
        // the messages together.
        bool operator==(const Mensaje&) const = default;
    };
    std::vector<Mensaje> recibidos;
};

// Two hundred characters with spaces at 95 and 190 as the only places to break, which gives lines
// of 95, 94 and 9 letters.
std::string textoLargo()
{
    std::string t(200, 'a');
    t[95] = ' ';
    t[190] = ' ';
    return t;
}

class DialogoAvisos : public ::testing::Test {
protected:
    void SetUp() override
    {
        {
            // The connection and the recordset that fill the table end with this block, before the
            // context opens the same file.
            auto c = db::Conexion::crea(m_base.ruta("DatLocal.mdb"));
            c->creaTabla({"ERRORESE",
                          {{"Coderror", db::Tipo::Texto, 7},
                           {"TituError", db::Tipo::Texto, 50},
                           {"TextError", db::Tipo::Texto, 255},
                           {"numbotones", db::Tipo::Entero, 2},
                           {"TextBotone", db::Tipo::Texto, 255}},
                          {{"CLAVE", {"Coderror"}, true}}});
            db::Recordset rs(*c, "ERRORESE", false);
            // Only these two codes have a text. A finding with another code, such as 100I002
            // further down, still gets its row.
            for (auto [clave, texto] :
                 {std::pair{"WIN001", std::string("Falta la delegacion.")}, std::pair{"100V139", textoLargo()}}) {
                rs.nuevo();
                rs.pon("Coderror", std::string(clave));
                rs.pon("TextError", texto);
                rs.actualiza();
            }
        }
        // A database that fails to open is a fatal failure, so gtest does not run the test body on
        // an incomplete fixture.
        ASSERT_EQ(m_contexto.baseDatosLocal().Abre(m_base.ruta("DatLocal.mdb"), 0, 1, "", ""), 1);
        ASSERT_EQ(m_contexto.baseDatosRed().Abre(m_base.red(), 1, 3, "", ""), 1);
        // Findings are stored under this key; it has to match the one `ejecuta` gives the dialog,
        // or the list would come up empty.
        m_validador.PonClave("DEMO");
        m_validador.PonPersonas(&m_vista, m_sujetos);
    }

    /// Runs the dialog; `mira` sees it open, then it is cancelled unless `mira` ended it.
    int ejecuta(CDlgAvisosErrores& d, const std::function<void(CDlgAvisosErrores&)>& mira)
    {
        d.m_clave = "DEMO";
        d.m_marco = &m_marco;
        AlAbrirModal([&](QWidget*) {
            mira(d);
            // When `mira` has already closed the dialog, its result code must stand; a second
            // EndDialog here could replace it with 2.
            if (d.isVisible())
                d.EndDialog(2);
        });
        return d.DoModal();
    }

    static bool habilitado(CDlgAvisosErrores& d, int id) { return d.GetDlgItem(id)->isEnabled(); }
    // isHidden tells whether the control itself was hidden, whatever the state of the windows
    // around it.
    static bool visible(CDlgAvisosErrores& d, int id) { return !d.GetDlgItem(id)->isHidden(); }
    /// Every text shown under the list has room for all its lines and shares it with no other.
    static void textosSinSolape(CDlgAvisosErrores& d)
    {
        std::vector<QLabel*> textos;
        // Takes only labels that are shown, hold text and start below the grid; an empty label may
        // share its place with another without harm to the reader.
        for (QLabel* l : d.findChildren<QLabel*>())
            if (!l->isHidden() && !l->text().isEmpty() && l->geometry().top() > d.rejilla()->geometry().bottom())
                textos.push_back(l);
        // Without this an empty selection would pass, since the loops below would check nothing.
        ASSERT_FALSE(textos.empty());
        for (QLabel* l : textos) {
            // heightForWidth gives the height the text needs once wrapped to the label's present
            // width; more than the label has would cut off lines.
            EXPECT_LE(l->heightForWidth(l->width()), l->height()) << l->text().toStdString();
            for (QLabel* otro : textos)
                EXPECT_TRUE(l == otro || !l->geometry().intersects(otro->geometry()))
                    << l->text().toStdString() << " / " << otro->text().toStdString();
        }
    }

    EntornoUi m_entorno;
    BaseTemporal m_base;
    CContexto m_contexto;
    // Built from `m_contexto`, so it has to be declared after it.
    CValidador m_validador{m_contexto};
    MarcoPrueba m_marco;
    int m_vista = 2;
    std::int32_t m_sujetos[5] = {1, 1, 1, 1, 1};
};

TEST_F(DialogoAvisos, NoFindingsShowTheHeaderAloneAndInviteToPrint)
{
    CDlgAvisosErrores d(m_contexto);

    ejecuta(d, [](CDlgAvisosErrores& d) {
        // Row 0 is the header, so the count is always one more than the number of findings.
        EXPECT_EQ(d.rejilla()->GetRowCount(), 1);
        EXPECT_FALSE(habilitado(d, 335)) << "nothing to print in the list";
        EXPECT_TRUE(habilitado(d, 332));
        // The same words also occur inside "NO PUEDE IMPRIMIR", so it is the enabled button 332,
        // checked just above, that tells this outcome from the forbidding one.
        EXPECT_NE(d.GetDlgItemText(1507).find("PUEDE IMPRIMIR"), std::string::npos);
        EXPECT_EQ(d.GetDlgItemText(1504), "");
        EXPECT_EQ(d.GetDlgItemText(1514), "");
        EXPECT_EQ(d.GetDlgItemText(1518), "");
        EXPECT_FALSE(visible(d, 1001));
        EXPECT_FALSE(visible(d, 1007));
    });
}

TEST_F(DialogoAvisos, WarningsLeavePrintingOnAndLongTextsBreak)
{
    // The fourth argument makes the finding a warning with 0 or an error with 1, and the last is
    // the person view it belongs to. The second and third are the pair a double click on its row
    // posts to the frame.
    m_validador.AnotaError("100V139", 1, 22, 0, 2);
    CDlgAvisosErrores d(m_contexto);

    ejecuta(d, [](CDlgAvisosErrores& d) {
        CGridCtrl* g = d.rejilla();
        ASSERT_EQ(g->GetRowCount(), 2);
        EXPECT_EQ(g->GetItemText(1, 0), "100V139");
        EXPECT_EQ(g->GetItemImage(1, 0), 0);
        const std::string texto = g->GetItemText(1, 1);
        // Two breaks make three lines, the first one falling on the space at position 95.
        EXPECT_EQ(std::count(texto.begin(), texto.end(), '\n'), 2) << texto;
        EXPECT_EQ(texto.find('\n'), 95u);
        // Differs from the 0x8024 expected of a one-line text in the next test only by the bit
        // 0x4, which a broken text does not carry.
        EXPECT_EQ(g->GetItemFormat(1, 1), 0x8020u);
        EXPECT_TRUE(habilitado(d, 332));
        EXPECT_TRUE(habilitado(d, 335));
        EXPECT_NE(d.GetDlgItemText(1510), "");
        EXPECT_FALSE(visible(d, 1007)) << "no error legend";
        EXPECT_TRUE(visible(d, 1001));
        EXPECT_NE(d.GetDlgItemText(1504), "") << "the note and the instruction show together";
        textosSinSolape(d);
    });
}

// One error among the findings is enough to forbid printing, even next to a warning. Rows follow
// the order of recording, so the warning is row 1 and the error row 2.
TEST_F(DialogoAvisos, OneErrorDisablesPrinting)
{
    m_validador.AnotaError("100V139", 1, 22, 0, 2);
    m_validador.AnotaError("WIN001", 1, 0, 1, 2);
    CDlgAvisosErrores d(m_contexto);

    ejecuta(d, [](CDlgAvisosErrores& d) {
        ASSERT_EQ(d.rejilla()->GetRowCount(), 3);
        EXPECT_EQ(d.rejilla()->GetItemImage(2, 0), 1);
        EXPECT_EQ(d.rejilla()->GetItemFormat(2, 1), 0x8024u);
        EXPECT_EQ(d.rejilla()->GetRowHeight(1), 3 * d.rejilla()->GetRowHeight(2)) << "two marks, three lines";
        EXPECT_FALSE(habilitado(d, 332));
        EXPECT_NE(d.GetDlgItemText(1507).find("NO PUEDE IMPRIMIR"), std::string::npos);
        EXPECT_TRUE(visible(d, 1007));
        textosSinSolape(d);
    });
}

// The account error of a result and then its no-option warning under the same key leave one row,
// the warning's, and printing on.
TEST_F(DialogoAvisos, AKeyRecordedAgainAsAWarningLeavesPrintingOn)
{
    m_validador.AnotaError("100I002", 15, 26, 1, 2);
    // The third argument differs from the first call, 22 against 26, and the finding is still
    // replaced, so that value does not make it a separate one.
    m_validador.AnotaError("100I002", 15, 22, 0, 2);
    CDlgAvisosErrores d(m_contexto);

    ejecuta(d, [](CDlgAvisosErrores& d) {
        ASSERT_EQ(d.rejilla()->GetRowCount(), 2);
        EXPECT_EQ(d.rejilla()->GetItemText(1, 0), "100I002");
        EXPECT_EQ(d.rejilla()->GetItemImage(1, 0), 0);
        EXPECT_TRUE(habilitado(d, 332));
    });
}

TEST_F(DialogoAvisos, SubmissionFormWritesInsteadOfPrinting)
{
    m_validador.AnotaError("WIN001", 1, 0, 1, 2);
    CDlgAvisosErrores d(m_contexto);
    // Set before the dialog opens, since it decides the caption of button 332 and the wording of
    // the conclusion; the rule that an error disables the button stays the same.
    d.m_presentacion = 1;

    ejecuta(d, [](CDlgAvisosErrores& d) {
        auto* b = dynamic_cast<QAbstractButton*>(d.GetDlgItem(332));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text().toStdString(), "Escribir");
        EXPECT_FALSE(b->isEnabled());
        EXPECT_NE(d.GetDlgItemText(1507).find("NO PUEDE GENERAR EL FICHERO"), std::string::npos);
    });
}

// The document starts in view 2 and the finding belongs to view 3, so the double click has to
// change the view, close the dialog with 1 and send the frame the finding's pair 1 and 24.
TEST_F(DialogoAvisos, DoubleClickOnASpouseFindingSwitchesThePersonView)
{
    CRentaDoc doc(m_contexto);
    doc.PonVistaPersona(2);
    m_validador.AnotaError("WIN100", 1, 24, 1, 3);
    CDlgAvisosErrores d(m_contexto);
    d.m_documento = &doc;

    const int r = ejecuta(d, [](CDlgAvisosErrores& d) { SendMessage(&d, WM_GRID_DOBLECLIC, 1, 1); });
    // The message for the frame is posted, not sent, so it arrives only when events are processed.
    QApplication::processEvents();

    EXPECT_EQ(r, 1);
    EXPECT_EQ(doc.vistaPersona(), 3);
    EXPECT_EQ(m_marco.recibidos, (std::vector<MarcoPrueba::Mensaje>{{0x400 + 11, 1, 24}}));
}

TEST_F(DialogoAvisos, WritingAsksTheAssignmentQuestion)
{
    // Each row gives the answer to the question and its effects. Answers 2 and 3 go on to writing
    // with result 6 and store 1 or 0; answer 1 closes with 2, stores nothing and posts 1 and 143
    // to the frame.
    struct Caso {
        int respuesta;
        int resultado;
        int byteRespuesta;
        std::vector<MarcoPrueba::Mensaje> mensajes;
    } casos[] = {
        {2, 6, 1, {}},
        {3, 6, 0, {}},
        {1, 2, 9, {{0x400 + 11, 1, 143}}},
    };
    for (const Caso& c : casos) {
        CRentaDoc doc(m_contexto);
        doc.PonTipo(2);
        doc.PonVistaPersona(2);
        // Neither 0 nor 1, the two values an answer can store, so a byte left alone can be
        // recognised afterwards.
        doc.Bloque()[DatosFamiliares::Posicion.en(DatosFamiliares::respuestaAsignacion(2))] = 9;
        m_marco.recibidos.clear();
        std::vector<int> preguntas;
        CDlgAvisosErrores d(m_contexto);
        d.m_documento = &doc;
        d.m_presentacion = 1;
        // Takes the place of the real question, so no second modal window opens, and notes each
        // call: the question must be asked exactly once, with the dialog's own presentation value.
        d.m_preguntaAsignacion = [&](int presentacion) {
            preguntas.push_back(presentacion);
            return c.respuesta;
        };

        const int r = ejecuta(d, [](CDlgAvisosErrores& d) { d.OnCommand(332); });
        QApplication::processEvents();

        EXPECT_EQ(r, c.resultado) << c.respuesta;
        EXPECT_EQ(preguntas, std::vector<int>{1});
        EXPECT_EQ(doc.Bloque()[DatosFamiliares::Posicion.en(DatosFamiliares::respuestaAsignacion(2))], c.byteRespuesta);
        EXPECT_EQ(m_marco.recibidos, c.mensajes);
    }
}

// A double click must lead to a finding that still exists. Row 0 is the header; row 1 is still
// shown when its finding is deleted from under it. In both cases the dialog stays open.
TEST_F(DialogoAvisos, HeaderAndVanishedFindingsDoNothing)
{
    m_validador.AnotaError("WIN001", 1, 0, 1, 2);
    CDlgAvisosErrores d(m_contexto);

    ejecuta(d, [&](CDlgAvisosErrores& d) {
        SendMessage(&d, WM_GRID_DOBLECLIC, 0, 0);
        m_validador.BorraErrores();
        SendMessage(&d, WM_GRID_DOBLECLIC, 1, 0);
        EXPECT_TRUE(d.isVisible());
    });
    // Without this a message posted by mistake would still be waiting and the list would look
    // empty.
    QApplication::processEvents();

    EXPECT_TRUE(m_marco.recibidos.empty());
}

TEST_F(DialogoAvisos, EnlargingMovesTheButtonsAndGrowsTheGrid)
{
    m_validador.AnotaError("WIN001", 1, 0, 1, 2);
    CDlgAvisosErrores d(m_contexto);

    ejecuta(d, [](CDlgAvisosErrores& d) {
        const QRect rejilla = d.rejilla()->geometry();
        const QRect boton = d.GetDlgItem(8)->geometry();
        // Growing by 40 each way must move the button by that amount unchanged in size, while the
        // grid keeps its top left corner and gains 40 in width and height.
        d.resize(d.size() + QSize(40, 40));
        QApplication::processEvents();
        EXPECT_EQ(d.GetDlgItem(8)->geometry(), boton.translated(40, 40));
        EXPECT_EQ(d.rejilla()->geometry(), rejilla.adjusted(0, 0, 40, 40));
    });
}

}  // namespace

// A warning lost: the list shown holds no error, yet neither the print nor the submission file may
// go on, and the text under the list says why, in either form.
TEST_F(DialogoAvisos, FindingsTheCheckCouldNotStoreMakeTheListIncomplete)
{
    for (const auto& [presentacion, prohibido] :
         {std::pair{0, "NO PUEDE IMPRIMIR SU DECLARACI\xC3\x93N"}, std::pair{1, "NO PUEDE GENERAR EL FICHERO"}}) {
        SCOPED_TRACE(prohibido);
        CRentaDoc doc(m_contexto);
        // The findings go through the document's own validator, not the fixture's, because the
        // dialog is given this document and the failed write has to be known from it.
        doc.validador().PonClave("DEMO");
        // Both passes use the same database and key, so what the first one stored is removed
        // before the second counts its rows.
        doc.validador().BorraErrores();
        doc.validador().AnotaError("WIN001", 1, 0, 0, 2);
        // With the network database closed WIN002 cannot be stored, while WIN001 already is. It is
        // opened again before the dialog runs, since the list is read from it.
        m_contexto.baseDatosRed().Cierra();
        doc.validador().AnotaError("WIN002", 1, 1, 0, 2);
        ASSERT_EQ(m_contexto.baseDatosRed().Abre(m_base.red(), 1, 3, "", ""), 1);
        // Created after the failed write, so it holds only what is reported from here on.
        MensajesGuion mensajes(m_contexto.mensajes());
        CDlgAvisosErrores d(m_contexto);
        d.m_clave = "DEMO";
        d.m_documento = &doc;
        d.m_presentacion = presentacion;

        ejecuta(d, [&](CDlgAvisosErrores& d) {
            // The header and WIN001; the lost WIN002 has no row. That is why button 332 cannot be
            // decided from the rows alone, which show just a warning.
            EXPECT_EQ(d.rejilla()->GetRowCount(), 2);
            EXPECT_FALSE(habilitado(d, 332));
            const std::string conclusion = d.GetDlgItemText(1507);
            EXPECT_NE(conclusion.find("incompleta"), std::string::npos) << conclusion;
            EXPECT_NE(conclusion.find(prohibido), std::string::npos) << conclusion;
            textosSinSolape(d);
        });

        EXPECT_EQ(mensajes.claves(), std::vector<std::string>{"LIS0001"});
    }
}
