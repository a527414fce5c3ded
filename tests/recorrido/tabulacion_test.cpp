// Tab in the running program goes where the user reads next, so what is typed after it lands in
// the box the user meant: the payers of page 202 one payer at a time (with Enter and the arrows: the
// edits of a cell dialog keep Tab), the family wizard's children
// along their row, and page 201 along its rows to the declarant's telephone; Tab in an open list only
// closes it.
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>
#include <tests/common/ventanaactiva.h>

#include <calc/bloquedatos100.h>
#include <controls/ceditex.h>
#include <controls/choverbutton.h>
#include <controls/clistaedit.h>
#include <platform/ui/cdialog.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <views/ckodalview.h>
#include <views/controldescriptor.h>
#include <wizards/casistente.h>
#include <wizards/cdatosfam.h>
#include <wizards/cdatosfam1.h>
#include <wizards/cdatosfamhijos.h>

#include <QApplication>
#include <QListWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using M = Mecanografo;

}  // namespace

TEST(TabEnPrograma, ThePayersDialogOfPage202TakesOnePayerAtATime)
{
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Renta pagadores");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta pagadores")));
    Mecanografo usuario(programa);
    // The demonstration has one payer, the declarant's; a second one of his is typed after it.
    usuario.abreDialogo(202, "RTDIN", [](QWidget& ventana) {
        auto& d = dynamic_cast<CDialog&>(ventana);
        ASSERT_NO_FATAL_FAILURE(M::clic(d.GetDlgItem(1138)));  // payer 2's holder
        ASSERT_NO_FATAL_FAILURE(M::teclea("d"));
        // The holder opens the payer's column; its first amount follows the holder.
        if (M::idFoco() == 1138) {
            ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Return));
        }
        ASSERT_EQ(M::idFoco(), 1932) << "payer 2's Importe íntegro";
        ASSERT_NO_FATAL_FAILURE(M::teclea("1200000"));
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Return));
        EXPECT_EQ(M::idFoco(), 1269) << "Enter from payer 2's Importe goes to payer 2's Retención";
        ASSERT_NO_FATAL_FAILURE(M::teclea("180000"));
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Down));
        EXPECT_EQ(d.GetDlgItemText(1269), "180.000");
        EXPECT_EQ(d.GetDlgItemText(1918), "450.000") << "payer 1's Retención stays";
        // Up goes back up payer 2's column.
        d.GetDlgItem(1269)->setFocus(Qt::TabFocusReason);
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Up));
        EXPECT_EQ(M::idFoco(), 1932);
        M::clic(d.GetDlgItem(IDOK));
    });
    EXPECT_EQ(usuario.valor("RTDIN"), "4.200.000");
}

TEST(TabEnPrograma, InTheWizardsChildrenGridTabGoesFromTheNameToTheYearOfTheSameChild)
{
    ProgramaPrueba programa;
    bool visto = false;
    programa.CuandoModal<CDatosFam>([&](CDatosFam& hoja) {
        visto = true;
        ASSERT_TRUE(ActivaVentana(hoja));
        M::clic(hoja.paginaPersonales()->Control(1647));  // children in the unit: Sí
        hoja.SetActivePage(PAGINA_DESCENDIENTES);
        QApplication::processEvents();
        CDatosFamHijos* hijos = hoja.paginaDescendientes();
        ASSERT_NE(hijos, nullptr);
        ASSERT_NO_FATAL_FAILURE(M::clic(hijos->Celda(1, 0)));
        ASSERT_NO_FATAL_FAILURE(M::teclea("PEREZ LOPEZ ANA"));
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Tab));
        EXPECT_EQ(M::foco(), hijos->Celda(2, 0)) << "the first child's year";
        ASSERT_NO_FATAL_FAILURE(M::teclea("1995"));
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Tab));
        EXPECT_EQ(M::foco(), hijos->Celda(3, 0)) << "the first child's disability";
        EXPECT_EQ(hijos->Celda(2, 0)->Texto(), "1995");
        EXPECT_EQ(hijos->Celda(1, 1)->Texto(), "") << "nothing typed reaches the second child";
        // Shift+Tab back to the year and the name.
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Tab, Qt::ShiftModifier));
        EXPECT_EQ(M::foco(), hijos->Celda(2, 0));
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Tab, Qt::ShiftModifier));
        EXPECT_EQ(M::foco(), hijos->Celda(1, 0));
        QTimer::singleShot(0, &hoja, [&hoja] { hoja.BotonPropio(ID_ASISTENTE_CANCELAR)->click(); });
    });
    ASSERT_TRUE(programa.Arranca(M::alta("Renta hijos", 767)));
    EXPECT_TRUE(visto);
}

TEST(TabEnPrograma, OnPage201TabRunsAlongTheDeclarantsLastRowToTheTelephone)
{
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Renta telefono");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta telefono")));
    Mecanografo usuario(programa);
    ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(201));
    // From the declarant's postal code, the row below: civil status, birth, disability, telephone.
    ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda("ZCODPD"));
    CKodalView* v = usuario.vista();
    const char* const siguen[] = {"ZESTCIVIL1", "ZESTCIVIL2", "ZESTCIVIL3", "ZESTCIVIL4", "ZANOD", "ZMINUSD", "ZTELED"};
    const ControlDescriptor* antes = v->DameControl(v->campoActual());
    for (const char* campo : siguen) {
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Tab));
        const ControlDescriptor* d = v->DameControl(v->campoActual());
        ASSERT_STREQ(d->Identifica, campo);
        // Read after the cell before it: on its row further right, or on a row below.
        const bool mismaFila = d->rect.top < antes->rect.bottom && antes->rect.top < d->rect.bottom;
        EXPECT_TRUE(mismaFila ? d->rect.left > antes->rect.left : d->rect.top >= antes->rect.bottom) << campo;
        antes = d;
    }
    // Over the number the demonstration has.
    ASSERT_NO_FATAL_FAILURE(M::seleccionaTexto());
    ASSERT_NO_FATAL_FAILURE(M::teclea("915550001"));
    ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Tab));
    EXPECT_STREQ(v->DameControl(v->campoActual())->Identifica, "ZDNIC") << "then the spouse";
    EXPECT_EQ(usuario.valor("ZTELED"), "915550001");
    // Shift+Tab from the spouse's NIF comes back to the telephone.
    ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Tab, Qt::ShiftModifier));
    EXPECT_STREQ(v->DameControl(v->campoActual())->Identifica, "ZTELED");
    programa.servicios.respuestasCaja = {IDNO};
}

// Tab in an open list closes it and nothing more: the editor stays in the cell and the cell keeps
// what it held, whatever entry the list had highlighted; the user sees the value was not taken.
// Page 301's Delegación with ALBACETE highlighted, and page 201's month list opened by typing.
TEST(TabEnPrograma, TheTabThatClosesAListLeavesTheEditorInItsCellWithItsValue)
{
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("PATRIMONIO DEMO")));
    Mecanografo usuario(programa);
    ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(301));
    CKodalView* v = usuario.vista();
    for (int tecla : {int(Qt::Key_Tab), int(Qt::Key_Backtab)}) {
        SCOPED_TRACE(tecla == Qt::Key_Tab ? "Tab" : "Shift+Tab");
        ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda("ZDELEG"));
        const std::string antes = usuario.valor("ZDELEG");
        ASSERT_NE(antes, "ALBACETE");
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Down, int(Qt::AltModifier)));
        auto* edit = dynamic_cast<CListaEdit*>(v->editor());
        ASSERT_NE(edit, nullptr);
        QListWidget* lista = edit->lista();
        ASSERT_NE(lista, nullptr) << "Alt+Down opened the list";
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Home));
        for (int i = 0; i < 10 && lista->currentItem()->text() != QStringLiteral("ALBACETE"); ++i)
            ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Down));
        ASSERT_EQ(lista->currentItem()->text(), QStringLiteral("ALBACETE"));

        ASSERT_NO_FATAL_FAILURE(M::tecla(tecla, tecla == Qt::Key_Backtab ? int(Qt::ShiftModifier) : 0));

        EXPECT_EQ(edit->lista(), nullptr) << "the list is closed";
        ASSERT_STREQ(v->DameControl(v->campoActual())->Identifica, "ZDELEG");
        EXPECT_EQ(QApplication::focusWidget(), v->editor());
        EXPECT_EQ(usuario.valor("ZDELEG"), antes);
    }
    usuario.sinMensajes("the list of Delegación");
    programa.servicios.respuestasCaja = {IDNO};
}

// "JULIO" typed at once into page 201's month is taken whole; a letter that begins no month opens the
// list, Tab then closes it, and what is typed next still goes to the month, not to the year.
TEST(TabEnPrograma, TheTabThatClosesATypedListKeepsTheMonth)
{
    // The keys come without a pause however loaded the machine is.
    struct Pausa {
        int antes = QApplication::keyboardInputInterval();
        ~Pausa() { QApplication::setKeyboardInputInterval(antes); }
    } pausa;
    QApplication::setKeyboardInputInterval(3600 * 1000);
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Renta lista");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta lista")));
    Mecanografo usuario(programa);
    ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(201));
    CKodalView* v = usuario.vista();
    ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda("MMDECLAR"));
    ASSERT_NO_FATAL_FAILURE(M::teclea("JULIO"));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "JULIO is a month: no list";
    auto* mes = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(mes, nullptr);
    EXPECT_EQ(mes->text(), QStringLiteral("JULIO"));
    QApplication::setKeyboardInputInterval(0);  // a pause: the next key searches alone
    ASSERT_NO_FATAL_FAILURE(M::teclea("X"));
    ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "no month begins with X: the list opens";

    ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Tab));

    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the list is closed";
    ASSERT_STREQ(v->DameControl(v->campoActual())->Identifica, "MMDECLAR");
    EXPECT_EQ(QApplication::focusWidget(), v->editor());
    ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Tab));
    EXPECT_STREQ(v->DameControl(v->campoActual())->Identifica, "AADECLAR") << "a second Tab leaves the cell";
    programa.servicios.respuestasCaja = {IDNO};
}

// The name dialog of the wealth-tax form's page 1, opened by typing into its cell: Tab in a box
// stays there, so what is typed next goes on in that box; Enter and Down move to the next box, Up
// back.
TEST(TabEnPrograma, TabInACellDialogsBoxStaysThereWhileEnterAndTheArrowsMoveOn)
{
    ProgramaPrueba programa;
    Mecanografo usuario(programa);
    ASSERT_TRUE(programa.Arranca(M::alta("Patrimonio nombre", 772)));
    ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(301));
    ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda("APELL1"));
    bool abierto = false;
    programa.CuandoModal<CDialog>([&abierto](CDialog& d) {
        abierto = true;
        ASSERT_EQ(d.plantilla().id, 315);
        ASSERT_EQ(M::idFoco(), 996) << "Apellidos";
        ASSERT_NO_FATAL_FAILURE(M::teclea("garcia"));
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Tab));
        ASSERT_NO_FATAL_FAILURE(M::teclea("x"));
        EXPECT_EQ(M::idFoco(), 996);
        EXPECT_EQ(d.GetDlgItemText(996), "GARCIAX");
        EXPECT_EQ(d.GetDlgItemText(987), "") << "nothing reaches Nombre";
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Tab, Qt::ShiftModifier));
        EXPECT_EQ(M::idFoco(), 996) << "Shift+Tab stays too";

        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Return));
        EXPECT_EQ(M::idFoco(), 987) << "Enter moves to Nombre";
        ASSERT_NO_FATAL_FAILURE(M::teclea("ana"));
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Up));
        EXPECT_EQ(M::idFoco(), 996) << "Up goes back to Apellidos";
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Down));
        EXPECT_EQ(M::idFoco(), 987) << "Down moves to Nombre";
        EXPECT_EQ(d.GetDlgItemText(987), "ANA");
        M::clic(d.GetDlgItem(IDOK));
        if (d.isVisible()) {
            ADD_FAILURE() << "Aceptar did not close the dialog";
            d.EndDialog(IDCANCEL);
        }
    });
    ASSERT_NO_FATAL_FAILURE(M::teclea("M"));

    ASSERT_TRUE(abierto) << "the letter opens the name dialog";
    EXPECT_EQ(usuario.valor("APELL1"), "GARCIAX, ANA");
    programa.servicios.respuestasCaja = {IDNO};
}

// Page 208: the transfer date typed in a fresh row enables the row's transfer and acquisition values,
// and Tab from the date goes to them before the next row.
TEST(TabEnPrograma, TabFromTheTransferDateReachesTheValuesTheDateEnabled)
{
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Renta transmision");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta transmision")));
    Mecanografo usuario(programa);
    ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(208));
    ASSERT_NO_FATAL_FAILURE(usuario.rellena(208, {{"G2T0", "d"}, {"G2FA0", "15032000"}}));
    CKodalView* v = usuario.vista();
    ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda("G2FT0"));
    ASSERT_NO_FATAL_FAILURE(M::teclea("20112000"));

    for (const char* campo : {"G2VT0", "G2VA0", "G2T1"}) {
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Tab));
        EXPECT_STREQ(v->DameControl(v->campoActual())->Identifica, campo);
    }
    usuario.sinMensajes("the transfer row of page 208");
    programa.servicios.respuestasCaja = {IDNO};
}
