// Text pasted with Ctrl+V into the amount, text and code cells of the form pages and into the amount boxes
// of their dialogs, as a user pastes it: the cell takes a text its rule takes (an amount as it is
// typed, without grouping points) or refuses it whole with a beep, keeping its value; nothing is cut
// to fit. A date cell takes nothing through the clipboard.
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>

#include <calc/bloquedatos100.h>
#include <calc/camposregistro.h>
#include <controls/ceditex.h>
#include <core/ckodaldoc.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgmensaje.h>
#include <shell/crentaapp.h>
#include <views/ckodalview.h>
#include <views/cmainframe.h>
#include <views/comandos.h>
#include <views/controldescriptor.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using M = Mecanografo;

struct Pegado {
    const char* portapapeles;
    const char* valor;    // the page's value after leaving the cell; nullptr: it keeps the one before
    const char* mensaje;  // the message met, nullptr for none; a paste refused without one beeps
};

struct CeldaPegado {
    const char* clase;
    const char* declaracion;
    int pagina;
    const char* campo;
    std::vector<M::Celda> antes;
    std::vector<Pegado> pegados;
};

const CeldaPegado kCeldasPegado[] = {
    {"CDoubleEdit",
     "PATRIMONIO DEMO",
     302,
     "VIVVALOR",
     {{"VIVVALOR", "630000"}},
     {{"1200000", "1.200.000", nullptr},
      {"420000", "420.000", nullptr},
      {"1.200.000", nullptr, nullptr},
      {"112abc34", nullptr, nullptr},
      {"1,50", nullptr, nullptr},
      {"1234567890123", nullptr, nullptr}}},
    {"CANumEdit",
     "PATRIMONIO DEMO",
     301,
     "ZDCP",
     {{"ZDCP", "28013"}},
     {{"08001", "08001", nullptr},
      {" 28009", nullptr, nullptr},
      {"28.013", nullptr, nullptr},
      {"280130", nullptr, nullptr},
      {"28a13", nullptr, nullptr}}},
    // A street takes any text, every line of it, the line breaks as blanks.
    {"CEditEx",
     "PATRIMONIO DEMO",
     301,
     "ZDVIA",
     {},
     {{"C/ MAYOR", "C/ MAYOR", nullptr},
      {"SAN\r\nVICENTE", "SAN  VICENTE", nullptr},
      {"AVENIDA DE LA CONSTITUCION ESPANOLA", nullptr, nullptr}}},  // longer than the cell
    // A surname takes letters only: a line break is none.
    {"CAlfaEdit",
     "DEMOSTRACION",
     201,
     "ZAPED1",
     {},
     {{"DE LA VEGA", "DE LA VEGA", nullptr}, {"DE LA\r\nVEGA", nullptr, nullptr}}},
    {"CCodigoDescripcion",
     "PATRIMONIO DEMO",
     301,
     "ZCDELEG",
     {},
     {{"08", "08", nullptr},
      {"280", nullptr, nullptr},
      {"8A", nullptr, "100R127"},  // taken, then refused by the code table as a typed code is
      {"99", nullptr, "100R127"}}},
};

std::string nombrePegado(const testing::TestParamInfo<CeldaPegado>& info)
{
    return std::string(info.param.clase) + "_" + info.param.campo;
}

class PegadoCeldas : public testing::TestWithParam<CeldaPegado> {
protected:
    void SetUp() override
    {
        GuardaDemostraciones(programa.carpetaDatos());
        ASSERT_TRUE(programa.Arranca(AbreEnIndice(GetParam().declaracion)));
    }
    void TearDown() override { programa.servicios.respuestasCaja = {IDNO}; }

    ProgramaPrueba programa;
    Mecanografo usuario{programa};
};

TEST_P(PegadoCeldas, ACellKeepsWhatThePastedTextMeansOrRefusesIt)
{
    const CeldaPegado& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(usuario.rellena(c.pagina, c.antes));
    for (const Pegado& p : c.pegados) {
        SCOPED_TRACE(testing::Message() << c.campo << " <- \"" << p.portapapeles << "\"");
        const std::string antes = usuario.valor(c.campo);
        const std::size_t pitidos = programa.servicios.pitidos.size();
        ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda(c.campo));
        ASSERT_STREQ(CKodalView::ClaseEditor(*usuario.celda(c.campo)), c.clase);
        // The value selected with the keys, the clipboard's text pasted over it, the cell left.
        ASSERT_NO_FATAL_FAILURE(M::seleccionaTexto());
        QApplication::clipboard()->setText(QString::fromLatin1(p.portapapeles));

        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_V, Qt::ControlModifier));
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Tab));

        EXPECT_EQ(usuario.valor(c.campo), p.valor ? p.valor : antes);
        EXPECT_EQ(usuario.mensajesNuevos(),
                  p.mensaje ? std::vector<std::string>{p.mensaje} : std::vector<std::string>{});
        EXPECT_EQ(programa.servicios.pitidos.size() - pitidos, !p.valor && !p.mensaje ? 1u : 0u);
        EXPECT_EQ(QApplication::clipboard()->text(), QString::fromLatin1(p.portapapeles));
    }
}

INSTANTIATE_TEST_SUITE_P(CadaCelda, PegadoCeldas, testing::ValuesIn(kCeldasPegado), nombrePegado);

// A date cell of page 208 holding 15/03/2000: Ctrl+V beeps and Edición > Pegar does nothing, whatever
// date the clipboard holds; the cell left keeps its date.
TEST(PegadoFecha, ADateCellTakesNothingFromTheClipboard)
{
    ProgramaPrueba programa;
    Mecanografo usuario(programa);
    GuardaDemostraciones(programa.carpetaDatos());
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("DEMOSTRACION")));
    ASSERT_NO_FATAL_FAILURE(usuario.rellena(208, {{"G2T0", "d"}, {"G2FA0", "15032000"}}));
    ASSERT_EQ(usuario.valor("G2FA0"), "15/03/2000");
    QApplication::clipboard()->setText(QStringLiteral("20/11/2000"));

    ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda("G2FA0"));
    ASSERT_STREQ(CKodalView::ClaseEditor(*usuario.celda("G2FA0")), "CFechaEdit");
    CEditEx* editor = usuario.vista()->editor();
    ASSERT_NO_FATAL_FAILURE(M::seleccionaTexto());
    const std::size_t pitidos = programa.servicios.pitidos.size();
    ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_V, Qt::ControlModifier));
    EXPECT_EQ(programa.servicios.pitidos.size() - pitidos, 1u) << "Ctrl+V beeps";
    EXPECT_EQ(editor->Texto(), "15/03/2000");

    // Edición > Pegar, clicked in the menu bar's menu.
    QMenu* edicion = nullptr;
    for (QAction* a : programa.marco()->menuBar()->actions())
        if (a->menu() && a->text().contains(QStringLiteral("Edici")))
            edicion = a->menu();
    ASSERT_NE(edicion, nullptr);
    QAction* pegar = programa.marco()->accion(ID_EDIT_PASTE);
    ASSERT_NE(pegar, nullptr);
    edicion->popup(programa.marco()->mapToGlobal(QPoint(10, 10)));
    QApplication::processEvents();
    ASSERT_TRUE(pegar->isEnabled());
    M::clic(edicion, edicion->actionGeometry(pegar).center());
    QApplication::processEvents();
    EXPECT_EQ(programa.servicios.pitidos.size() - pitidos, 1u) << "the menu's paste does not beep";
    ASSERT_EQ(usuario.vista()->editor(), editor);
    EXPECT_EQ(editor->Texto(), "15/03/2000");

    ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Tab));
    EXPECT_EQ(usuario.valor("G2FA0"), "15/03/2000");
    EXPECT_EQ(usuario.mensajesNuevos(), std::vector<std::string>{});
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("20/11/2000"));
    programa.servicios.respuestasCaja = {IDNO};
}

// An amount box of a cell's dialog: a payer's pay and a property's unrevised cadastral value on
// page 202 (once the row has its holder) and the transfer value of page 208.
struct CajaPegado {
    const char* nombre;
    int pagina;
    const char* campo;
    std::vector<M::Celda> antes;
    int titular;  // the row's holder box, typed "d" first; 0 for none
    int caja;
};

const CajaPegado kCajasPegado[] = {
    {"Pagadores", 202, "RTDIN", {}, 1135, 1918},
    // "Valor catastral sin revisar" of the first property, beside its holder.
    {"Rentas", 202, "RIIMPUT", {}, 1167, 1168},
    {"Transmision", 208, "G2VT0", {{"G2T0", "d"}, {"G2FA0", "15032000"}, {"G2FT0", "20112000"}}, 0, 1117},
};

class PegadoDialogos : public testing::TestWithParam<CajaPegado> {
protected:
    void SetUp() override
    {
        GuardaDemostraciones(programa.carpetaDatos());
        ASSERT_TRUE(programa.Arranca(AbreEnIndice("DEMOSTRACION")));
    }
    void TearDown() override { programa.servicios.respuestasCaja = {IDNO}; }

    ProgramaPrueba programa;
    Mecanografo usuario{programa};
};

TEST_P(PegadoDialogos, AnAmountBoxOfADialogTakesAPasteAsTheCellsDo)
{
    const CajaPegado& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(usuario.rellena(c.pagina, c.antes));
    bool visto = false;
    usuario.abreDialogo(c.pagina, c.campo, [&](QWidget& ventana) {
        visto = true;
        auto& d = dynamic_cast<CDialogoDeclarado&>(ventana);
        if (c.titular) {
            ASSERT_NO_FATAL_FAILURE(M::escribeEn(d.GetDlgItem(c.titular), "d"));
        }
        auto* caja = dynamic_cast<CEditEx*>(d.GetDlgItem(c.caja));
        ASSERT_NE(caja, nullptr);
        ASSERT_TRUE(caja->isEnabled() && !caja->isReadOnly());
        ASSERT_NO_FATAL_FAILURE(M::clic(caja));
        ASSERT_NO_FATAL_FAILURE(M::seleccionaTexto());
        ASSERT_NO_FATAL_FAILURE(M::teclea("630000"));
        usuario.mensajesNuevos();
        // Over the amount typed: as the page cells, a text that is no amount as it is typed is
        // refused whole with a beep; an amount is taken.
        for (const Pegado& p : {Pegado{"112abc34", "630000", nullptr}, Pegado{"1.200.000", "630000", nullptr},
                                Pegado{"1200000", "1200000", nullptr}}) {
            SCOPED_TRACE(testing::Message() << "box " << c.caja << " <- \"" << p.portapapeles << "\"");
            ASSERT_NO_FATAL_FAILURE(M::seleccionaTexto());
            QApplication::clipboard()->setText(QString::fromLatin1(p.portapapeles));

            ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_V, Qt::ControlModifier));

            EXPECT_EQ(caja->Texto(), p.valor);
            EXPECT_EQ(usuario.mensajesNuevos(),
                      p.mensaje ? std::vector<std::string>{p.mensaje} : std::vector<std::string>{});
            EXPECT_EQ(M::foco(), caja);
        }
        d.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(visto);
}

INSTANTIATE_TEST_SUITE_P(CadaDialogo, PegadoDialogos, testing::ValuesIn(kCajasPegado),
                         [](const testing::TestParamInfo<CajaPegado>& info) { return std::string(info.param.nombre); });

}  // namespace

namespace {

namespace E4 = DatosApartadoE4;
namespace RM = RegistroModulo;

// The declarant's activity of page 205 with two modules: non-salaried staff, whose quantity only its
// dialog gives (E4CAN11), and kilowatts, which may be typed (E4CAN12); page 205 shown.
void abreModulos(ProgramaPrueba& programa, Mecanografo& usuario)
{
    std::vector<unsigned char> bloque = BloqueConTaxi();
    const struct {
        int tipo;
        const char *texto, *nombre;
    } modulos[] = {{2, "Personal no asalariado  ", "PERS. NO ASAL. "},
                   {8, "Potencia electrica      ", "POTENCIA       "}};
    for (int m = 0; m < 2; ++m) {
        unsigned char* modulo = bloque.data() + E4::Posicion.en(E4::fila(0) + E4::modulo(m));
        modulo[RM::Tipo] = static_cast<unsigned char>(modulos[m].tipo);
        std::memcpy(modulo + E4::ModuloTexto, modulos[m].texto, 24);
        std::memcpy(modulo + RM::Nombre, modulos[m].nombre, RM::AnchoNombre);
    }
    GuardaDeclaraciones(programa.carpetaDatos(), {{"Modulos", 2, bloque}});
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Modulos")));
    ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(205));
}

double cantidad(ProgramaPrueba& programa, int modulo)
{
    return leeDouble(programa.app().DameDocumento()->Bloque(),
                     E4::Posicion.en(E4::fila(0) + E4::modulo(modulo)) + RM::Cantidad);
}

}  // namespace

// A paste beeps in the quantity only its dialog gives, by Ctrl+V or Edición > Pegar, and nothing is
// shown or stored; the kilowatts, which may be typed, take it.
TEST(PegadoModulo, AQuantityOnlyItsDialogGivesTakesNothingFromTheClipboard)
{
    ProgramaPrueba programa;
    Mecanografo usuario(programa);
    ASSERT_NO_FATAL_FAILURE(abreModulos(programa, usuario));

    const struct {
        const char* campo;
        int modulo;
        const char* portapapeles;
        bool menu;          // Edición > Pegar instead of Ctrl+V
        const char* valor;  // nullptr: refused with a beep
    } casos[] = {
        {"E4CAN11", 0, "3", false, nullptr},
        {"E4CAN11", 0, "12,5", false, nullptr},
        {"E4CAN11", 0, "3", true, nullptr},
        {"E4CAN12", 1, "3", false, "3"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.campo << " <- \"" << c.portapapeles << "\"" << (c.menu ? " (menu)" : ""));
        const std::string antes = usuario.valor(c.campo);
        ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda(c.campo));
        CEditEx* editor = usuario.vista()->editor();
        const std::string texto = editor->Texto();
        QApplication::clipboard()->setText(QString::fromLatin1(c.portapapeles));
        const std::size_t pitidos = programa.servicios.pitidos.size();

        if (c.menu)
            ASSERT_TRUE(programa.Ejecuta(ID_EDIT_PASTE));
        else
            ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_V, Qt::ControlModifier));
        QApplication::processEvents();

        EXPECT_EQ(programa.servicios.pitidos.size() - pitidos, c.valor ? 0u : 1u);
        if (!c.valor) {
            EXPECT_EQ(editor->Texto(), texto) << "nothing is shown";
        }
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Tab));
        EXPECT_EQ(usuario.valor(c.campo), c.valor ? c.valor : antes);
        EXPECT_EQ(cantidad(programa, c.modulo), c.valor ? 3 : 0) << "what the cell shows is what is stored";
        EXPECT_EQ(usuario.mensajesNuevos(), std::vector<std::string>{});
    }
    programa.servicios.respuestasCaja = {IDNO};
}

// Herramientas > Calculadora over the same two quantities: "Copiar resultado" is greyed in the one
// only its dialog gives, so the calculator only closes and nothing reaches the cell; the kilowatts
// take the result, stored.
TEST(PegadoModulo, AQuantityOnlyItsDialogGivesTakesNoCalculatorResult)
{
    ProgramaPrueba programa;
    Mecanografo usuario(programa);
    ASSERT_NO_FATAL_FAILURE(abreModulos(programa, usuario));

    const struct {
        const char* campo;
        int modulo;
        bool copiable;
        const char* valor;
    } casos[] = {{"E4CAN11", 0, false, ""}, {"E4CAN12", 1, true, "12"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda(c.campo));
        bool visto = false, copiable = false;
        programa.CuandoModal<QDialog>([&](QDialog& d) {
            visto = true;
            auto& calculadora = dynamic_cast<CDialog&>(d);
            copiable = calculadora.GetDlgItem(IDOK)->isEnabled();
            M::teclea("7+5=");
            M::clic(calculadora.GetDlgItem(copiable ? IDOK : IDCANCEL));
        });
        ASSERT_TRUE(programa.Ejecuta(ID_CALCULADORA));
        QApplication::processEvents();
        ASSERT_TRUE(visto);
        EXPECT_EQ(copiable, c.copiable);
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Tab));

        EXPECT_EQ(usuario.valor(c.campo), c.valor);
        EXPECT_EQ(cantidad(programa, c.modulo), c.copiable ? 12 : 0) << "what the cell shows is what is stored";
    }
    programa.servicios.respuestasCaja = {IDNO};
}

// Pegar chosen from the page's context menu, opened with the right click on the cell being edited and
// chosen with a click or with Enter, of a text the cell cannot store (characters outside
// Windows-1252): the command runs once the menu has closed and gone, so its message comes up alone,
// outside the menu's event, once, and waits for its answer; then the program goes on with the cell
// holding what it held.
TEST(PegadoMenu, PegarFromThePagesMenuShowsItsMessageOnceTheMenuHasClosed)
{
    for (const bool conClic : {true, false}) {
        SCOPED_TRACE(conClic ? "chosen with a click" : "chosen with Enter");
        ProgramaPrueba programa;
        Mecanografo usuario{programa};
        GuardaDemostraciones(programa.carpetaDatos());
        ASSERT_TRUE(programa.Arranca(AbreEnIndice("PATRIMONIO DEMO")));
        ASSERT_NO_FATAL_FAILURE(usuario.rellena(301, {{"ZDVIA", "CALLE MAYOR"}}));
        ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda("ZDVIA"));
        CKodalView* vista = usuario.vista();
        ASSERT_NE(vista, nullptr);
        QPointer<QWidget> editor = vista->editor();
        ASSERT_NE(editor, nullptr);
        const QString textoAntes = vista->editor()->text();
        ASSERT_EQ(textoAntes, QStringLiteral("CALLE MAYOR"));
        QApplication::clipboard()->setText(QString::fromUtf8("CALLE \xD0\x94\xD0\x9E\xD0\x9C"));  // Cyrillic

        // The right click on the cell reaches the editor over it, which hands it to the page.
        const QPoint punto = editor->rect().center();
        QContextMenuEvent clic(QContextMenuEvent::Mouse, punto, editor->mapToGlobal(punto));
        QApplication::sendEvent(editor, &clic);
        QCoreApplication::processEvents();
        QPointer<QMenu> menu;
        for (QMenu* m : vista->findChildren<QMenu*>())
            if (m->isVisible())
                menu = m;
        ASSERT_NE(menu, nullptr) << "no context menu";
        QAction* pegar = nullptr;
        for (QAction* a : menu->actions())
            if (a->data().toInt() == ID_EDIT_PASTE)
                pegar = a;
        ASSERT_NE(pegar, nullptr);
        ASSERT_TRUE(pegar->isEnabled());

        // The messages are answered here, as the user answers them: each is seen, left waiting
        // for a while, then answered with its first button.
        programa.respondeMensajes = false;
        struct Visto {
            std::string clave;
            bool conMenu = false;
            bool esperaba = false;
        };
        std::vector<Visto> vistos;
        QPointer<CDlgMensaje> actual;
        int esperas = 0;
        // Each kept as it shows. A menu still there, even hidden, is one whose event the message is
        // inside of.
        const MensajesAlMostrarse alMostrarse([&](CDlgMensaje& m) {
            vistos.push_back({m.mensaje().clave, QApplication::activePopupWidget() != nullptr || menu, false});
            actual = &m;
            esperas = 0;
        });
        QTimer reloj;
        reloj.setInterval(10);
        QObject::connect(&reloj, &QTimer::timeout, [&] {
            if (!actual || !actual->isVisible() || QApplication::activeModalWidget() != actual)
                return;
            if (++esperas < 5)
                return;
            vistos.back().esperaba = true;
            actual->EndDialog(actual->mensaje().resultados.empty() ? 1 : actual->mensaje().resultados.front());
        });
        reloj.start();

        if (conClic) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(pegar).center());
        } else {
            menu->setActiveAction(pegar);
            QTest::keyClick(menu, Qt::Key_Return);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !vistos.empty() && vistos.back().esperaba && !actual; }, 5000));
        QTest::qWait(100);
        reloj.stop();
        programa.respondeMensajes = true;

        ASSERT_EQ(vistos.size(), 1u);
        EXPECT_EQ(vistos[0].clave, "WIN091");
        EXPECT_FALSE(vistos[0].conMenu) << "the message came up inside the menu's event";
        EXPECT_TRUE(vistos[0].esperaba) << "something else answered the message";
        EXPECT_TRUE(!menu || !menu->isVisible());
        ASSERT_NE(programa.marco(), nullptr);
        EXPECT_TRUE(programa.marco()->isVisible());
        ASSERT_EQ(usuario.vista(), vista) << "the page went";
        ASSERT_NE(vista->editor(), nullptr);
        EXPECT_EQ(vista->editor()->text(), textoAntes);
        ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Tab));
        EXPECT_EQ(usuario.valor("ZDVIA"), "CALLE MAYOR");
        EXPECT_EQ(usuario.mensajesNuevos(), std::vector<std::string>{});
        programa.servicios.respuestasCaja = {IDNO};
    }
}
