// The sheet base: its own buttons in place of the standard ones, and where OK, Enter and the own
// buttons lead.
#include "entornoasistente.h"

#include <controls/choverbutton.h>
#include <platform/ui/constantes.h>
#include <views/ctemplateproppg.h>
#include <wizards/casistente.h>
#include <wizards/cdatosfam.h>
#include <wizards/cvivienda.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

struct Pagina : CTemplatePropPg {
    explicit Pagina(CAsistente& hoja) : CTemplatePropPg(950), hoja(hoja) { caja = new QLineEdit(this); }
    bool OnSetActive() override
    {
        hoja.CreaBotonesFinal();
        return true;
    }
    CAsistente& hoja;
    QLineEdit* caja;
};

// Counts the cells that take or lose the focus once `activo` is set.
struct VigiaFoco : QObject {
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (activo && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) && qobject_cast<QLineEdit*>(o))
            ++focos;
        return false;
    }
    bool activo = false;
    int focos = 0;
};

struct Hoja : CAsistente {
    explicit Hoja(bool finalizaNada) : CAsistente("Hoja"), finalizaNada(finalizaNada) { AddPage(new Pagina(*this)); }
    void OnFinalizar() override
    {
        llamadas.push_back(0);
        if (!finalizaNada)
            CAsistente::OnFinalizar();
    }
    void OnBoton(int id) override
    {
        llamadas.push_back(id);
        CAsistente::OnBoton(id);
    }
    bool finalizaNada;
    std::vector<int> llamadas;  // 0 OnFinalizar, else the own button
};

}  // namespace

TEST(CAsistente, ThePageReplacesTheStandardButtonsOnceWithAceptarCancelarAndAyuda)
{
    EntornoAsistente e;
    Hoja hoja(false);
    hoja.Arranca();
    Activa(&hoja);
    for (int id : {ID_ASISTENTE_ACEPTAR, ID_ASISTENTE_CANCELAR, ID_ASISTENTE_AYUDA}) {
        ASSERT_NE(hoja.BotonPropio(id), nullptr) << id;
        EXPECT_TRUE(hoja.BotonPropio(id)->isVisible()) << id;
    }
    EXPECT_EQ(hoja.BotonPropio(ID_ASISTENTE_APLICAR), nullptr) << "mask 519 has no bit 0x8";
    for (int id : {IDOK, IDCANCEL, ID_HOJA_APLICAR, ID_HOJA_AYUDA})
        EXPECT_FALSE(hoja.BotonEstandar(id)->isVisible()) << id;
    EXPECT_EQ(hoja.BotonPropio(ID_ASISTENTE_ACEPTAR)->text(), QStringLiteral("Aceptar"));
    EXPECT_EQ(hoja.BotonPropio(ID_ASISTENTE_CANCELAR)->text(), QStringLiteral("Cancelar"));

    const auto botones = hoja.findChildren<CHoverButton*>().size();
    hoja.CreaBotonesFinal();
    hoja.SetActivePage(0);
    EXPECT_EQ(hoja.findChildren<CHoverButton*>().size(), botones) << "a second call changes nothing";
}

TEST(CAsistente, EnterAndTheStandardOkGoToOnFinalizarAndOnlyAceptarEndsASheetThatIgnoresThem)
{
    EntornoAsistente e;
    {
        Hoja hoja(false);
        hoja.Arranca();
        Activa(&hoja);
        QTest::keyClick(&hoja, Qt::Key_Return);
        EXPECT_EQ(hoja.llamadas, std::vector<int>{0}) << "OnFinalizar, not OnBoton(505)";
        EXPECT_EQ(hoja.codigoFin(), IDOK);
    }
    Hoja hoja(true);
    hoja.Arranca();
    Activa(&hoja);
    QTest::keyClick(&hoja, Qt::Key_Return);
    hoja.BotonEstandar(IDOK)->click();
    EXPECT_EQ(hoja.codigoFin(), -1);
    EXPECT_TRUE(hoja.isVisible());
    hoja.BotonPropio(ID_ASISTENTE_ACEPTAR)->click();
    EXPECT_EQ(hoja.llamadas, (std::vector<int>{0, 0, ID_ASISTENTE_ACEPTAR}));
    EXPECT_EQ(hoja.codigoFin(), IDOK);
}

// The own buttons are tab stops after the page's cells, so a sheet that ignores Enter and OK can
// be ended from the keyboard: Tab to the button, then Enter or Space presses it, Enter whatever Shift
// or Ctrl is held. Enter on the tab strip stays the OK command.
TEST(CAsistente, TheOwnButtonsFollowThePageInTabOrderAndTheKeyboardPressesThem)
{
    const struct {
        int tabuladores;
        int tecla;
        Qt::KeyboardModifiers modificadores;
        int boton;
        int fin;
    } casos[] = {
        {1, Qt::Key_Return, Qt::NoModifier, ID_ASISTENTE_ACEPTAR, IDOK},
        {1, Qt::Key_Space, Qt::NoModifier, ID_ASISTENTE_ACEPTAR, IDOK},
        {2, Qt::Key_Enter, Qt::KeypadModifier, ID_ASISTENTE_CANCELAR, IDCANCEL},
        {2, Qt::Key_Return, Qt::ShiftModifier, ID_ASISTENTE_CANCELAR, IDCANCEL},
        {2, Qt::Key_Return, Qt::ControlModifier, ID_ASISTENTE_CANCELAR, IDCANCEL},
        {2, Qt::Key_Enter, Qt::KeypadModifier | Qt::ShiftModifier, ID_ASISTENTE_CANCELAR, IDCANCEL},
        {1, Qt::Key_Return, Qt::ControlModifier, ID_ASISTENTE_ACEPTAR, IDOK},
    };
    EntornoAsistente e;
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.boton << ", modifiers " << c.modificadores.toInt());
        Hoja hoja(true);
        hoja.Arranca();
        Activa(&hoja);
        auto* pagina = dynamic_cast<Pagina*>(hoja.GetPage(0));
        auto* pestanas = hoja.findChild<QTabBar*>();
        ASSERT_NE(pestanas, nullptr);
        pestanas->setFocus();
        QTest::keyClick(pestanas, Qt::Key_Return);
        EXPECT_EQ(hoja.llamadas, std::vector<int>{0}) << "Enter on the tabs is the OK command";
        ASSERT_EQ(hoja.codigoFin(), -1);

        pagina->caja->setFocus();
        for (int i = 0; i < c.tabuladores; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), hoja.BotonPropio(c.boton));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(c.tecla), c.modificadores);

        EXPECT_EQ(hoja.llamadas, (std::vector<int>{0, c.boton}));
        EXPECT_EQ(hoja.codigoFin(), c.fin);
    }
}

// The standard buttons of a sheet that keeps them: Enter on the focused Cancelar cancels, whatever
// Shift or Ctrl is held.
TEST(CAsistente, EnterWithShiftOrCtrlOnTheStandardCancelarCancels)
{
    EntornoAsistente e;
    for (const Qt::KeyboardModifiers m :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
          Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        SCOPED_TRACE(m.toInt());
        CAsistente hoja("Hoja");
        hoja.AddPage(new CTemplatePropPg(950));
        hoja.Arranca();
        Activa(&hoja);
        QPushButton* cancelar = hoja.BotonEstandar(IDCANCEL);
        ASSERT_NE(cancelar, nullptr);
        ASSERT_TRUE(cancelar->isVisible());
        cancelar->setFocus(Qt::TabFocusReason);
        QTest::keyClick(cancelar, Qt::Key_Return, m);
        EXPECT_EQ(hoja.codigoFin(), IDCANCEL);
    }
}

// Escape is the sheet's standard cancel: it ends the sheet with IDCANCEL and never reaches the
// sheet's own Cancelar (what a derived sheet does there, it does not do for Escape).
TEST(CAsistente, EscapeInAPageIsTheStandardCancelNotTheOwnCancelar)
{
    EntornoAsistente e;
    for (const bool botonEnfocado : {false, true}) {
        SCOPED_TRACE(botonEnfocado ? "on the own Cancelar" : "in a box");
        Hoja hoja(true);
        hoja.Arranca();
        Activa(&hoja);
        auto* pagina = dynamic_cast<Pagina*>(hoja.GetPage(0));
        QWidget* destino = botonEnfocado ? static_cast<QWidget*>(hoja.BotonPropio(ID_ASISTENTE_CANCELAR))
                                         : static_cast<QWidget*>(pagina->caja);
        destino->setFocus();
        QTest::keyClick(destino, Qt::Key_Escape);
        EXPECT_TRUE(hoja.llamadas.empty());
        EXPECT_EQ(hoja.codigoFin(), IDCANCEL);
    }
}

TEST(CAsistente, EachPageOfASheetGoesWhileTheSheetIsWhole)
{
    // A focused cell stores its text when its page goes, into buffers the sheet owns; a page's
    // checks may read another page, so once the pages start going no cell takes the focus.
    EntornoAsistente e;
    struct Caso {
        const char* nombre;
        std::function<CAsistente*()> crea;
        bool (*entera)(QObject*);
    };
    const Caso casos[] = {
        {"CDatosFam", [&] { return new CDatosFam("Datos", nullptr, 0, &e.documento); },
         [](QObject* o) { return dynamic_cast<CDatosFam*>(o) != nullptr; }},
        {"CVivienda", [&] { return new CVivienda("Vivienda", nullptr, 0, nullptr, &e.documento, {}, 0); },
         [](QObject* o) { return dynamic_cast<CVivienda*>(o) != nullptr; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        CAsistente* hoja = c.crea();
        hoja->Arranca();
        Activa(hoja);
        for (QLineEdit* celda : hoja->GetPage(0)->findChildren<QLineEdit*>())
            if (celda->isVisible() && celda->isEnabled() && !celda->isReadOnly()) {
                celda->setFocus();
                QTest::keyClicks(celda, QStringLiteral("1"));
                break;
            }
        QObject* objeto = hoja;
        std::vector<bool> enteras;
        VigiaFoco vigia;
        qApp->installEventFilter(&vigia);
        const int paginas = hoja->GetPageCount();
        for (int i = 0; i < paginas; ++i)
            QObject::connect(hoja->GetPage(i), &QObject::destroyed, [&enteras, &vigia, objeto, &c] {
                enteras.push_back(c.entera(objeto));
                vigia.activo = true;
            });
        delete hoja;
        qApp->removeEventFilter(&vigia);
        EXPECT_EQ(enteras, std::vector<bool>(static_cast<std::size_t>(paginas), true));
        EXPECT_EQ(vigia.focos, 0);
    }
}
