// The activity dialogs answered from the keyboard alone, as a new user answers them: the activity
// chosen in the selection with the arrows and Enter, the activity's information typed box after box
// with Enter and Down, its yes/no questions with S, N and the space bar; what they store read back
// from the declaration's block.
#include "mecanografo.h"

#include <tests/app/programaprueba.h>

#include <calc/bloquedatos100.h>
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

#include <cstring>
#include <string>
#include <vector>

namespace porteclado {

using M = Mecanografo;
namespace E4 = DatosApartadoE4;
namespace E5 = DatosApartadoE5;
namespace IA = InfoActividad;
namespace AA = DatosActividadAgraria;

double doble(const unsigned char* p)
{
    double v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

/// The control id of the widget the keys reach (0 none).
int idFoco()
{
    QWidget* w = M::foco();
    return w ? w->property("idControl").toInt() : 0;
}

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

Vista mira(CDlgSelActividad& d)
{
    return {idFoco(), texto(d.listaCodigos()), texto(d.listaActividades())};
}

}  // namespace porteclado

using namespace porteclado;

// The selection opened with the "..." of page 206's key: the keys go to the codes' list, one row
// highlighted; Down and Up browse the activities, both lists on the same row; Enter chooses the
// row highlighted.
TEST(ActividadesTeclado, TheActivitySelectionIsBrowsedAndChosenWithTheArrowsAndEnter)
{
    ProgramaPrueba programa;
    Mecanografo usuario(programa);
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Teclado"));

    std::vector<Vista> vistas;
    std::vector<std::string> codigos;
    bool cerrado = false;
    ASSERT_NO_FATAL_FAILURE(usuario.abreDialogo(206, "E5CLA1", [&](QWidget& ventana) {
        auto& d = dynamic_cast<CDlgSelActividad&>(ventana);
        for (int r = 0; r < d.listaCodigos()->count() && r < 3; ++r)
            codigos.push_back(d.listaCodigos()->item(r)->text().toStdString());
        vistas.push_back(mira(d));
        M::tecla(Qt::Key_Down);
        vistas.push_back(mira(d));
        M::tecla(Qt::Key_Down);
        vistas.push_back(mira(d));
        M::tecla(Qt::Key_Up);
        vistas.push_back(mira(d));
        M::tecla(Qt::Key_Return);
        cerrado = !d.isVisible();
        if (!cerrado)
            d.EndDialog(IDCANCEL);
    }));

    ASSERT_EQ(codigos.size(), 3u) << "the farming keys on offer";
    ASSERT_EQ(vistas.size(), 4u);
    for (std::size_t k = 0; k < vistas.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(vistas[k].foco, 337) << "the codes' list has the keys";
        EXPECT_NE(vistas[k].actividad, "") << "the description of the same row is highlighted";
    }
    EXPECT_EQ(vistas[0].codigo, codigos[0]) << "the first row is highlighted on opening";
    EXPECT_EQ(vistas[1].codigo, codigos[1]);
    EXPECT_EQ(vistas[2].codigo, codigos[2]);
    EXPECT_EQ(vistas[3].codigo, codigos[1]);
    EXPECT_NE(vistas[1].actividad, vistas[0].actividad);
    EXPECT_TRUE(cerrado) << "Enter chose the activity";
    EXPECT_EQ(usuario.valor("E5CLA1"), codigos[1]);
    const unsigned char* fila = programa.app().DameDocumento()->Bloque() + E5::Posicion.en(E5::fila(0));
    EXPECT_EQ(std::string(1, static_cast<char>(fila[E5::Tipo])), codigos[1]) << "the key stored in the row";
    programa.servicios.respuestasCaja = {IDNO};
}

