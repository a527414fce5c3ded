// pradel never hands a file of its own open databases to the spreadsheet export or to the print
// to a file: each is refused with a message naming it, nothing is written there, and the engine
// keeps the lock of a read in progress (read by a child process from /proc after each refusal).
// Its file dialogs list the data folder without reading its files and without the engine's side
// files.
#include "entornopradel.h"

#include <portfolio/ui/cdlgresultados.h>
#include <portfolio/ui/cdocumentocartera.h>
#include <portfolio/ui/cmainframe.h>
#include <portfolio/ui/comandospradel.h>

#include <platform/ui/constantes.h>
#include <platform/ui/ctreectrl.h>
#include <platform/ui/texto.h>

#include <tests/common/cerrojosproceso.h>
#include <tests/common/dialogosreales.h>
#include <tests/common/lecturaencurso.h>

#include <QApplication>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace pradel;
namespace fs = std::filesystem;

namespace {

// pradel with holder ANA and a gain to list, both databases just reorganised.
class RutasPradel : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(p.inicia());
        p.ejecuta(ID_NUEVO_TITULAR);
        EscribeEtiqueta(p.arbol(), "ANA");
        p.operacionDe("ANA", "10/01/1998", "AD", 10, 1000);
        p.operacionDe("ANA", "10/03/2000", "TR", 10, 1500);
        p.ejecuta(ID_REORGANIZAR);
        mensajes.claves.clear();
        entorno.servicios->cajas.clear();
        p.arbol().SelectItem(p.arbol().GetRootItem());
        ASSERT_TRUE(p.arbol().SelectItem(p.titular("ANA")));
        QCoreApplication::processEvents();
        carteras = p.app.DameDirBDRed() + "CARTERAS.MDB";
        referencia = p.app.DameRutaReferencia();
    }

    // A read in progress on the holders database, while the engine's lock on it is looked at.
    LecturaEnCurso lectura() { return LecturaEnCurso(*p.documento()->doc().BaseCarteras()); }

    // Runs `accion` on the results dialog that the command opens, then closes it.
    void enResultados(const std::function<void(CDlgResultados&)>& accion)
    {
        bool abierto = false;
        AlAbrirModal([&](QWidget* w) {
            auto* d = dynamic_cast<CDlgResultados*>(w);
            ASSERT_NE(d, nullptr);
            abierto = true;
            accion(*d);
            d->EndDialog(IDOK);
        });
        p.ejecuta(ID_RESULTADOS);
        ASSERT_TRUE(abierto);
    }

    static void pulsa(CDlgResultados& d, const char* texto)
    {
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(texto)) {
                b->click();
                return;
            }
        ADD_FAILURE() << texto;
    }

    EntornoPradel entorno;
    Programa p;
    CapturaMensajes mensajes;
    std::string carteras;
    std::string referencia;
};

std::pair<std::uintmax_t, fs::file_time_type> huella(const std::string& ruta)
{
    std::error_code e;
    return {fs::exists(ruta, e) ? fs::file_size(ruta, e) : 0, fs::last_write_time(ruta, e)};
}

}  // namespace

TEST_F(RutasPradel, TheExportAndThePrintToAFileRefuseEveryFileOfTheOpenDatabases)
{
    int rechazadas = 0;
    for (const std::string& base : {carteras, referencia})
        for (const char* lado : {"", "-wal", "-shm", "-journal", ".lck"}) {
            const std::string ruta = base + lado;
            SCOPED_TRACE(ruta);
            const auto antes = huella(ruta);
            // The export adds ".xlsx" to a name without it: the name given already ends so.
            const std::string libro = base + ".xlsx";
            fs::create_symlink(ruta, libro);
            entorno.servicios->archivos = {libro};
            entorno.servicios->archivoImpresion = ruta;
            enResultados([&](CDlgResultados& d) {
                const LecturaEnCurso leyendo = lectura();
                ASSERT_TRUE(leyendo.enCurso());
                pulsa(d, "&Exportar a Excel");
                pulsa(d, "&Imprimir");
                const CerrojosProceso cerrojos = CerrojosProceso::Leidos();
                EXPECT_TRUE(cerrojos.motorRetiene(carteras)) << cerrojos.lista();
            });
            fs::remove(libro);
            ASSERT_EQ(entorno.servicios->cajas.size(), 2u);
            for (const auto& caja : entorno.servicios->cajas) {
                EXPECT_NE(caja.texto.find(base), std::string::npos) << caja.texto;
                rechazadas += caja.texto.find(base) != std::string::npos;
            }
            EXPECT_NE(entorno.servicios->cajas.back().texto.find(ruta), std::string::npos);
            EXPECT_TRUE(entorno.servicios->archivosAbiertos.empty()) << "no spreadsheet was written to open";
            EXPECT_TRUE(mensajes.claves.empty());
            EXPECT_EQ(huella(ruta), antes);
            entorno.servicios->cajas.clear();
        }
    EXPECT_EQ(rechazadas, 20);
}

TEST_F(RutasPradel, EveryFileDialogListsTheDataFolderWithoutReadingItAndWithoutTheEnginesSideFiles)
{
    DialogosReales dialogos(entorno.ventanas, *entorno.servicios);
    const QString datos = aQt(p.app.DameDirBDRed());
    int mostrados = 0;
    std::function<void(QWidget*)> enDialogo = [&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr);
        const LecturaEnCurso leyendo = lectura();
        const QStringList nombres = MuestraCarpeta(*d, datos);
        EXPECT_TRUE(nombres.contains(QStringLiteral("CARTERAS.MDB"))) << deQt(nombres.join(u' '));
        for (const QString& n : nombres)
            for (const char* lado : {"-wal", "-shm", "-journal", ".lck"})
                EXPECT_FALSE(n.endsWith(QLatin1String(lado))) << deQt(n);
        const CerrojosProceso cerrojos = CerrojosProceso::Leidos();
        EXPECT_TRUE(cerrojos.motorRetiene(carteras)) << cerrojos.lista();
        ++mostrados;
        d->reject();
    };
    enResultados([&](CDlgResultados& d) {
        AlAbrirModal(enDialogo);
        pulsa(d, "&Exportar a Excel");
        AlAbrirModal([&](QWidget* w) {
            auto* impresora = qobject_cast<QPrintDialog*>(w);
            ASSERT_NE(impresora, nullptr);
            auto* boton = impresora->findChild<QToolButton*>(QStringLiteral("fileBrowser"));
            ASSERT_NE(boton, nullptr);
            AlAbrirModal(enDialogo);
            boton->click();
            impresora->reject();
        });
        pulsa(d, "&Imprimir");
    });
    EXPECT_EQ(mostrados, 2);
    EXPECT_TRUE(entorno.servicios->cajas.empty());
}
