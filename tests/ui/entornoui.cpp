/*
 * Prepares what the interface tests share. A global test environment owns the one QApplication for
 * the whole run, while each EntornoUi points the XDG folders at its own temporary directory, so
 * settings written by one test do not reach another.
 */
#include "entornoui.h"

#include <platform/ui/crecursos.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
class EntornoQt : public ::testing::Environment {
public:
    void SetUp() override
    {
        // QApplication keeps references to argc and argv, so they must live as long as it does.
        static int argc = 1;
        static char nombre[] = "ui_test";
        static char* argv[] = {nombre, nullptr};
        m_app = new QApplication(argc, argv);
    }
    void TearDown() override { delete m_app; }

private:
    QApplication* m_app = nullptr;
};
// Registered during static initialisation, before the tests start; the test library takes
// ownership of the object.
[[maybe_unused]] ::testing::Environment* const g_entorno = ::testing::AddGlobalTestEnvironment(new EntornoQt);
}  // namespace

EntornoUi::EntornoUi()
{
    setenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/cfg")).toLocal8Bit().constData(), 1);
    setenv("XDG_DATA_HOME", (dir.path() + QStringLiteral("/share")).toLocal8Bit().constData(), 1);
    servicios = std::make_unique<ServiciosGuion>(ventanas);
}

EntornoUi::~EntornoUi()
{
    // Destroys the services while the variables still point to the temporary folder.
    servicios.reset();
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
}

std::string EntornoUi::rutaPerfil() const { return (dir.path() + QStringLiteral("/cfg/NELVARW.INI")).toStdString(); }

void EntornoUi::escribePerfil(const std::string& contenido)
{
    QDir().mkpath(dir.path() + QStringLiteral("/cfg"));
    QFile f(QString::fromStdString(rutaPerfil()));
    f.open(QIODevice::WriteOnly);
    f.write(contenido.data(), qint64(contenido.size()));
}

std::string EntornoUi::leePerfil() const
{
    QFile f(QString::fromStdString(rutaPerfil()));
    // A file that cannot be opened reads the same as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

std::string EntornoUi::carpetaDatos() const { return (dir.path() + QStringLiteral("/share/nelvar/")).toStdString(); }

std::string EntornoUi::carpetaDatLocal()
{
    const char* b = std::getenv("NV_BINARY_DIR");
    return std::string(b ? b : ".") + "/data/";
}

void AlAbrirModal(std::function<void(QWidget*)> accion, int intentos)
{
    // Looks every 10 ms and gives up silently when intentos runs out, about two seconds by
    // default.
    QTimer::singleShot(10, qApp, [accion, intentos] {
        if (QWidget* w = QApplication::activeModalWidget())
            accion(w);
        else if (intentos > 0)
            AlAbrirModal(accion, intentos - 1);
    });
}
