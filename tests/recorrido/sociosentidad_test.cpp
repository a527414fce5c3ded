// An entity of type 2 on page 207 with its partners given in their dialog: emptying its type asks
// whether the row goes. Cancelar brings the type back with its partners as they were, and nothing
// opens; Aceptar lets the row go, partners and all.
#include "mecanografo.h"

#include <tests/app/programaprueba.h>

#include <calc/bloquedatos100.h>
#include <core/ckodaldoc.h>
#include <dialogs/base/cdlgsociedadprofesional.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgmensaje.h>
#include <shell/crentaapp.h>

#include <QApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using M = Mecanografo;
namespace F1 = DatosApartadoF1;

// The partners' dialog's two marks: the activity and the imputation of the whole base.
constexpr int kActividad = 1352, kImputacion = 1262;

struct Respuesta {
    const char* nombre;
    int boton;  // the button of "100V170" clicked
    unsigned char tipo;
    unsigned char titular;
    unsigned char socios;  // bytes 13 and 15 and the declarant's mark
};

const Respuesta kRespuestas[] = {
    {"Cancelar", BOTON_CANCELAR, '2', 2, 1},
    {"Aceptar", BOTON_ACEPTAR, 0, 0, 0},
};

class SociosEntidad : public testing::TestWithParam<Respuesta> {
protected:
    const unsigned char* fila() { return programa.app().DameDocumento()->Bloque() + F1::Posicion.en(F1::fila(0)); }

    ProgramaPrueba programa;
    Mecanografo usuario{programa};
};

std::string nombre(const testing::TestParamInfo<Respuesta>& info) { return info.param.nombre; }

TEST_P(SociosEntidad, AnEmptiedTypeKeepsItsPartnersUntilTheRowGoes)
{
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Socios"));
    ASSERT_NO_FATAL_FAILURE(usuario.escribe(207, "F1TIT1", "d"));
    int abiertos = 0;
    programa.CuandoModal<CDlgSociedadProfesional>([&abiertos](CDlgSociedadProfesional& d) {
        ++abiertos;
        M::rellenaDialogo(d, {{kActividad, "x"}, {kImputacion, "x"}});
    });
    ASSERT_NO_FATAL_FAILURE(usuario.escribe(207, "F1TIP1", "2"));
    ASSERT_EQ(abiertos, 1) << "type 2 asks for the partners";
    ASSERT_EQ(fila()[F1::Clase], '2');
    ASSERT_EQ(fila()[13], 1);
    ASSERT_EQ(fila()[15], 1);
    ASSERT_EQ(fila()[F1::MarcaDeclarante], 1);

    // The type emptied with Delete, the question answered with a click.
    const Respuesta& r = GetParam();
    std::vector<std::string> preguntas;
    programa.CuandoModal<CDlgMensaje>([&preguntas, &r](CDlgMensaje& m) {
        preguntas.push_back(m.mensaje().clave);
        M::clic(m.GetDlgItem(r.boton));
    });
    // No dialog opens now: one that came up would fail the test.
    M::Atiende nadaMas([](QWidget&) { return false; });
    ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda("F1TIP1"));
    ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Delete));
    ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Tab));
    QApplication::processEvents();

    EXPECT_EQ(preguntas, std::vector<std::string>{"100V170"});
    EXPECT_EQ(fila()[F1::Clase], r.tipo);
    EXPECT_EQ(fila()[F1::Codigo], r.titular);
    EXPECT_EQ(fila()[13], r.socios);
    EXPECT_EQ(fila()[15], r.socios);
    EXPECT_EQ(fila()[F1::MarcaDeclarante], r.socios);
    EXPECT_EQ(fila()[F1::MarcaConyuge], 0);
    programa.servicios.respuestasCaja = {IDNO};
}

INSTANTIATE_TEST_SUITE_P(Respuestas, SociosEntidad, testing::ValuesIn(kRespuestas), nombre);

}  // namespace
