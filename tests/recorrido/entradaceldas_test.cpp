// A filled box entered from the keyboard comes with its value selected, so what is typed replaces it,
// as in an edit of a dialog: with Tab or Shift+Tab in the rows of the family-data wizard, with Enter or
// the arrows in a cell dialog (the payers of page 202), whose edits keep Tab. A form page's editor is
// made anew on the cell it reaches and comes with its caret at the start of the value.
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>
#include <tests/common/ventanaactiva.h>

#include <controls/ceditex.h>
#include <controls/choverbutton.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <platform/ui/constantes.h>
#include <shell/crentaapp.h>
#include <views/ckodalview.h>
#include <views/comandos.h>
#include <views/controldescriptor.h>
#include <wizards/cdatosfam.h>
#include <wizards/cdatosfam1.h>
#include <wizards/cfilasfamiliares.h>

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using M = Mecanografo;

constexpr const char* kRenta = "Renta retecleo";

// The two ways into a cell from the keyboard: Tab from the field before it, Shift+Tab from the one
// after it.
struct Entrada {
    const char* nombre;
    int ida;     // the key that leaves the cell for its neighbour
    int vuelta;  // the key that comes back into it
};
const Entrada kEntradas[] = {
    {"Tab", Qt::Key_Backtab, Qt::Key_Tab},
    {"Shift+Tab", Qt::Key_Tab, Qt::Key_Backtab},
};
// In a cell dialog Enter and Down move on, Up back.
const Entrada kEntradasDialogo[] = {
    {"Enter", Qt::Key_Up, Qt::Key_Return},
    {"Down", Qt::Key_Up, Qt::Key_Down},
    {"Up", Qt::Key_Down, Qt::Key_Up},
};

// The key of `tecla` as the keyboard gives it: Shift+Tab arrives as Backtab with Shift held.
void pulsa(int tecla) { M::tecla(tecla, tecla == Qt::Key_Backtab ? int(Qt::ShiftModifier) : 0); }

// Into the focused cell again from its neighbour (`enLaCelda` tells when the focus is in it). A date
// moves between its day, month and year before it leaves, so a key may be needed more than once.
void vuelveConTeclado(const Entrada& entrada, const std::function<bool()>& enLaCelda)
{
    ASSERT_TRUE(enLaCelda());
    for (int i = 0; i < 3 && enLaCelda(); ++i)
        ASSERT_NO_FATAL_FAILURE(pulsa(entrada.ida));
    ASSERT_FALSE(enLaCelda()) << "the key did not leave the cell";
    for (int i = 0; i < 3 && !enLaCelda(); ++i)
        ASSERT_NO_FATAL_FAILURE(pulsa(entrada.vuelta));
    ASSERT_TRUE(enLaCelda()) << "the key did not come back to the cell";
}

void seleccionCompleta(QWidget* celda)
{
    auto* e = dynamic_cast<CEditEx*>(celda);
    ASSERT_NE(e, nullptr);
    ASSERT_FALSE(e->text().isEmpty()) << "the cell holds no value to replace";
    EXPECT_EQ(e->selectedText(), e->text()) << "the value is not selected";
}

// A page cell of each editor kind that takes typing and what it holds first.
struct CeldaPagina {
    const char* clase;
    int pagina;
    const char* campo;
    std::vector<M::Celda> antes;
};

const CeldaPagina kCeldas[] = {
    {"CEditEx", 201, "ZDNID", {}},
    {"CAlfaEdit", 201, "ZAPED1", {}},
    {"CANumEdit", 201, "ZCODPD", {}},
    {"CANumEdit", 201, "DDDECLAR", {{"DDDECLAR", "15"}}},
    {"CDoubleEdit", 201, "ZMINUSD", {{"ZMINUSD", "45"}}},
    {"CCodigoDescripcion", 201, "ZCDELEG", {}},
    {"CFechaEdit", 208, "G2FA0", {{"G2T0", "d"}, {"G2FA0", "15032000"}}},
};

std::string nombreCelda(const testing::TestParamInfo<CeldaPagina>& info)
{
    return std::string(info.param.clase) + "_" + info.param.campo;
}

class EntradaPaginas : public testing::TestWithParam<CeldaPagina> {
protected:
    void SetUp() override
    {
        GuardaDemostracion(programa.carpetaDatos(), kRenta);
        ASSERT_TRUE(programa.Arranca(AbreEnIndice(kRenta)));
    }
    void TearDown() override { programa.servicios.respuestasCaja = {IDNO}; }

    ProgramaPrueba programa;
    Mecanografo usuario{programa};
};

TEST_P(EntradaPaginas, ACellEnteredFromTheKeyboardShowsItsValueWithTheCaretAtItsStart)
{
    const CeldaPagina& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(usuario.rellena(c.pagina, c.antes));
    const std::string valor = usuario.valor(c.campo);
    ASSERT_FALSE(valor.empty()) << "the cell holds no value";
    for (const Entrada& entrada : kEntradas) {
        SCOPED_TRACE(testing::Message() << c.campo << " entered with " << entrada.nombre);
        ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda(c.campo));
        ASSERT_STREQ(CKodalView::ClaseEditor(*usuario.celda(c.campo)), c.clase);

        ControlDescriptor* d = usuario.celda(c.campo);
        CKodalView* v = usuario.vista();
        ASSERT_NO_FATAL_FAILURE(vuelveConTeclado(entrada, [v, d] {
            return v->editor() && v->editor()->descriptor() == d && QApplication::focusWidget() == v->editor();
        }));
        CEditEx* e = v->editor();
        EXPECT_FALSE(e->text().isEmpty());
        EXPECT_FALSE(e->hasSelectedText());
        EXPECT_EQ(e->cursorPosition(), 0);
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Tab));
        EXPECT_EQ(usuario.valor(c.campo), valor) << "entering and leaving changes nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(CadaEditor, EntradaPaginas, testing::ValuesIn(kCeldas), nombreCelda);

// A postal code holding the province's two digits comes with its caret after them, however it is
// reached, so the three digits typed next complete it.
TEST_F(EntradaPaginas, APostalCodeOfTwoDigitsTakesTheRestAfterThem)
{
    ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(201));
    for (const Entrada& entrada : kEntradas) {
        SCOPED_TRACE(testing::Message() << "entered with " << entrada.nombre);
        ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda("ZCODPD"));
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_End));
        for (int i = 0; i < 5; ++i)
            ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Backspace));
        ASSERT_NO_FATAL_FAILURE(M::teclea("28"));
        ControlDescriptor* d = usuario.celda("ZCODPD");
        CKodalView* v = usuario.vista();
        ASSERT_NO_FATAL_FAILURE(vuelveConTeclado(entrada, [v, d] {
            return v->editor() && v->editor()->descriptor() == d && QApplication::focusWidget() == v->editor();
        }));
        EXPECT_EQ(v->editor()->cursorPosition(), 2);
        ASSERT_NO_FATAL_FAILURE(M::teclea("001"));
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Tab));
        EXPECT_EQ(usuario.valor("ZCODPD"), "28001");
    }
}

// The payers of page 202: an amount retyped in a box entered with Enter or an arrow, the case of
// "420000" typed into a box holding 630.000.
TEST(EntradaDialogo, AnAmountTypedIntoABoxEnteredFromTheKeyboardReplacesItsValue)
{
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), kRenta);
    ASSERT_TRUE(programa.Arranca(AbreEnIndice(kRenta)));
    Mecanografo usuario(programa);

    usuario.abreDialogo(202, "RTDIN", [](QWidget& ventana) {
        auto& d = dynamic_cast<CDialogoDeclarado&>(ventana);
        const struct {
            int id;
            const char *primero, *tecleado, *mostrado;
        } casos[] = {{1918, "630000", "420000", "420.000"},
                     {909, "265000", "31500", "31.500"},
                     {463, "4200000", "3900000", "3.900.000"}};
        for (const auto& c : casos)
            for (const Entrada& entrada : kEntradasDialogo) {
                SCOPED_TRACE(testing::Message() << "box " << c.id << " entered with " << entrada.nombre);
                auto* caja = dynamic_cast<CEditEx*>(d.GetDlgItem(c.id));
                ASSERT_NE(caja, nullptr);
                if (caja->text().isEmpty()) {
                    ASSERT_NO_FATAL_FAILURE(M::clic(caja));
                    ASSERT_NO_FATAL_FAILURE(M::teclea(c.primero));
                    ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Return));
                }
                ASSERT_NO_FATAL_FAILURE(M::clic(caja));
                ASSERT_NO_FATAL_FAILURE(vuelveConTeclado(entrada, [caja] { return M::foco() == caja; }));
                ASSERT_NO_FATAL_FAILURE(seleccionCompleta(caja));

                ASSERT_NO_FATAL_FAILURE(M::teclea(c.tecleado));
                ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Return));

                EXPECT_EQ(caja->Texto(), c.mostrado);
            }
        d.EndDialog(IDCANCEL);
    });
    usuario.sinMensajes("the payers' dialog");
    programa.servicios.respuestasCaja = {IDNO};
}

// The payers of page 202 move the focus as every multi-row dialog: a perceptor chosen takes it to
// that payer's own gross amount, so the pay typed next lands there, in a fresh payer and in one
// whose perceptor changes while a later payer is filled. A holder the single declarant's return does
// not have ("1", a first child) is refused and leaves the payer empty.
TEST(EntradaDialogo, ThePayTypedAfterAPerceptorLandsInThatPayersGrossAmount)
{
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), kRenta);
    ASSERT_TRUE(programa.Arranca(AbreEnIndice(kRenta)));
    Mecanografo usuario(programa);

    usuario.abreDialogo(202, "RTDIN", [](QWidget& ventana) {
        auto& d = dynamic_cast<CDialogoDeclarado&>(ventana);
        const int titulares[] = {1135, 1138, 1140, 1142, 1144, 1146};
        const int importes[] = {463, 1932, 1165, 1176, 1185, 1200};
        const int retenciones[] = {1918, 1269, 1292, 1324, 1390, 1412};
        auto texto = [&d](int id) { return dynamic_cast<CEditEx*>(d.GetDlgItem(id))->Texto(); };
        ASSERT_EQ(d.DameTitularFila(0), 2) << "the demonstration's payer";
        ASSERT_EQ(d.DameTitularFila(1), 0);

        ASSERT_NO_FATAL_FAILURE(M::clic(d.GetDlgItem(titulares[1])));
        ASSERT_NO_FATAL_FAILURE(M::teclea("1"));
        EXPECT_EQ(d.DameTitularFila(1), 0) << "no first child in this return";
        EXPECT_EQ(M::foco(), d.GetDlgItem(titulares[1]));
        EXPECT_FALSE(d.GetDlgItem(importes[1])->isEnabled());

        ASSERT_NO_FATAL_FAILURE(M::teclea("d"));
        EXPECT_EQ(d.DameTitularFila(1), 2);
        EXPECT_EQ(texto(titulares[1]), "DECLARANTE");
        EXPECT_EQ(M::foco(), d.GetDlgItem(importes[1])) << "choosing the perceptor";
        ASSERT_NO_FATAL_FAILURE(M::teclea("500000"));
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Return));
        ASSERT_NO_FATAL_FAILURE(M::teclea("60000"));
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Return));
        EXPECT_EQ(texto(importes[1]), "500.000");
        EXPECT_EQ(texto(retenciones[1]), "60.000");

        // The first payer's perceptor typed again, the second payer filled: the focus stays with the
        // first payer.
        ASSERT_NO_FATAL_FAILURE(M::clic(d.GetDlgItem(titulares[0])));
        ASSERT_NO_FATAL_FAILURE(M::teclea("d"));
        EXPECT_EQ(M::foco(), d.GetDlgItem(importes[0]));
        EXPECT_EQ(texto(importes[0]), "3.000.000");
        d.EndDialog(IDCANCEL);
    });
    programa.servicios.respuestasCaja = {IDNO};
}

// The rows of the family-data wizard: a descendant's name and year, and the declarant's year on the
// first page.
TEST(EntradaAsistente, WhatIsTypedReplacesTheValueOfAWizardCellEnteredFromTheKeyboard)
{
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), kRenta);
    ASSERT_TRUE(programa.Arranca(AbreEnIndice(kRenta)));
    bool visto = false;
    programa.CuandoModal<CDatosFam>([&visto](CDatosFam& hoja) {
        visto = true;
        ASSERT_TRUE(ActivaVentana(hoja));
        auto retecla = [](QWidget* celda, const char* primero, std::vector<std::string> tecleados) {
            auto* e = dynamic_cast<CEditEx*>(celda);
            ASSERT_NE(e, nullptr);
            for (int i = 0; i < 2; ++i) {
                const Entrada& entrada = kEntradas[i];
                const std::string& tecleado = tecleados[std::size_t(i)];
                SCOPED_TRACE(testing::Message() << tecleado << ", entered with " << entrada.nombre);
                if (e->text().trimmed().isEmpty()) {
                    ASSERT_NO_FATAL_FAILURE(M::escribeEn(e, primero));
                }
                ASSERT_NO_FATAL_FAILURE(M::clic(e));
                ASSERT_NO_FATAL_FAILURE(vuelveConTeclado(entrada, [e] { return M::foco() == e; }));
                ASSERT_NO_FATAL_FAILURE(seleccionCompleta(e));

                ASSERT_NO_FATAL_FAILURE(M::teclea(tecleado));
                ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Tab));

                EXPECT_EQ(e->Texto(), tecleado);
            }
        };
        CDatosFam1* personales = hoja.paginaPersonales();
        ASSERT_NO_FATAL_FAILURE(retecla(personales->Control(1077), "1960", {"1961", "1959"}));
        M::clic(personales->Control(1647));  // children in the unit: Sí
        hoja.SetActivePage(PAGINA_DESCENDIENTES);
        QApplication::processEvents();
        auto* hijos = dynamic_cast<CFilasFamiliares*>(hoja.GetActivePage());
        ASSERT_NE(hijos, nullptr);
        ASSERT_NO_FATAL_FAILURE(retecla(hijos->Celda(1, 0), "GARCIA PEREZ ANA", {"GARCIA RUIZ ANA", "LOPEZ RUIZ EVA"}));
        ASSERT_NO_FATAL_FAILURE(retecla(hijos->Celda(2, 0), "1990", {"1992", "1994"}));
        QTimer::singleShot(0, &hoja, [&hoja] { hoja.BotonPropio(ID_ASISTENTE_CANCELAR)->click(); });
    });

    ASSERT_TRUE(programa.Ejecuta(ID_DATOS_FAMILIARES));
    QApplication::processEvents();

    EXPECT_TRUE(visto);
    programa.servicios.respuestasCaja = {IDNO};
}

}  // namespace
