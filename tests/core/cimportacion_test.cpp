#include "transferenciaprueba.h"

#include <core/ccontexto.h>
#include <core/cexportacion.h>
#include <core/cimportacion.h>
#include <core/mensajesguion.h>

#include <calc/bloquedatos100.h>
#include <calc/bloquedatos714.h>
#include <tests/common/procesoqueretiene.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdio>
#include <functional>
#include <memory>
#include <numeric>

using namespace transferencia;

namespace {

std::vector<int> todas(std::size_t n)
{
    std::vector<int> v(n);
    std::iota(v.begin(), v.end(), 0);
    return v;
}

// A source database whose declarations are exported to a file, and a target database into
// which the file is imported through the import list.
class ImportacionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_origen.Abre(m_baseOrigen.red(), 1, 3, "", ""), 1);
        ASSERT_EQ(m_destino.Abre(m_baseDestino.red(), 1, 3, "", ""), 1);
    }

    void preparaFichero(const std::vector<std::pair<std::string, int>>& declaraciones)
    {
        std::vector<std::string> nombres;
        int semilla = 100;
        for (const auto& [nombre, tipo] : declaraciones) {
            guarda(m_origen, nombre, static_cast<std::int16_t>(tipo), ++semilla);
            nombres.push_back(nombre);
        }
        CFicheroTransferencia f(m_programaOrigen);
        f.PonRuta(m_ruta);
        ASSERT_TRUE(f.PonNombres(nombres));
        ASSERT_EQ(f.GrabaFichero(), 1);
    }

    // The import command after the file dialog: index, list, storing pass.
    int importa(const std::vector<int>& seleccion)
    {
        CFicheroTransferencia f(m_programaDestino);
        f.PonRuta(m_ruta);
        f.PonEntorno(&m_entorno);
        if (!f.LeeIndice())
            return -1;
        CImportacion lista(m_programaDestino, f.nombres(), &m_entorno, &m_pregunta);
        if (!lista.Acepta(seleccion))
            return -2;
        return lista.Importa(f);
    }

    BaseTemporal m_baseOrigen;
    BaseTemporal m_baseDestino;
    // The program that exports and the one that imports, each with its own declarations.
    CContexto m_programaOrigen;
    CContexto m_programaDestino;
    CBaseDatos& m_origen = m_programaOrigen.baseDatosRed();
    CBaseDatos& m_destino = m_programaDestino.baseDatosRed();
    EntornoRegistro m_entorno;
    PreguntaGuion m_pregunta;
    MensajesGuion m_mensajesOrigen{m_programaOrigen.mensajes(), BOTON_CANCELAR};
    MensajesGuion m_mensajes{m_programaDestino.mensajes(), BOTON_CANCELAR};
    std::string m_ruta = m_baseOrigen.ruta("decl.ren");
};

}  // namespace

TEST_F(ImportacionTest, ImportingUnderANewNameLeavesTheStoredDeclarationIntact)
{
    preparaFichero({{"Familia", 2}});
    guarda(m_destino, "Familia", 2, 7);
    m_pregunta.agrega(ELECCION_RENOMBRAR, "Familia 2");

    EXPECT_EQ(importa({0}), 1);

    EXPECT_EQ(m_pregunta.preguntadas.size(), 1u);
    EXPECT_EQ(lee(m_destino, "Familia").datos, bloquePatron(BloqueDatos100::kTamanio, 7));
    EXPECT_EQ(lee(m_destino, "Familia 2").datos, bloquePatron(BloqueDatos100::kTamanio, 101));
}

// A declaration without a block (kind 0) over a complete one: nothing of the old row but its
// key may stay behind.
TEST_F(ImportacionTest, AKindZeroDeclarationReplacesAFullRowWhole)
{
    for (const int tipoGuardado : {1, 2, 3}) {
        SCOPED_TRACE(tipoGuardado);
        const std::string clave = "Familia " + std::to_string(tipoGuardado);
        preparaFichero({{clave, 0}});
        guarda(m_destino, clave, static_cast<std::int16_t>(tipoGuardado), "1", 311,
               bloquePatron(tamanioDeTipo(tipoGuardado), 9));
        m_pregunta.agrega(ELECCION_SOBREESCRIBIR);

        EXPECT_EQ(importa({0}), 1);

        const Fila f = lee(m_destino, clave);
        ASSERT_TRUE(f.existe);
        EXPECT_EQ(f.tipo, 0);
        EXPECT_EQ(f.moneda, "0");
        EXPECT_EQ(f.liqui311, 0);
        EXPECT_TRUE(f.datos.empty());
        EXPECT_EQ(filas(m_destino), tipoGuardado);
    }
}

// A "390" (kind 4) among declarations with blocks is listed and imported with no block, and the
// others with theirs.
TEST_F(ImportacionTest, AKind4DeclarationAmongOthersIsListedAndImportedWithoutABlock)
{
    preparaFichero({{"Renta", 2}, {"Modelo 390", 4}, {"Patrimonio", 3}});

    EXPECT_EQ(importa({0, 1, 2}), 3);

    EXPECT_TRUE(m_entorno.avisos.empty());
    const Fila modelo390 = lee(m_destino, "Modelo 390");
    ASSERT_TRUE(modelo390.existe);
    EXPECT_EQ(modelo390.tipo, 4);
    EXPECT_TRUE(modelo390.datos.empty());
    EXPECT_EQ(lee(m_destino, "Renta").datos, bloquePatron(BloqueDatos100::kTamanio, 101));
    EXPECT_EQ(lee(m_destino, "Patrimonio").datos, bloquePatron(BloqueDatos714::kTamanio, 103));
}

TEST_F(ImportacionTest, CancelInTheConflictQuestionImportsNothing)
{
    preparaFichero({{"Nueva", 2}, {"Ocupada", 3}, {"Otra", 2}});
    guarda(m_destino, "Ocupada", 3, 7);
    m_pregunta.agrega(-2);

    EXPECT_EQ(importa(todas(3)), 0);

    EXPECT_EQ(filas(m_destino), 1);
    EXPECT_EQ(lee(m_destino, "Ocupada").datos, bloquePatron(BloqueDatos714::kTamanio, 7));
}

TEST_F(ImportacionTest, OverwriteAllAsksOnceAndOverwritesEveryLaterConflict)
{
    preparaFichero({{"A", 2}, {"B", 2}, {"C", 3}});
    guarda(m_destino, "A", 2, 1);
    guarda(m_destino, "C", 3, 3);
    m_pregunta.agrega(ELECCION_SOBREESCRIBIR_TODAS);

    EXPECT_EQ(importa(todas(3)), 3);

    EXPECT_EQ(m_pregunta.preguntadas, (std::vector<std::string>{campos::ajusta("A", 50)}));
    EXPECT_EQ(lee(m_destino, "A").datos, bloquePatron(BloqueDatos100::kTamanio, 101));
    EXPECT_EQ(lee(m_destino, "C").datos, bloquePatron(BloqueDatos714::kTamanio, 103));
}

TEST_F(ImportacionTest, SkippingAConflictImportsTheRest)
{
    preparaFichero({{"A", 2}, {"B", 2}});
    guarda(m_destino, "A", 2, 1);
    m_pregunta.agrega(ELECCION_NO_IMPORTAR);

    EXPECT_EQ(importa(todas(2)), 1);

    EXPECT_EQ(lee(m_destino, "A").datos, bloquePatron(BloqueDatos100::kTamanio, 1));
    EXPECT_TRUE(lee(m_destino, "B").existe);
}

TEST_F(ImportacionTest, ARenameToATakenOrEmptyNameKeepsTheQuestionOpen)
{
    preparaFichero({{"A", 2}, {"Hermano", 2}, {"Prima", 2}});
    guarda(m_destino, "A", 2, 1);
    guarda(m_destino, "Juan", 2, 2);
    // Stored names match without case, accents or trailing blanks, as the database seeks them;
    // the name of another declaration chosen for import, which keeps it, is taken too.
    for (const char* ocupado : {"Juan", "JUAN  ", "prima"})
        m_pregunta.agrega(ELECCION_RENOMBRAR, ocupado);
    m_pregunta.agrega(ELECCION_RENOMBRAR, "   ");
    // A declaration of the file left out of the import leaves its name free.
    m_pregunta.agrega(ELECCION_RENOMBRAR, "Hermano");

    EXPECT_EQ(importa({0, 2}), 2);

    EXPECT_EQ(m_mensajes.claves(), (std::vector<std::string>{"IMP0001", "IMP0001", "IMP0001", "IMP0002"}));
    EXPECT_EQ(m_mensajes.mostrados()[0].icono, ICONO_AVISO);
    EXPECT_EQ(lee(m_destino, "Juan").datos, bloquePatron(BloqueDatos100::kTamanio, 2));
    EXPECT_EQ(lee(m_destino, "Hermano").datos, bloquePatron(BloqueDatos100::kTamanio, 101));
    EXPECT_EQ(lee(m_destino, "Prima").datos, bloquePatron(BloqueDatos100::kTamanio, 103));
    EXPECT_EQ(lee(m_destino, "A").datos, bloquePatron(BloqueDatos100::kTamanio, 1));
}

TEST_F(ImportacionTest, TwoRenamesToTheSameNameAreRefused)
{
    preparaFichero({{"A", 2}, {"B", 2}});
    guarda(m_destino, "A", 2, 1);
    guarda(m_destino, "B", 2, 2);
    m_pregunta.agrega(ELECCION_RENOMBRAR, "Nuevo");
    m_pregunta.agrega(ELECCION_RENOMBRAR, "Nuevo");
    m_pregunta.agrega(ELECCION_RENOMBRAR, "Nuevo 2");

    EXPECT_EQ(importa(todas(2)), 2);

    EXPECT_EQ(m_mensajes.claves(), (std::vector<std::string>{"IMP0001"}));
    EXPECT_EQ(lee(m_destino, "Nuevo").datos, bloquePatron(BloqueDatos100::kTamanio, 101));
    EXPECT_EQ(lee(m_destino, "Nuevo 2").datos, bloquePatron(BloqueDatos100::kTamanio, 102));
}

TEST_F(ImportacionTest, NothingSelectedKeepsTheListOpen)
{
    preparaFichero({{"A", 2}});
    EXPECT_EQ(importa({}), -2);
    EXPECT_EQ(filas(m_destino), 0);
}

// The rows stored and those the accepted declarations add count against the limit; once it is
// reached every later name is refused before its conflict question, and one message says so.
struct CasoLimite {
    const char* que;
    int rellenos;  ///< rows stored besides "Existe"
    int importadas;
};

class LimiteImportacionTest : public ImportacionTest, public ::testing::WithParamInterface<CasoLimite> {};

TEST_P(LimiteImportacionTest, TheImportStopsAtTheDeclarationLimitWithOneMessage)
{
    const CasoLimite& c = GetParam();
    preparaFichero({{"Nueva 1", 2}, {"Existe", 2}, {"Nueva 2", 3}, {"Nueva 3", 2}});
    guarda(m_destino, "Existe", 2, 9);
    for (int i = 0; i < c.rellenos; ++i)
        guarda(m_destino, "Relleno " + std::to_string(i), 0, "0", 0, {});
    m_pregunta.agrega(ELECCION_SOBREESCRIBIR);

    EXPECT_EQ(importa(todas(4)), c.importadas);

    EXPECT_EQ(m_pregunta.preguntadas, std::vector<std::string>{}) << "no name is asked about past the limit";
    EXPECT_EQ(filas(m_destino), c.rellenos + 1 + c.importadas);
    EXPECT_EQ(m_entorno.avisos, (std::vector<int>{CADENA_MAXIMO_DECLARACIONES}));
    ASSERT_EQ(m_entorno.textos.size(), 1u);
    EXPECT_EQ(m_entorno.textos[0], "Se ha excedido el máximo de declaraciones que se pueden almacenar (50)");
    EXPECT_EQ(lee(m_destino, "Nueva 1").existe, c.importadas == 1);
    EXPECT_EQ(lee(m_destino, "Existe").datos, bloquePatron(BloqueDatos100::kTamanio, 9));
    EXPECT_FALSE(lee(m_destino, "Nueva 2").existe);
}

INSTANTIATE_TEST_SUITE_P(Limite, LimiteImportacionTest,
                         ::testing::Values(CasoLimite{"OnePlaceLeftGoesToTheFirstNewName", 48, 1},
                                           CasoLimite{"AFullIndex", 49, 0}),
                         [](const auto& i) { return std::string(i.param.que); });

TEST_F(ImportacionTest, TheStoringPassStopsAtTheLimitWhenTheTableFilledMeanwhile)
{
    preparaFichero({{"Nueva 1", 2}, {"Nueva 2", 2}});
    for (int i = 0; i < 48; ++i)
        guarda(m_destino, "Relleno " + std::to_string(i), 0, "0", 0, {});
    CFicheroTransferencia f(m_programaDestino);
    f.PonRuta(m_ruta);
    f.PonEntorno(&m_entorno);
    ASSERT_EQ(f.LeeIndice(), 1);
    CImportacion lista(m_programaDestino, f.nombres(), &m_entorno, &m_pregunta);
    ASSERT_EQ(lista.Acepta(todas(2)), 1);
    guarda(m_destino, "Otro programa", 0, "0", 0, {});

    EXPECT_EQ(lista.Importa(f), 1);

    EXPECT_EQ(filas(m_destino), 50);
    EXPECT_EQ(m_entorno.avisos, (std::vector<int>{CADENA_MAXIMO_DECLARACIONES}));
}

// The file changes between its list and the storing pass: nothing is stored and string 132 says
// so, at once also when a pipe took its name.
TEST_F(ImportacionTest, AFileChangedAfterItsIndexWasReadImportsNothingAndSaysSo)
{
    const struct {
        const char* nombre;
        std::function<void(const std::string&)> cambio;
    } casos[] = {
        {"cut short",
         [](const std::string& ruta) {
             auto bytes = leeArchivo(ruta);
             bytes.resize(bytes.size() - 100);
             escribeArchivo(ruta, bytes);
         }},
        {"emptied", [](const std::string& ruta) { escribeArchivo(ruta, {}); }},
        {"another declaration first",
         [](const std::string& ruta) {
             auto bytes = leeArchivo(ruta);
             bytes[16] = 'Z';
             escribeArchivo(ruta, bytes);
         }},
        {"a pipe in its place",
         [](const std::string& ruta) {
             std::remove(ruta.c_str());
             ASSERT_EQ(::mkfifo(ruta.c_str(), 0600), 0);
         }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        preparaFichero({{std::string("A") + caso.nombre, 2}, {std::string("B") + caso.nombre, 3}});
        CFicheroTransferencia f(m_programaDestino);
        f.PonRuta(m_ruta);
        f.PonEntorno(&m_entorno);
        ASSERT_EQ(f.LeeIndice(), 1);
        CImportacion lista(m_programaDestino, f.nombres(), &m_entorno, &m_pregunta);
        ASSERT_EQ(lista.Acepta(todas(2)), 1);
        caso.cambio(m_ruta);
        m_entorno.avisos.clear();

        EXPECT_EQ(lista.Importa(f), 0);

        EXPECT_EQ(filas(m_destino), 0);
        EXPECT_EQ(m_entorno.avisos, (std::vector<int>{CADENA_FICHERO_NO_CORRESPONDE}));
        std::remove(m_ruta.c_str());
    }
}

// A count larger than the declarations held: the list shows those held and an empty line for each
// one missing; an empty line chosen is refused with WIN016, the others are imported.
TEST_F(ImportacionTest, AFileHoldingFewerDeclarationsThanItsCountImportsThoseItHolds)
{
    preparaFichero({{"A", 2}, {"B", 3}});
    auto bytes = leeArchivo(m_ruta);
    bytes[11] = '4';
    bytes.push_back(0);
    escribeArchivo(m_ruta, bytes);
    CFicheroTransferencia f(m_programaDestino);
    f.PonRuta(m_ruta);
    f.PonEntorno(&m_entorno);
    ASSERT_EQ(f.LeeIndice(), 1);
    CImportacion lista(m_programaDestino, f.nombres(), &m_entorno, &m_pregunta);
    std::vector<std::string> lineas;
    for (const std::string& l : lista.lineas())
        lineas.push_back(campos::recorta(l));
    EXPECT_EQ(lineas, (std::vector<std::string>{"A", "B", "", ""}));

    ASSERT_EQ(lista.Acepta(todas(4)), 1);
    EXPECT_EQ(lista.Importa(f), 2);

    EXPECT_EQ(m_mensajes.claves(), (std::vector<std::string>{"WIN016", "WIN016"}));
    EXPECT_TRUE(lee(m_destino, "A").existe);
    EXPECT_TRUE(lee(m_destino, "B").existe);
    EXPECT_TRUE(m_entorno.avisos.empty());
}

// A file that ends inside its last declaration, in its header or in its block, lists that one as
// missing and imports those before it whole; nothing of the cut one is stored.
TEST_F(ImportacionTest, AFileCutInsideItsLastDeclarationImportsTheWholeOnesBeforeIt)
{
    const std::size_t segunda = 16 + 68 + BloqueDatos100::kTamanio;
    const struct {
        const char* nombre;
        std::size_t largo;
    } casos[] = {
        {"cut inside the last header", segunda + 30},
        {"cut inside the last block", segunda + 68 + 100},
        {"last block one byte short", segunda + 68 + BloqueDatos714::kTamanio - 1},
    };
    long importadas = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const std::string a = std::string("A ") + caso.nombre, b = std::string("B ") + caso.nombre;
        preparaFichero({{a, 2}, {b, 3}});
        auto bytes = leeArchivo(m_ruta);
        ASSERT_EQ(bytes.size(), segunda + 68 + BloqueDatos714::kTamanio);
        bytes.resize(caso.largo);
        escribeArchivo(m_ruta, bytes);
        CFicheroTransferencia f(m_programaDestino);
        f.PonRuta(m_ruta);
        f.PonEntorno(&m_entorno);
        ASSERT_EQ(f.LeeIndice(), 1);
        CImportacion lista(m_programaDestino, f.nombres(), &m_entorno, &m_pregunta);
        std::vector<std::string> lineas;
        for (const std::string& l : lista.lineas())
            lineas.push_back(campos::recorta(l));
        EXPECT_EQ(lineas, (std::vector<std::string>{a, ""}));

        ASSERT_EQ(lista.Acepta({0}), 1);
        EXPECT_EQ(lista.Importa(f), 1);

        EXPECT_TRUE(lee(m_destino, a).existe);
        EXPECT_FALSE(lee(m_destino, b).existe);
        EXPECT_EQ(filas(m_destino), ++importadas);
        EXPECT_TRUE(m_entorno.avisos.empty());
    }
}

TEST_F(ImportacionTest, AnEmptyNameIsRefusedWithWin016)
{
    CImportacion lista(m_programaDestino, {}, &m_entorno, &m_pregunta);
    EXPECT_EQ(lista.CompruebaDeclaracion("   "), 0);
    EXPECT_EQ(m_mensajes.claves(), (std::vector<std::string>{"WIN016"}));
}

// The export list marks a declaration that another copy of the program holds open, and a rename
// onto it is refused although its listed text carries the mark.
TEST_F(ImportacionTest, ADeclarationHeldElsewhereIsListedInUseAndStaysTaken)
{
    guarda(m_destino, "Abierta", 2, 1);
    guarda(m_destino, "Libre", 2, 2);
    // The child lets the row go however this test ends.
    std::unique_ptr<CBaseDatos> bd;
    std::unique_ptr<CTabla> t;
    ProcesoQueRetiene hijo(
        [&] {
            bd = std::make_unique<CBaseDatos>();
            if (!bd->Abre(m_baseDestino.red(), 1, 3, "", ""))
                return false;
            t = std::make_unique<CTabla>(bd.get(), "DatosDec");
            return t->Busca("Abierta", 0, "CLAVE") && t->Edita();
        },
        [&] { t->CancelaEdicion(); });
    ASSERT_TRUE(hijo.activo());

    CExportacion exportacion(m_programaDestino, &m_entorno);
    ASSERT_EQ(exportacion.Inicia(), 1);
    CDeclaracionExistente pregunta("Libre", m_programaDestino, {}, {}, &m_entorno);
    pregunta.LeeDeclaraciones();

    ASSERT_EQ(exportacion.lineas().size(), 2u);
    EXPECT_EQ(exportacion.lineas()[0].texto, campos::ajusta("Abierta", 50) + " (EN USO)");
    EXPECT_EQ(exportacion.lineas()[1].texto, campos::ajusta("Libre", 50));
    EXPECT_EQ(pregunta.almacenadas()[0].texto, exportacion.lineas()[0].texto);
    EXPECT_EQ(pregunta.NombreLibre("Abierta"), 0);
    EXPECT_TRUE(m_mensajes.mostrados().empty());
    // The in-use row is still free to this program afterwards once its holder lets go.
    hijo.mata();
    EXPECT_EQ(exportacion.Inicia(), 1);
    EXPECT_FALSE(exportacion.lineas()[0].enUso);
}

TEST_F(ImportacionTest, TheExportWritesTheChosenKeysInListOrderAndSaysSo)
{
    guarda(m_origen, "Beta", 2, 1);
    guarda(m_origen, "Alfa", 3, 2);
    CExportacion exportacion(m_programaOrigen, &m_entorno);
    ASSERT_EQ(exportacion.Inicia(), 1);
    EXPECT_EQ(exportacion.Acepta({}), 0);

    ASSERT_EQ(exportacion.Acepta({1, 0}), 1);
    EXPECT_EQ(exportacion.Exporta(m_ruta), 1);

    EXPECT_EQ(m_entorno.avisos, (std::vector<int>{CADENA_EXPORTADAS}));
    CFicheroTransferencia f(m_programaDestino);
    f.PonRuta(m_ruta);
    ASSERT_EQ(f.LeeIndice(), 1);
    ASSERT_EQ(f.cuenta(), 2);
    EXPECT_EQ(f.nombres()[0].nombre, campos::ajusta("Alfa", 50));
    EXPECT_EQ(f.nombres()[1].nombre, campos::ajusta("Beta", 50));
}

// A declaration saved while it was open travels as its header alone, kind 255: it is listed among
// the others and, when chosen, refused alone with IMP0004 naming it, before any name question; a
// stored declaration of its name stays as it was, and the others are imported whole.
TEST_F(ImportacionTest, ADeclarationSavedWhileOpenIsListedAndRefusedAloneWithItsName)
{
    preparaFichero({{"Renta", 2}, {"Abierta", 255}, {"Patrimonio", 3}});
    EXPECT_EQ(leeArchivo(m_ruta).size(), 16 + 3 * 68 + BloqueDatos100::kTamanio + BloqueDatos714::kTamanio);
    guarda(m_destino, "Abierta", 2, 9);
    CFicheroTransferencia f(m_programaDestino);
    f.PonRuta(m_ruta);
    f.PonEntorno(&m_entorno);
    ASSERT_EQ(f.LeeIndice(), 1);
    CImportacion lista(m_programaDestino, f.nombres(), &m_entorno, &m_pregunta);
    std::vector<std::string> lineas;
    for (const std::string& l : lista.lineas())
        lineas.push_back(campos::recorta(l));
    EXPECT_EQ(lineas, (std::vector<std::string>{"Renta", "Abierta", "Patrimonio"}));

    ASSERT_EQ(lista.Acepta(todas(3)), 1);
    EXPECT_EQ(lista.Importa(f), 2);

    EXPECT_EQ(m_mensajes.claves(), (std::vector<std::string>{"IMP0004"}));
    ASSERT_EQ(m_mensajes.mostrados().size(), 1u);
    EXPECT_EQ(m_mensajes.mostrados()[0].extra, "Abierta");
    EXPECT_NE(m_mensajes.mostrados()[0].texto.find("Abierta"), std::string::npos) << m_mensajes.mostrados()[0].texto;
    EXPECT_TRUE(m_pregunta.preguntadas.empty());
    EXPECT_TRUE(m_entorno.avisos.empty());
    EXPECT_EQ(lee(m_destino, "Abierta").tipo, 2);
    EXPECT_EQ(lee(m_destino, "Abierta").datos, bloquePatron(BloqueDatos100::kTamanio, 9));
    EXPECT_EQ(lee(m_destino, "Renta").datos, bloquePatron(BloqueDatos100::kTamanio, 101));
    EXPECT_EQ(lee(m_destino, "Patrimonio").datos, bloquePatron(BloqueDatos714::kTamanio, 103));
    EXPECT_EQ(filas(m_destino), 3);
    // Nor does the storing call take it on its own.
    f.cabecera().limpia();
    f.cabecera().ponClave("Abierta");
    f.cabecera().ponTipo(TIPO_GRABADA_ABIERTA);
    f.cabecera().ponMoneda('E');
    EXPECT_EQ(f.ImportaDeclaracion({}), 0);
    EXPECT_EQ(lee(m_destino, "Abierta").tipo, 2);
}

// Bytes after the declarations a file counts, and a header cut short where the count announces one
// more: every declaration the file holds whole is stored byte for byte, and nothing else.
TEST_F(ImportacionTest, WhatTheFileHoldsWholeIsStoredAndNothingOfTrailingOrCutBytes)
{
    const struct {
        const char* nombre;
        std::function<void(std::vector<unsigned char>&)> cambio;
        std::vector<std::string> guardadas;
    } casos[] = {
        {"a byte after the last", [](auto& b) { b.push_back(0); }, {"A", "B"}},
        {"count 1, two held", [](auto& b) { b[11] = '1'; }, {"A"}},
        {"count 3, a header cut short after the two held",
         [](auto& b) {
             b[11] = '3';
             b.insert(b.end(), b.begin() + 16, b.begin() + 16 + 30);
         },
         {"A", "B"}},
        {"the second header cut short",
         [](auto& b) { b.resize(16 + CabeceraTransferencia::kTamanio + BloqueDatos100::kTamanio + 30); },
         {"A"}},
    };
    int caso = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string a = "A" + std::to_string(caso), b = "B" + std::to_string(caso);
        ++caso;
        const int antes = filas(m_destino);
        preparaFichero({{a, 2}, {b, 3}});
        auto bytes = leeArchivo(m_ruta);
        c.cambio(bytes);
        escribeArchivo(m_ruta, bytes);
        CFicheroTransferencia f(m_programaDestino);
        f.PonRuta(m_ruta);
        f.PonEntorno(&m_entorno);
        ASSERT_EQ(f.LeeIndice(), 1);
        CImportacion lista(m_programaDestino, f.nombres(), &m_entorno, &m_pregunta);
        // The lines the file holds whole; a line it lacks is empty and not chosen.
        std::vector<int> elegidas;
        for (std::size_t i = 0; i < lista.lineas().size(); ++i)
            if (!campos::recorta(lista.lineas()[i]).empty())
                elegidas.push_back(static_cast<int>(i));
        ASSERT_EQ(lista.Acepta(elegidas), 1);

        EXPECT_EQ(lista.Importa(f), static_cast<int>(c.guardadas.size()));

        EXPECT_TRUE(m_entorno.avisos.empty());
        EXPECT_EQ(filas(m_destino), antes + static_cast<int>(c.guardadas.size()));
        EXPECT_EQ(lee(m_destino, a).datos, bloquePatron(BloqueDatos100::kTamanio, 101));
        const bool conB = c.guardadas.size() == 2;
        EXPECT_EQ(lee(m_destino, b).existe, conB);
        if (conB) {
            EXPECT_EQ(lee(m_destino, b).datos, bloquePatron(BloqueDatos714::kTamanio, 102));
        }
    }
}
