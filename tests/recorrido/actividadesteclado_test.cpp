// The activity dialogs answered from the keyboard alone, as a new user answers them: the activity
// chosen in the selection with the arrows and Enter, the activity's information typed box after box
// with Enter and Down, its yes/no questions with S, N and the space bar; what they store read back
// from the declaration's block.
#include "mecanografo.h"

#include <tests/app/programaprueba.h>

#include <calc/bloquedatos100.h>
#include <calc/camposregistro.h>
#include <controls/csinoedit.h>
#include <core/ckodaldoc.h>
#include <dialogs/actividades/cdlginfoactividad221.h>
#include <dialogs/actividades/cdlgselactividad.h>
#include <dialogs/base/bloquesdialogos.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <platform/ui/constantes.h>
#include <shell/crentaapp.h>

#include <QApplication>
#include <QListWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace porteclado {

using M = Mecanografo;
namespace E4 = DatosApartadoE4;
namespace E5 = DatosApartadoE5;
namespace IA = InfoActividad;
namespace AA = DatosActividadAgraria;

std::string texto(const QListWidget* lista)
{
    const QListWidgetItem* i = lista->currentItem();
    return i && i->isSelected() ? i->text().toStdString() : std::string();
}

/// What the selection shows at one moment: where the keys go and the row highlighted in each list.
struct Vista {
    int foco = 0;
    std::string codigo, actividad;
};

Vista mira(CDlgSelActividad& d) { return {M::idFoco(), texto(d.listaCodigos()), texto(d.listaActividades())}; }

/// One step at the keyboard of a dialog: what is typed into the box with the focus, the key that
/// follows, and the box that must have the focus then (1: the OK button).
struct Paso {
    const char* tecleado;
    int tecla;
    int foco;
};

/// Checks that the dialog opens on `primero`, types `pasos` and presses Enter on OK at the end;
/// false when the dialog did not close (it is then cancelled).
bool tecleaDialogo(CDialog& d, int primero, const std::vector<Paso>& pasos)
{
    EXPECT_EQ(M::idFoco(), primero) << "the first box has the focus on opening";
    for (const Paso& p : pasos) {
        SCOPED_TRACE(std::string("\"") + p.tecleado + "\" then key " + std::to_string(p.tecla));
        M::teclea(p.tecleado);
        M::tecla(p.tecla);
        EXPECT_EQ(M::idFoco(), p.foco);
    }
    EXPECT_EQ(M::idFoco(), IDOK);
    M::tecla(Qt::Key_Return);
    if (d.isVisible()) {
        ADD_FAILURE() << "Enter on Aceptar did not close the dialog";
        d.EndDialog(IDCANCEL);
        return false;
    }
    return true;
}

/// The text a box shows.
std::string textoDe(CDialog& d, int id) { return d.GetDlgItemText(id); }

}  // namespace porteclado

using namespace porteclado;

// The selection opened with the "..." of page 206's blank key: the keys go to the codes' list, no
// row highlighted, and Enter closes it with nothing chosen: the key stays blank. Opened again, Down
// highlights the first row, Down and Up browse the activities, both lists on the same row; Tab goes
// on to the descriptions' list; Enter chooses the row highlighted.
TEST(ActividadesTeclado, TheActivitySelectionIsBrowsedAndChosenWithTheArrowsAndEnter)
{
    ProgramaPrueba programa;
    Mecanografo usuario(programa);
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Teclado"));
    const unsigned char* fila = programa.app().DameDocumento()->Bloque() + E5::Posicion.en(E5::fila(0));
    const unsigned char tipoVacio = fila[E5::Tipo];

    Vista alAbrir;
    bool cerrado = false;
    ASSERT_NO_FATAL_FAILURE(usuario.abreDialogo(206, "E5CLA1", [&](QWidget& ventana) {
        auto& d = dynamic_cast<CDlgSelActividad&>(ventana);
        alAbrir = mira(d);
        M::tecla(Qt::Key_Return);
        cerrado = !d.isVisible();
        if (!cerrado)
            d.EndDialog(IDCANCEL);
    }));
    EXPECT_EQ(alAbrir.foco, 337) << "the codes' list has the keys";
    EXPECT_EQ(alAbrir.codigo, "") << "no row highlighted";
    EXPECT_EQ(alAbrir.actividad, "");
    EXPECT_TRUE(cerrado) << "Enter closed the selection";
    EXPECT_EQ(usuario.valor("E5CLA1").find_first_not_of(' '), std::string::npos) << "nothing chosen";
    EXPECT_EQ(fila[E5::Tipo], tipoVacio);
    EXPECT_EQ(fila[E5::Codigo], 0);

    std::vector<Vista> vistas;
    std::vector<std::string> codigos;
    cerrado = false;
    ASSERT_NO_FATAL_FAILURE(usuario.abreDialogo(206, "E5CLA1", [&](QWidget& ventana) {
        auto& d = dynamic_cast<CDlgSelActividad&>(ventana);
        for (int r = 0; r < d.listaCodigos()->count() && r < 3; ++r)
            codigos.push_back(d.listaCodigos()->item(r)->text().toStdString());
        for (int tecla : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Tab}) {
            M::tecla(tecla);
            vistas.push_back(mira(d));
        }
        M::tecla(Qt::Key_Return);
        cerrado = !d.isVisible();
        if (!cerrado)
            d.EndDialog(IDCANCEL);
    }));

    ASSERT_EQ(codigos.size(), 3u) << "the farming keys on offer";
    ASSERT_EQ(vistas.size(), 5u);
    for (std::size_t k = 0; k < vistas.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(vistas[k].foco, k < 4 ? 337 : 341) << "the list that has the keys";
        EXPECT_NE(vistas[k].actividad, "") << "the description of the same row is highlighted";
    }
    EXPECT_EQ(vistas[0].codigo, codigos[0]) << "Down highlights the first row";
    EXPECT_EQ(vistas[1].codigo, codigos[1]);
    EXPECT_EQ(vistas[2].codigo, codigos[2]);
    EXPECT_EQ(vistas[3].codigo, codigos[1]);
    EXPECT_EQ(vistas[4].codigo, codigos[1]) << "Tab keeps the activity";
    EXPECT_EQ(vistas[4].actividad, vistas[1].actividad);
    EXPECT_NE(vistas[1].actividad, vistas[0].actividad);
    EXPECT_TRUE(cerrado) << "Enter chose the activity";
    EXPECT_EQ(usuario.valor("E5CLA1"), codigos[1]);
    EXPECT_EQ(std::string(1, static_cast<char>(fila[E5::Tipo])), codigos[1]) << "the key stored in the row";
    programa.servicios.respuestasCaja = {IDNO};
}

// A farming activity (page 206) and a business activity (page 205) declared from the keyboard: the
// activity chosen in the selection with Enter, then the activity's information, which its holder
// brings, typed box after box. Enter and Down move on and Up back, Tab stays in a number box and
// moves on from a yes/no one, disabled boxes are passed over, the yes/no answers take S, N and the
// space bar and keep them when the arrows leave; Enter on Aceptar stores what was typed.
TEST(ActividadesTeclado, ActivitiesAreDeclaredWithEnterTheArrowsAndTheYesNoKeys)
{
    ProgramaPrueba programa;
    Mecanografo usuario(programa);
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Actividades"));
    const unsigned char* bloque = programa.app().DameDocumento()->Bloque();

    // Page 206: the key "1", confirmed in the selection with Enter.
    std::string elegida;
    programa.CuandoModal<CDlgSelActividad>([&elegida](CDlgSelActividad& d) {
        elegida = texto(d.listaActividades());
        M::tecla(Qt::Key_Return);
    });
    ASSERT_NO_FATAL_FAILURE(usuario.escribe(206, "E5CLA1", "1"));
    EXPECT_EQ(elegida,
              "Ganader\xC3\xAD"
              "a independiente");
    EXPECT_EQ(usuario.valor("E5CLA1"), "1");

    // "d" in the holder brings dialog 235; Escape there undoes the choice that brought it: the row
    // is as it was stored, without its holder.
    bool escapado = false;
    programa.CuandoModal<CDialogoDeclarado>([&escapado](CDialogoDeclarado& d) {
        M::teclea("5");
        M::tecla(Qt::Key_Escape);
        escapado = !d.isVisible();
        if (!escapado)
            d.EndDialog(IDCANCEL);
    });
    ASSERT_NO_FATAL_FAILURE(usuario.escribe(206, "E5TIT1", "d"));
    EXPECT_TRUE(escapado);
    EXPECT_EQ(usuario.valor("E5TIT1"), "");
    EXPECT_EQ(bloque[E5::Posicion.en(E5::fila(0)) + E5::Codigo], 0);
    EXPECT_EQ(usuario.valor("E5CLA1"), "1") << "the key stays";

    // "d" again, and dialog 235 answered. Its NIF is closed without a percentage, the forestry
    // question for livestock.
    constexpr int kPorcentaje = 1845, kNif = 1848, kPlantilla = 1852, kMediosAjenos = 1843, kPiensos = 1850,
                  kCoste = 1064, kEcologica = 1861, kInstalacion = 1860;
    bool cerrado = false;
    std::string plantillaTrasSubir;
    programa.CuandoModal<CDialogoDeclarado>([&](CDialogoDeclarado& d) {
        EXPECT_FALSE(d.GetDlgItem(kNif)->isEnabled());
        cerrado = tecleaDialogo(d, kPorcentaje,
                                {
                                    {"", Qt::Key_Return, kPlantilla},
                                    {"s", Qt::Key_Down, kMediosAjenos},
                                    {"n", Qt::Key_Up, kPlantilla},
                                    {"", Qt::Key_Down, kMediosAjenos},
                                    {"", Qt::Key_Down, kPiensos},
                                    {" ", Qt::Key_Return, kCoste},
                                    {"450000", Qt::Key_Return, kEcologica},
                                    {"n", Qt::Key_Down, kInstalacion},
                                    {"s", Qt::Key_Down, IDOK},
                                });
    });
    ASSERT_NO_FATAL_FAILURE(usuario.escribe(206, "E5TIT1", "d"));
    EXPECT_TRUE(cerrado);
    EXPECT_EQ(usuario.valor("E5TIT1"), "DECLARANTE");
    {
        const unsigned char* datos = bloque + E5::Posicion.en(E5::fila(0)) + E5::Porcentaje;
        EXPECT_EQ(datos[AA::IncrementoPlantilla], 1) << "S";
        EXPECT_EQ(datos[AA::MediosAjenos], 0) << "N, kept through Up and Down";
        EXPECT_EQ(datos[AA::Piensos], 255) << "the space bar: not answered";
        EXPECT_EQ(datos[AA::Ecologica], 0);
        EXPECT_EQ(datos[AA::Instalacion], 1);
        EXPECT_EQ(leeDouble(datos, AA::CostePersonal), 450000);
        EXPECT_EQ(leeDouble(datos, AA::Participacion), 0);
    }

    // Page 205: the heading 641, confirmed in the selection with Enter.
    elegida.clear();
    programa.CuandoModal<CDlgSelActividad>([&elegida](CDlgSelActividad& d) {
        elegida = texto(d.listaCodigos());
        M::tecla(Qt::Key_Return);
    });
    ASSERT_NO_FATAL_FAILURE(usuario.escribe(205, "E4EPI1", "641"));
    EXPECT_EQ(elegida, "641.0");

    // "d" in the holder: the general form, dialog 221.
    using namespace infoactividad;
    int dialogo = 0;
    cerrado = false;
    std::vector<std::string> respuestas;
    programa.CuandoModal<CDlgInfoActividad221>([&](CDlgInfoActividad221& d) {
        dialogo = d.plantilla().id;
        EXPECT_FALSE(d.GetDlgItem(NIF)->isEnabled());
        for (int id : {AUMENTO_PERSONAL, AUMENTO_PLANTILLA, LOCAL_UNICO, CARGA})
            EXPECT_NE(dynamic_cast<CSiNoEdit*>(d.GetDlgItem(id)), nullptr) << id << " is a yes/no edit";
        cerrado = tecleaDialogo(d, PORCENTAJE,
                                {
                                    {"", Qt::Key_Return, DIAS},
                                    {"5", Qt::Key_Down, ANIO},
                                    {"", Qt::Key_Up, DIAS},
                                    {"7", Qt::Key_Tab, DIAS},
                                    {"", Qt::Key_Return, ANIO},
                                    {"", Qt::Key_Down, AUMENTO_PERSONAL},
                                    {"s", Qt::Key_Tab, AUMENTO_PLANTILLA},
                                    {" ", Qt::Key_Up, AUMENTO_PERSONAL},
                                    {"", Qt::Key_Down, AUMENTO_PLANTILLA},
                                    {"", Qt::Key_Return, LOCAL_UNICO},
                                    {"n", Qt::Key_Down, VEHICULOS},
                                    {"1", Qt::Key_Return, CARGA},
                                    {"n", Qt::Key_Down, MUNICIPIO},
                                    {"2", Qt::Key_Return, EMPLEADOS},
                                    {"3", Qt::Key_Down, IDOK},
                                });
        for (int id : {AUMENTO_PERSONAL, AUMENTO_PLANTILLA, LOCAL_UNICO, CARGA})
            respuestas.push_back(textoDe(d, id));
    });
    ASSERT_NO_FATAL_FAILURE(usuario.escribe(205, "E4TIT1", "d"));
    EXPECT_EQ(dialogo, 221);
    EXPECT_TRUE(cerrado);
    EXPECT_EQ(respuestas, (std::vector<std::string>{"SI", " ", "NO", "NO"}));
    const unsigned char* info = bloque + E4::Posicion.en(E4::fila(0)) + E4::Informacion;
    EXPECT_EQ(leeDouble(info, IA::Dias), 7) << "the 5 typed before the arrows left the box, then replaced";
    EXPECT_EQ(leeDouble(info, IA::AnioInicio), 0);
    EXPECT_EQ(info[IA::AumentoPersonal], 1);
    EXPECT_EQ(info[IA::AumentoPlantilla], 255);
    EXPECT_EQ(info[IA::LocalUnico], 0);
    EXPECT_EQ(leeDouble(info, IA::Vehiculos), 1);
    EXPECT_EQ(info[IA::CargaVehiculo], 0);
    EXPECT_EQ(leeDouble(info, IA::Municipio), 2);
    EXPECT_EQ(leeDouble(info, IA::Empleados), 3);
    programa.servicios.respuestasCaja = {IDNO};
}
