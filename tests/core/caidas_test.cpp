// A copy of the program killed at any moment of creating, editing or saving declarations leaves a
// whole database in which every listed declaration opens, with its old or its new data.
#include "documentosprueba.h"

#include <calc/bloquedatos100.h>
#include <calc/bloquedatos714.h>
#include <core/c714doc.h>
#include <core/crentadoc.h>
#include <core/mensajesguion.h>

#include <tests/common/procesoqueretiene.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

namespace {

namespace DF = DatosFamiliares;
namespace P1 = DatosPaginaUnoPatrimonio;

// The field a test writes to tell one saved version of a declaration from another: the tax
// office's name, which nothing derives.
constexpr std::size_t kMarcaRenta = DF::Posicion.en(DF::Delegacion);
constexpr std::size_t kMarca714 = P1::Posicion.en(P1::Delegacion);
// One width serves both forms: it comes from the income tax layout and is also used at kMarca714.
constexpr std::size_t kAnchoMarca = DF::AnchoDelegacion;

// Accepts without filling in anything, so the block keeps the family data it already had.
class AsistenteAcepta : public IAsistenteFamiliar {
public:
    int Ejecuta(const std::string&, DatosAsistenteFamiliar&) override { return 1; }
};

// A declaration document of the stored kind (3 wealth tax, anything else income tax).
struct Documento {
    Documento(CContexto& contexto, bool patrimonio)
    {
        if (patrimonio)
            doc = std::make_unique<C714Doc>(contexto, &entorno);
        else
            doc = std::make_unique<CRentaDoc>(contexto, &entorno, &asistente);
        // The marker sits at a different offset in each form, so leeMarca and ponMarca work only
        // if the document matches the kind of the row.
        marca = patrimonio ? kMarca714 : kMarcaRenta;
    }
    std::string leeMarca() const
    {
        return campos::lee(reinterpret_cast<const char*>(doc->Bloque() + marca), kAnchoMarca);
    }
    void ponMarca(const std::string& texto)
    {
        char campo[kAnchoMarca];
        campos::pon(campo, kAnchoMarca, texto);
        // Written through the document and not through the pointer of Bloque(), so that it counts
        // as modified.
        doc->EscribeBloque(marca, campo, kAnchoMarca);
    }

    EntornoPrueba entorno;
    AsistenteAcepta asistente;
    // Declared after entorno and asistente because it is given their addresses: members are
    // destroyed in reverse order, so the document goes first.
    std::unique_ptr<CKodalDoc> doc;
    std::size_t marca = 0;
};

// Adds the row as the declarations index does.
bool altaComoElIndice(CBaseDatos& red, const std::string& nombre, bool patrimonio)
{
    CTabla t(&red);
    if (!t.Abre(0, "CLAVE", "DatosDec"))
        return false;
    // The 1 or 0 is not the kind that ends up in the row: with 1 the row is listed as 3 and with 0
    // as 0, as the first test below checks.
    return CKodalDoc::GrabaFilaNueva(t, campos::ajusta(nombre, 50), patrimonio ? 1 : 0, 'e') == 1;
}

struct FilaListada {
    std::string nombre;
    int tipodec;
};

// A table that does not open gives an empty list, which the callers notice because they expect
// certain rows.
std::vector<FilaListada> filasListadas(CBaseDatos& red)
{
    std::vector<FilaListada> r;
    CTabla t(&red);
    if (!t.Abre(2, "CLAVE", "DatosDec"))
        return r;
    for (int hay = t.Primero(""); hay; hay = t.Siguiente("")) {
        // Two bytes more than the 50 of the key and zeroed first, so the text is terminated
        // whatever its length. The padding is then trimmed, so names compare equal to the unpadded
        // ones the tests use.
        char clave[52] = {};
        std::int32_t tipo = 0;
        t.LeeCampo("clave", clave, FORMATO_TEXTO, sizeof clave);
        t.LeeCampo("tipodec", &tipo, FORMATO_ENTERO, sizeof tipo);
        r.push_back({campos::recorta(clave), tipo});
    }
    return r;
}

std::string integridad(db::Conexion& c)
{
    // SQLite answers with the single row "ok" when it finds nothing wrong and with a description
    // otherwise, so the first row is enough.
    db::Sentencia st(c, "PRAGMA integrity_check");
    return st.paso() ? st.texto(0) : "sin respuesta";
}

// What the verifying side knows of one declaration the worker started.
struct Conocida {
    bool patrimonio = false;
    bool alta = false;                   // its row was committed
    std::string guardada;                // the marker of the last save the worker saw committed
    std::optional<std::string> enCurso;  // the marker of a save that may or may not have landed
};

// The worker: creates, edits and saves declarations through the documents, telling `salida`
// before and after each step, until it is killed (or has done enough, should the killer fail).
[[noreturn]] void trabaja(const std::string& ruta, unsigned semilla, int salida, std::vector<std::string> nombres,
                          std::vector<bool> patrimonio)
{
    // Each line goes out in a single write, so the reader gets it whole, and what is already in
    // the pipe survives the death of the worker. The letters are R for ready, A before and B after
    // adding a row, G before and K after a save. Failures leave through _exit with a different
    // code for each step, which skips the exit handlers inherited from the test program.
    auto dice = [salida](const std::string& linea) {
        const std::string l = linea + "\n";
        if (::write(salida, l.data(), l.size()) != static_cast<ssize_t>(l.size()))
            ::_exit(3);
    };
    std::mt19937 azar(semilla);
    CContexto contexto;
    if (!contexto.baseDatosRed().Abre(ruta, 1, 3, "", ""))
        ::_exit(2);
    dice("R");
    for (int paso = 0; paso < 400; ++paso) {
        // Below three declarations it always creates one, from three to five it does so one time
        // in four, and with six it only edits.
        const bool crea = nombres.size() < 3 || (nombres.size() < 6 && azar() % 4 == 0);
        std::string nombre;
        bool esPatrimonio = false;
        int modo = 0;
        if (crea) {
            // The seed differs in each round and the step within it, so a name such as D7_0 is
            // never repeated.
            nombre = "D" + std::to_string(semilla) + "_" + std::to_string(paso);
            esPatrimonio = azar() % 2 == 1;
            // Announced before the row exists: if the kill falls between A and B, the verifying
            // side knows the name but accepts that the row may be missing.
            dice("A " + nombre + (esPatrimonio ? " 1" : " 0"));
            if (!altaComoElIndice(contexto.baseDatosRed(), nombre, esPatrimonio))
                ::_exit(4);
            dice("B " + nombre);
            nombres.push_back(nombre);
            patrimonio.push_back(esPatrimonio);
            // Mode 1 starts the document on a row just added; rows from earlier steps or rounds
            // are opened with 0.
            modo = 1;
        } else {
            const std::size_t i = azar() % nombres.size();
            nombre = nombres[i];
            esPatrimonio = patrimonio[i];
        }
        Documento d(contexto, esPatrimonio);
        if (d.doc->IniciaDeclaracion(campos::ajusta(nombre, 50), 0, modo) != 1)
            ::_exit(5);
        const std::string marca = "V" + std::to_string(semilla) + "." + std::to_string(paso);
        d.ponMarca(marca);
        // Sent before the save. Until K arrives the row may rightly hold the old marker or this
        // one; after K only this one will do.
        dice("G " + nombre + " " + marca);
        d.doc->OnFileSave();
        // The call gives no result here, so a document still modified after it is how a failed
        // save is noticed.
        if (d.doc->IsModified())
            ::_exit(6);
        dice("K " + nombre + " " + marca);
        d.doc->OnCloseDocument();
    }
    ::_exit(0);
}

}  // namespace

TEST(Caidas, ADeclarationWhoseCreationWasKilledBeforeTheDocumentStartedOpens)
{
    for (bool patrimonio : {false, true}) {
        BaseTemporal base;
        {
            // The child adds the row and then stays alive without starting a document, so the kill
            // leaves what the index wrote and nothing more.
            ProcesoQueRetiene creador([&] {
                CBaseDatos red;
                return red.Abre(base.red(), 1, 3, "", "") && altaComoElIndice(red, "Nueva", patrimonio);
            });
            ASSERT_TRUE(creador.activo());
            creador.mata();  // before any document took the row
        }

        CContexto contexto;
        MensajesGuion mensajes(contexto.mensajes(), BOTON_ACEPTAR);
        ASSERT_EQ(contexto.baseDatosRed().Abre(base.red(), 1, 3, "", ""), 1);
        const std::vector<FilaListada> filas = filasListadas(contexto.baseDatosRed());
        ASSERT_EQ(filas.size(), 1u);
        EXPECT_EQ(filas[0].tipodec, patrimonio ? 3 : 0) << "listed as the form it is";
        // The class is chosen from the stored kind alone, so a wrong kind in the row would open
        // the wrong form.
        Documento d(contexto, filas[0].tipodec == 3);

        // Opened with mode 0 like any existing declaration, although no document ever stored a
        // block for it.
        EXPECT_EQ(d.doc->IniciaDeclaracion(campos::ajusta("Nueva", 50), 0, 0), 1) << patrimonio;

        EXPECT_TRUE(mensajes.claves().empty()) << mensajes.claves().front();
        EXPECT_TRUE(d.doc->cargada());
        d.doc->OnCloseDocument();
    }
}

namespace {

// The family-data wizard of a user who gives the declarant's birth year and accepts, or cancels.
class AsistenteAnio : public IAsistenteFamiliar {
public:
    int Ejecuta(const std::string&, DatosAsistenteFamiliar& datos) override
    {
        modos.push_back(datos.modo);
        // Runs before the year is written, so a kill from here leaves the wizard open with nothing
        // given back.
        if (alEjecutar)
            alEjecutar();
        std::memcpy(datos.personales.data() + DatosPersonales::AnioNacimientoDeclarante, "1960", 4);
        return resultado;
    }
    std::vector<int> modos;
    std::function<void()> alEjecutar;
    int resultado = 1;
};

// The field holds four digits without a terminator, so the length is given explicitly.
std::string anioDeclarante(const CRentaDoc& doc)
{
    const unsigned char* dp = doc.Bloque() + DatosPersonales::Posicion.offset;
    return std::string(reinterpret_cast<const char*>(dp + DatosPersonales::AnioNacimientoDeclarante), 4);
}

// Runs `trabajo` in a child process and kills it with SIGKILL once it calls the function it is
// given. False when the child ended before it got there.
bool mataAlLlegar(const std::function<void(const std::function<void()>&)>& trabajo)
{
    int tubo[2];
    if (::pipe(tubo) != 0)
        return false;
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        ::close(tubo[0]);
        // Reports with one byte and then sleeps for good, so the process keeps its locks and open
        // documents until the kill. Returning would let the work go on and tidy up.
        trabajo([&tubo] {
            const char c = 1;
            if (::write(tubo[1], &c, 1) == 1)
                for (;;)
                    ::pause();
            ::_exit(3);
        });
        ::_exit(2);
    }
    ::close(tubo[1]);
    char c = 0;
    // The writing end is closed in this process, so if the child leaves early the read gets end of
    // file and returns 0 instead of waiting for ever.
    const bool llego = hijo > 0 && ::read(tubo[0], &c, 1) == 1;
    ::close(tubo[0]);
    // The guard matters because kill with -1, the result of a failed fork, would signal every
    // process it may. Waiting for the child makes sure that it, and its locks, are gone before the
    // caller opens the database.
    if (hijo > 0) {
        ::kill(hijo, SIGKILL);
        ::waitpid(hijo, nullptr, 0);
    }
    return llego;
}

}  // namespace

TEST(Caidas, AnIncomeTaxDeclarationKilledUnsavedAfterOrDuringItsWizardIsListedAsIncomeTaxAndOpensWithPages)
{
    struct Caso {
        const char* cuando;
        bool enAsistente;       // killed while the wizard was open
        int tipoTrasCaida;      // the kind the row is left with
        bool asistenteAlAbrir;  // opening asks for the family data again
    };
    // Once the wizard has been accepted the row already has kind 2 and opens directly. Killed
    // inside it, the row still has the 0 it was created with, and that is what makes the next
    // opening ask again.
    const Caso casos[] = {
        {"after the wizard, pages open", false, 2, false},
        {"inside the wizard", true, 0, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cuando);
        BaseTemporal base;
        const bool llego = mataAlLlegar([&](const std::function<void()>& listo) {
            CContexto contexto;
            if (!contexto.baseDatosRed().Abre(base.red(), 1, 3, "", "") ||
                !altaComoElIndice(contexto.baseDatosRed(), "Nueva", false))
                return;
            EntornoPrueba entorno;
            AsistenteAnio asistente;
            // In this case the process stops inside the wizard and does not get back from
            // IniciaDeclaracion; in the other it stops after the start has succeeded and the kind
            // is 2.
            if (c.enAsistente)
                asistente.alEjecutar = listo;
            CRentaDoc doc(contexto, &entorno, &asistente);
            if (doc.IniciaDeclaracion(campos::ajusta("Nueva", 50), 0, 1) == 1 && doc.tipo() == 2)
                listo();
        });
        ASSERT_TRUE(llego);

        CContexto contexto;
        MensajesGuion mensajes(contexto.mensajes(), BOTON_ACEPTAR);
        ASSERT_EQ(contexto.baseDatosRed().Abre(base.red(), 1, 3, "", ""), 1);
        const std::vector<FilaListada> filas = filasListadas(contexto.baseDatosRed());
        ASSERT_EQ(filas.size(), 1u);
        EXPECT_EQ(filas[0].tipodec, c.tipoTrasCaida);

        EntornoPrueba entorno;
        AsistenteAnio asistente;
        {
            // In its own block so that the document is destroyed before the rows are listed again.
            CRentaDoc doc(contexto, &entorno, &asistente);
            ASSERT_EQ(doc.IniciaDeclaracion(campos::ajusta("Nueva", 50), 0, 0), 1);

            EXPECT_EQ(asistente.modos, c.asistenteAlAbrir ? std::vector<int>{1} : std::vector<int>{});
            EXPECT_EQ(doc.tipo(), 2);
            EXPECT_EQ(doc.listaPaginas().size(), 15u);
            EXPECT_EQ(entorno.mostradas, std::vector<std::string>{"ORD001"});
            // In the first case this wizard never ran, so the year was stored by the killed
            // process without a save; in the second it comes from the wizard just repeated.
            EXPECT_EQ(anioDeclarante(doc), "1960") << "the wizard's data";
            EXPECT_TRUE(mensajes.claves().empty());
            EXPECT_TRUE(doc.OnCloseDocument());
        }
        // For the second case this means going from 0 to 2 by opening and closing alone, since
        // nothing here saves.
        EXPECT_EQ(filasListadas(contexto.baseDatosRed())[0].tipodec, 2) << "whole once the wizard is done";
    }
}

TEST(Caidas, AWizardCancelledOnADeclarationLeftWaitingForItsFamilyDataKeepsItListedForTheNextOpening)
{
    BaseTemporal base;
    {
        // The connection that adds the row closes with this block, before the context opens its
        // own.
        CBaseDatos red;
        ASSERT_EQ(red.Abre(base.red(), 1, 3, "", ""), 1);
        ASSERT_TRUE(altaComoElIndice(red, "Nueva", false));
    }
    CContexto contexto;
    MensajesGuion mensajes(contexto.mensajes(), BOTON_ACEPTAR);
    ASSERT_EQ(contexto.baseDatosRed().Abre(base.red(), 1, 3, "", ""), 1);
    EntornoPrueba entorno;
    AsistenteAnio asistente;
    // The wizard now answers as cancelled.
    asistente.resultado = 0;
    {
        CRentaDoc doc(contexto, &entorno, &asistente);

        EXPECT_EQ(doc.IniciaDeclaracion(campos::ajusta("Nueva", 50), 0, 0), 0);
        EXPECT_TRUE(doc.OnCloseDocument());
    }

    // Giving up asks nothing and keeps the row at kind 0. A cancelled opening of an existing row
    // must not delete it as closing an unsaved new one does.
    EXPECT_TRUE(entorno.preguntas.empty());
    const std::vector<FilaListada> filas = filasListadas(contexto.baseDatosRed());
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].tipodec, 0);

    asistente.resultado = 1;
    CRentaDoc doc(contexto, &entorno, &asistente);
    EXPECT_EQ(doc.IniciaDeclaracion(campos::ajusta("Nueva", 50), 0, 0), 1);
    EXPECT_EQ(doc.listaPaginas().size(), 15u);
    // The same wizard object served both openings and was called with mode 1 each time, so the
    // first, cancelled one left the row still waiting for its data.
    EXPECT_EQ(asistente.modos, (std::vector<int>{1, 1}));
    doc.OnCloseDocument();
}

TEST(Caidas, ARowThatAnOlderFileLeftWithoutItsBlockOpensEmptyWhileADamagedBlockStillRefuses)
{
    BaseTemporal base;
    // No data are given, so the row has a kind but no block; the next one has a block of 100
    // bytes, which is not a valid size.
    creaFila(base.red(), "Sin bloque", 2);
    creaFila(base.red(), "Corto", 2, std::vector<unsigned char>(100, 0x41));
    CContexto contexto;
    MensajesGuion mensajes(contexto.mensajes(), BOTON_ACEPTAR);
    ASSERT_EQ(contexto.baseDatosRed().Abre(base.red(), 1, 3, "", ""), 1);

    Documento sinBloque(contexto, false);
    EXPECT_EQ(sinBloque.doc->IniciaDeclaracion(campos::ajusta("Sin bloque", 50), 0, 0), 1);
    EXPECT_TRUE(mensajes.claves().empty());
    const unsigned char* b = sinBloque.doc->Bloque();
    // The whole block must be zero, which holds because the wizard of Documento writes nothing
    // into it.
    EXPECT_EQ(std::count(b, b + BloqueDatos100::kTamanio, 0), static_cast<long>(BloqueDatos100::kTamanio));
    sinBloque.doc->OnCloseDocument();

    Documento corto(contexto, false);
    EXPECT_EQ(corto.doc->IniciaDeclaracion(campos::ajusta("Corto", 50), 0, 0), 0);
    EXPECT_EQ(mensajes.claves(), std::vector<std::string>{"DEC001"});
}

TEST(Caidas, AWorkerKilledAtRandomMomentsNeverLeavesADamagedDatabaseOrALostOrTornDeclaration)
{
    BaseTemporal base;
    // Lives through all the rounds, so a declaration saved in one is still checked after every
    // later kill.
    std::map<std::string, Conocida> conocidas;
    // The fixed seed repeats the same waits in each run; where the kill lands still depends on how
    // fast the worker goes.
    std::mt19937 azar(20010615);
    constexpr int kRondas = 200;
    int enMitad = 0;  // rounds killed with a step under way

    for (int ronda = 0; ronda < kRondas; ++ronda) {
        std::vector<std::string> nombres;
        std::vector<bool> patrimonio;
        for (const auto& [nombre, c] : conocidas) {
            nombres.push_back(nombre);
            patrimonio.push_back(c.patrimonio);
        }
        int tubo[2];
        ASSERT_EQ(::pipe(tubo), 0);
        // No database is open in this process at the fork: the context of the previous round was
        // local to the loop body and is already destroyed.
        const pid_t hijo = ::fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            ::close(tubo[0]);
            trabaja(base.red(), static_cast<unsigned>(ronda + 1), tubo[1], nombres, patrimonio);
        }
        ::close(tubo[1]);
        // Killed at a random moment of its work, however slowly it started.
        char listo[2] = {};
        // Takes exactly the two bytes of the line "R", so the wait starts once the worker has the
        // database open and the lines read later begin with its first step.
        const bool empezo = ::read(tubo[0], listo, 2) == 2 && listo[0] == 'R';
        // Up to 15 milliseconds.
        std::this_thread::sleep_for(std::chrono::microseconds(azar() % 15000));
        ::kill(hijo, SIGKILL);
        int estado = 0;
        ::waitpid(hijo, &estado, 0);
        // The worker must have died from the signal. If it left by itself, the code tells which
        // step failed, or is 0 if it finished its 400 steps.
        ASSERT_TRUE(empezo && WIFSIGNALED(estado)) << "the worker stopped by itself: " << WEXITSTATUS(estado);

        std::string leido;
        char trozo[4096];
        // Read after the death of the worker: with both writing ends closed, the loop gets what
        // was left in the pipe and then end of file.
        for (ssize_t n; (n = ::read(tubo[0], trozo, sizeof trozo)) > 0;)
            leido.append(trozo, static_cast<std::size_t>(n));
        ::close(tubo[0]);
        std::istringstream lineas(leido);
        std::string linea;
        bool aMedias = false;
        while (std::getline(lineas, linea)) {
            std::istringstream l(linea);
            std::string que, nombre, resto;
            // From "A D7_0 1" it takes "A", "D7_0" and "1"; a B line has no third word and leaves
            // resto empty.
            l >> que >> nombre >> resto;
            Conocida& c = conocidas[nombre];
            if (que == "A") {
                c.patrimonio = resto == "1";
                // B does not clear this, because the document still has to be started and saved
                // after the row is added. A round counts as interrupted when its last A or G had
                // no K after it.
                aMedias = true;
            } else if (que == "B") {
                c.alta = true;
            } else if (que == "G") {
                c.enCurso = resto;
                aMedias = true;
            } else if (que == "K") {
                c.guardada = resto;
                c.enCurso.reset();
                aMedias = false;
            }
        }
        enMitad += aMedias;

        CContexto contexto;
        MensajesGuion mensajes(contexto.mensajes(), BOTON_ACEPTAR);
        ASSERT_EQ(contexto.baseDatosRed().Abre(base.red(), 1, 3, "", ""), 1);
        // Checked before anything else is read, since the remaining checks mean little on a
        // damaged file.
        ASSERT_EQ(integridad(*contexto.baseDatosRed().conexion()), "ok") << "round " << ronda;
        std::map<std::string, int> listadas;
        for (const FilaListada& f : filasListadas(contexto.baseDatosRed()))
            listadas[f.nombre] = f.tipodec;
        for (auto it = conocidas.begin(); it != conocidas.end();) {
            Conocida& c = it->second;
            const auto fila = listadas.find(it->first);
            if (fila == listadas.end()) {
                // Only a creation that never committed may be missing.
                ASSERT_FALSE(c.alta) << it->first << " lost in round " << ronda;
                // Its creation was announced but not committed, so it is forgotten; erase gives
                // the next position, which is why the loop does not advance by itself.
                it = conocidas.erase(it);
                continue;
            }
            // The row may be there without its B line, if the kill came between the commit and the
            // message. From now on it counts as created and may not disappear.
            c.alta = true;
            // An income tax row may be at 0 or 2 depending on when the kill came, so it is only
            // required not to be 3.
            EXPECT_EQ(fila->second == 3, c.patrimonio) << it->first;
            Documento d(contexto, c.patrimonio);
            ASSERT_EQ(d.doc->IniciaDeclaracion(campos::ajusta(it->first, 50), 0, 0), 1)
                << it->first << " does not open after round " << ronda;
            const std::string marca = d.leeMarca();
            // A declaration not yet saved has an empty guardada, which matches the empty marker of
            // its block.
            const bool vieja = marca == c.guardada;
            const bool nueva = c.enCurso && marca == *c.enCurso;
            EXPECT_TRUE(vieja || nueva) << it->first << " holds " << marca << " after round " << ronda << "; saved "
                                        << c.guardada << ", under way " << c.enCurso.value_or("-");
            // With "V3.5" saved and "V4.2" under way either is accepted, but what is found becomes
            // the reference: if it was V4.2, finding V3.5 in a later round is a lost save.
            if (nueva)
                c.guardada = marca;
            c.enCurso.reset();
            d.doc->OnCloseDocument();
            // What has been checked is taken out, so whatever remains after the loop is a row the
            // worker never announced.
            listadas.erase(fila);
            ++it;
        }
        EXPECT_TRUE(listadas.empty()) << listadas.begin()->first << " listed but never created";
        EXPECT_TRUE(mensajes.claves().empty()) << mensajes.claves().front() << " in round " << ronda;
        // Stops at the first bad round, since the following ones would start from its damaged
        // state and only repeat the failure.
        if (::testing::Test::HasFailure())
            return;
    }
    // The kills fell in the middle of the work, not only before it started.
    EXPECT_GT(enMitad, kRondas / 10);
}
