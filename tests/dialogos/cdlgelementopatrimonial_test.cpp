// Dialog 312: the element types of table elempate in the interface language, the marked row and
// its value, OK and Cancel without a choice refused, the double click.
#include "entornodialogos.h"

#include <dialogs/base/cdlgelementopatrimonial.h>

#include <core/cbasedatos.h>
#include <platform/db/basedatos.h>
#include <platform/ui/cgridctrl.h>
#include <platform/ui/constantes.h>
#include <platform/ui/mensajes.h>
#include <tests/core/basetemporal.h>

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Tipo {
    const char* descripcion;
    double valor;
};

class ElementoPatrimonial : public ::testing::Test {
protected:
    void SetUp() override
    {
        {
            auto c = db::Conexion::crea(m_base.ruta("DatLocal.mdb"));
            creaTabla(
                *c, "elempate",
                {{"Inmuebles", 0.1111}, {"Valores inmobiliarios", 0.1111}, {"Acciones cotizadas", 0.25}, {"", 0}});
            creaTabla(*c, "elempatc", {{"Immobles", 0.1111}, {"Accions", 0.25}});
        }
        ASSERT_EQ(e.contexto.baseDatosLocal().Abre(m_base.ruta("DatLocal.mdb"), 0, 1, "", ""), 1);
    }

    static void creaTabla(db::Conexion& c, const std::string& nombre, const std::vector<Tipo>& tipos)
    {
        c.creaTabla({nombre,
                     {{"clave", db::Tipo::Entero, 2}, {"descripcio", db::Tipo::Texto, 100}, {"valor", db::Tipo::Doble}},
                     {{"clave", {"clave"}, true}}});
        db::Sentencia alta(c, "INSERT INTO " + nombre + "(clave, descripcio, valor) VALUES(?, ?, ?)");
        // Stored out of order: the list follows the index.
        for (int i = static_cast<int>(tipos.size()) - 1; i >= 0; --i) {
            alta.reinicia();
            alta.liga(1, static_cast<std::int64_t>(i + 1));
            alta.liga(2, std::string(tipos[static_cast<std::size_t>(i)].descripcion));
            alta.liga(3, tipos[static_cast<std::size_t>(i)].valor);
            alta.paso();
        }
    }

    /// The marks of column 0, row by row.
    static std::string marcas(const CDlgElementoPatrimonial& d)
    {
        std::string r;
        for (int f = 0; f < d.rejilla()->GetRowCount(); ++f)
            r += d.rejilla()->GetItemText(f, 0).empty() ? '.' : d.rejilla()->GetItemText(f, 0)[0];
        return r;
    }

    BaseTemporal m_base;
    EntornoDialogos e;
};

}  // namespace

TEST_F(ElementoPatrimonial, TheRowsOfTheLanguageTableInIndexOrderWithTheTypeGivenMarked)
{
    CDlgElementoPatrimonial d(e.contexto);
    d.TipoElegido = 3;
    d.Create();
    ASSERT_NE(d.rejilla(), nullptr);
    EXPECT_EQ(d.windowTitle().toStdString(), "TIPO DE ELEMENTO PATRIMONIAL");
    ASSERT_EQ(d.rejilla()->GetRowCount(), 4);
    EXPECT_EQ(d.rejilla()->GetColumnCount(), 3);
    EXPECT_EQ(d.rejilla()->GetFixedRowCount(), 0);
    EXPECT_EQ(d.rejilla()->GetItemText(0, 1), "Inmuebles");
    EXPECT_EQ(d.rejilla()->GetItemText(2, 1), "Acciones cotizadas");
    EXPECT_EQ(d.rejilla()->GetItemText(2, 2), "0.250000");
    EXPECT_TRUE(d.rejilla()->isColumnHidden(2));
    EXPECT_EQ(marcas(d), "..X.");
    EXPECT_EQ(d.ValorElegido, 0.25) << "the value comes with the marked row";

    // A click moves the mark and the value; a row without description or outside the list does not.
    d.OnClic(0);
    EXPECT_EQ(marcas(d), "X...");
    EXPECT_EQ(d.TipoElegido, 1);
    EXPECT_EQ(d.ValorElegido, 0.1111);
    for (int fila : {3, 4, -1}) {
        d.OnClic(fila);
        EXPECT_EQ(marcas(d), "X...") << fila;
        EXPECT_EQ(d.TipoElegido, 1);
    }
    d.OnOK();
    EXPECT_EQ(d.codigoFin(), IDOK);
    EXPECT_TRUE(e.mensajes.claves().empty());

    // Another interface language reads its own table.
    e.contexto.IdiomaV = "c";
    CDlgElementoPatrimonial c(e.contexto);
    c.Create();
    ASSERT_EQ(c.rejilla()->GetRowCount(), 2);
    EXPECT_EQ(c.rejilla()->GetItemText(1, 1), "Accions");
    EXPECT_EQ(marcas(c), "..");
    EXPECT_EQ(CDlgElementoPatrimonial::NombreTabla('g'), "elempatg");
}

TEST_F(ElementoPatrimonial, OkAndCancelWantAMarkedRow)
{
    struct Caso {
        int tipo;
        bool acepta;
        int fin;
        std::vector<std::string> claves;
    };
    const Caso casos[] = {
        {0, true, -1, {"100R169"}},  // OK without a choice: the dialog stays open
        {7, true, -1, {"100R169"}},  // a type the list does not have is no choice
        {0, false, -1, {"100R169"}}, {2, false, IDCANCEL, {}}, {2, true, IDOK, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.tipo << (c.acepta ? " OK" : " Cancel"));
        e.mensajes.limpia();
        CDlgElementoPatrimonial d(e.contexto);
        d.TipoElegido = c.tipo;
        d.Create();
        if (c.acepta)
            d.OnOK();
        else
            d.OnCancel();
        EXPECT_EQ(d.codigoFin(), c.fin);
        EXPECT_EQ(e.mensajes.claves(), c.claves);
    }

    // Escape is Cancel; once a row is marked it closes, the caller keeping its own type.
    e.mensajes.limpia();
    CDlgElementoPatrimonial d(e.contexto);
    d.Create();
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(d.codigoFin(), -1);
    EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{"100R169"});
    d.OnClic(1);
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(d.codigoFin(), IDCANCEL);
}

// The two buttons read "Aceptar" and "Cancelar" with no letter underlined: Alt with a letter presses
// neither.
TEST_F(ElementoPatrimonial, TheButtonsHaveNoAccessLetter)
{
    CDlgElementoPatrimonial d(e.contexto);
    d.TipoElegido = 2;
    d.Create();
    const struct {
        int id;
        const char* texto;
    } botones[] = {{IDOK, "Aceptar"}, {IDCANCEL, "Cancelar"}};
    for (const auto& b : botones) {
        auto* boton = qobject_cast<QAbstractButton*>(d.GetDlgItem(b.id));
        ASSERT_NE(boton, nullptr) << b.id;
        EXPECT_EQ(boton->text().toStdString(), b.texto);
    }
}

// A list with no type to choose (its table missing) leaves Cancel as the way out.
TEST_F(ElementoPatrimonial, WithoutTypesToChooseCancelCloses)
{
    e.contexto.IdiomaV = "g";
    CDlgElementoPatrimonial d(e.contexto);
    d.Create();
    ASSERT_EQ(d.rejilla()->GetRowCount(), 0);
    d.OnOK();
    EXPECT_EQ(d.codigoFin(), -1);
    d.OnCancel();
    EXPECT_EQ(d.codigoFin(), IDCANCEL);
    EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{"100R169"}) << "OK's message only";
}

TEST_F(ElementoPatrimonial, ADoubleClickOnADescribedRowChoosesItTheFirstRowToo)
{
    struct Caso {
        int fila;
        int fin;
        int tipo;
    };
    const Caso casos[] = {
        {0, IDOK, 1},
        {2, IDOK, 3},
        {3, -1, 0},  // no description
        {9, -1, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fila);
        CDlgElementoPatrimonial d(e.contexto);
        d.Create();
        SendMessage(&d, WM_GRID_DOBLECLIC, static_cast<uintptr_t>(c.fila), 1);
        EXPECT_EQ(d.codigoFin(), c.fin);
        EXPECT_EQ(d.TipoElegido, c.tipo);
    }
    EXPECT_TRUE(e.mensajes.claves().empty());
}
