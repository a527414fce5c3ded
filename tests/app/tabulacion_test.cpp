// Tab in every dialog and sheet page of the program, with the keys: once round visits every control
// that takes the focus once, and Shift+Tab goes the same way back. A dialog goes in its template's
// order (a control the dialog put in place of one of its template's keeps that one's place; the ones
// it made besides follow); a sheet page in reading order (row by row, left to right). Either way the
// cells of a table of records are visited one record after the other, so a table whose records
// stand side by side is filled one column at a time. In a cell dialog, whose edits keep Tab, the
// edits move on with Down and back with Up.
#include "catalogoventanas.h"
#include "programaprueba.h"

#include <tests/common/ventanaactiva.h>

#include <controls/ceditex.h>
#include <dialogs/base/ctemplatedlg.h>
#include <platform/ui/cdialog.h>
#include <tests/common/ordenlectura.h>
#include <views/ctemplateproppg.h>
#include <wizards/casistente.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The records of the window's table: the dialog's, or the active page's of a sheet.
RegistrosTabla Registros(QWidget& ventana)
{
    if (auto* d = dynamic_cast<CDialog*>(&ventana))
        return d->RegistrosTabulacion();
    if (auto* hoja = dynamic_cast<CAsistente*>(&ventana))
        if (CTemplatePropPg* p = hoja->GetActivePage())
            return p->RegistrosTabulacion();
    return {};
}

std::string Nombre(const QWidget* w)
{
    const int id = w->property("idControl").toInt();
    std::string r = w->metaObject()->className();
    if (id != 0)
        r += " " + std::to_string(id);
    else if (!w->objectName().isEmpty())
        r += " " + w->objectName().toStdString();
    return r;
}

Caja CajaDe(const QWidget* w, const QWidget& ventana)
{
    const QRect r(w->mapTo(&ventana, QPoint(0, 0)), w->size());
    return {double(r.left()), double(r.top()), double(r.left() + r.width()), double(r.top() + r.height())};
}

// The place in its dialog's template of the control `w` is (or is inside); -1 for a control the
// dialog made besides them.
int LugarEnPlantilla(const CDialog& d, const QWidget* w)
{
    const std::vector<ControlDialogo>& controles = d.plantilla().controles;
    for (const QWidget* x = w; x && x != &d; x = x->parentWidget())
        for (std::size_t i = 0; i < controles.size(); ++i)
            if (controles[i].id > 0 && d.GetDlgItem(controles[i].id) == x)
                return static_cast<int>(i);
    return -1;
}

// The window's tab chain: the widgets that take the focus with Tab and show while the window shows,
// disabled ones too, in the order Tab passes them, from the first of the dialog's template or the
// one read first on a page (Tab goes round; where the window opens is its own choice).
std::vector<QWidget*> Cadena(QWidget& ventana)
{
    std::vector<QWidget*> r;
    for (QWidget* w = ventana.nextInFocusChain(); w && w != &ventana; w = w->nextInFocusChain())
        if (ventana.isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&ventana) &&
            !w->focusProxy() && std::find(r.begin(), r.end(), w) == r.end())
            r.push_back(w);
    auto primero = r.begin();
    if (const auto* d = dynamic_cast<const CDialog*>(&ventana)) {
        for (auto i = r.begin(); i != r.end(); ++i) {
            const int lugar = LugarEnPlantilla(*d, *i);
            if (lugar >= 0 && (LugarEnPlantilla(*d, *primero) < 0 || lugar < LugarEnPlantilla(*d, *primero)))
                primero = i;
        }
    } else {
        // The first read: the top one, or on its row the one further left.
        for (auto i = r.begin(); i != r.end(); ++i)
            if (AntesAlLeer(CajaDe(*i, ventana), CajaDe(*primero, ventana)))
                primero = i;
    }
    std::rotate(r.begin(), primero, r.end());
    return r;
}

// A dialog's chain against its template: the pairs out of the template's order (but those of two
// cells of the table, whose order is the records'), and a control of the template after one the
// dialog made besides them.
std::vector<std::pair<std::string, std::string>> FueraDePlantilla(const CDialog& d, const std::vector<QWidget*>& cadena,
                                                                  const std::set<QWidget*>& enTabla)
{
    std::vector<std::pair<std::string, std::string>> r;
    const QWidget* anterior = nullptr;
    const QWidget* hecho = nullptr;
    for (const QWidget* w : cadena) {
        if (enTabla.count(const_cast<QWidget*>(w)))
            continue;
        const int lugar = LugarEnPlantilla(d, w);
        if (lugar < 0) {
            hecho = hecho ? hecho : w;
            continue;
        }
        if (hecho)
            r.emplace_back(Nombre(hecho), Nombre(w));
        else if (anterior && LugarEnPlantilla(d, anterior) > lugar)
            r.emplace_back(Nombre(anterior), Nombre(w));
        anterior = w;
    }
    return r;
}

// The chain against its order (a dialog's template, a page as a reader reads it): the pairs out of
// order, but those of two cells of the table, whose order is the records'; and the table's cells in
// an order other than the records'.
void CompruebaCadena(const std::string& nombre, QWidget& ventana, const std::vector<QWidget*>& cadena)
{
    const RegistrosTabla registros = Registros(ventana);
    std::vector<QWidget*> porRegistros;
    for (const auto& r : registros)
        for (QWidget* w : r)
            if (std::find(cadena.begin(), cadena.end(), w) != cadena.end())
                porRegistros.push_back(w);
    const std::set<QWidget*> enTabla(porRegistros.begin(), porRegistros.end());
    std::vector<QWidget*> celdas;
    std::vector<CeldaLeida> leidas;
    std::map<std::string, QWidget*> porNombre;
    for (QWidget* w : cadena) {
        if (enTabla.count(w))
            celdas.push_back(w);
        std::string n = Nombre(w);
        while (porNombre.count(n))
            n += "'";
        porNombre[n] = w;
        leidas.push_back({n, CajaDe(w, ventana)});
    }
    std::vector<std::pair<std::string, std::string>> pares;
    if (const auto* d = dynamic_cast<const CDialog*>(&ventana)) {
        pares = FueraDePlantilla(*d, cadena, enTabla);
    } else {
        for (const auto& p : FueraDeOrden(leidas))
            if (!(enTabla.count(porNombre[p.first]) && enTabla.count(porNombre[p.second])))
                pares.push_back(p);
    }
    std::string cadenaLeida;
    for (const CeldaLeida& c : leidas)
        cadenaLeida += "\n    " + c.nombre + " (" + std::to_string(int(c.caja.izquierda)) + ", " +
                       std::to_string(int(c.caja.arriba)) + ", " + std::to_string(int(c.caja.derecha)) + ", " +
                       std::to_string(int(c.caja.abajo)) + ")";
    EXPECT_TRUE(pares.empty()) << nombre << DescribePares(pares) << "\n  the chain:" << cadenaLeida;
    EXPECT_TRUE(celdas == porRegistros) << nombre << ": the table's cells are not visited record after record";
}

// From `inicio`, `pasos` moves of the focus with Tab (Shift+Tab when `atras`), or Down (Up) from a
// cell dialog's edit: where the focus of its window is after each. A date takes Tab from its day to its month and its year before it lets
// the focus go.
std::vector<QWidget*> Recorre(QWidget* inicio, int pasos, bool atras)
{
    std::vector<QWidget*> r;
    QWidget* ventana = inicio->window();
    inicio->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    for (int k = 0; k < pasos; ++k) {
        QWidget* foco = ventana->focusWidget();
        if (!foco)
            break;
        // A cell dialog's edit keeps Tab: Down moves on from it, Up back.
        const bool sinTab = dynamic_cast<CTemplateDlg*>(ventana) && dynamic_cast<CEditEx*>(foco);
        for (int pulsacion = 0; pulsacion < 3 && ventana->focusWidget() == foco; ++pulsacion) {
            if (sinTab)
                QTest::keyClick(foco, atras ? Qt::Key_Up : Qt::Key_Down);
            else
                QTest::keyClick(foco, Qt::Key_Tab, atras ? Qt::ShiftModifier : Qt::NoModifier);
            QApplication::processEvents();
        }
        r.push_back(ventana->focusWidget());
    }
    return r;
}

std::string Describe(const std::vector<QWidget*>& ws)
{
    std::string r;
    for (const QWidget* w : ws)
        r += "\n  " + (w ? Nombre(w) : std::string("(none)"));
    return r;
}

}  // namespace

TEST(Tabulacion, EveryDialogInItsTemplatesOrderAndEverySheetPageInReadingOrderIsWalkedOnceRoundAndBack)
{
    ProgramaPrueba programa;
    ASSERT_TRUE(ArrancaEnDemostracion(programa));
    int ventanas = 0;
    for (const VentanaCatalogo& v : CatalogoVentanas())
        v.abre(programa, [&](const std::string& nombre, QWidget& w) {
            // The draft preview's bar is a view in the main window, not a window of its own.
            if (nombre == "310")
                return;
            ++ventanas;
            ASSERT_TRUE(ActivaVentana(w)) << nombre;
            const std::vector<QWidget*> cadena = Cadena(w);
            CompruebaCadena(nombre, w, cadena);
            // The stops now: the enabled ones; a group of radio buttons with a choice is one stop.
            std::vector<QWidget*> paradas;
            for (QWidget* c : cadena)
                if (c->isEnabled() && c->isVisible() && !OtraOpcionDelGrupo(c))
                    paradas.push_back(c);
            if (paradas.size() < 2)
                return;
            const int n = static_cast<int>(paradas.size());
            const std::size_t mensajes = programa.mensajes().size();
            const std::vector<QWidget*> adelante = Recorre(paradas.front(), n, false);
            // A field whose check refuses the empty value it has keeps the focus, after its message.
            if (programa.mensajes().size() > mensajes) {
                EXPECT_TRUE(adelante.size() > 1 && adelante.back() == adelante[adelante.size() - 2])
                    << nombre << ": a message came up, yet the focus went on";
                return;
            }
            std::vector<QWidget*> esperado(paradas.begin() + 1, paradas.end());
            esperado.push_back(paradas.front());
            EXPECT_TRUE(adelante == esperado)
                << nombre << ": forward went" << Describe(adelante) << "\nexpected" << Describe(esperado);
            const std::vector<QWidget*> atras = Recorre(paradas.front(), n, true);
            std::vector<QWidget*> inverso(paradas.rbegin(), paradas.rend());
            EXPECT_TRUE(atras == inverso)
                << nombre << ": back went" << Describe(atras) << "\nexpected" << Describe(inverso);
        });
    EXPECT_GT(ventanas, 100);
}
