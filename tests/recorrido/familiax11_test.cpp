// A death in the family-data wizard on an X display, with the user's own keys and clicks: the
// death-case dialog (239) keeps the focus in the date of birth clicked from the date of death, and a
// declaration whose death mark is stored opens the wizard again, in the same run and after a restart,
// with its rows pages in the date mode: the stored dates whole, and a whole date typed there taken.
#include "caminox11.h"
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>

#include <calc/bloquedatos100.h>
#include <controls/choverbutton.h>
#include <core/ckodaldoc.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <platform/ui/constantes.h>
#include <shell/crentaapp.h>
#include <views/cmainframe.h>
#include <views/comandos.h>
#include <wizards/casistente.h>
#include <wizards/cdatosfam.h>
#include <wizards/cdatosfam1.h>
#include <wizards/cdatosfamascendientes.h>
#include <wizards/cdatosfamhijos.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using M = Mecanografo;
namespace DP = DatosPersonales;
namespace DF = DatosFamiliares;

constexpr int kSoltero = 1383, kComunidadDeclarante = 1305, kMarcaFallecido = 524;
constexpr int kNacimiento = 1557, kMuerte = 1569;
enum ColumnaFila { NOMBRE = 1, FECHA = 2, VINCULO = 4 };

std::string texto(const QWidget* w)
{
    const auto* e = qobject_cast<const QLineEdit*>(w);
    return e ? e->text().toStdString() : std::string("?");
}

/// Waits until `hecho` holds with every key and click of `t` sent, or the program has had three
/// seconds more to take them (keys that vanish never make it hold).
/// Clicks `w`, types `tecleado` behind the click at once, and waits until `w` shows `queda`.
void escribe(Tecleo& t, QWidget* w, const char* tecleado, const std::string& queda)
{
    t.clic(w);
    t.empieza(tecleado);
    t.esperaA([&] { return texto(w) == queda; }, 3000);
}

/// `trabajo` works dialog 239 from its own event loop once it is the modal window in front; `abre` is
/// the user's click that opens it. True when it came and went.
bool en239(const std::function<void()>& abre, const std::function<void(CDialogoDeclarado&)>& trabajo)
{
    const auto delante = [] {
        auto* d = dynamic_cast<CDialogoDeclarado*>(QApplication::activeModalWidget());
        return d && d->plantilla().id == 239 ? d : nullptr;
    };
    bool visto = false;
    QTimer reloj;
    reloj.setInterval(20);
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        CDialogoDeclarado* d = delante();
        if (!d)
            return;
        reloj.stop();
        visto = true;
        trabajo(*d);
        if (d->isVisible()) {
            ADD_FAILURE() << "239 is still open";
            d->EndDialog(IDCANCEL);
        }
    });
    reloj.start();
    abre();
    esperaA([&] { return visto && !delante(); });
    return visto;
}

/// Clicks the tab of page `pagina` of `hoja` and waits until it is the active page.
void vaAPagina(Tecleo& t, CDatosFam& hoja, int pagina)
{
    auto* pestanas = hoja.findChild<QTabBar*>();
    ASSERT_NE(pestanas, nullptr);
    t.clic(pestanas, pestanas->tabRect(pagina).center());
    t.esperaA([&] { return hoja.GetActiveIndex() == pagina; });
}

/// Row `fila` of a rows page typed as the user types it: the name, the date of birth and the link,
/// each cell clicked and left with Tab.
void escribeFila(Tecleo& t, CFilasFamiliares& pagina, int fila, const char* nombre, const char* fecha,
                 const std::string& fechaVista)
{
    escribe(t, pagina.Celda(NOMBRE, fila), nombre, nombre);
    t.pulsa("Tab");
    escribe(t, pagina.Celda(FECHA, fila), fecha, fechaVista);
    t.pulsa("Tab");
    escribe(t, pagina.Celda(VINCULO, fila), "D", "D");
    t.pulsa("Tab");
    t.esperaA([&] { return !pagina.Celda(VINCULO, fila)->hasFocus(); }, 3000);
}

/// Waits for `hoja` to end after its Aceptar or Cancelar was clicked; one still open (its check
/// refused the data) fails the test and is cancelled.
void esperaFin(const Tecleo& t, CAsistente& hoja)
{
    t.esperaA([&] { return !hoja.isVisible(); }, 3000);
    if (hoja.isVisible()) {
        ADD_FAILURE() << "the wizard stays open";
        hoja.EndDialog(IDCANCEL);
    }
}

std::string enBloque(CKodalDoc* doc, std::size_t donde, std::size_t n)
{
    return doc ? std::string(reinterpret_cast<const char*>(doc->Bloque()) + donde, n) : std::string();
}

}  // namespace

// Dialog 239 from the wizard's death mark: a date of death typed, then a click into the date of birth
// with eight digits typed behind it at once. Where the death date's rule opens the date of birth (it
// shuts and opens it as the click gives it the focus), the focus is there and the digits are its date;
// where the rule leaves it shut (the date of death emptied, or refused with "FECHAM", seen waiting and
// answered by the user's key), the focus stays in the date of death, in the window in front, and the
// digits go there.
TEST(FamiliaEnX11, AClickFromTheDateOfDeathIntoTheDateOfBirthLeavesTheFocusWhereTheKeysGo)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    ProgramaPrueba programa;
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Familia 239"));
    MensajesVistos vistos(programa);
    struct Tras {
        int foco = -1;
        bool delante = false;
        bool abierta = true;
        std::string nacimiento, muerte;
    };
    Tras abierta, vacia, rehusada;
    std::vector<MensajesVistos::Visto> mensajes;
    bool visto = false;
    programa.CuandoModal<CAsistente>([&](CAsistente& sheet) {
        auto& hoja = dynamic_cast<CDatosFam&>(sheet);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&hoja));
        Tecleo t;
        visto = en239([&] { t.clic(hoja.paginaPersonales()->Control(kMarcaFallecido)); },
                      [&](CDialogoDeclarado& d) {
                          ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
                          QWidget* nacimiento = d.GetDlgItem(kNacimiento);
                          QWidget* muerte = d.GetDlgItem(kMuerte);
                          const auto anota = [&](Tras& r) {
                              QWidget* f = QApplication::focusWidget();
                              r.foco = f ? f->property("idControl").toInt() : 0;
                              r.delante = d.isActiveWindow() && d.focusWidget() == f;
                              r.abierta = nacimiento->isEnabled();
                              r.nacimiento = texto(nacimiento);
                              r.muerte = texto(muerte);
                          };
                          const auto sobre = [&](QWidget* caja, const char* tecleado, const std::string& queda) {
                              t.clic(caja);
                              t.pulsa("Home");
                              t.pulsa("shift+End");
                              t.empieza(tecleado);
                              t.esperaA([&] { return texto(caja) == queda; }, 3000);
                          };
                          // The date of death where the dialog opens, left by Enter: the date of birth opens.
                          t.empieza("10052000");
                          t.esperaA([&] { return texto(muerte) == "10/05/2000"; }, 3000);
                          t.pulsa("Return");
                          t.esperaA([&] { return nacimiento->isEnabled(); }, 3000);
                          // Back into the date of death, a new date, and the date of birth clicked.
                          sobre(muerte, "12052000", "12/05/2000");
                          escribe(t, nacimiento, "22061950", "22/06/1950");
                          anota(abierta);
                          // The date of death emptied.
                          t.clic(muerte);
                          t.pulsa("Home");
                          t.pulsa("shift+End");
                          t.pulsa("Delete");
                          t.esperaA([&] { return texto(muerte) == "  /  /    "; }, 3000);
                          t.clic(nacimiento);
                          t.empieza("11052000");
                          t.esperaA([&] { return texto(muerte) == "11/05/2000"; }, 3000);
                          anota(vacia);
                          // Opened again by Enter; then the last day of the year, refused as the click comes.
                          t.pulsa("Return");
                          t.esperaA([&] { return nacimiento->isEnabled(); }, 3000);
                          sobre(muerte, "31122000", "31/12/2000");
                          t.clic(nacimiento);
                          t.esperaA([&] { return !nacimiento->isEnabled(); });
                          mensajes = vistos.toma();
                          t.empieza("13052000");
                          t.esperaA([&] { return texto(muerte) == "13/05/2000"; }, 3000);
                          anota(rehusada);
                          t.pulsa("Escape");
                          t.esperaA([&] { return !d.isVisible(); }, 3000);
                      });
        hoja.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(programa.Ejecuta(ID_DATOS_FAMILIARES));
    programa.servicios.respuestasCaja = {IDNO};

    ASSERT_TRUE(visto) << "the death mark opens 239";
    EXPECT_EQ(abierta.foco, kNacimiento) << "the box clicked has the focus";
    EXPECT_TRUE(abierta.delante);
    EXPECT_EQ(abierta.nacimiento, "22/06/1950") << "the eight digits typed behind the click";
    EXPECT_EQ(abierta.muerte, "12/05/2000");
    for (const Tras* r : {&vacia, &rehusada}) {
        SCOPED_TRACE(r == &vacia ? "the date of death emptied" : "the date of death refused");
        EXPECT_FALSE(r->abierta) << "the rule leaves the date of birth shut";
        EXPECT_EQ(r->foco, kMuerte) << "the focus stays in the date of death";
        EXPECT_TRUE(r->delante) << "in the window in front";
    }
    EXPECT_EQ(vacia.muerte, "11/05/2000") << "the keys go where the focus stays";
    EXPECT_EQ(rehusada.muerte, "13/05/2000");
    std::vector<std::string> claves;
    for (const MensajesVistos::Visto& m : mensajes) {
        claves.push_back(m.clave);
        EXPECT_TRUE(m.esperaba) << m.clave << " was answered before the user saw it";
    }
    EXPECT_EQ(claves, std::vector<std::string>{"FECHAM"});
    nadaMas(vistos);
}

// A new declaration from Alta: single, the death mark (239: the dates of death and birth), a son
// born on 22-06-2000 on the descendants page, Aceptar. Declaración > Datos personales y familiares
// opens the wizard again with the rows pages in the date mode: the son's date shows whole, and a
// daughter born on 15-06-2000 and a grandfather born on 15-06-1930 typed there are stored whole. After
// a restart the same: the dates shown whole, and 15062000 typed on the ascendants page is a whole date.
TEST(FamiliaEnX11, TheReopenedWizardOfADeathShowsAndTakesWholeBirthDates)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    ProgramaPrueba programa;
    MensajesVistos vistos(programa);
    bool hecho = false;
    programa.CuandoModal<CAsistente>([&](CAsistente& sheet) {
        auto& hoja = dynamic_cast<CDatosFam&>(sheet);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&hoja));
        CDatosFam1* p = hoja.paginaPersonales();
        Tecleo t;
        t.clic(p->Control(kSoltero));
        t.esperaA([&] { return hoja.personales()[DP::CodigoConyuge] == 0; });
        escribe(t, p->Control(kComunidadDeclarante), "m", "m");
        t.pulsa("Tab");
        EXPECT_TRUE(en239([&] { t.clic(p->Control(kMarcaFallecido)); },
                          [&](CDialogoDeclarado& d) {
                              ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
                              t.empieza("10052000");
                              t.esperaA([&] { return texto(d.GetDlgItem(kMuerte)) == "10/05/2000"; }, 3000);
                              t.pulsa("Return");
                              t.esperaA([&] { return d.GetDlgItem(kNacimiento)->isEnabled(); }, 3000);
                              escribe(t, d.GetDlgItem(kNacimiento), "22061950", "22/06/1950");
                              t.pulsa("alt+a");
                              t.esperaA([&] { return !d.isVisible(); }, 3000);
                          }))
            << "the death mark opens 239";
        vaAPagina(t, hoja, PAGINA_DESCENDIENTES);
        escribeFila(t, *hoja.paginaDescendientes(), 0, "GARCIA LUIS", "22062000", "22/06/2000");
        t.clic(hoja.BotonPropio(ID_ASISTENTE_ACEPTAR));
        esperaFin(t, hoja);
        hecho = true;
    });
    ASSERT_TRUE(programa.Arranca(M::alta("Renta fallecido", 767)));
    ASSERT_TRUE(hecho);
    EXPECT_EQ(vistos.claves(), std::vector<std::string>{}) << "Alta";
    CKodalDoc* doc = programa.app().DameDocumento();
    ASSERT_NE(doc, nullptr) << "Aceptar opens the new declaration";
    EXPECT_EQ(doc->Bloque()[DP::Posicion.en(DP::MarcaFallecimiento)], 1);

    struct Visto {
        bool fechas[2] = {};
        std::vector<std::string> hijos, ascendientes;
        std::string tecleado;
    };
    const auto reabre = [&](bool acepta) -> Visto {
        Visto v;
        bool abierto = false;
        programa.CuandoModal<CAsistente>([&](CAsistente& sheet) {
            abierto = true;
            auto& hoja = dynamic_cast<CDatosFam&>(sheet);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&hoja));
            Tecleo t;
            CDatosFamHijos* hijos = hoja.paginaDescendientes();
            CDatosFamAscendientes* ascendientes = hoja.paginaAscendientes();
            vaAPagina(t, hoja, PAGINA_DESCENDIENTES);
            vaAPagina(t, hoja, PAGINA_ASCENDIENTES);
            v.fechas[0] = hijos->modoFecha();
            v.fechas[1] = ascendientes->modoFecha();
            for (int r = 0; r < 3; ++r)
                v.hijos.push_back(texto(hijos->Celda(FECHA, r)));
            for (int r = 0; r < 2; ++r)
                v.ascendientes.push_back(texto(ascendientes->Celda(FECHA, r)));
            if (acepta) {
                escribeFila(t, *ascendientes, 0, "GARCIA PEDRO", "15061930", "15/06/1930");
                vaAPagina(t, hoja, PAGINA_DESCENDIENTES);
                escribeFila(t, *hijos, 1, "GARCIA ANA", "15062000", "15/06/2000");
                t.clic(hoja.BotonPropio(ID_ASISTENTE_ACEPTAR));
            } else {
                escribe(t, ascendientes->Celda(NOMBRE, 1), "GARCIA ROSA", "GARCIA ROSA");
                t.pulsa("Tab");
                escribe(t, ascendientes->Celda(FECHA, 1), "15062000", "15/06/2000");
                t.pulsa("Tab");
                t.esperaA([&] { return !ascendientes->Celda(FECHA, 1)->hasFocus(); }, 3000);
                v.tecleado =
                    std::string(
                        reinterpret_cast<const char*>(ascendientes->datos()) + DF::TamanoFila + DF::FechaNacimiento,
                        8) +
                    std::string(reinterpret_cast<const char*>(ascendientes->datos()) + DF::TamanoFila + DF::Anio, 4);
                t.clic(hoja.BotonPropio(ID_ASISTENTE_CANCELAR));
            }
            esperaFin(t, hoja);
        });
        // Declaración > Datos personales y familiares, by its keys.
        marcoActivo(programa.marco());
        Tecleo t;
        t.pulsa("alt+d");
        t.pulsa("d");
        t.esperaA([&] { return abierto && !QApplication::activeModalWidget(); });
        return v;
    };

    const Visto antes = reabre(true);
    EXPECT_TRUE(antes.fechas[0] && antes.fechas[1]) << "the rows pages in the date mode";
    EXPECT_EQ(antes.hijos, (std::vector<std::string>{"22/06/2000", "  /  /    ", "  /  /    "}));
    EXPECT_EQ(vistos.claves(), std::vector<std::string>{}) << "the wizard opened again";
    const std::size_t hija = DF::Posicion.en(DF::descendiente(1)), abuelo = DF::Posicion.en(DF::ascendiente(0));
    EXPECT_EQ(enBloque(doc, hija + DF::FechaNacimiento, 8), "15062000");
    EXPECT_EQ(enBloque(doc, hija + DF::Anio, 4), "2000");
    EXPECT_EQ(enBloque(doc, abuelo + DF::FechaNacimiento, 8), "15061930");
    EXPECT_EQ(enBloque(doc, abuelo + DF::Anio, 4), "1930");

    EXPECT_TRUE(programa.Ejecuta(ID_FILE_SAVE));
    programa.Reinicia();
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta fallecido")));
    const Visto despues = reabre(false);
    EXPECT_TRUE(despues.fechas[0] && despues.fechas[1]) << "after a restart";
    EXPECT_EQ(despues.hijos, (std::vector<std::string>{"22/06/2000", "15/06/2000", "  /  /    "}));
    EXPECT_EQ(despues.ascendientes, (std::vector<std::string>{"15/06/1930", "  /  /    "}));
    EXPECT_EQ(despues.tecleado, "150620002000") << "15062000 typed on the ascendants page, its year derived";
    nadaMas(vistos);
    programa.servicios.respuestasCaja = {IDNO};
}
