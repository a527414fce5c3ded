/*
 * Checks how copies of the program share holders through one database. A holder in use is marked
 * twice: by a lock that lasts as long as the copy holding it, and by the Bloqueado and Por
 * columns, which outlive a crash. The lock decides and the columns only tell who wrote them. Other
 * copies run in child processes that can be ended or killed, and the tests then look at both the
 * answers of the document and the stored row.
 */
#include <portfolio/usotitulares.h>

#include <tests/common/procesoqueretiene.h>
#include "fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace pradel {
namespace {

using prueba::DocFixture;

// Several copies of the program over one CARTERAS.MDB; the other copy runs in a process of its own.
class UsoTitularesTest : public DocFixture {
protected:
    // The base fixture comes first because it provides m_doc. The holders are saved before the
    // list is loaded, so that the document knows them.
    void SetUp() override
    {
        DocFixture::SetUp();
        for (const char* n : {"ANA", "BEA", "CARLOS", "DORA"}) {
            CCartera c;
            c.Nombre = n;
            m_doc->GuardaTitular(c, true);
        }
        m_doc->CargaTitulares(true);
    }

    // A copy named `equipo` that locks `nombre` and keeps it until told to end.
    std::unique_ptr<ProcesoQueRetiene> OtraCopia(const std::string& equipo, const std::string& nombre)
    {
        // The configuration and the name are captured by value, since the function runs in another
        // process. Its result, true when the holder was locked, is what the tests wait for through
        // activo().
        CConfiguracion c = m_config;
        c.nombreEquipo = equipo;
        return std::make_unique<ProcesoQueRetiene>([c, nombre] {
            prueba::CServiciosGrabados s;
            auto* doc = new CDoc(c, s);  // kept until the child ends
            doc->OnNewDocument();
            doc->CargaTitulares(true);
            return doc->BloqueaTitular(nombre) == 1;
        });
    }

    // Writes the flag alone and takes no lock, which is the state a copy leaves when it ends
    // without unlocking.
    void Marca(const std::string& nombre, bool bloqueado, const std::string& por)
    {
        db::Sentencia s(*m_doc->BaseCarteras(),
                        "UPDATE \"Titulares\" SET \"Bloqueado\" = ?, \"Por\" = ? WHERE \"Nombre\" = ?");
        s.liga(1, std::int64_t{bloqueado ? 1 : 0});
        CRecordset::LigaTexto(s, 2, por);
        CRecordset::LigaTexto(s, 3, nombre);
        s.ejecuta();
    }

    // Gives "-" when the flag is off, whatever name the Por column still holds.
    std::string Por(const std::string& nombre)
    {
        db::Sentencia s(*m_doc->BaseCarteras(),
                        "SELECT \"Bloqueado\", \"Por\" FROM \"Titulares\" WHERE \"Nombre\" = ?");
        CRecordset::LigaTexto(s, 1, nombre);
        EXPECT_TRUE(s.paso());
        return s.entero(0) ? s.texto(1) : std::string("-");
    }

    std::string Carteras() const { return m_config.dirBDRed + "CARTERAS.MDB"; }
};

// Two flags go, BEA and DORA, as no running process stands behind them. ANA and CARLOS stay
// because their processes are alive, so the computer name plays no part in the choice.
TEST_F(UsoTitularesTest, StartUpClearsEveryFlagNoRunningCopyBacksOnAnyComputer)
{
    auto viva = OtraCopia("EQUIPO1", "ANA");  // another copy on this computer, still running
    ASSERT_TRUE(viva->activo());
    Marca("BEA", true, "EQUIPO1");  // left by a copy of this computer that ended
    auto otroEquipo = OtraCopia("EQUIPO2", "CARLOS");
    ASSERT_TRUE(otroEquipo->activo());
    auto caida = OtraCopia("EQUIPO3", "DORA");
    ASSERT_TRUE(caida->activo());
    caida->mata();  // crashed on another computer: its flag stays behind

    EXPECT_EQ(LiberaBloqueosAntiguos(Carteras()), 2);

    struct Caso {
        const char* nombre;
        const char* por;
    };
    for (const Caso& c : {Caso{"ANA", "EQUIPO1"}, Caso{"BEA", "-"}, Caso{"CARLOS", "EQUIPO2"}, Caso{"DORA", "-"}})
        EXPECT_EQ(Por(c.nombre), c.por) << c.nombre;
}

// BloqueaTitular gives 1 when the holder is now locked by the caller and 0 when it is refused.
// After the kill the row still names EQUIPO2, yet the holder can be taken and the name is
// overwritten.
TEST_F(UsoTitularesTest, AKilledHolderOnAnotherComputerLeavesNoLockBehind)
{
    auto otra = OtraCopia("EQUIPO2", "ANA");
    ASSERT_TRUE(otra->activo());
    ASSERT_EQ(m_doc->BloqueadoPorOtro("ANA"), 1);
    ASSERT_EQ(m_doc->BloqueaTitular("ANA"), 0);

    otra->mata();

    EXPECT_EQ(Por("ANA"), "EQUIPO2");  // the flag it wrote stays, and means nothing now
    EXPECT_EQ(m_doc->BloqueadoPorOtro("ANA"), 0);
    EXPECT_EQ(m_doc->BloqueaTitular("ANA"), 1);
    EXPECT_EQ(Por("ANA"), "EQUIPO1");
}

TEST_F(UsoTitularesTest, AFlagWithoutItsLockNeitherBlocksNorIsClearedByAnotherComputersUnlock)
{
    Marca("ANA", true, "EQUIPO9");  // from an older file, or a copy long gone

    EXPECT_EQ(m_doc->BloqueadoPorOtro("ANA"), 0);
    EXPECT_EQ(m_doc->BloqueaTitular("ANA"), 1);
    EXPECT_EQ(Por("ANA"), "EQUIPO1");

    // Another copy's unlock of a holder it does not have leaves this copy's lock and flag.
    CConfiguracion c = m_config;
    c.nombreEquipo = "EQUIPO1";
    prueba::CServiciosGrabados s;
    // This second document lives in the same process and uses the same computer name, so neither
    // can be what tells the two apart.
    CDoc otro(c, s);
    ASSERT_TRUE(otro.OnNewDocument());
    otro.CargaTitulares(true);
    // Gives 1 although it held nothing; the lock and flag of m_doc must come through unchanged.
    EXPECT_EQ(otro.DesbloqueaTitular("ANA"), 1);
    EXPECT_EQ(Por("ANA"), "EQUIPO1");
    EXPECT_EQ(otro.BloqueadoPorOtro("ANA"), 1);
    EXPECT_EQ(otro.BloqueaTitular("ANA"), 0);
    EXPECT_FALSE(otro.BorraTitular("ANA"));
}

// Compaction must not lose the lock of the copy that asks for it: the child that tries ANA
// afterwards is still turned away.
TEST_F(UsoTitularesTest, CompactionLeavesThisCopysHolderLockedAndIsRefusedWhileAnotherCopyHoldsOne)
{
    ASSERT_EQ(m_doc->BloqueaTitular("ANA"), 1);
    m_doc->SeleccionaTitular("ANA", true);

    EXPECT_TRUE(m_doc->CompactDatabases());
    auto otra = OtraCopia("EQUIPO2", "ANA");
    EXPECT_FALSE(otra->activo());  // still this copy's

    auto conBea = OtraCopia("EQUIPO2", "BEA");
    ASSERT_TRUE(conBea->activo());
    struct stat antes {};
    ASSERT_EQ(::stat(Carteras().c_str(), &antes), 0);
    // Cleared so that the first message below comes from the refused compaction.
    m_servicios.mensajes.clear();

    EXPECT_FALSE(m_doc->CompactDatabases());

    ASSERT_FALSE(m_servicios.mensajes.empty());
    EXPECT_NE(m_servicios.mensajes[0].find("otro programa"), std::string::npos) << m_servicios.mensajes[0];
    struct stat despues {};
    ASSERT_EQ(::stat(Carteras().c_str(), &despues), 0);
    // The same inode means that the file was not replaced by a compacted one.
    EXPECT_EQ(antes.st_ino, despues.st_ino);
    EXPECT_NE(m_doc->BaseCarteras(), nullptr);  // open again
    EXPECT_EQ(m_doc->BloqueadoPorOtro("BEA"), 1);
}

// Both copies carry the name EQUIPO1, so a flag with this computer's own name can still belong to
// somebody else. Once the child ends, m_doc can lock the holder, and its own lock does not count
// as another's.
TEST_F(UsoTitularesTest, AHolderAnotherCopyOfThisComputerHoldsIsLockedForThisOne)
{
    auto otra = OtraCopia("EQUIPO1", "ANA");
    ASSERT_TRUE(otra->activo());

    EXPECT_EQ(m_doc->BloqueadoPorOtro("ANA"), 1);
    EXPECT_EQ(m_doc->BloqueaTitular("ANA"), 0);
    EXPECT_FALSE(m_doc->BorraTitular("ANA"));
    EXPECT_EQ(Por("ANA"), "EQUIPO1");

    otra->termina();
    EXPECT_EQ(m_doc->BloqueadoPorOtro("ANA"), 0);
    EXPECT_EQ(m_doc->BloqueaTitular("ANA"), 1);
    EXPECT_EQ(m_doc->BloqueadoPorOtro("ANA"), 0);
    EXPECT_EQ(m_doc->DesbloqueaTitular("ANA"), 1);
    EXPECT_EQ(Por("ANA"), "-");
}

// A database that is not there counts as having no locks, with no exception.
TEST(UsoTitulares, AMissingDatabaseFreesNothing)
{
    prueba::CCarpetaTemporal carpeta;
    EXPECT_EQ(LiberaBloqueosAntiguos(carpeta.Ruta() + "CARTERAS.MDB"), 0);
    EXPECT_FALSE(CUsoTitulares::EnUso(carpeta.Ruta() + "CARTERAS.MDB", 1));
}

}  // namespace
}  // namespace pradel
