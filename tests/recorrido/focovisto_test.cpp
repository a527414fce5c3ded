// The focus moved with the keys is always seen: the button Enter or Down reaches in a form-cell
// dialog draws its focus, whichever dialog it is.
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>

#include <platform/ui/cdialog.h>
#include <platform/ui/constantes.h>
#include <views/comandos.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using M = Mecanografo;

}  // namespace

// Each row opens a dialog of the demonstration declaration, presses its keys and names the button
// the focus must rest on, drawn focused.
TEST(FocoVisto, TheButtonTheKeysReachDrawsTheFocus)
{
    using EnDialogo = std::function<void(QWidget&)>;
    const struct {
        const char* nombre;
        int dialogo;
        std::function<void(ProgramaPrueba&, Mecanografo&, const EnDialogo&)> abre;
        std::vector<int> teclas;
        int foco;
    } casos[] = {
        {"Ir a p\xC3\xA1gina, Down from the page box",
         194,
         [](ProgramaPrueba& p, Mecanografo&, const EnDialogo& en) {
             M::Atiende atiende([&en](QWidget& w) {
                 en(w);
                 return true;
             });
             p.Ejecuta(ID_DIALOGO_IR_A_PAGINA);
         },
         {Qt::Key_Down},
         1701},
        {"the results summary, Down",
         191,
         [](ProgramaPrueba& p, Mecanografo&, const EnDialogo& en) {
             M::Atiende atiende([&en](QWidget& w) {
                 en(w);
                 return true;
             });
             p.Ejecuta(ID_RESUMEN_RESULTADOS);
         },
         {Qt::Key_Down},
         IDOK},
        // The pension-plan contributions of page 210, the row held by the declarant: Enter in its
        // last box.
        {"a form-cell dialog, Enter in its last box",
         181,
         [](ProgramaPrueba&, Mecanografo& u, const EnDialogo& en) {
             ASSERT_NO_FATAL_FAILURE(u.vaAPagina(210));
             ASSERT_NO_FATAL_FAILURE(u.rellena(210, {{"TITPP1", "d"}}));
             u.abreDialogo(210, "TOTPP1", en);
         },
         {Qt::Key_Return, Qt::Key_Return, Qt::Key_Return},
         IDOK},
    };
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("DEMOSTRACION")));
    Mecanografo usuario(programa);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        bool abierto = false;
        c.abre(programa, usuario, [&](QWidget& w) {
            auto* d = dynamic_cast<CDialog*>(&w);
            ASSERT_NE(d, nullptr);
            abierto = d->plantilla().id == c.dialogo;
            for (int tecla : c.teclas)
                M::tecla(tecla);
            EXPECT_EQ(M::idFoco(), c.foco);
            EXPECT_TRUE(M::focoVisto()) << "the focus on " << M::idFoco() << " is not drawn";
            d->EndDialog(IDCANCEL);
        });
        EXPECT_TRUE(abierto);
    }
    programa.servicios.respuestasCaja = {IDNO};
}
