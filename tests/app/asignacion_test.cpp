// The tax-assignment question in the running program: printing an income-tax declaration with
// neither assignment box marked asks it, and the answer is stored in the declaration.
#include "programaprueba.h"

#include <dialogs/base/cdlgasignacionsinmarcar.h>

#include <calc/bloquedatos100.h>
#include <core/ckodaldoc.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgavisoserrores.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/cdocumentodeclaracion.h>
#include <shell/cgestordeclaraciones.h>
#include <QLineEdit>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

void pulsa(CDialog& d, int id) { dynamic_cast<QAbstractButton*>(d.GetDlgItem(id))->click(); }

}  // namespace

TEST(ProgramaAsignacion, PrintingAsksTheAssignmentAndStoresTheAnswer)
{
    ProgramaPrueba programa;
    ASSERT_TRUE(programa.Arranca([](CDlgIndiceDeclaraciones& indice) {
        QTest::keyClicks(indice.cajaNombre(), QStringLiteral("Renta sin asignar"));
        pulsa(indice, 767);  // Renta
        pulsa(indice, 355);  // Alta
    }));
    CDocumentoDeclaracion* documento = programa.gestor().documentoAbierto();
    ASSERT_NE(documento, nullptr);
    CKodalDoc* declaracion = documento->declaracion();
    ASSERT_NE(declaracion, nullptr);

    // Whatever the check finds, the errors dialog's print goes on to the question.
    int preguntas = 0, telematica = -1;
    QTimer atiende;
    QObject::connect(&atiende, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* pregunta = dynamic_cast<CDlgAsignacionSinMarcar*>(modal)) {
            ++preguntas;
            telematica = pregunta->GetDlgItem(2181)->isEnabled() ? 0 : 1;
            QTest::mouseClick(pregunta->GetDlgItem(2180), Qt::LeftButton);  // no deseo marcar ninguna
            pulsa(*pregunta, 1);
        } else if (auto* avisos = dynamic_cast<CDlgAvisosErrores*>(modal)) {
            if (avisos->GetDlgItem(332) && avisos->GetDlgItem(332)->isEnabled())
                pulsa(*avisos, 332);  // Imprimir
            else
                avisos->EndDialog(2);
        }
    });
    atiende.start(20);
    declaracion->ValidaEImprime();
    atiende.stop();

    EXPECT_EQ(preguntas, 1);
    EXPECT_EQ(telematica, 0) << "the printed form can be marked by hand";
    const int p = declaracion->vistaPersona();
    ASSERT_GE(p, 1);
    EXPECT_EQ(declaracion->Bloque()[DatosFamiliares::Posicion.en(DatosFamiliares::respuestaAsignacion(p))], 1)
        << "answered: no assignment wanted";
    programa.servicios.respuestasCaja = {IDNO};  // no save when the program closes
}
