// Copies of the program on one declarations folder, each its own process (tests/app/copia): one
// copy's exit never takes what the other still writes, so every save of either is found by the
// next open, also when the copy that saved is killed; copies started together on an empty folder
// all start, and what a copy killed while creating the database left goes at the next start; a
// save that another copy's read in progress keeps waiting is stored once the read ends, and asks
// whether to go on waiting when the wait runs out; on a folder made read-only the start warns
// exactly when writes are refused; a side file of the engine that another account left and this
// one cannot use is named at start, with no advice to replace the sound database; and two accounts
// of a group share a folder set up for it (set-group-id, group-writable) with nothing done by hand.
// Copies run as another user start from where that user can reach the program.
#include "declaracionesguardadas.h"

#include <calc/bloquedatos714.h>
#include <platform/base/campos.h>
#include <platform/db/basedatos.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// An account a copy runs as (a superuser's test only), with the umask the account's session gives.
struct Cuenta {
    uid_t usuario;
    gid_t grupoExtra = gid_t(-1);  ///< a group it belongs to besides its own (its uid's number)
    mode_t umask = 022;
};

constexpr Cuenta kNadie{65534};

// Whether `cuenta` may reach `ruta` as `modo` asks (access(2) as that user, in a child process).
bool alcanza(const Cuenta& cuenta, const std::string& ruta, int modo)
{
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        // Only system calls here: this process has other threads.
        if (::setgroups(0, nullptr) != 0 || ::setgid(cuenta.usuario) != 0 || ::setuid(cuenta.usuario) != 0)
            ::_exit(2);
        ::_exit(::access(ruta.c_str(), modo) == 0 ? 0 : 1);
    }
    int estado = -1;
    if (hijo > 0)
        ::waitpid(hijo, &estado, 0);
    return hijo > 0 && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

// The program a copy runs and the folder of the libraries it loads ("" for the build's own).
struct ProgramaCopia {
    std::string programa = std::string(NV_BINARY_DIR) + "/tests/copia_nelvar";
    std::string bibliotecas;

    /// The build's program when every one of `cuentas` reaches it and what it reads beside itself
    /// (the calculation library, the shipped data); else a copy of those made in `carpeta`, which
    /// they reach: the build may lie in a folder only its owner enters. None when `carpeta` itself
    /// is out of their reach.
    static std::optional<ProgramaCopia> Para(const std::vector<Cuenta>& cuentas, const std::string& carpeta)
    {
        const std::string build = NV_BINARY_DIR;
        ProgramaCopia delBuild;
        if (std::all_of(cuentas.begin(), cuentas.end(), [&](const Cuenta& c) {
                return alcanza(c, delBuild.programa, X_OK) && alcanza(c, build + "/data/DatLocal.mdb", R_OK) &&
                       alcanza(c, build + "/lib", X_OK);
            }))
            return delBuild;
        if (!std::all_of(cuentas.begin(), cuentas.end(), [&](const Cuenta& c) { return alcanza(c, carpeta, X_OK); }))
            return std::nullopt;
        const std::string copia = carpeta + "/programa";
        auto copiaArbol = [](const std::string& desde, const std::string& hasta) {
            std::error_code error;
            // Links where the file system allows them: the same files, at a path the user reaches.
            fs::copy(desde, hasta, fs::copy_options::recursive | fs::copy_options::create_hard_links, error);
            if (error)
                fs::copy(desde, hasta, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
            return !error;
        };
        fs::create_directories(copia + "/tests");
        if (!copiaArbol(delBuild.programa, copia + "/tests/copia_nelvar") ||
            !copiaArbol(build + "/data", copia + "/data") || !copiaArbol(build + "/lib", copia + "/lib"))
            return std::nullopt;
        for (const auto& e : fs::recursive_directory_iterator(copia))
            if (e.is_directory())
                fs::permissions(e.path(), fs::perms(0755));
        fs::permissions(copia, fs::perms(0755));
        return ProgramaCopia{copia + "/tests/copia_nelvar", copia + "/lib"};
    }
};

// One running copy, spoken to through its standard input and output.
class Copia {
public:
    /// Started as this process's user, from the build.
    Copia(const std::string& carpeta, const std::string& temporal) : Copia(carpeta, temporal, nullptr, {}, 0) {}
    /// Started as `cuenta` (a superuser's test only), from `programa`, in interface language `idioma`
    /// (e, c, g, v; 0 for the profile's default).
    Copia(const std::string& carpeta, const std::string& temporal, const Cuenta& cuenta, const ProgramaCopia& programa,
          char idioma = 0)
        : Copia(carpeta, temporal, &cuenta, programa, idioma)
    {}
    ~Copia()
    {
        mata();
        ::close(m_ordenes);
        ::close(m_respuestas);
    }
    Copia(const Copia&) = delete;
    Copia& operator=(const Copia&) = delete;

    /// The next line the copy answers ("" when it ends or says nothing for a minute).
    std::string respuesta()
    {
        std::string linea;
        for (;;) {
            pollfd p{m_respuestas, POLLIN, 0};
            char c = 0;
            if (::poll(&p, 1, 60000) != 1 || ::read(m_respuestas, &c, 1) != 1)
                return {};
            if (c == '\n')
                return linea;
            linea += c;
        }
    }
    /// Tells the copy `orden` without waiting for its answer.
    bool envia(const std::string& orden)
    {
        const std::string linea = orden + "\n";
        return ::write(m_ordenes, linea.data(), linea.size()) == ssize_t(linea.size());
    }
    /// The copy's answer to `orden` ("" when it could not be told).
    std::string pregunta(const std::string& orden) { return envia(orden) ? respuesta() : std::string(); }
    bool ordena(const std::string& orden) { return pregunta(orden) == "hecho"; }
    /// Ends the program normally; true when it said so and exited with 0.
    bool termina()
    {
        const bool dicho = ordena("fin");
        if (!dicho)
            ::kill(m_pid, SIGKILL);  // stuck: it does not end on its own
        int estado = -1;
        ::waitpid(m_pid, &estado, 0);
        m_pid = -1;
        return dicho && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
    }
    /// Ends the program as a crash would.
    void mata()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    Copia(const std::string& carpeta, const std::string& temporal, const Cuenta* cuenta, const ProgramaCopia& programa,
          char idioma)
    {
        int entrada[2], salida[2];
        if (::pipe(entrada) != 0 || ::pipe(salida) != 0)
            return;
        // Its own temporary folder, inside the test's; everything else as this process has it.
        std::vector<std::string> variables{"TMPDIR=" + temporal, "QT_QPA_PLATFORM=offscreen"};
        if (!programa.bibliotecas.empty())
            variables.push_back("LD_LIBRARY_PATH=" + programa.bibliotecas);
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "TMPDIR=", 7) != 0 && std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0 &&
                std::strncmp(*e, "LD_LIBRARY_PATH=", 16) != 0)
                variables.emplace_back(*e);
        std::vector<char*> entorno;
        for (std::string& v : variables)
            entorno.push_back(v.data());
        entorno.push_back(nullptr);
        std::string ejecutable = programa.programa;
        std::string argumento = carpeta;
        std::string letra(1, idioma);
        char* argv[] = {ejecutable.data(), argumento.data(), idioma ? letra.data() : nullptr, nullptr};
        const std::string registro = temporal + "/copia.err";
        if (!cuenta) {
            posix_spawn_file_actions_t acciones;
            posix_spawn_file_actions_init(&acciones);
            posix_spawn_file_actions_adddup2(&acciones, entrada[0], 0);
            posix_spawn_file_actions_adddup2(&acciones, salida[1], 1);
            posix_spawn_file_actions_addopen(&acciones, 2, registro.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            for (int fd : {entrada[0], entrada[1], salida[0], salida[1]})
                posix_spawn_file_actions_addclose(&acciones, fd);
            if (posix_spawn(&m_pid, ejecutable.c_str(), &acciones, nullptr, argv, entorno.data()) != 0)
                m_pid = -1;
            posix_spawn_file_actions_destroy(&acciones);
        } else {
            const int err = ::open(registro.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
            const gid_t grupos[] = {cuenta->grupoExtra};
            const std::size_t nGrupos = cuenta->grupoExtra == gid_t(-1) ? 0 : 1;
            m_pid = ::fork();
            if (m_pid == 0) {
                // Only system calls here: this process has other threads.
                if (::dup2(entrada[0], 0) < 0 || ::dup2(salida[1], 1) < 0 || ::dup2(err, 2) < 0 ||
                    ::setgroups(nGrupos, grupos) != 0 || ::setgid(cuenta->usuario) != 0 ||
                    ::setuid(cuenta->usuario) != 0)
                    ::_exit(100);
                ::umask(cuenta->umask);
                for (int fd : {entrada[0], entrada[1], salida[0], salida[1]})
                    ::close(fd);
                ::execve(ejecutable.c_str(), argv, entorno.data());
                ::_exit(101);
            }
            ::close(err);
        }
        ::close(entrada[0]);
        ::close(salida[1]);
        m_ordenes = entrada[1];
        m_respuestas = salida[0];
    }

    pid_t m_pid = -1;
    int m_ordenes = -1;
    int m_respuestas = -1;
};

// The declarations a new open of the database finds, each with "!" when its saved text is not
// the name it was saved under.
std::vector<std::string> declaracionesGuardadas(const std::string& red)
{
    std::vector<std::string> r;
    auto c = db::Conexion::abre(red, true);
    db::Sentencia filas(*c, "SELECT clave, datos FROM DatosDec ORDER BY clave");
    const std::size_t marca = DatosPaginaUnoPatrimonio::Posicion.en(DatosPaginaUnoPatrimonio::Delegacion);
    while (filas.paso()) {
        const std::string clave = campos::recorta(filas.texto(0));
        const db::Valor v = filas.columna(1);
        std::string texto;
        if (const auto* b = std::get_if<std::vector<unsigned char>>(&v); b && b->size() >= marca + clave.size())
            texto = std::string(reinterpret_cast<const char*>(b->data() + marca), clave.size());
        r.push_back(texto == clave ? clave : clave + "!");
    }
    return r;
}

// The test's folder for copies run as other users: reachable by them, with a temporary folder
// every user may write.
class CarpetaCompartida {
public:
    CarpetaCompartida()
    {
        ::chmod(m_dir.path().toLocal8Bit().constData(), 0755);
        m_temporal = raiz() + "/tmp";
        ::mkdir(m_temporal.c_str(), 0777);
        ::chmod(m_temporal.c_str(), 01777);
    }
    std::string raiz() const { return m_dir.path().toStdString(); }
    const std::string& temporal() const { return m_temporal; }

private:
    QTemporaryDir m_dir;
    std::string m_temporal;
};

// The program the copies run as `cuentas` start from, for a folder of `dir`; none when they cannot
// run: `porque` says why (this process is not the superuser, or those users cannot reach `dir`).
std::optional<ProgramaCopia> programaDeOtros(const std::vector<Cuenta>& cuentas, const CarpetaCompartida& dir,
                                             std::string& porque)
{
    if (::geteuid() != 0) {
        porque = "the copies run as unprivileged users";
        return std::nullopt;
    }
    std::optional<ProgramaCopia> programa = ProgramaCopia::Para(cuentas, dir.raiz());
    if (!programa) {
        porque = cuentas.size() == 1 ? "user" : "users";
        for (std::size_t i = 0; i < cuentas.size(); ++i)
            porque += (i == 0 ? " " : " and ") + std::to_string(cuentas[i].usuario);
        porque += " cannot reach " + dir.raiz() + ": set TMPDIR to a folder every user may enter";
    }
    return programa;
}

// A whole file as seen by name, to tell that nothing wrote it.
std::pair<std::uintmax_t, fs::file_time_type> huella(const std::string& ruta)
{
    std::error_code e;
    return {fs::file_size(ruta, e), fs::last_write_time(ruta, e)};
}

}  // namespace

TEST(DosCopias, EverySaveOfACopyOutlivesAnotherCopysExitWhetherTheSavingCopyEndsOrIsKilled)
{
    QTemporaryDir dir;
    const std::string temporal = dir.path().toStdString() + "/tmp";
    ASSERT_EQ(::mkdir(temporal.c_str(), 0700), 0);
    // More rounds on request (NV_RONDAS_COPIAS), each on a new folder: it ends the saving copy
    // normally, then kills it.
    const char* pedidas = std::getenv("NV_RONDAS_COPIAS");
    const int rondas = pedidas ? std::max(1, std::atoi(pedidas)) : 1;
    for (int ronda = 0; ronda < rondas; ++ronda) {
        const std::string carpeta = dir.path().toStdString() + "/datos" + std::to_string(ronda) + "/";
        ASSERT_EQ(::mkdir(carpeta.c_str(), 0700), 0);
        std::vector<std::string> guardadas;
        for (const bool matar : {false, true}) {
            Copia a(carpeta, temporal);
            ASSERT_EQ(a.respuesta(), "listo");
            {
                // Another copy starts and ends while the first runs.
                Copia b(carpeta, temporal);
                ASSERT_EQ(b.respuesta(), "listo");
                ASSERT_TRUE(b.termina());
            }
            const std::string nombre = matar ? "Matada" : "Terminada";
            ASSERT_TRUE(a.ordena("guarda " + nombre)) << nombre;
            guardadas.push_back(nombre);
            std::sort(guardadas.begin(), guardadas.end());
            if (matar)
                a.mata();
            else
                ASSERT_TRUE(a.termina());
            ASSERT_EQ(declaracionesGuardadas(carpeta + "DatRed.mdb"), guardadas)
                << "round " << ronda << (matar ? ", killed" : ", ended");
        }
    }
}

TEST(DosCopias, CopiesStartedTogetherOnAnEmptyFolderAllReachTheIndexAndKeepEverySave)
{
    QTemporaryDir dir;
    const std::string temporal = dir.path().toStdString() + "/tmp";
    ASSERT_EQ(::mkdir(temporal.c_str(), 0700), 0);
    // Rounds of 2, 3 and 4 copies started at once, each on a new folder with nothing in it; every
    // copy reaches the index and saves a declaration while the others run.
    for (int ronda = 0; ronda < 20; ++ronda) {
        SCOPED_TRACE("round " + std::to_string(ronda));
        const std::string carpeta = dir.path().toStdString() + "/vacia" + std::to_string(ronda) + "/";
        ASSERT_EQ(::mkdir(carpeta.c_str(), 0700), 0);
        std::vector<std::unique_ptr<Copia>> copias;
        for (int i = 0; i < 2 + ronda % 3; ++i)
            copias.push_back(std::make_unique<Copia>(carpeta, temporal));
        std::vector<std::string> respuestas, guardadas;
        for (auto& copia : copias)
            respuestas.push_back(copia->respuesta());

        ASSERT_EQ(respuestas, std::vector<std::string>(copias.size(), "listo"));
        for (std::size_t i = 0; i < copias.size(); ++i) {
            guardadas.push_back("Copia " + std::to_string(i + 1));
            EXPECT_TRUE(copias[i]->ordena("guarda " + guardadas.back())) << guardadas.back();
        }
        for (auto& copia : copias)
            EXPECT_TRUE(copia->termina());
        EXPECT_EQ(declaracionesGuardadas(carpeta + "DatRed.mdb"), guardadas);
        for (const char* resto : {"DatRed.mdb.nuevo", "DatRed.mdb.nuevo.lck"})
            EXPECT_FALSE(std::filesystem::exists(carpeta + resto)) << resto;
    }
}

TEST(DosCopias, OnAFolderMadeReadOnlyTheStartWarnsExactlyWhenWritesAreRefused)
{
    CarpetaCompartida dir;
    std::string porque;
    const std::optional<ProgramaCopia> programa = programaDeOtros({kNadie}, dir, porque);
    if (!programa)
        GTEST_SKIP() << porque;
    // What a copy of the user killed with its connection open left (the side file of locks) is
    // there in both: the engine makes its journal at each write, so the folder decides.
    // The advice names what may not be written: the file, or the folder.
    struct Caso {
        const char* que;
        mode_t carpeta;
        mode_t fichero;
        bool escribe;
        const char* consejo;
    };
    const Caso casos[] = {
        {"the folder writable", 0755, 0644, true, ""},
        {"the folder read-only", 0555, 0644, false, "Compruebe los permisos de la carpeta "},
        {"the file read-only in a writable folder", 0755, 0444, false,
         "D\xC3\xA9 permiso de escritura sobre el fichero "},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const std::string carpeta = dir.raiz() + "/datos" + std::to_string(n++) + "/";
        ASSERT_EQ(::mkdir(carpeta.c_str(), 0755), 0);
        const std::string red = carpeta + "DatRed.mdb";
        GuardaDeclaraciones(carpeta, {{"Existente", 3, BloqueDemostracion(3)}});
        for (const char* f : {"", ".lck"})
            ASSERT_EQ(::chown((red + f).c_str(), kNadie.usuario, kNadie.usuario), 0);
        ASSERT_EQ(::chown(carpeta.c_str(), kNadie.usuario, kNadie.usuario), 0);
        {
            Copia matada(carpeta, dir.temporal(), kNadie, *programa);
            ASSERT_EQ(matada.respuesta(), "listo");
            matada.mata();
        }
        ASSERT_TRUE(fs::exists(red + ".lck"));
        ASSERT_EQ(::chmod(carpeta.c_str(), c.carpeta), 0);
        ASSERT_EQ(::chmod(red.c_str(), c.fichero), 0);

        Copia copia(carpeta, dir.temporal(), kNadie, *programa);
        ASSERT_EQ(copia.respuesta(), "listo");
        const std::string avisos = copia.pregunta("cajas");
        // The declarations stay in reach: they can be exported to be imported elsewhere.
        const std::string exportadas = dir.temporal() + "/exportadas" + std::to_string(n) + ".ren";
        const bool exportada = copia.ordena("exporta " + exportadas);
        const std::string trasExportar = exportada ? std::string() : copia.pregunta("cajas");
        const bool abierta = copia.ordena("abre Existente");
        const bool alta = copia.ordena("guarda Nueva");
        const bool cambio = copia.ordena("cambia Existente");
        // Read-only, Seleccionar and Baja say so at once and the index stays, to export from.
        const std::string indice = copia.pregunta("indice Existente");
        EXPECT_TRUE(copia.termina());

        EXPECT_EQ(avisos.find("no admite escritura") == std::string::npos, c.escribe) << avisos;
        if (!c.escribe) {
            const std::string nombrado = std::string(c.consejo) + (c.fichero == 0444 ? red : carpeta);
            EXPECT_NE(avisos.find(nombrado), std::string::npos) << avisos;
            EXPECT_EQ(avisos.find(c.fichero == 0444 ? "permisos de la carpeta" : "sobre el fichero"), std::string::npos)
                << avisos;
            EXPECT_NE(avisos.find("pero no abrirlas, crearlas, guardarlas ni borrarlas"), std::string::npos)
                << "a declaration does not open either: " << avisos;
        }
        EXPECT_TRUE(exportada) << trasExportar;
        EXPECT_NE(LeeFichero(exportadas).find("Existente"), std::string::npos) << "the file holds the declaration";
        EXPECT_EQ(abierta, c.escribe) << "a declaration opens exactly when it may be saved";
        EXPECT_EQ(alta, c.escribe);
        EXPECT_EQ(cambio, c.escribe);
        EXPECT_EQ(indice, c.escribe ? "indice: cerrado" : "indice: sigue ESC0001 ESC0001");
        ::chmod(carpeta.c_str(), 0755);
        const std::vector<std::string> esperadas =
            c.escribe ? std::vector<std::string>{"Existente", "Nueva"} : std::vector<std::string>{"Existente!"};
        EXPECT_EQ(declaracionesGuardadas(red), esperadas) << "what the start said is what happened";
    }
}

TEST(DosCopias, ASaveThatAnotherCopysReadKeepsWaitingIsStoredOnceTheReadEndsAndAsksWhenTheWaitRunsOut)
{
    CarpetaCompartida dir;
    // The other copy's read ends as soon as the save is seen waiting for it, or only once the
    // saving copy, its wait run out, has asked whether to go on (and was answered Aceptar).
    for (const bool trasPreguntar : {false, true}) {
        SCOPED_TRACE(trasPreguntar ? "the read ends after the question" : "the read ends while the save waits");
        const std::string carpeta = dir.raiz() + (trasPreguntar ? "/pregunta/" : "/espera/");
        const std::string red = carpeta + "DatRed.mdb";
        GuardaDeclaraciones(carpeta, {{"Existente", 3, BloqueDemostracion(3)}});
        Copia lectora(carpeta, dir.temporal());
        Copia guarda(carpeta, dir.temporal());
        ASSERT_EQ(lectora.respuesta(), "listo");
        ASSERT_EQ(guarda.respuesta(), "listo");
        ASSERT_TRUE(guarda.ordena("avisa"));
        ASSERT_TRUE(lectora.ordena("retiene"));
        ASSERT_TRUE(guarda.envia("cambia Existente"));

        std::vector<std::string> mensajes;
        if (trasPreguntar) {
            mensajes.push_back(guarda.respuesta());
        } else {
            // The saving copy holds the pending byte of the engine's locks for writing while it waits
            // for the read to end (a read takes it for reading, and only for a moment).
            const int fd = ::open(red.c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(fd, 0);
            bool esperando = false;
            for (int vuelta = 0; !esperando && vuelta < 120000; ++vuelta) {
                struct flock fl {};
                fl.l_type = F_WRLCK;
                fl.l_whence = SEEK_SET;
                fl.l_start = 0x40000000;
                fl.l_len = 1;
                esperando = ::fcntl(fd, F_GETLK, &fl) == 0 && fl.l_type == F_WRLCK;
                if (!esperando)
                    ::usleep(1000);
            }
            ::close(fd);
            ASSERT_TRUE(esperando) << "the save never waited";
        }
        ASSERT_TRUE(lectora.ordena("suelta"));
        std::string final = guarda.respuesta();
        for (; final.rfind("mensaje ", 0) == 0; final = guarda.respuesta())
            mensajes.push_back(final);
        EXPECT_EQ(final, "hecho");
        if (trasPreguntar) {
            EXPECT_EQ(mensajes.front(), "mensaje ESC0002");
        }
        for (const std::string& m : mensajes)
            EXPECT_EQ(m, "mensaje ESC0002") << "only the question of a file in use";
        EXPECT_TRUE(lectora.termina());
        EXPECT_TRUE(guarda.termina());
        EXPECT_EQ(declaracionesGuardadas(red), std::vector<std::string>{"Existente"}) << "the change is stored";
    }
}

TEST(DosCopias, ASideFileAnotherAccountLeftThatThisOneCannotUseIsNamedAtStartWithoutAdviceToReplaceTheDatabase)
{
    CarpetaCompartida dir;
    std::string porque;
    const std::optional<ProgramaCopia> programa = programaDeOtros({kNadie}, dir, porque);
    if (!programa)
        GTEST_SKIP() << porque;
    // What another account's copy killed while it wrote leaves, its own alone: the journal of the
    // rollback mode, or the shared memory of a database an earlier version left in write-ahead mode.
    for (const char* lado : {"-journal", "-shm"}) {
        SCOPED_TRACE(lado);
        const std::string carpeta = dir.raiz() + "/datos" + lado + "/";
        const std::string red = carpeta + "DatRed.mdb";
        GuardaDeclaraciones(carpeta, {{"Existente", 3, BloqueDemostracion(3)}});
        if (std::string(lado) == "-shm")
            db::Conexion::abre(red, true)->ejecuta("PRAGMA journal_mode=WAL");
        std::ofstream(red + lado) << std::string(32768, '\x5a');
        ASSERT_EQ(::chmod((red + lado).c_str(), 0600), 0);
        for (const std::string& f : {carpeta, red, red + ".lck"})
            ASSERT_EQ(::chown(f.c_str(), kNadie.usuario, kNadie.usuario), 0);
        const auto antes = huella(red);

        Copia copia(carpeta, dir.temporal(), kNadie, *programa);
        const std::string respuesta = copia.respuesta();

        EXPECT_EQ(respuesta.rfind("fallo cajas:", 0), 0u) << respuesta;
        EXPECT_NE(respuesta.find("Imposible inicializar la Base de Datos RED"), std::string::npos) << respuesta;
        EXPECT_NE(respuesta.find(red + lado), std::string::npos) << "names the side file: " << respuesta;
        EXPECT_NE(respuesta.find("otra cuenta de usuario"), std::string::npos) << respuesta;
        for (const char* consejo : {"copia de seguridad", "ap\xC3\xA1rtelo", "da\xC3\xB1"})
            EXPECT_EQ(respuesta.find(consejo), std::string::npos) << consejo << ": " << respuesta;
        EXPECT_EQ(huella(red), antes) << "the database as it was";
        EXPECT_TRUE(fs::exists(red + lado));
    }
}

// An account that may only read the declarations, stopped by the journal that another account's
// killed write left, which it may read but not write, is told in its language that it may not
// write that journal.
TEST(DosCopias, AReadOnlyAccountStoppedByAJournalItMayReadIsToldItMayNotWriteIt)
{
    CarpetaCompartida dir;
    std::string porque;
    const std::optional<ProgramaCopia> programa = programaDeOtros({kNadie}, dir, porque);
    if (!programa)
        GTEST_SKIP() << porque;
    const struct {
        char idioma;
        const char* escritura;  // may not write it
        const char* lectura;    // may not read it, which is not so
    } casos[] = {{'e', "no puede escribirlo", "leerlo"},
                 {'c', "no el pot escriure", "llegir ni"},
                 {'g', "non pode escribilo", "lelo"},
                 {'v', "no el pot escriure", "llegir ni"}};
    for (const auto& [idioma, escritura, lectura] : casos) {
        SCOPED_TRACE(idioma);
        const std::string carpeta = dir.raiz() + "/datos-" + idioma + "/";
        const std::string red = carpeta + "DatRed.mdb";
        const std::string diario = red + "-journal";
        GuardaDeclaraciones(carpeta, {{"Existente", 3, BloqueDemostracion(3)}});
        std::ofstream(diario) << std::string(32768, '\x5a');
        // The folder and the lock file are the account's; the database and the journal another's,
        // which the account may read.
        for (const std::string& f : {carpeta, red + ".lck"})
            ASSERT_EQ(::chown(f.c_str(), kNadie.usuario, kNadie.usuario), 0);
        for (const std::string& f : {red, diario})
            ASSERT_EQ(::chmod(f.c_str(), 0644), 0);
        ASSERT_TRUE(alcanza(kNadie, diario, R_OK));
        const auto antes = huella(red);
        std::string causa;
        std::ifstream paquete(std::string(NV_SOURCE_DIR) + "/data/ui/idiomas/zq00w__" + idioma + ".lng");
        for (std::string linea; std::getline(paquete, linea);)
            if (linea.rfind("texto:bd-lado-ajeno\t", 0) == 0)
                causa = linea.substr(linea.find('\t') + 1);
        ASSERT_NE(causa.find("%1"), std::string::npos);
        causa.replace(causa.find("%1"), 2, diario);

        Copia copia(carpeta, dir.temporal(), kNadie, *programa, idioma);
        const std::string respuesta = copia.respuesta();

        EXPECT_EQ(respuesta.rfind("fallo cajas:", 0), 0u) << respuesta;
        EXPECT_NE(respuesta.find(causa), std::string::npos) << respuesta;
        EXPECT_NE(respuesta.find(escritura), std::string::npos) << respuesta;
        EXPECT_EQ(respuesta.find(lectura), std::string::npos) << respuesta;
        EXPECT_EQ(huella(red), antes) << "the database as it was";
        EXPECT_TRUE(fs::exists(diario));
    }
}

// What the start can know before it asks, it says at once, in one box, and asks nothing: an
// account outside the group of the office's shared folder (set-group-id, 2770) cannot reach the
// database there, which is named as not readable, never as missing; an empty folder the account may
// not write is named as such. Nothing is created and the office's database stays as it was.
TEST(DosCopias, WhatKeepsTheStartFromTheDatabaseIsSaidAtOnceWithNoQuestionToCreateIt)
{
    constexpr gid_t kOficina = 65530;
    CarpetaCompartida dir;
    std::string porque;
    const std::optional<ProgramaCopia> programa = programaDeOtros({kNadie}, dir, porque);
    if (!programa)
        GTEST_SKIP() << porque;
    struct Caso {
        const char* que;
        const char* carpeta;
        bool conBase;
        mode_t modo;
        const char* causa;
    };
    const Caso casos[] = {
        {"the office's database, the account outside its group", "oficina", true, 02770,
         "no tiene permiso para leer el fichero"},
        {"an empty folder the account may not write", "vacia", false, 0555, "no admite escritura"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const std::string carpeta = dir.raiz() + "/" + c.carpeta + "/";
        const std::string red = carpeta + "DatRed.mdb";
        ASSERT_EQ(::mkdir(carpeta.c_str(), 0700), 0);
        if (c.conBase) {
            GuardaDeclaraciones(carpeta, {{"De la oficina", 3, BloqueDemostracion(3)}});
            for (const std::string& f : {red, red + ".lck"}) {
                ASSERT_EQ(::chown(f.c_str(), 0, kOficina), 0);
                ASSERT_EQ(::chmod(f.c_str(), 0660), 0);
            }
        }
        ASSERT_EQ(::chown(carpeta.c_str(), 0, kOficina), 0);
        ASSERT_EQ(::chmod(carpeta.c_str(), c.modo), 0);
        const auto antes = huella(red);

        Copia copia(carpeta, dir.temporal(), kNadie, *programa);
        const std::string respuesta = copia.respuesta();

        EXPECT_EQ(respuesta.rfind("fallo cajas:", 0), 0u) << respuesta;
        EXPECT_EQ(respuesta.find(" | "), std::string::npos) << "one box, no question first: " << respuesta;
        EXPECT_NE(respuesta.find("Imposible inicializar la Base de Datos RED"), std::string::npos) << respuesta;
        EXPECT_NE(respuesta.find(c.causa), std::string::npos) << respuesta;
        EXPECT_EQ(respuesta.find("no existe"), std::string::npos) << respuesta;
        ASSERT_EQ(::chmod(carpeta.c_str(), 0755), 0);
        EXPECT_EQ(huella(red), antes) << "the database as it was";
        std::vector<std::string> ficheros;
        for (const auto& e : fs::directory_iterator(carpeta))
            ficheros.push_back(e.path().filename().string());
        std::sort(ficheros.begin(), ficheros.end());
        const std::vector<std::string> esperados =
            c.conBase ? std::vector<std::string>{"DatRed.mdb", "DatRed.mdb.lck"} : std::vector<std::string>{};
        EXPECT_EQ(ficheros, esperados) << "nothing created";
    }
}

TEST(DosCopias, TwoAccountsOfAGroupShareAFolderSetUpForItWithNothingDoneByHand)
{
    constexpr gid_t kOficina = 65530;
    const Cuenta ana{65534, kOficina, 022};
    const Cuenta blas{65533, kOficina, 022};
    CarpetaCompartida dir;
    std::string porque;
    const std::optional<ProgramaCopia> programa = programaDeOtros({ana, blas}, dir, porque);
    if (!programa)
        GTEST_SKIP() << porque;
    // The administrator's whole set-up: the folder the office's, writable and set-group-id.
    const std::string carpeta = dir.raiz() + "/oficina/";
    ASSERT_EQ(::mkdir(carpeta.c_str(), 0700), 0);
    ASSERT_EQ(::chown(carpeta.c_str(), 0, kOficina), 0);
    ASSERT_EQ(::chmod(carpeta.c_str(), 02770), 0);
    const std::string red = carpeta + "DatRed.mdb";
    {
        // Blas's copy is the first: it makes the database. Both write while both run.
        Copia b(carpeta, dir.temporal(), blas, *programa);
        ASSERT_EQ(b.respuesta(), "listo");
        EXPECT_TRUE(b.ordena("guarda De Blas"));
        Copia a(carpeta, dir.temporal(), ana, *programa);
        ASSERT_EQ(a.respuesta(), "listo");
        EXPECT_TRUE(a.ordena("guarda De Ana"));
        EXPECT_TRUE(b.termina());
        // Ana, alone now, reorganises and writes on.
        EXPECT_TRUE(a.ordena("reorganiza"));
        EXPECT_TRUE(a.ordena("guarda Tras reorganizar"));
        EXPECT_TRUE(a.termina());
    }
    {
        // Blas writes on the file Ana put in place.
        Copia b(carpeta, dir.temporal(), blas, *programa);
        ASSERT_EQ(b.respuesta(), "listo");
        EXPECT_EQ(b.pregunta("cajas"), "cajas:") << "no warning";
        EXPECT_TRUE(b.ordena("guarda Blas sigue"));
        EXPECT_TRUE(b.termina());
    }
    for (const std::string& f : {red, red + ".lck"}) {
        struct stat st {};
        ASSERT_EQ(::stat(f.c_str(), &st), 0) << f;
        EXPECT_EQ(st.st_mode & 0777, 0660u) << f;
        EXPECT_EQ(st.st_gid, kOficina) << f;
    }
    for (const char* lado : {"-journal", "-wal", "-shm"})
        EXPECT_FALSE(fs::exists(red + lado)) << lado;
    EXPECT_EQ(declaracionesGuardadas(red),
              (std::vector<std::string>{"Blas sigue", "De Ana", "De Blas", "Tras reorganizar"}));
}

TEST(DosCopias, WhatACopyKilledWhileCreatingTheDatabaseLeftIsGoneAfterTheNextStart)
{
    QTemporaryDir dir;
    const std::string temporal = dir.path().toStdString() + "/tmp";
    ASSERT_EQ(::mkdir(temporal.c_str(), 0700), 0);
    // Each copy killed as soon as its creation shows in the folder: the temporary file (killed while
    // creating) or the database under its own name (killed after putting it in place).
    const auto restos = [](const std::string& carpeta) {
        std::vector<std::string> r;
        for (const auto& e : std::filesystem::directory_iterator(carpeta))
            if (e.path().filename().string().find(".nuevo") != std::string::npos)
                r.push_back(e.path().filename().string());
        return r;
    };
    int conRestos = 0, trasColocar = 0;
    for (int ronda = 0; ronda < 10; ++ronda) {
        const std::string senal = ronda % 2 ? "DatRed.mdb" : "DatRed.mdb.nuevo";
        SCOPED_TRACE("round " + std::to_string(ronda) + ", killed on " + senal);
        const std::string carpeta = dir.path().toStdString() + "/creada" + std::to_string(ronda) + "/";
        ASSERT_EQ(::mkdir(carpeta.c_str(), 0700), 0);
        {
            Copia matada(carpeta, temporal);
            for (int i = 0; i < 600000 && !std::filesystem::exists(carpeta + senal); ++i)
                ::usleep(100);
            matada.mata();
        }
        const std::vector<std::string> dejados = restos(carpeta);
        conRestos += !dejados.empty();
        trasColocar += std::filesystem::exists(carpeta + "DatRed.mdb") &&
                       dejados == std::vector<std::string>{"DatRed.mdb.nuevo.lck"};

        Copia siguiente(carpeta, temporal);
        ASSERT_EQ(siguiente.respuesta(), "listo");
        EXPECT_TRUE(siguiente.ordena("guarda Siguiente"));
        EXPECT_TRUE(siguiente.termina());

        EXPECT_EQ(restos(carpeta), std::vector<std::string>{});
        EXPECT_EQ(declaracionesGuardadas(carpeta + "DatRed.mdb"), std::vector<std::string>{"Siguiente"});
    }
    EXPECT_GT(conRestos, 0) << "no kill landed inside a creation";
    std::cout << "starts killed while creating: 10, leaving a temporary file: " << conRestos
              << ", of them after putting the database in place: " << trasColocar << "\n";
}
