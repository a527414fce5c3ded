// Ir a página with the keyboard: Ctrl+I from the page, the page number typed, Enter.

#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>

#include <controls/ceditex.h>
#include <controls/choverbutton.h>
#include <controls/cintedit.h>
#include <controls/controldescriptor.h>
#include <core/ckodaldoc.h>
#include <dialogs/base/cirapaginadlg.h>
#include <platform/base/cp1252.h>
#include <platform/ui/constantes.h>
#include <platform/ui/cstatusbar.h>
#include <shell/crentaapp.h>
#include <views/ckodalview.h>
#include <views/cmainframe.h>

#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using M = Mecanografo;

// The page numbers typed one after the other in one opening of the dialog, and the form page each
// one shows.
struct SaltoPagina {
    const char* tecleado;
    int pagina;
};

struct CasoIrAPagina {
    const char* declaracion;
    int primera;  // the page shown when the declaration opens
    std::vector<SaltoPagina> saltos;
};

class IrAPagina : public testing::TestWithParam<CasoIrAPagina> {};

// Keeps focus events from every widget outside `ventana` while it lives.
struct SinFocoDetras : QObject {
    explicit SinFocoDetras(QWidget* ventana) : ventana(ventana) { qApp->installEventFilter(this); }
    ~SinFocoDetras() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* w = qobject_cast<QWidget*>(o);
        return e->type() == QEvent::FocusIn && w && w->window() != ventana;
    }
    QWidget* ventana;
};

// The box opens empty, so the first digit starts the number: every page, of one digit or two, is
// reached by typing its number; the dialog stays open with the box empty again for the next one; 80,
// 90 and 99 step to the next, previous and last page, and any other number no page has leaves the page
// as it was.
TEST_P(IrAPagina, TheNumberTypedAfterCtrlIIsThePageShown)
{
    const CasoIrAPagina& c = GetParam();
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    ASSERT_TRUE(programa.Arranca(AbreEnIndice(c.declaracion)));
    M usuario(programa);
    CKodalDoc* doc = programa.app().DameDocumento();
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(usuario.pagina(), c.primera);
    // A click in the page's margin, where no cell is.
    ASSERT_NO_FATAL_FAILURE(M::clic(usuario.vista(), QPoint(3, 3)));
    ASSERT_NE(QApplication::focusWidget(), nullptr);

    bool abierto = false;
    M::Atiende atiende([&](QWidget& w) {
        auto* d = dynamic_cast<CIrAPaginaDlg*>(&w);
        if (!d)
            return false;
        abierto = true;
        // As on a screen, the window behind the dialog gets no focus while the dialog is up: the
        // pages it shows are not told they have it.
        SinFocoDetras sinFoco(d);
        CIntEdit* caja = d->edicion();
        EXPECT_EQ(M::foco(), caja) << "the page box takes the keys";
        EXPECT_EQ(caja->text(), QString()) << "no page chosen yet";
        for (const SaltoPagina& s : c.saltos) {
            SCOPED_TRACE(s.tecleado);
            const int antes = usuario.pagina();
            M::teclea(s.tecleado);
            EXPECT_EQ(caja->text(), QString::fromLatin1(s.tecleado));
            M::tecla(Qt::Key_Return);
            EXPECT_EQ(usuario.pagina(), s.pagina ? s.pagina : antes);
            EXPECT_EQ(doc->paginaActual(), usuario.pagina() % 100 - 1);
            // The status bar names the field being edited of the page shown, not the previous page's.
            const CKodalView* v = usuario.vista();
            const ControlDescriptor* campo = v && v->editor() ? v->editor()->descriptor() : nullptr;
            if (campo)
                EXPECT_EQ(programa.marco()->barraEstado()->GetPaneText(0),
                          cp1252::aUtf8(
                              std::string(campo->TextoDibuj, strnlen(campo->TextoDibuj, sizeof campo->TextoDibuj))));
            else
                ADD_FAILURE() << "no editor on the page shown";
            EXPECT_TRUE(d->isVisible()) << "the dialog stays open";
            EXPECT_EQ(caja->text(), QString()) << "the box empty again";
            EXPECT_EQ(M::foco(), caja);
        }
        M::tecla(Qt::Key_Escape);
        return true;
    });
    ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_I, Qt::ControlModifier));
    EXPECT_TRUE(abierto) << "Ctrl+I brought up no Ir a página";
    usuario.sinMensajes("Ir a p\xC3\xA1gina");
    programa.servicios.respuestasCaja = {IDNO};
}

std::string nombreDeclaracion(const testing::TestParamInfo<CasoIrAPagina>& info)
{
    return info.param.primera < 300 ? "IncomeTax" : "WealthTax";
}

const CasoIrAPagina kCasosIrAPagina[] = {
    {"DEMOSTRACION",
     201,
     {{"11", 211},
      {"3", 203},
      {"10", 210},
      {"15", 215},
      {"1", 201},
      {"16", 0},
      {"0", 0},
      {"90", 0},
      {"80", 202},
      {"99", 215},
      {"80", 0},
      {"90", 214}}},
    {"PATRIMONIO DEMO",
     301,
     {{"11", 311}, {"7", 307}, {"10", 310}, {"1", 301}, {"12", 0}, {"99", 311}, {"90", 310}, {"80", 311}}},
};

INSTANTIATE_TEST_SUITE_P(Declaraciones, IrAPagina, testing::ValuesIn(kCasosIrAPagina), nombreDeclaracion);

// The keys of the form-cell dialogs in the page box, each row in a fresh opening of the dialog: Tab
// stays in the box, Down and Up move to the next and previous control (Siguiente comes after the box,
// then Anterior), the space bar presses the button reached, and the base's icon buttons stand for
// Siguiente, Anterior, Ir a and Cerrar.
TEST(IrAPaginaTeclas, TheBoxKeepsTabAndTheArrowsMoveBetweenTheControls)
{
    // A key (`texto` null) or a text typed.
    struct Paso {
        int tecla;
        const char* texto;
    };
    const struct {
        const char* nombre;
        std::vector<Paso> pasos;
        const char* caja;  // the page box's text afterwards
        int foco;          // the control with the focus afterwards
        int pagina;        // the page shown afterwards
    } casos[] = {
        {"2 Tab 5", {{0, "2"}, {Qt::Key_Tab, nullptr}, {0, "5"}}, "25", 1706, 201},
        {"5 Down 6", {{0, "5"}, {Qt::Key_Down, nullptr}, {0, "6"}}, "5", 1701, 201},
        {"5 Down Down Up",
         {{0, "5"}, {Qt::Key_Down, nullptr}, {Qt::Key_Down, nullptr}, {Qt::Key_Up, nullptr}},
         "5",
         1701,
         201},
        {"Down Down", {{Qt::Key_Down, nullptr}, {Qt::Key_Down, nullptr}}, "", 1703, 201},
        // Back in the box its number comes selected: what is typed replaces it.
        {"5 Down Up 6", {{0, "5"}, {Qt::Key_Down, nullptr}, {Qt::Key_Up, nullptr}, {0, "6"}}, "6", 1706, 201},
        {"Down Space", {{Qt::Key_Down, nullptr}, {Qt::Key_Space, nullptr}}, "", 1701, 202},
    };
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("DEMOSTRACION")));
    M usuario(programa);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_NO_FATAL_FAILURE(M::clic(usuario.vista(), QPoint(3, 3)));
        bool abierto = false;
        M::Atiende atiende([&](QWidget& w) {
            auto* d = dynamic_cast<CIrAPaginaDlg*>(&w);
            if (!d)
                return false;
            abierto = true;
            for (int id : {1701, 1703, 1702, IDCANCEL})
                EXPECT_NE(dynamic_cast<CHoverButton*>(d->GetDlgItem(id)), nullptr) << id;
            EXPECT_EQ(M::foco(), d->edicion());
            for (const Paso& p : c.pasos) {
                if (p.texto)
                    M::teclea(p.texto);
                else
                    M::tecla(p.tecla);
            }
            EXPECT_EQ(d->edicion()->text(), QString::fromLatin1(c.caja));
            EXPECT_EQ(M::foco(), d->GetDlgItem(c.foco));
            EXPECT_TRUE(d->isVisible());
            M::tecla(Qt::Key_Escape);
            return true;
        });
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_I, Qt::ControlModifier));
        EXPECT_TRUE(abierto) << "Ctrl+I brought up no Ir a p\xC3\xA1gina";
        EXPECT_EQ(usuario.pagina(), c.pagina);
        if (usuario.pagina() != 201) {
            ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(201));
        }
    }
    usuario.sinMensajes("Ir a p\xC3\xA1gina");
    programa.servicios.respuestasCaja = {IDNO};
}

}  // namespace
