// The income-tax pages 201 to 204 in the running program: a stored declaration opens on page 201
// with its values in a child frame titled with the page, and the page commands, the go-to-page
// route and the sections tree move between the four pages.
#include "programaprueba.h"

#include <calc/bloquedatos100.h>
#include <core/ckodaldoc.h>
#include <core/esquemadatred.h>
#include <pages/paginarenta.h>
#include <platform/base/campos.h>
#include <platform/ui/cgridctrl.h>
#include <platform/ui/cmdichildwnd.h>
#include <platform/db/basedatos.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/crentaapp.h>
#include <tools/liquida/descripcionbloque.h>
#include <views/carbolapartados.h>
#include <views/cbarraapartados.h>
#include <views/cmainframe.h>
#include <views/comandos.h>
#include <views/controldescriptor.h>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The demonstration declaration stored as a former run left it.
void guardaDemostracion(const std::string& carpeta, const std::string& clave)
{
    BloqueDatos100 leido;
    std::ifstream demo(std::string(NV_SOURCE_DIR) + "/data/demo/declaracion-demo.txt");
    std::string error;
    ASSERT_TRUE(DescripcionBloque::lee(demo, leido, error)) << error;
    const std::vector<unsigned char> bloque(leido.datos.begin(), leido.datos.end());
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(carpeta)));
    const std::string ruta = carpeta + "DatRed.mdb";
    ASSERT_TRUE(CreaBaseDatosRed(ruta));
    auto red = db::Conexion::abre(ruta, true);
    db::Sentencia alta(*red, "INSERT INTO DatosDec(clave, tipodec, idioma, moneda, datos) VALUES(?, 2, 'e', 'P', ?)");
    alta.liga(1, campos::ajusta(clave, 50));
    alta.liga(2, bloque);
    alta.ejecuta();
}

std::function<void(CDlgIndiceDeclaraciones&)> abre(const std::string& nombre)
{
    return [nombre](CDlgIndiceDeclaraciones& indice) {
        for (int r = 1; r < indice.grid()->GetRowCount(); ++r)
            if (campos::recorta(indice.grid()->GetItemText(r, 1)) == nombre) {
                indice.OnDobleClic(r);
                return;
            }
    };
}

}  // namespace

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

const QString kTitulos[] = {
    QStringLiteral("Página 1. Identificación y datos familiares"),
    QStringLiteral("Página 2. Rendimientos del trabajo y del capital"),
    QStringLiteral("Página 3. Actividades: estimación directa normal"),
    QStringLiteral("Página 4. Actividades: estimación simplificada"),
};

}  // namespace

TEST(PaginasRenta, AStoredDeclarationOpensOnPage201AndThePageCommandsMoveThroughThePages)
{
    ProgramaPrueba programa;
    guardaDemostracion(programa.carpetaDatos(), "Renta demostracion");
    ASSERT_TRUE(programa.Arranca(abre("Renta demostracion")));
    CKodalDoc* doc = programa.app().DameDocumento();
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(mostrada(programa).pagina, 201) << "the declaration opens on its first page";
    EXPECT_EQ(mostrada(programa).titulo, kTitulos[0]);
    auto* vista = dynamic_cast<CPaginaRenta*>(doc->vistaActual());
    EXPECT_EQ(texto(vista, 5), "12345678Z");
    EXPECT_EQ(texto(vista, 8), "JUAN");
    EXPECT_EQ(programa.marco()->notaSinPaginas(), "");

    struct Paso {
        int orden;
        int pagina;
    };
    const Paso pasos[] = {
        {ID_PAGINA_SIGUIENTE, 202}, {ID_PAGINA_SIGUIENTE, 203}, {ID_PAGINA_ANTERIOR, 202},
        {ID_PAGINA_ULTIMA, 204},    {ID_PAGINA_SIGUIENTE, 204}, {ID_PAGINA_PRIMERA, 201},
        {ID_PAGINA_ANTERIOR, 201},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(testing::Message() << p.orden << " -> " << p.pagina);
        EXPECT_TRUE(programa.Ejecuta(p.orden));
        QApplication::processEvents();
        const Mostrada m = mostrada(programa);
        EXPECT_EQ(m.pagina, p.pagina);
        EXPECT_EQ(m.titulo, kTitulos[p.pagina - 201]);
    }

    // Page 202 shows the work income and the boxes the calculation derives from it.
    programa.marco()->OnIrAPaginaCampo(2, 3);
    vista = dynamic_cast<CPaginaRenta*>(doc->vistaActual());
    ASSERT_EQ(mostrada(programa).pagina, 202);
    EXPECT_EQ(texto(vista, 3), "3.000.000");
    EXPECT_EQ(texto(vista, 15), "2.810.000");

    // The sections tree: an item of page 4 brings page 204.
    programa.Ejecuta(ID_APARTADOS);
    CArbolApartados* arbol = programa.marco()->barraApartados()->arbol();
    QTreeWidgetItem* item = nullptr;
    for (QTreeWidgetItemIterator i(arbol); *i && !item; ++i)
        if ((CArbolApartados::DatosDe(*i) >> 16) == 4)
            item = *i;
    ASSERT_NE(item, nullptr) << "the sections tree has an item of page 4";
    arbol->Activa(item);
    QTest::qWait(50);  // the tree posts its message
    EXPECT_EQ(mostrada(programa).pagina, 204);
    programa.servicios.respuestasCaja = {IDNO};
}
