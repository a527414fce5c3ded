// The keys of single dialogs, typed in the running program: the introduction opens on its text; the
// descendants and ascendants pages opened from page 201 keep Tab in their boxes while Enter and the
// arrows walk them; the taxation of the quota-limit dialog is a pair of options the arrows move
// between; the headings of the births dialog lead to their boxes with Alt and their letter.
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>

#include <core/ckodaldoc.h>
#include <platform/ui/cdialog.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/cdlgintroduccion.h>
#include <shell/crentaapp.h>
#include <views/controldescriptor.h>

#include <QKeySequence>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using M = Mecanografo;

std::vector<unsigned char> datosAbiertos(ProgramaPrueba& programa)
{
    CKodalDoc* doc = programa.app().DameDocumento();
    return doc ? std::vector<unsigned char>(doc->Bloque(), doc->Bloque() + doc->TamanioBloque())
               : std::vector<unsigned char>{};
}

}  // namespace

// The first start shows the introduction with the focus on its text; Tab reaches the box that stops
// it, Space ticks it and Enter presses Aceptar.
TEST(TeclasDialogos, TheIntroductionOpensOnItsTextAndIsEndedWithTheKeys)
{
    ProgramaPrueba programa("");
    bool visto = false;
    int primero = 0, trasTab = 0, fin = -1;
    bool marcada = false;
    programa.CuandoModal<CDlgIntroduccion>([&](CDlgIntroduccion& d) {
        visto = true;
        primero = M::idFoco();
        M::tecla(Qt::Key_Tab);
        trasTab = M::idFoco();
        M::teclea(" ");
        marcada = d.IsDlgButtonChecked(1916);
        M::tecla(Qt::Key_Return);
        fin = d.codigoFin();
        if (d.isVisible())
            d.EndDialog(IDCANCEL);
    });

    ASSERT_TRUE(programa.Arranca([](CDlgIndiceDeclaraciones&) {}));

    ASSERT_TRUE(visto);
    EXPECT_EQ(primero, 453) << "the introduction's text";
    EXPECT_EQ(trasTab, 1916);
    EXPECT_TRUE(marcada);
    EXPECT_EQ(fin, IDOK);
}

// Dialogs 265 and 268 from page 201: they open on their first box; Tab and Shift+Tab stay in it,
// Enter and Down go along the row, Up back; Escape leaves the declaration as it was.
TEST(TeclasDialogos, TheFamilyRowsOfPage201KeepTabInTheirBoxesAndWalkWithEnterAndTheArrows)
{
    const struct {
        const char* campo;
        int dialogo, nif, nombre, anio;
    } casos[] = {{"DNIDES01", 265, 415, 434, 450}, {"DNIAS1", 268, 1427, 1437, 1447}};
    ProgramaPrueba programa;
    Mecanografo usuario(programa);
    GuardaDemostracion(programa.carpetaDatos(), "Familia teclas");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Familia teclas")));
    ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(201));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        const std::vector<unsigned char> antes = datosAbiertos(programa);
        std::vector<int> recorrido;
        bool abierto = false;
        usuario.abreDialogo(201, c.campo, [&](QWidget& w) {
            auto& d = dynamic_cast<CDialog&>(w);
            abierto = d.plantilla().id == c.dialogo;
            recorrido.push_back(M::idFoco());
            for (const auto& [tecla, modificadores] : std::vector<std::pair<int, int>>{{Qt::Key_Tab, 0},
                                                                                       {Qt::Key_Tab, Qt::ShiftModifier},
                                                                                       {Qt::Key_Return, 0},
                                                                                       {Qt::Key_Down, 0},
                                                                                       {Qt::Key_Up, 0}}) {
                M::tecla(tecla, modificadores);
                recorrido.push_back(M::idFoco());
            }
            M::tecla(Qt::Key_Escape);
            if (d.isVisible()) {
                ADD_FAILURE() << "Escape left it open";
                d.EndDialog(IDCANCEL);
            }
        });
        EXPECT_TRUE(abierto);
        EXPECT_EQ(recorrido, (std::vector<int>{c.nif, c.nif, c.nif, c.nombre, c.anio, c.nombre}));
        EXPECT_EQ(datosAbiertos(programa), antes);
    }
    programa.servicios.respuestasCaja = {IDNO};
}

// The quota-limit dialog of the wealth-tax page 310: "Individual" and "Conjunta" are options; a
// click on the one chosen keeps it, the arrows move the choice, and the spouse's boxes follow it.
TEST(TeclasDialogos, TheTaxationOfTheQuotaLimitIsAPairOfOptionsTheArrowsMoveBetween)
{
    ProgramaPrueba programa;
    Mecanografo usuario(programa);
    GuardaDemostraciones(programa.carpetaDatos());
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("PATRIMONIO DEMO")));
    ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(310));
    ControlDescriptor* celda = usuario.celda("CUOTIRPF");
    ASSERT_NE(celda, nullptr);
    celda->SoloLectur = 0;
    bool abierto = false;
    usuario.abreDialogo(310, "CUOTIRPF", [&](QWidget& w) {
        auto& d = dynamic_cast<CDialog&>(w);
        abierto = true;
        ASSERT_EQ(d.plantilla().id, 1764);
        auto* individual = d.item<QRadioButton>(1857);
        auto* conjunta = d.item<QRadioButton>(1861);
        ASSERT_NE(individual, nullptr) << "an option, not a check box";
        ASSERT_NE(conjunta, nullptr) << "an option, not a check box";
        const auto elegida = [&] {
            return std::string(individual->isChecked() ? "I" : "") + (conjunta->isChecked() ? "C" : "");
        };
        M::clic(conjunta);
        EXPECT_EQ(elegida(), "C");
        EXPECT_TRUE(d.GetDlgItem(1794)->isEnabled()) << "the spouse's base";
        M::clic(conjunta);
        EXPECT_EQ(elegida(), "C") << "a click on the option chosen keeps it";
        M::tecla(Qt::Key_Left);
        EXPECT_EQ(elegida(), "I");
        EXPECT_EQ(M::idFoco(), 1857);
        EXPECT_FALSE(d.GetDlgItem(1794)->isEnabled());
        M::tecla(Qt::Key_Right);
        EXPECT_EQ(elegida(), "C");
        EXPECT_EQ(M::idFoco(), 1861);
        EXPECT_TRUE(d.GetDlgItem(1794)->isEnabled());
        M::tecla(Qt::Key_Escape);
        if (d.isVisible())
            d.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(abierto);
    programa.servicios.respuestasCaja = {IDNO};
}

// The births dialog of page 213: Alt with the letter its heading marks goes to the box under it.
TEST(TeclasDialogos, TheHeadingsOfTheBirthsDialogLeadToTheirBoxesWithAlt)
{
    ProgramaPrueba programa;
    Mecanografo usuario(programa);
    // A married couple born in 1962 and 1964, living in Madrid.
    M::casados(programa);
    ASSERT_TRUE(programa.Arranca(M::alta("Nacimientos", 767)));
    ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(213));
    // The cell of another region's deduction: its dialog is the same.
    ControlDescriptor* celda = usuario.celda("C09NAC");
    ASSERT_NE(celda, nullptr);
    celda->SoloLectur = 0;
    bool abierto = false;
    usuario.abreDialogo(213, "C09NAC", [&](QWidget& w) {
        auto& d = dynamic_cast<CDialog&>(w);
        abierto = true;
        ASSERT_EQ(d.plantilla().id, 282);
        for (const auto& [letra, id] :
             {std::pair{Qt::Key_N, 1955}, std::pair{Qt::Key_D, 1954}, std::pair{Qt::Key_O, 1957}}) {
            if (!d.GetDlgItem(id)->isEnabled())
                continue;
            M::tecla(letra, Qt::AltModifier);
            EXPECT_EQ(M::idFoco(), id) << "Alt+" << QKeySequence(letra).toString().toStdString();
        }
        EXPECT_TRUE(d.GetDlgItem(1955)->isEnabled()) << "a declaration with a spouse";
        M::tecla(Qt::Key_Escape);
        if (d.isVisible())
            d.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(abierto);
    programa.servicios.respuestasCaja = {IDNO};
}
