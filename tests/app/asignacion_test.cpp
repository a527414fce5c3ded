// The tax-assignment question in the running program: the check of an open income-tax declaration
// asks it through the program's document, which shows dialog 249 and answers the option chosen.
#include "programaprueba.h"

#include <dialogs/base/cdlgasignacionsinmarcar.h>

#include <core/ckodaldoc.h>
#include <core/interfacesdocumento.h>
#include <platform/ui/constantes.h>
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

// The family-data wizard is not part of the program yet: a new declaration's family data are
// accepted as they come.
struct AsistenteQueAcepta : IAsistenteFamiliar {
    int Ejecuta(const std::string&, DatosAsistenteFamiliar&) override { return 1; }
};

}  // namespace

TEST(ProgramaAsignacion, TheCheckAsksTheAssignmentWithDialog249)
{
    ProgramaPrueba programa;
    AsistenteQueAcepta asistente;
    programa.gestor().m_asistente = &asistente;
    ASSERT_TRUE(programa.Arranca([](CDlgIndiceDeclaraciones& indice) {
        QTest::keyClicks(indice.cajaNombre(), QStringLiteral("Renta sin asignar"));
        pulsa(indice, 767);  // Renta
        pulsa(indice, 355);  // Alta
    }));
    CDocumentoDeclaracion* documento = programa.gestor().documentoAbierto();
    ASSERT_NE(documento, nullptr) << ::testing::PrintToString(programa.mensajes()) << programa.registro();
    CKodalDoc* declaracion = documento->declaracion();
    ASSERT_NE(declaracion, nullptr);

    // The check asks through the program's document (the errors dialog's print asks the same way).
    int preguntas = 0, telematica = -1;
    QTimer atiende;
    QObject::connect(&atiende, &QTimer::timeout, [&] {
        if (auto* pregunta = dynamic_cast<CDlgAsignacionSinMarcar*>(QApplication::activeModalWidget())) {
            ++preguntas;
            telematica = pregunta->GetDlgItem(2181)->isEnabled() ? 0 : 1;
            QTest::mouseClick(pregunta->GetDlgItem(2180), Qt::LeftButton);  // no deseo marcar ninguna
            pulsa(*pregunta, 1);
        }
    });
    atiende.start(20);
    const int respuestaImpreso = documento->PreguntaAsignacion(0);
    const int respuestaTelematica = documento->PreguntaAsignacion(1);
    atiende.stop();

    EXPECT_EQ(preguntas, 2);
    EXPECT_EQ(telematica, 1) << "the last question was for the telematic submission";
    EXPECT_EQ(respuestaImpreso, 2);
    EXPECT_EQ(respuestaTelematica, 2);
    programa.servicios.respuestasCaja = {IDNO};  // no save when the program closes
}
