// A transfer row of pages 208 and 209 with its transfer value, typed from Alta on: a change of its
// activity mark, or of its element type on page 209, answered Cancelar at "100V174" puts the old
// mark or type back and keeps the value and its detail; a key that leaves the mark as it was asks
// nothing.
#include "mecanografo.h"

#include <tests/app/programaprueba.h>

#include <calc/bloquedatos100.h>
#include <calc/camposregistro.h>
#include <controls/choverbutton.h>
#include <core/ckodaldoc.h>
#include <dialogs/base/cdlgelementopatrimonial.h>
#include <pages/renta/ord009.h>
#include <platform/ui/cdialog.h>
#include <platform/ui/cgridctrl.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgmensaje.h>
#include <shell/crentaapp.h>

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace transmisioncancelada {

using M = Mecanografo;
namespace G2 = DatosApartadoG2;

// A transfer row of the page: its cells in the page design and where its first row lies.
struct Caso {
    int pagina;
    const char *titular, *descripcion, *marca, *adquisicion, *transmision, *valor;
    const char* fechaAdquisicion;
    std::size_t fila, clase, valorTransmision;
};

const Caso kCasos[] = {
    {208, "G2T0", "G2DE0", "G2A0", "G2FA0", "G2FT0", "G2VT0", "15032000", G2::Grupo1, G2::Fila1::Clase,
     G2::Fila1::ValorTransmision},
    {209, "G2LT0", "G2CDE0", "G2LA0", "G2LFA0", "G2LFT0", "G2LVT0", "15031994", G2::Grupo5, G2::Fila5::Clase,
     G2::Fila5::ValorTransmision},
};

std::string nombre(const testing::TestParamInfo<Caso>& info) { return "Page" + std::to_string(info.param.pagina); }

void asienta()
{
    for (int i = 0; i < 5; ++i)
        QTest::qWait(10);
}

std::int32_t tipo(const unsigned char* fila) { return leeInt(fila, G2::Fila5::TipoBien); }

// Clicks row `r` of the element-type choice and its OK.
void eligeElemento(CDlgElementoPatrimonial& d, int r)
{
    CGridCtrl* rejilla = d.rejilla();
    M::clic(rejilla->viewport(), rejilla->visualRect(rejilla->model()->index(r, 1)).center());
    M::clic(d.GetDlgItem(IDOK));
}

class TransmisionCancelada : public testing::TestWithParam<Caso> {
protected:
    // The next keyed message is answered with a click on its Cancelar button; its key is kept.
    void cancelaSiguiente()
    {
        programa.CuandoModal<CDlgMensaje>([this](CDlgMensaje& m) {
            cancelados.push_back(m.mensaje().clave);
            M::clic(m.GetDlgItem(BOTON_CANCELAR));
        });
    }

    const unsigned char* fila() { return programa.app().DameDocumento()->Bloque() + G2::Posicion.en(GetParam().fila); }

    ProgramaPrueba programa;
    Mecanografo usuario{programa};
    std::vector<std::string> cancelados;
};

TEST_P(TransmisionCancelada, CancelarAtTheQuestionKeepsTheRowAsItWas)
{
    const Caso& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, ("Cancelada " + std::to_string(c.pagina)).c_str()));
    // Page 209 asks the element type as the holder is given: the first of the list.
    if (c.pagina == 209)
        programa.CuandoModal<CDlgElementoPatrimonial>([](CDlgElementoPatrimonial& d) { eligeElemento(d, 0); });
    ASSERT_NO_FATAL_FAILURE(usuario.transmision(
        c.pagina, {c.titular, c.descripcion, c.adquisicion, c.transmision, c.valor}, c.fechaAdquisicion));
    ASSERT_EQ(usuario.valor(c.valor), "1.850.000");
    usuario.sinMensajes("the row typed");
    const std::int32_t tipoElegido = c.pagina == 209 ? tipo(fila()) : 0;
    if (c.pagina == 209) {
        ASSERT_EQ(tipoElegido, 1) << "the first element type";
    }
    ASSERT_EQ(fila()[c.clase], 0);
    const double detalle = leeDouble(fila(), c.valorTransmision);
    ASSERT_NE(detalle, 0) << "the transfer value's detail";

    // The mark ticked with the space bar asks; Cancelar takes the tick back.
    ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda(c.marca));
    cancelaSiguiente();
    M::teclea(" ");
    asienta();
    EXPECT_EQ(cancelados, std::vector<std::string>{"100V174"});
    EXPECT_EQ(fila()[c.clase], 0) << "the mark as it was";
    EXPECT_EQ(usuario.valor(c.marca).find_first_not_of(' '), std::string::npos) << "the box shows no tick";
    // "N" on the empty mark changes nothing and asks nothing; Tab leaves it.
    M::teclea("n");
    M::tecla(Qt::Key_Tab);
    asienta();
    EXPECT_EQ(usuario.mensajesNuevos(), std::vector<std::string>{});
    EXPECT_EQ(fila()[c.clase], 0);
    EXPECT_EQ(leeDouble(fila(), c.valorTransmision), detalle) << "the detail stays";
    EXPECT_EQ(usuario.valor(c.valor), "1.850.000");

    if (c.pagina == 209) {
        // Another element type, from the button beside the holder: Cancelar keeps the first one.
        auto* pagina = dynamic_cast<ORD009*>(usuario.vista());
        ASSERT_NE(pagina, nullptr);
        programa.CuandoModal<CDlgElementoPatrimonial>([](CDlgElementoPatrimonial& d) { eligeElemento(d, 1); });
        cancelados.clear();
        cancelaSiguiente();
        M::clic(pagina->botonElemento(0));
        asienta();
        EXPECT_EQ(cancelados, std::vector<std::string>{"100V174"});
        EXPECT_EQ(tipo(fila()), tipoElegido) << "the type as it was";
        EXPECT_EQ(leeDouble(fila(), c.valorTransmision), detalle) << "the detail stays";
        EXPECT_EQ(usuario.valor(c.valor), "1.850.000");
    }
    usuario.mensajesNuevos();
    programa.servicios.respuestasCaja = {IDNO};
}

INSTANTIATE_TEST_SUITE_P(Transmisiones, TransmisionCancelada, testing::ValuesIn(kCasos), nombre);

}  // namespace transmisioncancelada
