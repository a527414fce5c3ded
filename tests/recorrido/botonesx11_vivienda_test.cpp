// The buttons of the foreign-income dialog (1793, cell DEDEXT of page 212) and of the housing
// compensation page (1795) of the housing sheet (cell COMVIV of page 212), pressed on an X display
// with the user's own keys and clicks, in the demonstration declaration. A box whose rule corrects or
// works figures out is typed over, then left by Aceptar's Alt key, a click on Aceptar, Enter, Escape
// and a click on Cancelar; each message waits for the user and is answered by the test's own key, no
// button stays drawn down, and Aceptar is clicked again while the window stays, until it ends. Where
// it ends with OK, what it stored is read back by opening it again: nothing refused, every figure
// shown.
#include "caminox11.h"
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/dialogocelda.h>
#include <tests/app/programaprueba.h>

#include <calc/bloquedatos100.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <platform/ui/cdialog.h>
#include <platform/ui/constantes.h>
#include <wizards/casistente.h>
#include <wizards/cpaginavivienda.h>
#include <wizards/cvivienda.h>
#include <wizards/cvivienda2.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using M = Mecanografo;
using Paso = std::function<void(QWidget&)>;
namespace L = DatosLiquidacion;

/// What controls `ids` of `ventana` (a dialog, or the compensation page of the housing sheet) show,
/// without the thousands points a box shows once left.
Cifras cifras(QWidget& ventana, const std::vector<int>& ids)
{
    auto* hoja = dynamic_cast<CVivienda*>(&ventana);
    Cifras r;
    for (int id : ids) {
        std::string texto = "?";
        if (auto* d = dynamic_cast<CDialog*>(&ventana))
            texto = TextoEnDialogo(*d, id);
        else if (QLineEdit* e = hoja ? hoja->pagina2()->Celda(id) : nullptr)
            texto = e->text().trimmed().toStdString();
        std::erase(texto, '.');
        r.emplace_back(id, texto);
    }
    return r;
}

/// The figure of control `id` among `c` ("?" when it is not there).
std::string cifra(const Cifras& c, int id)
{
    const auto i = std::find_if(c.begin(), c.end(), [id](const auto& m) { return m.first == id; });
    return i == c.end() ? "?" : i->second;
}

/// How a dialog or a sheet ended (-1 while it runs).
int codigoFin(QWidget& ventana)
{
    if (auto* d = dynamic_cast<CDialog*>(&ventana))
        return d->codigoFin();
    if (auto* h = dynamic_cast<CAsistente*>(&ventana))
        return h->codigoFin();
    return -1;
}

void cancela(QWidget& ventana)
{
    if (!ventana.isVisible())
        return;
    if (auto* d = dynamic_cast<CDialog*>(&ventana))
        d->EndDialog(IDCANCEL);
    else if (auto* h = dynamic_cast<CAsistente*>(&ventana))
        h->EndDialog(IDCANCEL);
}

/// Aceptar clicked again while the window stays: the messages it shows and whether the window
/// stays; `corrige` types the row's correction first.
struct Luego {
    std::vector<std::string> claves;
    bool abierto;
    bool corrige = false;
};

/// A way out of a row's box and what it must leave.
struct Caso {
    Esperado primera;
    bool dejaCaja;  ///< the way left the box, so that its rule ran
    std::vector<Luego> luego;
    bool acepta;  ///< the window ends with OK in the end
};

/// A window of a page cell and a box of it typed over and left each way.
struct Fila {
    const char* nombre;
    /// Opens the window as its page does and runs the first step in it, then opens it again and runs
    /// the second (what was stored read back); false when it did not come up.
    std::function<bool(const Paso&, const Paso&)> abre;
    int aceptar, cancelar;
    const char* teclas;  ///< what presses Aceptar by its access key ("alt": it has none)
    Paso prepara;        ///< the boxes typed before
    int caja;
    const char* tecleado;
    std::vector<Caso> casos;
    Paso corrige;
    std::vector<int> leidas;  ///< the figures read back
    /// What the box's rule works out or corrects when the box is left.
    Cifras calculadas;
    /// What must be stored where the window ends with OK.
    Cifras guardadas;
    /// Figures the declaration then holds (place in its block, value).
    std::vector<std::pair<std::size_t, double>> enBloque = {};
};

/// Each way out of `f`'s box, the declaration put back between ways.
void recorre(ProgramaPrueba& programa, MensajesVistos& vistos, const Fila& f)
{
    SCOPED_TRACE(f.nombre);
    Cifras antes;
    ASSERT_TRUE(f.abre([&](QWidget& w) { antes = cifras(w, f.leidas); }, [](QWidget&) {}));
    const std::vector<unsigned char> inicial = copiaBloque(programa);
    for (const Caso& c : f.casos) {
        const Esperado& e = c.primera;
        Tras t;
        std::vector<Tras> luego;
        Cifras previas, dejadas, mostradas, guardadas;
        std::string teclas;
        int fin = -1;
        ASSERT_TRUE(f.abre(
            [&](QWidget& w) {
                f.prepara(w);
                previas = cifras(w, f.leidas);
                teclas = teclasDeAcceso(w, f.aceptar);
                t = sale(w, f.caja, f.tecleado, e.via, f.aceptar, f.cancelar, vistos, teclas.c_str());
                dejadas = cifras(w, f.leidas);
                for (const Luego& l : c.luego) {
                    if (!w.isVisible())
                        break;
                    if (l.corrige)
                        f.corrige(w);
                    luego.push_back(otraVez(w, Via::Clic, f.aceptar, f.cancelar, vistos));
                }
                mostradas = cifras(w, f.leidas);
                fin = codigoFin(w);
                cancela(w);
            },
            [&](QWidget& w) { guardadas = cifras(w, f.leidas); }))
            << nombreVia(e.via);
        compruebaTras(t, e);
        nadaMas(vistos);
        const std::vector<unsigned char> tras = copiaBloque(programa);
        const bool nada = tras == inicial;
        restauraBloque(programa, inicial);
        SCOPED_TRACE(nombreVia(e.via));
        EXPECT_EQ(teclas, f.teclas) << "Aceptar's access key";
        for (const auto& [id, texto] : f.calculadas)
            EXPECT_EQ(cifra(dejadas, id), c.dejaCaja ? texto : cifra(previas, id))
                << "control " << id << " once the way was taken";
        ASSERT_EQ(luego.size(), c.luego.size()) << "Aceptar clicked again while the window stays";
        for (std::size_t k = 0; k < luego.size(); ++k) {
            SCOPED_TRACE("Aceptar clicked again, time " + std::to_string(k + 1));
            EXPECT_EQ(claves(luego[k]), c.luego[k].claves);
            EXPECT_TRUE(std::all_of(luego[k].mensajes.begin(), luego[k].mensajes.end(),
                                    [](const MensajesVistos::Visto& v) { return v.esperaba; }));
            EXPECT_EQ(luego[k].abierto, c.luego[k].abierto);
            EXPECT_FALSE(luego[k].abajo) << "no button stays drawn down";
        }
        if (c.acepta) {
            EXPECT_EQ(fin, IDOK);
            EXPECT_EQ(guardadas, mostradas) << "every figure shown is stored";
            for (const auto& [id, texto] : f.guardadas)
                EXPECT_EQ(cifra(guardadas, id), texto) << "control " << id << " stored";
            for (const auto& [lugar, valor] : f.enBloque) {
                double v = -1;
                ASSERT_LE(lugar + sizeof v, tras.size());
                std::memcpy(&v, tras.data() + lugar, sizeof v);
                EXPECT_EQ(v, valor) << "the declaration at " << lugar;
            }
        } else {
            EXPECT_NE(fin, IDOK);
            EXPECT_TRUE(nada) << "nothing stored";
            EXPECT_EQ(guardadas, antes);
        }
    }
}

/// The dialog of the cell of page `indice` naming `nombre`, opened twice as its page opens it.
std::function<bool(const Paso&, const Paso&)> enCelda(ProgramaPrueba& programa, int indice, std::string nombre)
{
    return [&programa, indice, nombre](const Paso& paso, const Paso& relee) {
        const auto como = [](const Paso& p) { return [&p](CDialogoDeclarado& d) { p(d); }; };
        return EnDialogoCelda(programa, indice, nombre, como(paso)) &&
               EnDialogoCelda(programa, indice, nombre, como(relee));
    };
}

/// The housing sheet of cell `campo` of page `numero`, opened twice with its "..." button as a user
/// opens it.
std::function<bool(const Paso&, const Paso&)> enHoja(Mecanografo& usuario, int numero, const char* campo)
{
    return [&usuario, numero, campo](const Paso& paso, const Paso& relee) {
        int vistas = 0;
        for (const Paso* p : {&paso, &relee}) {
            usuario.abreDialogo(numero, campo, [&](QWidget& ventana) {
                if (!dynamic_cast<CVivienda*>(&ventana))
                    return;
                ++vistas;
                (*p)(ventana);
                cancela(ventana);
                // The walk saw and checked each message on the way.
                usuario.mensajesNuevos();
            });
        }
        return vistas == 2;
    };
}

/// Clicks control `id` of the page shown in `ventana`, types `texto` over its text and leaves it with
/// Tab.
void escribeEnPagina(QWidget& ventana, int id, const std::string& texto)
{
    QWidget* w = controlVisible(ventana, id);
    ASSERT_NE(w, nullptr) << "control " << id;
    M::clic(w);
    M::seleccionaTexto();
    M::teclea(texto);
    M::tecla(Qt::Key_Tab);
}

}  // namespace

// Dialog 1793 (cell DEDEXT of page 212) refuses nothing: the income of the declarant's row in the general
// part, typed over and left, works out the rates and the parts of the taxable base; Aceptar, by its Alt
// key or a click, or clicked after Enter moved on, stores the row and every result shown. Escape and
// Cancelar store nothing. The housing sheet opened from cell COMVIV (page 1795 first): days of ownership
// above the year are corrected to 366 with "WIN077" as the box is left, and an interest above the
// investment of page 1789 is refused by the sheet's Aceptar ("100V146") until lowered. The sheet's
// Aceptar has no access key: Alt presses nothing and types nothing. Cancelar, as Escape, checks nothing.
TEST(BotonesEnX11Vivienda, TheForeignIncomeAndHousingCompensationStoreWhatTheyShow)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Vivienda");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Vivienda")));
    Mecanografo usuario(programa);
    MensajesVistos vistos(programa);
    {
        constexpr int kTitular = 1303, kGeneral = 1301, kEspecial = 1172, kImpuesto = 1175;
        const auto casos = [](bool dejaCaja) {
            return std::vector<Caso>{
                {Esperado{Via::Mnemonico, {}, false}, dejaCaja, {}, true},
                {Esperado{Via::Clic, {}, false}, dejaCaja, {}, true},
                {Esperado{Via::Intro, {}, true, "1.000.000", Foco::Otro}, dejaCaja, {{{}, false}}, true},
                {Esperado{Via::Escape, {}, false}, false, {}, false},
                {Esperado{Via::Cancelar, {}, false}, false, {}, false}};
        };
        recorre(programa, vistos,
                {"1793 the declarant's income in the general part",
                 enCelda(programa, 12, "IDD_RENOBGA"),
                 IDOK,
                 IDCANCEL,
                 "alt+a",
                 [](QWidget& w) {
                     auto& d = dynamic_cast<CDialog&>(w);
                     M::escribeYSigue(d, kTitular, "D");
                     M::escribeYSigue(d, kImpuesto, "150000");
                 },
                 kGeneral,
                 "1000000",
                 casos(true),
                 {},
                 {kTitular, kGeneral, kEspecial, kImpuesto, 1326, 1327, 1328, 2145, 2146, 2147, 1323, 1324, 1325},
                 {{1327, "22,05"}, {2146, "774127"}},
                 // No joint return: its results stay 0.
                 {{kTitular, "DECLARANTE"},
                  {kGeneral, "1000000"},
                  {kImpuesto, "150000"},
                  {1326, ""},
                  {1327, "22,05"},
                  {2145, ""},
                  {2146, "774127"}}});
    }
    {
        // Page 1789: a row of the declarant with an investment of 200.000.
        constexpr int kTitular1 = 1303, kInversion1 = 1280;
        // Page 1795.
        constexpr int kTitular = 1303, kIntereses = 1311, kInversion = 1317, kCatastral = 1318, kDias = 1338;
        constexpr int kIbi = 1333;
        const std::vector<int> leidas = {kTitular, kIntereses, kInversion, kCatastral, kDias, kIbi, 1271,
                                         1272,     1273,       1277,       1280,       1274,  1275, 1276,
                                         1278,     1285,       1281,       1282,       1283,  1284, 1286};
        const auto prepara = [](const char* intereses) {
            return [intereses](QWidget& w) {
                auto& hoja = dynamic_cast<CVivienda&>(w);
                ASSERT_EQ(hoja.GetActiveIndex(), 1) << "cell COMVIV opens the sheet on page 1795";
                hoja.SetActivePage(0);
                QApplication::processEvents();
                escribeEnPagina(hoja, kTitular1, "D");
                escribeEnPagina(hoja, kInversion1, "200000");
                hoja.SetActivePage(1);
                QApplication::processEvents();
                escribeEnPagina(hoja, kTitular, "D");
                escribeEnPagina(hoja, kIntereses, intereses);
                escribeEnPagina(hoja, kCatastral, "5000000");
            };
        };
        const std::vector<Fila> filas = {
            {"1795 days of ownership above the year",
             enHoja(usuario, 212, "COMVIV"),
             IDOK,
             IDCANCEL,
             "alt",
             prepara("200000"),
             kDias,
             "400",
             {{Esperado{Via::Mnemonico, {}, true, "400", Foco::Caja}, false, {{{"WIN077"}, true}, {{}, false}}, true},
              {Esperado{Via::Clic, {"WIN077"}, true, "366", Foco::Boton}, true, {{{}, false}}, true},
              {Esperado{Via::Intro, {"WIN077"}, true, "366", Foco::Otro}, true, {{{}, false}}, true},
              {Esperado{Via::Escape, {}, false}, false, {}, false},
              {Esperado{Via::Cancelar, {}, false}, false, {}, false}},
             {},
             leidas,
             {},
             {{kTitular, "DECLARANTE"},
              {kIntereses, "200000"},
              {kCatastral, "5000000"},
              {kDias, "366"},
              {1274, "22050"},
              {1276, "22050"}},
             {{L::Posicion.en(L::FilasVivienda + L::ViviendaDias), 366},
              {L::Posicion.en(L::HojaVivienda + L::TamanoGrupoVivienda + L::HojaIncentivoIntereses), 22050}}},
            {"1795 an interest above the investment of page 1789",
             enHoja(usuario, 212, "COMVIV"),
             IDOK,
             IDCANCEL,
             "alt",
             prepara("0"),
             kIntereses,
             "300000",
             {{Esperado{Via::Mnemonico, {}, true, "300000", Foco::Caja},
               false,
               {{{"100V146"}, true}, {{}, false, true}},
               true},
              {Esperado{Via::Clic, {"100V146"}, true, "300.000", Foco::Boton},
               true,
               {{{"100V146"}, true}, {{}, false, true}},
               true},
              {Esperado{Via::Intro, {}, true, "300.000", Foco::Otro},
               true,
               {{{"100V146"}, true}, {{}, false, true}},
               true},
              {Esperado{Via::Escape, {}, false}, false, {}, false},
              {Esperado{Via::Cancelar, {}, false}, false, {}, false}},
             [](QWidget& w) { escribeEnPagina(w, kIntereses, "150000"); },
             leidas,
             // The incentive for the interest over the cadastral income, at the declarant's rate.
             {{1274, "44100"}, {1276, "44100"}},
             {{kTitular, "DECLARANTE"},
              {kIntereses, "150000"},
              {kCatastral, "5000000"},
              {kDias, "366"},
              {1274, "11025"},
              {1276, "11025"}},
             {{L::Posicion.en(L::FilasVivienda + L::ViviendaIntereses), 150000},
              {L::Posicion.en(L::HojaVivienda + L::TamanoGrupoVivienda + L::HojaIncentivoIntereses), 11025}}},
        };
        for (const Fila& f : filas)
            recorre(programa, vistos, f);
    }
    programa.servicios.respuestasCaja = {IDNO};
}
