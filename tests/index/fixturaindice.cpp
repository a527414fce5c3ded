/*
 * Gives the index tests a temporary network database, helpers to drive their widgets, and a
 * settings file. The fixture opens the database first and then stores its declarations as rows of
 * DatosDec, which can be read back in key order. Names are UTF-8 on the test side and CP1252 in
 * the table, so they are converted on the way in and on the way out. A separate helper holds one
 * row in edit, so that a test can meet a row already taken.
 */
#include "fixturaindice.h"

#include <core/cbasedatos.h>
#include <core/ctabla.h>
#include <platform/base/campos.h>
#include <platform/base/cp1252.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

class EntornoQt : public ::testing::Environment {
public:
    void SetUp() override
    {
        // QApplication keeps references to argc and argv, so both must outlive SetUp.
        static int argc = 1;
        static char nombre[] = "index_test";
        static char* argv[] = {nombre, nullptr};
        m_app = new QApplication(argc, argv);
    }
    void TearDown() override { delete m_app; }

private:
    QApplication* m_app = nullptr;
};
[[maybe_unused]] ::testing::Environment* const g_entorno = ::testing::AddGlobalTestEnvironment(new EntornoQt);

}  // namespace

FixturaIndice::FixturaIndice(const std::vector<Declaracion>& declaraciones, int respuestaMensajes)
    : mensajes(contexto.mensajes(), respuestaMensajes)
{
    // EXPECT, because the ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_EQ(contexto.baseDatosRed().Abre(base.red(), 1, 3, "", ""), 1);
    for (const Declaracion& d : declaraciones)
        anade(d.nombre, d.tipo);
}

FixturaIndice::~FixturaIndice() = default;

// The ASSERT checks leave just this method: if one row fails, the constructor still goes on to the
// next declaration.
void FixturaIndice::anade(const std::string& nombre, int tipo, size_t bloque)
{
    CTabla t(&contexto.baseDatosRed(), "DatosDec");
    ASSERT_EQ(t.Nuevo(), 1);
    const std::string clave = campos::ajusta(cp1252::desdeUtf8(nombre), 50);
    std::int16_t k = std::int16_t(tipo);
    t.GrabaCampo("clave", clave.c_str(), FORMATO_TEXTO, 51);
    t.GrabaCampo("tipodec", &k, FORMATO_ENTERO, 2);
    if (bloque) {
        const std::vector<unsigned char> ceros(bloque, 0);
        t.GrabaCampo("datos", ceros.data(), FORMATO_BINARIO, double(bloque));
    }
    ASSERT_EQ(t.Actualiza(), 1);
}

std::vector<Declaracion> FixturaIndice::filas() const
{
    std::vector<Declaracion> r;
    CTabla t(&const_cast<CContexto&>(contexto).baseDatosRed());
    t.Abre(2, "CLAVE", "DatosDec");
    // On an empty table Primero fails and the result stays empty; the do loop keeps the first row,
    // which Siguiente would skip.
    if (t.Primero("")) {
        do {
            char clave[52] = {};
            std::int32_t tipo = 0;
            t.LeeCampo("clave", clave, FORMATO_TEXTO, sizeof clave);
            t.LeeCampo("tipodec", &tipo, FORMATO_ENTERO, sizeof tipo);
            r.push_back({cp1252::aUtf8(campos::recorta(clave)), tipo});
        } while (t.Siguiente(""));
    }
    return r;
}

std::vector<Declaracion> TresDeclaraciones()
{
    return {{"Ana L\xC3\xB3pez", 2}, {"\xC3\x81ngela Ruiz", 2}, {"Bernardo Pi", 3}};
}

std::vector<Declaracion> CincuentaDeclaraciones()
{
    std::vector<Declaracion> r;
    for (int i = 1; i <= 50; ++i) {
        char nombre[32];
        std::snprintf(nombre, sizeof nombre, "Declaracion %02d", i);
        r.push_back({nombre, 2});
    }
    return r;
}

// Both lambdas capture `this`, so the object must stay where it was built. The first one reports
// false when opening, finding the row or entering edit fails; the second gives the row up.
ProcesoQueBloquea::ProcesoQueBloquea(const std::string& ruta, const std::string& nombre)
{
    const std::string clave = campos::ajusta(cp1252::desdeUtf8(nombre), 50);
    m_proceso = std::make_unique<ProcesoQueRetiene>(
        [this, ruta, clave] {
            m_bd = std::make_unique<CBaseDatos>();
            if (!m_bd->Abre(ruta, 1, 3, "", ""))
                return false;
            m_tabla = std::make_unique<CTabla>(m_bd.get(), "DatosDec");
            return m_tabla->Busca(clave, 0, "CLAVE") && m_tabla->Edita();
        },
        [this] { m_tabla->CancelaEdicion(); });
}

void AlAbrirModal(std::function<void(QWidget*)> accion, int intentos)
{
    // Looks again every 10 ms, so call it before the code that opens the dialog. With 300 retries
    // it gives up silently after about 3 seconds and `accion` never runs.
    QTimer::singleShot(10, qApp, [accion, intentos] {
        if (QWidget* w = QApplication::activeModalWidget())
            accion(w);
        else if (intentos > 0)
            AlAbrirModal(accion, intentos - 1);
    });
}

void Teclea(QLineEdit* caja, const char* textoUtf8)
{
    for (const QChar c : QString::fromUtf8(textoUtf8)) {
        // The character travels in the event's text; the key code just separates letters from the
        // rest, so a digit also goes as Key_Space.
        QKeyEvent pulsa(QEvent::KeyPress, c.isLetter() ? Qt::Key_A : Qt::Key_Space, Qt::NoModifier, QString(c));
        QApplication::sendEvent(caja, &pulsa);
        QKeyEvent suelta(QEvent::KeyRelease, c.isLetter() ? Qt::Key_A : Qt::Key_Space, Qt::NoModifier, QString(c));
        QApplication::sendEvent(caja, &suelta);
    }
}

void EscribePerfilPrueba(const std::string& carpeta)
{
    std::filesystem::create_directories(carpeta);
    // Without the variable the path becomes "./data/", relative to the working directory.
    const char* binario = std::getenv("NV_BINARY_DIR");
    std::ofstream f(carpeta + "/NELVARW.INI");
    f << "[Directorios]\nDirBDLocal=" << (binario ? binario : ".") << "/data/\n[Inicio]\nIntroduccion=FALSE\n";
}
