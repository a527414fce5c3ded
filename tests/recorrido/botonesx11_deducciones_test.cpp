// The buttons of the regional and Canary Islands deduction dialogs on an X display, with the user's own
// keys and clicks. Page 213 opens a community's cells only when a member of the household lives there:
// the declaration is made from Alta for a single declarant with one child living in Illes Balears, and
// moved to Castilla y León through Datos familiares, as a user moves house. Each dialog's box is left
// by Aceptar's Alt key, a click on Aceptar, Enter, Escape and a click on Cancelar; each message waits
// for the user and is answered by the test's own key, and no button stays drawn down. Where the dialog
// ends with OK, what it stored is read back by opening it again: nothing refused, every figure shown.
#include "caminox11.h"
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/dialogocelda.h>
#include <tests/app/programaprueba.h>
#include <tests/common/ventanaactiva.h>

#include <calc/bloquedatos100.h>
#include <core/ckodaldoc.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <platform/ui/cdialog.h>
#include <platform/ui/constantes.h>
#include <shell/crentaapp.h>
#include <views/comandos.h>
#include <wizards/casistente.h>
#include <wizards/cdatosfam.h>
#include <wizards/cdatosfam1.h>
#include <wizards/cdatosfamhijos.h>

#include <QApplication>
#include <QPoint>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using M = Mecanografo;
using Paso = std::function<void(CDialogoDeclarado&)>;
namespace DP = DatosPersonales;

// The family-data wizard's personal-data page: civil status single, children in the unit, the
// declarant's birth year, and the community lists of the unit, the declarant and the two children.
constexpr int kSoltero = 1383, kConHijos = 1647, kAnioDeclarante = 1077;
constexpr int kComunidadConjunta = 716;
constexpr int kComunidades[] = {kComunidadConjunta, 1305, 1458, 1512};  // unit, declarant, children

/// The family-data wizard of the next Alta of `programa` answered for a single declarant born in 1960
/// with one child of his own born in 1995, living in the community that the keys `comunidad` choose
/// in the unit's list.
void declaranteConHijo(ProgramaPrueba& programa, const char* comunidad)
{
    programa.CuandoModal<CAsistente>([&programa, comunidad](CAsistente& sheet) {
        auto& hoja = dynamic_cast<CDatosFam&>(sheet);
        ASSERT_TRUE(ActivaVentana(hoja));
        CDatosFam1* p = hoja.paginaPersonales();
        M::clic(p->Control(kSoltero));
        // On its round mark: the button takes a click on its mark or its text only.
        QWidget* si = p->Control(kConHijos);
        M::clic(si, QPoint(si->height() / 2, si->height() / 2));
        M::escribeEn(p->Control(kAnioDeclarante), "1960");
        M::escribeEn(p->Control(kComunidadConjunta), comunidad);  // copied to every member
        hoja.SetActivePage(PAGINA_DESCENDIENTES);
        QApplication::processEvents();
        CDatosFamHijos* hijos = hoja.paginaDescendientes();
        ASSERT_NE(hijos, nullptr);
        M::escribeEn(hijos->Celda(1, 0), "GARCIA LUIS");
        M::escribeEn(hijos->Celda(2, 0), "1995");
        M::escribeEn(hijos->Celda(4, 0), "d");  // the declarant's only
        M::aceptaAsistente(hoja, programa);
    });
}

/// Datos familiares of the open declaration: the unit, the declarant and the children moved to the
/// community that the keys `comunidad` choose in each list.
void mudanza(ProgramaPrueba& programa, const char* comunidad)
{
    bool visto = false;
    programa.CuandoModal<CAsistente>([&](CAsistente& sheet) {
        visto = true;
        auto& hoja = dynamic_cast<CDatosFam&>(sheet);
        ASSERT_TRUE(ActivaVentana(hoja));
        CDatosFam1* p = hoja.paginaPersonales();
        for (int lista : kComunidades)
            M::escribeEn(p->Control(lista), comunidad);
        M::aceptaAsistente(hoja, programa);
    });
    programa.Ejecuta(ID_DATOS_FAMILIARES);
    EXPECT_TRUE(visto);
}

/// The community code of household slot `s` (1 declarant ... 4 second child).
std::string comunidad(ProgramaPrueba& programa, int s)
{
    const unsigned char* b = programa.app().DameDocumento()->Bloque() + DP::Posicion.en(DP::comunidad(s));
    return std::string(reinterpret_cast<const char*>(b), 2);
}

/// The household flags of the open declaration.
std::vector<std::int32_t> sujetos(ProgramaPrueba& programa)
{
    const std::int32_t* s = programa.app().DameDocumento()->sujetosDeclaracion();
    return s ? std::vector<std::int32_t>(s, s + 5) : std::vector<std::int32_t>{};
}

/// A way out of a row's box and what it must leave.
struct Caso {
    Esperado primera;
    bool acepta;  ///< the dialog ends with OK in the end (after the correction, where one is needed)
};

/// A dialog of a page cell, a box of it typed over and left each way.
struct Fila {
    const char* nombre;
    int indice;           ///< the page (13 for 213)
    const char* dialogo;  ///< the dialog name of the cell
    int numero;           ///< the dialog it opens
    Paso prepara;         ///< the boxes typed before
    int caja;
    const char* tecleado;
    std::vector<Caso> casos;
    /// Aceptar clicked again while the dialog stays: the messages it shows; when any, the dialog stays
    /// and `corrige` types the box over, after which Aceptar clicked ends it.
    std::vector<std::string> otraVez;
    Paso corrige;
    std::vector<int> leidas;  ///< the figures read back
    Cifras guardadas;         ///< what must be stored where the dialog ends with OK
    /// What the box's rule works out as the box is left by a way that goes on to OK; a way that goes
    /// to Cancelar, or does not leave the box, leaves these figures as the dialog opened them.
    Cifras calculadas = {};
};

/// The figure of control `id` among `c` ("?" when it is not there).
std::string cifra(const Cifras& c, int id)
{
    const auto i = std::find_if(c.begin(), c.end(), [id](const auto& m) { return m.first == id; });
    return i == c.end() ? "?" : i->second;
}

/// Each way out of `f`'s box, from the dialog opened as its page opens it; the declaration put back
/// between ways.
void recorre(ProgramaPrueba& programa, MensajesVistos& vistos, const Fila& f)
{
    SCOPED_TRACE(f.nombre);
    ASSERT_NE(CeldaDialogo(programa, f.indice, f.dialogo), nullptr) << "the cell is open to typing";
    const std::vector<unsigned char> inicial = copiaBloque(programa);
    const std::vector<std::int32_t> hogar = sujetos(programa);
    Cifras antes;
    ASSERT_TRUE(EnDialogoCelda(programa, f.indice, f.dialogo, [&](CDialogoDeclarado& d) {
        ASSERT_EQ(d.plantilla().id, f.numero);
        antes = cifras(d, f.leidas);
    }));
    for (const Caso& c : f.casos) {
        const Esperado& e = c.primera;
        Tras t, segunda, tercera;
        Cifras dejadas, mostradas, guardadas;
        int fin = -1;
        ASSERT_TRUE(EnDialogoCelda(programa, f.indice, f.dialogo, [&](CDialogoDeclarado& d) {
            ASSERT_EQ(d.plantilla().id, f.numero);
            if (f.prepara)
                f.prepara(d);
            t = sale(d, f.caja, f.tecleado, e.via, IDOK, IDCANCEL, vistos);
            dejadas = cifras(d, f.leidas);
            if (d.isVisible()) {
                segunda = otraVez(d, Via::Clic, IDOK, IDCANCEL, vistos);
                if (d.isVisible() && f.corrige) {
                    f.corrige(d);
                    tercera = otraVez(d, Via::Clic, IDOK, IDCANCEL, vistos);
                }
            }
            mostradas = cifras(d, f.leidas);
            fin = d.codigoFin();
            if (d.isVisible())
                d.EndDialog(IDCANCEL);
        })) << nombreVia(e.via);
        const std::vector<std::int32_t> hogarTras = sujetos(programa);
        compruebaTras(t, e);
        nadaMas(vistos);
        ASSERT_TRUE(EnDialogoCelda(programa, f.indice, f.dialogo,
                                   [&](CDialogoDeclarado& d) { guardadas = cifras(d, f.leidas); }));
        const bool nada = copiaBloque(programa) == inicial;
        restauraBloque(programa, inicial);
        SCOPED_TRACE(nombreVia(e.via));
        EXPECT_EQ(hogarTras, hogar) << "the household is the declaration's own again";
        for (const auto& [id, texto] : f.calculadas)
            EXPECT_EQ(cifra(dejadas, id), c.acepta ? texto : cifra(antes, id))
                << "control " << id << " once the box was left";
        if (e.abierto) {
            EXPECT_EQ(claves(segunda), f.otraVez) << "Aceptar clicked again";
            EXPECT_TRUE(std::all_of(segunda.mensajes.begin(), segunda.mensajes.end(),
                                    [](const MensajesVistos::Visto& v) { return v.esperaba; }));
            EXPECT_EQ(segunda.abierto, !f.otraVez.empty());
            EXPECT_FALSE(segunda.abajo);
            EXPECT_EQ(claves(tercera), std::vector<std::string>{});
            EXPECT_FALSE(tercera.abajo);
        }
        if (c.acepta) {
            EXPECT_EQ(fin, IDOK);
            EXPECT_EQ(guardadas, mostradas) << "every figure shown is stored";
            for (const auto& [id, texto] : f.guardadas)
                EXPECT_EQ(cifra(guardadas, id), texto) << "control " << id << " stored";
        } else {
            EXPECT_NE(fin, IDOK);
            EXPECT_TRUE(nada) << "nothing stored";
            EXPECT_EQ(guardadas, antes);
        }
    }
}

}  // namespace

// Dialog 1797 (cell A04MIN of Illes Balears): a first child's count of 2 is refused on Aceptar
// ("WIN085", the focus back in the box), by its Alt key or a click; Enter moves on to the second
// child's box, and Aceptar clicked then is refused. The count typed over with 1, Aceptar stores it
// with the declarant's and the joint count. The declarant's box works the joint count out when it is
// left, except towards Cancelar. Escape and Cancelar store nothing. Dialog 277 (cell C08FN of
// Castilla y León, the household moved there): the spouse as holder of a single declarant is refused
// on Aceptar ("WINR011", the focus back in the holder box); Cancelar makes no check. Whatever way it
// ends, the household the dialog pretended while open is the declaration's own again.
TEST(BotonesEnX11Deducciones, TheRegionalDeductionDialogsRefuseWhatTheirChecksRefuse)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    constexpr int kDeclarante = 1938, kHijo1 = 1942, kHijo2 = 1945, kConjunta = 1947;
    constexpr int kSiNo = 1952, kHijosExceso = 1950, kTitular = 1951;
    const auto todas = [](const std::vector<std::string>& claves, const char* queda, Foco foco) {
        return std::vector<Caso>{{Esperado{Via::Mnemonico, claves, true, queda, foco}, true},
                                 {Esperado{Via::Clic, claves, true, queda, foco}, true},
                                 {Esperado{Via::Intro, {}, true, queda, Foco::Otro}, true},
                                 {Esperado{Via::Escape, {}, false}, false},
                                 {Esperado{Via::Cancelar, {}, false}, false}};
    };
    ProgramaPrueba programa;
    declaranteConHijo(programa, "i");  // ILLES BALEARS
    ASSERT_TRUE(programa.Arranca(M::alta("Deducciones autonomicas", 767)));
    ASSERT_NE(programa.app().DameDocumento(), nullptr) << "Alta opens the new declaration";
    ASSERT_EQ(comunidad(programa, 1), "04");
    EXPECT_EQ(CeldaDialogo(programa, 13, "IDD_FAMNUME"), nullptr) << "Castilla y León's cells are closed";
    {
        MensajesVistos vistos(programa);
        const std::vector<Fila> filas = {
            {"1797 a first child's count of 2",
             13,
             "IDD_MINUSAU1",
             1797,
             [](CDialogoDeclarado& d) { M::escribeYSigue(d, kDeclarante, "1"); },
             kHijo1,
             "2",
             todas({"WIN085"}, "2", Foco::Caja),
             {"WIN085"},
             [](CDialogoDeclarado& d) {
                 M::clic(d.GetDlgItem(kHijo1));
                 M::seleccionaTexto();
                 M::teclea("1");
             },
             {kDeclarante, kHijo1, kHijo2, kConjunta},
             {{kDeclarante, "1"}, {kHijo1, "1"}, {kHijo2, ""}, {kConjunta, "1"}}},
            {"1797 the declarant's count",
             13,
             "IDD_MINUSAU1",
             1797,
             {},
             kDeclarante,
             "2",
             {{Esperado{Via::Mnemonico, {}, false}, true},
              {Esperado{Via::Clic, {}, false}, true},
              {Esperado{Via::Intro, {}, true, "2", Foco::Otro}, true},
              {Esperado{Via::Escape, {}, false}, false},
              {Esperado{Via::Cancelar, {}, false}, false}},
             {},
             {},
             {kDeclarante, kConjunta},
             {{kDeclarante, "2"}, {kConjunta, "2"}},
             // Worked out as the box is left, not when the focus goes to Cancelar.
             {{kConjunta, "2"}}},
        };
        for (const Fila& f : filas)
            recorre(programa, vistos, f);
    }
    ASSERT_NO_FATAL_FAILURE(mudanza(programa, "cccc"));  // CASTILLA Y LEÓN
    ASSERT_EQ(comunidad(programa, 1), "08");
    EXPECT_EQ(CeldaDialogo(programa, 13, "IDD_MINUSAU1"), nullptr) << "Illes Balears' cells are closed";
    {
        MensajesVistos vistos(programa);
        recorre(programa, vistos,
                {"277 the spouse as holder of a single declarant",
                 13,
                 "IDD_FAMNUME",
                 277,
                 [](CDialogoDeclarado& d) {
                     M::escribeYSigue(d, kSiNo, "S");
                     M::escribeYSigue(d, kHijosExceso, "2");
                 },
                 kTitular,
                 "C",
                 todas({"WINR011"}, "C\xC3\x93NYUGE", Foco::Caja),
                 {"WINR011"},
                 [](CDialogoDeclarado& d) {
                     M::clic(d.GetDlgItem(kTitular));
                     M::teclea("D");
                 },
                 {kSiNo, kHijosExceso, kTitular},
                 {{kSiNo, "SI"}, {kHijosExceso, "2"}, {kTitular, "DECLARANTE"}}});
    }
    programa.servicios.respuestasCaja = {IDNO};
}

// Dialog 236 (cell DEDRES of page 211), in the demonstration declaration: no box of it refuses
// anything; the allowance typed in the declarant's row works out, as the box is left, the declarant's
// average rate, deduction and limit. Aceptar by its Alt key or a click, and Aceptar clicked after
// Enter moved on, store the row and every figure shown; Escape and Cancelar store nothing.
TEST(BotonesEnX11Deducciones, TheCanaryReserveDialogStoresTheFiguresItWorksOut)
{
    if (const std::string motivo = sinX11(); !motivo.empty())
        GTEST_SKIP() << motivo;
    constexpr int kTitular = 1167, kDotacion = 1370, kRendimientos = 1376;
    constexpr int kTipo = 2149, kDeduccion = 2152, kLimite = 2155;
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Reserva");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Reserva")));
    MensajesVistos vistos(programa);
    recorre(programa, vistos,
            {"236 the allowance of the declarant's row",
             11,
             "IDD_RESINVCAN4",
             236,
             [](CDialogoDeclarado& d) {
                 M::escribeYSigue(d, kTitular, "D");
                 M::escribeYSigue(d, kRendimientos, "2000000");
             },
             kDotacion,
             "1000000",
             {{Esperado{Via::Mnemonico, {}, false}, true},
              {Esperado{Via::Clic, {}, false}, true},
              {Esperado{Via::Intro, {}, true, "1.000.000", Foco::Otro}, true},
              {Esperado{Via::Escape, {}, false}, false},
              {Esperado{Via::Cancelar, {}, false}, false}},
             {},
             {},
             {kTitular, kDotacion, kRendimientos, 2148, kTipo, 2150, 2157, 2151, kDeduccion, 2153, 2158, 2154, kLimite,
              2156},
             {{kTitular, "DECLARANTE"},
              {kDotacion, "1000000"},
              {kRendimientos, "2000000"},
              {kTipo, "22,05"},
              {kDeduccion, "220500"},
              {kLimite, "273137"}},
             {{kTipo, "22,05"}, {kDeduccion, "220500"}, {kLimite, "273137"}}});
    programa.servicios.respuestasCaja = {IDNO};
}
