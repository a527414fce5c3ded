// How the family-data wizard ends from the keyboard: Escape gives it up as Cancelar does, for a new
// declaration (no row, no declaration opened) and for the open one (nothing changed).
#include "mecanografo.h"

#include <tests/app/programaprueba.h>
#include <tests/common/ventanaactiva.h>

#include <controls/choverbutton.h>
#include <core/ckodaldoc.h>
#include <platform/ui/constantes.h>
#include <shell/crentaapp.h>
#include <views/comandos.h>
#include <wizards/cdatosfam.h>
#include <wizards/cdatosfam1.h>

#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using M = Mecanografo;

constexpr int kAnioDeclarante = 1077;

/// In the wizard in front: the birth year `anio` typed over the declarant's, then `tecla` (Escape) in the
/// box, or a click on the sheet's own Cancelar when `tecla` is 0. True when the wizard ended.
bool tecleaYSale(CDatosFam& hoja, const char* anio, int tecla)
{
    EXPECT_TRUE(ActivaVentana(hoja));
    M::clic(hoja.paginaPersonales()->Control(kAnioDeclarante));
    M::tecla(Qt::Key_Home);
    M::tecla(Qt::Key_End, Qt::ShiftModifier);
    M::teclea(anio);
    if (tecla)
        M::tecla(tecla);
    else
        M::clic(hoja.BotonPropio(ID_ASISTENTE_CANCELAR));
    const bool fin = hoja.codigoFin() == IDCANCEL;
    if (hoja.codigoFin() == -1)
        hoja.EndDialog(IDCANCEL);
    return fin;
}

}  // namespace

TEST(SalidaAsistente, EscapeGivesTheWizardUpAsCancelarDoes)
{
    // A year the box refuses is given up as well, without a word.
    for (const auto& [anio, tecla] :
         {std::pair{"1971", int(Qt::Key_Escape)}, std::pair{"1880", int(Qt::Key_Escape)}, std::pair{"1880", 0}}) {
        SCOPED_TRACE(std::string(anio) + (tecla ? ", Escape" : ", Cancelar"));
        {
            // A new declaration: Alta, the wizard, then out of it.
            ProgramaPrueba programa;
            bool cancelado = false;
            programa.CuandoModal<CDatosFam>([&](CDatosFam& hoja) { cancelado = tecleaYSale(hoja, anio, tecla); });
            ASSERT_TRUE(programa.Arranca(M::alta("Renta abandonada", 767)));
            EXPECT_TRUE(cancelado);
            EXPECT_EQ(programa.app().DameDocumento(), nullptr) << "the declaration is not opened";
            EXPECT_EQ(programa.FilasDatosDec(), 0) << "its row is gone";
            EXPECT_TRUE(programa.servicios.cajas.empty()) << "the row went without a message";
            EXPECT_TRUE(programa.mensajes().empty()) << programa.mensajes().front();
        }
        {
            // The open declaration: the wizard run again, then out of it.
            ProgramaPrueba programa;
            ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Renta abierta"));
            CKodalDoc* doc = programa.app().DameDocumento();
            const std::vector<unsigned char> antes(doc->Bloque(), doc->Bloque() + doc->TamanioBloque());
            const bool modificado = doc->IsModified();
            const std::size_t mensajes = programa.mensajes().size();
            bool cancelado = false;
            programa.CuandoModal<CDatosFam>([&](CDatosFam& hoja) { cancelado = tecleaYSale(hoja, anio, tecla); });
            EXPECT_TRUE(programa.Ejecuta(ID_DATOS_FAMILIARES));
            EXPECT_TRUE(cancelado);
            ASSERT_EQ(programa.app().DameDocumento(), doc) << "the declaration stays open";
            EXPECT_TRUE(std::equal(antes.begin(), antes.end(), doc->Bloque())) << "nothing changed";
            EXPECT_EQ(doc->IsModified(), modificado);
            EXPECT_EQ(programa.FilasDatosDec(), 1);
            EXPECT_EQ(programa.mensajes().size(), mensajes) << programa.mensajes().back();
            programa.servicios.respuestasCaja = {IDNO};
        }
    }
}
