/*
 * Exercises CFicheroTransferencia, which carries declarations from one database to another in a
 * single file. Typically a test stores rows in a temporary database, exports them by name, and
 * then compares the bytes of the file or reads it back through a second context. The file has 16
 * bytes of version and count, then a 68-byte header per declaration, followed by a data block for
 * kinds 2 and 3. For an import the index is read first; then the file is opened and its
 * declarations are taken and stored one by one. Failures appear as return values, message keys or
 * notices.
 */
#include "transferenciaprueba.h"

#include <core/ccontexto.h>
#include <core/cficherotransferencia.h>
#include <core/mensajesguion.h>

#include <calc/bloquedatos100.h>
#include <calc/bloquedatos714.h>
#include <tests/common/procesoqueretiene.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

using namespace transferencia;

namespace {

class FicheroTransferenciaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the bodies can count on
        // both databases being open.
        ASSERT_EQ(m_bd.Abre(m_base.red(), 1, 3, "", ""), 1);
        ASSERT_EQ(m_destino.Abre(m_otra.red(), 1, 3, "", ""), 1);
    }

    int exporta(const std::vector<std::string>& nombres)
    {
        // A new object per export, so no names or route carry over. Route, environment and names
        // are set before GrabaFichero uses them.
        CFicheroTransferencia f(m_origen);
        f.PonRuta(m_ruta);
        f.PonEntorno(&m_entorno);
        EXPECT_TRUE(f.PonNombres(nombres));
        return f.GrabaFichero();
    }

    // Reads the index of the file, then stores every declaration of it into the second database.
    int importaTodo()
    {
        CFicheroTransferencia f(m_llegada);
        f.PonRuta(m_ruta);
        f.PonEntorno(&m_entorno);
        // -1 keeps an index that could not be read apart from a file from which nothing was
        // stored, which gives 0.
        if (!f.LeeIndice())
            return -1;
        auto archivo = f.AbreLectura();
        int n = 0;
        // LeeSiguiente leaves one declaration in f and ImportaDeclaracion stores that one, so the
        // two calls have to alternate. The sum is the number of rows stored.
        while (f.LeeSiguiente(archivo.get()) == 1)
            n += f.ImportaDeclaracion({});
        return n;
    }

    // The two temporary bases are declared first and so destroyed last, after the contexts whose
    // databases were opened in them.
    BaseTemporal m_base;
    BaseTemporal m_otra;
    // The program that exports and the one that imports, each with its own declarations.
    CContexto m_origen;
    CContexto m_llegada;
    // References into the contexts above, so they have to be declared after them.
    CBaseDatos& m_bd = m_origen.baseDatosRed();
    CBaseDatos& m_destino = m_llegada.baseDatosRed();
    // Shared by export and import, so an empty avisos at the end of a test speaks for both.
    EntornoRegistro m_entorno;
    // BOTON_CANCELAR is the scripted answer. The test with a held row relies on it to give up
    // instead of trying on.
    MensajesGuion m_mensajes{m_origen.mensajes(), BOTON_CANCELAR};
    MensajesGuion m_mensajesLlegada{m_llegada.mensajes(), BOTON_CANCELAR};
    std::string m_ruta = m_base.ruta("decl.ren");
};

}  // namespace

TEST_F(FicheroTransferenciaTest, ExportOfKinds223HasTheLayoutAndImportsByteIdentical)
{
    m_origen.VersionPrograma = "2000.1";
    // The three rows cover the currency values "1", "0" and empty, and the -5 shows that liqui311
    // keeps its sign.
    guarda(m_bd, "Renta uno", 2, "1", 311, bloquePatron(BloqueDatos100::kTamanio, 1));
    guarda(m_bd, "Renta dos", 2, "0", -5, bloquePatron(BloqueDatos100::kTamanio, 2));
    guarda(m_bd, "Patrimonio", 3, "", 7, bloquePatron(BloqueDatos714::kTamanio, 3));

    ASSERT_EQ(exporta({"Renta uno", "Renta dos", "Patrimonio"}), 1);

    const auto bytes = leeArchivo(m_ruta);
    // The start and three headers take 16 + 3 x 68 = 220 bytes. The other 156,520 are two blocks
    // of kind 2 and one of kind 3.
    ASSERT_EQ(bytes.size(), 156740u);
    // The version ends with a zero byte inside a field of 11 bytes, so the count begins at byte
    // 11.
    EXPECT_EQ(std::memcmp(bytes.data(), "2000.1\0", 7), 0);
    // The count is written as digits, a zero byte and blanks up to five bytes.
    const unsigned char cuenta[5] = {'3', 0, ' ', ' ', ' '};
    EXPECT_EQ(std::memcmp(bytes.data() + 11, cuenta, 5), 0);
    CabeceraTransferencia c;
    std::memcpy(c.bytes.data(), bytes.data() + 16, 68);
    EXPECT_EQ(c.clave(), campos::ajusta("Renta uno", 50));
    EXPECT_EQ(c.bytes[52], 2);
    EXPECT_EQ(c.moneda(), 'P');
    EXPECT_EQ(c.liqui311(), 311);
    // The third header lies behind two pairs of header and block.
    std::memcpy(c.bytes.data(), bytes.data() + 16 + 2 * (68 + BloqueDatos100::kTamanio), 68);
    EXPECT_EQ(c.tipo(), 3);
    // This row was stored with an empty currency. It is written as 'E' and comes back from the
    // import as "0".
    EXPECT_EQ(c.moneda(), 'E');
    EXPECT_TRUE(m_entorno.avisos.empty());

    ASSERT_EQ(importaTodo(), 3);
    const struct {
        const char* clave;
        int tipo;
        const char* moneda;
        int liqui311;
        int semilla;
    } esperadas[] = {{"Renta uno", 2, "1", 311, 1}, {"Renta dos", 2, "0", -5, 2}, {"Patrimonio", 3, "0", 7, 3}};
    for (const auto& e : esperadas) {
        SCOPED_TRACE(e.clave);
        const Fila f = lee(m_destino, e.clave);
        ASSERT_TRUE(f.existe);
        EXPECT_EQ(f.tipo, e.tipo);
        EXPECT_EQ(f.moneda, e.moneda);
        EXPECT_EQ(f.liqui311, e.liqui311);
        EXPECT_EQ(f.datos, bloquePatron(tamanioDeTipo(e.tipo), e.semilla));
    }
}

TEST_F(FicheroTransferenciaTest, KindZeroTravelsAsAHeaderAloneAndStoresNoData)
{
    guarda(m_bd, "Sin terminar", 0, "0", 0, {});

    ASSERT_EQ(exporta({"Sin terminar"}), 1);

    const auto bytes = leeArchivo(m_ruta);
    ASSERT_EQ(bytes.size(), 16u + 68u);
    // No version was set in the context here, so the field holds 11 blanks.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), 11), std::string(11, ' '));
    ASSERT_EQ(importaTodo(), 1);
    const Fila f = lee(m_destino, "Sin terminar");
    ASSERT_TRUE(f.existe);
    EXPECT_EQ(f.tipo, 0);
    EXPECT_TRUE(f.datos.empty());
}

// A "390" (kind 4) travels as a header alone among declarations with blocks: exported, listed
// and imported in its place, its row stored with kind 4 and no block, also over a stored one.
TEST_F(FicheroTransferenciaTest, AKind4DeclarationTravelsAsAHeaderAloneAmongTheOthers)
{
    guarda(m_bd, "Renta", 2, "1", 11, bloquePatron(BloqueDatos100::kTamanio, 1));
    guarda(m_bd, "Modelo 390", 4, "0", 44, {});
    guarda(m_bd, "Patrimonio", 3, "0", 33, bloquePatron(BloqueDatos714::kTamanio, 3));
    // The target already holds this key with kind 2 and a block. The import has to change the kind
    // and drop the block.
    guarda(m_destino, "Modelo 390", 2, "1", 0, bloquePatron(BloqueDatos100::kTamanio, 9));

    ASSERT_EQ(exporta({"Renta", "Modelo 390", "Patrimonio"}), 1);

    EXPECT_TRUE(m_mensajes.claves().empty());
    const auto bytes = leeArchivo(m_ruta);
    ASSERT_EQ(bytes.size(), 16u + 3u * 68u + BloqueDatos100::kTamanio + BloqueDatos714::kTamanio);
    CabeceraTransferencia c;
    std::memcpy(c.bytes.data(), bytes.data() + 16 + 68 + BloqueDatos100::kTamanio, 68);
    EXPECT_EQ(c.clave(), campos::ajusta("Modelo 390", 50));
    EXPECT_EQ(c.tipo(), 4);
    EXPECT_EQ(c.liqui311(), 44);
    // Kind 4 brings no block, so the next header starts just 68 bytes after the one before.
    std::memcpy(c.bytes.data(), bytes.data() + 16 + 2 * 68 + BloqueDatos100::kTamanio, 68);
    EXPECT_EQ(c.clave(), campos::ajusta("Patrimonio", 50));

    CFicheroTransferencia indice(m_llegada);
    indice.PonRuta(m_ruta);
    ASSERT_EQ(indice.LeeIndice(), 1);
    ASSERT_EQ(indice.cuenta(), 3);
    EXPECT_EQ(indice.nombres()[1].nombre, campos::ajusta("Modelo 390", 50));
    EXPECT_EQ(indice.nombres()[2].nombre, campos::ajusta("Patrimonio", 50));
    ASSERT_EQ(importaTodo(), 3);
    EXPECT_TRUE(m_entorno.avisos.empty());
    const struct {
        const char* clave;
        int tipo;
        std::vector<unsigned char> datos;
    } esperadas[] = {{"Renta", 2, bloquePatron(BloqueDatos100::kTamanio, 1)},
                     {"Modelo 390", 4, {}},
                     {"Patrimonio", 3, bloquePatron(BloqueDatos714::kTamanio, 3)}};
    for (const auto& e : esperadas) {
        SCOPED_TRACE(e.clave);
        const Fila f = lee(m_destino, e.clave);
        ASSERT_TRUE(f.existe);
        EXPECT_EQ(f.tipo, e.tipo);
        EXPECT_EQ(f.datos, e.datos);
    }
}

TEST_F(FicheroTransferenciaTest, AMissingDeclarationStopsTheExportWithTheTrueCountAndAFailure)
{
    guarda(m_bd, "Primera", 2, 1);
    guarda(m_bd, "Tercera", 3, 3);

    EXPECT_EQ(exporta({"Primera", "Borrada", "Tercera"}), 0);

    // The missing row gives its own message, then the closing one tells how many were written out
    // of those asked for, 1/3. The export stops at the gap: "Tercera" is in the database but does
    // not reach the file.
    EXPECT_EQ(m_mensajes.claves(), (std::vector<std::string>{"WIN023", MENSAJE_EXPORTACION_INCOMPLETA}));
    EXPECT_EQ(m_mensajes.mostrados().back().extra, "1/3");
    const auto bytes = leeArchivo(m_ruta);
    ASSERT_EQ(bytes.size(), 16u + 68u + BloqueDatos100::kTamanio);
    // The count is that of the declarations written, not of those asked for, so the shortened file
    // can still be read.
    const unsigned char cuenta[5] = {'1', 0, ' ', ' ', ' '};
    EXPECT_EQ(std::memcmp(bytes.data() + 11, cuenta, 5), 0);
    CFicheroTransferencia f(m_llegada);
    f.PonRuta(m_ruta);
    ASSERT_EQ(f.LeeIndice(), 1);
    ASSERT_EQ(f.cuenta(), 1);
    EXPECT_EQ(f.nombres()[0].nombre, campos::ajusta("Primera", 50));
}

TEST_F(FicheroTransferenciaTest, ARowHeldOpenByAnotherProgramStopsTheExportWhenTheUserGivesUp)
{
    guarda(m_bd, "Abierta", 2, 1);
    // The child lets the row go however this test ends.
    std::unique_ptr<CBaseDatos> bd;
    std::unique_ptr<CTabla> t;
    // The row is held from a separate process over a connection of its own. The first function
    // finds it by key and puts it in editing; the second gives the edit up.
    ProcesoQueRetiene otro(
        [&] {
            bd = std::make_unique<CBaseDatos>();
            if (!bd->Abre(m_base.red(), 1, 3, "", ""))
                return false;
            t = std::make_unique<CTabla>(bd.get(), "DatosDec");
            return t->Busca("Abierta", 0, "CLAVE") && t->Edita();
        },
        [&] { t->CancelaEdicion(); });
    // Without the hold the export would find the row free, and the test would show nothing.
    ASSERT_TRUE(otro.activo());

    EXPECT_EQ(exporta({"Abierta"}), 0);

    EXPECT_EQ(m_mensajes.claves(), (std::vector<std::string>{"WIN046", MENSAJE_EXPORTACION_INCOMPLETA}));
    const auto bytes = leeArchivo(m_ruta);
    // What remains is the version and count fields, with a count of 0.
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(bytes[11], '0');
}

TEST_F(FicheroTransferenciaTest, FilesThatCannotBeOpenedOrCreatedShowString81)
{
    CFicheroTransferencia f(m_origen);
    f.PonEntorno(&m_entorno);
    // The directory is missing too, so creating the file fails just as opening it does. The three
    // calls that touch the file leave one notice each.
    f.PonRuta(m_base.ruta("no/existe.ren"));
    EXPECT_EQ(f.LeeIndice(), 0);
    EXPECT_FALSE(f.AbreLectura());
    ASSERT_TRUE(f.PonNombres({"X"}));
    EXPECT_EQ(f.GrabaFichero(), 0);
    EXPECT_EQ(m_entorno.avisos, (std::vector<int>{81, 81, 81}));
}

TEST_F(FicheroTransferenciaTest, NoMoreNamesThanTheDeclarationLimitAreTaken)
{
    CFicheroTransferencia f(m_origen);
    EXPECT_TRUE(f.PonNombres(std::vector<std::string>(50, "x")));
    // A refused list leaves the one already held as it was, hence the count of 50 below.
    EXPECT_FALSE(f.PonNombres(std::vector<std::string>(51, "x")));
    EXPECT_EQ(f.cuenta(), 50);
    m_origen.MaxDeclaraciones = 2;
    EXPECT_FALSE(f.PonNombres(std::vector<std::string>(3, "x"))) << "the limit is the context's";
}

// A sound file of two declarations, then one damage at a time: each is refused whole.
TEST_F(FicheroTransferenciaTest, DamagedFilesAreRefusedAndNothingIsKept)
{
    guarda(m_bd, "Uno", 2, 1);
    guarda(m_bd, "Dos", 3, 2);
    ASSERT_EQ(exporta({"Uno", "Dos"}), 1);
    const auto sano = leeArchivo(m_ruta);
    // Start of the second header. Damage there shows that the first declaration, though sound, is
    // not kept either.
    const std::size_t cabecera2 = 16 + 68 + BloqueDatos100::kTamanio;

    using Danio = std::function<void(std::vector<unsigned char>&)>;
    // The count is at byte 11 and the first key at 16. Within a header the kind starts at 52 and
    // the currency letter is at 62. A count of 51 is one above the limit of 50, and setting the
    // byte after the kind's first one shows that the kind is checked beyond its low byte.
    const struct {
        const char* nombre;
        Danio danio;
    } casos[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"count 51", [](auto& b) { std::memcpy(b.data() + 11, "51\0  ", 5); }},
        {"count not a number", [](auto& b) { std::memcpy(b.data() + 11, "x\0   ", 5); }},
        {"count unterminated", [](auto& b) { std::memcpy(b.data() + 11, "00002", 5); }},
        {"kind 7", [&](auto& b) { b[cabecera2 + 52] = 7; }},
        {"kind with high bytes", [&](auto& b) { b[cabecera2 + 53] = 1; }},
        {"control byte in key", [](auto& b) { b[16 + 3] = '\n'; }},
        {"blank key", [](auto& b) { std::memset(b.data() + 16, ' ', 50); }},
        {"currency letter", [&](auto& b) { b[cabecera2 + 62] = 'X'; }},
        {"binary version", [](auto& b) { b[0] = 0x01; }},
        {"count 3, a damaged header after the two held",
         [](auto& b) {
             // A whole header of 68 bytes within the count is read, so its bad content refuses the
             // file, including the two sound declarations before it.
             b[11] = '3';
             b.insert(b.end(), 68, 0xFF);
         }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The damage goes into a copy, so it does not carry over to the next case.
        auto bytes = sano;
        caso.danio(bytes);
        escribeArchivo(m_ruta, bytes);
        CFicheroTransferencia f(m_llegada);
        f.PonRuta(m_ruta);
        EXPECT_EQ(f.LeeIndice(), 0);
        EXPECT_EQ(f.cuenta(), 0);
        EXPECT_TRUE(f.nombres().empty());
    }
}

// The count as read, the declarations the file holds listed in order with an empty name for each
// one it lacks; bytes after the last declaration (too few for a header, or beyond the count) are
// not looked at.
TEST_F(FicheroTransferenciaTest, ACountLargerThanTheDeclarationsHeldListsThoseHeldAndTrailingBytesAreNotLookedAt)
{
    guarda(m_bd, "Uno", 2, 1);
    guarda(m_bd, "Dos", 3, 2);
    ASSERT_EQ(exporta({"Uno", "Dos"}), 1);
    const auto sano = leeArchivo(m_ruta);
    const std::size_t cabecera2 = 16 + 68 + BloqueDatos100::kTamanio;

    // A declaration short of even one byte, as after pop_back, counts as not held and gets an
    // empty name. The list is as long as the count: with a count of 1 the second declaration is
    // left out though it is there.
    const struct {
        const char* nombre;
        std::function<void(std::vector<unsigned char>&)> cambio;
        std::vector<std::string> nombres;
    } casos[] = {
        {"as written", [](auto&) {}, {"Uno", "Dos"}},
        {"count 3, two held", [](auto& b) { b[11] = '3'; }, {"Uno", "Dos", ""}},
        {"count 5, two held and 67 bytes after",
         [](auto& b) {
             // 67 bytes are one short of a header, so their content is not examined although the
             // count asks for more declarations.
             b[11] = '5';
             b.insert(b.end(), 67, 0xFF);
         },
         {"Uno", "Dos", "", "", ""}},
        {"second header cut short", [&](auto& b) { b.resize(cabecera2 + 30); }, {"Uno", ""}},
        {"second block cut short", [](auto& b) { b.pop_back(); }, {"Uno", ""}},
        {"second block cut after its header", [&](auto& b) { b.resize(cabecera2 + 68 + 100); }, {"Uno", ""}},
        {"count 1, two held", [](auto& b) { b[11] = '1'; }, {"Uno"}},
        {"a byte after the last", [](auto& b) { b.push_back(0); }, {"Uno", "Dos"}},
        {"a whole damaged header after the count", [](auto& b) { b.insert(b.end(), 68, 0xFF); }, {"Uno", "Dos"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        auto bytes = sano;
        caso.cambio(bytes);
        escribeArchivo(m_ruta, bytes);
        CFicheroTransferencia f(m_llegada);
        f.PonRuta(m_ruta);
        ASSERT_EQ(f.LeeIndice(), 1);
        EXPECT_EQ(f.cuenta(), static_cast<int>(caso.nombres.size()));
        std::vector<std::string> leidos;
        for (const auto& n : f.nombres()) {
            // The names come padded with blanks to 50 characters, and recorta takes the padding
            // off for the comparison.
            leidos.push_back(campos::recorta(n.nombre));
            EXPECT_TRUE(n.nuevo.empty());
        }
        EXPECT_EQ(leidos, caso.nombres);
    }
}

// A path that reaches the declarations database or one of its side files is never opened: the
// user is told which database it belongs to, and the file keeps every byte.
TEST_F(FicheroTransferenciaTest, TheFilesOfAHeldDatabaseAreNeitherReadNorWritten)
{
    guarda(m_bd, "Uno", 2, 1);
    const std::string red = m_base.red();
    // Looked at by name only: a descriptor of them closed here would drop the engine's locks.
    auto huella = [](const std::string& ruta) {
        return std::make_pair(std::filesystem::file_size(ruta), std::filesystem::last_write_time(ruta));
    };
    // The journal as a write in progress has it, beside the database and its lock file.
    std::ofstream(red + "-journal").flush();
    for (const std::string& ruta : {red, red + "-journal", red + ".lck"}) {
        SCOPED_TRACE(ruta);
        const auto antes = huella(ruta);
        CFicheroTransferencia f(m_origen);
        f.PonEntorno(&m_entorno);
        f.PonRuta(ruta);
        // Emptied for each file, so that the three entries expected below come from the three
        // refused calls: index, reading and writing.
        m_entorno.retenidos.clear();
        EXPECT_EQ(f.LeeIndice(), 0);
        EXPECT_TRUE(f.rutaRechazada());
        EXPECT_FALSE(f.AbreLectura());
        ASSERT_TRUE(f.PonNombres({"Uno"}));
        EXPECT_EQ(f.GrabaFichero(), 0);
        EXPECT_TRUE(f.rutaRechazada());
        EXPECT_EQ(m_entorno.retenidos, std::vector<std::string>(3, ruta + " en " + red));
        EXPECT_EQ(huella(ruta), antes);
    }
    EXPECT_TRUE(m_entorno.avisos.empty()) << "no other message";
    EXPECT_TRUE(lee(m_bd, "Uno").existe) << "the database still reads";
}

// A pipe named like a transfer file is refused at once, whoever waits at its other end.
TEST_F(FicheroTransferenciaTest, APipeIsRefusedWithoutWaiting)
{
    const std::string tubo = m_base.ruta("x.ren");
    // Nobody opens the other end, so an ordinary blocking open would hang the test here.
    ASSERT_EQ(::mkfifo(tubo.c_str(), 0600), 0);
    CFicheroTransferencia f(m_llegada);
    f.PonEntorno(&m_entorno);
    f.PonRuta(tubo);
    EXPECT_EQ(f.LeeIndice(), 0);
    // The flag was true for the files of a database. Here the call fails as well, but the flag
    // stays false, so a caller can tell the two cases apart.
    EXPECT_FALSE(f.rutaRechazada());
    EXPECT_TRUE(m_entorno.avisos.empty()) << "the import command says the file is not one of declarations";
    EXPECT_FALSE(f.AbreLectura());
    ASSERT_TRUE(f.PonNombres({}));
    EXPECT_EQ(f.GrabaFichero(), 0);
    // Reading the index left no notice. These two come from the calls after it, opening for
    // reading and writing.
    EXPECT_EQ(m_entorno.avisos, (std::vector<int>{CADENA_FICHERO_NO_CORRESPONDE, CADENA_NO_EXISTE_FICHERO}));
}

TEST(CampoCuentaTransferencia, ReadsTheNumberBeforeItsZeroByte)
{
    // campo has a sixth byte for the zero that ends the literal, so "12345" has no zero within its
    // five bytes and gives -1. After the zero, blanks or more zeros pass but the x does not, and a
    // blank before the digits is refused too. 1234 is accepted here; it is LeeIndice that refuses
    // a count above the limit.
    const struct {
        const char campo[6];
        int valor;
    } casos[] = {{"0\0   ", 0},  {"50\0  ", 50}, {"7\0\0\0\0", 7}, {"1234\0", 1234},
                 {"\0    ", -1}, {" 3\0  ", -1}, {"3\0 x ", -1},   {"12345", -1}};
    for (const auto& c : casos)
        EXPECT_EQ(CFicheroTransferencia::LeeCampoCuenta(reinterpret_cast<const unsigned char*>(c.campo)), c.valor)
            << c.campo;
}
