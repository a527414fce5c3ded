// The detail cells of the pages open their dialogs in the running program: on the demonstration
// declaration, the work-income cell of page 202 opens the payers' dialog; OK stores what was typed
// and the page and its calculated boxes follow, Cancel changes nothing.
#include "declaracionesguardadas.h"
#include "programaprueba.h"

#include <calc/bloquedatos100.h>
#include <controls/cdetalleedit.h>
#include <core/ckodaldoc.h>
#include <core/esquemadatred.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <dialogs/base/ladodetalleregistro.h>
#include <pages/paginarenta.h>
#include <platform/base/campos.h>
#include <platform/db/basedatos.h>
#include <platform/ui/cgridctrl.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/crentaapp.h>
#include <tools/liquida/descripcionbloque.h>
#include <views/cmainframe.h>
#include <views/controldescriptor.h>

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

std::string texto(CPaginaRenta* vista, int campo)
{
    ControlDescriptor* d = vista->Campo(campo);
    if (!d)
        return "<sin campo>";
    d->ReadValue();
    return d->texto;
}

/// Opens the demonstration declaration on page 202 with the editor on its field 3 (money pay).
CPaginaRenta* abrePagina202(ProgramaPrueba& programa)
{
    GuardaDemostracion(programa.carpetaDatos(), "Renta demostracion");
    const bool arrancado = programa.Arranca([](CDlgIndiceDeclaraciones& indice) {
        for (int r = 1; r < indice.grid()->GetRowCount(); ++r)
            if (campos::recorta(indice.grid()->GetItemText(r, 1)) == "Renta demostracion") {
                indice.OnDobleClic(r);
                return;
            }
    });
    if (!arrancado)
        return nullptr;
    programa.marco()->OnIrAPaginaCampo(2, 3);
    CKodalDoc* doc = programa.app().DameDocumento();
    return doc ? dynamic_cast<CPaginaRenta*>(doc->vistaActual()) : nullptr;
}

/// Presses the cell's "..." button; `enDialogo` acts on the dialog that comes up.
void abreDetalle(CPaginaRenta* vista, std::function<void(CDialogoDeclarado&)> enDialogo, bool& visto)
{
    auto* detalle = dynamic_cast<CDetalleEdit*>(vista->editor());
    ASSERT_NE(detalle, nullptr) << "field 3 is a detail cell";
    auto* lado = dynamic_cast<LadoDetalleRegistro*>(detalle->ladoDialogo());
    ASSERT_NE(lado, nullptr);
    ASSERT_NE(lado->boton(), nullptr);
    QTimer::singleShot(0, [enDialogo, &visto] {
        auto* d = dynamic_cast<CDialogoDeclarado*>(QApplication::activeModalWidget());
        visto = d != nullptr;
        if (d)
            enDialogo(*d);
    });
    lado->boton()->click();
    QApplication::processEvents();
}

}  // namespace

TEST(CeldasPrograma, TheWorkIncomeCellOpensItsDialogAndOkRecalculatesThePage)
{
    ProgramaPrueba programa;
    CPaginaRenta* vista = abrePagina202(programa);
    ASSERT_NE(vista, nullptr);
    ASSERT_EQ(vista->DameNumeroPagina(), 202);
    ASSERT_EQ(texto(vista, 3), "3.000.000");
    ASSERT_EQ(texto(vista, 15), "2.810.000");
    const std::string netoReducido = texto(vista, 17);
    CKodalDoc* doc = programa.app().DameDocumento();

    // Cancel: nothing changes.
    bool visto = false;
    abreDetalle(
        vista,
        [](CDialogoDeclarado& d) {
            d.Edicion(463)->PonTexto("9000000");
            d.OnCancel();
        },
        visto);
    EXPECT_TRUE(visto) << "the payers' dialog came up";
    EXPECT_EQ(texto(vista, 3), "3.000.000");
    EXPECT_FALSE(doc->IsModified());

    // OK: the money pay of the first payer becomes 4,000,000.
    visto = false;
    abreDetalle(
        vista,
        [](CDialogoDeclarado& d) {
            EXPECT_EQ(d.windowTitle().toStdString(), "(A)   RENDIMIENTOS DEL TRABAJO");
            d.Edicion(463)->PonTexto("4000000");
            d.OnOK();
        },
        visto);
    EXPECT_TRUE(visto);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(texto(vista, 3), "4.000.000");
    EXPECT_EQ(texto(vista, 14), "190.000");
    EXPECT_EQ(texto(vista, 15), "3.810.000");
    EXPECT_NE(texto(vista, 17), netoReducido);
    EXPECT_EQ(programa.mensajes(), std::vector<std::string>{}) << "no refusal on the way";

    programa.servicios.respuestasCaja = {IDNO};
}
