// The live editor on fixture page 901: which field it moves to, what it stores, what the page is
// asked, and a refused value kept on every path that commits.
#include "entornovistas.h"
#include "paginasprueba.h"

#include <views/cchildframe.h>

#include <controls/ceditex.h>
#include <core/crentadoc.h>
#include <platform/ui/constantes.h>

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Page 901 fields: 0 ZDNID A9, 1 ZAPEND A40, 2 FECHA D8, 3 TITULAR T1, 4 MARCA B3, 5 HIJOS C2,
// 6 EPIGRAFE E5, 7 INGRESOS F12.2, 8 GASTOS F12.2, 9 NETO read-only, 10 PERSONA F9*5.2,
// 11 PANTALLA F12.2 (screen only).
constexpr int kIngresos = 7, kNeto = 9, kPersona = 10, kUltimo = 11;

// A page that records what its editor asks of it and refuses the fields it is told to.
class VistaEditor : public Vista901 {
public:
    using Vista901::Vista901;
    // The number received is one above the index used by DameControl: field 8 arrives as 9. It is
    // noted before the answer, so refused offers count too; 0 refuses and 1 accepts.
    int OnCellChanged(int campo) override
    {
        cambios.push_back(campo);
        if (!rechaza.count(campo))
            return 1;
        if (alRechazar)
            alRechazar();
        return 0;
    }
    int OnEntradaCampo(int campo) override { return registra("entrada", campo, 0); }
    int OnSalidaCampo(int campo) override { return registra("salida", campo, 1); }
    int OnValorCambiado(int campo) override { return registra("valor", campo, 1); }
    int OnSeleccionCampo(int campo) override { return registra("seleccion", campo, 1); }

    std::vector<int> cambios;
    std::set<int> rechaza;
    std::function<void()> alRechazar;  // what the page does to a value it refuses
    std::vector<std::string> avisos;

private:
    // Notes the call and hands back r, so a test can tell by the answer that the handler's result
    // came through: 0 on entering a field, 1 for the others.
    int registra(const char* que, int campo, int r)
    {
        avisos.push_back(std::string(que) + " " + std::to_string(campo));
        return r;
    }
};

// A complete page for one test. Members are destroyed in reverse order, so vista goes before the
// data, document and hints it works with; keep it last. The destructor body runs earlier still and
// empties hints.vistas, which holds a bare pointer to the view.
struct Pagina {
    EntornoVistas entorno;
    EntornoHints hints;
    CRentaDoc documento{entorno.contexto, &hints};
    Datos901 datos{};
    std::unique_ptr<VistaEditor> vista;

    Pagina()
    {
        datos.ingresos = 1234.5;
        documento.PonMoneda('E');
        vista = std::make_unique<VistaEditor>(&datos);
        vista->PonDocumento(&documento);
        vista->resize(800, 300);
        hints.vistas.push_back(vista.get());
        // EXPECT rather than ASSERT: a fatal assertion returns from the function, which gtest does
        // not allow in a constructor.
        EXPECT_EQ(vista->Create(), 1);
    }
    ~Pagina() { hints.vistas.clear(); }

    CEditEx* editor() const { return vista->editor(); }
    void teclas(const std::vector<QKeyCombination>& combinaciones)
    {
        // editor() is asked again for each key, because a key can move on to another field and
        // leave a different editor. There must be one when a key is sent.
        for (QKeyCombination k : combinaciones)
            QTest::keyClick(editor(), k.key(), k.keyboardModifiers());
    }
    void pulsaCampo(int campo)
    {
        // The control's rectangle is in page coordinates; taking off the scroll gives the point in
        // the view, where the click is sent.
        const Rectangulo r = vista->DameControl(campo)->rect;
        const QPoint centro((r.left + r.right) / 2 - vista->posicionScroll().x(),
                            (r.top + r.bottom) / 2 - vista->posicionScroll().y());
        QTest::mouseClick(vista.get(), Qt::LeftButton, Qt::NoModifier, centro);
    }
};

}  // namespace

TEST(EditorDeCampos, KeysAndClicksMoveTheEditor)
{
    struct Caso {
        const char* nombre;
        int desde;
        std::vector<QKeyCombination> teclas;
        int pulsa;  // a field clicked after the keys, -1 none
        int campo;
    };
    // desde, pulsa and campo count from 0. Moves wrap at both ends, 11 to 0 and back, and pass
    // over the read-only 9, also when it is clicked. The date in field 2 takes two Tabs for its
    // parts and leaves on the third.
    const Caso casos[] = {
        {"Tab from the last editable field", kUltimo, {Qt::Key_Tab}, -1, 0},
        {"Shift+Tab from the first", 0, {QKeyCombination(Qt::ShiftModifier, Qt::Key_Tab)}, -1, kUltimo},
        {"Enter moves forward", 0, {Qt::Key_Return}, -1, 1},
        {"Down skips the read-only field", 8, {Qt::Key_Down}, -1, kPersona},
        {"Up skips it backward", kPersona, {Qt::Key_Up}, -1, 8},
        {"a click on a read-only field", 0, {}, kNeto, kPersona},
        {"a click on another field", 0, {}, 5, 5},
        {"the date walks its parts before it leaves", 2, {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab}, -1, 3},
    };
    for (const Caso& c : casos) {
        Pagina p;
        p.vista->ActivaCampo(c.desde);
        ASSERT_EQ(p.vista->campoActual(), c.desde) << c.nombre;
        p.teclas(c.teclas);
        if (c.pulsa >= 0)
            p.pulsaCampo(c.pulsa);
        EXPECT_EQ(p.vista->campoActual(), c.campo) << c.nombre;
        ASSERT_NE(p.editor(), nullptr) << c.nombre;
        EXPECT_EQ(p.editor()->IdControl(), c.campo + 1) << c.nombre;
        EXPECT_TRUE(p.vista->cambios.empty()) << c.nombre << ": nothing typed, nothing committed";
    }
}

TEST(EditorDeCampos, FirstActivationAndAPageWithoutEditableFields)
{
    Pagina p;
    QFocusEvent entra(QEvent::FocusIn);
    QCoreApplication::sendEvent(p.vista.get(), &entra);
    EXPECT_EQ(p.vista->campoActual(), 0) << "the first editable field gets the editor";

    Pagina soloLectura;
    // The fields are closed before this page's first focus, so the search for an editable one
    // finds nothing and has to end without opening an editor.
    for (int i = 0; i < soloLectura.vista->DameNumControles(); ++i)
        soloLectura.vista->DameControl(i)->SoloLectur = 1;
    QCoreApplication::sendEvent(soloLectura.vista.get(), &entra);
    EXPECT_EQ(soloLectura.editor(), nullptr);
    soloLectura.vista->CampoSiguiente(1);
    EXPECT_EQ(soloLectura.editor(), nullptr);
    EXPECT_EQ(soloLectura.vista->PrimerCampoEditable(), -1);
}

// Once the page has had its first activation, a target without a live editor opens none: a page
// whose cells were all read-only then stays without an editor when one becomes editable and is
// clicked or gone to; a focus with no target opens it, from the first editable field.
TEST(EditorDeCampos, AClickOnAPageWithoutAnEditorOpensNone)
{
    Pagina p;
    for (int i = 0; i < p.vista->DameNumControles(); ++i)
        p.vista->DameControl(i)->SoloLectur = 1;
    QFocusEvent entra(QEvent::FocusIn);
    QCoreApplication::sendEvent(p.vista.get(), &entra);
    ASSERT_EQ(p.editor(), nullptr);
    p.vista->DameControl(5)->SoloLectur = 0;
    p.vista->DameControl(8)->SoloLectur = 0;

    p.pulsaCampo(8);
    EXPECT_EQ(p.editor(), nullptr) << "a click";
    p.vista->IrACampo(8);
    // IrACampo leaves the move to the event loop; without this line the check would pass before
    // the move was tried.
    QCoreApplication::processEvents();
    EXPECT_EQ(p.editor(), nullptr) << "going to the field";
    p.vista->CampoSiguiente(1);
    EXPECT_EQ(p.editor(), nullptr) << "Tab";

    p.vista->OnMouseMove(QPoint(1, 1));  // the pointer leaves the cells: no target
    ASSERT_EQ(p.vista->campoDestino(), -1);
    QCoreApplication::sendEvent(p.vista.get(), &entra);
    ASSERT_NE(p.editor(), nullptr);
    // Field 5, not the 8 that was clicked: without a target the search starts at the beginning.
    EXPECT_EQ(p.vista->campoActual(), 5);
}

TEST(EditorDeCampos, TypedAmountIsStoredAndOfferedToThePage)
{
    Pagina p;
    ControlDescriptor* gastos = p.vista->DameControl(8);
    // The new format has to be parsed and in place before ActivaCampo opens the editor that
    // applies it.
    std::strcpy(gastos->StrValidac, "F5.2");
    gastos->ParseFormat();
    p.vista->ActivaCampo(8);
    QTest::keyClicks(p.editor(), QStringLiteral("123456,789"));
    p.teclas({Qt::Key_Tab});

    // F5.2 takes five whole digits and two decimals. Of 123456,789 the 6 and the 9 are not taken,
    // which leaves 12345.78: cut, not rounded to 12345.79.
    EXPECT_DOUBLE_EQ(p.datos.gastos, 12345.78);
    EXPECT_EQ(p.vista->cambios, std::vector<int>{9});
    EXPECT_EQ(p.vista->campoActual(), kPersona);
    EXPECT_TRUE(p.documento.IsModified());
    EXPECT_EQ(p.editor()->GetModify(), 0);
}

TEST(EditorDeCampos, ASingleEditableFieldCommitsInPlace)
{
    Pagina p;
    for (int i = 0; i < p.vista->DameNumControles(); ++i)
        p.vista->DameControl(i)->SoloLectur = i == kIngresos ? 0 : 1;
    p.vista->ActivaCampo(0);
    ASSERT_EQ(p.vista->campoActual(), kIngresos) << "the search starts at the target";
    CEditEx* editor = p.editor();
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("77"));
    p.teclas({Qt::Key_Tab});

    // Tab finds no other field and comes back to this one, yet it must still commit; the saved
    // pointer shows that the editor was not replaced.
    EXPECT_EQ(p.editor(), editor) << "the editor stays";
    EXPECT_EQ(p.vista->campoActual(), kIngresos);
    EXPECT_EQ(p.datos.ingresos, 77);
    EXPECT_EQ(p.vista->cambios, std::vector<int>{8});
    EXPECT_EQ(editor->GetModify(), 0);
}

TEST(EditorDeCampos, ARefusedValueKeepsEditorTextAndFlagOnEveryPath)
{
    struct Camino {
        const char* nombre;
        void (*commit)(Pagina&);
        double zoom = 1.0;  // the zoom changes whatever the page answers
    };
    const Camino caminos[] = {
        {"Tab", [](Pagina& p) { p.teclas({Qt::Key_Tab}); }},
        {"a click elsewhere", [](Pagina& p) { p.pulsaCampo(0); }},
        {"go to a field",
         [](Pagina& p) {
             p.vista->IrACampo(0);
             QCoreApplication::processEvents();
         }},
        {"zoom", [](Pagina& p) { p.vista->OnZoomAcercar(); }, 1.25},
        // The refused value does not keep the page open: it is no field the page holds pending.
        {"closing the page", [](Pagina& p) { EXPECT_TRUE(p.vista->DestroyWindow()); }},
    };
    for (const Camino& c : caminos) {
        Pagina p;
        p.hints.activa = p.vista.get();
        p.vista->rechaza = {9};
        p.vista->ActivaCampo(8);
        CEditEx* editor = p.editor();
        QTest::keyClicks(editor, QStringLiteral("55"));

        c.commit(p);
        QCoreApplication::processEvents();

        EXPECT_EQ(p.editor(), editor) << c.nombre;
        EXPECT_EQ(p.vista->campoActual(), 8) << c.nombre;
        EXPECT_EQ(editor->Texto(), "55") << c.nombre;
        // The flag stays up so that the next attempt offers the 55 again; without it the Tab below
        // would have nothing to commit.
        EXPECT_EQ(editor->GetModify(), 1) << c.nombre;
        EXPECT_EQ(p.vista->CampoPendiente(), 0) << c.nombre;
        EXPECT_EQ(p.vista->ZoomDocumento(), c.zoom) << c.nombre;
        EXPECT_FALSE(p.vista->cambios.empty()) << c.nombre;
        EXPECT_EQ(p.entorno.servicios.cajas.size(), 0u) << c.nombre << ": no save question";

        // Once the page accepts, the same path goes on.
        p.vista->rechaza.clear();
        // In the closing case too the view is still alive, since p owns it. The Tab offers 55 once
        // more, stores it and skips the read-only 9 to land on 10.
        p.teclas({Qt::Key_Tab});
        EXPECT_EQ(p.vista->campoActual(), kPersona) << c.nombre;
        EXPECT_EQ(p.vista->CampoPendiente(), 0) << c.nombre;
        EXPECT_EQ(p.datos.gastos, 55) << c.nombre;
    }
}

// After a recalculation the edited value is stored and offered to the page, whose answer is not
// used: the field is no longer pending and the editor shows what was stored.
TEST(EditorDeCampos, ARecalculationStoresTheEditedValueWhateverThePageAnswers)
{
    Pagina p;
    p.hints.activa = p.vista.get();
    p.vista->rechaza = {9};
    double almacenado = -1;
    // Runs inside OnCellChanged, like a page that puts its own amount in place of the refused one:
    // it notes what is stored at that moment, 55, and leaves 7.
    p.vista->alRechazar = [&p, &almacenado] {
        almacenado = p.datos.gastos;
        p.datos.gastos = 7;
    };
    p.vista->ActivaCampo(8);
    CEditEx* editor = p.editor();
    QTest::keyClicks(editor, QStringLiteral("55"));

    p.vista->OnUpdate(nullptr, HINT_RECALCULA, nullptr);
    QCoreApplication::processEvents();

    EXPECT_EQ(p.vista->cambios, std::vector<int>{9});
    EXPECT_EQ(almacenado, 55) << "stored before it was offered";
    EXPECT_EQ(p.editor(), editor);
    EXPECT_EQ(p.vista->campoActual(), 8);
    EXPECT_EQ(editor->GetModify(), 0);
    EXPECT_EQ(p.vista->CampoPendiente(), 0);
    EXPECT_TRUE(p.documento.IsModified());
    EXPECT_EQ(editor->Texto(), "7") << "the value the page left";

    p.teclas({Qt::Key_Tab});
    EXPECT_EQ(p.vista->campoActual(), kPersona) << "nothing left to offer";
    // Still the single offer from the recalculation: with the flag down, Tab neither offers again
    // nor writes 55 over the 7.
    EXPECT_EQ(p.vista->cambios, std::vector<int>{9});
    EXPECT_EQ(p.datos.gastos, 7);
}

TEST(EditorDeCampos, OnlyAPendingFieldKeepsAPageOpen)
{
    Pagina p;
    // The page is asked to close three times and has to stay usable, since the next step goes on
    // with the same view.
    EXPECT_TRUE(p.vista->DestroyWindow()) << "no editor yet";
    p.vista->ActivaCampo(8);
    EXPECT_TRUE(p.vista->DestroyWindow()) << "nothing typed";
    QTest::keyClicks(p.editor(), QStringLiteral("3"));
    // Here closing itself commits: no Tab is sent, and the 3 still reaches the data.
    EXPECT_TRUE(p.vista->DestroyWindow()) << "an accepted value";
    EXPECT_EQ(p.datos.gastos, 3);
}

TEST(EditorDeCampos, NotificationsReachThePageHandlers)
{
    Pagina p;
    p.vista->ActivaCampo(4);  // MARCA
    // Drops the notices of the activation, so the lists below hold just what the two keys cause.
    p.vista->avisos.clear();
    p.hints.hints.clear();

    QTest::keyClick(p.editor(), Qt::Key_Space);
    QTest::keyClick(p.editor(), Qt::Key_Delete);

    // Space selects the mark and Delete changes its value back to 0; each sends one HINT_VALORES.
    EXPECT_EQ(p.vista->avisos, (std::vector<std::string>{"seleccion 5", "valor 5"}));
    EXPECT_EQ(p.hints.hints, (std::vector<long>{HINT_VALORES, HINT_VALORES}));
    EXPECT_EQ(p.datos.marca, 0);
    EXPECT_EQ(p.vista->notify(5, EN_SETFOCUS), 0);
    EXPECT_EQ(p.vista->notify(5, EN_KILLFOCUS), 1);
    // EN_TABULADOR reaches none of the recording handlers: the last notice is still that of
    // EN_KILLFOCUS.
    EXPECT_EQ(p.vista->notify(5, EN_TABULADOR), 0);
    EXPECT_EQ(p.vista->avisos.back(), "salida 5");
}

TEST(EditorDeCampos, PageKeysScrollAndGoToScrollsTheFieldIntoView)
{
    Pagina p;
    p.vista->ActivaCampo(0);
    const int paso = p.vista->pasoPagina().height();
    ASSERT_EQ(paso, p.vista->tamanoVista().height() / 5);
    p.teclas({Qt::Key_PageDown});
    EXPECT_EQ(p.vista->posicionScroll().y(), paso);
    // The editor sits 2 below the top of its cell and moves up by the same step as the page.
    EXPECT_EQ(p.editor()->geometry().top(), p.vista->DameControl(0)->rect.top + 2 - paso) << "the editor moves too";
    p.teclas({Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End});
    EXPECT_EQ(p.vista->posicionScroll().y(), 0);
    EXPECT_EQ(p.vista->campoActual(), 0);

    p.vista->IrACampo(kUltimo);
    EXPECT_EQ(p.vista->campoActual(), 0) << "the editor moves once the current event is done";
    const Rectangulo r = p.vista->DameControl(kUltimo)->rect;
    // The scroll, unlike the editor, moves at once, and puts the field's top edge 1 above the top
    // of the view.
    EXPECT_EQ(p.vista->posicionScroll().y(), r.top + 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(p.vista->campoActual(), kUltimo);
}

TEST(EditorDeCampos, ACodeOfFormatFiveShowingTwoCharactersGetsTheCaretAfterThem)
{
    Pagina p;
    ControlDescriptor* epigrafe = p.vista->DameControl(6);
    std::strcpy(epigrafe->StrValidac, "Z5");
    // The data is a fixed field of five characters filled with spaces, copied without a
    // terminator. The editor shows it without the filling, so the caret goes to 2, not to 5.
    std::memcpy(p.datos.epigrafe, "12   ", 5);
    p.vista->ActivaCampo(6);
    EXPECT_EQ(p.editor()->Texto(), "12");
    EXPECT_EQ(p.editor()->cursorPosition(), 2);
}

TEST(EditorDeCampos, TheFactoryChoosesByTypeLetterDialogAndLink)
{
    struct Caso {
        const char* validacion;
        bool dialogo, enlace;
        const char* clase;
    };
    // The letter comes first, then the dialog and the link. B1 changes class without a link and
    // F12.2 without a dialog, E5 gets its own class from the link, and S40 without a dialog falls
    // back to CEditEx. The rest of the format decides too: M5*1.2 against M5.2, and S40.-1, S5*1
    // and S5 for three different editors.
    const Caso casos[] = {
        {"A10", false, false, "CAlfaEdit"},
        {"B1", true, true, "CAsignacionEdit"},
        {"B1", true, false, "CMarcaEdit"},
        {"C4", false, false, "CIntEdit"},
        {"D8", false, false, "CFechaEdit"},
        {"E5", false, true, "CSelEpigraf"},
        {"E5", true, false, "CEditEx"},
        {"F12.2", true, true, "CDetalleEdit"},
        {"F12.2", false, true, "CDoubleEdit"},
        {"G5", false, false, "CCodigoDescripcion"},
        {"I8", false, false, "CLongEdit"},
        {"L3", false, false, "CListaEdit"},
        {"M5*1.2", false, false, "CModulosEdit"},
        {"M5.2", false, false, "CModsEmpreEdit"},
        {"R9.2", true, true, "CDetalleMonedaEdit"},
        {"R9.2", false, true, "CMoneda"},
        {"T1", false, false, "CTitularEdit"},
        {"Z5", false, false, "CANumEdit"},
        {"S40", false, true, "CEditEx"},
        {"S40.-1", true, true, "CSelStrEdit"},
        {"S5*1", true, true, "CSelClaveEdit"},
        {"S5", true, true, "CSelIAEEdit"},
    };
    int enlace = 0;
    for (const Caso& c : casos) {
        ControlDescriptor d;
        std::strcpy(d.StrValidac, c.validacion);
        d.ParseFormat();
        if (c.dialogo)
            std::strcpy(d.NombreVent, "IDD_PRUEBA");
        d.DatosEnlace = c.enlace ? &enlace : nullptr;
        // ClaseEditor is called without a view and returns a C string, so no page is needed and
        // STREQ compares the letters, not the pointers.
        EXPECT_STREQ(CKodalView::ClaseEditor(d), c.clase) << c.validacion;
    }
}
