// A new user runs the program, creates an income-tax declaration, closes the program, runs it
// again and finds the declaration in the index.
#include "fixturaindice.h"

#include <app/instalacion.h>
#include <core/cbasedatos.h>
#include <core/crentadoc.h>
#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/cgridctrl.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/cdlgmensaje.h>
#include <shell/cgestordeclaraciones.h>
#include <shell/crentaapp.h>
#include <views/cmainframe.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

/// The family-data wizard finished with OK, as the user leaves it.
struct AsistenteAceptado : IAsistenteFamiliar {
    int veces = 0;
    int Ejecuta(const std::string&, DatosAsistenteFamiliar&) override
    {
        ++veces;
        return 1;
    }
};

/// Answers the keyed messages the program shows on screen with their first button.
struct RespondeMensajes {
    QTimer reloj;
    std::vector<std::string> claves;
    RespondeMensajes()
    {
        reloj.setInterval(20);
        QObject::connect(&reloj, &QTimer::timeout, [this] {
            if (auto* m = dynamic_cast<CDlgMensaje*>(QApplication::activeModalWidget())) {
                claves.push_back(m->mensaje().clave);
                m->EndDialog(m->mensaje().resultados.empty() ? 1 : m->mensaje().resultados.front());
            }
        });
        reloj.start();
    }
};

CMainFrame* marco(CRentaApp& app) { return dynamic_cast<CMainFrame*>(app.m_pMainWnd); }

/// One run of the program, from start-up to the frame's close; `enIndice` acts in the index,
/// `abierto` with the program running.
void ejecuta(AsistenteAceptado& asistente, const std::function<int(CDlgIndiceDeclaraciones&)>& enIndice,
             const std::function<void(CRentaApp&)>& abierto)
{
    CRentaApp app;
    CGestorDeclaraciones& gestor = InstalaNelvar(app);
    gestor.m_asistente = &asistente;
    gestor.m_ejecutaIndice = [&enIndice](CDlgIndiceDeclaraciones& d) {
        d.Create();
        const int fin = enIndice(d);
        d.close();
        return fin;
    };
    app.PonNombreInstancia("nelvar-index-" + std::to_string(::getpid()));
    // Whatever message the document shows is answered.
    RespondeMensajes mensajes;

    ASSERT_TRUE(app.InitInstance());
    abierto(app);
    app.m_pMainWnd->close();
    EXPECT_EQ(gestor.DocumentoAbierto(), nullptr);
    app.ExitInstance();
}

}  // namespace

TEST(Arranque, ANewIncomeTaxDeclarationIsFoundInTheIndexAfterARestart)
{
    QTemporaryDir dir;
    setenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/cfg")).toLocal8Bit().constData(), 1);
    setenv("XDG_DATA_HOME", (dir.path() + QStringLiteral("/share")).toLocal8Bit().constData(), 1);
    std::filesystem::create_directories(dir.path().toStdString() + "/cfg");
    std::ofstream(dir.path().toStdString() + "/cfg/NELVARW.INI") << "[Inicio]\nIntroduccion=FALSE\n";
    CContextoVentanas ventanas;
    ServiciosGuion servicios{ventanas};
    AsistenteAceptado asistente;

    // First run: the index comes up at start; a name typed and Alta with "Renta" chosen.
    servicios.respuestasCaja = {IDYES};  // save when the program closes
    ejecuta(
        asistente,
        [](CDlgIndiceDeclaraciones& d) {
            EXPECT_EQ(d.GetDlgItemText(391), "0");
            Teclea(d.cajaNombre(), "Mi Renta");
            dynamic_cast<QAbstractButton*>(d.GetDlgItem(355))->click();
            return d.codigoFin();
        },
        [&](CRentaApp& app) {
            auto* doc = dynamic_cast<CRentaDoc*>(app.DameDocumento());
            ASSERT_NE(doc, nullptr);
            EXPECT_EQ(doc->claveSinBlancos(), "Mi Renta");
            EXPECT_EQ(asistente.veces, 1);
            EXPECT_EQ(marco(app)->menuActual().front().clave, "menu:126/0");
        });
    ASSERT_EQ(servicios.cajas.size(), 1u);  // the save question: page 1 opens without a message

    // Second run: it is listed as an income-tax declaration.
    std::string nombre, modelo, cuenta;
    ejecuta(
        asistente,
        [&](CDlgIndiceDeclaraciones& d) {
            cuenta = d.GetDlgItemText(391);
            nombre = d.grid()->GetItemText(1, 1);
            modelo = d.grid()->GetItemText(1, 2);
            return IDCANCEL;
        },
        [](CRentaApp& app) { EXPECT_EQ(app.DameDocumento(), nullptr); });

    EXPECT_EQ(cuenta, "1");
    EXPECT_EQ(nombre.substr(0, 9), "Mi Renta ");
    EXPECT_EQ(modelo, "IRPF");
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
}
