// A degree of disability typed on page 201 as a new user types it: the cell takes whole percentages
// of three digits, so a decimal typed into it would join its digits into another figure; anything
// above 100 is refused with the checker's message and the editor stays on the cell.
#include "mecanografo.h"

#include <tests/app/programaprueba.h>

#include <platform/ui/constantes.h>
#include <views/ckodalview.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using M = Mecanografo;

struct GradoTecleado {
    const char* caso;
    std::function<void()> teclea;  // what is typed into the cell, before Tab
    const char* mensaje;           // the message shown ("" none)
    const char* valor;             // what the cell then shows
};

int indiceDe(Mecanografo& usuario, const char* campo)
{
    CKodalView* v = usuario.vista();
    for (int i = 0; v && i < v->DameNumControles(); ++i)
        if (v->DameControl(i) == usuario.celda(campo))
            return i;
    return -1;
}

}  // namespace

TEST(GradoMinusvalia, ADegreeAbove100IsRefusedWithAMessageAndOneUpTo100IsKept)
{
    ProgramaPrueba programa;
    Mecanografo usuario(programa);
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Grado"));
    ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(201));
    usuario.mensajesNuevos();

    const GradoTecleado casos[] = {
        {"a decimal comma: 125", [] { M::teclea("12,5"); }, "100R164", ""},
        {"thousands points: 120", [] { M::teclea("1.200.000"); }, "100R164", ""},
        {"the keypad's decimal key: 335",
         [] {
             M::teclea("33");
             M::tecla(Qt::Key_Period, Qt::KeypadModifier);
             M::teclea("5");
         },
         "100R164", ""},
        {"a whole degree", [] { M::teclea("33"); }, "", "33"},
        {"the whole 100", [] { M::teclea("100"); }, "", "100"},
    };
    for (const auto& c : casos) {
        ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda("ZMINUSD"));
        M::tecla(Qt::Key_Home);
        M::tecla(Qt::Key_End, Qt::ShiftModifier);
        c.teclea();
        M::tecla(Qt::Key_Tab);

        const std::vector<std::string> esperados =
            *c.mensaje ? std::vector<std::string>{c.mensaje} : std::vector<std::string>{};
        EXPECT_EQ(usuario.mensajesNuevos(), esperados) << c.caso;
        EXPECT_EQ(usuario.valor("ZMINUSD"), c.valor) << c.caso;
        const int celda = indiceDe(usuario, *c.mensaje ? "ZMINUSD" : "ZTELED");
        EXPECT_EQ(usuario.vista()->campoActual(), celda) << c.caso << ": where the editor stands";
    }
    programa.servicios.respuestasCaja = {IDNO};
}
