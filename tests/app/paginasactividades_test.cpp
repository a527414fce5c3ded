// Pages 205 to 207 in the running program: the page commands reach them from page 204 in order, and
// the information button of an activity of page 205 opens that activity's dialog.
#include "declaracionesguardadas.h"
#include "programaprueba.h"

#include <dialogs/actividades/cdlginfoactividad221.h>
#include <dialogs/actividades/cdlgselactividad.h>

#include <calc/bloquedatos100.h>
#include <core/ckodaldoc.h>
#include <core/esquemadatred.h>
#include <pages/paginarenta.h>
#include <pages/renta/ord005.h>
#include <platform/base/campos.h>
#include <platform/db/basedatos.h>
#include <platform/ui/cgridctrl.h>
#include <platform/ui/cmdichildwnd.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/cdlgmensaje.h>
#include <shell/crentaapp.h>
#include <tools/liquida/descripcionbloque.h>
#include <views/cmainframe.h>
#include <views/comandos.h>
#include <views/controldescriptor.h>

#include <controls/ceditex.h>
#include <controls/choverbutton.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace E4 = DatosApartadoE4;

// The demonstration declaration with a taxi activity (174) of the declarant, stored as a former run
// left it.
void guardaConActividad(const std::string& carpeta, const std::string& clave, double municipio = 0)
{
    std::vector<unsigned char> bloque = BloqueDemostracion();
    unsigned char* fila = bloque.data() + E4::Posicion.en(E4::fila(0));
    fila[E4::Codigo] = 2;
    const std::int32_t taxi = 174;
    std::memcpy(fila + E4::Epigrafe, &taxi, sizeof taxi);
    std::memcpy(fila + E4::IdActividad, "721.2", 5);
    std::memcpy(fila + E4::Informacion + InfoActividad::Municipio, &municipio, sizeof municipio);
    GuardaDeclaraciones(carpeta, {{clave, 2, bloque}});
}

// Runs `paso` answering with their first button the keyed messages it shows, whose keys it returns
// (the program's own answering waits while a test's action runs).
std::vector<std::string> RespondeMensajes(const std::function<void()>& paso)
{
    std::vector<std::string> claves;
    QTimer reloj;
    reloj.setInterval(10);
    QObject::connect(&reloj, &QTimer::timeout, [&claves] {
        if (auto* m = dynamic_cast<CDlgMensaje*>(QApplication::activeModalWidget())) {
            claves.push_back(m->mensaje().clave);
            m->EndDialog(m->mensaje().resultados.empty() ? 1 : m->mensaje().resultados.front());
        }
    });
    reloj.start();
    paso();
    return claves;
}

CPaginaRenta* paginaMostrada(ProgramaPrueba& programa)
{
    CKodalDoc* doc = programa.app().DameDocumento();
    return doc ? dynamic_cast<CPaginaRenta*>(doc->vistaActual()) : nullptr;
}

QString tituloMostrado(ProgramaPrueba& programa)
{
    CPaginaRenta* vista = paginaMostrada(programa);
    for (auto* hijo : programa.marco()->hijos())
        if (vista && hijo->GetActiveView() == vista)
            return hijo->windowTitle();
    return {};
}

}  // namespace

TEST(PaginasActividades, ThePageCommandsReachPages205To207AndAnActivityOpensItsInformation)
{
    ProgramaPrueba programa;
    guardaConActividad(programa.carpetaDatos(), "Renta con actividad");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta con actividad")));
    ASSERT_NE(paginaMostrada(programa), nullptr);
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(programa.Ejecuta(ID_PAGINA_SIGUIENTE));
        QApplication::processEvents();
    }
    ASSERT_EQ(paginaMostrada(programa)->DameNumeroPagina(), 204);

    struct Paso {
        int pagina;
        QString titulo;
    };
    const Paso pasos[] = {{205, QStringLiteral("Página 5. Actividades en estimación objetiva")},
                          {206, QStringLiteral("Página 6. Actividades agrícolas (módulos)")},
                          {207, QStringLiteral("Página 7. Imputaciones de rentas (F)")}};
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.pagina);
        ASSERT_TRUE(programa.Ejecuta(ID_PAGINA_SIGUIENTE));
        QApplication::processEvents();
        ASSERT_NE(paginaMostrada(programa), nullptr);
        EXPECT_EQ(paginaMostrada(programa)->DameNumeroPagina(), p.pagina);
        EXPECT_EQ(tituloMostrado(programa), p.titulo);
    }

    ASSERT_TRUE(programa.Ejecuta(ID_PAGINA_ANTERIOR));
    ASSERT_TRUE(programa.Ejecuta(ID_PAGINA_ANTERIOR));
    QApplication::processEvents();
    auto* pagina = dynamic_cast<ORD005*>(paginaMostrada(programa));
    ASSERT_NE(pagina, nullptr);
    ControlDescriptor* epigrafe = pagina->Campo(5);
    epigrafe->ReadValue();
    EXPECT_EQ(epigrafe->texto, "721.2");

    // The information button of the taxi row opens the taxi's dialog. The activity's information is
    // still incomplete: Escape names what is missing and the dialog stays; the municipality typed,
    // Aceptar stores it.
    int dialogo = 0;
    int finTrasCancelar = 0;
    std::vector<std::string> cancelado;
    programa.CuandoModal<CDlgInfoActividad221>([&](CDlgInfoActividad221& d) {
        dialogo = d.plantilla().id;
        QApplication::setActiveWindow(&d);
        cancelado = RespondeMensajes([&d] { QTest::keyClick(&d, Qt::Key_Escape); });
        finTrasCancelar = d.codigoFin();
        auto* municipio = d.item<QLineEdit>(1784);
        municipio->setFocus();
        QTest::keyClicks(municipio, QStringLiteral("2"));
        QTest::mouseClick(d.GetDlgItem(IDOK), Qt::LeftButton);
    });
    ASSERT_NE(pagina->botonInformacion(0), nullptr);
    pagina->botonInformacion(0)->click();
    QApplication::processEvents();
    EXPECT_EQ(dialogo, 226);
    EXPECT_EQ(cancelado, std::vector<std::string>{"100M001"});
    EXPECT_EQ(finTrasCancelar, -1) << "Cancel kept the dialog open";
    CKodalDoc* doc = programa.app().DameDocumento();
    const std::size_t municipio = E4::Posicion.en(E4::fila(0) + E4::Informacion + InfoActividad::Municipio);
    double clase = 0;
    std::memcpy(&clase, doc->Bloque() + municipio, sizeof clase);
    EXPECT_EQ(clase, 2.0);

    // Complete now: Escape closes it and what was typed is not stored.
    const std::vector<unsigned char> antes(doc->Bloque(), doc->Bloque() + doc->TamanioBloque());
    programa.CuandoModal<CDlgInfoActividad221>([](CDlgInfoActividad221& d) {
        QApplication::setActiveWindow(&d);
        auto* municipio = d.item<QLineEdit>(1784);
        municipio->setFocus();
        municipio->selectAll();
        QTest::keyClicks(municipio, QStringLiteral("3"));
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    pagina->botonInformacion(0)->click();
    QApplication::processEvents();
    EXPECT_TRUE(std::equal(antes.begin(), antes.end(), doc->Bloque()));

    programa.servicios.respuestasCaja = {IDNO};
}

// Alt+Down on the taxi row's heading opens the activity selection. A click on another activity in
// the description list, the first there, sorts both lists by description and leaves the activity
// clicked highlighted and current in both, whatever row it moved to.
TEST(PaginasActividades, AClickThatSortsTheActivityListKeepsTheActivityClickedHighlighted)
{
    ProgramaPrueba programa;
    guardaConActividad(programa.carpetaDatos(), "Renta con actividad");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta con actividad")));
    programa.marco()->OnIrAPaginaCampo(5, 0);
    QApplication::processEvents();
    auto* pagina = dynamic_cast<ORD005*>(paginaMostrada(programa));
    ASSERT_NE(pagina, nullptr);
    QApplication::setActiveWindow(programa.marco());
    pagina->ActivaCampo(4);  // the taxi row's heading, field 5
    QApplication::processEvents();
    ASSERT_EQ(pagina->campoActual(), 4);
    ASSERT_NE(pagina->editor(), nullptr);
    pagina->editor()->setFocus();
    const std::string peluqueria = "Servicios de peluquería de señora y caballero";

    struct Visto {
        std::string antes;                              // current when the dialog opened
        std::vector<std::string> resaltadas, actuales;  // after the click: descriptions, codes
        bool enOrdenDeCodigo = true;                    // after the click
    } visto;
    bool abierto = false;
    programa.CuandoModal<CDlgSelActividad>([&](CDlgSelActividad& d) {
        abierto = true;
        QApplication::setActiveWindow(&d);
        QApplication::processEvents();
        QListWidget* actividades = d.listaActividades();
        QListWidget* codigos = d.listaCodigos();
        visto.antes = actividades->currentItem() ? actividades->currentItem()->text().toStdString() : "";
        const QList<QListWidgetItem*> hallados =
            actividades->findItems(QString::fromStdString(peluqueria), Qt::MatchExactly);
        if (hallados.size() != 1) {
            d.EndDialog(IDCANCEL);
            return;
        }
        actividades->scrollToItem(hallados[0]);
        QApplication::processEvents();
        QTest::mouseClick(actividades->viewport(), Qt::LeftButton, Qt::NoModifier,
                          actividades->visualItemRect(hallados[0]).center());
        QApplication::processEvents();
        for (QListWidget* l : {actividades, codigos})
            for (QListWidgetItem* i : l->selectedItems())
                visto.resaltadas.push_back(i->text().toStdString());
        for (QListWidget* l : {actividades, codigos})
            visto.actuales.push_back(l->currentItem() ? l->currentItem()->text().toStdString() : "");
        for (int r = 1; r < codigos->count(); ++r)
            visto.enOrdenDeCodigo = visto.enOrdenDeCodigo && codigos->item(r - 1)->text() <= codigos->item(r)->text();
        d.EndDialog(IDCANCEL);
    });
    QTest::keyClick(pagina->editor(), Qt::Key_Down, Qt::AltModifier);
    QApplication::processEvents();

    ASSERT_TRUE(abierto) << ::testing::PrintToString(programa.mensajes());
    EXPECT_EQ(visto.antes, "Transporte por autotaxis");
    EXPECT_FALSE(visto.enOrdenDeCodigo) << "the lists go in description order";
    EXPECT_EQ(visto.resaltadas, (std::vector<std::string>{peluqueria, "972.1"}));
    EXPECT_EQ(visto.actuales, (std::vector<std::string>{peluqueria, "972.1"}));
    programa.servicios.respuestasCaja = {IDNO};
}

// The participation percentage of an activity's information takes two whole digits: "150" typed
// gives 15, which leaving the box accepts.
TEST(PaginasActividades, TheParticipationPercentageTakesTwoWholeDigits)
{
    ProgramaPrueba programa;
    guardaConActividad(programa.carpetaDatos(), "Renta porcentaje", 2);
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta porcentaje")));
    programa.marco()->OnIrAPaginaCampo(5, 0);
    QApplication::processEvents();
    auto* pagina = dynamic_cast<ORD005*>(paginaMostrada(programa));
    ASSERT_NE(pagina, nullptr);
    ASSERT_NE(pagina->botonInformacion(0), nullptr);
    std::string texto;
    std::vector<std::string> claves;
    programa.CuandoModal<CDlgInfoActividad221>([&](CDlgInfoActividad221& d) {
        QApplication::setActiveWindow(&d);
        auto* porcentaje = d.item<QLineEdit>(1758);
        porcentaje->setFocus();
        QTest::keyClicks(porcentaje, QStringLiteral("150"));
        texto = porcentaje->text().toStdString();
        claves = RespondeMensajes([&porcentaje] { QTest::keyClick(porcentaje, Qt::Key_Tab); });
        d.OnCancel();
    });

    pagina->botonInformacion(0)->click();
    QApplication::processEvents();

    EXPECT_EQ(texto, "15");
    EXPECT_EQ(claves, std::vector<std::string>{});
    programa.servicios.respuestasCaja = {IDNO};
}
