// A click on a dialog's button that takes the focus from a box refusing its value is lost: the box's
// message, the focus back in the box, the dialog open and the button not left pressed. The business
// activity's information dialog, opened from page 205 by its holder, with the data OK asks for
// already typed, so that nothing else would keep it open.
#include "mecanografo.h"

#include <tests/app/programaprueba.h>

#include <calc/bloquedatos100.h>
#include <calc/camposregistro.h>
#include <core/ckodaldoc.h>
#include <dialogs/actividades/cdlginfoactividad221.h>
#include <dialogs/actividades/cdlgselactividad.h>
#include <platform/ui/constantes.h>
#include <shell/crentaapp.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using M = Mecanografo;
namespace E4 = DatosApartadoE4;
namespace IA = InfoActividad;

/// What a press and release on Aceptar left behind.
struct TrasClic {
    bool pulsadoEntre = false;  ///< Aceptar drawn pressed between the press and the release
    bool pulsadoDespues = false;
    bool abierto = false;
    bool focoEnCaja = false;
    std::string texto;  ///< what the box shows
};

}  // namespace

TEST(SalidaRehusada, AClickOnAceptarThatTheBoxBeingLeftRefusesIsLost)
{
    using namespace infoactividad;
    const struct {
        const char* nombre;
        int campo;
        const char* tecleado;
        const char* clave;
        const char* queda;  ///< what the box shows after its check
        std::size_t dato;
    } casos[] = {
        {"a starting year that is neither 1999 nor 2000, kept", ANIO, "1998", "CVANO1", "1998", IA::AnioInicio},
        {"more than 180 days of season, emptied", DIAS, "181", "100M002", "", IA::Dias},
    };
    ProgramaPrueba programa;
    Mecanografo usuario(programa);
    ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Rehusada"));
    programa.CuandoModal<CDlgSelActividad>([](CDlgSelActividad&) { M::tecla(Qt::Key_Return); });
    ASSERT_NO_FATAL_FAILURE(usuario.escribe(205, "E4EPI1", "641"));
    const unsigned char* info =
        programa.app().DameDocumento()->Bloque() + E4::Posicion.en(E4::fila(0)) + E4::Informacion;

    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        TrasClic tras;
        int fin = 0;
        std::vector<std::string> claves;
        programa.CuandoModal<CDlgInfoActividad221>([&](CDlgInfoActividad221& d) {
            M::escribeEn(d.GetDlgItem(LOCAL_UNICO), "n");
            M::escribeEn(d.GetDlgItem(MUNICIPIO), "2");
            QWidget* caja = d.GetDlgItem(c.campo);
            M::clic(caja);
            M::teclea(c.tecleado);
            auto* aceptar = d.item<QAbstractButton>(IDOK);
            ASSERT_NE(aceptar, nullptr);

            claves = RespondeMensajes([&] {
                QTest::mousePress(aceptar, Qt::LeftButton, Qt::NoModifier, aceptar->rect().center());
                tras.pulsadoEntre = aceptar->isDown();
                QTest::mouseRelease(aceptar, Qt::LeftButton, Qt::NoModifier, aceptar->rect().center());
                QApplication::processEvents();
            });

            tras.pulsadoDespues = aceptar->isDown();
            tras.abierto = d.isVisible();
            tras.focoEnCaja = QApplication::focusWidget() == caja;
            tras.texto = d.TextoCampo(c.campo);
            fin = d.codigoFin();
            if (d.isVisible())
                RespondeMensajes([&d] { d.EndDialog(IDCANCEL); });
        });
        ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(205));
        ASSERT_NO_FATAL_FAILURE(usuario.pulsaCelda("E4TIT1"));
        M::teclea("d");
        M::tecla(Qt::Key_Tab);

        usuario.mensajesNuevos();

        EXPECT_EQ(claves, std::vector<std::string>{c.clave}) << "the box's message, once";
        EXPECT_TRUE(tras.abierto) << "Aceptar did not run";
        EXPECT_EQ(fin, -1);
        EXPECT_TRUE(tras.focoEnCaja) << "the focus is back in the box";
        EXPECT_EQ(tras.texto, c.queda);
        EXPECT_FALSE(tras.pulsadoEntre) << "the press went no further";
        EXPECT_FALSE(tras.pulsadoDespues) << "Aceptar is not left drawn pressed";
        EXPECT_EQ(leeDouble(info, c.dato), 0) << "nothing refused is stored";
    }
    programa.servicios.respuestasCaja = {IDNO};
}
