// A degree of disability typed on page 201 as a new user types it: the cells take whole percentages
// of three digits, so a decimal typed into one would join its digits into another figure; anything
// above 100 is refused with the checker's message and the editor stays on the cell. The person's own
// degree and, in a married couple's return, the spouse's.
#include "mecanografo.h"

#include <tests/app/programaprueba.h>

#include <platform/ui/constantes.h>
#include <shell/crentaapp.h>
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

const GradoTecleado kGrados[] = {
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

// Each degree of the table typed over what cell `campo` of page 201 shows, then Tab.
void tecleaGrados(Mecanografo& usuario, const char* campo)
{
    ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(201));
    usuario.mensajesNuevos();
    const int celda = usuario.indiceCelda(campo);
    ASSERT_GE(celda, 0);
    for (const auto& c : kGrados) {
        const std::string caso = std::string(campo) + ", " + c.caso;
        ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda(campo));
        M::seleccionaTexto();
        c.teclea();
        M::tecla(Qt::Key_Tab);

        const std::vector<std::string> esperados =
            *c.mensaje ? std::vector<std::string>{c.mensaje} : std::vector<std::string>{};
        EXPECT_EQ(usuario.mensajesNuevos(), esperados) << caso;
        EXPECT_EQ(usuario.valor(campo), c.valor) << caso;
        if (*c.mensaje)
            EXPECT_EQ(usuario.vista()->campoActual(), celda) << caso << ": the editor stays on the cell";
        else
            EXPECT_NE(usuario.vista()->campoActual(), celda) << caso << ": the editor moves on";
    }
}

}  // namespace

TEST(GradoMinusvalia, ThePersonsDegreeAbove100IsRefusedWithAMessageAndOneUpTo100IsKept)
{
    ProgramaPrueba programa;
    Mecanografo usuario(programa);
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Grado"));
    tecleaGrados(usuario, "ZMINUSD");
    programa.servicios.respuestasCaja = {IDNO};
}

TEST(GradoMinusvalia, TheSpousesDegreeAbove100IsRefusedToo)
{
    ProgramaPrueba programa;
    Mecanografo usuario(programa);
    ASSERT_NO_FATAL_FAILURE(M::altaCasados(programa, "Grado casados"));
    tecleaGrados(usuario, "ZMINUSC");
    programa.servicios.respuestasCaja = {IDNO};
}
