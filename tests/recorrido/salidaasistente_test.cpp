// How the family-data wizard is given up: Escape, the sheet's own cancel, and Cancelar, for a new
// declaration (no row, no declaration opened) and for the open one (nothing changed); a click on
// Cancelar checks the box it leaves. A new declaration given up leaves the sections bar to the next
// declaration opened.
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>
#include <tests/common/ventanaactiva.h>

#include <controls/choverbutton.h>
#include <core/ckodaldoc.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/crentaapp.h>
#include <views/cmainframe.h>
#include <views/comandos.h>
#include <wizards/cdatosfam.h>
#include <wizards/cdatosfam1.h>
#include <wizards/cdatosfamhijos.h>

#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using M = Mecanografo;

constexpr int kAnioDeclarante = 1077;

/// In the wizard in front: the birth year `anio` typed over the declarant's, then Escape in the box, or
/// clicks on the sheet's own Cancelar when `escape` is false, as long as the wizard stays (at most two).
/// The number of clicks it took, 1 for Escape; 0 when the wizard did not end. `avisos` gets the messages
/// shown on the way out, `enfocados` where the focus stood after each click that did not end it.
int tecleaYSale(CDatosFam& hoja, const char* anio, bool escape, std::vector<std::string>& avisos,
                std::vector<std::string>& enfocados)
{
    EXPECT_TRUE(ActivaVentana(hoja));
    QWidget* caja = hoja.paginaPersonales()->Control(kAnioDeclarante);
    M::clic(caja);
    M::seleccionaTexto();
    M::teclea(anio);
    if (escape) {
        avisos = RespondeMensajes([] { M::tecla(Qt::Key_Escape); });
        return hoja.codigoFin() == IDCANCEL ? 1 : 0;
    }
    for (int clics = 1; clics <= 2; ++clics) {
        for (const std::string& clave : RespondeMensajes([&hoja] { M::clic(hoja.BotonPropio(ID_ASISTENTE_CANCELAR)); }))
            avisos.push_back(clave);
        if (hoja.codigoFin() == IDCANCEL)
            return clics;
        enfocados.push_back(QApplication::focusWidget() == caja ? "year" : "elsewhere");
    }
    hoja.EndDialog(IDCANCEL);
    return 0;
}

struct Salida {
    const char* anio;
    bool escape;
    int clics;                        ///< clicks (or the one Escape) that end the wizard
    std::vector<std::string> avisos;  ///< messages shown on the way out
};

}  // namespace

TEST(SalidaAsistente, EscapeGivesTheWizardUpAsCancelarDoesAndACancelarClickChecksTheBoxLeft)
{
    // Escape leaves the box where it is: nothing is checked. A click on Cancelar leaves the box for the
    // button: a year the box refuses is said, the focus goes back to it (blanked) and a second click ends.
    for (const Salida& caso : {Salida{"1971", true, 1, {}}, Salida{"1880", true, 1, {}}, Salida{"1971", false, 1, {}},
                               Salida{"1880", false, 2, {"CVANO1"}}}) {
        SCOPED_TRACE(std::string(caso.anio) + (caso.escape ? ", Escape" : ", Cancelar"));
        const std::vector<std::string> enfoqueEsperado(static_cast<std::size_t>(caso.clics - 1), "year");
        {
            // A new declaration: Alta, the wizard, then out of it.
            ProgramaPrueba programa;
            int clics = -1;
            std::vector<std::string> avisos, enfocados;
            programa.CuandoModal<CDatosFam>(
                [&](CDatosFam& hoja) { clics = tecleaYSale(hoja, caso.anio, caso.escape, avisos, enfocados); });
            ASSERT_TRUE(programa.Arranca(M::alta("Renta abandonada", 767)));
            EXPECT_EQ(clics, caso.clics);
            EXPECT_EQ(enfocados, enfoqueEsperado);
            EXPECT_EQ(programa.app().DameDocumento(), nullptr) << "the declaration is not opened";
            EXPECT_EQ(programa.FilasDatosDec(), 0) << "its row is gone";
            EXPECT_TRUE(programa.servicios.cajas.empty()) << "the row went without a message box";
            EXPECT_EQ(avisos, caso.avisos);
        }
        {
            // The open declaration: the wizard run again, then out of it.
            ProgramaPrueba programa;
            ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "Renta abierta"));
            CKodalDoc* doc = programa.app().DameDocumento();
            const std::vector<unsigned char> antes(doc->Bloque(), doc->Bloque() + doc->TamanioBloque());
            const bool modificado = doc->IsModified();
            const std::size_t mensajes = programa.mensajes().size();
            int clics = -1;
            std::vector<std::string> avisos, enfocados;
            programa.CuandoModal<CDatosFam>(
                [&](CDatosFam& hoja) { clics = tecleaYSale(hoja, caso.anio, caso.escape, avisos, enfocados); });
            EXPECT_TRUE(programa.Ejecuta(ID_DATOS_FAMILIARES));
            EXPECT_EQ(clics, caso.clics);
            EXPECT_EQ(enfocados, enfoqueEsperado);
            ASSERT_EQ(programa.app().DameDocumento(), doc) << "the declaration stays open";
            EXPECT_TRUE(std::equal(antes.begin(), antes.end(), doc->Bloque())) << "nothing changed";
            EXPECT_EQ(doc->IsModified(), modificado);
            EXPECT_EQ(programa.FilasDatosDec(), 1);
            EXPECT_EQ(avisos, caso.avisos);
            EXPECT_EQ(programa.mensajes().size(), mensajes) << programa.mensajes().back();
            programa.servicios.respuestasCaja = {IDNO};
        }
    }
}

TEST(SalidaAsistente, ADescendantsDegreeRefusedKeepsTheWizardOpenAgainstACancelarClick)
{
    // Degree 20 of the first descendant, then a click on Cancelar: "100R158", the degree emptied, the
    // focus back in its cell and the wizard open; the next click gives the new declaration up.
    constexpr int kGradoFila1 = 467;
    ProgramaPrueba programa;
    std::vector<std::string> avisos, enfocados;
    bool terminado = false;
    programa.CuandoModal<CDatosFam>([&](CDatosFam& hoja) {
        EXPECT_TRUE(ActivaVentana(hoja));
        hoja.SetActivePage(2);
        QWidget* celda = hoja.paginaDescendientes()->Control(kGradoFila1);
        ASSERT_NE(celda, nullptr);
        M::clic(celda);
        M::teclea("20");
        for (int clic = 0; clic < 2 && hoja.codigoFin() == -1; ++clic) {
            for (const std::string& clave :
                 RespondeMensajes([&hoja] { M::clic(hoja.BotonPropio(ID_ASISTENTE_CANCELAR)); }))
                avisos.push_back(clave);
            if (hoja.codigoFin() == -1)
                enfocados.push_back(QApplication::focusWidget() == celda ? "degree" : "elsewhere");
        }
        terminado = hoja.codigoFin() == IDCANCEL;
        if (hoja.codigoFin() == -1)
            hoja.EndDialog(IDCANCEL);
    });
    ASSERT_TRUE(programa.Arranca(M::alta("Renta abandonada", 767)));
    EXPECT_EQ(avisos, std::vector<std::string>{"100R158"});
    EXPECT_EQ(enfocados, std::vector<std::string>{"degree"});
    EXPECT_TRUE(terminado);
    EXPECT_EQ(programa.FilasDatosDec(), 0);
}

// The first declaration open with its sections bar, then Nueva Declaración: Alta of a second one in
// the index, typed at the keyboard, and its wizard given up, with Escape or a click on Cancelar. The
// first one opened again shows the bar: after Escape as it was kept, after Cancelar docked.
TEST(SalidaAsistente, ANewDeclarationGivenUpLeavesTheSectionsBarToTheNextOneOpened)
{
    struct Caso {
        const char* estado;  // BarApartados in the settings
        bool escape;
        int despues;  // BarApartados once the second declaration is given up
    };
    for (const Caso& c : {Caso{"1", true, 1}, Caso{"2", true, 2}, Caso{"1", false, 1}, Caso{"2", false, 1}}) {
        SCOPED_TRACE(std::string("BarApartados=") + c.estado + (c.escape ? ", Escape" : ", Cancelar"));
        ProgramaPrueba programa(std::string("[Inicio]\nIntroduccion=FALSE\n[Aspecto]\nBarApartados=") + c.estado +
                                "\n");
        ASSERT_NO_FATAL_FAILURE(M::altaSoltero(programa, "BASE UNO"));
        CMainFrame* marco = programa.marco();
        ASSERT_TRUE(marco->BarraApartadosVisible());
        if (programa.app().DameDocumento()->IsModified()) {
            ASSERT_TRUE(programa.Ejecuta(ID_FILE_SAVE));
        }

        programa.CuandoModal<CDlgIndiceDeclaraciones>([](CDlgIndiceDeclaraciones& indice) {
            ASSERT_TRUE(ActivaVentana(indice));
            M::tecla(Qt::Key_E, Qt::AltModifier);  // the name box
            M::teclea("BASE DOS");
            M::tecla(Qt::Key_R, Qt::AltModifier);  // Renta
            M::tecla(Qt::Key_A, Qt::AltModifier);  // Alta
        });
        bool asistente = false;
        programa.CuandoModal<CDatosFam>([&](CDatosFam& hoja) {
            asistente = true;
            ASSERT_TRUE(ActivaVentana(hoja));
            if (c.escape)
                M::tecla(Qt::Key_Escape);
            else
                M::clic(hoja.BotonPropio(ID_ASISTENTE_CANCELAR));
            if (hoja.codigoFin() == -1) {
                ADD_FAILURE() << "the wizard stayed open";
                hoja.EndDialog(IDCANCEL);
            }
        });
        programa.Ejecuta(ID_FILE_NEW);
        ASSERT_TRUE(asistente) << "Alta did not reach the wizard";
        EXPECT_EQ(programa.app().DameDocumento(), nullptr);
        EXPECT_EQ(programa.FilasDatosDec(), 1) << "the row of the declaration given up is gone";
        EXPECT_EQ(programa.app().contexto().BarApartados, c.despues);

        programa.CuandoModal<CDlgIndiceDeclaraciones>(AbreEnIndice("BASE UNO"));
        programa.Ejecuta(ID_FILE_OPEN);
        ASSERT_NE(programa.app().DameDocumento(), nullptr);
        EXPECT_TRUE(marco->BarraApartadosVisible()) << "the next declaration opened shows the bar";
        EXPECT_TRUE(programa.Marcado(ID_APARTADOS));
        EXPECT_TRUE(programa.mensajes().empty()) << programa.mensajes().front();
        programa.servicios.respuestasCaja = {IDNO};
    }
}
