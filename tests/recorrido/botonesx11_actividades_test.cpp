// The buttons of the business-activity dialogs on an X display, with the user's own keys and clicks:
// the information of a page 205 activity (221, 224, 226, 229) and of a page 206 farming activity (235),
// the new-activity conditions (1808), the module dialogs of page 205 and the product dialogs of page
// 206. Each box left by Aceptar (its Alt key, a click, Enter) runs its rule first; a message it shows
// waits for the user and ends the press; Escape leaves no box; Cancelar checks the box unless its rule
// makes an exception for it. What OK ends with is what the declaration holds afterwards, and nothing a
// box refused. Page 205's questions after the information dialog wait for the user's answer too.
#include "caminox11.h"
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/dialogocelda.h>
#include <tests/app/programaprueba.h>
#include <tests/common/ventanaactiva.h>

#include <calc/bloquedatos100.h>
#include <calc/camposregistro.h>
#include <controls/choverbutton.h>
#include <core/ckodaldoc.h>
#include <dialogs/actividades/cdlginfoactividad221.h>
#include <dialogs/actividades/cdlgnuevasactividades.h>
#include <pages/renta/ord005.h>
#include <pages/renta/ord005controllist.h>
#include <pages/renta/ord006.h>
#include <platform/ui/cbitmapbutton.h>
#include <platform/ui/cdialog.h>
#include <platform/ui/constantes.h>
#include <shell/crentaapp.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using M = Mecanografo;
namespace E4 = DatosApartadoE4;
namespace E5 = DatosApartadoE5;
namespace IA = InfoActividad;

// ---- The declaration: four page 205 activities and a page 206 farming activity, all the
// declarant's, each activity's information complete.

struct Actividad {
    std::int32_t id;
    const char* epigrafe;
    std::vector<int> modulos;  ///< the unit kinds of its income-tax modules, as the catalogue lists them
    bool masPersonal;          ///< staff rose in 2000: its salaried staff module is dialog 213
};

// 671.4 (dialog 221; salaried staff 201, non-salaried 216, kilowatts 204, tables 210), 721.1 (224;
// seats 207), 721.2 (226; distance 321), 659.4 (229; salaried staff of a growing staff 213).
const Actividad kActividades[] = {{117, "671.4", {1, 2, 8, 4, 6, 7}, false},
                                  {173, "721.1", {1, 2, 21}, false},
                                  {174, "721.2", {1, 2, 12}, false},
                                  {143, "659.4", {1, 2, 5}, true}};

void ponDoble(unsigned char* p, double v) { std::memcpy(p, &v, sizeof v); }

double doble(const unsigned char* p)
{
    double v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

std::vector<unsigned char> conActividades()
{
    std::vector<unsigned char> b = BloqueDemostracion();
    for (int k = 0; k < E4::NumFilas; ++k) {
        const Actividad& a = kActividades[k];
        unsigned char* fila = b.data() + E4::Posicion.en(E4::fila(k));
        std::memset(fila, 0, E4::TamanoFila);
        fila[E4::Codigo] = 2;
        std::memcpy(fila + E4::IdActividad, a.epigrafe, std::strlen(a.epigrafe));
        std::memcpy(fila + E4::Epigrafe, &a.id, sizeof a.id);
        // One premises, one vehicle of no great load, the smallest municipality, one employee who
        // is the salaried staff the first module counts.
        unsigned char* info = fila + E4::Informacion;
        std::memset(info + IA::Nif, ' ', AnchoNif);
        info[IA::AumentoPersonal] = a.masPersonal ? 1 : 0;
        info[IA::AumentoPlantilla] = 0;
        info[IA::LocalUnico] = 1;
        ponDoble(info + IA::Vehiculos, 1);
        info[IA::CargaVehiculo] = 0;
        ponDoble(info + IA::Municipio, 1);
        ponDoble(info + IA::Empleados, 1);
        for (std::size_t m = 0; m < a.modulos.size(); ++m) {
            unsigned char* modulo = fila + E4::modulo(static_cast<int>(m));
            modulo[E4::ModuloTipo] = static_cast<unsigned char>(a.modulos[m]);
            const std::string nombre = "Modulo " + std::to_string(a.modulos[m]);
            std::memcpy(modulo + E4::ModuloTexto, nombre.data(), nombre.size());
            std::memcpy(modulo + E4::ModuloDescripcion, nombre.data(), nombre.size());
        }
        unsigned char* personal = fila + E4::modulo(0);
        ponDoble(personal + E4::ModuloCantidad, 1);
        ponDoble(personal + E4::ModuloHoras1, 1800);
        ponDoble(personal + E4::ModuloHorasAnuales, 1800);
    }
    // Livestock (key 1): products 1 (dialog 98), 3 (105) and 4 (1829) open.
    unsigned char* agraria = b.data() + E5::Posicion.en(E5::fila(0));
    agraria[E5::Codigo] = 2;
    agraria[E5::Tipo] = '1';
    const std::int32_t ganaderia = 201;
    std::memcpy(agraria + E5::Subtipo, &ganaderia, sizeof ganaderia);
    return b;
}

const unsigned char* bloque(ProgramaPrueba& programa) { return programa.app().DameDocumento()->Bloque(); }

const unsigned char* filaE4(ProgramaPrueba& programa, int a) { return bloque(programa) + E4::Posicion.en(E4::fila(a)); }

const unsigned char* filaE5(ProgramaPrueba& programa, int a) { return bloque(programa) + E5::Posicion.en(E5::fila(a)); }

std::vector<unsigned char> copia(const unsigned char* p, std::size_t n) { return {p, p + n}; }

// ---- Dialog 1808, seen as the user sees it.

/// While it lives, dialog 1808 is kept as it shows, and must be on the screen and still waiting 500 ms
/// after it came; only then is it answered, the way `via` gives (its Aceptar by Alt+A, a click or
/// Enter; its Corregir by Escape or a click), with the test's own key or click on the X display. One
/// gone before the test answered it is kept as not waiting.
class NuevasActividadesVistas : public QObject {
public:
    explicit NuevasActividadesVistas(Via via) : m_via(via), m_reloj(new QTimer)
    {
        QCoreApplication::instance()->installEventFilter(this);
        m_reloj->setInterval(10);
        QObject::connect(m_reloj, &QTimer::timeout, [this] { atiendePendientes(); });
        m_reloj->start();
    }
    ~NuevasActividadesVistas() override
    {
        QCoreApplication::instance()->removeEventFilter(this);
        delete m_reloj;
    }
    NuevasActividadesVistas(const NuevasActividadesVistas&) = delete;
    NuevasActividadesVistas& operator=(const NuevasActividadesVistas&) = delete;

    void ponVia(Via via) { m_via = via; }
    /// How many times it came since the last call, and whether each waited; each answered or gone first.
    std::vector<bool> toma()
    {
        esperaA([this] {
            quitaIdos();
            return m_pendientes.empty();
        });
        return std::exchange(m_vistas, {});
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Show && !evento->spontaneous())
            if (auto* d = dynamic_cast<CDlgNuevasActividades*>(objeto))
                m_pendientes.emplace_back(d);
        return false;
    }

private:
    void quitaIdos()
    {
        for (auto p = m_pendientes.begin(); p != m_pendientes.end();)
            if (!*p || !(*p)->isVisible()) {
                m_vistas.push_back(false);
                p = m_pendientes.erase(p);
            } else {
                ++p;
            }
    }

    void atiendePendientes()
    {
        if (m_atendiendo)
            return;
        quitaIdos();
        const auto p = std::find(m_pendientes.begin(), m_pendientes.end(), QApplication::activeModalWidget());
        if (p == m_pendientes.end())
            return;
        const QPointer<CDlgNuevasActividades> dialogo = *p;
        m_pendientes.erase(p);
        m_atendiendo = true;
        atiende(dialogo);
        m_atendiendo = false;
    }

    void atiende(const QPointer<CDlgNuevasActividades>& dialogo)
    {
        const bool expuesto = QTest::qWaitForWindowExposed(dialogo);
        QTest::qWait(500);
        m_vistas.push_back(expuesto && dialogo && dialogo->isVisible() && QApplication::activeModalWidget() == dialogo);
        if (dialogo && dialogo->isVisible()) {
            [[maybe_unused]] const bool activo = QTest::qWaitForWindowActive(dialogo);
            Tecleo tecleo;
            pulsaVia(tecleo, *dialogo, m_via, IDOK, IDCANCEL);
            tecleo.esperaA([&] { return !dialogo || !dialogo->isVisible(); });
            if (dialogo && dialogo->isVisible()) {
                ADD_FAILURE() << nombreVia(m_via) << " did not answer dialog 1808";
                dialogo->EndDialog(IDCANCEL);
            }
        }
    }

    Via m_via;
    QTimer* m_reloj;
    std::vector<QPointer<CDlgNuevasActividades>> m_pendientes;
    std::vector<bool> m_vistas;
    bool m_atendiendo = false;
};

// ---- Page 205's rows.

ORD005* pagina205(Mecanografo& usuario)
{
    usuario.vaAPagina(205);
    return dynamic_cast<ORD005*>(usuario.vista());
}

/// Page 205 scrolled so that absolute row `a` shows; its visible row.
int muestraFila(Mecanografo& usuario, int a)
{
    ORD005* p = pagina205(usuario);
    EXPECT_NE(p, nullptr);
    if (!p)
        return 0;
    const int primera = a < 2 ? 0 : 2;
    for (int k = 0; k < 4 && p->ListaPagina()->PrimeraVisible() < primera; ++k)
        M::clic(p->botones().boton(998));
    for (int k = 0; k < 4 && p->ListaPagina()->PrimeraVisible() > primera; ++k)
        M::clic(p->botones().boton(999));
    EXPECT_EQ(p->ListaPagina()->PrimeraVisible(), primera);
    return a - primera;
}

/// The information button of absolute row `a` of page 205 clicked; `paso` acts in the dialog that
/// comes up, which is cancelled if it is still open then.
void enInformacion(ProgramaPrueba& programa, Mecanografo& usuario, int a, const std::function<void(CDialog&)>& paso)
{
    const int r = muestraFila(usuario, a);
    bool visto = false;
    programa.CuandoModal<CDialog>([&](CDialog& d) {
        visto = true;
        paso(d);
        if (d.isVisible())
            d.EndDialog(IDCANCEL);
    });
    M::clic(dynamic_cast<ORD005*>(usuario.vista())->botonInformacion(r));
    EXPECT_TRUE(visto) << "the information of row " << a;
}

/// The "..." of cell `campo` of page `pagina` clicked; `paso` acts in the dialog that comes up, which
/// is cancelled if it is still open then.
void enDialogoDeCelda(ProgramaPrueba& programa, Mecanografo& usuario, const char* campo,
                      const std::function<void(CDialog&)>& paso)
{
    bool visto = false;
    programa.CuandoModal<CDialog>([&](CDialog& d) {
        visto = true;
        paso(d);
        if (d.isVisible())
            d.EndDialog(IDCANCEL);
    });
    ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda(campo));
    M::clic(M::botonPuntos(*usuario.vista(), usuario.vista()->editor()));
    EXPECT_TRUE(visto) << "the dialog of " << campo;
}

/// Types `texto` over the text of box `id` of `d` and leaves it with Tab.
void escribeSobre(CDialog& d, int id, const std::string& texto)
{
    M::clic(d.GetDlgItem(id));
    M::seleccionaTexto();
    M::teclea(texto);
    M::tecla(Qt::Key_Tab);
}

/// Empties box `id` of `d` from the keyboard, left where it is.
void vacia(CDialog& d, int id)
{
    M::clic(d.GetDlgItem(id));
    M::seleccionaTexto();
    M::tecla(Qt::Key_Delete);
}

const std::vector<Via> kVias = {Via::Mnemonico, Via::Clic, Via::Intro, Via::Escape, Via::Cancelar};

bool pulsaAceptar(Via via) { return via == Via::Mnemonico || via == Via::Clic; }

}  // namespace

// The information dialogs of page 205's rows, opened from the row's button. Dialog 221: 181 days
// ("100M002", emptied), the municipality emptied ("100M001" on Aceptar, the focus to the premises
// question), a share with an entity NIF that is not an entity's ("CIF001", blanked, then "100M009" on
// the next Aceptar), a start year of 2000 (dialog 1808, whose "Corregir" the user chooses: the year
// blanked). Dialogs 224, 226, 229: 181 days; 226 its municipality emptied ("100M001" on Aceptar, the
// focus back in it). Enter moves on to the next box, so the box left runs its rule and the dialog
// stays. Cancelar checks no box and closes, the information having been complete. The press that a
// message ended goes through on the next press once the box holds a value it takes; nothing refused
// is stored.
TEST(BotonesEnX11Actividades, TheInformationDialogsOfPage205RunTheirBoxRulesWhicheverWayAceptarIsPressed)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    using namespace infoactividad;
    struct Fila {
        const char* nombre;
        int fila;
        std::function<void(CDialog&)> prepara;
        int caja;
        const char* tecleado;
        std::vector<std::string> claves;  ///< the box's messages on Aceptar (its Alt key or a click)
        Foco foco;                        ///< where they leave the focus
        std::vector<std::string> intro;   ///< those of Enter, which moves on
        Foco focoIntro;
        bool nuevas;                       ///< Aceptar asks about the new activity (dialog 1808)
        std::vector<std::string> segunda;  ///< the next Aceptar's messages; none: it ends with OK
    };
    const auto sinMunicipio = [](CDialog& d) { vacia(d, MUNICIPIO); };
    const auto conParticipacion = [](CDialog& d) { M::escribeEn(d.GetDlgItem(PORCENTAJE), "50"); };
    const Fila filas[] = {
        {"221, days", 0, {}, DIAS, "181", {"100M002"}, Foco::Caja, {"100M002"}, Foco::Caja, false, {}},
        {"221, municipality",
         0,
         sinMunicipio,
         MUNICIPIO,
         "",
         {"100M001"},
         Foco::Otro,
         {},
         Foco::Otro,
         false,
         {"100M001"}},
        {"221, NIF",
         0,
         conParticipacion,
         NIF,
         "B12345678",
         {"CIF001"},
         Foco::Boton,
         {"CIF001"},
         Foco::Otro,
         false,
         {"100M009"}},
        {"221, year", 0, {}, ANIO, "2000", {}, Foco::Caja, {}, Foco::Caja, true, {}},
        {"224, days", 1, {}, DIAS, "181", {"100M002"}, Foco::Caja, {"100M002"}, Foco::Caja, false, {}},
        {"226, days", 2, {}, DIAS, "181", {"100M002"}, Foco::Caja, {"100M002"}, Foco::Caja, false, {}},
        {"226, municipality",
         2,
         sinMunicipio,
         MUNICIPIO,
         "",
         {"100M001"},
         Foco::Caja,
         {},
         Foco::Otro,
         false,
         {"100M001"}},
        {"229, days", 3, {}, DIAS, "181", {"100M002"}, Foco::Caja, {"100M002"}, Foco::Caja, false, {}},
    };

    ProgramaPrueba programa;
    GuardaDeclaraciones(programa.carpetaDatos(), {{"Actividades", 2, conActividades()}});
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Actividades")));
    Mecanografo usuario(programa);
    MensajesVistos vistos(programa);
    NuevasActividadesVistas nuevas(Via::Cancelar);
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.nombre);
        for (const Via via : kVias) {
            const std::vector<unsigned char> antes = copia(filaE4(programa, f.fila) + E4::Informacion, IA::Tamano);
            const bool aceptar = via == Via::Mnemonico || via == Via::Clic || via == Via::Intro;
            const Esperado e{via,
                             !aceptar            ? std::vector<std::string>{}
                             : via == Via::Intro ? f.intro
                                                 : f.claves,
                             aceptar, "", via == Via::Intro ? f.focoIntro : f.foco};
            Tras t, segunda;
            bool otra = false;
            int fin = -1;
            std::vector<bool> vistas1808;
            enInformacion(programa, usuario, f.fila, [&](CDialog& d) {
                if (f.prepara)
                    f.prepara(d);
                EXPECT_EQ(vistos.claves(), std::vector<std::string>{}) << "no message on the way here";
                t = sale(d, f.caja, f.tecleado, via, IDOK, IDCANCEL, vistos);
                vistas1808 = nuevas.toma();
                if (d.isVisible() && pulsaAceptar(via)) {
                    otra = true;
                    segunda = sale(d, f.caja, "", via, IDOK, IDCANCEL, vistos);
                }
                fin = d.codigoFin();
            });
            compruebaTras(t, e);
            EXPECT_EQ(vistas1808, std::vector<bool>(f.nuevas && aceptar ? 1 : 0, true))
                << nombreVia(via) << ": dialog 1808 seen waiting for the user";
            if (otra) {
                SCOPED_TRACE("the next Aceptar");
                compruebaTras(segunda, Esperado{via, f.segunda, !f.segunda.empty(), "", Foco::Otro});
                EXPECT_EQ(fin, f.segunda.empty() ? IDOK : -1);
            }
            EXPECT_EQ(vistos.claves(), std::vector<std::string>{}) << nombreVia(via) << ": the page says nothing";
            EXPECT_EQ(copia(filaE4(programa, f.fila) + E4::Informacion, IA::Tamano), antes)
                << nombreVia(via) << ": nothing refused is stored";
        }
    }

    // Dialog 1808 itself, asked by 221's Aceptar (its Alt key) after a start year of 2000, answered
    // each way: its Aceptar (Alt+A, a click, Enter) keeps the year, its Corregir (Escape, a click)
    // blanks it and puts the focus back in it; the press that asked goes no further, and the next
    // Aceptar stores the year kept.
    for (const Via via : kVias) {
        SCOPED_TRACE(std::string("1808 answered by ") + nombreVia(via));
        const bool corrige = via == Via::Escape || via == Via::Cancelar;
        nuevas.ponVia(via);
        Tras t, segunda;
        int fin = -1;
        std::vector<bool> vistas1808;
        enInformacion(programa, usuario, 0, [&](CDialog& d) {
            EXPECT_EQ(vistos.claves(), std::vector<std::string>{}) << "no message on the way here";
            t = sale(d, ANIO, "2000", Via::Mnemonico, IDOK, IDCANCEL, vistos);
            vistas1808 = nuevas.toma();
            if (d.isVisible())
                segunda = sale(d, EMPLEADOS, "1", Via::Mnemonico, IDOK, IDCANCEL, vistos);
            fin = d.codigoFin();
        });
        compruebaTras(t, Esperado{Via::Mnemonico, {}, true, corrige ? "" : "2000", corrige ? Foco::Caja : Foco::Boton});
        EXPECT_EQ(vistas1808, std::vector<bool>{true}) << "dialog 1808 seen waiting for the user";
        compruebaTras(segunda, Esperado{Via::Mnemonico, {}, false});
        EXPECT_EQ(fin, IDOK);
        EXPECT_EQ(vistos.claves(), std::vector<std::string>{}) << "the page says nothing";
        EXPECT_EQ(doble(filaE4(programa, 0) + E4::Informacion + IA::AnioInicio), corrige ? 0.0 : 2000.0);
    }
    programa.servicios.respuestasCaja = {IDNO};
}

// The module dialogs of page 205 and the product dialogs of page 206, each opened from its cell's
// "...". A box that refuses: the days of 204, 207 and 210 beyond the year's ("100M004", kept), the
// holder's hours of 216 above 1.800 ("WIN041", set to 0); their rules make no exception for Cancelar,
// so every way but Escape shows the message and leaves the dialog open with the focus back in the box,
// and nothing is stored; a value they take is then stored by Aceptar. A box whose value is worked out
// (the agreed hours of 201 and 213 emptied become 1.800, the kilometres of 321, the incomes of 98, 105
// and 1829): Aceptar by its Alt key or a click stores the figures worked out; Enter moves on to the
// next box; Escape and Cancelar store nothing.
TEST(BotonesEnX11Actividades, TheModuleAndProductDialogsStoreWhatTheirBoxesTake)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    namespace BP = E5::BloqueProductos;
    struct Fila {
        const char* nombre;
        int pagina;
        int fila;  ///< absolute row
        const char* celda;
        std::vector<std::pair<int, const char*>> antes;
        int caja;
        const char* tecleado;
        const char* clave;     ///< the box's message; null: the box works its value out
        const char* queda;     ///< what the box shows when the dialog stays
        const char* bueno;     ///< a value the refusing box takes
        std::size_t guardado;  ///< the figure Aceptar stores, from the row's start
        double valor;
    };
    const auto cantidad = [](int m) { return E4::modulo(m) + E4::ModuloCantidad; };
    const auto rendimiento = [](int g) { return E5::producto(g, 0) + E5::ProductoRendimiento; };
    const Fila filas[] = {
        {"201", 205, 0, "E4CAN11", {{1711, "900"}}, 1714, "0", nullptr, "1.800", nullptr, cantidad(0), 0.5},
        {"216", 205, 0, "E4CAN12", {}, 1711, "2000", "WIN041", "", "900", cantidad(1), 0.5},
        {"204", 205, 0, "E4CAN13", {{1711, "2"}}, 1712, "400", "100M004", "400", "183", cantidad(2), 1},
        {"210", 205, 0, "E4CAN14", {{1711, "4"}, {1712, "10"}}, 1714, "400", "100M004", "400", "366", cantidad(3), 10},
        {"207", 205, 1, "E4CAN23", {{1711, "2"}}, 1712, "400", "100M004", "400", "183", cantidad(2), 1},
        {"321", 205, 2, "E4CAN13", {}, 1595, "12345", nullptr, "12.345", nullptr, cantidad(2), 12.34},
        {"213", 205, 3, "E4CAN21", {{1711, "900"}}, 1714, "0", nullptr, "1.800", nullptr, cantidad(0), 0.5},
        {"98", 206, 0, "E5VOL101", {}, 800, "50", nullptr, "50", nullptr, rendimiento(1), 7},
        {"105", 206, 0, "E5VOL103", {}, 1413, "1000", nullptr, "1.000", nullptr, rendimiento(3), 260},
        {"1829", 206, 0, "E5VOL104", {}, 1809, "1000", nullptr, "1.000", nullptr, rendimiento(4), 260},
    };

    ProgramaPrueba programa;
    GuardaDeclaraciones(programa.carpetaDatos(), {{"Modulos", 2, conActividades()}});
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Modulos")));
    Mecanografo usuario(programa);
    MensajesVistos vistos(programa);
    for (const Fila& f : filas) {
        SCOPED_TRACE(std::string("dialog ") + f.nombre);
        const auto fila = [&] { return f.pagina == 205 ? filaE4(programa, f.fila) : filaE5(programa, f.fila); };
        const std::size_t tamano = f.pagina == 205 ? E4::TamanoFila : E5::TamanoFila;
        const auto abre = [&](const std::function<void(CDialog&)>& paso) {
            if (f.pagina == 205)
                muestraFila(usuario, f.fila);
            else
                usuario.vaAPagina(206);
            enDialogoDeCelda(programa, usuario, f.celda, [&](CDialog& d) {
                for (const auto& [id, texto] : f.antes)
                    escribeSobre(d, id, texto);
                EXPECT_EQ(vistos.claves(), std::vector<std::string>{}) << "no message on the way here";
                paso(d);
            });
        };
        for (const Via via : kVias) {
            const std::vector<unsigned char> antes = copia(fila(), tamano);
            const bool refusa = f.clave && via != Via::Escape;
            const bool guarda = !f.clave && pulsaAceptar(via);
            const Esperado e{via, refusa ? std::vector<std::string>{f.clave} : std::vector<std::string>{},
                             refusa || (!f.clave && via == Via::Intro), f.queda, refusa ? Foco::Caja : Foco::Otro};
            Tras t;
            int fin = -1;
            abre([&](CDialog& d) {
                t = sale(d, f.caja, f.tecleado, via, IDOK, IDCANCEL, vistos);
                fin = d.codigoFin();
            });
            compruebaTras(t, e);
            EXPECT_EQ(fin == IDOK, guarda) << nombreVia(via);
            EXPECT_EQ(vistos.claves(), std::vector<std::string>{}) << nombreVia(via) << ": the page says nothing";
            if (guarda) {
                EXPECT_DOUBLE_EQ(doble(fila() + f.guardado), f.valor) << nombreVia(via) << ": the figure worked out";
            } else {
                EXPECT_EQ(copia(fila(), tamano), antes) << nombreVia(via) << ": nothing is stored";
            }
        }
        if (f.bueno) {
            SCOPED_TRACE(std::string("then ") + f.bueno);
            Tras t;
            abre([&](CDialog& d) { t = sale(d, f.caja, f.bueno, Via::Clic, IDOK, IDCANCEL, vistos); });
            compruebaTras(t, Esperado{Via::Clic, {}, false});
            nadaMas(vistos);
            EXPECT_DOUBLE_EQ(doble(fila() + f.guardado), f.valor) << "the figure the box took, worked out";
        }
    }

    programa.servicios.respuestasCaja = {IDNO};
}

namespace {

/// In the information dialog `d`: `tecleado` typed over box `caja` on the X display, then Aceptar
/// pressed by `via`: its Alt key, a click, or Enter from box to box until it presses Aceptar. Returns
/// once the dialog ended (or every key was taken).
void aceptaCon(CDialog& d, int caja, const char* tecleado, Via via)
{
    EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
    QPointer<CDialog> dialogo = &d;
    M::clic(d.GetDlgItem(caja));
    M::seleccionaTexto();
    Tecleo tecleo;
    tecleo.empieza(tecleado);
    tecleo.esperaA([] { return true; });
    const auto cerrado = [&] { return !dialogo || !dialogo->isVisible(); };
    switch (via) {
        case Via::Mnemonico:
            tecleo.pulsa("alt+a");
            break;
        case Via::Clic:
            tecleo.clic(controlVisible(d, IDOK));
            break;
        default:
            for (int k = 0; k < 16 && !cerrado(); ++k) {
                tecleo.pulsa("Return");
                tecleo.esperaA([] { return true; });
                QTest::qWait(50);
            }
            break;
    }
    tecleo.esperaA(cerrado);
}

}  // namespace

// Page 205's questions after the information of an activity that has module figures (a fruit shop,
// 641, with one salaried person and 45 square metres): seasonal days changed to 100 ask "100M005",
// and a staff increase answered yes asks "100M006", once Aceptar (by its Alt key, a click, or Enter on
// it) has closed the dialog. Each question waits for the user. Cancelar: the days come back and the
// dialog opens again with them, or the staff answer comes back; the module figures stay. Aceptar: the
// activity's module figures go (all of them for the days, the staff modules for the staff).
TEST(BotonesEnX11Actividades, PageQuestionsAfterTheActivityInformationWaitForTheUsersAnswer)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    using namespace infoactividad;
    ProgramaPrueba programa;
    Mecanografo usuario(programa);
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Preguntas 205"));
    // The activity's selection first, taken with Enter.
    programa.CuandoModal<CDialog>([](CDialog&) { M::tecla(Qt::Key_Return); });
    programa.CuandoModal<CDlgInfoActividad221>([](CDlgInfoActividad221& d) {
        ActivaVentana(d);
        M::escribeEn(d.GetDlgItem(LOCAL_UNICO), "n");
        M::escribeEn(d.GetDlgItem(MUNICIPIO), "2");
        M::escribeEn(d.GetDlgItem(EMPLEADOS), "1");
        M::clic(d.GetDlgItem(IDOK));
    });
    ASSERT_NO_FATAL_FAILURE(usuario.escribe(205, "E4EPI1", "641"));
    ASSERT_NO_FATAL_FAILURE(usuario.escribe(205, "E4TIT1", "d"));
    const auto personal = [&] {
        usuario.abreDialogo(205, "E4CAN11", [](QWidget& d) { M::rellenaDialogo(d, {{1711, "1800"}}); });
    };
    const auto modulos = [&] {
        personal();
        usuario.escribe(205, "E4CAN13", "45");
    };
    ASSERT_NO_FATAL_FAILURE(modulos());
    usuario.mensajesNuevos();
    const auto info = [&] { return filaE4(programa, 0) + E4::Informacion; };
    const auto personas = [&] { return doble(filaE4(programa, 0) + E4::modulo(0) + E4::ModuloCantidad); };
    const auto metros = [&] { return doble(filaE4(programa, 0) + E4::modulo(2) + E4::ModuloCantidad); };
    ASSERT_EQ(personas(), 1);
    ASSERT_EQ(metros(), 45);
    ASSERT_NE(doble(filaE4(programa, 0) + E4::ResultadoPropio), 0.0) << "the activity has module figures";

    std::string respuesta = "Escape";
    MensajesVistos vistos(programa, [&respuesta](const std::string&) { return respuesta; });
    ORD005* pagina = pagina205(usuario);
    ASSERT_NE(pagina, nullptr);
    // The information, `caja` typed and Aceptar pressed by `via`; `reabierto` acts in the dialog if it
    // comes up again. The questions seen.
    const auto informacion = [&](int caja, const char* tecleado, Via via,
                                 const std::function<void(CDialog&)>& reabierto) {
        bool visto = false;
        programa.CuandoModal<CDlgInfoActividad221>([&](CDlgInfoActividad221& d) {
            visto = true;
            aceptaCon(d, caja, tecleado, via);
            if (d.isVisible())
                d.EndDialog(IDCANCEL);
        });
        if (reabierto)
            programa.CuandoModal<CDlgInfoActividad221>([&](CDlgInfoActividad221& d) {
                reabierto(d);
                if (d.isVisible())
                    d.EndDialog(IDCANCEL);
            });
        EXPECT_EQ(vistos.claves(), std::vector<std::string>{}) << "no message on the way here";
        M::clic(pagina->botonInformacion(0));
        EXPECT_TRUE(visto);
        return vistos.toma();
    };
    const auto claves = [](const std::vector<MensajesVistos::Visto>& v) {
        std::vector<std::string> r;
        for (const MensajesVistos::Visto& m : v) {
            r.push_back(m.clave);
            EXPECT_TRUE(m.esperaba) << m.clave << " was answered before the user saw it";
        }
        return r;
    };

    for (const Via via : {Via::Mnemonico, Via::Clic, Via::Intro}) {
        SCOPED_TRACE(nombreVia(via));
        {
            SCOPED_TRACE("100M005 answered Cancelar");
            respuesta = "Escape";
            bool reabierto = false;
            std::string dias = "-";
            const auto vistas = informacion(DIAS, "100", via, [&](CDialog& d) {
                reabierto = true;
                dias = TextoEnDialogo(d, DIAS);
            });
            EXPECT_EQ(claves(vistas), std::vector<std::string>{"100M005"});
            EXPECT_TRUE(reabierto) << "the dialog opens again";
            EXPECT_EQ(dias, "") << "with the days it had";
            EXPECT_EQ(doble(info() + IA::Dias), 0);
            EXPECT_EQ(personas(), 1);
            EXPECT_EQ(metros(), 45);
        }
        {
            SCOPED_TRACE("100M005 answered Aceptar");
            respuesta = "Return";
            const auto vistas = informacion(DIAS, "100", via, {});
            EXPECT_EQ(claves(vistas), std::vector<std::string>{"100M005"});
            EXPECT_EQ(doble(info() + IA::Dias), 100);
            EXPECT_EQ(personas(), 0) << "the activity's module figures go";
            EXPECT_EQ(metros(), 0) << "the activity's module figures go";
            // Back as it was, for the next way.
            programa.CuandoModal<CDlgInfoActividad221>([](CDlgInfoActividad221& d) {
                vacia(d, DIAS);
                M::clic(d.GetDlgItem(IDOK));
            });
            M::clic(pagina->botonInformacion(0));
            ASSERT_NO_FATAL_FAILURE(modulos());
            EXPECT_EQ(vistos.claves(), std::vector<std::string>{"100M012"})
                << "the information's Aceptar: a staff figure, its modules gone";
            ASSERT_EQ(doble(info() + IA::Dias), 0);
            ASSERT_EQ(metros(), 45);
        }
        {
            SCOPED_TRACE("100M006 answered Cancelar");
            respuesta = "Escape";
            const auto vistas = informacion(AUMENTO_PERSONAL, "s", via, {});
            EXPECT_EQ(claves(vistas), std::vector<std::string>{"100M006"});
            EXPECT_EQ(info()[IA::AumentoPersonal], 0) << "the staff answer comes back";
            EXPECT_EQ(personas(), 1);
            EXPECT_EQ(metros(), 45);
        }
        {
            SCOPED_TRACE("100M006 answered Aceptar");
            respuesta = "Return";
            const auto vistas = informacion(AUMENTO_PERSONAL, "s", via, {});
            EXPECT_EQ(claves(vistas), std::vector<std::string>{"100M006"});
            EXPECT_EQ(info()[IA::AumentoPersonal], 1);
            EXPECT_EQ(personas(), 0) << "the staff modules go";
            EXPECT_EQ(metros(), 45) << "the other modules stay";
            programa.CuandoModal<CDlgInfoActividad221>([](CDlgInfoActividad221& d) {
                M::escribeEn(d.GetDlgItem(AUMENTO_PERSONAL), "n");
                M::clic(d.GetDlgItem(IDOK));
            });
            M::clic(pagina->botonInformacion(0));
            ASSERT_NO_FATAL_FAILURE(personal());
            EXPECT_EQ(vistos.claves(), std::vector<std::string>{"100M012"})
                << "the information's Aceptar: a staff figure, its modules gone";
            ASSERT_EQ(info()[IA::AumentoPersonal], 0);
            ASSERT_EQ(personas(), 1);
        }
    }
    programa.servicios.respuestasCaja = {IDNO};
}

namespace {

// Dialog 235's boxes.
constexpr int kParticipacion = 1845, kNifEntidad = 1848;

/// The information button of page 206's first row clicked; `paso` acts in dialog 235, which is
/// cancelled if it is still open then.
void enActividadAgraria(ProgramaPrueba& programa, Mecanografo& usuario, const std::function<void(CDialog&)>& paso)
{
    usuario.vaAPagina(206);
    auto* pagina = dynamic_cast<ORD006*>(usuario.vista());
    ASSERT_NE(pagina, nullptr);
    bool visto = false;
    programa.CuandoModal<CDialog>([&](CDialog& d) {
        visto = true;
        paso(d);
        if (d.isVisible())
            d.EndDialog(IDCANCEL);
    });
    M::clic(pagina->botonInformacion(0));
    EXPECT_TRUE(visto) << "dialog 235";
}

}  // namespace

// The activity data of page 206's farming activity (235), opened from the row's information button.
// A share of 50 left sends the focus to the entity's number, which only a share opens: the press
// that left it (the Alt key, a click on Aceptar or on Cancelar, whose rule makes no exception) goes
// no further, and the next Aceptar without the number is refused with "100M009", the focus in the
// number. An entity's number that is not an entity's ("CIF001") is emptied, the press ended. Escape
// leaves no box and stores nothing. Enter moves on. The number a right entity's, Aceptar stores the
// share and the number in the row, with their copies and the holder as the entity's.
TEST(BotonesEnX11Actividades, TheFarmingActivityDialogOfPage206RunsItsBoxRulesWhicheverWayAceptarIsPressed)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    struct Fila {
        const char* nombre;
        const char* participacion;  ///< typed and left before, or null
        int caja;
        const char* tecleado;
        std::vector<std::string> claves;  ///< on Aceptar (its Alt key or a click)
        Foco foco;
        std::vector<std::string> intro;  ///< on Enter, which moves on
        Foco focoIntro;
        std::vector<std::string> cancelar;  ///< on a click on Cancelar, whose box runs its rule
        bool cancelaCierra;
        const char* queda;
        bool segunda;  ///< the next Aceptar is refused with "100M009"
    };
    const Fila filas[] = {
        {"share", nullptr, kParticipacion, "50", {}, Foco::Otro, {}, Foco::Otro, {}, false, "50", true},
        {"entity's number",
         "50",
         kNifEntidad,
         "B12345678",
         {"CIF001"},
         Foco::Boton,
         {"CIF001"},
         Foco::Otro,
         {"CIF001"},
         false,
         "",
         true},
        {"no number", "50", kNifEntidad, "", {"100M009"}, Foco::Caja, {}, Foco::Otro, {}, true, "", false},
    };

    ProgramaPrueba programa;
    GuardaDeclaraciones(programa.carpetaDatos(), {{"Agraria", 2, conActividades()}});
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Agraria")));
    Mecanografo usuario(programa);
    MensajesVistos vistos(programa);
    const std::vector<unsigned char> original = copia(filaE5(programa, 0), E5::TamanoFila);
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.nombre);
        for (const Via via : kVias) {
            SCOPED_TRACE(nombreVia(via));
            Esperado e{via, {}, false, f.queda, Foco::Otro};
            switch (via) {
                case Via::Mnemonico:
                case Via::Clic:
                    e = {via, f.claves, true, f.queda, f.foco};
                    break;
                case Via::Intro:
                    e = {via, f.intro, true, f.queda, f.focoIntro};
                    break;
                case Via::Escape:
                    break;
                case Via::Cancelar:
                    e = {via, f.cancelar, !f.cancelaCierra, f.queda, Foco::Otro};
                    break;
            }
            Tras t, segunda;
            bool otra = false;
            int fin = -1;
            QWidget* focoTras = nullptr;
            QWidget* nif = nullptr;
            enActividadAgraria(programa, usuario, [&](CDialog& d) {
                EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
                nif = d.GetDlgItem(kNifEntidad);
                if (f.participacion) {
                    M::escribeYSigue(d, kParticipacion, f.participacion);
                    EXPECT_TRUE(nif->isEnabled()) << "a share opens the entity's number";
                }
                vistos.toma();
                t = sale(d, f.caja, f.tecleado, via, IDOK, IDCANCEL, vistos);
                focoTras = d.isVisible() ? d.focusWidget() : nullptr;
                if (d.isVisible() && f.segunda && pulsaAceptar(via)) {
                    otra = true;
                    segunda = sale(d, kNifEntidad, "", via, IDOK, IDCANCEL, vistos);
                }
                fin = d.codigoFin();
            });
            compruebaTras(t, e);
            if (f.caja == kParticipacion && e.abierto) {
                EXPECT_EQ(focoTras, nif) << "the share sends the focus to the entity's number";
            }
            if (otra) {
                SCOPED_TRACE("the next Aceptar");
                compruebaTras(segunda, Esperado{via, {"100M009"}, true, "", Foco::Caja});
            }
            EXPECT_NE(fin, IDOK);
            EXPECT_EQ(vistos.claves(), std::vector<std::string>{}) << "the page says nothing";
            EXPECT_EQ(copia(filaE5(programa, 0), E5::TamanoFila), original) << "nothing refused is stored";
        }
    }

    // A right entity's number: Aceptar (its Alt key, a click) stores the share and the number, with their
    // copies, the holder as the entity's; a share of 0 then empties and closes the number again.
    for (const Via via : {Via::Mnemonico, Via::Clic}) {
        SCOPED_TRACE(std::string("stored by ") + nombreVia(via));
        Tras t;
        enActividadAgraria(programa, usuario, [&](CDialog& d) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            M::escribeYSigue(d, kParticipacion, "50");
            vistos.toma();
            t = sale(d, kNifEntidad, "E28000008", via, IDOK, IDCANCEL, vistos);
        });
        compruebaTras(t, Esperado{via, {}, false});
        const unsigned char* fila = filaE5(programa, 0);
        EXPECT_EQ(doble(fila + E5::Porcentaje), 50);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(fila) + E5::Porcentaje + 8, 9), "E28000008");
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(fila) + E5::EntidadNif, 9), "E28000008");
        EXPECT_EQ(doble(fila + E5::EntidadPorcentaje), 50);
        EXPECT_EQ(fila[E5::EntidadCodigo], fila[E5::Codigo]) << "the holder is the entity's";
        EXPECT_EQ(fila[E5::CodigoActividad], 0);

        std::string numero = "-";
        bool cerrada = true;
        enActividadAgraria(programa, usuario, [&](CDialog& d) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            numero = d.GetDlgItemText(kNifEntidad);
            M::escribeYSigue(d, kParticipacion, "0");
            cerrada = !d.GetDlgItem(kNifEntidad)->isEnabled();
            M::clic(d.GetDlgItem(IDOK));
        });
        EXPECT_EQ(numero, "E28000008") << "the dialog shows the number stored";
        EXPECT_TRUE(cerrada) << "no share, no entity";
        EXPECT_EQ(doble(fila + E5::Porcentaje), 0);
        const auto vacio = [](const unsigned char* p) {
            return std::all_of(p, p + AnchoNif, [](unsigned char c) { return c == 0 || c == ' '; });
        };
        EXPECT_TRUE(vacio(fila + E5::Porcentaje + 8)) << "the number emptied";
        EXPECT_TRUE(vacio(fila + E5::EntidadNif)) << "and its copy";
        EXPECT_EQ(doble(fila + E5::EntidadPorcentaje), 0);
        EXPECT_EQ(fila[E5::EntidadCodigo], 0);
        EXPECT_EQ(vistos.claves(), std::vector<std::string>{}) << "the page says nothing";
    }
    programa.servicios.respuestasCaja = {IDNO};
}
