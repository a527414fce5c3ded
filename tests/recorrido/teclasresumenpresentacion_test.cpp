// The keys and buttons of the results summary, the submission dialog and the print dialog, each opened
// as the program opens it and answered with the keyboard.
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>

#include <controls/ceditex.h>
#include <controls/choverbutton.h>
#include <dialogs/base/cdlgimprimir.h>
#include <dialogs/base/cdlginternet.h>
#include <platform/ui/cimpresora.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgavisoserrores.h>
#include <shell/cdlgresumendeclaraciones.h>
#include <views/comandos.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

using M = Mecanografo;

// The flat icon button `icono` stands for button `id` of `d`.
void botonIcono(const CDialog& d, int id, int icono)
{
    const auto* b = dynamic_cast<const CHoverButton*>(d.GetDlgItem(id));
    ASSERT_NE(b, nullptr) << "button " << id << " is no icon button";
    EXPECT_EQ(b->idIcono(), icono) << id;
    EXPECT_TRUE(b->plano()) << id;
    EXPECT_TRUE(b->tieneIcono()) << id;
}

}  // namespace

// The summary is a form-cell dialog: its OK is the icon button 124 and its first stop, its read-only
// amounts show black on light yellow, Tab stays on OK, Enter takes it and Escape cancels.
TEST(TeclasResumenPresentacion, TheResultsSummaryClosesWithEnterOnItsIconOkAndWithEscape)
{
    const struct {
        const char* nombre;
        int tecla;
        int fin;
    } casos[] = {{"Enter", Qt::Key_Return, IDOK}, {"Escape", Qt::Key_Escape, IDCANCEL}};
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Resumen");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Resumen")));
    M usuario(programa);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        bool visto = false;
        M::Atiende atiende([&](QWidget& w) {
            auto* d = dynamic_cast<CDlgResumenDeclaraciones*>(&w);
            if (!d)
                return false;
            visto = true;
            botonIcono(*d, IDOK, 124);
            EXPECT_EQ(M::foco(), d->GetDlgItem(IDOK));
            auto* importe = d->item<QLineEdit>(ResumenDeclaraciones::kEdit[0][1]);
            EXPECT_FALSE(importe->isEnabled());
            EXPECT_EQ(importe->palette().color(QPalette::Disabled, QPalette::Base), QColor(255, 255, 192));
            EXPECT_EQ(importe->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::black));
            M::tecla(Qt::Key_Tab);
            EXPECT_EQ(M::foco(), d->GetDlgItem(IDOK)) << "OK is the only stop";
            EXPECT_EQ(d->codigoFin(), -1);
            M::tecla(c.tecla);
            EXPECT_EQ(d->codigoFin(), c.fin);
            return true;
        });
        ASSERT_TRUE(programa.Ejecuta(ID_RESUMEN_RESULTADOS));
        EXPECT_TRUE(visto);
    }
    usuario.sinMensajes("the results summary");
    programa.servicios.respuestasCaja = {IDNO};
}

// In the submission dialog the name box keeps Tab, and Enter moves on to "Imprimir copia en papel"
// instead of writing the file: the user ticks it, goes down to Guardar and gets the file and the paper
// copy.
TEST(TeclasResumenPresentacion, EnterInTheSubmissionNameMovesOnToThePaperCopy)
{
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("DEMOSTRACION")));
    M usuario(programa);
    std::string fichero;
    bool escritoAntes = true;
    int impresiones = 0;
    usuario.ejecutaConAvisos(ID_PRESENTACION_TELEMATICA, [&](QWidget& w) {
        if (auto* d = dynamic_cast<CDlgInternet*>(&w)) {
            auto* nombre = dynamic_cast<CEditEx*>(d->GetDlgItem(CDlgInternet::kNombre));
            EXPECT_NE(nombre, nullptr) << "the name box is the program's text edit";
            EXPECT_EQ(M::foco(), d->GetDlgItem(CDlgInternet::kNombre));
            fichero = d->GetDlgItemText(CDlgInternet::kNombre);
            botonIcono(*d, IDOK, 124);
            botonIcono(*d, IDCANCEL, 141);

            M::tecla(Qt::Key_Tab);
            EXPECT_EQ(M::foco(), d->GetDlgItem(CDlgInternet::kNombre)) << "Tab stays in the name box";
            M::tecla(Qt::Key_Return);
            EXPECT_EQ(M::foco(), d->GetDlgItem(CDlgInternet::kPapel));
            EXPECT_EQ(d->codigoFin(), -1) << "Enter writes nothing";
            escritoAntes = fs::exists(fichero);
            M::tecla(Qt::Key_Space);
            EXPECT_TRUE(d->IsDlgButtonChecked(CDlgInternet::kPapel));
            M::tecla(Qt::Key_Down);
            EXPECT_EQ(M::foco(), d->GetDlgItem(IDOK));
            M::tecla(Qt::Key_Return);
            EXPECT_EQ(d->codigoFin(), IDOK);
            return true;
        }
        if (auto* d = dynamic_cast<CDlgImprimir*>(&w)) {
            // The paper copy: its print dialog offers no additional copy; it is left there.
            ++impresiones;
            EXPECT_EQ(d->PermiteCopia, 0);
            M::tecla(Qt::Key_Escape);
            return true;
        }
        return false;
    });
    EXPECT_FALSE(escritoAntes) << "no file before Guardar";
    EXPECT_TRUE(fs::exists(fichero)) << fichero << "\n" << programa.registro();
    EXPECT_EQ(impresiones, 1) << "the paper copy asked for";
    programa.servicios.respuestasCaja = {IDNO};
}

// Ctrl+P: OK and Cancel are the flat icon buttons 124 and 141; the dialog opens on the destination
// list, and "Instalar..." beside it opens the set-up of the printer chosen, whose settings the print
// then takes; a PDF file has none to set up.
TEST(TeclasResumenPresentacion, ThePrintDialogHasIconButtonsAndSetsUpThePrinterChosen)
{
    ProgramaPrueba programa;
    GuardaDemostraciones(programa.carpetaDatos());
    programa.servicios.impresoras = ImpresorasSustitutas(programa.carpetaDatos());
    ASSERT_FALSE(programa.servicios.impresoras.empty());
    std::string configurada;
    programa.servicios.configuracion = [&configurada](DescripcionImpresora& d) {
        configurada = d.nombre;
        d.orientacion = DMORIENT_LANDSCAPE;
        return true;
    };
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("DEMOSTRACION")));
    M usuario(programa);
    ASSERT_NO_FATAL_FAILURE(M::clic(usuario.vista(), QPoint(3, 3)));

    bool visto = false;
    M::Atiende atiende([&](QWidget& w) {
        // The check's warnings are passed over, as the print asks.
        if (auto* e = dynamic_cast<CDlgAvisosErrores*>(&w)) {
            M::clic(e->GetDlgItem(332));
            return true;
        }
        auto* d = dynamic_cast<CDlgImprimir*>(&w);
        if (!d)
            return false;
        visto = true;
        botonIcono(*d, IDOK, 124);
        botonIcono(*d, IDCANCEL, 141);
        auto* instalar = dynamic_cast<QAbstractButton*>(d->GetDlgItem(CDlgImprimir::kInstalar));
        EXPECT_NE(instalar, nullptr);
        EXPECT_EQ(instalar->text(), QStringLiteral("&Instalar..."));
        auto* lista = d->item<QComboBox>(CDlgImprimir::kImpresora);
        EXPECT_EQ(M::foco(), lista) << "the dialog opens on the destination list";

        // On the PDF file Instalar is greyed; on a printer it is there.
        for (int i = 0; i < lista->count(); ++i) {
            lista->setCurrentIndex(i);
            EXPECT_EQ(instalar->isEnabled(), !d->Impresoras[std::size_t(i)].destinoPdf) << i;
        }
        int impresora = 0;
        while (d->Impresoras[std::size_t(impresora)].destinoPdf)
            ++impresora;
        lista->setCurrentIndex(impresora);
        M::tecla(Qt::Key_Tab);
        EXPECT_EQ(M::foco(), instalar);
        M::tecla(Qt::Key_Space);
        EXPECT_EQ(configurada, d->Impresoras[std::size_t(impresora)].nombre);
        EXPECT_EQ(lista->currentIndex(), impresora);
        EXPECT_EQ(d->Impresoras[std::size_t(impresora)].orientacion, DMORIENT_LANDSCAPE);
        M::tecla(Qt::Key_Escape);
        EXPECT_EQ(d->codigoFin(), IDCANCEL);
        return true;
    });
    ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_P, Qt::ControlModifier));
    EXPECT_TRUE(visto) << "Ctrl+P brought up no dialog 1538";
    programa.servicios.respuestasCaja = {IDNO};
}
