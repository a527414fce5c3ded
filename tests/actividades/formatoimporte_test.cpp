/*
 * Checks how amounts become text and how that text sits in the module lists and dialogs. One
 * function writes a number with dots and a comma, another pads it so that units line up in a
 * column, and a third regroups digits inside a buffer of fixed width. The later tests follow the
 * results into list rows and edit boxes, where widths must hold exactly, and measure the headings
 * above the lists.
 */
#include "catalogoprueba.h"

#include <dialogs/actividades/cdlgdatosactividad1742.h>
#include <dialogs/actividades/cdlgdatosactividad67.h>
#include <dialogs/actividades/cdlgdatosactividad69.h>
#include <dialogs/actividades/cdlgselactividad.h>
#include <dialogs/actividades/clistamodulos.h>
#include <dialogs/actividades/formatoimporte.h>

#include <QLabel>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

TEST(FormateaImporte, GroupsThousandsAndDropsTrailingZeros)
{
    // At most two decimals are kept, rounded before grouping: 999.999 becomes 1000.00 and shows as
    // "1.000". Zero gives an empty text, and a value below one keeps its leading 0.
    const struct {
        double valor;
        const char* texto;
    } casos[] = {
        {1234567.5, "1.234.567,5"},
        {1234, "1.234"},
        {0.05, "0,05"},
        {-1234.56, "-1.234,56"},
        {0, ""},
        {999.999, "1.000"},
        {100, "100"},
        {999999999999.0, "999.999.999.999"},
        {12.25, "12,25"},
        {-0.5, "-0,5"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormateaImporte(c.valor, nullptr), c.texto) << c.valor;
}

// The limit applies to the size whatever the sign. Two oversized amounts log a single WIN032. The
// list test below expects that warning again under its own catalogue, so the memory of having
// warned must not outlive the context.
TEST(FormateaImporte, TooLargeAnAmountShowsTheMarkAndWarnsOncePerRun)
{
    CatalogoPrueba f;
    double valor = 1e13;

    EXPECT_EQ(FormateaImporte(valor, &f.contexto), "############");
    EXPECT_EQ(FormateaImporte(-2e12, &f.contexto), "############");

    EXPECT_EQ(valor, 1e13);
    EXPECT_EQ(f.mensajes.claves(), std::vector<std::string>{"WIN032"});
}

TEST(AlineaImporte, WholeAmountsLineUpWithDecimalOnes)
{
    // The column is 15 characters wide. A whole amount gets three blanks in place of the comma and
    // two decimals: 7 blanks, "1.234" and 3 blanks make 15. Text that is too long is never cut;
    // the 17 characters of "1.234.567.890.123" grow to 20.
    const struct {
        const char* entrada;
        const char* salida;
    } casos[] = {{"1.234", "       1.234   "},
                 {"1.234,56", "       1.234,56"},
                 {"", "               "},
                 {"1.234.567.890.123", "1.234.567.890.123   "},
                 {"123.456.789.012,5", "123.456.789.012,5"}};
    for (const auto& c : casos) {
        std::string t = c.entrada;
        AlineaImporte(t);
        EXPECT_EQ(t, c.salida) << c.entrada;
    }
}

TEST(AgrupaMiles, RegroupsAWholeNumberInItsWidth)
{
    // The buffer keeps its length and the number ends up against its right edge. "1234567" needs 9
    // of 10 places and fits; "123456789" would need 11, so it stays untouched and the result is 0.
    // The second value caps the separators: with 3, thirteen digits leave "1234" as the first
    // group.
    const struct {
        const char* entrada;
        int maximo;
        const char* salida;
        int resultado;
    } casos[] = {
        {"1234567   ", 3, " 1.234.567", 1},
        {"123456789 ", 3, "123456789 ", 0},  // needs 11 characters
        {"95000     ", 3, "    95.000", 1},
        {"-1234     ", 3, "    -1.234", 1},
        {"-12345678 ", 3, "-12345678 ", 0},  // the sign does not fit: left as written
        {"1234567890123     ", 3, "  1234.567.890.123", 1},
        {"1234567   ", -1, " 1.234.567", 1},
        {"          ", 3, "          ", 1},
        {"12,50     ", 3, "      12,5", 1},
    };
    for (const auto& c : casos) {
        std::string t = c.entrada;
        EXPECT_EQ(AgrupaMiles(t, c.maximo), c.resultado) << c.entrada;
        EXPECT_EQ(t, c.salida) << c.entrada;
    }
}

// Appends a module that the list then owns. Both copies are bounded: the description leaves the
// last byte of its array alone, and the unit takes at most 10 characters, the width of its column
// in the row.
void anadeModulo(ListaModulos& lista, const char* corta, const char* unidad, double importe)
{
    auto m = std::make_unique<CModulo>();
    std::strncpy(m->des_corta, corta, sizeof m->des_corta - 1);
    std::strncpy(m->uni_corta, unidad, 10);
    m->importe = importe;
    lista.push_back(std::move(m));
}

TEST(CListaModulos, OneFixedRowPerModule)
{
    CatalogoPrueba f;
    CDatosMod datos;
    // Only the IRPF half is filled, which is why asking for the IVA modules returns 0.
    datos.irpf = std::make_unique<CDatosIrpf>();
    datos.irpf->modulos = std::make_unique<ListaModulos>();
    anadeModulo(*datos.irpf->modulos, "Superficie del local independiente", "m2", 1234567.5);
    anadeModulo(*datos.irpf->modulos, "Mesas", "Mesa", 0);
    // Brings the list past nine rows, so that two-digit row numbers are covered as well.
    for (int i = 2; i < 12; ++i)
        anadeModulo(*datos.irpf->modulos, "Personal", "Persona", 1234);
    anadeModulo(*datos.irpf->modulos, "Enorme", "Unidad", 5e12);
    CListaModulos lista;
    // The warning about an oversized amount is logged through this context.
    lista.PonContexto(&f.contexto);

    EXPECT_EQ(lista.LlenaModulos(datos, MODULOS_IVA), 0);
    EXPECT_EQ(lista.LlenaModulos(datos, MODULOS_IRPF), 1);

    ASSERT_EQ(lista.count(), 13);
    // A row is 55 characters: 2 for the number, 25 for the description, 10 for the unit and 15 for
    // the amount, with a blank between columns. The description is cut at 25, hence "inde".
    EXPECT_EQ(lista.TextoFila(0), " 1 Superficie del local inde         m2     1.234.567,5");
    EXPECT_EQ(lista.TextoFila(1), " 2                     Mesas       Mesa                ");
    EXPECT_EQ(lista.TextoFila(11), "12                  Personal    Persona        1.234   ");
    // The amount starts at 2 + 1 + 25 + 1 + 10 + 1 = 40. The mark is padded like a whole amount,
    // with three blanks after it.
    EXPECT_EQ(lista.TextoFila(12).substr(40), "############   ");
    // Only the text is replaced by the mark; the module keeps its real amount.
    EXPECT_EQ(*datos.DameImporte(MODULOS_IRPF, 12), 5e12);
    EXPECT_EQ(f.mensajes.claves(), std::vector<std::string>{"WIN032"});
}

TEST(CDlgDatosActividad, MinimumQuotaBlankInDialog69ForItsEpigraphs)
{
    CatalogoPrueba f;
    CDlgSelActividad seleccion(f.contexto);
    // The module dialogs take their data from the selection dialog they are given, so filling this
    // reference is enough to feed them.
    CDatosMod& datos = seleccion.datos();
    datos.iae = std::make_unique<CDatosIae>();
    datos.iva = std::make_unique<CDatosIva>();
    datos.iva->cuota = 95000;
    datos.irpf = std::make_unique<CDatosIrpf>();
    datos.irpf->max_import = 12000000;
    for (const char* epigrafe : {"662.2", "671.4"}) {
        // Overwrites the epigraph inside the shared data; the dialogs are built anew on each pass
        // to pick it up.
        std::strcpy(datos.iae->epigrafe, epigrafe);
        CDlgDatosActividad69 d69(&seleccion);
        CDlgDatosActividad1742 d1742(&seleccion);
        d69.Create();
        d1742.Create();

        // Dialog 69 blanks the quota for 662.2 but shows it for 671.4, while 1742 shows it for
        // both. "95.000" is right-aligned in 10 characters, the same width "12.000.000" fills
        // completely.
        EXPECT_EQ(d69.GetDlgItemText(datosactividad::EDIT_CUOTA),
                  std::string(epigrafe) == "662.2" ? " " : "    95.000");
        EXPECT_EQ(d1742.GetDlgItemText(datosactividad::EDIT_CUOTA), "    95.000");
        EXPECT_EQ(d1742.GetDlgItemText(datosactividad::EDIT_MAXIMO), "12.000.000");
        EXPECT_EQ(d1742.GetDlgItemText(datosactividad::EDIT_EPIGRAFE), epigrafe);
        EXPECT_EQ(d1742.listaIrpf()->count(), 0);  // no list: no rows
    }
}

// The four headings over a module list ("Nº", "Definición", "Unidad" and the amount's, which is
// wider than its column) stand whole inside the dialog, each clear of the others.
TEST(CDlgDatosActividad, TheHeadingsOfTheModuleListsStandWholeAndApart)
{
    CatalogoPrueba f;
    CDlgSelActividad seleccion(f.contexto);
    std::unique_ptr<CDlgDatosActividad> dialogos[] = {std::make_unique<CDlgDatosActividad67>(&seleccion),
                                                      std::make_unique<CDlgDatosActividad69>(&seleccion),
                                                      std::make_unique<CDlgDatosActividad1742>(&seleccion)};
    for (auto& d : dialogos) {
        d->Create();
        const std::string dialogo = std::to_string(d->plantilla().id);
        for (int primera : {datosactividad::CABECERAS_IRPF, datosactividad::CABECERAS_IVA}) {
            std::vector<const QLabel*> cabeceras;
            // The four headings have consecutive ids. The cast gives null for a control that is
            // absent or is not a label, so a dialog without one of the two lists adds nothing.
            for (int i = 0; i < 4; ++i)
                if (auto* c = qobject_cast<const QLabel*>(d->GetDlgItem(primera + i)))
                    cabeceras.push_back(c);
            for (std::size_t i = 0; i < cabeceras.size(); ++i) {
                const QLabel* c = cabeceras[i];
                const std::string caso = dialogo + " \"" + c->text().toStdString() + "\"";
                // Measures the text wrapped at the label's own width, with height to spare. A word
                // wider than the label shows up as excess width, and too many lines as excess
                // height.
                const QRect necesita = c->fontMetrics().boundingRect(QRect(0, 0, c->width(), 1000),
                                                                     Qt::TextWordWrap | Qt::AlignHCenter, c->text());
                EXPECT_LE(necesita.width(), c->width()) << caso;
                EXPECT_LE(necesita.height(), c->height()) << caso;
                EXPECT_TRUE(d->rect().contains(c->geometry())) << caso;
                // Starting after `i` compares each pair of headings once and never one with
                // itself.
                for (std::size_t j = i + 1; j < cabeceras.size(); ++j)
                    EXPECT_FALSE(c->geometry().intersects(cabeceras[j]->geometry()))
                        << caso << " and \"" << cabeceras[j]->text().toStdString() << "\"";
            }
        }
    }
}

}  // namespace
