// The family-data wizard in the running program: a new income-tax declaration starts in it and opens
// on page 201 with what was typed; Cancelar leaves no row; command 2067 runs it on the open declaration.
#include "declaracionesguardadas.h"
#include "programaprueba.h"

#include <calc/bloquedatos100.h>
#include <controls/ceditex.h>
#include <controls/choverbutton.h>
#include <controls/cintedit.h>
#include <controls/cselstredit.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <dialogs/base/cirapaginadlg.h>
#include <dialogs/base/ctemplatedlg.h>
#include <pages/paginarenta.h>
#include <platform/ui/cgridctrl.h>
#include <platform/ui/cmdichildwnd.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/cgestordeclaraciones.h>
#include <shell/crentaapp.h>
#include <views/cmainframe.h>
#include <views/comandos.h>
#include <views/controldescriptor.h>
#include <views/ctemplateproppg.h>
#include <wizards/cdatosfam.h>
#include <wizards/cdatosfam1.h>
#include <wizards/cdatosfamascendientes.h>
#include <wizards/cdatosfamhijos.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace DP = DatosPersonales;
namespace DF = DatosFamiliares;

namespace {

void teclea(QWidget* campo, const char* texto, QWidget* siguiente)
{
    campo->setFocus();
    QTest::keyClicks(campo, QString::fromLatin1(texto));
    siguiente->setFocus();
    QApplication::processEvents();
}

// The user fills the wizard: married, declarant born in 1960, spouse in 1962, both and the joint
// declaration in community "01", one child of the declarant born in 1995, then Aceptar.
void rellenaYAcepta(CDatosFam& hoja)
{
    QApplication::setActiveWindow(&hoja);
    QApplication::processEvents();
    CDatosFam1* p = hoja.paginaPersonales();
    QTest::mouseClick(p->Control(413), Qt::LeftButton);  // Casado/a
    teclea(p->Control(1077), "1960", p->Control(1082));
    teclea(p->Control(1082), "1962", p->Control(1077));
    for (int s : {0, 1, 2})
        std::memcpy(hoja.personales() + DP::comunidad(s), "01", 2);
    ActualizaDatosHijos(p, 0);
    hoja.SetActivePage(PAGINA_DESCENDIENTES);
    QApplication::processEvents();
    CDatosFamHijos* hijos = hoja.paginaDescendientes();
    teclea(hijos->Celda(1, 0), "GARCIA LUIS", hijos->Celda(0, 0));
    teclea(hijos->Celda(2, 0), "95", hijos->Celda(0, 0));
    // The child's link, the declarant, as the link list would store it.
    hijos->datos()[DF::Vinculacion] = 'D';
    hoja.m_descendientes[DF::Vinculacion] = 'D';
    // Aceptar from the sheet's own loop, where the program answers the messages of its check.
    QTimer::singleShot(0, &hoja, [&hoja] {
        hoja.BotonPropio(ID_ASISTENTE_ACEPTAR)->click();
        if (hoja.codigoFin() == -1) {
            ADD_FAILURE() << "the whole-data check refused the data";
            hoja.BotonPropio(ID_ASISTENTE_CANCELAR)->click();
        }
    });
}

std::string texto(CPaginaRenta* vista, int campo)
{
    ControlDescriptor* d = vista ? vista->Campo(campo) : nullptr;
    if (!d)
        return "<sin campo>";
    d->ReadValue();
    return d->texto;
}

}  // namespace

TEST(AsistenteFamiliar, ANewIncomeTaxDeclarationGoesThroughTheWizardToPage201AndOnToItsLastPage)
{
    ProgramaPrueba programa;
    bool visto = false;
    programa.CuandoModal<CDatosFam>([&visto](CDatosFam& hoja) {
        visto = true;
        EXPECT_EQ(hoja.windowTitle(), QStringLiteral("DATOS PERSONALES Y FAMILIARES AL 31/12/2000"));
        EXPECT_EQ(hoja.m_nuevaDeclaracion, 1);
        rellenaYAcepta(hoja);
    });
    ASSERT_TRUE(programa.Arranca(altaEnIndice(QStringLiteral("Renta familia"), 767)));
    ASSERT_TRUE(visto);
    CKodalDoc* doc = programa.app().DameDocumento();
    ASSERT_NE(doc, nullptr) << "the declaration opens after Aceptar";
    EXPECT_EQ(programa.FilasDatosDec(), 1);
    const unsigned char* b = doc->Bloque();
    EXPECT_EQ(b[DP::Posicion.en(DP::CodigoConyuge)], 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b) + DF::Posicion.en(DF::descendiente(0) + DF::Anio), 4),
              "1995");

    CPaginaRenta* vista = programa.paginaRenta();
    ASSERT_NE(vista, nullptr);
    EXPECT_EQ(vista->DameNumeroPagina(), 201);
    EXPECT_EQ(texto(vista, 21), "1960") << "the declarant's birth year";
    EXPECT_EQ(texto(vista, 42), "GARCIA LUIS");
    EXPECT_EQ(texto(vista, 43), "1995");
    EXPECT_TRUE(programa.Habilitado(ID_CONYUGE)) << "married: the spouse's view";
    EXPECT_TRUE(programa.Habilitado(ID_HIJO1) == false) << "no children in the unit";

    // The whole road: Ir a página to the last page.
    const QString ultima = QString::number(doc->ultimaPagina() + 1);
    programa.CuandoModal<CIrAPaginaDlg>([ultima](CIrAPaginaDlg& d) {
        d.edicion()->selectAll();
        QTest::keyClicks(d.edicion(), ultima);
        d.OnIrA();
        d.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(programa.Ejecuta(ID_DIALOGO_IR_A_PAGINA));
    QApplication::processEvents();
    vista = programa.paginaRenta();
    ASSERT_NE(vista, nullptr);
    EXPECT_EQ(vista->DameNumeroPagina(), 215);

    // Command 2067 runs the wizard again on the open declaration; Cancelar changes nothing.
    bool otraVez = false;
    programa.CuandoModal<CDatosFam>([&otraVez](CDatosFam& hoja) {
        otraVez = true;
        EXPECT_EQ(hoja.m_nuevaDeclaracion, 0);
        EXPECT_EQ(dynamic_cast<CEditEx*>(hoja.paginaPersonales()->Control(1077))->Texto(), "1960");
        hoja.BotonPropio(ID_ASISTENTE_CANCELAR)->click();
    });
    const bool modificado = doc->IsModified();
    EXPECT_TRUE(programa.Ejecuta(ID_DATOS_FAMILIARES));
    EXPECT_TRUE(otraVez);
    EXPECT_EQ(doc->IsModified(), modificado);
    EXPECT_EQ(programa.FilasDatosDec(), 1);
    programa.servicios.respuestasCaja = {IDNO};
}

// A single declarant: "Soltero/a" marked in the wizard is box 17 of page 1, in the family view
// and in the declarant's; the other civil-status boxes are empty.
TEST(AsistenteFamiliar, SingleMarkedInTheWizardIsBox17OfPage1)
{
    ProgramaPrueba programa;
    programa.CuandoModal<CDatosFam>([](CDatosFam& hoja) {
        QApplication::setActiveWindow(&hoja);
        QApplication::processEvents();
        CDatosFam1* p = hoja.paginaPersonales();
        QTest::mouseClick(p->Control(1383), Qt::LeftButton);  // Soltero/a
        teclea(p->Control(1077), "1960", p->Control(1383));
        std::memcpy(hoja.personales() + DP::comunidad(1), "12", 2);
        ActualizaDatosHijos(p, 0);
        QTimer::singleShot(0, &hoja, [&hoja] {
            hoja.BotonPropio(ID_ASISTENTE_ACEPTAR)->click();
            if (hoja.codigoFin() == -1) {
                ADD_FAILURE() << "the whole-data check refused the data";
                hoja.BotonPropio(ID_ASISTENTE_CANCELAR)->click();
            }
        });
    });

    ASSERT_TRUE(programa.Arranca(altaEnIndice(QStringLiteral("Renta soltero"), 767)));

    for (const std::string& m : programa.mensajes())
        ADD_FAILURE() << m;
    CPaginaRenta* vista = programa.paginaRenta();
    ASSERT_NE(vista, nullptr);
    EXPECT_EQ(vista->DameNumeroPagina(), 201);
    EXPECT_EQ(texto(vista, 17), "X") << "Soltero/a";
    for (int campo : {18, 19, 20})
        EXPECT_EQ(texto(vista, campo), " ") << "field " << campo;
    programa.servicios.respuestasCaja = {IDNO};
}

TEST(AsistenteFamiliar, CancelarOnANewDeclarationLeavesNoRowAndNoDeclaration)
{
    ProgramaPrueba programa;
    programa.CuandoModal<CDatosFam>([](CDatosFam& hoja) { hoja.BotonPropio(ID_ASISTENTE_CANCELAR)->click(); });
    ASSERT_TRUE(programa.Arranca(altaEnIndice(QStringLiteral("Renta cancelada"), 767)));
    EXPECT_EQ(programa.app().DameDocumento(), nullptr);
    EXPECT_EQ(programa.FilasDatosDec(), 0);
    EXPECT_TRUE(programa.servicios.cajas.empty()) << "the row went without a message";
}

// The program ends (killed, a power cut) with a new declaration never saved: the declarations
// database as it stands on disk is what the next start finds.
TEST(AsistenteFamiliar, ADeclarationLeftUnsavedAfterTheWizardIsListedAsIncomeTaxAndOpensWithItsFamilyData)
{
    ProgramaPrueba programa;
    programa.CuandoModal<CDatosFam>([](CDatosFam& hoja) { rellenaYAcepta(hoja); });
    ASSERT_TRUE(programa.Arranca(altaEnIndice(QStringLiteral("Renta sin guardar"), 767)));
    ASSERT_NE(programa.app().DameDocumento(), nullptr);
    // What the disk holds at that moment.
    const QTemporaryDir copia;
    const std::string carpeta = programa.carpetaDatos();
    const char* const ficheros[] = {"DatRed.mdb", "DatRed.mdb-wal"};
    for (const char* f : ficheros)
        if (std::filesystem::exists(carpeta + f))
            std::filesystem::copy_file(carpeta + f, copia.filePath(QString::fromLatin1(f)).toStdString());
    programa.servicios.respuestasCaja = {IDNO};
    programa.Reinicia();
    for (const char* f : ficheros) {
        std::filesystem::remove(carpeta + f);
        if (std::filesystem::exists(copia.filePath(QString::fromLatin1(f)).toStdString()))
            std::filesystem::copy_file(copia.filePath(QString::fromLatin1(f)).toStdString(), carpeta + f);
    }

    std::string modelo;
    ASSERT_TRUE(programa.Arranca([&modelo](CDlgIndiceDeclaraciones& indice) {
        modelo = indice.grid()->GetItemText(1, 2);
        indice.OnDobleClic(1);
    }));

    EXPECT_EQ(modelo, "IRPF");
    CPaginaRenta* vista = programa.paginaRenta();
    ASSERT_NE(vista, nullptr) << "opens with its pages";
    EXPECT_EQ(vista->DameNumeroPagina(), 201);
    const unsigned char* dp = programa.app().DameDocumento()->Bloque() + DP::Posicion.offset;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(dp) + DP::AnioNacimientoDeclarante, 4), "1960");
    programa.servicios.respuestasCaja = {IDNO};
}

// The descendant cells of page 201 open the descendants page on its own; Aceptar stores its rows.
TEST(AsistenteFamiliar, ADescendantCellOfPage201OpensTheDescendantsPageOnItsOwn)
{
    ProgramaPrueba programa;
    programa.CuandoModal<CDatosFam>([](CDatosFam& hoja) { rellenaYAcepta(hoja); });
    ASSERT_TRUE(programa.Arranca(altaEnIndice(QStringLiteral("Renta descendientes"), 767)));
    programa.servicios.respuestasCaja = {IDNO};
    CKodalDoc* doc = programa.app().DameDocumento();
    ASSERT_NE(doc, nullptr);
    CPaginaRenta* vista = programa.paginaRenta();
    ASSERT_NE(vista, nullptr);
    vista->ActivaCampo(40);  // the first descendant's NIF, box 41
    auto* celda = dynamic_cast<CSelStrEdit*>(vista->editor());
    ASSERT_NE(celda, nullptr) << "the descendant's NIF is a selection cell";
    EXPECT_EQ(celda->NombreDialogo(), "IDD_DESCENDIENTES");

    bool visto = false;
    QTimer::singleShot(0, [&visto] {
        auto* dialogo = dynamic_cast<CTemplateDlg*>(QApplication::activeModalWidget());
        CDatosFamHijos* pagina = dialogo ? dialogo->findChild<CDatosFamHijos*>() : nullptr;
        if (!pagina)
            return;
        visto = true;
        QApplication::setActiveWindow(dialogo);
        QApplication::processEvents();
        EXPECT_EQ(pagina->Celda(1, 0)->Texto().substr(0, 11), "GARCIA LUIS") << "the rows of the declaration";
        teclea(pagina->Celda(1, 1), "GARCIA ANA", pagina->Celda(0, 1));
        teclea(pagina->Celda(2, 1), "98", pagina->Celda(0, 1));
        dialogo->OnOK();
    });
    celda->AbreSeleccion(0);
    QApplication::processEvents();
    EXPECT_TRUE(visto);
    const char* fila = reinterpret_cast<const char*>(doc->Bloque()) + DF::Posicion.en(DF::descendiente(1));
    EXPECT_EQ(std::string(fila + DF::NombreFila, 10), "GARCIA ANA");
    EXPECT_EQ(std::string(fila + DF::Anio, 4), "1998");
    EXPECT_TRUE(doc->IsModified());
}

// Aceptar pressed on a new declaration with nothing typed: the check's message sends the user to the
// personal-data page with the focus in it. There Down, Down, Enter and Up go round the page's boxes,
// changing no answer and never reaching Cancelar, which would delete the new declaration with all
// that was typed; Tab and
// Shift+Tab still reach the sheet's buttons, and an arrow on a button leads back into the page.
TEST(AsistenteFamiliar, AfterACheckMessageTheArrowsAndEnterGoRoundThePageBoxes)
{
    ProgramaPrueba programa;
    std::vector<std::string> fuera;  // where the focus was when it was not in the page
    bool abierta = false, igual = false, boton = false, vuelve = false, botonAtras = false;
    programa.CuandoModal<CDatosFam>([&](CDatosFam& hoja) {
        QApplication::setActiveWindow(&hoja);
        QApplication::processEvents();
        QTimer::singleShot(0, &hoja, [&] {
            QTest::mouseClick(hoja.BotonPropio(ID_ASISTENTE_ACEPTAR), Qt::LeftButton);
            QApplication::processEvents();
            CTemplatePropPg* pagina = hoja.GetActivePage();
            const auto enPagina = [pagina](const char* paso, std::vector<std::string>& fuera) {
                QWidget* foco = QApplication::focusWidget();
                if (!foco || !pagina->isAncestorOf(foco))
                    fuera.push_back(std::string(paso) + ": " + (foco ? foco->metaObject()->className() : "nada"));
            };
            enPagina("after the message", fuera);
            const std::vector<unsigned char> respuestas(hoja.personales(), hoja.personales() + DP::Posicion.tamano);
            for (const auto& [tecla, paso] : {std::pair{Qt::Key_Down, "Down"}, std::pair{Qt::Key_Down, "Down"},
                                              std::pair{Qt::Key_Return, "Enter"}, std::pair{Qt::Key_Up, "Up"}}) {
                QTest::keyClick(QApplication::focusWidget(), tecla);
                QApplication::processEvents();
                enPagina(paso, fuera);
            }
            abierta = hoja.codigoFin() == -1;
            igual = std::equal(respuestas.begin(), respuestas.end(), hoja.personales());
            // Tab and Shift+Tab go on round the chain to the sheet's buttons.
            const auto hastaBoton = [&hoja](Qt::KeyboardModifier m) {
                for (int k = 0; k < 40; ++k) {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, m);
                    QApplication::processEvents();
                    QWidget* foco = QApplication::focusWidget();
                    if (qobject_cast<QAbstractButton*>(foco) && foco->parentWidget() == &hoja)
                        return true;
                }
                return false;
            };
            boton = hastaBoton(Qt::NoModifier);
            if (boton) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
                QApplication::processEvents();
                vuelve = QApplication::focusWidget() && pagina->isAncestorOf(QApplication::focusWidget());
            }
            botonAtras = hastaBoton(Qt::ShiftModifier);
            if (hoja.codigoFin() == -1)
                hoja.BotonPropio(ID_ASISTENTE_CANCELAR)->click();
        });
    });

    ASSERT_TRUE(programa.Arranca(altaEnIndice(QStringLiteral("Renta flechas"), 767)));

    EXPECT_EQ(programa.mensajes(), std::vector<std::string>{"100R129"});
    EXPECT_EQ(fuera, std::vector<std::string>{});
    EXPECT_TRUE(abierta) << "the sheet and its new declaration are still there";
    EXPECT_TRUE(igual) << "no answer changed by the keys";
    EXPECT_TRUE(boton) << "Tab reaches a button of the sheet";
    EXPECT_TRUE(botonAtras) << "Shift+Tab reaches a button of the sheet";
    EXPECT_TRUE(vuelve) << "an arrow on the button leads into the page";
}

// Dialog 239, opened from the wizard of a stored declaration whose spouse died in the year: choosing
// the declarations without the deceased and going on at "100W002" clears the family data that no
// longer apply, and marks the basic data as changed (the wizard's Aceptar then empties the other
// pages), only when the dialog ends with Aceptar. After Cancelar the answer abandoned changes nothing.
TEST(AsistenteFamiliar, TheDeceasedSpousesAnswerCountsOnlyWhenItsDialogIsAccepted)
{
    for (const int fin : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(fin == IDOK ? "Aceptar" : "Cancelar");
        ProgramaPrueba programa;
        GuardaDeclaraciones(programa.carpetaDatos(), {{"Renta viudo", 2, BloqueDemostracion()}});
        ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta viudo")));

        std::vector<std::string> claves;
        programa.CuandoModal<CDialogoDeclarado>([&claves, fin](CDialogoDeclarado& d) {
            QWidget* sinFallecido = d.GetDlgItem(392);
            ASSERT_TRUE(sinFallecido && sinFallecido->isEnabled());
            claves = RespondeMensajes([sinFallecido] {
                sinFallecido->setFocus();
                QTest::keyClicks(sinFallecido, QStringLiteral("x"));
            });
            pulsa(d, fin);
        });
        int cambiados = -1;
        std::string comunidadConyuge;
        programa.CuandoModal<CDatosFam>([&cambiados, &comunidadConyuge](CDatosFam& hoja) {
            // Widowed in the year, with children; the spouse's region still filled.
            unsigned char* p = hoja.personales();
            p[DP::CodigoConyuge] = 2;
            p[DP::Hijos] = 1;
            p[DP::MarcaFallecimiento] = 1;
            p[DP::MarcaUnidad] = 1;
            std::memcpy(p + DP::FechaNacimientoConyuge, "01011950", 8);
            std::memcpy(p + DP::FechaFallecimientoConyuge, "15062000", 8);
            std::memcpy(p + DP::comunidad(2), "12", 2);
            // The dialog opens from the sheet's own loop, as its button opens it.
            QTimer::singleShot(0, &hoja, [&hoja, &cambiados, &comunidadConyuge] {
                hoja.paginaPersonales()->OnFallecimiento();
                cambiados = hoja.m_datosBasicosCambiados;
                comunidadConyuge.assign(reinterpret_cast<const char*>(hoja.personales() + DP::comunidad(2)), 2);
                hoja.BotonPropio(ID_ASISTENTE_CANCELAR)->click();
            });
        });
        EXPECT_TRUE(programa.Ejecuta(ID_DATOS_FAMILIARES));

        EXPECT_EQ(claves, std::vector<std::string>{"100W002"});
        EXPECT_EQ(cambiados, fin == IDOK ? 1 : 0) << "the mark that empties the other pages";
        EXPECT_EQ(comunidadConyuge, fin == IDOK ? std::string(2, '\0') : std::string("12"));
        programa.servicios.respuestasCaja = {IDNO};
    }
}

namespace {

/// The demonstration declaration of a declarant born on 22-06-1950 who died on 10-05-2000, with a
/// son born on 22-06-2000: the death mark set and the son's whole date stored.
std::vector<unsigned char> conFallecimiento()
{
    std::vector<unsigned char> b = BloqueDemostracion();
    unsigned char* dp = b.data() + DP::Posicion.offset;
    dp[DP::MarcaFallecimiento] = 1;
    std::memcpy(dp + DP::FechaNacimientoDeclarante, "22061950", 8);
    std::memcpy(dp + DP::FechaFallecimientoDeclarante, "10052000", 8);
    unsigned char* hijo = b.data() + DF::Posicion.en(DF::descendiente(0));
    std::memcpy(hijo + DF::NombreFila, "GARCIA LUIS", 11);
    std::memcpy(hijo + DF::Anio, "2000", 4);
    std::memcpy(hijo + DF::FechaNacimiento, "22062000", 8);
    hijo[DF::Vinculacion] = 'D';
    return b;
}

std::string enFila(const unsigned char* fila, std::size_t campo, std::size_t n)
{
    return std::string(reinterpret_cast<const char*>(fila) + campo, n);
}

}  // namespace

// A declaration whose death mark is stored opens the family-data wizard again with the rows pages in
// the date mode, with no answer given in that run: they show the stored dates whole and take a whole
// date typed there, which Aceptar stores with its year; after a restart the same.
TEST(AsistenteFamiliar, TheReopenedWizardOfADeathShowsAndTakesWholeBirthDates)
{
    ProgramaPrueba programa;
    GuardaDeclaraciones(programa.carpetaDatos(), {{"Renta fallecido", 2, conFallecimiento()}});
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta fallecido")));
    struct Visto {
        bool fechas[2] = {};
        std::string hijos[2], ascendiente;
    };
    const auto mira = [](CDatosFam& hoja, Visto& v) {
        CFilasFamiliares* paginas[] = {hoja.paginaDescendientes(), hoja.paginaAscendientes()};
        for (int k = 0; k < 2; ++k) {
            hoja.SetActivePage(k == 0 ? PAGINA_DESCENDIENTES : PAGINA_ASCENDIENTES);
            QApplication::processEvents();
            v.fechas[k] = paginas[k]->modoFecha();
        }
        for (int r = 0; r < 2; ++r)
            v.hijos[r] = paginas[0]->Celda(2, r)->text().toStdString();
        v.ascendiente = paginas[1]->Celda(2, 0)->text().toStdString();
    };

    Visto antes;
    std::vector<std::string> claves;
    programa.CuandoModal<CDatosFam>([&](CDatosFam& hoja) {
        QApplication::setActiveWindow(&hoja);
        QApplication::processEvents();
        mira(hoja, antes);
        // Typed as the user types; a message on the way (a year refused) is answered and kept.
        claves = RespondeMensajes([&] {
            hoja.SetActivePage(PAGINA_DESCENDIENTES);
            QApplication::processEvents();
            CDatosFamHijos* hijos = hoja.paginaDescendientes();
            teclea(hijos->Celda(1, 1), "GARCIA ANA", hijos->Celda(0, 1));
            teclea(hijos->Celda(2, 1), "15062000", hijos->Celda(0, 1));
            teclea(hijos->Celda(4, 1), "D", hijos->Celda(0, 1));
            hoja.SetActivePage(PAGINA_ASCENDIENTES);
            QApplication::processEvents();
            CDatosFamAscendientes* ascendientes = hoja.paginaAscendientes();
            teclea(ascendientes->Celda(1, 0), "GARCIA PEDRO", ascendientes->Celda(0, 0));
            teclea(ascendientes->Celda(2, 0), "15061930", ascendientes->Celda(0, 0));
            teclea(ascendientes->Celda(4, 0), "D", ascendientes->Celda(0, 0));
        });
        QTimer::singleShot(0, &hoja, [&hoja] {
            hoja.BotonPropio(ID_ASISTENTE_ACEPTAR)->click();
            if (hoja.codigoFin() == -1) {
                ADD_FAILURE() << "the whole-data check refused the data";
                hoja.BotonPropio(ID_ASISTENTE_CANCELAR)->click();
            }
        });
    });
    EXPECT_TRUE(programa.Ejecuta(ID_DATOS_FAMILIARES));

    EXPECT_TRUE(antes.fechas[0] && antes.fechas[1]) << "the rows pages in the date mode";
    EXPECT_EQ(claves, std::vector<std::string>{}) << "the whole dates typed are taken";
    EXPECT_EQ(antes.hijos[0], "22/06/2000");
    CKodalDoc* doc = programa.app().DameDocumento();
    ASSERT_NE(doc, nullptr);
    const unsigned char* hija = doc->Bloque() + DF::Posicion.en(DF::descendiente(1));
    const unsigned char* abuelo = doc->Bloque() + DF::Posicion.en(DF::ascendiente(0));
    EXPECT_EQ(enFila(hija, DF::FechaNacimiento, 8), "15062000");
    EXPECT_EQ(enFila(hija, DF::Anio, 4), "2000");
    EXPECT_EQ(enFila(abuelo, DF::FechaNacimiento, 8), "15061930");
    EXPECT_EQ(enFila(abuelo, DF::Anio, 4), "1930");
    EXPECT_TRUE(programa.Ejecuta(ID_FILE_SAVE));

    programa.Reinicia();
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta fallecido")));
    Visto despues;
    programa.CuandoModal<CDatosFam>([&](CDatosFam& hoja) {
        QApplication::setActiveWindow(&hoja);
        QApplication::processEvents();
        mira(hoja, despues);
        hoja.BotonPropio(ID_ASISTENTE_CANCELAR)->click();
    });
    EXPECT_TRUE(programa.Ejecuta(ID_DATOS_FAMILIARES));
    EXPECT_TRUE(despues.fechas[0] && despues.fechas[1]) << "after a restart";
    EXPECT_EQ(despues.hijos[0], "22/06/2000");
    EXPECT_EQ(despues.hijos[1], "15/06/2000");
    EXPECT_EQ(despues.ascendiente, "15/06/1930");
    for (const std::string& m : programa.mensajes())
        ADD_FAILURE() << "message " << m;
    programa.servicios.respuestasCaja = {IDNO};
}

namespace {

/// The control id of the widget with the focus (0 when none has it).
int idFoco()
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->property("idControl").toInt() : 0;
}

/// The text control `id` of `d` shows.
std::string muestra(CDialog& d, int id) { return d.GetDlgItemText(id); }

}  // namespace

// The death-case dialog from a new declaration's death mark: a click into the date of birth from the
// date of death, whose rule shuts and opens it again, leaves the focus there, and the eight digits
// typed next are its date. Where the rule leaves it shut (the date of death emptied, or refused with
// "FECHAM"), the focus stays in the date of death, and what is typed goes there.
TEST(AsistenteFamiliar, AClickFromTheDateOfDeathIntoTheDateOfBirthLeavesTheFocusThere)
{
    constexpr int kNacimiento = 1557, kMuerte = 1569;
    ProgramaPrueba programa;
    bool visto = false;
    std::vector<std::string> claves;
    struct Tras {
        int foco = -1;
        bool abierta = true;
        std::string nacimiento, muerte;
    };
    Tras abierta, vacia, rehusada;
    programa.CuandoModal<CDatosFam>([&](CDatosFam& hoja) {
        QApplication::setActiveWindow(&hoja);
        QApplication::processEvents();
        CDatosFam1* p = hoja.paginaPersonales();
        QTest::mouseClick(p->Control(1383), Qt::LeftButton);  // Soltero/a
        QApplication::processEvents();
        QTimer::singleShot(0, [&] {
            auto* d = dynamic_cast<CDialogoDeclarado*>(QApplication::activeModalWidget());
            if (!d || d->plantilla().id != 239)
                return;
            visto = true;
            QApplication::setActiveWindow(d);
            QApplication::processEvents();
            const auto teclas = [](const char* t) {
                QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(t));
                QApplication::processEvents();
            };
            const auto tecla = [](Qt::Key k) {
                QTest::keyClick(QApplication::focusWidget(), k);
                QApplication::processEvents();
            };
            const auto clic = [d](int id) {
                QTest::mouseClick(d->GetDlgItem(id), Qt::LeftButton);
                QApplication::processEvents();
            };
            const auto anota = [d](Tras& t) {
                t.foco = idFoco();
                t.abierta = d->GetDlgItem(kNacimiento)->isEnabled();
                t.nacimiento = muestra(*d, kNacimiento);
                t.muerte = muestra(*d, kMuerte);
            };
            // The date of death, left by Enter: the date of birth opens.
            teclas("10052000");
            tecla(Qt::Key_Return);
            // Back to the date of death, a new date, and a click into the date of birth.
            clic(kMuerte);
            tecla(Qt::Key_Home);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ShiftModifier);
            teclas("12052000");
            clic(kNacimiento);
            teclas("22061950");
            anota(abierta);
            // The date of death emptied: the rule shuts the date of birth.
            clic(kMuerte);
            tecla(Qt::Key_Home);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ShiftModifier);
            tecla(Qt::Key_Delete);
            clic(kNacimiento);
            teclas("11052000");
            anota(vacia);
            // Opened again by Enter, then the last day of the year, which the rule refuses.
            tecla(Qt::Key_Return);
            clic(kMuerte);
            tecla(Qt::Key_Home);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ShiftModifier);
            teclas("31122000");
            claves = RespondeMensajes([&] { clic(kNacimiento); });
            teclas("13052000");
            anota(rehusada);
            d->EndDialog(IDCANCEL);
        });
        QTest::mouseClick(p->Control(524), Qt::LeftButton);  // the death mark
        QApplication::processEvents();
        hoja.BotonPropio(ID_ASISTENTE_CANCELAR)->click();
    });
    ASSERT_TRUE(programa.Arranca(altaEnIndice(QStringLiteral("Renta fallecido"), 767)));
    ASSERT_TRUE(visto) << "the death mark opens 239";

    EXPECT_EQ(abierta.foco, kNacimiento);
    EXPECT_EQ(abierta.nacimiento, "22/06/1950") << "the digits typed after the click";
    EXPECT_EQ(abierta.muerte, "12/05/2000");
    for (const Tras* t : {&vacia, &rehusada}) {
        SCOPED_TRACE(t == &vacia ? "emptied" : "refused");
        EXPECT_FALSE(t->abierta) << "the rule shuts the date of birth";
        EXPECT_EQ(t->foco, kMuerte) << "the focus stays in the date of death";
    }
    EXPECT_EQ(vacia.muerte, "11/05/2000") << "what is typed goes where the focus stays";
    EXPECT_EQ(rehusada.muerte, "13/05/2000");
    EXPECT_EQ(claves, std::vector<std::string>{"FECHAM"});
}
