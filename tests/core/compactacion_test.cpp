// Two copies of the program over one DatRed.mdb: one has a declaration open while the other
// compacts the database.
#include "documentosprueba.h"

#include <core/crentadoc.h>
#include <core/mensajesguion.h>

#include <tests/common/procesoqueretiene.h>

#include <sys/stat.h>
#include <fstream>
#include <sstream>

namespace {

namespace DF = DatosFamiliares;

// Where the field written by the other copy lies in the stored block; the test reads it back from
// the same place.
constexpr std::size_t kMarca = DF::Posicion.en(DF::Delegacion);

class AsistenteCompactacionAcepta : public IAsistenteFamiliar {
public:
    // Accepts at once and leaves the data as they are.
    int Ejecuta(const std::string&, DatosAsistenteFamiliar&) override { return 1; }
};

// The inode tells a replaced file from an untouched one under the same name. It is 0 if stat
// fails, since the structure starts zeroed.
ino_t nodo(const std::string& ruta)
{
    struct stat st {};
    ::stat(ruta.c_str(), &st);
    return st.st_ino;
}

// The other copy: opens the declaration (its row lock and its connection stay with it) and, when
// told to end, writes `marca` into it and saves.
class OtraCopia {
public:
    OtraCopia(const std::string& ruta, const std::string& clave, const std::string& marca)
        : m_proceso(
              [this, ruta, clave] {
                  // Opened in the callback and not in the constructor, so that the connection and
                  // the row lock belong to the process being held.
                  if (!m_contexto.baseDatosRed().Abre(ruta, 1, 3, "", ""))
                      return false;
                  m_doc = std::make_unique<CRentaDoc>(m_contexto, &m_entorno, &m_asistente);
                  return m_doc->IniciaDeclaracion(clave, 0, 0) == 1;
              },
              [this, marca] {
                  char campo[DF::AnchoDelegacion];
                  campos::pon(campo, sizeof campo, marca);
                  m_doc->EscribeBloque(kMarca, campo, sizeof campo);
                  m_doc->OnFileSave();
              })
    {}
    ProcesoQueRetiene& proceso() { return m_proceso; }

private:
    CContexto m_contexto;
    EntornoPrueba m_entorno;
    AsistenteCompactacionAcepta m_asistente;
    std::unique_ptr<CRentaDoc> m_doc;
    // Declared last, because its callbacks use the members above: they must exist before it starts
    // and outlive it.
    ProcesoQueRetiene m_proceso;
};

}  // namespace

TEST(CompactacionCompartida, ADeclarationOpenInAnotherCopyRefusesItAndThatCopysSaveLandsInTheFileOthersRead)
{
    BaseTemporal base;
    creaFila(base.red(), "Compartida", 2, std::vector<unsigned char>(BloqueDatos100::kTamanio, 0));
    OtraCopia otra(base.red(), "Compartida", "GUARDADO");
    ASSERT_TRUE(otra.proceso().activo());
    const ino_t antes = nodo(base.red());
    const CRegistro registro(base.ruta("nelvar.log"));
    CBaseDatos red;
    red.PonAvisos(nullptr, &registro);
    ASSERT_EQ(red.Abre(base.red(), 1, 3, "", ""), 1);

    // Compacting puts a new file under the old name. Were it allowed now, the other copy would go
    // on saving into the replaced file and its changes would be lost to everyone else.
    EXPECT_EQ(red.Compacta(""), 0);

    EXPECT_EQ(nodo(base.red()), antes);
    EXPECT_TRUE(red.EstaAbierta());
    std::ifstream f(registro.ruta());
    std::stringstream log;
    log << f.rdbuf();
    EXPECT_NE(log.str().find("otro programa"), std::string::npos) << log.str();

    otra.proceso().termina();  // saves, then ends
    const FilaDatosDec fila = leeFila(base.red(), "Compartida");
    ASSERT_EQ(fila.datos.size(), BloqueDatos100::kTamanio);
    EXPECT_EQ(campos::lee(reinterpret_cast<const char*>(fila.datos.data() + kMarca), DF::AnchoDelegacion), "GUARDADO");

    // With the other copy gone the same call succeeds: the inode changes, while the row keeps its
    // bytes.
    EXPECT_EQ(red.Compacta(""), 1);
    EXPECT_NE(nodo(base.red()), antes);
    EXPECT_EQ(leeFila(base.red(), "Compartida").datos, fila.datos);
}
