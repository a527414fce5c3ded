// A cell of page 202 opens the imputed-income dialog through the program: OK stores the row and
// the page recalculates, Cancel leaves the declaration as it was.
#include "declaracionesguardadas.h"
#include "programaprueba.h"

#include <dialogs/especiales/cdlgrentasimputadas.h>

#include <calc/bloquedatos100.h>
#include <controls/cdetalleedit.h>
#include <core/ckodaldoc.h>
#include <core/esquemadatred.h>
#include <pages/paginarenta.h>
#include <platform/base/campos.h>
#include <platform/db/basedatos.h>
#include <platform/ui/cgridctrl.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/crentaapp.h>
#include <tools/liquida/descripcionbloque.h>
#include <views/cmainframe.h>
#include <views/controldescriptor.h>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

namespace {

namespace C = DatosApartadoC;

/// The detail edit of the imputed-income cell of page 202, the page shown.
CDetalleEdit* celdaRentasImputadas(ProgramaPrueba& programa)
{
    // Field 33 is tried first, then 34. Each is made the current field and pending events are run
    // before the editor is read, so the editor examined belongs to the field just reached. Null
    // comes back when neither editor is a detail cell for IDD_IMPURENTAS.
    CKodalDoc* doc = programa.app().DameDocumento();
    for (int campo : {33, 34}) {
        programa.marco()->OnIrAPaginaCampo(2, campo);
        QApplication::processEvents();
        auto* vista = dynamic_cast<CPaginaRenta*>(doc->vistaActual());
        auto* celda = vista ? dynamic_cast<CDetalleEdit*>(vista->editor()) : nullptr;
        if (celda && celda->descriptor() && std::string(celda->descriptor()->NombreVent) == "IDD_IMPURENTAS")
            return celda;
    }
    return nullptr;
}

double renta(const CKodalDoc* doc, std::size_t campo)
{
    double v;
    // The block is plain bytes, so the double is copied out instead of read through a cast
    // pointer, which could be misaligned.
    std::memcpy(&v, doc->Bloque() + C::Posicion.en(campo), sizeof v);
    return v;
}

}  // namespace

TEST(CeldasEspeciales, TheImputedIncomeCellOpensItsDialogThroughTheProgram)
{
    // Each pass builds its own program and saved declaration, so what OK stores cannot reach the
    // Cancel pass.
    for (const bool acepta : {false, true}) {
        SCOPED_TRACE(acepta ? "OK" : "Cancel");
        ProgramaPrueba programa;
        GuardaDemostracion(programa.carpetaDatos(), "Renta inmuebles");
        ASSERT_TRUE(programa.Arranca([](CDlgIndiceDeclaraciones& indice) {
            for (int r = 1; r < indice.grid()->GetRowCount(); ++r)
                if (campos::recorta(indice.grid()->GetItemText(r, 1)) == "Renta inmuebles")
                    indice.OnDobleClic(r);
        }));
        CKodalDoc* doc = programa.app().DameDocumento();
        ASSERT_NE(doc, nullptr);
        CDetalleEdit* celda = celdaRentasImputadas(programa);
        ASSERT_NE(celda, nullptr);
        // Taken after the move to the cell, so a change made by the navigation itself is not
        // blamed on the dialog.
        const std::vector<unsigned char> antes(doc->Bloque(), doc->Bloque() + doc->TamanioBloque());
        const bool modificado = doc->IsModified();

        bool abierto = false;
        // Queued before AbreDetalle, which does not return while the modal dialog is up; the timer
        // fires inside the dialog's own event loop. Another modal widget leaves abierto false.
        QTimer::singleShot(0, [&] {
            auto* d = dynamic_cast<CDlgRentasImputadas*>(QApplication::activeModalWidget());
            if (!d)
                return;
            abierto = true;
            // Rows are 48 bytes apart and a zero first byte marks a free one. With rows 0 and 1
            // taken, libre is 2 and its row starts at byte 96. The search stops at 5, the last
            // row.
            int libre = 0;
            while (libre < 5 && d->Byte(libre * 48) != 0)
                ++libre;
            d->PonByte(libre * 48, 2);
            d->PonDoble(libre * 48 + 8, 1000000);
            // Zero days go in, yet 366 are expected after OK, so that figure has to come from the
            // dialog.
            d->PonDoble(libre * 48 + 16, 0);
            d->MuestraValores();
            d->HabilitaFilas();
            // Qt gives keyboard focus only inside the active window, so without this the two
            // setFocus calls would not produce a real focus change.
            QApplication::setActiveWindow(d);
            QWidget* valor = d->GetDlgItem(d->DameIdControl(1, libre));
            valor->setFocus();
            // Moving on to the next control makes the first one lose focus, as when a user tabs
            // out of it.
            d->GetDlgItem(d->DameIdControl(2, libre))->setFocus();
            QApplication::processEvents();
            if (acepta)
                d->OnOK();
            else
                d->OnCancel();
        });
        celda->AbreDetalle();
        QApplication::processEvents();
        ASSERT_TRUE(abierto) << "the cell's dialog is the imputed-income dialog";

        if (acepta) {
            // The row may be in any of the six places, but one row must meet all three conditions:
            // 2 at +0, 366 at +16 and 20,000 at +40, which is 2% of 1,000,000.
            bool fila = false;
            for (int r = 0; r < 6; ++r)
                fila =
                    fila || (doc->Bloque()[C::Posicion.en(C::Filas + 48 * r)] == 2 &&
                             renta(doc, C::Filas + 48 * r + 40) == 20000 && renta(doc, C::Filas + 48 * r + 16) == 366);
            std::string filas;
            for (int r = 0; r < 6; ++r)
                filas += std::to_string(doc->Bloque()[C::Posicion.en(C::Filas + 48 * r)]) + ":" +
                         std::to_string(renta(doc, C::Filas + 48 * r + 8)) + "/" +
                         std::to_string(renta(doc, C::Filas + 48 * r + 16)) + "/" +
                         std::to_string(renta(doc, C::Filas + 48 * r + 40)) + " ";
            EXPECT_TRUE(fila) << "the declarant's row with 366 days and 20,000: " << filas;
            EXPECT_TRUE(doc->IsModified());
        } else {
            EXPECT_EQ(std::memcmp(antes.data(), doc->Bloque(), antes.size()), 0);
            // Compared with the state before the dialog, not with false, since only the dialog's
            // effect matters here.
            EXPECT_EQ(doc->IsModified(), modificado);
        }
        programa.servicios.respuestasCaja = {IDNO};
    }
}
