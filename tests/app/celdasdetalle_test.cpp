// Pages 210 to 214 of the shipped reference data at the keyboard: an amount typed into any cell
// the user may edit is kept, or the cell opens its dialog, or a message says why not.
#include "declaracionesguardadas.h"
#include "programaprueba.h"

#include <tests/common/ventanaactiva.h>

#include <calc/bloquedatos100.h>
#include <controls/cdetalleedit.h>
#include <controls/ceditex.h>
#include <core/ckodaldoc.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <dialogs/base/registrodialogos.h>
#include <pages/paginarenta.h>
#include <platform/ui/cdialog.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgmensaje.h>
#include <shell/crentaapp.h>
#include <views/cmainframe.h>
#include <views/controldescriptor.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace DP = DatosPersonales;

// The demonstration declaration with the four members' communities of residence given.
std::vector<unsigned char> conComunidades(const char* const codigos[4])
{
    std::vector<unsigned char> bloque = BloqueDemostracion(2);
    for (int s = 1; s <= 4; ++s)
        std::memcpy(bloque.data() + DP::Posicion.en(DP::comunidad(s)), codigos[s - 1], 2);
    return bloque;
}

struct CeldaPerdida {
    int campo;
    std::string que;
};

// The windows that came up modal while a cell was typed: keyed messages are answered with their
// first button, any other dialog is cancelled.
struct Ventanas {
    int dialogos = 0, mensajes = 0;
    std::vector<std::string> claves;  ///< every keyed message of the run
};

void atiende(ProgramaPrueba& programa, Ventanas& ventanas)
{
    programa.CuandoModal<QDialog>([&programa, &ventanas](QDialog& dlg) {
        if (auto* m = dynamic_cast<CDlgMensaje*>(&dlg)) {
            ++ventanas.mensajes;
            ventanas.claves.push_back(m->mensaje().clave);
            m->EndDialog(m->mensaje().resultados.empty() ? 1 : m->mensaje().resultados.front());
        } else {
            ++ventanas.dialogos;
            if (auto* c = dynamic_cast<CDialog*>(&dlg))
                c->EndDialog(IDCANCEL);
            else
                dlg.reject();
        }
        atiende(programa, ventanas);
    });
}

// Types 1234 and Tab into every editable amount cell of page `pagina` (index in the page list).
std::vector<CeldaPerdida> recorre(ProgramaPrueba& programa, int indice, Ventanas& ventanas)
{
    std::vector<CeldaPerdida> perdidos;
    programa.marco()->OnIrAPaginaCampo(indice, 0);
    QApplication::processEvents();
    CPaginaRenta* vista = programa.paginaRenta();
    if (!vista)
        return {{0, "la pagina no se abre"}};
    QApplication::setActiveWindow(programa.marco());
    for (int i = 0; i < vista->DameNumControles(); ++i) {
        ControlDescriptor* d = vista->DameControl(i);
        if (!d || d->SoloLectur || (d->Tipo() != 'F' && d->Tipo() != 'R'))
            continue;
        vista->ActivaCampo(i);
        QApplication::processEvents();
        if (vista->campoActual() != i || !vista->editor())
            continue;
        ventanas.dialogos = ventanas.mensajes = 0;
        vista->editor()->setFocus();
        QTest::keyClicks(vista->editor(), QStringLiteral("1234"));
        if (vista->editor())
            QTest::keyClick(vista->editor(), Qt::Key_Tab);
        QApplication::processEvents();
        d = vista->DameControl(i);
        d->ReadValue();
        const bool guardado = d->texto == "1.234";
        if (!guardado && ventanas.dialogos == 0 && ventanas.mensajes == 0)
            perdidos.push_back({i + 1, std::string(d->Identifica) + " muestra '" + d->texto + "'"});
    }
    return perdidos;
}

}  // namespace

TEST(CeldasConDetalle, ATypedAmountIsKeptOrOpensTheCellsDialogOnPages210To214)
{
    const char* grupos[2][4] = {{"04", "08", "09", "11"}, {"12", "13", "16", "17"}};
    for (const auto& codigos : grupos) {
        Ventanas ventanas;  // outlives the program, whose last dialogs it may still see
        ProgramaPrueba programa;
        GuardaDeclaraciones(programa.carpetaDatos(), {{"Renta celdas", 2, conComunidades(codigos)}});
        ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta celdas")));
        atiende(programa, ventanas);
        for (int indice : {10, 11, 12, 13, 14}) {
            for (const CeldaPerdida& r : recorre(programa, indice, ventanas))
                ADD_FAILURE() << "page " << 200 + indice << ", field " << r.campo << ": " << r.que;
        }
        // Every dialog name is registered and every detail cell has its block.
        for (const std::string& clave : ventanas.claves)
            EXPECT_TRUE(clave != "WIN033" && clave != "WIN034") << clave;
        programa.servicios.respuestasCaja = {IDNO};
    }
}

TEST(CeldasConDetalle, APaymentOnAccountGivenInItsDialogReachesTheCellAndTheResult)
{
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Renta pagos");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta pagos")));
    programa.marco()->OnIrAPaginaCampo(12, 35);
    QApplication::processEvents();
    CPaginaRenta* vista = programa.paginaRenta();
    ASSERT_NE(vista, nullptr);
    QApplication::setActiveWindow(programa.marco());
    vista->ActivaCampo(34);  // the withholdings and payments on account of activities
    QApplication::processEvents();
    ASSERT_EQ(vista->campoActual(), 34);
    std::string titulo;
    programa.CuandoModal<CDialog>([&titulo](CDialog& d) {
        titulo = d.windowTitle().toStdString();
        QWidget* titular = d.GetDlgItem(1394);
        auto* importe = d.GetDlgItem(1318);
        ASSERT_NE(titular, nullptr);
        ASSERT_NE(importe, nullptr);
        titular->setFocus();
        QTest::keyClick(titular, Qt::Key_D);
        importe->setFocus();
        QTest::keyClicks(importe, QStringLiteral("250000"));
        d.OnOK();
    });

    QTest::keyClick(vista->editor(), Qt::Key_5);
    QApplication::processEvents();

    EXPECT_EQ(titulo, "RETENCIONES E INGRESOS A CUENTA DE ACTIVIDADES") << "the cell's own title";
    ControlDescriptor* pagos = vista->Campo(35);
    ASSERT_NE(pagos, nullptr);
    pagos->ReadValue();
    EXPECT_EQ(pagos->texto, "250.000");
    double total = 0;
    std::memcpy(
        &total,
        programa.app().DameDocumento()->Bloque() + DatosLiquidacion::Posicion.en(DatosLiquidacion::PagosCuenta1),
        sizeof total);
    EXPECT_EQ(total, 250000.0) << "the joint slot of the vector the calculation takes";
    programa.servicios.respuestasCaja = {IDNO};
}

// Every cell of pages 202 to 214 whose design names a dialog of the registry opens that dialog
// when a key is typed into it, with the declaration the program keeps: the page gives the cell
// the block its dialog edits (no "WIN033") and the name is registered (no "WIN034").
TEST(CeldasConDetalle, EveryCellNamingARegisteredDialogOpensItFromTheKeyboard)
{
    // Cells that open their dialog only for some rows: page 206's amortisation, for farming
    // activities of codes 1, 3, 6 and 7 (the others type it).
    const std::set<std::pair<int, int>> kCondicionales = {{206, 48}, {206, 110}};
    Ventanas ventanas;
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Renta dialogos");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta dialogos")));
    std::vector<int> abiertos;  // the number of each dialog that came up, -2 for another window
    std::function<void()> atiendeDialogos = [&] {
        programa.CuandoModal<QDialog>([&](QDialog& dlg) {
            if (auto* m = dynamic_cast<CDlgMensaje*>(&dlg)) {
                ventanas.claves.push_back(m->mensaje().clave);
                m->EndDialog(m->mensaje().resultados.empty() ? 1 : m->mensaje().resultados.front());
            } else if (auto* c = dynamic_cast<CDialog*>(&dlg)) {
                abiertos.push_back(c->plantilla().id);
                c->EndDialog(IDCANCEL);
            } else {
                abiertos.push_back(-2);
                dlg.reject();
            }
            atiendeDialogos();
        });
    };
    atiendeDialogos();
    std::set<std::string> vistos;
    for (int indice = 2; indice <= 14; ++indice) {
        programa.marco()->OnIrAPaginaCampo(indice, 0);
        QApplication::processEvents();
        CPaginaRenta* vista = programa.paginaRenta();
        ASSERT_NE(vista, nullptr) << 200 + indice;
        QApplication::setActiveWindow(programa.marco());
        for (int i = 0; i < vista->DameNumControles(); ++i) {
            ControlDescriptor* d = vista->DameControl(i);
            const std::string ventana = d ? d->NombreVent : "";
            const std::string nombre = ventana.substr(0, ventana.find_first_of("*;"));
            const int numero = DameNumeroDialogo(nombre);
            const EntradaRegistro* entrada = EntradaDialogo(numero);
            if (!entrada || (entrada->particulares & PA_SIN_ABRIDOR) || kCondicionales.count({200 + indice, i + 1}))
                continue;
            SCOPED_TRACE("page " + std::to_string(200 + indice) + " field " + std::to_string(i + 1) + " " +
                         d->Identifica + " " + ventana);
            d->SoloLectur = 0;  // a row's cells open once the row has its holder: the road is the same
            vista->ActivaCampo(i);
            QApplication::processEvents();
            if (vista->campoActual() != i || !vista->editor())
                continue;  // a transfer row's values wait for its holder and dates: their own tests
            abiertos.clear();
            ventanas.claves.clear();
            vista->editor()->setFocus();
            QTest::keyClick(vista->editor(), Qt::Key_5);
            QApplication::processEvents();
            EXPECT_EQ(ventanas.claves, std::vector<std::string>{});
            ASSERT_EQ(abiertos.size(), 1u) << "no dialog opened";
            if (entrada->particulares & PA_VIVIENDA)
                EXPECT_EQ(abiertos[0], -2) << "the housing wizard";
            else
                EXPECT_EQ(abiertos[0], numero);
            vistos.insert(nombre);
        }
    }
    for (const char* nombre :
         {"IDD_CONVCOLA", "IDD_DBLIMPTRA", "IDD_IMPOTROC", "IDD_CESDERIMA", "IDD_RENDETIIV", "IDD_PREMMET",
          "IDD_PREMESP", "IDD_PLPENMIN", "IDD_INNTEC", "IDD_FORMPROF", "IDD_OBRAMINU"})
        EXPECT_EQ(vistos.count(nombre), 1u) << nombre << " is opened by no cell";
    programa.servicios.respuestasCaja = {IDNO};
}

// The large-family dialog of page 213 at the keyboard: "N" in its answer withdraws the condition (the
// count closes, is zeroed and emptied), which OK carries to the declaration; "." is refused in the
// answer and in the count, which keep what they hold.
TEST(CeldasConDetalle, NInTheLargeFamilyDialogWithdrawsTheConditionAndAPointChangesNothing)
{
    constexpr int kSiNo = 1952, kHijos = 1950;
    namespace N = DatosApartadoN;
    struct Caso {
        const char* nombre;
        int caja;  // where `tecla` is typed after SI and 2 children; 0: nowhere
        char tecla;
        unsigned char marca;
        double hijos;
        std::size_t pitidos;
    };
    const Caso casos[] = {
        {"SI y 2 hijos", 0, 0, 1, 2, 0},
        {"N en la respuesta", kSiNo, 'n', 0, 0, 0},
        {"punto en la respuesta", kSiNo, '.', 1, 2, 1},
        {"punto en el numero", kHijos, '.', 1, 2, 1},
    };
    const char* codigos[4] = {"08", "08", "08", "08"};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ProgramaPrueba programa;
        GuardaDeclaraciones(programa.carpetaDatos(), {{"Renta numerosa", 2, conComunidades(codigos)}});
        ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta numerosa")));
        programa.marco()->OnIrAPaginaCampo(13, 9);
        QApplication::processEvents();
        CPaginaRenta* vista = programa.paginaRenta();
        ASSERT_NE(vista, nullptr);
        QApplication::setActiveWindow(programa.marco());
        vista->ActivaCampo(8);
        QApplication::processEvents();
        ASSERT_EQ(vista->campoActual(), 8);
        int abierto = 0;
        std::string respuesta, numero;
        bool hijosAbiertos = false;
        std::size_t pitidos = 0;
        programa.CuandoModal<CDialog>([&](CDialog& d) {
            abierto = d.plantilla().id;
            // The dialog is the active window before its boxes are typed into and left, so that
            // leaving a box runs the dialog's rule as on a screen.
            ASSERT_TRUE(ActivaVentana(d));
            QWidget* sino = d.GetDlgItem(kSiNo);
            QWidget* hijos = d.GetDlgItem(kHijos);
            sino->setFocus();
            QTest::keyClick(sino, Qt::Key_S);
            QTest::keyClick(sino, Qt::Key_Tab);
            EXPECT_EQ(d.focusWidget(), hijos) << "SI opens the count and sends the focus there";
            hijos->setFocus();
            QTest::keyClicks(hijos, QStringLiteral("2"));
            QTest::keyClick(hijos, Qt::Key_Tab);
            const std::size_t antes = programa.servicios.pitidos.size();
            if (c.caja) {
                QWidget* w = d.GetDlgItem(c.caja);
                w->setFocus();
                QTest::keyClick(w, c.tecla);
                QTest::keyClick(w, Qt::Key_Tab);
            }
            pitidos = programa.servicios.pitidos.size() - antes;
            respuesta = d.GetDlgItemText(kSiNo);
            numero = d.GetDlgItemText(kHijos);
            hijosAbiertos = hijos->isEnabled();
            d.OnOK();
        });

        QTest::keyClick(vista->editor(), Qt::Key_5);
        QApplication::processEvents();

        EXPECT_EQ(abierto, 277);
        EXPECT_EQ(respuesta, c.marca ? "SI" : "NO");
        EXPECT_EQ(numero, c.marca ? "2" : "") << "the count the dialog shows";
        EXPECT_EQ(hijosAbiertos, c.marca == 1) << "the count closes with the condition";
        EXPECT_EQ(pitidos, c.pitidos);
        const unsigned char* b = programa.app().DameDocumento()->Bloque() + N::Posicion.offset;
        double hijos = -1;
        std::memcpy(&hijos, b + N::C8MarcaFamiliaNumerosa + 8, sizeof hijos);
        EXPECT_EQ(b[N::C8MarcaFamiliaNumerosa], c.marca);
        EXPECT_EQ(hijos, c.hijos);
        EXPECT_EQ(programa.mensajes(), std::vector<std::string>{});
        programa.servicios.respuestasCaja = {IDNO};
    }
}

// The holder dialogs of pages 208, 211 and 212: a holder cell entered shows in the hint line the
// holders it takes; the prize dialogs empty the line when the holder cell is left, the Canary
// Islands and Ceuta and Melilla dialogs keep it.
TEST(CeldasConDetalle, AHolderCellShowsItsHintAndThePrizeDialogsEmptyItWhenItIsLeft)
{
    struct Caso {
        int indice, campo, dialogo, titular;
        bool vaciaAlSalir;
    };
    const Caso casos[] = {
        {8, 48, 1774, 1167, true},
        {8, 49, 1777, 1297, true},
        {11, 49, 233, 1394, false},
        {12, 3, 1790, 1303, false},
    };
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Renta pistas");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta pistas")));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dialogo);
        programa.marco()->OnIrAPaginaCampo(c.indice, 0);
        QApplication::processEvents();
        CPaginaRenta* vista = programa.paginaRenta();
        ASSERT_NE(vista, nullptr);
        QApplication::setActiveWindow(programa.marco());
        vista->DameControl(c.campo - 1)->SoloLectur = 0;  // a deduction of another community: same road
        vista->ActivaCampo(c.campo - 1);
        QApplication::processEvents();
        auto* celda = dynamic_cast<CDetalleEdit*>(vista->editor());
        ASSERT_NE(celda, nullptr);
        int abierto = 0;
        std::string esperada, alEntrar, alSalir = "<sin salir>";
        programa.CuandoModal<CDialogoDeclarado>([&](CDialogoDeclarado& d) {
            abierto = d.plantilla().id;
            QApplication::setActiveWindow(&d);
            QWidget* titular = d.GetDlgItem(c.titular);
            titular->setFocus();
            QApplication::processEvents();
            esperada = d.DameTextoTitulares();
            alEntrar = d.GetDlgItemText(1296);
            // The declarant chosen: the focus goes on to the row's first amount.
            QTest::keyClick(titular, Qt::Key_D);
            QApplication::processEvents();
            if (QApplication::focusWidget() != titular)
                alSalir = d.GetDlgItemText(1296);
            d.OnCancel();
        });

        celda->AbreDetalle();
        QApplication::processEvents();

        ASSERT_EQ(abierto, c.dialogo);
        EXPECT_FALSE(esperada.empty());
        EXPECT_EQ(alEntrar, esperada);
        EXPECT_EQ(alSalir, c.vaciaAlSalir ? std::string() : esperada);
    }
    programa.servicios.respuestasCaja = {IDNO};
}

// The dividends dialog of page 202 at the keyboard: six rows each with a gross amount below the
// amount to include and neither deduction nor withholdings. One Aceptar runs every check of a row
// before the next row, so each row shows its two warnings, and, answered with Continuar, stores the rows.
TEST(CeldasConDetalle, OneAceptarOfTheDividendsRunsEveryCheckOfARowBeforeTheNextRow)
{
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Renta dividendos");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta dividendos")));
    CPaginaRenta* vista = programa.editaCampo(2, 18);  // box RCDIVID, field 19
    ASSERT_NE(vista, nullptr);
    auto* celda = dynamic_cast<CDetalleEdit*>(vista->editor());
    ASSERT_NE(celda, nullptr);
    const CKodalDoc* documento = programa.app().DameDocumento();
    const std::vector<unsigned char> antes(documento->Bloque(), documento->Bloque() + documento->TamanioBloque());
    std::vector<std::string> claves;
    int fin = 0;
    programa.CuandoModal<CDialogoDeclarado>([&](CDialogoDeclarado& d) {
        QApplication::setActiveWindow(&d);
        for (int r = 0; r < 6; ++r) {
            QWidget* titular = d.GetDlgItem(d.DameIdControl(0, r));
            titular->setFocus();
            QTest::keyClick(titular, Qt::Key_D);
            for (const auto& [columna, importe] : {std::pair{1, "100000"}, std::pair{2, "140000"}}) {
                QWidget* caja = d.GetDlgItem(d.DameIdControl(columna, r));
                caja->setFocus();
                QTest::keyClicks(caja, QString::fromLatin1(importe));
            }
            QApplication::processEvents();
        }
        // The messages come up inside the click: answered with their first button.
        claves = RespondeMensajes([&d] { QTest::mouseClick(d.GetDlgItem(IDOK), Qt::LeftButton); });
        fin = d.codigoFin();
        if (fin == -1)
            d.OnCancel();
    });

    celda->AbreDetalle();
    QApplication::processEvents();

    std::vector<std::string> porFila;
    for (int r = 0; r < 6; ++r)
        porFila.insert(porFila.end(), {"100V128", "100V129"});
    EXPECT_EQ(claves, porFila) << "each row's two warnings, answered Continuar, before the next row's";
    EXPECT_EQ(fin, IDOK);
    const CKodalDoc* doc = programa.app().DameDocumento();
    EXPECT_FALSE(std::equal(antes.begin(), antes.end(), doc->Bloque())) << "the rows stored";
    programa.servicios.respuestasCaja = {IDNO};
}
