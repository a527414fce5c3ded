// A character typed into a cell that opens a dialog opens it and goes nowhere: the dialog opens on its
// first control, and what is typed on goes there as any key does, so no value in the dialog changes
// unless its own box is typed into. A point typed into a number box of a dialog or a wizard page is
// refused, so thousands typed with points keep every digit, and the comma alone marks the decimals:
// in the boxes of dialogs and wizard pages and in the cells of the form pages, amounts, percentages
// and whole numbers alike. The declarations are made with Alta, as a new user makes them, or stored
// with the activity a test needs.
#include "mecanografo.h"
#include "tecleox11.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>

#include <calc/bloquedatos100.h>
#include <controls/cdoubleedit.h>
#include <controls/ceditex.h>
#include <controls/choverbutton.h>
#include <controls/cintedit.h>
#include <core/ckodaldoc.h>
#include <dialogs/actividades/cdlginfoactividad221.h>
#include <dialogs/actividades/cdlgselactividad.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <dialogs/base/cirapaginadlg.h>
#include <pages/renta/paginamodulos.h>
#include <platform/ui/constantes.h>
#include <platform/ui/serviciosqt.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/cdlgmensaje.h>
#include <shell/crentaapp.h>
#include <views/ckodalview.h>
#include <views/cmainframe.h>
#include <views/comandos.h>
#include <wizards/cdatosfam.h>
#include <wizards/cdatosfam1.h>
#include <wizards/cdatosfam4.h>
#include <wizards/cpaginavivienda.h>
#include <wizards/cvivienda.h>

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#ifdef NV_CON_XCB
#include <xcb/xcb.h>
#endif

namespace {

using M = Mecanografo;

// An amount cell with a detail dialog, as the user meets it: the row typed on the page and the
// dialog filled through its "..." button first, then keys typed on the cell itself.
struct CeldaQueAbre {
    const char* nombre;
    int pagina;
    std::vector<M::Celda> antes;                         // typed on the page
    const char* campo;                                   // the cell typed into
    std::vector<std::pair<int, std::string>> enDialogo;  // typed in its dialog through the button, then OK
    const char* tecleado;                                // the first key opens the dialog, the rest follow
    int foco;                                            // the dialog's first control
    const char* valor;                                   // what the cell shows before and after
};

const CeldaQueAbre kCeldasQueAbren[] = {
    // Payer 1 COMÚN with 100.000: the 9 opens the dialog, the 5 goes to the holder cell, which
    // refuses digits.
    {"Pagadores", 202, {}, "RTDIN", {{1135, "o"}, {463, "100000"}}, "95", 1135, "100.000"},
    // The transfer value of a row with its holder and dates: the 3 opens the dialog, the zeros go to
    // its first box.
    {"Transmision",
     208,
     {{"G2T0", "d"}, {"G2FA0", "15032000"}, {"G2FT0", "20112000"}},
     "G2VT0",
     {},
     "300000",
     1117,
     ""},
    // The contributions of a pension plan's row: the 2 opens the dialog, the zeros go to its first box.
    {"Aportaciones", 210, {{"TITPP1", "d"}}, "TOTPP1", {}, "200000", 1564, ""},
};

class TeclaQueAbre : public testing::TestWithParam<CeldaQueAbre> {};

TEST_P(TeclaQueAbre, TheKeyThatOpensADetailDialogIsDroppedAndItsAmountsStay)
{
    const CeldaQueAbre& c = GetParam();
    ProgramaPrueba programa;
    M usuario(programa);
    M::casados(programa);
    ASSERT_TRUE(programa.Arranca(M::alta("Renta tecla", 767)));
    ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(c.pagina));
    ASSERT_NO_FATAL_FAILURE(usuario.rellena(c.pagina, c.antes));
    if (!c.enDialogo.empty())
        usuario.abreDialogo(c.pagina, c.campo, [&c](QWidget& ventana) {
            auto& d = dynamic_cast<CDialog&>(ventana);
            for (const auto& [id, texto] : c.enDialogo)
                ASSERT_NO_FATAL_FAILURE(M::escribeEn(d.GetDlgItem(id), texto));
            M::clic(d.GetDlgItem(IDOK));
        });
    ASSERT_EQ(usuario.valor(c.campo), c.valor);
    ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda(c.campo));

    bool abierto = false;
    std::string textoFoco;
    programa.CuandoModal<CDialogoDeclarado>([&](CDialogoDeclarado& d) {
        abierto = true;
        QWidget* foco = M::foco();
        EXPECT_EQ(foco, d.GetDlgItem(c.foco)) << "the dialog opens on its first control";
        if (auto* e = dynamic_cast<CEditEx*>(foco))
            textoFoco = e->Texto();
        M::teclea(c.tecleado + 1);
        M::clic(d.GetDlgItem(IDOK));
        if (d.isVisible()) {
            ADD_FAILURE() << "Aceptar did not close the dialog";
            d.EndDialog(IDCANCEL);
        }
    });
    M::teclea(std::string(1, c.tecleado[0]));

    ASSERT_TRUE(abierto) << "the key opens the dialog";
    EXPECT_EQ(textoFoco.find(c.tecleado[0]), std::string::npos)
        << "the opening key is not in the dialog's first control: \"" << textoFoco << "\"";
    EXPECT_EQ(usuario.valor(c.campo), c.valor) << "after Aceptar";
    programa.servicios.respuestasCaja = {IDNO};
}

INSTANTIATE_TEST_SUITE_P(CadaDialogo, TeclaQueAbre, testing::ValuesIn(kCeldasQueAbren),
                         [](const testing::TestParamInfo<CeldaQueAbre>& info) {
                             return std::string(info.param.nombre);
                         });

// The letter typed into the name cell of the wealth-tax form's page 1 opens the name dialog and is
// typed nowhere: the dialog's boxes hold the name stored (none yet), and Aceptar keeps it.
TEST(TeclaQueAbre, TheLetterThatOpensTheNameDialogTypesNothing)
{
    ProgramaPrueba programa;
    M usuario(programa);
    ASSERT_TRUE(programa.Arranca(M::alta("Patrimonio tecla", 772)));
    ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(301));
    ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda("APELL1"));
    ASSERT_EQ(usuario.valor("APELL1"), "");

    bool abierto = false;
    std::vector<std::string> textos;
    programa.CuandoModal<CDialogoDeclarado>([&](CDialogoDeclarado& d) {
        abierto = true;
        M::foco();
        for (CEditEx* e : d.findChildren<CEditEx*>())
            textos.push_back(e->Texto());
        M::clic(d.GetDlgItem(IDOK));
        if (d.isVisible()) {
            ADD_FAILURE() << "Aceptar did not close the dialog";
            d.EndDialog(IDCANCEL);
        }
    });
    M::teclea("M");

    ASSERT_TRUE(abierto) << "the letter opens the name dialog";
    for (const std::string& t : textos)
        EXPECT_EQ(t.find_first_not_of(' '), std::string::npos) << "a box holds \"" << t << "\"";
    EXPECT_EQ(usuario.valor("APELL1"), "");
    programa.servicios.respuestasCaja = {IDNO};
}

// A new joint declaration on page 208 whose first transfer holds a transfer value of 1.200.000,
// typed through its dialog, with the editor on that value.
void transmisionEnEdicion(ProgramaPrueba& programa, M& usuario, const char* nombre)
{
    M::casados(programa);
    ASSERT_TRUE(programa.Arranca(M::alta(nombre, 767)));
    ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(208));
    ASSERT_NO_FATAL_FAILURE(usuario.rellena(208, {{"G2T0", "d"}, {"G2FA0", "15032000"}, {"G2FT0", "20112000"}}));
    usuario.abreDialogo(208, "G2VT0", [](QWidget& ventana) {
        auto& d = dynamic_cast<CDialog&>(ventana);
        ASSERT_NO_FATAL_FAILURE(M::escribeEn(d.GetDlgItem(1117), "1200000"));
        M::clic(d.GetDlgItem(IDOK));
    });
    ASSERT_EQ(usuario.valor("G2VT0"), "1.200.000");
    ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda("G2VT0"));
}

// The keys typed after the one that opens a detail dialog reach the box the dialog opens on, whether
// they come while it opens (all queued at once, as fast typing queues them) or once it shows: on page
// 208 "312345" typed into a transfer value of 1.200.000 gives 12.345 either way.
TEST(TeclaQueAbre, TheKeysTypedWhileTheDialogOpensReachItsFocusAsLaterKeysDo)
{
    for (const bool deGolpe : {true, false}) {
        SCOPED_TRACE(deGolpe ? "all keys queued at once" : "the keys after the first typed once it shows");
        ProgramaPrueba programa;
        M usuario(programa);
        ASSERT_NO_FATAL_FAILURE(transmisionEnEdicion(programa, usuario, "Renta rapida"));

        bool abierto = false;
        std::string textoFoco;
        programa.CuandoModal<CDialogoDeclarado>([&](CDialogoDeclarado& d) {
            abierto = true;
            QApplication::processEvents();
            if (!deGolpe) {
                ASSERT_NO_FATAL_FAILURE(M::teclea("12345"));
            }
            QWidget* foco = M::foco();
            EXPECT_EQ(foco, d.GetDlgItem(1117)) << "the dialog's first box";
            if (auto* e = dynamic_cast<CEditEx*>(foco))
                textoFoco = e->Texto();
            M::clic(d.GetDlgItem(IDOK));
            if (d.isVisible()) {
                ADD_FAILURE() << "Aceptar did not close the dialog";
                d.EndDialog(IDCANCEL);
            }
        });
        QWidget* celda = M::foco();
        ASSERT_NE(celda, nullptr);
        for (const char c : std::string(deGolpe ? "312345" : "3")) {
            const QString texto(QLatin1Char{c});
            QApplication::postEvent(celda,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_0 + (c - '0'), Qt::NoModifier, texto));
            QApplication::postEvent(celda,
                                    new QKeyEvent(QEvent::KeyRelease, Qt::Key_0 + (c - '0'), Qt::NoModifier, texto));
        }
        QApplication::processEvents();

        ASSERT_TRUE(abierto) << "the first key opens the dialog";
        EXPECT_EQ(textoFoco, "12345") << "the keys after the first replace the box's value";
        EXPECT_EQ(usuario.valor("G2VT0"), "12.345");
        programa.servicios.respuestasCaja = {IDNO};
    }
}

// The same on an X display, where the keys come from the server to the window that has the keyboard
// and Qt drops those aimed at a window the dialog blocks: "312345" typed by xdotool, at once and one
// key every 5, 30 and 200 ms, gives 12.345.
TEST(TeclaQueAbre, OnAnXDisplayTheKeysTypedFastOrSlowWhileTheDialogOpensReachItsFocus)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    for (const char* pausa : {"0", "5", "30", "200"}) {
        SCOPED_TRACE(testing::Message() << "xdotool type --delay " << pausa);
        ProgramaPrueba programa;
        M usuario(programa);
        ASSERT_NO_FATAL_FAILURE(transmisionEnEdicion(programa, usuario, "Renta x11"));
        ASSERT_NO_FATAL_FAILURE(marcoActivo(M::foco()));

        Tecleo tecleo;
        bool cerrado = false;
        std::string textoFoco;
        programa.CuandoModal<CDialogoDeclarado>([&](CDialogoDeclarado& d) {
            auto* caja = dynamic_cast<CEditEx*>(d.GetDlgItem(1117));
            ASSERT_NE(caja, nullptr);
            tecleo.esperaA([caja] { return caja->Texto() == "12345"; });
            textoFoco = caja->Texto();
            M::clic(d.GetDlgItem(IDOK));
            if (d.isVisible())
                d.EndDialog(IDCANCEL);
            cerrado = true;
        });
        ASSERT_NO_FATAL_FAILURE(tecleo.empieza("312345", pausa));
        esperaA([&cerrado] { return cerrado; });

        ASSERT_TRUE(cerrado) << "the first key opens the dialog";
        EXPECT_EQ(textoFoco, "12345") << "the keys after the first replace the box's value";
        EXPECT_EQ(usuario.valor("G2VT0"), "12.345");
        programa.servicios.respuestasCaja = {IDNO};
    }
}

#ifdef NV_CON_XCB
// Where `ventana` stands among the windows on the X display, from the bottom up (-1: not there).
int alturaX11(const QWidget* ventana)
{
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* conexion = x11 ? x11->connection() : nullptr;
    if (!conexion)
        return -1;
    const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(conexion)).data->root;
    xcb_query_tree_reply_t* arbol = xcb_query_tree_reply(conexion, xcb_query_tree(conexion, raiz), nullptr);
    if (!arbol)
        return -1;
    const xcb_window_t* hijas = xcb_query_tree_children(arbol);
    const int n = xcb_query_tree_children_length(arbol);
    int altura = -1;
    for (int i = 0; i < n; ++i)
        if (hijas[i] == static_cast<xcb_window_t>(ventana->winId()))
            altura = i;
    std::free(arbol);
    return altura;
}
#endif

// A farming activity's holder chosen with the keyboard on page 206 brings the activity's dialog
// (235) up from the Tab that leaves it: the share typed right behind it, "d", Tab and "50" at once,
// reaches the dialog's first box. A click on Aceptar leaves the share, whose rule sends the focus to the
// entity's number; Aceptar clicked again without the number is refused with 100M009, and while that
// message shows the dialog stays above the main window, below the message.
TEST(TeclaQueAbre, OnAnXDisplayTheActivityDialogOfAHolderTakesTheShareTypedBehindTheHolder)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    ProgramaPrueba programa;
    M usuario(programa);
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Ganadero x11"));
    programa.CuandoModal<CDlgSelActividad>([](CDlgSelActividad& d) { M::clic(d.GetDlgItem(IDOK)); });
    ASSERT_NO_FATAL_FAILURE(usuario.escribe(206, "E5CLA1", "1"));
    ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda("E5TIT1"));
    QWidget* marco = M::foco()->window();
    ASSERT_NO_FATAL_FAILURE(marcoActivo(marco));

    Tecleo tecleo;
    bool cerrado = false;
    std::string participacion;
    int alturaMarco = -1, alturaDialogo = -1, alturaMensaje = -1;
    programa.CuandoModal<CDialogoDeclarado>([&](CDialogoDeclarado& d) {
        auto* caja = dynamic_cast<CEditEx*>(d.GetDlgItem(1845));
        ASSERT_NE(caja, nullptr);
        tecleo.esperaA([caja] { return caja->Texto() == "50"; });
        participacion = caja->Texto();
        programa.CuandoModal<CDlgMensaje>([&](CDlgMensaje& m) {
            EXPECT_EQ(m.mensaje().clave, "100M009");
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&m));
            // A window manager keeps a window's own above it, and may raise the owner with them.
            EXPECT_EQ(m.windowHandle()->transientParent(), d.windowHandle()) << "the message belongs to the dialog";
            QApplication::processEvents();
#ifdef NV_CON_XCB
            alturaMarco = alturaX11(marco);
            alturaDialogo = alturaX11(&d);
            alturaMensaje = alturaX11(&m);
#endif
            m.EndDialog(1);
        });
        // From the dialog's own loop, where the message is answered.
        QTimer::singleShot(0, &d, [&d, &cerrado] {
            // Leaving a share of 50 sends the focus to the entity's number: that click goes no further.
            M::clic(d.GetDlgItem(IDOK));
            EXPECT_EQ(d.focusWidget(), d.GetDlgItem(1848));
            M::clic(d.GetDlgItem(IDOK));
            EXPECT_TRUE(d.isVisible()) << "Aceptar is refused without the entity's number";
            if (d.isVisible())
                d.EndDialog(IDCANCEL);
            cerrado = true;
        });
    });
    ASSERT_NO_FATAL_FAILURE(tecleo.empieza("d\t50"));
    esperaA([&cerrado] { return cerrado; });

    ASSERT_TRUE(cerrado) << "the holder brings the activity's dialog up";
    EXPECT_EQ(participacion, "50") << "the share typed behind the holder";
#ifdef NV_CON_XCB
    EXPECT_GE(alturaMarco, 0);
    EXPECT_GT(alturaDialogo, alturaMarco) << "dialog 235 above the main window while 100M009 shows";
    EXPECT_GT(alturaMensaje, alturaDialogo) << "the message above dialog 235";
#endif
    programa.servicios.respuestasCaja = {IDNO};
}

// A dialog opened by a key typed in another: in the housing wizard of page 211, "5500000" typed into
// the housing-account cell opens the accounts dialog (231) with its "5", and the rest reaches the
// dialog's first box.
TEST(TeclaQueAbre, OnAnXDisplayTheKeysTypedWhileADialogOpensFromAnotherReachItsFocus)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    ProgramaPrueba programa;
    M usuario(programa);
    M::casados(programa);
    ASSERT_TRUE(programa.Arranca(M::alta("Renta vivienda x11", 767)));

    Tecleo tecleo;
    bool abierto = false;
    std::string deposito, celda;
    usuario.abreDialogo(211, "DEDVIV", [&](QWidget& ventana) {
        auto& hoja = dynamic_cast<CVivienda&>(ventana);
        auto* p = dynamic_cast<CPaginaVivienda*>(hoja.GetPage(0));
        ASSERT_NE(p, nullptr);
        M::escribeEn(p->Celda(1303), "o");
        M::escribeEn(p->Celda(1286), "900000");
        programa.CuandoModal<CDialog>([&](CDialog& d) {
            abierto = d.windowTitle() == QStringLiteral("CUENTAS VIVIENDA");
            auto* caja = dynamic_cast<CEditEx*>(d.GetDlgItem(1556));
            ASSERT_NE(caja, nullptr);
            tecleo.esperaA([caja] { return caja->Texto() == "500000"; });
            deposito = caja->Texto();
            d.EndDialog(IDCANCEL);
        });
        M::clic(p->Celda(1265));
        hoja.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&hoja));
        ASSERT_NO_FATAL_FAILURE(tecleo.empieza("5500000"));
        tecleo.esperaA([&abierto] { return abierto; });
        celda = p->Celda(1265)->text().toStdString();
        hoja.EndDialog(IDCANCEL);
    });

    EXPECT_TRUE(abierto) << "the key typed into the housing-account cell opens dialog 231";
    EXPECT_EQ(deposito, "500000") << "the keys after the first reach the accounts dialog's first box";
    EXPECT_EQ(celda, "") << "the cell takes no key";
    programa.servicios.respuestasCaja = {IDNO};
}

// Importar's file dialog (Qt's, as the program shows it) takes a path typed into it whole, the first
// keys as the rest.
TEST(TeclaQueAbre, OnAnXDisplayAPathTypedIntoTheImportFileDialogArrivesWhole)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    ProgramaPrueba programa;
    ServiciosQt reales(programa.ventanas);
    IDialogosSistema* guion = programa.ventanas.instala(static_cast<IDialogosSistema*>(&reales));
    ASSERT_TRUE(programa.Arranca());
    ASSERT_NO_FATAL_FAILURE(marcoActivo(programa.marco()));

    const QTemporaryDir carpeta;
    const std::string ruta = carpeta.filePath(QStringLiteral("declaraciones.ren")).toStdString();
    Tecleo tecleo;
    bool visto = false;
    std::string nombre;
    programa.CuandoModal<QFileDialog>([&](QFileDialog& d) {
        visto = true;
        auto* caja = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(caja, nullptr);
        ASSERT_NO_FATAL_FAILURE(tecleo.empieza(ruta.c_str()));
        tecleo.esperaA([&] { return caja->text().toStdString() == ruta; });
        nombre = caja->text().toStdString();
        d.reject();
    });
    programa.Ejecuta(ID_IMPORTAR);
    programa.ventanas.instala(guion);

    ASSERT_TRUE(visto) << "Importar shows the file dialog";
    EXPECT_EQ(nombre, ruta);
}

}  // namespace

namespace {

// A stored double as the shortest text that gives it back ("25.75", "33").
std::string textoDoble(const unsigned char* p)
{
    double v = 0;
    std::memcpy(&v, p, sizeof v);
    char texto[32];
    std::snprintf(texto, sizeof texto, "%g", v);
    return texto;
}

// A declaration stored with a taxi activity of the declarant in the first row of page 205 (its
// municipality answered), whose second module is of kind `tipoModulo` (0: none; the first one stays
// empty, so that no staff hours are counted), opened from the index.
bool arrancaConTaxi(ProgramaPrueba& programa, int tipoModulo)
{
    namespace E4 = DatosApartadoE4;
    std::vector<unsigned char> bloque = BloqueConTaxi();
    unsigned char* fila = bloque.data() + E4::Posicion.en(E4::fila(0));
    const double municipio = 2;
    std::memcpy(fila + E4::Informacion + InfoActividad::Municipio, &municipio, sizeof municipio);
    if (tipoModulo) {
        unsigned char* modulo = fila + E4::modulo(1);
        modulo[RegistroModulo::Tipo] = static_cast<unsigned char>(tipoModulo);
        std::memcpy(modulo + RegistroModulo::Nombre, "SUPERFICIE     ", RegistroModulo::AnchoNombre);
    }
    GuardaDeclaraciones(programa.carpetaDatos(), {{"Renta taxi", 2, bloque}});
    return programa.Arranca(AbreEnIndice("Renta taxi"));
}

// A number box of a dialog, a wizard page or a form page, reached as the user reaches it: `prueba` types
// `tecleado` there, ends the dialog and answers what the program kept.
struct CajaNumero {
    const char* nombre;
    const char* tecleado;
    const char* guardado;
    std::function<std::string(ProgramaPrueba&, Mecanografo&, const char*)> prueba;
};

const CajaNumero kCajasNumero[] = {
    // The family-data wizard's exempt income of the declarant.
    {"AsistenteRentasExentas", "1.200.000", "1200000",
     [](ProgramaPrueba& programa, Mecanografo&, const char* tecleado) {
         M::casados(programa, [tecleado](CDatosFam& hoja) {
             auto* barra = hoja.findChild<QTabWidget*>()->tabBar();
             M::clic(barra, barra->tabRect(PAGINA_RENTAS_EXENTAS).center());
             M::escribeEn(hoja.paginaRentasExentas()->Importe(1169), tecleado);
         });
         if (!programa.Arranca(M::alta("Renta exenta", 767)) || !programa.app().DameDocumento())
             return std::string("no declaration");
         double v = -1;
         std::memcpy(&v,
                     programa.app().DameDocumento()->Bloque() + DatosPersonales::Posicion.offset +
                         DatosPersonales::otrasRentas(1),
                     sizeof v);
         return std::to_string(static_cast<long long>(v));
     }},
    // The gross pay of the declarant's payer in the payers' dialog of page 202.
    {"DialogoPagadores", "1.200.000", "1.200.000",
     [](ProgramaPrueba& programa, Mecanografo& usuario, const char* tecleado) {
         M::casados(programa);
         if (!programa.Arranca(M::alta("Renta pagador", 767)))
             return std::string("no declaration");
         usuario.abreDialogo(202, "RTDIN", [tecleado](QWidget& ventana) {
             auto& d = dynamic_cast<CDialog&>(ventana);
             M::escribeEn(d.GetDlgItem(1135), "d");
             M::escribeEn(d.GetDlgItem(463), tecleado);
             M::clic(d.GetDlgItem(IDOK));
         });
         return usuario.valor("RTDIN");
     }},
    // The degree of disability of the declarant in the family-data wizard, a percentage.
    {"AsistenteGradoMinusvalia", "3.3", "33",
     [](ProgramaPrueba& programa, Mecanografo&, const char* tecleado) {
         M::casados(programa,
                    [tecleado](CDatosFam& hoja) { M::escribeEn(hoja.paginaPersonales()->Control(464), tecleado); });
         if (!programa.Arranca(M::alta("Renta grado", 767)) || !programa.app().DameDocumento())
             return std::string("no declaration");
         return textoDoble(programa.app().DameDocumento()->Bloque() + DatosPersonales::Posicion.offset +
                           DatosPersonales::minusvalia(1));
     }},
    // The participation percentage of an activity's information on page 205, with decimals.
    {"DialogoPorcentajeActividad", "2.5,75", "25.75",
     [](ProgramaPrueba& programa, Mecanografo& usuario, const char* tecleado) {
         if (!arrancaConTaxi(programa, 0))
             return std::string("no declaration");
         usuario.vaAPagina(205);
         auto* pagina = dynamic_cast<PaginaModulos*>(usuario.vista());
         if (!pagina || !pagina->botonInformacion(0))
             return std::string("no information button");
         programa.CuandoModal<CDlgInfoActividad221>([tecleado](CDlgInfoActividad221& d) {
             M::escribeEn(d.GetDlgItem(infoactividad::PORCENTAJE), tecleado);
             M::escribeEn(d.GetDlgItem(infoactividad::NIF), "E12345674");
             M::clic(d.GetDlgItem(IDOK));
             if (d.isVisible()) {
                 ADD_FAILURE() << "Aceptar did not close the dialog";
                 d.EndDialog(IDCANCEL);
             }
         });
         M::clic(pagina->botonInformacion(0));
         return textoDoble(programa.app().DameDocumento()->Bloque() +
                           DatosApartadoE4::Posicion.en(DatosApartadoE4::fila(0) + DatosApartadoE4::Informacion +
                                                        InfoActividad::Porcentaje));
     }},
    // The quantity of a module counted in metres on page 205, with decimals: what the cell shows.
    {"PaginaCantidadModulo", "1.5,25", "15,25",
     [](ProgramaPrueba& programa, Mecanografo& usuario, const char* tecleado) {
         if (!arrancaConTaxi(programa, 5))
             return std::string("no declaration");
         usuario.escribe(205, "E4CAN12", tecleado);
         return usuario.valor("E4CAN12");
     }},
    // The units of the first row of that module's dialog, opened with its "..." button.
    {"DialogoUnidadesModulo", "1.5,25", "15.25",
     [](ProgramaPrueba& programa, Mecanografo& usuario, const char* tecleado) {
         if (!arrancaConTaxi(programa, 5))
             return std::string("no declaration");
         usuario.abreDialogo(205, "E4CAN12", [tecleado](QWidget& ventana) {
             auto& d = dynamic_cast<CDialog&>(ventana);
             M::escribeEn(d.GetDlgItem(1711), tecleado);
             M::clic(d.GetDlgItem(IDOK));
         });
         return textoDoble(programa.app().DameDocumento()->Bloque() +
                           DatosApartadoE4::Posicion.en(DatosApartadoE4::fila(0) + DatosApartadoE4::modulo(1) +
                                                        RegistroModulo::dato(0)));
     }},
    // A percentage with decimals on page 203: what the cell shows.
    {"PaginaPorcentaje", "2.5,75", "25,75",
     [](ProgramaPrueba& programa, Mecanografo& usuario, const char* tecleado) {
         M::casados(programa);
         if (!programa.Arranca(M::alta("Renta porcentaje", 767)))
             return std::string("no declaration");
         usuario.escribe(203, "TDPCT", tecleado);
         return usuario.valor("TDPCT");
     }},
    // An amount cell of the wealth-tax form's page 2: what the cell shows.
    {"PaginaImporte", "1.200.000", "1.200.000",
     [](ProgramaPrueba& programa, Mecanografo& usuario, const char* tecleado) {
         if (!programa.Arranca(M::alta("Patrimonio punto", 772)))
             return std::string("no declaration");
         usuario.escribe(302, "VIVVALOR", tecleado);
         return usuario.valor("VIVVALOR");
     }},
    // Ir a página's page number: the page shown.
    {"IrAPagina", "1.2", "212",
     [](ProgramaPrueba& programa, Mecanografo& usuario, const char* tecleado) {
         M::casados(programa);
         if (!programa.Arranca(M::alta("Renta pagina", 767)))
             return std::string("no declaration");
         programa.CuandoModal<CIrAPaginaDlg>([tecleado](CIrAPaginaDlg& d) {
             M::teclea(tecleado);
             EXPECT_EQ(d.edicion()->Texto(), "12");
             M::tecla(Qt::Key_Return);
             M::tecla(Qt::Key_Escape);
         });
         M::clic(usuario.vista(), QPoint(3, 3));
         M::tecla(Qt::Key_I, Qt::ControlModifier);
         return std::to_string(usuario.pagina());
     }},
};

class PuntoEnNumero : public testing::TestWithParam<CajaNumero> {};

// "." is refused with a beep in every number box: thousands typed with points keep every digit, and
// the decimals come after the comma.
TEST_P(PuntoEnNumero, ThousandsTypedWithPointsKeepEveryDigit)
{
    const CajaNumero& c = GetParam();
    ProgramaPrueba programa;
    M usuario(programa);
    const std::size_t pitidos = programa.servicios.pitidos.size();
    EXPECT_EQ(c.prueba(programa, usuario, c.tecleado), c.guardado);
    EXPECT_EQ(programa.servicios.pitidos.size() - pitidos,
              static_cast<std::size_t>(std::count(c.tecleado, c.tecleado + std::strlen(c.tecleado), '.')))
        << "each point beeps";
    usuario.sinMensajes(c.nombre);
    programa.servicios.respuestasCaja = {IDNO};
}

INSTANTIATE_TEST_SUITE_P(CadaCaja, PuntoEnNumero, testing::ValuesIn(kCajasNumero),
                         [](const testing::TestParamInfo<CajaNumero>& info) { return std::string(info.param.nombre); });

}  // namespace

// Aceptar's mnemonic typed on an X display while the caret is in a box whose rule refuses what was
// typed: the box's message, the dialog open with the focus back in the box and Aceptar not drawn down.
// The days of a seasonal activity (181, "100M002") in dialog 221 and a wrong identity number
// ("NIFE001") in the disabled person's pension plan of page 210; then a value each box takes closes
// the dialog with Alt+A.
TEST(TeclaQueAbre, OnAnXDisplayAltAInABoxThatRefusesItsValueLeavesTheDialogOpen)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    struct Visto {
        std::vector<std::string> claves;
        bool abierto = false, focoEnCaja = false, abajo = false, cerradoDespues = false;
    };
    // In `d`: `malo` typed into `caja` with xdotool, then Alt+A; after that, `bueno` and Alt+A again.
    const auto prueba = [](CDialog& d, int caja, const char* malo, const char* bueno) {
        Visto v;
        QWidget* w = d.GetDlgItem(caja);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        M::clic(w);
        M::seleccionaTexto();
        Tecleo tecleo;
        tecleo.empieza(malo);
        tecleo.esperaA([&] { return static_cast<QLineEdit*>(w)->text().startsWith(QString::fromLatin1(malo)); });
        // Both boxes empty what they refuse.
        v.claves = RespondeMensajes([&] {
            tecleo.pulsa("alt+a");
            tecleo.esperaA([&] {
                return static_cast<QLineEdit*>(w)->text().trimmed().isEmpty() &&
                       QApplication::activeModalWidget() == &d;
            });
        });
        v.abierto = d.isVisible();
        v.focoEnCaja = d.focusWidget() == w;
        v.abajo = d.GetDlgItem(IDOK) && static_cast<QAbstractButton*>(d.GetDlgItem(IDOK))->isDown();
        if (!bueno) {
            d.EndDialog(IDCANCEL);
            return v;
        }
        M::clic(w);
        M::seleccionaTexto();
        tecleo.empieza(bueno);
        tecleo.esperaA([&] { return static_cast<QLineEdit*>(w)->text().startsWith(QString::fromLatin1(bueno)); });
        tecleo.pulsa("alt+a");
        tecleo.esperaA([&] { return !d.isVisible(); });
        v.cerradoDespues = !d.isVisible();
        if (d.isVisible())
            d.EndDialog(IDCANCEL);
        return v;
    };
    const auto compruebaVisto = [](const Visto& v, const char* clave, bool cierra) {
        EXPECT_EQ(v.claves, std::vector<std::string>{clave});
        EXPECT_TRUE(v.abierto);
        EXPECT_TRUE(v.focoEnCaja);
        EXPECT_FALSE(v.abajo);
        EXPECT_EQ(v.cerradoDespues, cierra) << "a value the box takes lets Alt+A through";
    };
    {
        using namespace infoactividad;
        ProgramaPrueba programa;
        M usuario(programa);
        ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Camino x11"));
        programa.CuandoModal<CDlgSelActividad>([](CDlgSelActividad&) { M::tecla(Qt::Key_Return); });
        ASSERT_NO_FATAL_FAILURE(usuario.escribe(205, "E4EPI1", "641"));
        Visto v;
        programa.CuandoModal<CDlgInfoActividad221>([&](CDlgInfoActividad221& d) {
            M::escribeEn(d.GetDlgItem(LOCAL_UNICO), "n");
            M::escribeEn(d.GetDlgItem(MUNICIPIO), "2");
            v = prueba(d, DIAS, "181", "90");
        });
        ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda("E4TIT1"));
        M::teclea("d");
        M::tecla(Qt::Key_Tab);
        compruebaVisto(v, "100M002", true);
        programa.servicios.respuestasCaja = {IDNO};
    }
    {
        ProgramaPrueba programa;
        GuardaDemostracion(programa.carpetaDatos(), "Planes");
        ASSERT_TRUE(programa.Arranca(AbreEnIndice("Planes")));
        M usuario(programa);
        ASSERT_NO_FATAL_FAILURE(usuario.escribe(210, "TITLIM1", "D"));
        Visto v;
        programa.CuandoModal<CDialogoDeclarado>(
            [&](CDialogoDeclarado& d) { v = prueba(d, 346, "12345678A", nullptr); });
        ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda("TOTLIM1"));
        M::clic(M::botonPuntos(*usuario.vista(), usuario.vista()->editor()));
        compruebaVisto(v, "NIFE001", false);
        programa.servicios.respuestasCaja = {IDNO};
    }
}
