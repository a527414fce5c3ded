// Cell dialogs opened from their pages in the running program: what their own rules do to the
// values typed, the values shown and the declaration.
#include "declaracionesguardadas.h"
#include "dialogocelda.h"
#include "programaprueba.h"

#include <calc/bloquedatos100.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <pages/paginarenta.h>
#include <platform/ui/constantes.h>

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

/// Leaves the focused cell of `d` with Enter, answering the messages it shows, whose keys it returns.
std::vector<std::string> saleConEnter(CDialogoDeclarado& d)
{
    return RespondeMensajes([&d] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    });
}

/// Types `tecla` into field index `campo` of page `indice` and leaves it with Enter.
void tecleaEnPagina(ProgramaPrueba& programa, int indice, int campo, Qt::Key tecla)
{
    CPaginaRenta* vista = programa.editaCampo(indice, campo);
    ASSERT_NE(vista, nullptr);
    ASSERT_NE(vista->editor(), nullptr);
    vista->editor()->setFocus();
    QTest::keyClick(vista->editor(), tecla);
    QTest::keyClick(vista->editor(), Qt::Key_Return);
    QApplication::processEvents();
}

std::string bytes(const std::vector<unsigned char>& v, int desde, int n)
{
    return std::string(reinterpret_cast<const char*>(v.data()) + desde, n);
}

}  // namespace

// The disabled person's identity number in the pension-plan dialog: the check keeps a right one as
// it writes it and empties a wrong one, in the cell and in what Aceptar stores.
TEST(ReglasDialogos, TheIdentityNumberOfTheDisabledPlanIsStoredAsTheCheckLeavesIt)
{
    constexpr int kNif = 346, kParientes = 1581;
    struct Caso {
        const char* tecleado;
        std::vector<std::string> claves;
        const char* mostrado;
        const char* guardado;  // bytes 0-8 of the cell's block after Aceptar
    };
    const Caso casos[] = {
        {"12345678A", {"NIFE001"}, "", "         "},
        {"50000000r", {}, "50000000R", "50000000R"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        ProgramaPrueba programa;
        GuardaDemostracion(programa.carpetaDatos(), "Planes");
        ASSERT_TRUE(programa.Arranca(AbreEnIndice("Planes")));
        tecleaEnPagina(programa, 10, 36, Qt::Key_D);  // the row's holder: the declarant
        std::vector<unsigned char> guardado;
        ASSERT_TRUE(EnDialogoCelda(programa, 10, "IDD_PLPENMIN", [&](CDialogoDeclarado& d) {
            TecleaEnDialogo(d, kNif, c.tecleado);
            EXPECT_EQ(saleConEnter(d), c.claves);
            EXPECT_EQ(TextoEnDialogo(d, kNif), c.mostrado);
            TecleaEnDialogo(d, kParientes, "100000");
            const std::vector<std::string> claves = RespondeMensajes([&d] { d.OnOK(); });
            EXPECT_EQ(claves, *c.mostrado ? std::vector<std::string>{} : std::vector<std::string>{"100R199"});
            EXPECT_FALSE(d.isVisible()) << "the notice lets the amounts be stored";
        }));
        // Opened again, the dialog shows what the declaration holds.
        ASSERT_TRUE(EnDialogoCelda(programa, 10, "IDD_PLPENMIN", [&](CDialogoDeclarado& d) {
            guardado = d.visible();
            EXPECT_EQ(TextoEnDialogo(d, kNif), c.mostrado);
        }));
        ASSERT_GE(guardado.size(), 9u);
        EXPECT_EQ(bytes(guardado, 0, 9), c.guardado);
        programa.servicios.respuestasCaja = {IDNO};
    }
}

// A declarant's date of death that cannot be used, in the imputed-income dialog: the cells left
// empty need no period and say nothing; the first value that needs it counts the whole year and
// warns once, and leaving its cells again warns no more.
TEST(ReglasDialogos, AnUnusableDateOfDeathIsSaidOnceWhenTheImputedIncomeFirstNeedsThePeriod)
{
    namespace DP = DatosPersonales;
    namespace C = DatosApartadoC;
    constexpr int kTitular = 1167, kValor1 = 1168, kDias1 = 1174, kValor2 = 1179, kDias2 = 1181;
    ProgramaPrueba programa;
    std::vector<unsigned char> bloque = BloqueDemostracion();
    std::memcpy(bloque.data() + DP::Posicion.en(DP::FechaFallecimientoDeclarante), "31022000", 8);
    std::memset(bloque.data() + C::Posicion.en(C::Filas), 0, C::NumFilas * C::TamanoFila);
    GuardaDeclaraciones(programa.carpetaDatos(), {{"Imputadas", 2, bloque}});
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Imputadas")));
    ASSERT_TRUE(EnDialogoCelda(programa, 2, "IDD_IMPURENTAS", [&](CDialogoDeclarado& d) {
        // Every step answers and records the messages it brings.
        std::vector<std::string> claves;
        const auto anota = [&](const std::function<void()>& paso) {
            for (const std::string& c : RespondeMensajes(paso))
                claves.push_back(c);
        };
        const auto sale = [&](int id) {
            anota([&] {
                d.GetDlgItem(id)->setFocus();
                QApplication::processEvents();
                QTest::keyClick(d.GetDlgItem(id), Qt::Key_Return);
                QApplication::processEvents();
            });
        };
        anota([&] { TecleaEnDialogo(d, kTitular, "D"); });
        for (int id : {kValor1, kDias1, kValor2, kDias2})
            sale(id);
        EXPECT_EQ(claves, std::vector<std::string>{}) << "empty cells need no period";
        anota([&] { TecleaEnDialogo(d, kValor1, "1000000"); });
        sale(kValor1);
        EXPECT_EQ(claves, std::vector<std::string>{"FECHAM"});
        EXPECT_EQ(TextoEnDialogo(d, kDias1), "366");
        for (int id : {kValor1, kDias1})
            sale(id);
        EXPECT_EQ(claves, std::vector<std::string>{"FECHAM"}) << "said once";
    }));
    programa.servicios.respuestasCaja = {IDNO};
}
