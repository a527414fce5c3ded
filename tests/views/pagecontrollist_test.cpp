/*
 * Loads the cells of fixture pages from the local database into lists and checks what the lists
 * hold afterwards. A load reads the rows of a page, scales their boxes and then has the list bind
 * its cells to their values. Lista901 counts these calls, so a full load can be told from a mere
 * refresh of coordinates. Each test has its own EntornoVistas, whose services record the boxes
 * that a failed load shows.
 */
#include "entornovistas.h"
#include "paginasprueba.h"

#include <views/pagecontrollist.h>

#include <core/cbasedatos.h>
#include <core/crentadoc.h>
#include <platform/base/cp1252.h>
#include <platform/db/basedatos.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

namespace {

// The 784 is the scripted screen width of 800 less the 16-pixel scroll bar.
constexpr double kEscala = 784.0 / 1004;

}  // namespace

TEST(PageControlList, LoadsThePageRowsInOrderAndStopsAtTheNextPage)
{
    EntornoVistas entorno;
    Datos901 datos{};
    Lista901 lista(&datos);
    ASSERT_EQ(lista.LoadControls(901, kEscala, &entorno.contexto.baseDatosLocal()), 1);
    ASSERT_EQ(lista.GetSize(), 12);
    // The position in the list follows the number of the row, from 1 to 12, which lets other tests
    // address cells by a fixed index.
    for (int i = 0; i < lista.GetSize(); ++i) {
        EXPECT_EQ(lista[i]->IndNumero, i + 1);
        EXPECT_EQ(lista[i]->IndiceFich, 901);
    }
    const ControlDescriptor* nif = lista[0];
    EXPECT_STREQ(nif->Identifica, "ZDNID");
    EXPECT_STREQ(nif->StrValidac, "A9");
    EXPECT_EQ(nif->digitos, 9);
    EXPECT_EQ(nif->NumeroDeCo, 12);
    EXPECT_STREQ(nif->TituloVent, "NIF del declarante");
    EXPECT_EQ(nif->rect, EscalaRectangulo(60, 175, 260, 200, kEscala));
    // The left edge rounds down and the bottom edge up: 60 x 0.7809 = 46.85 gives 46, and 200 x
    // 0.7809 = 156.17 gives 157.
    EXPECT_EQ(nif->rect.left, static_cast<int>(std::floor(60 * kEscala)));
    EXPECT_EQ(nif->rect.bottom, static_cast<int>(std::ceil(200 * kEscala)));
    EXPECT_EQ(nif->valor, datos.nif) << "bound by the page's list";
    // A load binds once and then reports the cells ready with 1.
    EXPECT_EQ(lista.enlaces, 1);
    EXPECT_EQ(lista.listos, std::vector<int>{1});

    const ControlDescriptor* neto = lista.Busca("NETO");
    EXPECT_EQ(neto->SoloLectur, 1);
    EXPECT_EQ(neto->soloLecturaCargado, 1);
    EXPECT_EQ(neto->AdmitNega, 1);
    EXPECT_EQ(lista.Busca("PERSONA")->valoresPersona, 5);
    EXPECT_EQ(lista.Busca("PANTALLA")->PintarEn, 1);
    EXPECT_TRUE(entorno.servicios.cajas.empty());
}

TEST(PageControlList, TextsComeFromTheInterfaceLanguage)
{
    EntornoVistas entorno;
    entorno.contexto.IdiomaV = "c";
    CRentaDoc documento(entorno.contexto);
    PageControlList lista;
    // LoadControls receives only the page, the scale and the database; the document is what ties
    // the list to the context and its language, so it is set before the load.
    lista.m_pDocumento = &documento;
    ASSERT_EQ(lista.LoadControls(901, 1.0, &entorno.contexto.baseDatosLocal()), 1);
    // The table's texts are in code page 1252, so they are converted before they are compared with
    // the UTF-8 literals.
    EXPECT_EQ(cp1252::aUtf8(lista[0]->TextoDibuj), "Número d'identificació fiscal del declarant");
    // A language without its own text takes the Castellano one.
    EXPECT_EQ(cp1252::aUtf8(lista[1]->TextoDibuj), "Apellidos y nombre del declarante");
}

TEST(PageControlList, ScaledLoadReadsTheTelematicColumns)
{
    EntornoVistas entorno;
    PageControlList lista;
    ASSERT_EQ(lista.LoadControlsScaled(901, 1.0, &entorno.contexto.baseDatosLocal()), 1);
    EXPECT_STREQ(lista[0]->FmInternet, "09 A");
    EXPECT_EQ(lista[0]->IdInternet, 1);
    EXPECT_EQ(lista.Busca("PANTALLA")->IdInternet, 999);
    EXPECT_EQ(lista.Busca("NETO")->AdmitNega, 0) << "not read by the scaled load";
    // A scale of 1.0 leaves the stored coordinates as they are.
    EXPECT_EQ(lista[0]->rect, (Rectangulo{60, 175, 260, 200}));
}

TEST(PageControlList, FailuresShowTheirStringsAndLoadNothing)
{
    EntornoVistas entorno;
    PageControlList lista;
    // No page at or after 9000: the seek fails.
    EXPECT_EQ(lista.LoadControls(9000, 1.0, &entorno.contexto.baseDatosLocal()), 0);
    // The failed seek shows its own box first and the load adds the general one. Where the tables
    // are missing, as below, only the general one appears.
    ASSERT_EQ(entorno.servicios.cajas.size(), 2u);
    EXPECT_EQ(entorno.servicios.cajas[0].texto, "Fichero de controles deteriorado");
    EXPECT_EQ(entorno.servicios.cajas[1].texto, "Imposible inicializar la página");
    EXPECT_EQ(lista.GetSize(), 0);

    // A database without the tables.
    entorno.servicios.cajas.clear();
    CBaseDatos vacia;
    EXPECT_EQ(lista.LoadControls(901, 1.0, &vacia), 0);
    ASSERT_EQ(entorno.servicios.cajas.size(), 1u);
    EXPECT_EQ(entorno.servicios.cajas[0].texto, "Imposible inicializar la página");

    // A seek that lands on another page gives an empty list, bound.
    Datos901 datos{};
    // The seek takes the first row at or after the page asked for. For 900 it finds a row of
    // another page, which is not loaded, yet the load still succeeds, unlike the one for 9000,
    // which finds no row at all.
    Lista901 vacia900(&datos);
    EXPECT_EQ(vacia900.LoadControls(900, 1.0, &entorno.contexto.baseDatosLocal()), 1);
    EXPECT_EQ(vacia900.GetSize(), 0);
    EXPECT_EQ(vacia900.enlaces, 1);
}

TEST(PageControlList, ReloadCoordinatesMovesCellsOnly)
{
    EntornoVistas entorno;
    Datos901 datos{};
    datos.ingresos = 1234.5;
    Lista901 lista(&datos);
    ASSERT_EQ(lista.LoadControls(901, 1.0, &entorno.contexto.baseDatosLocal()), 1);
    // Changed by hand after the load, so that a reload of the whole row would show by undoing it.
    lista.Busca("GASTOS")->SoloLectur = 1;
    lista.ReloadCoordinates(1.5, 901, &entorno.contexto.baseDatosLocal());
    const ControlDescriptor* ingresos = lista.Busca("INGRESOS");
    EXPECT_EQ(ingresos->rect, EscalaRectangulo(600, 325, 940, 350, 1.5));
    EXPECT_EQ(ingresos->valor, &datos.ingresos);
    EXPECT_EQ(lista.Busca("GASTOS")->SoloLectur, 1);
    EXPECT_EQ(lista.enlaces, 1) << "no reload of the list";

    // A list shorter than the table is never written past.
    PageControlList corta;
    // One cell stands against the twelve rows of the page: the first row moves it and the others
    // have nowhere to go.
    corta.Add(std::make_unique<ControlDescriptor>());
    corta.ReloadCoordinates(1.0, 901, &entorno.contexto.baseDatosLocal());
    EXPECT_EQ(corta.GetSize(), 1);
    EXPECT_EQ(corta[0]->rect, (Rectangulo{60, 175, 260, 200}));
}

TEST(PageControlList, PageHasDataIgnoresIdentificationAndScreenOnlyCells)
{
    EntornoVistas entorno;
    Datos901 datos{};
    Lista901 lista(&datos);
    ASSERT_EQ(lista.LoadControls(901, 1.0, &entorno.contexto.baseDatosLocal()), 1);
    // The 'A' and 'E' cells always count as holding a value: take them out of the page.
    for (const char* n : {"EPIGRAFE"})
        lista.Busca(n)->valor = nullptr;
    // The field holds exactly nine characters with no closing zero, hence memcpy.
    std::memcpy(datos.nif, "12345678Z", 9);
    EXPECT_EQ(lista.PageHasData(0), 0) << "only the identification";
    datos.pantalla = 5;
    EXPECT_EQ(lista.PageHasData(0), 0) << "a cell drawn on screen only does not count";
    datos.gastos = 10;
    EXPECT_EQ(lista.PageHasData(0), 1);
    // The same amount that counts for argument 0 does not count for 5 or 6.
    EXPECT_EQ(lista.PageHasData(5), 0);
    EXPECT_EQ(lista.PageHasData(6), 0);
    EXPECT_EQ(lista.PrepareSheet(1, 0), 1);
    EXPECT_EQ(lista.PrepareSheet(2, 0), 0);
    // The load left the 1; the two PrepareSheet calls together add a single 0.
    EXPECT_EQ(lista.listos, (std::vector<int>{1, 0}));
}

TEST(PageControlList, AReloadSeesTheTableAsItIsNow)
{
    // The rows of a page are kept between loads; a change to the table, by this connection or a
    // file opened anew, is seen by the next load.
    EntornoVistas entorno;
    QTemporaryDir carpeta;
    // The test writes to the table, so it works on a copy in a temporary folder and the shared
    // fixture keeps its rows.
    const std::string copia = carpeta.filePath(QStringLiteral("DatLocal.mdb")).toStdString();
    std::filesystem::copy_file(CarpetaFixturas() + "DatLocal.mdb", copia);
    CBaseDatos bd;
    ASSERT_EQ(bd.Abre(copia, 1, 1, "", ""), 1);
    Datos901 datos{};
    Lista901 antes(&datos);
    ASSERT_EQ(antes.LoadControls(901, 1.0, &bd), 1);
    ASSERT_STREQ(antes[0]->Identifica, "ZDNID");

    bd.conexion()->ejecuta("UPDATE ControlX SET Identifica = 'ZOTRO' WHERE Identifica = 'ZDNID'");
    // A new list on the same connection and page: if the rows kept from the first load were used
    // again, it would still read ZDNID.
    Lista901 despues(&datos);
    ASSERT_EQ(despues.LoadControls(901, 1.0, &bd), 1);
    EXPECT_STREQ(despues[0]->Identifica, "ZOTRO");

    // The fixture opened again reads its own rows, not those kept from the copy.
    Lista901 original(&datos);
    ASSERT_EQ(original.LoadControls(901, 1.0, &entorno.contexto.baseDatosLocal()), 1);
    EXPECT_STREQ(original[0]->Identifica, "ZDNID");
}
