// Tab moves a page's editor from field to field in field order (the order of the page's rows in
// ControlX), so each design puts its fields where that order reads as the page is read: row by row,
// left to right, and, in a block laid out in columns that are read one after the other, column by
// column. Every shipped design is checked, and every page a user visits is walked with the keys.
#include "paginaabierta.h"

#include <pages/clasespagina.h>
#include <pages/serviciospagina.h>
#include <tests/common/ordenlectura.h>
#include <tools/mkpaginas/disenopagina.h>
#include <views/ckodalview.h>
#include <views/pagecontrollist.h>

#include <controls/ceditex.h>
#include <controls/controldescriptor.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// The blocks whose columns are read one after the other, each with why.
struct BloqueColumnas {
    int pagina;
    const char* primero;
    const char* ultimo;
    const char* porque;
};

const BloqueColumnas kBloquesColumnas[] = {
    // One column per activity (A, B, C): a column is one activity's record, filled top to bottom
    // from its holder, with its own row buttons.
    {203, "TACT10", "TACT322", "one activity per column"},
    {204, "TACT10", "TACT322", "one activity per column"},
    // The results of each activity run down the left column and go on at the top of the right one.
    {205, "E4RES124", "E4RES140", "results of activity 1 in two columns"},
    {205, "E4RES224", "E4RES240", "results of activity 2 in two columns"},
    {206, "E5RES142", "E5RES161", "results of activity 1 in two columns"},
    {206, "E5RES242", "E5RES261", "results of activity 2 in two columns"},
};

// Pages printed only (page 1 of the return, the identification sheet): no document shows them,
// so no editor moves over their fields.
bool SoloImpresa(int pagina) { return pagina == 220 || pagina == 222; }

std::string CarpetaDisenos()
{
    const char* s = std::getenv("NV_SOURCE_DIR");
    return std::string(s ? s : NV_SOURCE_DIR) + "/data/pages/";
}

// The block of page `pagina` that holds field `nombre` among `nombres` (the page's fields in field
// order), or -1.
int BloqueDe(int pagina, const std::vector<std::string>& nombres, std::size_t campo)
{
    for (std::size_t b = 0; b < std::size(kBloquesColumnas); ++b) {
        const BloqueColumnas& k = kBloquesColumnas[b];
        if (k.pagina != pagina)
            continue;
        std::size_t primero = nombres.size(), ultimo = nombres.size();
        for (std::size_t i = 0; i < nombres.size(); ++i) {
            if (nombres[i] == k.primero)
                primero = i;
            if (nombres[i] == k.ultimo)
                ultimo = i;
        }
        if (campo >= primero && campo <= ultimo && ultimo < nombres.size())
            return static_cast<int>(b);
    }
    return -1;
}

}  // namespace

TEST(OrdenTabulacion, EveryDesignPutsItsFieldsInTheOrderTheyAreRead)
{
    const QDir carpeta(QString::fromStdString(CarpetaDisenos()));
    std::set<int> paginas;
    for (const QString& f : carpeta.entryList({QStringLiteral("*.pag")})) {
        const diseno::Pagina p = diseno::lee(carpeta.filePath(f).toStdString());
        if (SoloImpresa(p.numero))
            continue;
        paginas.insert(p.numero);
        std::vector<std::string> nombres;
        for (const diseno::Campo& c : p.campos)
            nombres.push_back(c.identifica);
        // The fields a user types into; those a page opens while it runs are walked below.
        std::vector<CeldaLeida> celdas;
        for (std::size_t i = 0; i < p.campos.size(); ++i) {
            const diseno::Campo& c = p.campos[i];
            if (c.pintarEn != 2 && !c.soloLectura)
                celdas.push_back({c.identifica, {c.x1, c.y1, c.x2, c.y2}, BloqueDe(p.numero, nombres, i)});
        }
        const auto pares = FueraDeOrden(celdas);
        EXPECT_TRUE(pares.empty()) << "page " << p.numero << DescribePares(pares);
    }
    for (int pagina = 201; pagina <= 215; ++pagina)
        EXPECT_TRUE(paginas.count(pagina)) << pagina;
    for (int pagina = 301; pagina <= 312; ++pagina)
        EXPECT_TRUE(paginas.count(pagina)) << pagina;
    // Each block names fields of its page, first before last.
    for (const BloqueColumnas& k : kBloquesColumnas) {
        const diseno::Pagina p = diseno::lee(CarpetaDisenos() + std::to_string(k.pagina) + ".pag");
        std::vector<std::string> nombres;
        for (const diseno::Campo& c : p.campos)
            nombres.push_back(c.identifica);
        const auto primero = std::find(nombres.begin(), nombres.end(), k.primero);
        const auto ultimo = std::find(nombres.begin(), nombres.end(), k.ultimo);
        EXPECT_TRUE(primero < ultimo && ultimo != nombres.end()) << k.pagina << " " << k.primero << " " << k.ultimo;
    }
}

namespace {

// The fields of the view's list in field order, by name.
std::vector<std::string> Nombres(PageControlList& lista)
{
    std::vector<std::string> r;
    for (int i = 0; i < lista.GetSize(); ++i)
        r.emplace_back(lista.GetAt(i)->Identifica);
    return r;
}

// The fields the editor stands on, from where it is, after each press of `tecla` (with Shift when
// `atras`), until it is back or `maximo` presses were made.
std::vector<int> Recorre(CKodalView& vista, bool atras, int maximo)
{
    std::vector<int> r;
    const int inicio = vista.campoActual();
    for (int k = 0; k < maximo; ++k) {
        CEditEx* editor = vista.editor();
        if (!editor)
            break;
        QTest::keyClick(editor, Qt::Key_Tab, atras ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::processEvents();
        r.push_back(vista.campoActual());
        if (vista.campoActual() == inicio)
            break;
    }
    return r;
}

}  // namespace

TEST(OrdenTabulacion, TabVisitsEveryEditableFieldOfEveryPageOnceInReadingOrderAndShiftTabGoesBack)
{
    AseguraAplicacionPaginas();
    // A dialog a page opens on the way is given up.
    QTimer cierraDialogos;
    QObject::connect(&cierraDialogos, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->reject();
    });
    cierraDialogos.start(20);
    for (const ClasePagina& clase : ClasesPagina()) {
        if (SoloImpresa(clase.pagina))
            continue;
        SCOPED_TRACE("page " + std::to_string(clase.pagina));
        PaginaAbierta pagina(clase, true);
        const std::unique_ptr<CKodalView>& vista = pagina.vista;
        PageControlList& lista = *vista->ListaControles();
        std::vector<int> editables;
        for (int i = 0; i < lista.GetSize(); ++i)
            if (!lista.GetAt(i)->SoloLectur)
                editables.push_back(i);
        if (editables.empty())
            continue;
        vista->show();
        QApplication::setActiveWindow(vista.get());
        vista->ActivaCampo(editables.front());
        ASSERT_EQ(vista->campoActual(), editables.front());

        const int n = static_cast<int>(editables.size());
        const std::vector<int> adelante = Recorre(*vista, false, n + 1);
        // Once round: every editable field once, back at the first.
        std::vector<int> esperado(editables.begin() + 1, editables.end());
        esperado.push_back(editables.front());
        EXPECT_EQ(adelante, esperado);
        // In reading order.
        const std::vector<std::string> nombres = Nombres(lista);
        std::vector<CeldaLeida> leidas;
        for (int i : editables) {
            const ControlDescriptor* d = lista.GetAt(i);
            leidas.push_back(
                {d->Identifica,
                 {double(d->rect.left), double(d->rect.top), double(d->rect.right), double(d->rect.bottom)},
                 BloqueDe(clase.pagina, nombres, static_cast<std::size_t>(i))});
        }
        const auto pares = FueraDeOrden(leidas);
        EXPECT_TRUE(pares.empty()) << DescribePares(pares);
        // Shift+Tab: the same round backwards.
        const std::vector<int> atras = Recorre(*vista, true, n + 1);
        std::vector<int> inverso(editables.rbegin(), editables.rend());
        EXPECT_EQ(atras, inverso);
    }
}
