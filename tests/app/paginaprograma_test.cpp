// A form page of an open declaration, edited in the running program with the keyboard alone; the
// find dialog and the index's row box with the program's edits.
// The program does not create page views by itself yet: the test opens the fixture page 903 in a
// child frame of the declaration's own template, over the declaration's own block.
#include "programaprueba.h"

#include <views/c714vista.h>
#include <views/cmainframe.h>
#include <views/pagecontrollist.h>

#include <calc/bloquedatos714.h>
#include <controls/cdoubleedit.h>
#include <controls/ceditex.h>
#include <core/ckodaldoc.h>
#include <platform/ui/cdoctemplate.h>
#include <platform/ui/cmdichildwnd.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/cdocumentodeclaracion.h>
#include <shell/cgestordeclaraciones.h>
#include <shell/crentaapp.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

namespace P1 = DatosPaginaUnoPatrimonio;
namespace RI = ResultadoIngresoPatrimonio;

// Page 903's cells bound to the wealth-tax block.
class Lista903 : public PageControlList {
public:
    void BindControls(int) override
    {
        unsigned char* b = m_pDocumento->Bloque();
        const struct {
            const char* nombre;
            std::size_t desplazamiento;
        } tabla[] = {
            {"NIF", P1::Posicion.en(P1::Nif)},
            {"APELLIDOS", P1::Posicion.en(P1::Apellidos)},
            {"MARCA", P1::Posicion.en(P1::PrimeraMarca)},
            {"ANTERIOR", RI::Posicion.en(RI::ImporteAnterior)},
            {"CUOTA", RI::Posicion.en(RI::Cuota)},
        };
        for (const auto& e : tabla)
            if (ControlDescriptor* d = Busca(e.nombre))
                d->valor = b + e.desplazamiento;
    }
};

class Vista903 : public C714Vista {
public:
    Vista903() { PonListaControles(std::make_unique<Lista903>()); }
    int DameNumeroPagina() override { return 903; }
};

std::string fixturas()
{
    const char* b = std::getenv("NV_BINARY_DIR");
    return std::string(b ? b : NV_BINARY_DIR) + "/tests/app/fixturas/";
}

// The reference database with the fixture page, and its images, in the program's data folder.
void ponFixturas(const std::string& carpetaDatos)
{
    QDir().mkpath(QString::fromStdString(carpetaDatos));
    const QDir origen(QString::fromStdString(fixturas()));
    for (const QString& f : origen.entryList({QStringLiteral("*.mdb"), QStringLiteral("*.wmf")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(origen.filePath(f), QString::fromStdString(carpetaDatos) + f)) << f.toStdString();
}

void pulsa(CDialog& d, int id) { dynamic_cast<QAbstractButton*>(d.GetDlgItem(id))->click(); }

// A key as the keyboard sends it: to whatever has the focus.
void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    QTest::keyClick(foco, k, m);
}

void teclea(const char* texto)
{
    for (const char* c = texto; *c; ++c) {
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        QTest::keyClick(foco, *c);
    }
}

}  // namespace

TEST(ProgramaPagina, APageIsFilledWithTheKeyboardAlone)
{
    ProgramaPrueba programa;
    ponFixturas(programa.carpetaDatos());
    ASSERT_TRUE(programa.Arranca([](CDlgIndiceDeclaraciones& indice) {
        QTest::keyClicks(indice.cajaNombre(), QStringLiteral("Patrimonio con pagina"));
        pulsa(indice, 772);  // Patrimonio
        pulsa(indice, 355);  // Alta
    }));
    CDocumentoDeclaracion* documento = programa.gestor().documentoAbierto();
    ASSERT_NE(documento, nullptr);
    CKodalDoc* declaracion = documento->declaracion();
    auto* vista = new Vista903;
    CMDIChildWnd* marco = documento->GetDocTemplate()->CreaMarco(documento, programa.marco(), vista);
    ASSERT_NE(marco, nullptr);
    ASSERT_EQ(vista->Create(), 1);
    marco->showMaximized();
    QApplication::setActiveWindow(programa.marco());
    vista->setFocus();
    QApplication::processEvents();

    ASSERT_EQ(vista->campoActual(), 0) << "the page's first field gets the editor";
    ASSERT_EQ(QApplication::focusWidget(), vista->editor());
    teclea("12345678z");
    tecla(Qt::Key_Tab);
    teclea("garcia lopez");
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Space);  // the mark
    tecla(Qt::Key_Down);
    teclea("1234567,891");
    tecla(Qt::Key_Tab);  // over the read-only cuota, back to the first field
    QApplication::processEvents();

    const unsigned char* b = declaracion->Bloque();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b) + P1::Posicion.en(P1::Nif), 9), "12345678Z");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b) + P1::Posicion.en(P1::Apellidos), 30),
              "GARCIA LOPEZ                  ");
    EXPECT_EQ(b[P1::Posicion.en(P1::PrimeraMarca)], 1);
    double anterior;
    std::memcpy(&anterior, b + RI::Posicion.en(RI::ImporteAnterior), sizeof anterior);
    EXPECT_DOUBLE_EQ(anterior, 1234567.89);
    EXPECT_TRUE(declaracion->IsModified());
    EXPECT_EQ(vista->campoActual(), 0);
    EXPECT_EQ(QApplication::focusWidget(), vista->editor());

    // Shift+Tab goes back to the last editable field, which shows its value for editing.
    tecla(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(vista->campoActual(), 3);
    EXPECT_EQ(vista->editor()->Texto(), "1234567,89");
    programa.servicios.respuestasCaja = {IDNO};  // no save when the program closes
}

TEST(ProgramaPagina, TheFindDialogAndTheRowBoxAreEditsOfTheFamily)
{
    ProgramaPrueba programa;
    bool filaNumerica = false, cajaDeLaFamilia = false, buscado = false, cerrado = false;
    std::string resultado;

    ASSERT_TRUE(programa.Arranca([&](CDlgIndiceDeclaraciones& indice) {
        filaNumerica = dynamic_cast<CDoubleEdit*>(indice.GetDlgItem(410)) != nullptr;
        QTimer::singleShot(0, [&] {
            auto* buscar = dynamic_cast<CDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(buscar, nullptr);
            auto* caja = dynamic_cast<CEditEx*>(buscar->GetDlgItem(1028));
            cajaDeLaFamilia = caja != nullptr;
            ASSERT_TRUE(caja);
            QApplication::setActiveWindow(buscar);
            caja->setFocus();
            teclea("Pat");
            tecla(Qt::Key_Return);
            buscado = !buscar->GetDlgItem(4)->isEnabled();
            resultado = buscar->GetDlgItemText(1296);
            tecla(Qt::Key_Escape);
            cerrado = !buscar->isVisible();
            if (!cerrado)
                buscar->EndDialog(2);
        });
        pulsa(indice, 6);  // Buscar...
    }));

    EXPECT_TRUE(filaNumerica);
    EXPECT_TRUE(cajaDeLaFamilia);
    EXPECT_TRUE(buscado) << "Enter in the name box ran the search";
    EXPECT_EQ(resultado, "Declaraci\xC3\xB3n no encontrada");
    EXPECT_TRUE(cerrado) << "Escape closes the dialog";
}
