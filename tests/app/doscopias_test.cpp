// Copies of the program on one declarations folder, each its own process (tests/app/copia): one
// copy's exit never takes the journal the other still writes to, so every save of either is found
// by the next open, also when the copy that saved is killed; copies started together on an empty
// folder all start, and what a copy killed while creating the database left goes at the next start;
// and on a folder made read-only the start warns exactly when writes are refused.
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
#include <iostream>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

// One running copy, spoken to through its standard input and output.
class Copia {
public:
    /// Started as `usuario` when one is given (a superuser's test only).
    Copia(const std::string& carpeta, const std::string& temporal, uid_t usuario = uid_t(-1))
    {
        int entrada[2], salida[2];
        if (::pipe(entrada) != 0 || ::pipe(salida) != 0)
            return;
        posix_spawn_file_actions_t acciones;
        posix_spawn_file_actions_init(&acciones);
        posix_spawn_file_actions_adddup2(&acciones, entrada[0], 0);
        posix_spawn_file_actions_adddup2(&acciones, salida[1], 1);
        const std::string registro = temporal + "/copia.err";
        posix_spawn_file_actions_addopen(&acciones, 2, registro.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        for (int fd : {entrada[0], entrada[1], salida[0], salida[1]})
            posix_spawn_file_actions_addclose(&acciones, fd);
        // Its own temporary folder, inside the test's; everything else as this process has it.
        std::vector<std::string> variables{"TMPDIR=" + temporal, "QT_QPA_PLATFORM=offscreen"};
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "TMPDIR=", 7) != 0 && std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0)
                variables.emplace_back(*e);
        std::vector<char*> entorno;
        for (std::string& v : variables)
            entorno.push_back(v.data());
        entorno.push_back(nullptr);
        std::string programa = std::string(NV_BINARY_DIR) + "/tests/copia_nelvar";
        std::string argumento = carpeta;
        char* argv[] = {programa.data(), argumento.data(), nullptr};
        if (usuario == uid_t(-1)) {
            if (posix_spawn(&m_pid, programa.c_str(), &acciones, nullptr, argv, entorno.data()) != 0)
                m_pid = -1;
        } else {
            const int err = ::open(registro.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
            m_pid = ::fork();
            if (m_pid == 0) {
                // Only system calls here: this process has other threads.
                if (::dup2(entrada[0], 0) < 0 || ::dup2(salida[1], 1) < 0 || ::dup2(err, 2) < 0 ||
                    ::setgroups(0, nullptr) != 0 || ::setgid(usuario) != 0 || ::setuid(usuario) != 0)
                    ::_exit(100);
                for (int fd : {entrada[0], entrada[1], salida[0], salida[1]})
                    ::close(fd);
                ::execve(programa.c_str(), argv, entorno.data());
                ::_exit(101);
            }
            ::close(err);
        }
        posix_spawn_file_actions_destroy(&acciones);
        ::close(entrada[0]);
        ::close(salida[1]);
        m_ordenes = entrada[1];
        m_respuestas = salida[0];
    }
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
    /// The copy's answer to `orden` ("" when it could not be told).
    std::string pregunta(const std::string& orden)
    {
        const std::string linea = orden + "\n";
        return ::write(m_ordenes, linea.data(), linea.size()) == ssize_t(linea.size()) ? respuesta() : std::string();
    }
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
    if (::geteuid() != 0)
        GTEST_SKIP() << "the copies run as an unprivileged user";
    constexpr uid_t kUsuario = 65534;
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(dir.path().toLocal8Bit().constData(), 0755), 0);
    const std::string temporal = dir.path().toStdString() + "/tmp";
    ASSERT_EQ(::mkdir(temporal.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(temporal.c_str(), 01777), 0);
    struct Caso {
        const char* que;
        bool conBloqueos;  ///< the side file of locks is among what the killed copy left
        bool escribe;
    };
    const Caso casos[] = {
        {"every side file there and writable", true, true},
        {"the side file of locks missing", false, false},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const std::string carpeta = dir.path().toStdString() + "/datos" + std::to_string(n++) + "/";
        ASSERT_EQ(::mkdir(carpeta.c_str(), 0755), 0);
        const std::string red = carpeta + "DatRed.mdb";
        GuardaDeclaraciones(carpeta, {{"Existente", 3, BloqueDemostracion(3)}});
        for (const char* f : {"", ".lck"})
            ASSERT_EQ(::chown((red + f).c_str(), kUsuario, kUsuario), 0);
        ASSERT_EQ(::chown(carpeta.c_str(), kUsuario, kUsuario), 0);
        {
            // The user's copy, killed with its connection open: the engine's side files stay.
            Copia matada(carpeta, temporal, kUsuario);
            ASSERT_EQ(matada.respuesta(), "listo");
            matada.mata();
        }
        ASSERT_TRUE(std::filesystem::exists(red + "-wal"));
        if (!c.conBloqueos)
            std::filesystem::remove(red + ".lck");
        ASSERT_EQ(::chmod(carpeta.c_str(), 0555), 0);

        Copia copia(carpeta, temporal, kUsuario);
        ASSERT_EQ(copia.respuesta(), "listo");
        const std::string avisos = copia.pregunta("cajas");
        const bool abierta = copia.ordena("abre Existente");
        const bool alta = copia.ordena("guarda Nueva");
        const bool cambio = copia.ordena("cambia Existente");
        EXPECT_TRUE(copia.termina());

        EXPECT_EQ(avisos.find("no admite escritura") == std::string::npos, c.escribe) << avisos;
        if (!c.escribe) {
            EXPECT_NE(avisos.find(carpeta), std::string::npos) << "names the folder: " << avisos;
            EXPECT_NE(avisos.find("pero no abrirlas, crearlas, guardarlas ni borrarlas"), std::string::npos)
                << "a declaration does not open either: " << avisos;
        }
        EXPECT_EQ(abierta, c.escribe) << "a declaration opens exactly when it may be saved";
        EXPECT_EQ(alta, c.escribe);
        EXPECT_EQ(cambio, c.escribe);
        ::chmod(carpeta.c_str(), 0755);
        const std::vector<std::string> esperadas =
            c.escribe ? std::vector<std::string>{"Existente", "Nueva"} : std::vector<std::string>{"Existente!"};
        EXPECT_EQ(declaracionesGuardadas(red), esperadas) << "what the start said is what happened";
    }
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
