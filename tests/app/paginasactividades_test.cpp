// Pages 205 to 207 in the running program: the page commands reach them from page 204 in order, the
// information button of an activity of page 205 opens that activity's dialog, a repeated activity of
// page 205 is deleted, and the row buttons of pages 205 and 206 take the value typed, move the rows
// and send the editor on.
#include "declaracionesguardadas.h"
#include "programaprueba.h"

#include <dialogs/actividades/cdlginfoactividad221.h>
#include <dialogs/actividades/cdlginfoactividad224.h>
#include <dialogs/actividades/cdlgselactividad.h>
#include <dialogs/base/cdialogodeclarado.h>

#include <calc/bloquedatos100.h>
#include <core/ckodaldoc.h>
#include <core/esquemadatred.h>
#include <pages/paginarenta.h>
#include <pages/renta/ord005.h>
#include <pages/renta/ord006.h>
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
#include <platform/ui/cbitmapbutton.h>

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
namespace E5 = DatosApartadoE5;

// The demonstration declaration with a taxi activity (174) of the declarant, stored as a former run
// left it.
void guardaConActividad(const std::string& carpeta, const std::string& clave, double municipio = 0)
{
    std::vector<unsigned char> bloque = BloqueConTaxi();
    unsigned char* fila = bloque.data() + E4::Posicion.en(E4::fila(0));
    std::memcpy(fila + E4::Informacion + InfoActividad::Municipio, &municipio, sizeof municipio);
    GuardaDeclaraciones(carpeta, {{clave, 2, bloque}});
}

// The page of number `pagina` (5 for 205) with the editor on field index `campo`.
CPaginaRenta* abreEn(ProgramaPrueba& programa, int pagina, int campo)
{
    programa.marco()->OnIrAPaginaCampo(static_cast<uintptr_t>(pagina), campo);
    QApplication::processEvents();
    CPaginaRenta* vista = programa.paginaRenta();
    if (vista && (!vista->editor() || vista->editor()->IdControl() != campo + 1))
        vista->ActivaCampo(campo);
    return vista;
}

std::int32_t entero(const unsigned char* p)
{
    std::int32_t v = 0;
    std::memcpy(&v, p, sizeof v);
    return v;
}

QString tituloMostrado(ProgramaPrueba& programa)
{
    CPaginaRenta* vista = programa.paginaRenta();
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
    ASSERT_NE(programa.paginaRenta(), nullptr);
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(programa.Ejecuta(ID_PAGINA_SIGUIENTE));
        QApplication::processEvents();
    }
    ASSERT_EQ(programa.paginaRenta()->DameNumeroPagina(), 204);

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
        ASSERT_NE(programa.paginaRenta(), nullptr);
        EXPECT_EQ(programa.paginaRenta()->DameNumeroPagina(), p.pagina);
        EXPECT_EQ(tituloMostrado(programa), p.titulo);
    }

    ASSERT_TRUE(programa.Ejecuta(ID_PAGINA_ANTERIOR));
    ASSERT_TRUE(programa.Ejecuta(ID_PAGINA_ANTERIOR));
    QApplication::processEvents();
    auto* pagina = dynamic_cast<ORD005*>(programa.paginaRenta());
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
    auto* pagina = dynamic_cast<ORD005*>(programa.editaCampo(5, 4));  // the taxi row's heading, field 5
    ASSERT_NE(pagina, nullptr);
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

// Two activities 721.1 (173) of amount 0: the first one the declarant's, the second one without its
// holder yet. Choosing the declarant for the second one with "D" opens its information dialog; its
// OK finds the second row repeats the first: "100M007", and the row is gone from the declaration.
TEST(PaginasActividades, ARepeatedActivityIsDeletedAfterItsInformationDialog)
{
    ProgramaPrueba programa;
    {
        std::vector<unsigned char> bloque = BloqueDemostracion();
        for (int k : {0, 1}) {
            unsigned char* fila = bloque.data() + E4::Posicion.en(E4::fila(k));
            fila[E4::Codigo] = k == 0 ? 2 : 0;
            const std::int32_t codigo = 173;
            std::memcpy(fila + E4::Epigrafe, &codigo, sizeof codigo);
            std::memcpy(fila + E4::IdActividad, "721.1", 5);
            const double vehiculos = 1;  // the dialog's own check of this activity
            std::memcpy(fila + E4::Informacion + InfoActividad::Vehiculos, &vehiculos, sizeof vehiculos);
        }
        GuardaDeclaraciones(programa.carpetaDatos(), {{"Renta repetida", 2, bloque}});
    }
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta repetida")));
    QApplication::setActiveWindow(programa.marco());
    CPaginaRenta* vista = abreEn(programa, 5, 47);  // the second row's holder, field 48
    ASSERT_NE(vista, nullptr);
    ASSERT_EQ(vista->DameNumeroPagina(), 205);
    ASSERT_EQ(vista->campoActual(), 47);
    ASSERT_NE(vista->editor(), nullptr);

    int dialogo = 0;
    programa.CuandoModal<CDlgInfoActividad224>([&dialogo](CDlgInfoActividad224& d) {
        dialogo = d.plantilla().id;
        QTest::mouseClick(d.GetDlgItem(IDOK), Qt::LeftButton);
    });
    QTest::keyClick(vista->editor(), Qt::Key_D);
    QApplication::processEvents();

    EXPECT_EQ(dialogo, 224);
    EXPECT_EQ(programa.mensajes(), std::vector<std::string>{"100M007"});
    const unsigned char* b = programa.app().DameDocumento()->Bloque();
    const unsigned char* primera = b + E4::Posicion.en(E4::fila(0));
    const unsigned char* segunda = b + E4::Posicion.en(E4::fila(1));
    EXPECT_EQ(entero(primera + E4::Epigrafe), 173) << "the first row stays";
    EXPECT_EQ(primera[E4::Codigo], 2);
    EXPECT_EQ(entero(segunda + E4::Epigrafe), 0) << "the repeated row is gone";
    EXPECT_EQ(segunda[E4::IdActividad], 0);
    EXPECT_EQ(segunda[E4::Codigo], 0);
    EXPECT_EQ(vista->campoActual(), 45) << "the editor goes back to the empty row's activity, field 46";
    programa.servicios.respuestasCaja = {IDNO};
}

// Three farming activities of key 1. A reduction typed into the first row's field 59 and the next
// row button: the value is taken, the rows move one down and the editor goes to field 68, the kind
// mark of the second row shown.
TEST(PaginasActividades, Page206RowButtonTakesTheValueMovesTheRowsAndGoesToTheSecondRowsKind)
{
    ProgramaPrueba programa;
    {
        std::vector<unsigned char> bloque = BloqueDemostracion();
        for (int k = 0; k < 3; ++k) {
            unsigned char* fila = bloque.data() + E5::Posicion.en(E5::fila(k));
            fila[E5::Codigo] = 2;
            fila[E5::Tipo] = '1';
            const std::int32_t uno = 1;
            std::memcpy(fila + E5::Subtipo, &uno, sizeof uno);
        }
        GuardaDeclaraciones(programa.carpetaDatos(), {{"Renta agricola", 2, bloque}});
    }
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta agricola")));
    QApplication::setActiveWindow(programa.marco());
    auto* vista = dynamic_cast<ORD006*>(abreEn(programa, 6, 58));
    ASSERT_NE(vista, nullptr);
    ASSERT_EQ(vista->campoActual(), 58);
    ASSERT_NE(vista->editor(), nullptr);
    CBitmapButton* siguiente = vista->botones().boton(998);
    ASSERT_NE(siguiente, nullptr);
    ASSERT_TRUE(siguiente->isEnabled());
    ASSERT_FALSE(vista->botones().boton(999)->isEnabled()) << "the first rows are shown";

    QTest::keyClicks(vista->editor(), QStringLiteral("1000"));
    QTest::mouseClick(siguiente, Qt::LeftButton);
    QApplication::processEvents();

    CKodalDoc* doc = programa.app().DameDocumento();
    double minoracion = 0;
    std::memcpy(&minoracion, doc->Bloque() + E5::Posicion.en(E5::fila(0) + E5::Minoracion), sizeof minoracion);
    EXPECT_EQ(minoracion, 1000) << "the value typed is stored";
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(vista->botones().boton(999)->isEnabled()) << "the rows moved down";
    EXPECT_EQ(vista->campoActual(), 67) << "field 68";
    programa.servicios.respuestasCaja = {IDNO};
}

// The information of a farming activity (dialog 235) is read-only in one person's view of a family
// unit, and open in the family unit's view or in a declaration of the declarant alone: the dialog
// takes its other holders from the declaration's family-unit flag. Read-only, Aceptar stores nothing.
TEST(PaginasActividades, TheFarmingActivityInformationIsReadOnlyInOnePersonsViewOfAFamilyUnit)
{
    namespace DP = DatosPersonales;
    struct Caso {
        const char* que;
        unsigned char conyuge, hijos;
        int vista;              // the person-view command, 0 none
        unsigned char titular;  // the activity's holder: 2 declarant, 3 spouse, 4 child 1
        bool unidad, editable;
    };
    const Caso casos[] = {
        {"a single declarant", 0, 0, 0, 2, false, true},
        {"a single declarant in the declarant's view", 0, 0, ID_DECLARANTE, 2, false, true},
        {"joint with the spouse, the family unit's view", 1, 0, ID_UNIDAD_FAMILIAR, 2, true, true},
        {"joint with the spouse, the declarant's view", 1, 0, ID_DECLARANTE, 2, true, false},
        {"joint with the spouse, the spouse's view", 1, 0, ID_CONYUGE, 3, true, false},
        {"with children, the family unit's view", 0, 2, ID_UNIDAD_FAMILIAR, 2, true, true},
        {"with children, the first child's view", 0, 2, ID_HIJO1, 4, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ProgramaPrueba programa;
        {
            std::vector<unsigned char> bloque = BloqueDemostracion();
            bloque[DP::Posicion.en(DP::CodigoConyuge)] = c.conyuge;
            bloque[DP::Posicion.en(DP::Hijos)] = c.hijos;
            unsigned char* fila = bloque.data() + E5::Posicion.en(E5::fila(0));
            fila[E5::Codigo] = c.titular;
            fila[E5::Tipo] = '1';
            const std::int32_t uno = 1;
            std::memcpy(fila + E5::Subtipo, &uno, sizeof uno);
            GuardaDeclaraciones(programa.carpetaDatos(), {{"Renta agricola", 2, bloque}});
        }
        ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta agricola")));
        CKodalDoc* doc = programa.app().DameDocumento();
        ASSERT_NE(doc, nullptr);
        ASSERT_NE(doc->sujetosDeclaracion(), nullptr);
        EXPECT_EQ(doc->sujetosDeclaracion()[0] != 0, c.unidad) << "the family-unit flag";
        if (c.vista) {
            ASSERT_TRUE(programa.Ejecuta(c.vista));
        }
        QApplication::processEvents();
        auto* pagina = dynamic_cast<ORD006*>(abreEn(programa, 6, 0));
        ASSERT_NE(pagina, nullptr);

        bool visto = false, abierto = false;
        programa.CuandoModal<CDialogoDeclarado>([&](CDialogoDeclarado& d) {
            visto = d.plantilla().id == 235;
            abierto = d.GetDlgItem(1852)->isEnabled();  // the staff increase
            QApplication::setActiveWindow(&d);
            d.GetDlgItem(1852)->setFocus();
            QTest::keyClicks(d.GetDlgItem(1852), QStringLiteral("S"));
            QTest::mouseClick(d.GetDlgItem(IDOK), Qt::LeftButton);
        });
        const std::vector<unsigned char> antes(doc->Bloque(), doc->Bloque() + doc->TamanioBloque());
        ASSERT_NE(pagina->botonInformacion(0), nullptr);
        pagina->botonInformacion(0)->click();
        QApplication::processEvents();
        ASSERT_TRUE(visto);
        EXPECT_EQ(abierto, c.editable);
        EXPECT_EQ(std::equal(antes.begin(), antes.end(), doc->Bloque()), !c.editable) << "what the dialog stored";
        programa.servicios.respuestasCaja = {IDNO};
    }
}

// Three activities 721.1, 721.2 and 721.3; the first two the declarant's. A reduction typed into a
// row and the next row button: the value is taken and the rows move one down. The editor then goes
// to the second row's denomination, field 47, which is never open: it stands on the holder after it,
// field 48. When the field that was edited is shut after the move (the third activity has no holder
// yet), Up takes the editor on from there to the activity before it, field 46, its value shown with
// nothing selected, as at any arrival. A reduction above its limit answered with
// Corregir keeps the rows and the editor where they were.
TEST(PaginasActividades, Page205RowButtonTakesTheValueMovesTheRowsAndGoesToTheSecondRowsDenomination)
{
    struct Caso {
        const char* que;
        unsigned char titularTercera;
        int campo;        // where the value is typed (index)
        int filaSeccion;  // the section row it belongs to
        bool corregir;    // the first row's figures put the value above its limit, and Corregir
        int campoFinal;   // where the editor ends (index)
    };
    const Caso casos[] = {
        {"the first row's reduction, every row held", 2, 43, 0, false, 47},
        {"the second row's reduction, the third activity without holder", 0, 84, 1, false, 45},
        {"the first row's reduction refused", 2, 43, 0, true, 43},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ProgramaPrueba programa;
        {
            std::vector<unsigned char> bloque = BloqueDemostracion();
            for (int k = 0; k < 3; ++k) {
                unsigned char* fila = bloque.data() + E4::Posicion.en(E4::fila(k));
                fila[E4::Codigo] = k < 2 ? 2 : c.titularTercera;
                const std::int32_t codigo = 173 + k;
                std::memcpy(fila + E4::Epigrafe, &codigo, sizeof codigo);
                const std::string texto = "721." + std::to_string(k + 1);
                std::memcpy(fila + E4::IdActividad, texto.data(), texto.size());
            }
            if (c.corregir) {
                // 100 x 0.3 + 100 = 130, below the 500 typed.
                unsigned char* fila = bloque.data() + E4::Posicion.en(E4::fila(0));
                const double base = 100, marca = 1;
                std::memcpy(fila + E4::Incremento, &base, sizeof base);
                std::memcpy(fila + E4::RendimientoPropio, &marca, sizeof marca);
            }
            GuardaDeclaraciones(programa.carpetaDatos(), {{"Renta modulos", 2, bloque}});
        }
        ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta modulos")));
        QApplication::setActiveWindow(programa.marco());
        auto* vista = dynamic_cast<ORD005*>(abreEn(programa, 5, c.campo));
        ASSERT_NE(vista, nullptr);
        ASSERT_EQ(vista->campoActual(), c.campo);
        ASSERT_NE(vista->editor(), nullptr);
        CBitmapButton* siguiente = vista->botones().boton(998);
        ASSERT_NE(siguiente, nullptr);
        ASSERT_TRUE(siguiente->isEnabled());
        ASSERT_FALSE(vista->botones().boton(999)->isEnabled()) << "the first rows are shown";
        std::vector<std::string> avisos;
        if (c.corregir)
            programa.CuandoModal<CDlgMensaje>([&avisos](CDlgMensaje& m) {
                avisos.push_back(m.mensaje().clave);
                m.EndDialog(BOTON_CORREGIR);
            });

        QTest::keyClicks(vista->editor(), QStringLiteral("500"));
        QTest::mouseClick(siguiente, Qt::LeftButton);
        QApplication::processEvents();

        CKodalDoc* doc = programa.app().DameDocumento();
        double minoracion = 0;
        std::memcpy(&minoracion, doc->Bloque() + E4::Posicion.en(E4::fila(c.filaSeccion) + E4::MinoracionFinal),
                    sizeof minoracion);
        EXPECT_EQ(minoracion, 500) << "the value typed is stored";
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(avisos, c.corregir ? std::vector<std::string>{"100V194"} : std::vector<std::string>{});
        EXPECT_EQ(programa.mensajes(), std::vector<std::string>{});
        EXPECT_EQ(vista->botones().boton(999)->isEnabled(), !c.corregir) << "the rows moved down";
        ControlDescriptor* actividad = vista->Campo(46);
        actividad->ReadValue();
        EXPECT_EQ(actividad->texto, c.corregir ? "721.2" : "721.3") << "the activity in the second row";
        EXPECT_EQ(vista->campoActual(), c.campoFinal);
        ASSERT_NE(vista->editor(), nullptr);
        EXPECT_FALSE(vista->editor()->hasSelectedText());
        programa.servicios.respuestasCaja = {IDNO};
    }
}

// A reduction above its limit answered with Corregir on page 205, then Archivo > Cerrar: closing
// commits the field once more, which the page answers with its message again, and the close goes on
// with the save question; answered No, the declaration closes and keeps what it held before.
TEST(PaginasActividades, ClosingWithARefusedReductionAsksAgainThenToSaveAndCloses)
{
    ProgramaPrueba programa;
    std::vector<unsigned char> bloque = BloqueDemostracion();
    for (int k = 0; k < 2; ++k) {
        unsigned char* fila = bloque.data() + E4::Posicion.en(E4::fila(k));
        fila[E4::Codigo] = 2;
        const std::int32_t codigo = 173 + k;
        std::memcpy(fila + E4::Epigrafe, &codigo, sizeof codigo);
        const std::string texto = "721." + std::to_string(k + 1);
        std::memcpy(fila + E4::IdActividad, texto.data(), texto.size());
    }
    unsigned char* primera = bloque.data() + E4::Posicion.en(E4::fila(0));
    const double base = 100, marca = 1;  // 100 x 0.3 + 100 = 130, below the 500 typed
    std::memcpy(primera + E4::Incremento, &base, sizeof base);
    std::memcpy(primera + E4::RendimientoPropio, &marca, sizeof marca);
    double antes = 0;
    std::memcpy(&antes, primera + E4::MinoracionFinal, sizeof antes);
    GuardaDeclaraciones(programa.carpetaDatos(), {{"Renta cierre", 2, bloque}});
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta cierre")));
    QApplication::setActiveWindow(programa.marco());
    auto* vista = dynamic_cast<ORD005*>(abreEn(programa, 5, 43));
    ASSERT_NE(vista, nullptr);
    ASSERT_NE(vista->editor(), nullptr);
    std::vector<std::string> avisos;
    for (int k = 0; k < 2; ++k)
        programa.CuandoModal<CDlgMensaje>([&avisos](CDlgMensaje& m) {
            avisos.push_back(m.mensaje().clave);
            m.EndDialog(BOTON_CORREGIR);
        });
    QTest::keyClicks(vista->editor(), QStringLiteral("500"));
    QTest::keyClick(vista->editor(), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(avisos, std::vector<std::string>{"100V194"});
    ASSERT_EQ(vista->campoActual(), 43) << "Corregir keeps the editor on the reduction";
    programa.servicios.respuestasCaja = {IDNO};
    const std::size_t cajas = programa.servicios.cajas.size();

    EXPECT_TRUE(programa.Ejecuta(ID_FILE_CLOSE));

    EXPECT_EQ(avisos, (std::vector<std::string>{"100V194", "100V194"}));
    EXPECT_EQ(programa.servicios.cajas.size(), cajas + 1) << "the save question";
    EXPECT_EQ(programa.app().DameDocumento(), nullptr) << "the declaration is closed";
    programa.Reinicia();
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta cierre")));
    ASSERT_NE(programa.app().DameDocumento(), nullptr);
    double despues = -1;
    std::memcpy(&despues, programa.app().DameDocumento()->Bloque() + E4::Posicion.en(E4::fila(0) + E4::MinoracionFinal),
                sizeof despues);
    EXPECT_EQ(despues, antes) << "nothing was saved";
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
    auto* pagina = dynamic_cast<ORD005*>(programa.paginaRenta());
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

// The chosen activity of page 205 (the heading 721.2) and the chosen sector of page 206 take no
// Backspace: each beeps and Tab leaves the row as it was, its heading or key, its activity and
// its figures. A blank asks "390E013" first; answered Cancelar, nothing changes either.
TEST(PaginasActividades, BackspaceLeavesAChosenActivityCodeAsItWas)
{
    struct Caso {
        int pagina;
        int campo;  // index of the heading or key cell of the first row
        const char* codigo;
    };
    for (const Caso& c : {Caso{5, 4, "721.2"}, Caso{6, 4, "1"}}) {
        SCOPED_TRACE(200 + c.pagina);
        ProgramaPrueba programa;
        {
            std::vector<unsigned char> bloque = BloqueConTaxi();
            unsigned char* fila = bloque.data() + E4::Posicion.en(E4::fila(0));
            const double rendimiento = 350000;
            std::memcpy(fila + E4::MinoracionFinal, &rendimiento, sizeof rendimiento);
            unsigned char* agricola = bloque.data() + E5::Posicion.en(E5::fila(0));
            agricola[E5::Codigo] = 2;
            agricola[E5::Tipo] = '1';
            const std::int32_t uno = 1;
            std::memcpy(agricola + E5::Subtipo, &uno, sizeof uno);
            std::memcpy(agricola + E5::Minoracion, &rendimiento, sizeof rendimiento);
            GuardaDeclaraciones(programa.carpetaDatos(), {{"Renta codigos", 2, bloque}});
        }
        ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta codigos")));
        CPaginaRenta* vista = programa.editaCampo(c.pagina, c.campo);
        ASSERT_NE(vista, nullptr);
        ASSERT_EQ(vista->campoActual(), c.campo);
        CEditEx* celda = vista->editor();
        ASSERT_NE(celda, nullptr);
        celda->setFocus();
        ASSERT_EQ(celda->Texto(), c.codigo);
        CKodalDoc* doc = programa.app().DameDocumento();
        const std::vector<unsigned char> antes(doc->Bloque(), doc->Bloque() + doc->TamanioBloque());
        const std::size_t pitidos = programa.servicios.pitidos.size();

        QTest::keyClick(celda, Qt::Key_End);
        for (int k = 0; k < 3; ++k)
            QTest::keyClick(celda, Qt::Key_Backspace);
        EXPECT_EQ(celda->Texto(), c.codigo);
        EXPECT_EQ(programa.servicios.pitidos.size() - pitidos, 3u) << "each Backspace beeps";
        QTest::keyClick(celda, Qt::Key_Tab);
        QApplication::processEvents();

        EXPECT_NE(vista->campoActual(), c.campo) << "Tab goes on";
        EXPECT_TRUE(std::equal(antes.begin(), antes.end(), doc->Bloque())) << "the row stays as it was";
        vista->Campo(c.campo + 1)->ReadValue();
        EXPECT_EQ(vista->Campo(c.campo + 1)->texto, c.codigo);
        EXPECT_EQ(programa.mensajes(), std::vector<std::string>{});

        // A blank clears only after its question.
        vista->ActivaCampo(c.campo);
        ASSERT_NE(vista->editor(), nullptr);
        vista->editor()->setFocus();
        std::vector<std::string> preguntas;
        programa.CuandoModal<CDlgMensaje>([&preguntas](CDlgMensaje& m) {
            preguntas.push_back(m.mensaje().clave);
            m.EndDialog(IDCANCEL);
        });
        QTest::keyClick(vista->editor(), Qt::Key_Space);
        QApplication::processEvents();
        EXPECT_EQ(preguntas, std::vector<std::string>{"390E013"});
        EXPECT_TRUE(std::equal(antes.begin(), antes.end(), doc->Bloque())) << "Cancelar keeps the row";
        programa.servicios.respuestasCaja = {IDNO};
    }
}
