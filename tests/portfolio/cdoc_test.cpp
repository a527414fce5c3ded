/*
 * Exercises the CDoc document against real database files in temporary folders, through the shared
 * DocFixture or with folders set up by hand. It covers holders and their locks between two
 * computers, the editing of operations field by field, compaction, and what happens when a
 * database cannot be opened. Tests look at three sides of each action: what the document returns,
 * the hints its observers get, and the rows read back from the database. Rows are numbered by
 * record set, and the operations are set 2. An edit stays pending until the call that commits or
 * cancels it.
 */
#include <portfolio/cdoc.h>
#include <portfolio/cesquema.h>
#include <portfolio/crs_campos.h>
#include <portfolio/ficherosresultado.h>

#include "fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <algorithm>
#include <fstream>

namespace pradel {
namespace {

using prueba::DocFixture;

// Records the notices in order. The two lists grow together, one entry per OnUpdate, with an empty
// name when the notice carries no holder. The document is given the object's address, so tests
// take it out again before it goes out of scope.
struct CAvisos : CObservadorDoc {
    void OnUpdate(int hint, const CObjetoAviso& o) override
    {
        hints.push_back(hint);
        nombres.push_back(o.cartera ? o.cartera->Nombre : std::string());
    }
    void AnadiendoFila() override { ++anadiendo; }
    std::vector<int> hints;
    std::vector<std::string> nombres;
    int anadiendo = 0;
};

using CDocTitularesTest = DocFixture;

TEST_F(CDocTitularesTest, NewHolderTakesTheFirstFreeNumber)
{
    // Numbers 1 and 3 are taken, so the first free one is the gap at 2 and not the number after
    // the highest.
    CCartera uno{0, "Nuevo titular 1", {}}, tres{0, "Nuevo titular 3", {}};
    m_doc->GuardaTitular(uno, true);
    m_doc->GuardaTitular(tres, true);
    // The list is loaded before the observer is added, so the only hint recorded is the one of the
    // new holder.
    m_doc->CargaTitulares(true);
    CAvisos avisos;
    m_doc->AnadeObservador(&avisos);

    EXPECT_EQ(m_doc->NuevoTitular(), "Nuevo titular 2");

    EXPECT_EQ(avisos.hints, std::vector<int>{-1});
    EXPECT_EQ(avisos.nombres, std::vector<std::string>{"Nuevo titular 2"});
    // The identifier comes from the database; the holders saved above went in with 0.
    EXPECT_GT(m_doc->Titulares().at("Nuevo titular 2").IdTitular, 0);
    m_doc->QuitaObservador(&avisos);
}

TEST_F(CDocTitularesTest, NewHolderSkipsNamesAddedElsewhere)
{
    // The row goes straight into the table, so the document's list in memory does not know the
    // name. NuevoTitular must find it taken all the same, and afterwards the list holds both
    // holders.
    m_doc->BaseCarteras()->ejecuta("INSERT INTO \"Titulares\" (\"Nombre\") VALUES ('Nuevo titular 1')");

    EXPECT_EQ(m_doc->NuevoTitular(), "Nuevo titular 2");
    EXPECT_TRUE(m_doc->ExisteTitular("Nuevo titular 1"));
    EXPECT_EQ(m_doc->Titulares().size(), 2u);
}

TEST_F(CDocTitularesTest, NewHolderNamesFollowTheLanguage)
{
    m_doc->PonFormatoNuevoTitular("Nou titular %d");
    EXPECT_EQ(m_doc->NuevoTitular(), "Nou titular 1");
    // A format without %d gets the number after a blank, so two calls still give two different
    // names.
    m_doc->PonFormatoNuevoTitular("Titular");
    EXPECT_EQ(m_doc->NuevoTitular(), "Titular 1");
    EXPECT_EQ(m_doc->NuevoTitular(), "Titular 2");
}

TEST_F(CDocTitularesTest, SelectsRenamesAndReportsTheTitle)
{
    CAvisos avisos;
    m_doc->AnadeObservador(&avisos);
    Titular("ANA");
    EXPECT_EQ(m_doc->Titulo(), "ANA");

    // Renaming a holder that does not exist changes nothing. Renaming the current one moves the
    // selection to the new name.
    EXPECT_FALSE(m_doc->CambiaNombreTitular("NADIE", "OTRO"));
    EXPECT_TRUE(m_doc->CambiaNombreTitular("ANA", "ANA MARIA"));
    EXPECT_EQ(m_doc->DameTitularActual(), "ANA MARIA");
    // Selecting a name that is not there leaves no holder current, and the title says so.
    m_doc->SeleccionaTitular("FALTA", true);
    EXPECT_EQ(m_doc->Titulo(), "Sin titular");
    m_doc->SeleccionaTitular("", true);

    // Reloading with no holder current also says so (-4).
    EXPECT_EQ(avisos.hints, (std::vector<int>{-4, -3, -3, -4}));
    m_doc->QuitaObservador(&avisos);
}

TEST_F(CDocTitularesTest, HolderNamesWithQuotesReachTheDatabaseIntact)
{
    Titular("O'NEIL \"X\"");

    // The list is read again from the database, so the checks see the name as it was stored and
    // not the one kept in memory.
    m_doc->CargaTitulares(true);

    EXPECT_TRUE(m_doc->Titulares().count("O'NEIL \"X\""));
    EXPECT_TRUE(m_doc->ExisteTitular("O'NEIL \"X\""));
}

// A second copy of the program on another computer, over the same CARTERAS.MDB.
class CDocDosEquiposTest : public DocFixture {
protected:
    // The base SetUp comes first because it prepares m_config and the document. The second
    // document copies that configuration and changes only the computer's name, so both work on the
    // same files and the locks can tell them apart.
    void SetUp() override
    {
        DocFixture::SetUp();
        Titular("ANA");
        CConfiguracion otra = m_config;
        otra.nombreEquipo = "EQUIPO2";
        m_otro = std::make_unique<CDoc>(otra, m_serviciosOtro);
        ASSERT_TRUE(m_otro->OnNewDocument());
        // The second document loads its list after ANA was created, so it knows her.
        m_otro->CargaTitulares(true);
    }
    // Declared before m_otro so that it is destroyed after it: the document is built on these
    // services.
    prueba::CServiciosGrabados m_serviciosOtro;
    std::unique_ptr<CDoc> m_otro;
};

TEST_F(CDocDosEquiposTest, HolderLockedElsewhereCannotBeTaken)
{
    ASSERT_EQ(m_doc->BloqueaTitular("ANA"), 1);

    // Taking a lock one already has succeeds again.
    EXPECT_EQ(m_doc->BloqueaTitular("ANA"), 1);
    EXPECT_EQ(m_otro->BloqueaTitular("ANA"), 0);
    EXPECT_EQ(m_otro->BloqueadoPorOtro("ANA"), 1);
    EXPECT_EQ(m_doc->BloqueadoPorOtro("ANA"), 0);
    // Unlocking from the computer that does not hold the lock returns 1 but releases nothing, as
    // the next attempt shows. Only the holder's own call frees it.
    EXPECT_EQ(m_otro->DesbloqueaTitular("ANA"), 1);
    EXPECT_EQ(m_otro->BloqueaTitular("ANA"), 0);
    EXPECT_EQ(m_doc->DesbloqueaTitular("ANA"), 1);
    EXPECT_EQ(m_otro->BloqueaTitular("ANA"), 1);
    // An unknown holder cannot be locked, while unlocking the title shown for no holder counts as
    // done.
    EXPECT_EQ(m_doc->BloqueaTitular("FALTA"), 0);
    EXPECT_EQ(m_doc->DesbloqueaTitular("Sin titular"), 1);
}

TEST_F(CDocDosEquiposTest, DeletingAHolderTakesItsOperationsUnlessLockedElsewhere)
{
    int64_t compra = Operacion("10/01/1999", "AD", 60, 6000);
    // The lock belongs to the other computer, so the deletion must fail and leave ANA in the list.
    ASSERT_EQ(m_otro->BloqueaTitular("ANA"), 1);

    EXPECT_FALSE(m_doc->BorraTitular("ANA"));
    EXPECT_TRUE(m_doc->Titulares().count("ANA"));

    ASSERT_EQ(m_otro->DesbloqueaTitular("ANA"), 1);
    CAvisos avisos;
    m_doc->AnadeObservador(&avisos);
    EXPECT_TRUE(m_doc->BorraTitular("ANA"));
    EXPECT_EQ(avisos.hints, std::vector<int>{-5});
    // The operation is looked up by its own identifier, which shows that it was deleted along with
    // its holder.
    db::Sentencia s(*m_doc->BaseCarteras(), "SELECT count(*) FROM \"Operaciones\" WHERE \"LOCALIZADOR\" = ?");
    s.liga(1, compra);
    ASSERT_TRUE(s.paso());
    EXPECT_EQ(s.entero(0), 0);
    m_doc->QuitaObservador(&avisos);
}

using CDocEdicionTest = DocFixture;

TEST_F(CDocEdicionTest, AddsARowFieldByFieldAndCommitsIt)
{
    Titular();
    CAvisos avisos;
    m_doc->AnadeObservador(&avisos);
    ASSERT_TRUE(m_doc->OrdenaOperaciones(2, "Descripcion, Fecha, Operacion, LOCALIZADOR"));
    EXPECT_EQ(m_doc->NumeroRegistros(2), 0);
    // With no mark there is no current row, so the edits that follow build a new one.
    m_doc->VeAMarca(2, std::nullopt, false);

    // The second argument is the field and the last one the action: 0 writes a field, 1 commits
    // the row and 2 cancels it.
    EXPECT_TRUE(m_doc->EditaOperacion(2, 2, "L'OREAL", 0));
    EXPECT_TRUE(m_doc->EditaOperacion(2, 3, "AD", 0));
    EXPECT_TRUE(m_doc->EditaOperacion(2, 4, "10/01/1999", 0));
    EXPECT_TRUE(m_doc->EditaOperacion(2, 5, "60", 0));
    EXPECT_TRUE(m_doc->EditaOperacion(2, 6, "6000", 0));
    EXPECT_TRUE(m_doc->EstaEditando(2));
    // The commit takes no field or text. The five notices counted below are one for each field
    // written, none for this call.
    EXPECT_TRUE(m_doc->EditaOperacion(2, 0, "", 1));

    EXPECT_FALSE(m_doc->EstaEditando(2));
    EXPECT_EQ(avisos.anadiendo, 5);
    // The set is ordered again so that it is read anew with the stored row in it.
    ASSERT_TRUE(m_doc->OrdenaOperaciones(2, "Descripcion"));
    ASSERT_EQ(m_doc->NumeroRegistros(2), 1);
    COperacion op;
    m_doc->LeeOperacion(m_doc->DameMarca(2), op);
    EXPECT_EQ(op.Descripcion, "L'OREAL");
    EXPECT_EQ(op.Fecha, "10/01/1999");
    // None of the edits wrote the holder; the document filled it in from the current one.
    EXPECT_EQ(op.IdTitular, m_doc->DameIdTitularActual());
    std::string texto;
    EXPECT_TRUE(m_doc->DameTextoCampo(2, 4, texto));
    EXPECT_EQ(texto, "10/01/1999");
    EXPECT_TRUE(m_doc->DameTextoCampo(2, 6, texto));
    EXPECT_EQ(texto, "6000");
    m_doc->QuitaObservador(&avisos);
}

TEST_F(CDocEdicionTest, DescriptionsSortWithEnieAsALetterOfItsOwn)
{
    Titular();
    const std::string enie = cp1252::desdeUtf8("ÑANDU");
    // Case does not count, so nuez goes before NZ by its second letter. ÑANDU follows every N and
    // precedes OLIVA.
    for (const std::string& d : {std::string("OLIVA"), enie, std::string("nuez"), std::string("NZ")})
        Operacion("10/01/1999", "AD", 1, 100, d);

    ASSERT_TRUE(m_doc->OrdenaOperaciones(2, "descripcion"));

    std::vector<std::string> orden;
    COperacionRS& rs = *m_doc->Operaciones();
    for (rs.MuevePrimero(); !rs.EsEOF(); rs.MueveSiguiente())
        orden.push_back(rs.LeeCampo(std::string("Descripcion")).ComoCadena());
    EXPECT_EQ(orden, (std::vector<std::string>{"nuez", "NZ", enie, "OLIVA"}));
}

TEST_F(CDocEdicionTest, CancelKeepsTheStoredRow)
{
    Titular();
    Operacion("10/01/1999", "AD", 60, 6000);
    ASSERT_TRUE(m_doc->OrdenaOperaciones(2, "Fecha"));

    EXPECT_TRUE(m_doc->EditaOperacion(2, 5, "99", 0));
    std::string texto;
    // While the edit is pending the field reads as the new value, though the stored row still has
    // 60.
    m_doc->DameTextoCampo(2, 5, texto);
    EXPECT_EQ(texto, "99");
    EXPECT_TRUE(m_doc->EditaOperacion(2, 0, "", 2));

    m_doc->DameTextoCampo(2, 5, texto);
    EXPECT_EQ(texto, "60");
    EXPECT_FALSE(m_doc->EstaEditando(2));
    // An action other than those known is refused.
    EXPECT_FALSE(m_doc->EditaOperacion(2, 0, "", 7));
}

// Grouped reads serve the rows from one read; a row written through the set meanwhile reads as
// written, and is stored.
TEST_F(CDocEdicionTest, GroupedReadsGiveTheStoredValuesAndWhatTheSetWrites)
{
    Titular();
    const int64_t banco = Operacion("10/01/1999", "AD", 60, 6000, "BANCO");
    Operacion("10/02/1999", "AD", 70, 7000, "ACERAS");
    // Reads the amount, field 6, of whatever row is current, so each check depends on the move
    // made before it.
    auto importe = [&] {
        std::string texto;
        m_doc->DameTextoCampo(2, 6, texto);
        return texto;
    };
    {
        // Reads are grouped for as long as this object lives; the block ends it before the stored
        // row is checked.
        CDoc::LecturaAgrupada lectura(*m_doc);
        ASSERT_TRUE(m_doc->OrdenaOperaciones(2, "Descripcion"));
        // Ordered by description, ACERAS comes first. Its mark allows going back to it after the
        // edit.
        const auto aceras = m_doc->DameMarca(2);
        EXPECT_EQ(importe(), "7000");
        ASSERT_TRUE(m_doc->SiguienteRegistro(2));
        EXPECT_EQ(importe(), "6000");

        // The edit is on BANCO, whose row was already read in this group.
        ASSERT_TRUE(m_doc->EditaOperacion(2, 6, "6500", 0));
        ASSERT_TRUE(m_doc->EditaOperacion(2, 0, "", 1));
        // Going away and coming back makes the document find the row again. It must then give 6500
        // and not the 6000 it read first.
        m_doc->VeAMarca(2, aceras, true);
        EXPECT_EQ(importe(), "7000");
        ASSERT_TRUE(m_doc->SiguienteRegistro(2));
        EXPECT_EQ(importe(), "6500");
    }
    // A connection of its own sees only what reached the file, not what the document keeps in
    // memory.
    auto otra = CEsquema::Abre(m_config.dirBDRed + "CARTERAS.MDB", false);
    db::Sentencia s(*otra, "SELECT \"importe\" FROM \"Operaciones\" WHERE \"LOCALIZADOR\" = ?");
    s.liga(1, banco);
    ASSERT_TRUE(s.paso());
    EXPECT_EQ(s.real(0), 6500);
}

TEST_F(CDocEdicionTest, EditsStayInMemoryUntilTheCommit)
{
    Titular();
    int64_t compra = Operacion("10/01/1999", "AD", 60, 6000);
    ASSERT_TRUE(m_doc->OrdenaOperaciones(2, "Fecha"));
    // Written but not committed, so the edit is still pending during the update from the other
    // connection.
    ASSERT_TRUE(m_doc->EditaOperacion(2, 6, "7000", 0));

    // Another connection can write while the row is being edited.
    auto otra = CEsquema::Abre(m_config.dirBDRed + "CARTERAS.MDB", false);
    // This would be locked out if the pending edit kept a write transaction open.
    otra->ejecuta("UPDATE \"Titulares\" SET \"Por\" = 'X'");
    EXPECT_EQ(EstadoDe(compra).valor, 0);

    ASSERT_TRUE(m_doc->EditaOperacion(2, 0, "", 1));
    db::Sentencia s(*otra, "SELECT \"importe\" FROM \"Operaciones\" WHERE \"LOCALIZADOR\" = ?");
    s.liga(1, compra);
    ASSERT_TRUE(s.paso());
    EXPECT_EQ(s.real(0), 7000);
}

TEST_F(CDocEdicionTest, ValidationShowsTheBuiltKey)
{
    Titular();
    ASSERT_TRUE(m_doc->OrdenaOperaciones(2, "Fecha"));

    EXPECT_TRUE(m_doc->ValidaCampo(2, 3, "AD"));
    EXPECT_FALSE(m_doc->ValidaCampo(2, 3, "ZZ"));
    EXPECT_FALSE(m_doc->ValidaCampo(2, 4, "31/02/2001"));
    EXPECT_FALSE(m_doc->ValidaCampo(2, 2, ""));
    EXPECT_FALSE(m_doc->ValidaCampo(2, 2, "DEMASIADO LARGA PARA EL CAMPO"));
    EXPECT_TRUE(m_doc->ValidaCampo(2, 2, "L'OREAL"));
    EXPECT_FALSE(m_doc->ValidaCampo(2, 99, "x"));

    // One key for each of the first four failures, in order; valid values add none. The first
    // digit is the record set and the next two the field, as in "20401 " for the date in field 4.
    // The unknown field 99 fails without showing any key.
    EXPECT_EQ(m_servicios.claves, (std::vector<std::string>{"20301C", "20401 ", "20203 ", "20201 "}));
}

TEST_F(CDocEdicionTest, GridFieldsFollowTheDefinitions)
{
    std::vector<int> columnas;
    // The order matters too: the definitions are visited by their column in the grid.
    m_doc->RecorreCamposGrid(2, [&](const CDefinicionCampo& d) { columnas.push_back(d.NUMCAMPGRID); });
    EXPECT_EQ(columnas, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(CDocEdicionTest, DeletingAnOperationRerunsTheGains)
{
    Titular();
    Operacion("10/01/1999", "AD", 60, 6000);
    // The sale of 100 exceeds the 60 bought, so the calculation fails until this row is gone.
    int64_t venta = Operacion("15/06/2000", "TR", 100, 12000);
    ASSERT_TRUE(m_doc->OrdenaOperaciones(2, "Fecha, LOCALIZADOR"));
    EXPECT_FALSE(m_doc->CalculaGanancias());
    EXPECT_TRUE(m_doc->AvisaResultados());
    CAvisos avisos;
    m_doc->AnadeObservador(&avisos);

    // BorraOperacion works on the current row, so the set has to be placed on the sale first. The
    // row's identifier serves as its mark.
    ASSERT_TRUE(m_doc->VeAMarca(2, venta, true));
    m_doc->BorraOperacion();

    EXPECT_EQ(avisos.hints, (std::vector<int>{-6, -8}));
    EXPECT_FALSE(m_doc->Inconsistente());
    m_doc->QuitaObservador(&avisos);
}

TEST_F(CDocEdicionTest, LanguageChangeReloadsTheDefinitions)
{
    CAvisos avisos;
    m_doc->AnadeObservador(&avisos);

    m_doc->AplicaIdioma('c', "Sense titular");

    std::string titulo;
    m_doc->RecorreCamposGrid(2, [&](const CDefinicionCampo& d) {
        // Field 4 is the date, and its short heading shows which language the definitions were
        // loaded in.
        if (d.NUMCAMPO == 4)
            titulo = d.DESCCORTA;
    });
    EXPECT_EQ(titulo, "DATA");
    EXPECT_EQ(m_doc->Titulo(), "Sense titular");
    // Only the last hint is checked, so others may come before it.
    EXPECT_EQ(avisos.hints.back(), -11);
    EXPECT_EQ(m_doc->Configuracion().idioma, 'c');
    m_doc->QuitaObservador(&avisos);
}

using CDocCompactacionTest = DocFixture;

TEST_F(CDocCompactacionTest, ReplacesBothFilesAndReopens)
{
    Titular("ANA");
    Operacion("10/01/1999", "AD", 60, 6000);

    // The file in place keeps the original's permissions, whoever shared it.
    ASSERT_EQ(::chmod((m_config.dirBDRed + "CARTERAS.MDB").c_str(), 0640), 0);

    EXPECT_TRUE(m_doc->CompactDatabases());

    EXPECT_TRUE(m_doc->Titulares().count("ANA"));
    EXPECT_NE(m_doc->BaseCarteras(), nullptr);
    struct stat st;
    // The file compaction works in must be gone, since it took the place of the original.
    EXPECT_NE(::stat((m_config.dirBDRed + "TEMP_DATOS.Mdb").c_str(), &st), 0);
    ASSERT_EQ(::stat((m_config.dirBDRed + "CARTERAS.MDB").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // Success is also reported, with a single message.
    ASSERT_EQ(m_servicios.mensajes.size(), 1u);
}

TEST_F(CDocCompactacionTest, AFailedReferenceLeavesTheHoldersFileUntouched)
{
    Titular("ANA");
    struct stat antes;
    ASSERT_EQ(::stat((m_config.dirBDRed + "CARTERAS.MDB").c_str(), &antes), 0);
    // The connections are closed first, so the reference file can be overwritten with none of them
    // open on it.
    m_doc->CierraBasesDatos();
    {
        // Text in place of the reference database makes its compaction fail. The holders' file
        // must then keep both its size and its modification time.
        std::ofstream f(m_config.dirBase + "VPRADEL.MDB", std::ios::trunc);
        f << "not a database file at all, just text that is long enough to fail";
    }

    EXPECT_FALSE(m_doc->CompactDatabases());

    struct stat despues;
    ASSERT_EQ(::stat((m_config.dirBDRed + "CARTERAS.MDB").c_str(), &despues), 0);
    EXPECT_EQ(antes.st_mtime, despues.st_mtime);
    EXPECT_EQ(antes.st_size, despues.st_size);
    EXPECT_FALSE(m_servicios.mensajes.empty());
}

// The names in a folder, to tell that nothing was created in it.
std::vector<std::string> Contenido(const std::string& carpeta)
{
    std::vector<std::string> nombres;
    // With an error code a folder that cannot be read gives an empty list and no exception. The
    // names are sorted because the system lists them in no fixed order.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(carpeta, ec))
        nombres.push_back(e.path().filename().string());
    std::sort(nombres.begin(), nombres.end());
    return nombres;
}

TEST(CDocAperturaTest, AHoldersFileThatIsNotThereEmptyOrOfAnotherKindIsRefusedAndNothingIsMade)
{
    enum Falta { FICHERO, CARPETA, VACIO, OTRA_BASE };
    // The texts are Windows-1252 bytes. One literal is cut after \xED because the letter a that
    // follows would be read as another hexadecimal digit.
    const struct {
        Falta falta;
        const char* texto;  // the message with %1 the file and %2 its folder
    } casos[] = {
        {FICHERO, "No se encuentra la base de datos de titulares %1."},
        {CARPETA, "No se encuentra la carpeta %2 de la base de datos de titulares %1."},
        {VACIO,
         "La base de datos de titulares %1 est\xE1 vac\xED"
         "a (0 bytes)."},
        {OTRA_BASE,
         "El fichero %1 no es una base de datos de titulares de este programa (no tiene la tabla "
         "Titulares). El programa no lo ha modificado."},
    };
    for (const auto& caso : casos) {
        prueba::CCarpetaTemporal carpeta;
        // The reference database is in place in all four cases, so the holders' file is the one
        // thing that can make the opening fail.
        std::filesystem::copy_file(prueba::RutaVpradelConstruida() + "VPRADEL.MDB", carpeta.Ruta() + "VPRADEL.MDB");
        CConfiguracion c;
        c.dirBDLocal = c.dirBase = carpeta.Ruta();
        // For CARPETA the path names a subfolder that is never created.
        c.dirBDRed = caso.falta == CARPETA ? carpeta.Ruta() + "red/" : carpeta.Ruta();
        const std::string ruta = c.dirBDRed + "CARTERAS.MDB";
        if (caso.falta == VACIO)
            std::ofstream(ruta).close();
        if (caso.falta == OTRA_BASE)
            CEsquema::Abre(ruta, true)->ejecuta("CREATE TABLE Otra (x INTEGER)");
        const std::vector<std::string> antes = Contenido(carpeta.Ruta());
        // Without a file there is no size to ask for: file_size would throw.
        const auto tamano = caso.falta == FICHERO || caso.falta == CARPETA ? 0 : std::filesystem::file_size(ruta);
        prueba::CServiciosGrabados servicios;
        CDoc doc(c, servicios);

        EXPECT_FALSE(doc.OnNewDocument()) << caso.texto;

        std::string esperado = caso.texto;
        esperado.replace(esperado.find("%1"), 2, ruta);
        if (const auto p = esperado.find("%2"); p != std::string::npos)
            esperado.replace(p, 2, c.dirBDRed);
        EXPECT_EQ(servicios.mensajes, std::vector<std::string>{esperado});
        EXPECT_EQ(doc.BaseCarteras(), nullptr);
        // A refused opening must not leave a new database, folder or side file behind.
        EXPECT_EQ(Contenido(carpeta.Ruta()), antes) << caso.texto;
        if (caso.falta == VACIO || caso.falta == OTRA_BASE) {
            EXPECT_EQ(std::filesystem::file_size(ruta), tamano) << caso.texto;
        }
    }
}

TEST(CDocAperturaTest, TheRefusalSaysWhatTheInterfaceGivesWithTheFileAndItsFolder)
{
    prueba::CCarpetaTemporal carpeta;
    prueba::CServiciosGrabados servicios;
    CConfiguracion c;
    c.dirBDRed = c.dirBDLocal = c.dirBase = carpeta.Ruta();
    CDoc doc(c, servicios);
    // The folder is empty, so this is the text to appear. It has %2 twice, and both must be
    // replaced.
    doc.PonTextoFaltaCarteras(CDoc::FaltaCarteras::Fichero, "Falta %1; mire en %2 o en %2.");

    EXPECT_FALSE(doc.OnNewDocument());

    EXPECT_EQ(servicios.mensajes, std::vector<std::string>{"Falta " + carpeta.Ruta() + "CARTERAS.MDB; mire en " +
                                                           carpeta.Ruta() + " o en " + carpeta.Ruta() + "."});
}

TEST(CDocAperturaTest, CompactsInAFolderWhoseNameIsNotAscii)
{
    prueba::CCarpetaTemporal raiz;
    // Accented letters in the folder's name go through every path that compaction builds, the
    // temporary file's included.
    const std::string carpeta = raiz.Ruta() + "Reorganización año/";
    std::filesystem::create_directory(carpeta);
    std::filesystem::copy_file(prueba::RutaVpradelConstruida() + "VPRADEL.MDB", carpeta + "VPRADEL.MDB");
    std::filesystem::copy_file(prueba::RutaVpradelConstruida() + "CARTERAS.MDB", carpeta + "CARTERAS.MDB");
    prueba::CServiciosGrabados servicios;
    CConfiguracion c;
    c.dirBDRed = c.dirBDLocal = c.dirBase = carpeta;
    CDoc doc(c, servicios);
    ASSERT_TRUE(doc.OnNewDocument());

    EXPECT_TRUE(doc.CompactDatabases());

    EXPECT_EQ(servicios.mensajes.size(), 1u);
    EXPECT_NE(doc.BaseCarteras(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(carpeta + "TEMP_DATOS.Mdb"));
}

TEST(CDocAperturaTest, MissingReferenceDatabaseFailsWithAMessage)
{
    prueba::CCarpetaTemporal carpeta;
    prueba::CServiciosGrabados servicios;
    // Only the holders' file is copied, so the opening gets past it and fails on the reference
    // one, whose full path the message must give.
    std::filesystem::copy_file(prueba::RutaVpradelConstruida() + "CARTERAS.MDB", carpeta.Ruta() + "CARTERAS.MDB");
    CConfiguracion c;
    c.dirBDRed = c.dirBDLocal = c.dirBase = carpeta.Ruta();
    CDoc doc(c, servicios);

    EXPECT_FALSE(doc.OnNewDocument());

    ASSERT_EQ(servicios.mensajes.size(), 1u);
    EXPECT_NE(servicios.mensajes[0].find(carpeta.Ruta() + "VPRADEL.MDB"), std::string::npos) << servicios.mensajes[0];
}

// The document's reference connection is DirBDLocal's copy; DirBase's is the one Reorganizar
// Datos compacts.
TEST(CDocAperturaTest, TheReferenceDatabaseOpensFromTheLocalFolder)
{
    // The reference file is put in one of two folders. In the local one the document opens; in the
    // base folder alone it is refused, with no falling back, and the message names the local path.
    for (const bool enLocal : {true, false}) {
        SCOPED_TRACE(enLocal ? "in DirBDLocal" : "in DirBase only");
        prueba::CCarpetaTemporal red, local, base;
        prueba::CServiciosGrabados servicios;
        std::filesystem::copy_file(prueba::RutaVpradelConstruida() + "CARTERAS.MDB", red.Ruta() + "CARTERAS.MDB");
        std::filesystem::copy_file(prueba::RutaVpradelConstruida() + "VPRADEL.MDB",
                                   (enLocal ? local : base).Ruta() + "VPRADEL.MDB");
        CConfiguracion c;
        c.dirBDRed = red.Ruta();
        c.dirBDLocal = local.Ruta();
        c.dirBase = base.Ruta();
        CDoc doc(c, servicios);

        EXPECT_EQ(doc.OnNewDocument(), enLocal);

        if (!enLocal) {
            ASSERT_EQ(servicios.mensajes.size(), 1u);
            EXPECT_NE(servicios.mensajes[0].find(local.Ruta() + "VPRADEL.MDB"), std::string::npos)
                << servicios.mensajes[0];
        }
    }
}

}  // namespace
}  // namespace pradel
