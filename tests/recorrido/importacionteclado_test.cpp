// The import's dialogs with the keyboard: the list of the file's declarations and the question about
// a name already stored run Tab in the order of their controls, the question's choices being one stop
// that Tab leaves for the new-name box.
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>
#include <tests/common/dialogosreales.h>

#include <platform/ui/cdialog.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgdeclaracionexistente.h>
#include <shell/cdlgimportacion.h>
#include <views/comandos.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using M = Mecanografo;

// The ids of the controls of dialog `d` among `ids`, in the order of its chain (a group's radio
// buttons all in it: the one checked is the group's stop).
std::vector<int> orden(CDialog& d, const std::vector<int>& ids)
{
    std::vector<int> r;
    for (QWidget* w = d.nextInFocusChain(); w && w != &d && r.size() < ids.size(); w = w->nextInFocusChain()) {
        const int id = w->property("idControl").toInt();
        if (std::find(ids.begin(), ids.end(), id) != ids.end() && std::find(r.begin(), r.end(), id) == r.end())
            r.push_back(id);
    }
    return r;
}

bool marcado(CDialog& d, int id)
{
    const auto* b = qobject_cast<QAbstractButton*>(d.GetDlgItem(id));
    return b && b->isChecked();
}

}  // namespace

// A file with the one declaration stored already: the list comes first, then the question about
// its name. Alt+R chooses Renombrar; one Tab at most reaches the new-name box, what is typed lands
// there, Tab goes on to Aceptar and Shift+Tab back to the chosen choice; the declaration is imported
// under the new name.
TEST(ImportacionTeclado, TheNameQuestionTabsFromItsChoiceToTheNewNameBox)
{
    ProgramaPrueba programa;
    GuardaDeclaraciones(programa.carpetaDatos(), {{"Renta A", 2, BloqueDemostracion()}});
    ASSERT_TRUE(programa.Arranca());
    const QTemporaryDir carpeta;
    const std::string fichero = carpeta.filePath(QStringLiteral("todas.ren")).toStdString();
    ASSERT_TRUE(ExportaTodas(programa, fichero));
    programa.servicios.cajas.clear();

    bool listada = false, preguntada = false;
    programa.CuandoModal<CDlgImportacion>([&listada](CDlgImportacion& lista) {
        listada = true;
        EXPECT_EQ(orden(lista, {620, 605, 1, 2}), (std::vector<int>{620, 605, 1, 2}));
        pulsa(lista, 605);
        QTimer::singleShot(0, &lista, [&lista] { pulsa(lista, 1); });
    });
    programa.CuandoModal<CDlgDeclaracionExistente>([&preguntada](CDlgDeclaracionExistente& d) {
        preguntada = true;
        CierraAlSalir cierra(d);
        EXPECT_EQ(orden(d, {628, 654, 635, 642, 658, 1, 2}), (std::vector<int>{628, 654, 635, 642, 658, 1, 2}));

        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_R, Qt::AltModifier));
        // The button's click may come after the key.
        EXPECT_TRUE(QTest::qWaitFor([&d] { return marcado(d, 635); })) << "Alt+R chooses Renombrar";
        QApplication::processEvents();
        if (M::idFoco() != 658) {
            EXPECT_EQ(M::idFoco(), 635);
            ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Tab));
        }
        ASSERT_EQ(M::idFoco(), 658) << "the new-name box";
        ASSERT_NO_FATAL_FAILURE(M::teclea("Renta B"));
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Tab));
        EXPECT_EQ(M::idFoco(), IDOK);
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Tab, Qt::ShiftModifier));
        EXPECT_EQ(M::idFoco(), 658);
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Tab, Qt::ShiftModifier));
        EXPECT_EQ(M::idFoco(), 635) << "the choices are entered on the one chosen";
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Tab));
        EXPECT_EQ(M::idFoco(), 658) << "and left for the box";
        EXPECT_EQ(d.GetDlgItemText(658), "Renta B");
        M::clic(d.GetDlgItem(IDOK));
        if (d.isVisible()) {
            ADD_FAILURE() << "Aceptar kept the question open";
            d.EndDialog(IDCANCEL);
        }
    });
    programa.servicios.archivos = {fichero};
    EXPECT_TRUE(programa.Ejecuta(ID_IMPORTAR));

    EXPECT_TRUE(listada);
    EXPECT_TRUE(preguntada);
    EXPECT_EQ(programa.FilasDatosDec(), 2) << "Renta A and the imported Renta B";
}
