// A character typed into a cell that opens a dialog opens it and goes nowhere: the dialog opens on its
// first control, and what is typed on goes there as any key does, so no value in the dialog changes
// unless its own box is typed into. A point typed into a number box of a dialog or a wizard page is
// refused, so thousands typed with points keep every digit, and the comma alone marks the decimals:
// in the boxes of dialogs and wizard pages and in the cells of the form pages, amounts, percentages
// and whole numbers alike. The declarations are made with Alta, as a new user makes them, or stored
// with the activity a test needs.
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>

#include <calc/bloquedatos100.h>
#include <controls/cdoubleedit.h>
#include <controls/ceditex.h>
#include <controls/choverbutton.h>
#include <controls/cintedit.h>
#include <core/ckodaldoc.h>
#include <dialogs/actividades/cdlginfoactividad221.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <dialogs/base/cirapaginadlg.h>
#include <pages/renta/paginamodulos.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/crentaapp.h>
#include <views/comandos.h>
#include <wizards/cdatosfam.h>
#include <wizards/cdatosfam1.h>
#include <wizards/cdatosfam4.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using M = Mecanografo;

// The family-data wizard of a new income-tax declaration: a married couple born in 1962 and 1964,
// living in Madrid; `ademas` types more before Aceptar.
void casados(ProgramaPrueba& programa, std::function<void(CDatosFam&)> ademas = {})
{
    programa.CuandoModal<CAsistente>([&programa, ademas](CAsistente& sheet) {
        auto& hoja = dynamic_cast<CDatosFam&>(sheet);
        CDatosFam1* p = hoja.paginaPersonales();
        M::clic(p->Control(413));  // Casado/a
        M::escribeEn(p->Control(1077), "1962");
        M::escribeEn(p->Control(1082), "1964");
        M::escribeEn(p->Control(716), "m");  // joint community: MADRID, copied to every member
        if (ademas)
            ademas(hoja);
        M::aceptaAsistente(hoja, programa);
    });
}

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
    casados(programa);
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
    casados(programa);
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
// key every 5, 30 and 200 ms, gives 12.345. Runs where the program is on X (QT_QPA_PLATFORM=xcb, as
// scripts/prueba-x11 runs it) and xdotool is installed.
TEST(TeclaQueAbre, OnAnXDisplayTheKeysTypedFastOrSlowWhileTheDialogOpensReachItsFocus)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "the program is not on an X display (QT_QPA_PLATFORM=xcb)";
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty())
        GTEST_SKIP() << "xdotool, which types on the X display, is not installed";
    for (const char* pausa : {"0", "5", "30", "200"}) {
        SCOPED_TRACE(testing::Message() << "xdotool type --delay " << pausa);
        ProgramaPrueba programa;
        M usuario(programa);
        ASSERT_NO_FATAL_FAILURE(transmisionEnEdicion(programa, usuario, "Renta x11"));
        QWidget* marco = M::foco()->window();
        marco->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(marco));

        QProcess tecleo;
        bool cerrado = false;
        std::string textoFoco;
        programa.CuandoModal<CDialogoDeclarado>([&](CDialogoDeclarado& d) {
            auto* caja = dynamic_cast<CEditEx*>(d.GetDlgItem(1117));
            ASSERT_NE(caja, nullptr);
            // Until every key typed is in, or long past the time they take.
            const QDeadlineTimer plazo(60000);
            while (!(tecleo.state() == QProcess::NotRunning && caja->Texto() == "12345") && !plazo.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            textoFoco = caja->Texto();
            M::clic(d.GetDlgItem(IDOK));
            if (d.isVisible())
                d.EndDialog(IDCANCEL);
            cerrado = true;
        });
        tecleo.start(xdotool, {QStringLiteral("type"), QStringLiteral("--delay"), QString::fromLatin1(pausa),
                               QStringLiteral("312345")});
        ASSERT_TRUE(tecleo.waitForStarted());
        const QDeadlineTimer plazo(90000);
        while (!cerrado && !plazo.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        tecleo.waitForFinished();

        ASSERT_TRUE(cerrado) << "the first key opens the dialog";
        EXPECT_EQ(textoFoco, "12345") << "the keys after the first replace the box's value";
        EXPECT_EQ(usuario.valor("G2VT0"), "12.345");
        programa.servicios.respuestasCaja = {IDNO};
    }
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
         casados(programa, [tecleado](CDatosFam& hoja) {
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
         casados(programa);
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
         casados(programa,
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
         casados(programa);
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
         casados(programa);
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
