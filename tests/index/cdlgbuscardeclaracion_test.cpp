// The find dialog on its own, under an index whose "Ver" boxes it reads.
#include "fixturaindice.h"

#include <shell/cdlgbuscardeclaracion.h>
#include <shell/cdlgindicedeclaraciones.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Tests the find dialog by typing a name, searching, and reading the result text and which buttons
// are enabled. The dialog needs an index above it, since the kinds ticked there decide whether a
// result can be accepted. Busqueda therefore creates the index, ticks its boxes and then opens the
// dialog, and closes both in reverse order.
struct Busqueda {
    // Must stay declared before dlg, whose constructor receives its address.
    CDlgIndiceDeclaraciones indice;
    CDlgBuscarDeclaracion dlg;
    Busqueda(FixturaIndice& f, bool renta, bool patrimonio)
        : indice(f.contexto), dlg(&indice, &f.contexto.baseDatosRed())
    {
        indice.Create();
        indice.CheckDlgButton(976, renta);
        indice.CheckDlgButton(981, patrimonio);
        dlg.Create();
    }
    ~Busqueda()
    {
        dlg.close();
        indice.close();
    }
    void escribe(const char* t) { Teclea(dlg.item<QLineEdit>(1028), t); }
    void buscar() { dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(4))->click(); }
    bool aceptar() const { return dlg.GetDlgItem(1)->isEnabled(); }
    bool botonBuscar() const { return dlg.GetDlgItem(4)->isEnabled(); }
};

}  // namespace

TEST(BuscarDeclaracion, StartsWithBuscarAndAceptarGrey)
{
    FixturaIndice f(TresDeclaraciones());
    Busqueda b(f, true, true);
    EXPECT_FALSE(b.botonBuscar());
    EXPECT_FALSE(b.aceptar());
    // The trailing space in the expected text is character 50, where the typing is cut.
    b.escribe("Una declaracion con un nombre de mas de cincuenta letras");
    EXPECT_EQ(b.dlg.GetDlgItemText(1028), "Una declaracion con un nombre de mas de cincuenta ") << "at most 50";
}

TEST(BuscarDeclaracion, AceptarFollowsTheKindsTheIndexShows)
{
    FixturaIndice f(TresDeclaraciones());
    struct Caso {
        bool renta, patrimonio;
        const char* texto;
        const char* resultado;
        bool aceptar;
    };
    const char* encontrada = "Declaraci\xC3\xB3n encontrada";
    const char* noEncontrada = "Declaraci\xC3\xB3n no encontrada";
    // For an exact name, Aceptar depends on whether its kind is ticked. Otherwise the next name in
    // order decides: "Ber" leads to Bernardo Pi, hidden when only income tax shows, so it stays
    // grey.
    for (const Caso& c : {
             Caso{true, true, "Bernardo Pi", encontrada, true}, Caso{true, false, "Bernardo Pi", encontrada, false},
             Caso{false, true, "Bernardo Pi", encontrada, true},
             Caso{false, true, "ana l\xC3\xB3pez", encontrada, false},
             Caso{true, false, "Ber", noEncontrada, false},   // the next one in order is wealth tax
             Caso{true, false, "Am", noEncontrada, true},     // the next one is "Ana López"
             Caso{true, true, "Zorro", noEncontrada, false},  // nothing after it
         }) {
        SCOPED_TRACE(c.texto);
        Busqueda b(f, c.renta, c.patrimonio);
        b.escribe(c.texto);
        EXPECT_TRUE(b.botonBuscar());

        b.buscar();

        EXPECT_EQ(b.dlg.GetDlgItemText(1296), c.resultado);
        EXPECT_EQ(b.aceptar(), c.aceptar);
        // The same text cannot be searched twice; Buscar stays grey until the name changes.
        EXPECT_FALSE(b.botonBuscar());
    }
}

TEST(BuscarDeclaracion, ChangingTheNameAfterASearchGreysAceptarAndClearsTheResult)
{
    FixturaIndice f(TresDeclaraciones());
    Busqueda b(f, true, true);
    b.escribe("Ana L\xC3\xB3pez");
    b.buscar();
    ASSERT_TRUE(b.aceptar());

    b.escribe("x");
    EXPECT_FALSE(b.aceptar());
    EXPECT_TRUE(b.botonBuscar());
    EXPECT_EQ(b.dlg.GetDlgItemText(1296), "");

    b.dlg.item<QLineEdit>(1028)->clear();
    // The test sends the change notification itself after clear(), and the empty name greys
    // Buscar.
    b.dlg.notify(1028, 0x300);
    EXPECT_FALSE(b.botonBuscar());
}

TEST(BuscarDeclaracion, EnterSearchesAndAceptarGivesTheTextAsTyped)
{
    FixturaIndice f(TresDeclaraciones());
    Busqueda b(f, true, true);
    b.escribe("ana");
    QTest::keyClick(b.dlg.item<QLineEdit>(1028), Qt::Key_Return);
    ASSERT_TRUE(b.aceptar());

    dynamic_cast<QAbstractButton*>(b.dlg.GetDlgItem(1))->click();

    EXPECT_EQ(b.dlg.codigoFin(), 1);
    // The key is "ana" as typed, not the stored name "Ana López".
    EXPECT_EQ(b.dlg.m_clave, "ana");
}
