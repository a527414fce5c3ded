/*
 * Drives the base dialog and its declared form with small templates built in place, checking what
 * OK and Cancel store, the holder hint, the centring, the notifications, the label letters and the
 * focus. Data go in with PonDatos and the household with PonDocumento or PonSituacion, before
 * Create(); the result is read from datos() after OnOK or OnCancel. The tests about keys and
 * clicks also need an active window, so they go on only once ActivaVentana has succeeded. Rules
 * under test come in from outside, as a hook in the definition or as overrides in a local
 * subclass.
 */
#include "entornodialogos.h"

#include <tests/common/ventanaactiva.h>

#include <dialogs/base/cdialogodeclarado.h>
#include <dialogs/base/ctemplatedlg.h>

#include <calc/bloquedatos100.h>
#include <controls/ceditex.h>
#include <platform/ui/constantes.h>

#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace {

// The smallest declared dialog that can store something: amount box 10 tied to offset 0 of the
// data, plus Aceptar and Cancelar. Returned by value, so a test may add controls and fields to its
// own copy before building the dialog.
DefinicionDialogo UnImporte()
{
    using T = TipoControl;
    DefinicionDialogo d;
    d.plantilla = {900,
                   "Prueba",
                   200,
                   80,
                   "MS Sans Serif",
                   8,
                   {{T::Edicion, 10, "", 10, 10, 80, 13},
                    {T::Boton, 1, "&Aceptar", 10, 40, 60, 30},
                    {T::Boton, 2, "&Cancelar", 80, 40, 60, 30}}};
    // Room for one double. A further amount needs both a larger size and its own offset, as the
    // focus test does with 16 bytes and offset 8.
    d.tamano = 8;
    d.campos = {CampoDeclarado::Importe(10, 0, 10)};
    return d;
}

}  // namespace

// A person alone may edit in view 2, but with a spouse or children only view 1 among those tried
// is editable. In the others box 10 is disabled and OnOK ends with IDCANCEL, so a caller that
// looks at codigoFin() sees no change to take.
TEST(CTemplateDlg, EditableRuleByPersonViewAndHousehold)
{
    struct Caso {
        bool conyuge, hijos;
        int vista;
        bool editable;
    };
    const Caso casos[] = {
        {false, false, 2, true}, {true, false, 1, true},  {true, false, 2, false}, {true, false, 3, false},
        {false, true, 1, true},  {false, true, 2, false}, {false, true, 4, false}, {true, true, 5, false},
    };
    for (const Caso& c : casos) {
        // A new environment for each case, so that neither the household nor the view of the case
        // before carries over.
        EntornoDialogos e;
        e.Hogar(c.conyuge, c.hijos, c.vista);
        CDialogoDeclarado dlg(UnImporte());
        const double antes = 5;
        dlg.PonDatos(&antes, sizeof antes);
        dlg.PonDocumento(&e.documento);
        dlg.Create();

        // The text is put by a call and not by keys, in the read-only cases too. The 5 expected
        // there shows that OK itself stores nothing of the 7.
        dlg.Edicion(10)->PonTexto("7");
        dlg.OnOK();

        double despues = 0;
        // The data are plain bytes, so the amount is copied out instead of being read through a
        // double pointer, which would depend on alignment.
        std::memcpy(&despues, dlg.datos().data(), sizeof despues);
        const auto caso = ::testing::Message() << c.conyuge << c.hijos << " vista " << c.vista;
        EXPECT_EQ(dlg.codigoFin(), c.editable ? IDOK : IDCANCEL) << caso;
        EXPECT_EQ(despues, c.editable ? 7.0 : 5.0) << caso;
        EXPECT_EQ(dlg.GetDlgItem(10)->isEnabled(), c.editable) << caso;
    }
}

// The 9 is in the box when Cancel comes, so the 5 read back shows that the typed text had not been
// written through to datos() before OK.
TEST(CTemplateDlg, CancelKeepsTheWorkingCopy)
{
    EntornoDialogos e;
    CDialogoDeclarado dlg(UnImporte());
    const double antes = 5;
    dlg.PonDatos(&antes, sizeof antes);
    dlg.Create();

    dlg.Edicion(10)->PonTexto("9");
    dlg.OnCancel();

    double despues = 0;
    std::memcpy(&despues, dlg.datos().data(), sizeof despues);
    EXPECT_EQ(dlg.codigoFin(), IDCANCEL);
    EXPECT_EQ(despues, 5.0);
}

// The selector says which holders a dialog admits and the household which of them exist. With
// selector 0 and one child but no spouse, "C(o)mún" is left out although otros is set; selector 6
// leaves out the spouse even when there is one, and with only hijo2 set it names Hijo(1) as well.
// Selector 9 gives an empty hint.
TEST(CTemplateDlg, HolderHintBySelectorAndHousehold)
{
    struct Caso {
        int selector;
        bool otros, conyuge, hijo1, hijo2;
        const char* texto;
    };
    const Caso casos[] = {
        {3, true, true, false, false, "C(o)m\xC3\xBAn (D)eclarante (C)\xC3\xB3nyuge"},
        {3, false, false, false, false, "(D)eclarante"},
        {0, true, true, true, true, "C(o)m\xC3\xBAn (D)eclarante (C)\xC3\xB3nyuge Hijo(1) Hijo(2)"},
        {0, true, false, true, false, "(D)eclarante Hijo(1)"},
        {4, true, true, true, false, "(D)eclarante (C)\xC3\xB3nyuge Hijo(1)"},
        {6, true, true, false, true, "(D)eclarante Hijo(1) Hijo(2)"},
        {9, true, true, true, true, ""},
    };
    // The dialog is a Qt widget, which needs the application object to exist first; no
    // EntornoDialogos is made here.
    AseguraAplicacion();
    for (const Caso& c : casos) {
        CTemplateDlg dlg(PlantillaDialogo{900, "", 100, 50, "MS Sans Serif", 8, {}});
        dlg.ConjuntoTitulares = c.selector;
        // The hint is worked out from the selector and the situation alone, so the dialog is never
        // created.
        dlg.PonSituacion({2, c.otros ? 1 : 0, c.conyuge, c.hijo1, c.hijo2});
        EXPECT_EQ(dlg.DameTextoTitulares(), c.texto) << c.selector;
    }
}

// In the first case x is 100 + (600 - 200) / 2 = 300 and y is 100 + (400 - 100) / 2 = 250. In the
// second, centring on the window would give x = 850 and a right edge at 1150, beyond the 1000 of
// the screen, so the position becomes (1000 - 300) / 2 = 350 and (800 - 200) / 2 = 300.
TEST(CTemplateDlg, CentredOnTheMainWindowOrElseOnTheScreen)
{
    const QSize pantalla(1000, 800);
    EXPECT_EQ(CTemplateDlg::PosicionCentrada(QRect(100, 100, 600, 400), QSize(200, 100), pantalla), QPoint(300, 250));
    EXPECT_EQ(CTemplateDlg::PosicionCentrada(QRect(800, 600, 400, 300), QSize(300, 200), pantalla), QPoint(350, 300))
        << "partly off the screen";
    EXPECT_EQ(CTemplateDlg::PosicionCentrada(QRect(0, 0, 1000, 800), QSize(1000, 100), pantalla), QPoint(0, 350))
        << "the right edge counts as outside";
}

TEST(CTemplateDlg, NotificationsReachTheirOperations)
{
    // Each override adds a different number to the id, so the value notify returns tells both
    // which operation ran and which id it received: 104 for control 100 can only come from
    // OnCambioTexto.
    struct Dlg : CTemplateDlg {
        Dlg() : CTemplateDlg(PlantillaDialogo{900, "", 100, 50, "MS Sans Serif", 8, {}}) {}
        int OnSalidaCampo(int id) override { return id + 1; }
        int OnValorCambiado(int id) override { return id + 2; }
        int OnEntradaCampo(int id) override { return id + 3; }
        int OnCambioTexto(int id) override { return id + 4; }
        int OnDetalleCambiado(int id) override { return id + 5; }
        int OnSeleccionCampo(int id) override { return id + 6; }
        int OnCampoConfirmado(int id) override { return id + 7; }
    };
    AseguraAplicacion();
    Dlg d;
    // The second number is what the override adds. The -100 marks a code with no operation, for
    // which notify must return 0.
    const std::pair<int, int> codigos[] = {
        {EN_KILLFOCUS, 1},       {EN_VALORCAMBIADO, 2}, {EN_SETFOCUS, 3},  {EN_CHANGE, 4},
        {EN_DETALLECAMBIADO, 5}, {EN_SELECCION, 6},     {EN_TABULADOR, 7}, {0x999, -100}};
    for (auto [codigo, mas] : codigos)
        EXPECT_EQ(d.notify(100, codigo), mas == -100 ? 0 : 100 + mas) << std::hex << codigo;
}

// Label 22 has a doubled ampersand, which is a literal '&' and no access letter, so it gets no
// buddy although an edit follows it. Label 24 is followed only by a text, so its search wraps
// round to edit 21.
TEST(CTemplateDlg, AStaticTextWithAMnemonicLeadsToTheControlAfterIt)
{
    EntornoDialogos entorno;
    using T = TipoControl;
    CTemplateDlg dlg(PlantillaDialogo{900,
                                      "",
                                      200,
                                      80,
                                      "MS Sans Serif",
                                      8,
                                      {{T::Estatico, 20, "&Nombre:", 10, 10, 40, 10},
                                       {T::Edicion, 21, "", 50, 10, 80, 13},
                                       {T::Estatico, 22, "Gastos && ingresos", 10, 30, 80, 10},
                                       {T::Edicion, 23, "", 90, 30, 80, 13},
                                       {T::Estatico, 24, "&Impresora:", 10, 50, 40, 10},
                                       {T::Estatico, 25, "", 50, 50, 80, 13}}});
    dlg.Create();
    // The letter is underlined and the '&' not drawn only for a label that has its control.
    EXPECT_EQ(dlg.item<QLabel>(20)->buddy(), dlg.GetDlgItem(21));
    EXPECT_EQ(dlg.item<QLabel>(22)->buddy(), nullptr);
    // A numbered static after it is the place of a control the dialog puts there; while it is a text,
    // which takes no focus, the letter goes to the first stop after it, round to the first control.
    EXPECT_EQ(dlg.item<QLabel>(24)->buddy(), dlg.GetDlgItem(21));
    // Create() has already tied label 24 to edit 21, so putting in a control that takes the focus
    // has to tie the label again.
    QWidget* lista = dlg.ReemplazaControl(25, new QComboBox);
    EXPECT_EQ(dlg.item<QLabel>(24)->buddy(), lista);
}

namespace {

// Edit 20, the buttons 5 "&Otro", Aceptar (1) and Cancelar (2): a command only notes its id.
class DialogoBotones : public CTemplateDlg {
public:
    // Button 5 comes right after the edit in the template, which makes it the stop that Enter in
    // the edit must reach.
    DialogoBotones()
        : CTemplateDlg(PlantillaDialogo{905,
                                        "",
                                        200,
                                        80,
                                        "MS Sans Serif",
                                        8,
                                        {{TipoControl::Edicion, 20, "", 10, 10, 80, 13},
                                         {TipoControl::Boton, 5, "&Otro", 100, 10, 50, 14},
                                         {TipoControl::Boton, 1, "&Aceptar", 10, 40, 60, 30},
                                         {TipoControl::Boton, 2, "&Cancelar", 80, 40, 60, 30}}})
    {}
    // The base operation is not called, so Aceptar and Cancelar do not end the dialog and the same
    // window serves for all the key combinations.
    bool OnCommand(int id) override
    {
        ordenes.push_back(id);
        return true;
    }
    // Ids in order of arrival. The test clears it before each key, so a press that came through
    // twice would show as two entries.
    std::vector<int> ordenes;
};

}  // namespace

// Enter (or the keypad's) on a button with the focus presses that button, icon buttons included,
// whatever Shift or Ctrl is held; in an edit it keeps moving the focus on.
TEST(CTemplateDlg, EnterOnAFocusedButtonPressesItAndInAnEditMovesOn)
{
    EntornoDialogos entorno;
    DialogoBotones d;
    d.Create();
    // Without an active window the focus set below would not be the real keyboard focus, so the
    // test stops here if activation fails.
    ASSERT_TRUE(ActivaVentana(d));
    for (const auto& [tecla, modificador] : {std::pair{Qt::Key_Return, Qt::KeyboardModifiers(Qt::NoModifier)},
                                             {Qt::Key_Enter, Qt::KeypadModifier},
                                             {Qt::Key_Return, Qt::ShiftModifier},
                                             {Qt::Key_Return, Qt::ControlModifier},
                                             {Qt::Key_Enter, Qt::KeypadModifier | Qt::ShiftModifier}})
        for (int id : {5, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "button " << id << (tecla == Qt::Key_Enter ? " keypad" : "")
                                            << " modifiers " << modificador.toInt());
            d.ordenes.clear();
            d.GetDlgItem(id)->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(d.focusWidget(), d.GetDlgItem(id));
            QTest::keyClick(d.focusWidget(), tecla, modificador);
            EXPECT_EQ(d.ordenes, std::vector<int>{id});
            EXPECT_EQ(d.focusWidget(), d.GetDlgItem(id));
        }
    d.ordenes.clear();
    d.GetDlgItem(20)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(d.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(d.focusWidget(), d.GetDlgItem(5));
    EXPECT_TRUE(d.ordenes.empty());
    // No command closes this dialog, so the test ends it itself.
    d.EndDialog(2);
}

// A click from box 10 into box 11 while box 10's exit rule shuts box 11 (the box the click is giving
// the focus to gives it up as it is shut): the focus is on box 11 once the rule has opened it again,
// back in box 10 when the rule leaves box 11 shut; a rule that puts the focus somewhere keeps it
// there, and a rule that touches nothing leaves the click's focus as it was.
TEST(CTemplateDlg, AnExitRuleThatShutsTheBoxClickedLeavesTheFocusInABoxThatTakesKeys)
{
    // What the exit rule of box 10 does to box 11; CierraYVuelve also moves the focus to Cancelar.
    enum class Regla { Nada, CierraYAbre, Cierra, CierraYVuelve };
    struct Caso {
        Regla regla;
        int foco;
        const char* nombre;
    };
    const Caso casos[] = {{Regla::Nada, 11, "nothing"},
                          {Regla::CierraYAbre, 11, "shut and opened again"},
                          {Regla::Cierra, 10, "left shut"},
                          {Regla::CierraYVuelve, 2, "shut, the focus put on Cancelar"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EntornoDialogos e;
        DefinicionDialogo def = UnImporte();
        // Put right after box 10 and before the buttons, with its amount in the second 8 bytes so
        // that the two fields do not overlap.
        def.plantilla.controles.insert(def.plantilla.controles.begin() + 1,
                                       {TipoControl::Edicion, 11, "", 100, 10, 80, 13});
        def.tamano = 16;
        def.campos.push_back(CampoDeclarado::Importe(11, 8, 10));
        // Acts only when box 10 is left. Exits from other controls pass untouched, so box 11 is
        // not shut again when it loses the focus itself.
        def.ganchos.alSalir = [regla = c.regla](CDialogoDeclarado& d, int id) {
            QWidget* otra = d.GetDlgItem(11);
            if (id != 10 || regla == Regla::Nada)
                return 1;
            // Qt takes the focus from a widget that is disabled and does not return it on
            // enabling, so opening the box again is not enough to put the focus back.
            otra->setEnabled(false);
            if (regla == Regla::CierraYAbre)
                otra->setEnabled(true);
            else if (regla == Regla::CierraYVuelve)
                d.GetDlgItem(2)->setFocus();
            return 1;
        };
        CDialogoDeclarado dlg(def);
        dlg.PonDocumento(&e.documento);
        dlg.Create();
        ASSERT_TRUE(ActivaVentana(dlg));
        dlg.GetDlgItem(10)->setFocus(Qt::TabFocusReason);

        QTest::mouseClick(dlg.GetDlgItem(11), Qt::LeftButton);
        // Lets whatever the click has queued run before the key is typed, so that the key meets
        // the final focus.
        QApplication::processEvents();
        if (QWidget* f = QApplication::focusWidget())
            QTest::keyClicks(f, QStringLiteral("5"));

        // The dialog can remember a focus widget while the application has none or another one, so
        // both are compared.
        EXPECT_EQ(dlg.focusWidget(), dlg.GetDlgItem(c.foco));
        EXPECT_EQ(QApplication::focusWidget(), dlg.GetDlgItem(c.foco));
        // Cancelar holds no typed text, so the key is checked only when a box has the focus.
        if (c.foco != 2) {
            EXPECT_EQ(dlg.GetDlgItemText(c.foco), "5") << "the key typed next goes into the box with the focus";
        }
        dlg.EndDialog(IDCANCEL);
    }
}
