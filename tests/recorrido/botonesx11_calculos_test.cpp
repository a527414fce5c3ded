// The buttons of the form-cell dialogs that work figures out when a box is left, on an X display with
// the user's own keys and clicks: a figure changed in a box whose rule recomputes others, then the
// dialog left by Aceptar's Alt key, a click on Aceptar, Enter, Escape and a click on Cancelar. No
// message comes, no button stays drawn down, and what was stored is read back by opening the dialog
// again: Aceptar, whichever way it came, stores every figure the dialog showed once the box was left;
// Enter moves on to the next box, the figures worked out, and Aceptar clicked then stores them; Escape
// and Cancelar store nothing.
#include "caminox11.h"
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/dialogocelda.h>
#include <tests/app/programaprueba.h>

#include <calc/bloquedatos100.h>
#include <controls/cdetalleedit.h>
#include <core/ckodaldoc.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <platform/ui/cdialog.h>
#include <platform/ui/constantes.h>
#include <shell/crentaapp.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using M = Mecanografo;
using Paso = std::function<void(CDialogoDeclarado&)>;

/// A dialog with a box whose rule works out other figures when the box is left.
struct Calculo {
    const char* nombre;
    /// Opens the dialog as its page does and runs the first step in it, then opens it again and runs
    /// the second (what was stored read back); false when it did not come up.
    std::function<bool(const Paso&, const Paso&)> abre;
    Paso prepara;  ///< the figures put in before the box
    int caja;
    const char* tecleado;
    std::vector<int> leidas;  ///< the figures read back: the box's and those its rule works out
    /// What the rule must show once the box is left (null: a figure other than the one shown before).
    std::vector<std::pair<int, const char*>> calculadas;
    /// What else must hold after the way out, accepted or not.
    std::function<void(bool)> ademas = {};
};

/// Each way out of `c`'s dialog after its box was changed and left, the declaration put back between.
void recorre(ProgramaPrueba& programa, MensajesVistos& vistos, const Calculo& c)
{
    SCOPED_TRACE(c.nombre);
    Cifras antes;
    ASSERT_TRUE(c.abre([&](CDialogoDeclarado& d) { antes = cifras(d, c.leidas); }, [](CDialogoDeclarado&) {}));
    // Once the page stood on the cell: moving there works out the page.
    const std::vector<unsigned char> inicial = copiaBloque(programa);
    for (const Via via : {Via::Mnemonico, Via::Clic, Via::Intro, Via::Escape, Via::Cancelar}) {
        const bool acepta = via == Via::Mnemonico || via == Via::Clic || via == Via::Intro;
        Tras t, segunda;
        std::string queda;
        Cifras previas, mostradas, guardadas;
        int fin = -1;
        std::string teclas;
        ASSERT_TRUE(c.abre(
            [&](CDialogoDeclarado& d) {
                c.prepara(d);
                previas = cifras(d, c.leidas);
                teclas = teclasDeAcceso(d, IDOK);
                t = sale(d, c.caja, c.tecleado, via, IDOK, IDCANCEL, vistos, teclas.c_str());
                // What the dialog showed once the box was left.
                mostradas = cifras(d, c.leidas);
                queda = TextoEnDialogo(d, c.caja);
                // Enter moves on to the next box: Aceptar is clicked then.
                if (via == Via::Intro && d.isVisible())
                    segunda = otraVez(d, Via::Clic, IDOK, IDCANCEL, vistos);
                fin = d.codigoFin();
                if (d.isVisible())
                    d.EndDialog(IDCANCEL);
            },
            [&](CDialogoDeclarado& d) { guardadas = cifras(d, c.leidas); }))
            << nombreVia(via);
        if (via == Via::Intro) {
            compruebaTras(t, Esperado{via, {}, true, queda.c_str(), Foco::Otro});
            nadaMas(vistos);
            EXPECT_EQ(segunda.mensajes.size(), 0u) << nombreVia(via);
            EXPECT_FALSE(segunda.abierto) << "Aceptar clicked after Enter ends the dialog";
            EXPECT_FALSE(segunda.abajo);
        } else {
            compruebaTras(t, Esperado{via, {}, false});
            nadaMas(vistos);
        }
        const bool nada = copiaBloque(programa) == inicial;
        restauraBloque(programa, inicial);
        SCOPED_TRACE(nombreVia(via));
        if (acepta) {
            EXPECT_NE(teclas, "alt") << "Aceptar has an access key";
            EXPECT_EQ(fin, IDOK);
            for (const auto& [id, texto] : c.calculadas) {
                const auto enId = [id = id](const auto& m) { return m.first == id; };
                const auto visto = std::find_if(mostradas.begin(), mostradas.end(), enId);
                const auto previa = std::find_if(previas.begin(), previas.end(), enId);
                ASSERT_NE(visto, mostradas.end()) << id;
                if (texto) {
                    EXPECT_EQ(visto->second, texto) << "control " << id << " worked out on leaving the box";
                }
                EXPECT_NE(visto->second, previa->second) << "control " << id << " before the box was left";
            }
            EXPECT_EQ(guardadas, mostradas) << "every figure shown is stored";
        } else {
            EXPECT_NE(fin, IDOK);
            EXPECT_TRUE(nada) << "nothing stored";
            EXPECT_EQ(guardadas, antes);
        }
        if (c.ademas)
            c.ademas(acepta);
    }
}

/// The cell of page `indice` naming `nombre` opens the dialog, twice.
std::function<bool(const Paso&, const Paso&)> enCelda(ProgramaPrueba& programa, int indice, std::string nombre)
{
    return [&programa, indice, nombre](const Paso& paso, const Paso& relee) {
        return EnDialogoCelda(programa, indice, nombre, paso) && EnDialogoCelda(programa, indice, nombre, relee);
    };
}

namespace F1 = DatosApartadoF1;
namespace G2 = DatosApartadoG2;

/// The demonstration declaration with the declarant's entity of class 1 in the first row of page 207
/// and, in the first long capital-gains row of page 209, the declarant's element affected to an
/// activity, acquired on 10-10-1990 and transferred on 15-06-2000.
std::vector<unsigned char> conFilas()
{
    std::vector<unsigned char> b = BloqueDemostracion();
    unsigned char* entidad = b.data() + F1::Posicion.en(F1::fila(0));
    entidad[F1::Codigo] = 2;
    entidad[F1::Clase] = '1';
    unsigned char* fila = b.data() + G2::Posicion.en(G2::Grupo5);
    std::memset(fila, 0, G2::TamanoFila5);
    fila[G2::Fila5::Codigo] = 2;
    fila[G2::Fila5::Clase] = 1;
    const std::int32_t tipo = 1;
    std::memcpy(fila + G2::Fila5::TipoBien, &tipo, sizeof tipo);
    std::memcpy(fila + G2::Fila5::FechaAdquisicion, "10101990", 8);
    std::memcpy(fila + G2::Fila5::FechaTransmision, "15062000", 8);
    return b;
}

/// A yearly amortisation dialog (`numero`: 1837, years up to 1993; 1839, 1994 and 1995) opened from the
/// "..." of the total `detalle` ("1993 y anteriores", "1994  y 1995") in the affected acquisition-value
/// dialog (319) of page 209, and opened again in the same dialog 319, whose total and updated total
/// (`actualizado`) are then read into `totales`; dialog 319 is cancelled afterwards.
std::function<bool(const Paso&, const Paso&)> enAmortizaciones(ProgramaPrueba& programa, Cifras& totales, int numero,
                                                               int detalle, int actualizado)
{
    return [&programa, &totales, numero, detalle, actualizado](const Paso& paso, const Paso& relee) {
        int vistas = 0;
        const bool abierto = EnDialogoCelda(programa, 9, "IDD_VALADQUIA2", [&](CDialogoDeclarado& valor) {
            auto* total = dynamic_cast<CDetalleEdit*>(valor.GetDlgItem(detalle));
            ASSERT_NE(total, nullptr);
            for (const Paso* p : {&paso, &relee}) {
                // It comes up modal over this one: worked from the event loop it runs in.
                QTimer::singleShot(0, [&, p] {
                    auto* d = dynamic_cast<CDialogoDeclarado*>(QApplication::activeModalWidget());
                    if (!d || d == &valor || d->plantilla().id != numero)
                        return;
                    ++vistas;
                    (*p)(*d);
                    if (d->isVisible())
                        d->OnCancel();
                });
                if (QAbstractButton* puntos = M::botonPuntos(valor, total))
                    M::clic(puntos);
                else
                    total->AbreDetalle();
                QApplication::processEvents();
            }
            totales = cifras(valor, {detalle, actualizado});
        });
        return abierto && vistas == 2;
    };
}

}  // namespace

// Vocational training (316, variant 1, page 214): expenses raised from 1.000.000 to 2.000.000 over an
// average of 600.000 make the deduction 170.000 on leaving the box. The investment (89, variant 0),
// film production (1842), innovation (301) and research (1810, 1744, 302) dialogs of page 214 work
// their deductions out the same way; the yearly amortisations (1837 up to 1993, 1839 of 1994 and 1995,
// both from dialog 319 of page 209) their updated amount, which dialog 319 takes into its totals; the Canary Islands goods (233, page 211) the
// declarant's part of the quota; the imputation of other concepts (1831, page
// 207) runs its section's step.
TEST(BotonesEnX11Calculos, AFigureWorkedOutOnLeavingABoxIsWhatAceptarStores)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    ProgramaPrueba programa;
    GuardaDeclaraciones(programa.carpetaDatos(), {{"Calculos", 2, conFilas()}});
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Calculos")));
    MensajesVistos vistos(programa);
    Cifras totales;
    const std::vector<Calculo> calculos = {
        {"316 vocational training",
         enCelda(programa, 14, "IDD_FORMPROF*1"),
         [](CDialogoDeclarado& d) {
             M::escribeYSigue(d, 1909, "D");
             M::escribeYSigue(d, 1911, "1000000");
             M::escribeYSigue(d, 1913, "600000");
         },
         1911,
         "2000000",
         {1909, 1911, 1913, 1905},
         {{1905, "170000"}}},
        {"89 investment at 25%",
         enCelda(programa, 14, "IDD_INVPROTMED*0"),
         [](CDialogoDeclarado& d) { M::escribeYSigue(d, 1303, "D"); },
         1204,
         "1000000",
         {1303, 1204, 1217},
         {{1217, "250000"}}},
        {"1842 film production, variant 1",
         enCelda(programa, 14, "IDD_INVCINAUD*1"),
         [](CDialogoDeclarado& d) {
             M::escribeYSigue(d, 1303, "D");
             M::escribeYSigue(d, 1492, "100000");
             M::escribeYSigue(d, 1206, "300000");
         },
         1204,
         "1000000",
         {1303, 1204, 1492, 1206, 1217},
         {{1217, "205000"}}},
        {"301 technological innovation, variant 1",
         enCelda(programa, 14, "IDD_INNTEC*1"),
         [](CDialogoDeclarado& d) {
             M::escribeYSigue(d, 1557, "D");
             M::escribeYSigue(d, 1544, "1000000");
         },
         1546,
         "2000000",
         {1557, 1544, 1546, 1552},
         {{1552, "350000"}}},
        {"1810 research and development, variant 1",
         enCelda(programa, 14, "IDD_IPLUSD*1"),
         [](CDialogoDeclarado& d) {
             M::escribeYSigue(d, 1909, "D");
             M::escribeYSigue(d, 1913, "100000");
         },
         1911,
         "1000000",
         {1909, 1911, 1913, 1905},
         {{1905, "345000"}}},
        {"1744 research and development of 1999, variant 1",
         enCelda(programa, 14, "IDD_MODALIDADID*1"),
         [](CDialogoDeclarado& d) {
             M::escribeYSigue(d, 1909, "D");
             M::escribeYSigue(d, 1913, "100000");
         },
         1911,
         "1000000",
         {1909, 1911, 1913, 1905},
         {{1905, "345000"}}},
        {"302 research and development over the average, variant 1",
         enCelda(programa, 14, "IDD_IPLUSDPLUS*1"),
         [](CDialogoDeclarado& d) {
             M::escribeYSigue(d, 1909, "D");
             M::escribeYSigue(d, 1913, "600000");
             M::escribeYSigue(d, 1905, "200000");
         },
         1911,
         "1000000",
         {1909, 1911, 1913, 1905, 1915},
         {{1915, "400000"}}},
        {"233 tangible goods produced in the Canary Islands",
         enCelda(programa, 11, "IDD_BICOCA"),
         [](CDialogoDeclarado& d) { M::escribeYSigue(d, 1394, "D"); },
         1318,
         "1000000",
         {1394, 1318, 1319, 1320, 1321},
         {{1320, "170710"}}},
        {"1837 amortisations up to 1993",
         enAmortizaciones(programa, totales, 1837, 1982, 1983),
         [](CDialogoDeclarado&) {},
         2006,
         "100000",
         {2006, 2008},
         {{2008, nullptr}},
         [&totales](bool acepta) {
             // Dialog 319 took the yearly amount into its total, and then worked out its updated value.
             ASSERT_EQ(totales.size(), 2u);
             EXPECT_EQ(totales[1].second, acepta ? "125300" : "");
         }},
        {"1839 amortisations of 1994 and 1995",
         enAmortizaciones(programa, totales, 1839, 1991, 1986),
         [](CDialogoDeclarado&) {},
         1982,
         "100000",
         {1982, 1983, 1991, 1986},
         {{1983, nullptr}},
         [&totales](bool acepta) {
             // Dialog 319 took the amount of 1994 into its total of 1994 and 1995, and its updated value.
             ASSERT_EQ(totales.size(), 2u);
             EXPECT_EQ(totales[0].second, acepta ? "100000" : "");
             EXPECT_EQ(totales[1].second, acepta ? "114700" : "");
         }},
        {"1831 imputation of other concepts",
         enCelda(programa, 7, "IDD_IMPOTROC"),
         [](CDialogoDeclarado& d) { M::escribeYSigue(d, 1577, "50000"); },
         1556,
         "100000",
         {1556, 1568, 1577, 1586, 1569, 1570, 1571},
         {}},
    };
    for (const Calculo& c : calculos)
        recorre(programa, vistos, c);
    programa.servicios.respuestasCaja = {IDNO};
}

// In the family-unit view of a married couple's declaration the joint figures follow the individual
// ones as a box is left: the international fiscal transparency deduction (1833, page 212), the income
// obtained in Ceuta and Melilla (1790, page 212).
TEST(BotonesEnX11Calculos, AJointFigureWorkedOutOnLeavingABoxIsWhatAceptarStores)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    ProgramaPrueba programa;
    ASSERT_NO_FATAL_FAILURE(M::altaCasados(programa, "Calculos conjuntos"));
    MensajesVistos vistos(programa);
    const std::vector<Calculo> calculos = {
        {"1833 international fiscal transparency",
         enCelda(programa, 12, "IDD_TRANFISINT"),
         [](CDialogoDeclarado& d) { M::escribeYSigue(d, 1394, "D"); },
         1318,
         "300000",
         {1394, 1318, 1378},
         {{1378, "300000"}}},
        {"1790 income obtained in Ceuta and Melilla",
         enCelda(programa, 12, "IDD_CEUTAMEL"),
         [](CDialogoDeclarado& d) { M::escribeYSigue(d, 1303, "D"); },
         1301,
         "1000000",
         {1303, 1301, 1172, 1312, 1233, 1234, 1235, 1239, 1240},
         {{1312, "1000000"}}},
    };
    for (const Calculo& c : calculos)
        recorre(programa, vistos, c);
    programa.servicios.respuestasCaja = {IDNO};
}
