// The income-tax pages in the running program: a stored declaration opens on page 201 with its
// values in a child frame titled with the page; the page commands and the go-to-page route move
// between the pages.
#include "declaracionesguardadas.h"
#include "programaprueba.h"

#include <calc/bloquedatos100.h>
#include <controls/choverbutton.h>
#include <controls/cselstredit.h>
#include <core/ckodaldoc.h>
#include <core/esquemadatred.h>
#include <dialogs/base/cdlgelementopatrimonial.h>
#include <dialogs/base/cdlgepigrafes.h>
#include <pages/paginarenta.h>
#include <pages/renta/ord008.h>
#include <pages/renta/ord009.h>
#include <platform/base/campos.h>
#include <platform/base/cp1252.h>
#include <platform/db/basedatos.h>
#include <platform/ui/cgridctrl.h>
#include <platform/ui/cmdichildwnd.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/cdlgmensaje.h>
#include <shell/crentaapp.h>
#include <tools/liquida/descripcionbloque.h>
#include <views/cbarraapartados.h>
#include <views/cmainframe.h>
#include <views/comandos.h>
#include <views/controldescriptor.h>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {}  // namespace

namespace {

// The page view the declaration shows, its number and the title of its child frame.
struct Mostrada {
    int pagina = 0;
    QString titulo;
};

Mostrada mostrada(ProgramaPrueba& programa)
{
    Mostrada m;
    CKodalDoc* doc = programa.app().DameDocumento();
    auto* vista = doc ? dynamic_cast<CPaginaRenta*>(doc->vistaActual()) : nullptr;
    if (!vista)
        return m;
    m.pagina = vista->DameNumeroPagina();
    for (auto* hijo : programa.marco()->hijos())
        if (hijo->GetActiveView() == vista)
            m.titulo = hijo->windowTitle();
    return m;
}

std::string texto(CPaginaRenta* vista, int campo)
{
    ControlDescriptor* d = vista ? vista->Campo(campo) : nullptr;
    if (!d)
        return "<sin campo>";
    d->ReadValue();
    return d->texto;
}

QString titulo(int pagina)
{
    switch (pagina) {
        case 201:
            return QStringLiteral("Página 1. Identificación y datos familiares");
        case 202:
            return QStringLiteral("Página 2. Rendimientos del trabajo y del capital");
        case 203:
            return QStringLiteral("Página 3. Actividades: estimación directa normal");
        case 204:
            return QStringLiteral("Página 4. Actividades: estimación simplificada");
        case 215:
            return QStringLiteral("Página 15. Ingreso o devolución");
        default:
            return {};
    }
}

}  // namespace

TEST(PaginasRenta, AStoredDeclarationOpensOnPage201AndThePageCommandsMoveThroughThePages)
{
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Renta demostracion");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta demostracion")));
    CKodalDoc* doc = programa.app().DameDocumento();
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(mostrada(programa).pagina, 201) << "the declaration opens on its first page";
    EXPECT_EQ(mostrada(programa).titulo, titulo(201));
    auto* vista = dynamic_cast<CPaginaRenta*>(doc->vistaActual());
    EXPECT_EQ(texto(vista, 5), "12345678Z");
    EXPECT_EQ(texto(vista, 8), "JUAN");

    // Next on the last page and Previous on the first are disabled.
    struct Paso {
        int orden;
        bool habilitada;
        int pagina;
    };
    const Paso pasos[] = {
        {ID_PAGINA_SIGUIENTE, true, 202}, {ID_PAGINA_SIGUIENTE, true, 203},  {ID_PAGINA_ANTERIOR, true, 202},
        {ID_PAGINA_ULTIMA, true, 215},    {ID_PAGINA_SIGUIENTE, false, 215}, {ID_PAGINA_PRIMERA, true, 201},
        {ID_PAGINA_ANTERIOR, false, 201},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(testing::Message() << p.orden << " -> " << p.pagina);
        EXPECT_EQ(programa.Ejecuta(p.orden), p.habilitada);
        QApplication::processEvents();
        const Mostrada m = mostrada(programa);
        EXPECT_EQ(m.pagina, p.pagina);
        EXPECT_EQ(m.titulo, titulo(p.pagina));
    }

    // Page 202 shows the work income and the boxes the calculation derives from it.
    programa.marco()->OnIrAPaginaCampo(2, 3);
    vista = dynamic_cast<CPaginaRenta*>(doc->vistaActual());
    ASSERT_EQ(mostrada(programa).pagina, 202);
    EXPECT_EQ(texto(vista, 3), "3.000.000");
    EXPECT_EQ(texto(vista, 15), "2.810.000");

    programa.servicios.respuestasCaja = {IDNO};
}

TEST(PaginasRenta, Pages208And209AreReachedAndATypedTransferRowIsChecked)
{
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Renta ganancias");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta ganancias")));
    CKodalDoc* doc = programa.app().DameDocumento();
    ASSERT_NE(doc, nullptr);
    // From page 210, Previous goes back through 209 to 208.
    programa.marco()->OnIrAPaginaCampo(10, 1);
    QApplication::processEvents();
    ASSERT_EQ(mostrada(programa).pagina, 210);
    EXPECT_TRUE(programa.Ejecuta(ID_PAGINA_ANTERIOR));
    QApplication::processEvents();
    EXPECT_EQ(mostrada(programa).pagina, 209);
    EXPECT_EQ(mostrada(programa).titulo, QStringLiteral("Página 9. Ganancias y pérdidas (continuación)"));
    EXPECT_TRUE(programa.Ejecuta(ID_PAGINA_ANTERIOR));
    QApplication::processEvents();
    ASSERT_EQ(mostrada(programa).pagina, 208);
    EXPECT_EQ(mostrada(programa).titulo, QStringLiteral("Página 8. Ganancias y pérdidas patrimoniales"));
    EXPECT_TRUE(programa.Ejecuta(ID_PAGINA_SIGUIENTE));
    QApplication::processEvents();
    EXPECT_EQ(mostrada(programa).pagina, 209);
    EXPECT_TRUE(programa.Ejecuta(ID_PAGINA_ANTERIOR));
    QApplication::processEvents();
    auto* vista = dynamic_cast<ORD008*>(doc->vistaActual());
    ASSERT_NE(vista, nullptr);

    // The first transfer row, typed: holder, description, over the mark, the acquisition date.
    vista->ActivaCampo(53);
    QApplication::processEvents();
    ASSERT_EQ(vista->campoActual(), 53);
    auto teclea = [](const char* texto) {
        for (const char* c = texto; *c; ++c)
            QTest::keyClick(QApplication::focusWidget(), *c);
    };
    auto tab = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    };
    teclea("d");
    tab();
    teclea("piso");
    tab();
    tab();
    ASSERT_EQ(vista->campoActual(), 56) << "the acquisition date";
    teclea("10101998");
    tab();
    QApplication::processEvents();

    namespace G2 = DatosApartadoG2;
    const unsigned char* f = doc->Bloque() + G2::Posicion.en(G2::Grupo1);
    EXPECT_EQ(f[0], 2);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(f) + 1, 4), "PISO");
    const auto& m = programa.mensajes();
    EXPECT_NE(std::find(m.begin(), m.end(), std::string("100V150")), m.end())
        << "an acquisition of 1998 without transfer date does not belong to this page";
    // The date is cleared (zero bytes, stored back as blanks once the page shows them).
    const std::string fecha(reinterpret_cast<const char*>(f) + G2::Fila1::FechaAdquisicion, 8);
    EXPECT_EQ(fecha.find_first_not_of(std::string(" \0", 2)), std::string::npos) << fecha;
    programa.servicios.respuestasCaja = {IDNO};
}

// The sections bar as a new user meets it (no settings file, the window at its default size):
// floating at its kept place, 50, 425, over the pages; docked with its toggle, it leaves every cell
// of the wide pages 208 and 209 clear.
TEST(PaginasRenta, TheSectionsBarFloatsAtItsKeptPlaceAndDockedCoversNoCellOfPages208And209)
{
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Renta ganancias");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta ganancias")));
    CKodalDoc* doc = programa.app().DameDocumento();
    ASSERT_NE(doc, nullptr);
    CBarraApartados* barra = programa.marco()->barraApartados();
    ASSERT_TRUE(barra->isVisible());
    EXPECT_TRUE(barra->isFloating());
    EXPECT_EQ(barra->pos(), QPoint(50, 425));

    barra->AlternaAnclaje();
    QApplication::processEvents();
    ASSERT_FALSE(barra->isFloating());
    ASSERT_TRUE(barra->isVisible());
    const QRect bajoBarra(barra->mapToGlobal(QPoint(0, 0)), barra->size());

    for (int posicion : {8, 9}) {
        programa.marco()->OnIrAPaginaCampo(posicion, 1);
        QApplication::processEvents();
        auto* vista = dynamic_cast<CPaginaRenta*>(doc->vistaActual());
        ASSERT_NE(vista, nullptr);
        ASSERT_EQ(vista->DameNumeroPagina(), 200 + posicion);
        int vistas = 0;
        for (int i = 0; i < vista->DameNumControles(); ++i) {
            const ControlDescriptor* d = vista->DameControl(i);
            if (!d || d->PintarEn == 2)
                continue;
            const QRect celda =
                QRect(d->rect.left, d->rect.top, d->rect.ancho(), d->rect.alto()).translated(-vista->posicionScroll()) &
                vista->rect();
            if (celda.isEmpty())
                continue;
            ++vistas;
            EXPECT_FALSE(QRect(vista->mapToGlobal(celda.topLeft()), celda.size()).intersects(bajoBarra))
                << "page " << 200 + posicion << " field " << d->IndNumero;
        }
        EXPECT_GT(vistas, 0) << "the page shows cells";
    }
}

// A heading cell of page 203 is a selection cell: a typed letter opens the headings dialog of the
// program, a number found there goes into the activity row and the section byte.
TEST(PaginasRenta, AHeadingCellOpensTheHeadingsDialogAndKeepsTheChosenHeading)
{
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Renta demostracion");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta demostracion")));
    CKodalDoc* doc = programa.app().DameDocumento();
    ASSERT_NE(doc, nullptr);
    namespace E12 = DatosApartadoE12;
    const std::size_t fila = DatosApartadoE1::Posicion.en(E12::actividadLista(0, 0));
    const unsigned char declarante = 1;
    doc->EscribeBloque(fila + E12::Codigo, &declarante, 1);

    programa.marco()->OnIrAPaginaCampo(3, 5);
    QApplication::processEvents();
    auto* vista = dynamic_cast<CPaginaRenta*>(doc->vistaActual());
    ASSERT_NE(vista, nullptr);
    ASSERT_EQ(vista->DameNumeroPagina(), 203);
    vista->ActivaCampo(4);
    auto* celda = dynamic_cast<CSelStrEdit*>(vista->editor());
    ASSERT_NE(celda, nullptr) << "the heading cell is a selection edit";
    EXPECT_EQ(celda->NombreDialogo(), "IDD_EPIGRAFE");

    // The dialog is answered once it runs (a timer that looks until it finds it, 10 s at most).
    bool visto = false;
    QTimer respuesta;
    int intentos = 0;
    QObject::connect(&respuesta, &QTimer::timeout, [&] {
        auto* dialogo = dynamic_cast<CDlgEpigrafes*>(QApplication::activeModalWidget());
        if (!dialogo) {
            if (++intentos > 1000)
                respuesta.stop();
            return;
        }
        respuesta.stop();
        visto = true;
        EXPECT_FALSE(dialogo->GetDlgItem(2003)->isEnabled()) << "variant 1: business only";
        EXPECT_TRUE(dialogo->IsDlgButtonChecked(2005));
        auto* busqueda = dynamic_cast<CEditEx*>(dialogo->GetDlgItem(4));
        busqueda->PonTexto("731");
        dialogo->OnBuscar();
        EXPECT_EQ(programa.mensajes().back(), "100R200") << "the lawyers' group is no business heading";
        busqueda->PonTexto("659.4");
        dialogo->OnBuscar();
        std::string descripcion = cp1252::aUtf8(dialogo->Descripcion());
        descripcion.erase(descripcion.find_last_not_of(' ') + 1);
        EXPECT_EQ(descripcion,
                  "Com. menor de libros, peri\xC3\xB3"
                  "dicos y papeler\xC3\xAD"
                  "a");
        dialogo->OnOK();
    });
    respuesta.start(10);
    QTest::keyClick(celda, 'a');
    QApplication::processEvents();
    EXPECT_TRUE(visto);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(doc->Bloque()) + fila + 1, 5), "659.4");
    EXPECT_TRUE(doc->IsModified());
    programa.servicios.respuestasCaja = {IDNO};
}

// Page 209 chooses the element type of a transfer row in dialog 312: a holder given to an empty
// row opens it at once with the types of the reference table, and Cancel wants a type chosen
// first; the choice goes into the row; the row's element-type button opens it again, and Cancel
// with a row marked leaves the declaration as it was.
TEST(PaginasRenta, TheElementTypeOfATransferRowIsChosenInItsDialog)
{
    ProgramaPrueba programa;
    GuardaDemostracion(programa.carpetaDatos(), "Renta elementos");
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Renta elementos")));
    CKodalDoc* doc = programa.app().DameDocumento();
    ASSERT_NE(doc, nullptr);
    programa.marco()->OnIrAPaginaCampo(9, 40);
    QApplication::processEvents();
    auto* vista = dynamic_cast<ORD009*>(doc->vistaActual());
    ASSERT_NE(vista, nullptr);
    vista->ActivaCampo(39);
    QApplication::processEvents();
    ASSERT_EQ(vista->campoActual(), 39) << "the holder of the first transfer row";

    // Escape before a type is chosen names the missing choice and the dialog stays.
    std::vector<std::string> descripciones, cancelado;
    int finTrasCancelar = 0;
    programa.CuandoModal<CDlgElementoPatrimonial>([&](CDlgElementoPatrimonial& d) {
        for (int f = 0; f < d.rejilla()->GetRowCount(); ++f)
            descripciones.push_back(d.rejilla()->GetItemText(f, 1));
        // The program's own answering of keyed messages waits while this action runs.
        QTimer reloj;
        reloj.setInterval(10);
        QObject::connect(&reloj, &QTimer::timeout, [&cancelado] {
            if (auto* m = dynamic_cast<CDlgMensaje*>(QApplication::activeModalWidget())) {
                cancelado.push_back(m->mensaje().clave);
                m->EndDialog(1);
            }
        });
        reloj.start();
        QTest::keyClick(&d, Qt::Key_Escape);
        reloj.stop();
        finTrasCancelar = d.codigoFin();
        d.OnClic(2);
        d.OnOK();
    });
    ASSERT_NE(vista->editor(), nullptr);
    QTest::keyClick(vista->editor(), 'd');
    QTest::keyClick(vista->editor(), Qt::Key_Tab);
    QApplication::processEvents();

    EXPECT_EQ(cancelado, std::vector<std::string>{"100R169"});
    EXPECT_EQ(finTrasCancelar, -1);
    ASSERT_EQ(descripciones.size(), 4u);
    EXPECT_EQ(descripciones[0], "Bienes inmuebles y derechos sobre bienes inmuebles");
    EXPECT_EQ(descripciones[2], "Acciones admitidas a negociación en mercados secundarios oficiales");
    namespace G2 = DatosApartadoG2;
    namespace F5 = G2::Fila5;
    const std::size_t fila = G2::Posicion.en(G2::Grupo5);
    const unsigned char* b = doc->Bloque();
    ASSERT_EQ(b[fila], 2) << "the declarant";
    std::int32_t tipo = 0;
    double valor = 0;
    std::memcpy(&tipo, b + fila + F5::TipoBien, sizeof tipo);
    std::memcpy(&valor, b + fila + F5::DatosElemento, sizeof valor);
    EXPECT_EQ(tipo, 3);
    EXPECT_EQ(valor, 0.25);

    // The button of the row: the dialog shows the type kept; another row marked, then Cancel.
    const std::vector<unsigned char> antes(doc->Bloque(), doc->Bloque() + doc->TamanioBloque());
    std::string marca;
    programa.CuandoModal<CDlgElementoPatrimonial>([&](CDlgElementoPatrimonial& d) {
        marca = d.rejilla()->GetItemText(2, 0);
        d.OnClic(0);
        d.OnCancel();
    });
    vista->botonElemento(0)->click();
    QApplication::processEvents();
    EXPECT_EQ(marca, "X");
    EXPECT_TRUE(std::equal(antes.begin(), antes.end(), doc->Bloque())) << "Cancel changes nothing";
    programa.servicios.respuestasCaja = {IDNO};
}
