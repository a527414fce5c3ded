// Aceptar comes the way of the dialog manager in every family of dialogs whose boxes have an exit
// rule: its mnemonic, a click or the default key first gives the button the focus, so the box being
// left runs its rule; a rule that takes the focus back swallows the command and leaves no button
// drawn down, and a value it works out is what Aceptar stores. Escape leaves no box for another and
// checks nothing; a click on Cancelar leaves the box, which checks unless its rule makes an exception
// for Cancel. Each dialog opened from its page in the running program, its box typed at the keyboard.
#include "mecanografo.h"
#include "via.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/dialogocelda.h>
#include <tests/app/programaprueba.h>
#include <tests/common/ventanaactiva.h>

#include <controls/choverbutton.h>
#include <dialogs/actividades/cdlginfoactividad221.h>
#include <dialogs/actividades/cdlgselactividad.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <platform/ui/cdialog.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <views/ckodalview.h>
#include <views/comandos.h>
#include <wizards/casistente.h>
#include <wizards/cdatosfam.h>
#include <wizards/cdatosfam1.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using M = Mecanografo;

/// What leaving a box one way left behind.
struct Tras {
    std::vector<std::string> claves;
    bool abierto = false;
    bool focoEnCaja = false;
    bool abajoEntre = false;    ///< the button clicked drawn down between the press and the release
    bool abajoDespues = false;  ///< a button of the dialog left drawn down
    std::string texto;          ///< what the box shows
};

/// In `ventana` (a dialog or a sheet, whose Aceptar is `aceptar` and Cancelar `cancelar`): `tecleado`
/// typed over the text of box `caja`, then the box left by `via`, the messages answered.
Tras sale(QWidget& ventana, int caja, const std::string& tecleado, Via via, int aceptar, int cancelar)
{
    Tras t;
    EXPECT_TRUE(ActivaVentana(ventana));
    QWidget* w = controlVisible(ventana, caja);
    EXPECT_NE(w, nullptr) << "box " << caja;
    if (!w)
        return t;
    M::preparaCaja(w);
    M::teclea(tecleado);
    QPointer<QWidget> vigilada = &ventana;
    const auto boton = [&ventana](int id) { return qobject_cast<QAbstractButton*>(controlVisible(ventana, id)); };
    t.claves = RespondeMensajes([&] {
        switch (via) {
            case Via::Mnemonico:
                M::tecla(Qt::Key_A, Qt::AltModifier);
                break;
            case Via::Intro:
                M::tecla(Qt::Key_Return);
                break;
            case Via::Escape:
                M::tecla(Qt::Key_Escape);
                break;
            case Via::Clic:
            case Via::Cancelar: {
                QAbstractButton* b = boton(via == Via::Clic ? aceptar : cancelar);
                ASSERT_NE(b, nullptr);
                const QPoint centro = b->rect().center();
                QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, centro);
                t.abajoEntre = b->isDown();
                QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, centro);
                QApplication::processEvents();
                break;
            }
        }
    });
    if (!vigilada)
        return t;
    t.abierto = ventana.isVisible();
    t.focoEnCaja = ventana.focusWidget() == w;
    for (QAbstractButton* b : ventana.findChildren<QAbstractButton*>())
        t.abajoDespues = t.abajoDespues || b->isDown();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        t.texto = e->text().trimmed().toStdString();
    return t;
}

/// One way out and what it must leave: the box's message (if any), the dialog open with the focus
/// back in the box, or closed.
struct Esperado {
    Via via;
    std::vector<std::string> claves;
    bool abierto;
    const char* queda = "";  ///< what the box shows when the dialog stays
};

void compruebaTras(const Tras& t, const Esperado& e)
{
    SCOPED_TRACE(nombreVia(e.via));
    EXPECT_EQ(t.claves, e.claves);
    EXPECT_EQ(t.abierto, e.abierto);
    if (e.abierto) {
        EXPECT_TRUE(t.focoEnCaja) << "the focus is back in the box";
        EXPECT_EQ(t.texto, e.queda);
        EXPECT_FALSE(t.abajoEntre) << "the press that the box refused went no further";
    }
    EXPECT_FALSE(t.abajoDespues) << "no button stays drawn down";
}

}  // namespace

// Dialog 221 of a page 205 activity: a season of 181 days is refused by its box ("100M002", the days
// emptied). Aceptar by its mnemonic or a click stays unrun; Escape and Cancelar (the box's rule makes
// an exception for Cancel) close it saying nothing. Nothing refused is stored.
TEST(CaminoAceptar, TheActivityInformationDialogRunsItsBoxRuleBeforeAceptar)
{
    using namespace infoactividad;
    ProgramaPrueba programa;
    Mecanografo usuario(programa);
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Camino 221"));
    programa.CuandoModal<CDlgSelActividad>([](CDlgSelActividad&) { M::tecla(Qt::Key_Return); });
    // The activity's information complete first, so that only the days decide.
    programa.CuandoModal<CDlgInfoActividad221>([](CDlgInfoActividad221& d) {
        ActivaVentana(d);
        M::escribeEn(d.GetDlgItem(LOCAL_UNICO), "n");
        M::escribeEn(d.GetDlgItem(MUNICIPIO), "2");
        M::clic(d.GetDlgItem(IDOK));
    });
    ASSERT_NO_FATAL_FAILURE(usuario.escribe(205, "E4EPI1", "641"));
    ASSERT_NO_FATAL_FAILURE(usuario.escribe(205, "E4TIT1", "d"));
    usuario.mensajesNuevos();

    for (const Esperado& e : {Esperado{Via::Mnemonico, {"100M002"}, true}, Esperado{Via::Clic, {"100M002"}, true},
                              Esperado{Via::Escape, {}, false}, Esperado{Via::Cancelar, {}, false}}) {
        Tras t;
        int fin = -1;
        programa.CuandoModal<CDlgInfoActividad221>([&](CDlgInfoActividad221& d) {
            t = sale(d, DIAS, "181", e.via, IDOK, IDCANCEL);
            fin = d.codigoFin();
            if (d.isVisible())
                RespondeMensajes([&d] { d.EndDialog(IDCANCEL); });
        });
        ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda("E4TIT1"));
        M::teclea("d");
        M::tecla(Qt::Key_Tab);
        usuario.mensajesNuevos();

        compruebaTras(t, e);
        EXPECT_NE(fin, IDOK) << nombreVia(e.via);
    }
    programa.servicios.respuestasCaja = {IDNO};
}

// The family-data wizard's first page: a degree of 20 is refused by its box ("100R158", emptied).
// A click on Aceptar stays unrun; the wizard is open with the focus back in the box, and a right degree
// then lets Aceptar through. Its Aceptar has no mnemonic: Alt+A neither presses it nor types a letter.
TEST(CaminoAceptar, TheFamilyWizardRunsTheRuleOfTheBoxLeftBeforeAceptar)
{
    constexpr int kGradoDeclarante = 464;
    ProgramaPrueba programa;
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Camino asistente"));
    for (const Esperado& e : {Esperado{Via::Clic, {"100R158"}, true}, Esperado{Via::Mnemonico, {}, true, "20"}}) {
        Tras t, bien;
        int fin = -1;
        programa.CuandoModal<CDatosFam>([&](CDatosFam& hoja) {
            t = sale(hoja, kGradoDeclarante, "20", e.via, ID_ASISTENTE_ACEPTAR, ID_ASISTENTE_CANCELAR);
            if (hoja.codigoFin() == -1)
                bien = sale(hoja, kGradoDeclarante, "33", Via::Clic, ID_ASISTENTE_ACEPTAR, ID_ASISTENTE_CANCELAR);
            fin = hoja.codigoFin();
            if (hoja.codigoFin() == -1)
                hoja.EndDialog(IDCANCEL);
        });
        EXPECT_TRUE(programa.Ejecuta(ID_DATOS_FAMILIARES));

        compruebaTras(t, e);
        EXPECT_EQ(bien.claves, std::vector<std::string>{}) << nombreVia(e.via);
        EXPECT_EQ(fin, IDOK) << nombreVia(e.via) << ": a degree the box takes lets Aceptar through";
    }
    programa.servicios.respuestasCaja = {IDNO};
}

namespace {

/// The "..." of cell `campo` of page `pagina` clicked; `paso` works in the dialog that comes up, which
/// is cancelled if it is still open then.
void enDialogoDeCelda(ProgramaPrueba& programa, Mecanografo& usuario, int pagina, const char* campo,
                      const std::function<void(CDialog&)>& paso)
{
    bool visto = false;
    programa.CuandoModal<CDialog>([&](CDialog& d) {
        visto = true;
        paso(d);
        if (d.isVisible())
            RespondeMensajes([&d] { d.EndDialog(IDCANCEL); });
    });
    ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(pagina));
    ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda(campo));
    M::clic(M::botonPuntos(*usuario.vista(), usuario.vista()->editor()));
    EXPECT_TRUE(visto) << "the dialog of " << campo;
}

}  // namespace

// Declared cell dialogs. The disabled person's pension plan (page 210): an identity number its box
// refuses ("NIFE001", emptied) keeps Aceptar from running; its rule makes an exception for Cancel.
// The interest calculator (opened from the late-interest rows of page 212): a calculation date out of
// its range ("FECHAM", emptied) keeps Aceptar and Cancelar from running alike, its rule making no
// exception for Cancel; Escape leaves no box and closes it.
TEST(CaminoAceptar, DeclaredDialogsRunTheRuleOfTheBoxLeftBeforeTheirButtons)
{
    constexpr int kNif = 346, kFecha = 1071;
    {
        ProgramaPrueba programa;
        GuardaDemostracion(programa.carpetaDatos(), "Planes");
        ASSERT_TRUE(programa.Arranca(AbreEnIndice("Planes")));
        Mecanografo usuario(programa);
        ASSERT_NO_FATAL_FAILURE(usuario.escribe(210, "TITLIM1", "D"));
        for (const Esperado& e : {Esperado{Via::Mnemonico, {"NIFE001"}, true}, Esperado{Via::Clic, {"NIFE001"}, true},
                                  Esperado{Via::Escape, {}, false}, Esperado{Via::Cancelar, {}, false}}) {
            Tras t;
            ASSERT_TRUE(EnDialogoCelda(programa, 10, "IDD_PLPENMIN", [&](CDialogoDeclarado& d) {
                t = sale(d, kNif, "12345678A", e.via, IDOK, IDCANCEL);
            }));
            compruebaTras(t, e);
        }
        programa.servicios.respuestasCaja = {IDNO};
    }
    {
        ProgramaPrueba programa;
        GuardaDemostracion(programa.carpetaDatos(), "Intereses");
        ASSERT_TRUE(programa.Arranca(AbreEnIndice("Intereses")));
        for (const Esperado& e :
             {Esperado{Via::Mnemonico, {"FECHAM"}, true, "/  /"}, Esperado{Via::Clic, {"FECHAM"}, true, "/  /"},
              Esperado{Via::Cancelar, {"FECHAM"}, true, "/  /"}, Esperado{Via::Escape, {}, false}}) {
            Tras t;
            bool calculadora = false;
            ASSERT_TRUE(EnDialogoCelda(programa, 12, "IDD_IDEMORAP*1", [&](CDialogoDeclarado& d) {
                TecleaEnDialogo(d, 1303, "D");
                // It comes up modal over this one: worked from the event loop it runs in.
                QTimer::singleShot(0, [&] {
                    auto* calculo = dynamic_cast<CDialogoDeclarado*>(QApplication::activeModalWidget());
                    if (!calculo || calculo == &d)
                        return;
                    calculadora = true;
                    t = sale(*calculo, kFecha, "01012001", e.via, IDOK, IDCANCEL);
                    if (calculo->isVisible())
                        RespondeMensajes([calculo] { calculo->EndDialog(IDCANCEL); });
                });
                M::clic(d.GetDlgItem(1495));
            }));
            ASSERT_TRUE(calculadora);
            compruebaTras(t, e);
        }
        programa.servicios.respuestasCaja = {IDNO};
    }
}

// A deduction worked out on leaving a box and not on Aceptar (training expenses, page 214): Aceptar
// by its mnemonic or a click after new expenses stores the deduction of the new expenses; Escape and
// Cancelar store nothing.
TEST(CaminoAceptar, ADeductionWorkedOutOnLeavingABoxIsWhatAceptarStores)
{
    constexpr int kTitular = 1909, kGastos = 1911, kMedia = 1913, kDeduccion = 1905;
    struct Caso {
        Via via;
        const char* guardada;
    };
    for (const Caso& c : {Caso{Via::Mnemonico, "170.000"}, Caso{Via::Clic, "170.000"}, Caso{Via::Escape, ""},
                          Caso{Via::Cancelar, ""}}) {
        SCOPED_TRACE(nombreVia(c.via));
        ProgramaPrueba programa;
        ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Camino deduccion"));
        std::string antes, guardada;
        Tras t;
        ASSERT_TRUE(EnDialogoCelda(programa, 14, "IDD_FORMPROF*1", [&](CDialogoDeclarado& d) {
            M::escribeYSigue(d, kTitular, "D");
            M::escribeYSigue(d, kGastos, "1000000");
            M::escribeYSigue(d, kMedia, "600000");
            antes = TextoEnDialogo(d, kDeduccion);
            t = sale(d, kGastos, "2000000", c.via, IDOK, IDCANCEL);
        }));
        ASSERT_TRUE(EnDialogoCelda(programa, 14, "IDD_FORMPROF*1",
                                   [&](CDialogoDeclarado& d) { guardada = TextoEnDialogo(d, kDeduccion); }));

        EXPECT_EQ(antes, "70.000");
        EXPECT_EQ(t.claves, std::vector<std::string>{});
        EXPECT_FALSE(t.abierto);
        EXPECT_FALSE(t.abajoDespues);
        EXPECT_EQ(guardada, c.guardada);
        programa.servicios.respuestasCaja = {IDNO};
    }
}

// A business module dialog (page 205, the non-salaried staff of a hairdresser's shop): hours above
// 1.800 are refused by their box ("WIN041", set to 0) whatever button the focus goes to, Cancelar
// included, its rule making no exception for it; Escape closes. Hours the box takes are worked into the
// quantity that Aceptar stores, by its mnemonic as by a click.
TEST(CaminoAceptar, AModuleDialogWorksOutTheBoxLeftBeforeAceptar)
{
    constexpr int kHorasTitular = 1711;
    ProgramaPrueba programa;
    Mecanografo usuario(programa);
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Camino modulos"));
    usuario.abreDialogo(205, "E4EPI1", [](QWidget& ventana) {
        auto& d = dynamic_cast<CDialog&>(ventana);
        M::clic(d.GetDlgItem(337));
        M::teclea("972.1");
        M::clic(d.GetDlgItem(IDOK));
    });
    programa.CuandoModal<QDialog>([](QDialog& d) {
        M::rellenaDialogo(d, {{1768, "n"}, {1769, "n"}, {1775, "s"}, {1784, "3"}, {1760, "1"}});
    });
    ASSERT_NO_FATAL_FAILURE(usuario.escribe(205, "E4TIT1", "d"));
    ASSERT_EQ(usuario.valor("E4MOD12"), "Personal no asalariado");
    usuario.mensajesNuevos();

    const auto enModulo = [&](const std::function<void(CDialog&)>& paso) {
        enDialogoDeCelda(programa, usuario, 205, "E4CAN12", paso);
    };
    for (const Esperado& e : {Esperado{Via::Mnemonico, {"WIN041"}, true}, Esperado{Via::Clic, {"WIN041"}, true},
                              Esperado{Via::Cancelar, {"WIN041"}, true}, Esperado{Via::Escape, {}, false}}) {
        Tras t;
        enModulo([&](CDialog& d) { t = sale(d, kHorasTitular, "2000", e.via, IDOK, IDCANCEL); });
        compruebaTras(t, e);
        EXPECT_EQ(usuario.valor("E4CAN12"), "") << nombreVia(e.via) << ": nothing refused is stored";
    }
    for (const Via via : {Via::Mnemonico, Via::Clic}) {
        Tras t;
        enModulo([&](CDialog& d) { t = sale(d, kHorasTitular, "900", via, IDOK, IDCANCEL); });
        EXPECT_EQ(t.claves, std::vector<std::string>{}) << nombreVia(via);
        EXPECT_FALSE(t.abierto) << nombreVia(via);
        EXPECT_EQ(usuario.valor("E4CAN12"), "0,5") << nombreVia(via) << ": 900 hours of 1.800";
    }
    usuario.mensajesNuevos();
    programa.servicios.respuestasCaja = {IDNO};
}

// The descendants' and ascendants' rows opened alone from page 201: a descendant's degree of 20
// ("100R158", emptied) and an ascendant's cohabitation of 1 ("WIN088", kept) are refused by their
// boxes, and Aceptar by its mnemonic or a click stays unrun; Escape, and Cancelar (the rows make an
// exception for it), close the rows saying nothing.
TEST(CaminoAceptar, TheFamilyRowsOpenedAloneRunTheRuleOfTheBoxLeftBeforeAceptar)
{
    struct Filas {
        const char* campo;
        int caja;
        const char* tecleado;
        const char* clave;
        const char* queda;
    };
    ProgramaPrueba programa;
    Mecanografo usuario(programa);
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Camino filas"));
    for (const Filas& f : {Filas{"DNIDES01", 467, "20", "100R158", ""}, Filas{"DNIAS1", 1474, "1", "WIN088", "1"}}) {
        SCOPED_TRACE(f.campo);
        for (const Esperado& e :
             {Esperado{Via::Mnemonico, {f.clave}, true, f.queda}, Esperado{Via::Clic, {f.clave}, true, f.queda},
              Esperado{Via::Escape, {}, false}, Esperado{Via::Cancelar, {}, false}}) {
            Tras t;
            int fin = -1;
            enDialogoDeCelda(programa, usuario, 201, f.campo, [&](CDialog& d) {
                t = sale(d, f.caja, f.tecleado, e.via, IDOK, IDCANCEL);
                fin = d.codigoFin();
            });
            compruebaTras(t, e);
            EXPECT_NE(fin, IDOK) << nombreVia(e.via);
        }
    }
    programa.servicios.respuestasCaja = {IDNO};
}

// An Alt key never types its letter into a box: in the index with no declaration, where Seleccionar
// (Alt+S) is greyed, Alt+S leaves the name typed as it was.
TEST(CaminoAceptar, AnAltKeyWhoseButtonIsGreyedTypesNothingIntoTheBox)
{
    ProgramaPrueba programa;
    std::string nombre;
    bool gris = false;
    ASSERT_TRUE(programa.Arranca([&](CDlgIndiceDeclaraciones& indice) {
        ActivaVentana(indice);
        gris = !indice.GetDlgItem(IDOK)->isEnabled();
        M::clic(indice.cajaNombre());
        M::teclea("Renta");
        M::tecla(Qt::Key_S, Qt::AltModifier);
        nombre = qobject_cast<QLineEdit*>(indice.cajaNombre())->text().toStdString();
    }));
    EXPECT_TRUE(gris) << "Seleccionar greyed with no declaration";
    EXPECT_EQ(nombre, "Renta");
}
