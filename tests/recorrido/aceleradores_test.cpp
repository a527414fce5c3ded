// The main window's accelerators with the caret in a cell of each editor kind the pages make: each key
// does its command (the edit keys act on the cell as the edit's own keys), and none is taken by the
// cell as a character (a list does not drop, a mark is not ticked, a selection dialog does not open).
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>

#include <controls/ceditex.h>
#include <controls/cfechaedit.h>
#include <controls/clistaedit.h>
#include <core/ckodaldoc.h>
#include <dialogs/base/cdlgimprimir.h>
#include <dialogs/base/cirapaginadlg.h>
#include <platform/base/campos.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgavisoserrores.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/crentaapp.h>
#include <views/cdlgcalculadora.h>
#include <views/ckodalview.h>
#include <views/cmainframe.h>
#include <views/recursosmarco.h>

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using M = Mecanografo;

constexpr const char* kDeclaracion = "Renta teclas";

// A cell of one editor kind, what makes it editable, and what the kind takes through the clipboard.
struct Clase {
    const char* clase;  // the editor class the page's factory makes for the cell
    int pagina;
    const char* campo;
    std::vector<M::Celda> antes;  // typed first on the same page
    bool pega;                    // a paste goes in (else it beeps)
    bool cortaYDeshace;           // cut and undo act (else Ctrl+X and Ctrl+Z beep)
    const char* pegado;           // a text the cell takes pasted, as it then shows it
};

const Clase kClases[] = {
    {"CEditEx", 201, "ZDNID", {}, true, true, "87654321X"},
    {"CAlfaEdit", 201, "ZAPED1", {}, true, true, "PEREZ"},
    {"CANumEdit", 201, "ZCODPD", {}, true, true, "28014"},
    {"CDoubleEdit", 201, "ZMINUSD", {{"ZMINUSD", "45"}}, true, true, "65"},
    {"CCodigoDescripcion", 201, "ZCDELEG", {}, true, true, "08"},
    {"CFechaEdit", 208, "G2FA0", {{"G2T0", "d"}, {"G2FA0", "15032000"}}, false, false, ""},
    {"CListaEdit", 201, "ZDELEG", {}, false, false, ""},
    {"CMarcaEdit", 201, "ZESTCIVIL1", {}, false, false, ""},
    {"CAsignacionEdit", 201, "Z61", {}, false, false, ""},
    {"CSelStrEdit", 201, "DNIDES01", {}, false, false, ""},
    {"CTitularEdit", 203, "TACT10", {}, false, false, ""},
    {"CDetalleEdit", 202, "RTDIN", {}, false, false, ""},
    {"CSelIAEEdit", 205, "E4EPI1", {}, false, false, ""},
    {"CSelClaveEdit", 206, "E5CLA1", {}, false, false, ""},
};

std::string nombreClase(const testing::TestParamInfo<Clase>& info) { return info.param.clase; }

// The modal dialog a key brought up, by kind; the index reopens the declaration, the others close.
enum class Dialogo { Ninguno, Indice, IrAPagina, Impresion, Calculadora, Otro };

class Aceleradores : public testing::TestWithParam<Clase> {
protected:
    void SetUp() override
    {
        GuardaDemostracion(programa.carpetaDatos(), kDeclaracion);
        ASSERT_TRUE(programa.Arranca(AbreEnIndice(kDeclaracion)));
        // What was typed is kept when a key closes the declaration.
        programa.servicios.respuestasCaja = {IDYES, IDYES, IDYES, IDYES};
    }
    void TearDown() override { programa.servicios.respuestasCaja = {IDNO}; }

    // The caret in the kind's cell, on the page in front.
    void enLaCelda()
    {
        const Clase& c = GetParam();
        ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(c.pagina));
        ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda(c.campo));
        ASSERT_STREQ(CKodalView::ClaseEditor(*usuario.celda(c.campo)), c.clase);
    }

    CEditEx* editor() const { return usuario.vista() ? usuario.vista()->editor() : nullptr; }

    ProgramaPrueba programa;
    Mecanografo usuario{programa};
};

TEST_P(Aceleradores, EveryKeyOfTheTableDoesItsCommandFromTheCell)
{
    const Clase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(c.pagina));
    for (const M::Celda& antes : c.antes)
        ASSERT_NO_FATAL_FAILURE(usuario.escribe(c.pagina, antes.campo, antes.texto));

    std::optional<std::string> original;
    Dialogo visto = Dialogo::Ninguno;
    M::Atiende atiende([&visto](QWidget& w) {
        if (auto* indice = dynamic_cast<CDlgIndiceDeclaraciones*>(&w)) {
            visto = Dialogo::Indice;
            AbreEnIndice(kDeclaracion)(*indice);
            return true;
        }
        visto = dynamic_cast<CIrAPaginaDlg*>(&w)                                          ? Dialogo::IrAPagina
                : dynamic_cast<CDlgImprimir*>(&w) || dynamic_cast<CDlgAvisosErrores*>(&w) ? Dialogo::Impresion
                : dynamic_cast<CDlgCalculadora*>(&w)                                      ? Dialogo::Calculadora
                                                                                          : Dialogo::Otro;
        if (auto* d = dynamic_cast<CDialog*>(&w))
            d->EndDialog(IDCANCEL);
        else
            w.close();
        return true;
    });

    // Every key of the main window's table but F1 and Shift+F1, the help (the help tests have them).
    for (const Acelerador& a : Aceleradores118()) {
        if (a.id == ID_HELP || a.id == ID_CONTEXT_HELP)
            continue;
        const QKeyCombination t = QKeySequence(QString::fromLatin1(a.teclas))[0];
        SCOPED_TRACE(testing::Message() << c.clase << " " << c.campo << ", " << a.teclas);
        ASSERT_NO_FATAL_FAILURE(enLaCelda());
        CEditEx* e = editor();
        ASSERT_NE(e, nullptr);
        if (!original)
            original = e->Texto();
        ASSERT_EQ(campos::recorta(e->Texto()), campos::recorta(*original));
        // The cell's text selected, as a copy or a paste needs it.
        e->selectAll();
        const std::string texto = e->Texto();
        QApplication::clipboard()->setText(c.pega ? QString::fromUtf8(c.pegado) : QStringLiteral("COPIA"));
        const QString portapapeles = QApplication::clipboard()->text();
        CKodalDoc* doc = programa.app().DameDocumento();
        doc->SetModifiedFlag(true);
        const std::size_t pitidos = programa.servicios.pitidos.size();
        visto = Dialogo::Ninguno;

        QTest::keyClick(QApplication::focusWidget(), t.key(), t.keyboardModifiers());
        QApplication::processEvents();

        usuario.sinMensajes(a.teclas);
        const bool pita = programa.servicios.pitidos.size() > pitidos;
        if (auto* lista = dynamic_cast<CListaEdit*>(editor())) {
            EXPECT_FALSE(lista->ListaAbierta()) << "the list dropped";
        }
        switch (a.id) {
            case ID_FILE_OPEN:
            case ID_FILE_NEW:
                EXPECT_EQ(visto, Dialogo::Indice) << "the declarations index came up";
                break;
            case ID_DIALOGO_IR_A_PAGINA:
                EXPECT_EQ(visto, Dialogo::IrAPagina);
                break;
            case ID_FILE_PRINT:
                EXPECT_EQ(visto, Dialogo::Impresion) << "the print dialog or the errors of the check came up";
                break;
            case ID_CALCULADORA:
                EXPECT_EQ(visto, Dialogo::Calculadora);
                break;
            case ID_FILE_SAVE:
                EXPECT_EQ(visto, Dialogo::Ninguno);
                EXPECT_FALSE(doc->IsModified()) << "the declaration was saved";
                break;
            case ID_EDIT_COPY:
                EXPECT_EQ(visto, Dialogo::Ninguno);
                if (!texto.empty()) {
                    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), texto);
                }
                break;
            case ID_EDIT_CUT:
                EXPECT_EQ(visto, Dialogo::Ninguno);
                if (c.cortaYDeshace) {
                    EXPECT_EQ(editor()->Texto(), "");
                    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), texto);
                } else {
                    EXPECT_EQ(editor()->Texto(), texto);
                    EXPECT_TRUE(pita);
                }
                break;
            case ID_EDIT_PASTE:
                EXPECT_EQ(visto, Dialogo::Ninguno);
                EXPECT_EQ(editor()->Texto(), c.pega ? std::string(c.pegado) : texto);
                EXPECT_EQ(pita, !c.pega);
                EXPECT_EQ(QApplication::clipboard()->text(), portapapeles);
                break;
            case ID_EDIT_UNDO: {
                EXPECT_EQ(visto, Dialogo::Ninguno);
                if (c.cortaYDeshace) {
                    // What the key undoes: a paste just made.
                    editor()->selectAll();
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
                    ASSERT_EQ(editor()->Texto(), c.pegado);
                    QTest::keyClick(QApplication::focusWidget(), t.key(), t.keyboardModifiers());
                }
                EXPECT_EQ(editor()->Texto(), texto);
                break;
            }
            default:  // F6 and Shift+F6: no other pane; nothing happens
                EXPECT_EQ(visto, Dialogo::Ninguno);
                EXPECT_EQ(editor()->Texto(), texto);
                EXPECT_EQ(QApplication::focusWidget(), editor());
                break;
        }
        usuario.sinMensajes(a.teclas);
        // The cell's value back, and the editor away from it: the next key meets a fresh editor.
        if (editor()->Texto() != *original) {
            ASSERT_EQ(dynamic_cast<CFechaEdit*>(editor()), nullptr) << "no key changes a date";
            editor()->PonTexto(*original);
            editor()->SetModify(1);
        }
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Tab));
        usuario.sinMensajes(std::string(a.teclas) + ", Tab");
    }
}

INSTANTIATE_TEST_SUITE_P(CadaEditor, Aceleradores, testing::ValuesIn(kClases), nombreClase);

}  // namespace
