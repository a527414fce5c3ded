// The holder column of every cell dialog and housing-sheet page, opened as its cell opens it in the
// running program over four households: which keys its holder selector takes, which it refuses,
// what its list offers and the name it shows, whole.
#include "catalogoventanas.h"
#include "declaracionesguardadas.h"
#include "programaprueba.h"

#include <tests/common/ventanaactiva.h>

#include <app/instalacion.h>
#include <calc/bloquedatos100.h>
#include <controls/controldescriptor.h>
#include <controls/ctitularedit.h>
#include <core/ckodaldoc.h>
#include <dialogs/base/aperturadetalle.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <dialogs/base/ctemplaterowsdlg.h>
#include <dialogs/base/ctemplatetitularrowsproppg.h>
#include <dialogs/base/registrodialogos.h>
#include <platform/base/cp1252.h>
#include <shell/crentaapp.h>
#include <views/cmainframe.h>
#include <views/comandos.h>
#include <wizards/casistente.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace DP = DatosPersonales;

using Lista = std::vector<std::string>;

const std::string kTeclas = "ODC12";

/// A household and what an ordinary holder column does in it: the code put in the first row before
/// the dialog opens and the name the cell shows for it, the keys typed over it that are taken (with
/// the code each stores) and the entries of its list.
struct Hogar {
    const char* nombre;
    bool conyuge;
    int hijos;
    int vista;  ///< 1: the declaration shown as it opens; 3: in the spouse's view
    int muestra;
    const char* nombreMuestra;
    std::map<char, int> tomadas;
    Lista lista;
};

void PrintTo(const Hogar& h, std::ostream* os) { *os << h.nombre; }

const Hogar kHogares[] = {
    {"SoloDeclarante", false, 0, 1, 2, "DECLARANTE", {{'D', 2}}, {"<BORRAR>", "DECLARANTE"}},
    {"Matrimonio",
     true,
     0,
     1,
     3,
     "CÓNYUGE",
     {{'O', 1}, {'D', 2}, {'C', 3}},
     {"<BORRAR>", "COMÚN", "DECLARANTE", "CÓNYUGE"}},
    {"MatrimonioDosHijos",
     true,
     2,
     1,
     5,
     "HIJO 2º",
     {{'O', 1}, {'D', 2}, {'C', 3}, {'1', 4}, {'2', 5}},
     {"<BORRAR>", "COMÚN", "DECLARANTE", "CÓNYUGE", "HIJO 1º", "HIJO 2º"}},
    // The spouse's own view: a common row shows as the person's own half, nothing can be typed.
    {"VistaConyuge", true, 2, 3, 1, "DECLARANTE", {}, {"<BORRAR>", "DECLARANTE"}},
};

/// The dialogs and sheet pages with a holder column.
const std::set<std::string> kConTitular = {
    "85",   "87",   "89",   "129",  "167",  "170",  "172",  "179",  "231",  "232",     "233",     "236",
    "237",  "255",  "257",  "260",  "266",  "275",  "277",  "297",  "301",  "302",     "309",     "314",
    "316",  "1744", "1748", "1752", "1754", "1755", "1762", "1774", "1777", "1785",    "1786",    "1790",
    "1793", "1800", "1810", "1814", "1832", "1833", "1834", "1842", "1846", "1789/p0", "1795/p1",
};

/// Housing accounts (dialog 231): opened only from page 1789's account cells, with holder set 3
/// ("D12"); the holder is chosen from the list alone.
Lista listaCuentas(const Hogar& h)
{
    Lista l;
    for (const std::string& e : h.lista)
        if (e == "<BORRAR>" || e == "DECLARANTE" || (h.vista == 1 && e.rfind("HIJO", 0) == 0))
            l.push_back(e);
    return l;
}

/// Where the first row's holder lies in the block a cell hands to dialog `e` (-1: no holder).
int posicionTitular(const EntradaRegistro& e)
{
    if (e.particulares & PA_VIVIENDA)
        return 0;
    const auto dialogo = AperturaDialogosNelvar().fabrica(e, nullptr, 0);
    if (!dialogo)
        return -1;
    const DefinicionDialogo& d = dialogo->definicion();
    if (d.filas.filas > 0 && !d.filas.columnas.empty() && d.filas.columnas[0].tipo == TipoCampo::Titular)
        return d.filas.desplazamiento + d.filas.columnas[0].desplazamiento;
    for (const CampoDeclarado& c : d.campos)
        if (c.tipo == TipoCampo::Titular)
            return c.desplazamiento;
    return -1;
}

std::string textoCelda(const CEditEx& e) { return cp1252::aUtf8(e.Texto()); }

unsigned char byteCelda(const CTitularEdit& t) { return *static_cast<const unsigned char*>(t.descriptor()->valor); }

/// The entries of the cell's list: through its drop button when the user can press it.
Lista listaCelda(CTitularEdit& t)
{
    Lista r;
    if (t.boton() && t.boton()->isEnabled() && t.boton()->isVisible()) {
        t.boton()->click();
        QApplication::processEvents();
        EXPECT_TRUE(t.ListaAbierta());
        if (t.lista())
            for (int i = 0; i < t.lista()->count(); ++i)
                r.push_back(t.lista()->item(i)->text().toStdString());
        t.CierraLista();
        QApplication::processEvents();
    } else {
        t.LlenaLista();
        for (const auto& e : t.entradas())
            r.push_back(cp1252::aUtf8(e.texto));
    }
    return r;
}

/// The first row's holder cell of a dialog or sheet page (null when it has none).
CTitularEdit* primerTitular(QWidget& ventana)
{
    if (auto* d = dynamic_cast<CDialogoDeclarado*>(&ventana)) {
        if (d->FilasDialogo > 0)
            return dynamic_cast<CTitularEdit*>(d->GetDlgItem(d->DameIdControl(0, 0)));
        for (QLineEdit* e : d->findChildren<QLineEdit*>())
            if (auto* t = dynamic_cast<CTitularEdit*>(e))
                return t;
        return nullptr;
    }
    if (auto* p = dynamic_cast<CTemplateTitularRowsPropPg*>(&ventana))
        return dynamic_cast<CTitularEdit*>(p->ControlFila(p->DameIdControl(0, 0)));
    return nullptr;
}

/// The cell a holder chosen in the first row sends the focus to (null: a window without rows).
QWidget* celdaFocoPrimeraFila(QWidget& ventana)
{
    if (auto* d = dynamic_cast<CTemplateRowsDlg*>(&ventana); d && d->FilasDialogo > 0)
        return d->ControlFila(d->DameIdControl(d->DameColumnaFoco(0), 0));
    if (auto* p = dynamic_cast<CTemplateTitularRowsPropPg*>(&ventana); p && p->FilasDialogo > 0)
        return p->ControlFila(p->DameIdControl(p->DameColumnaFoco(0), 0));
    return nullptr;
}

/// The font the window's edits show a text that fits in: that of an empty amount box beside it.
QFont fuenteComun(QWidget& ventana, const CTitularEdit& titular)
{
    for (QLineEdit* l : ventana.findChildren<QLineEdit*>())
        if (auto* e = dynamic_cast<CEditEx*>(l); e && !dynamic_cast<CTitularEdit*>(e) && e->Texto().empty())
            return e->font();
    return titular.font();
}

/// `conMuestra`: the first row holds the household's sample code (false: the cell hands the dialog
/// no bytes, so every row is empty).
void examinaTitular(const std::string& nombre, QWidget& ventana, const Hogar& h, bool conMuestra,
                    std::set<std::string>& conTitular)
{
    CTitularEdit* t = primerTitular(ventana);
    if (!t)
        return;
    conTitular.insert(nombre);
    SCOPED_TRACE(nombre);
    const bool cuentas = nombre == "231";

    // The name, whole in the window's font.
    EXPECT_EQ(textoCelda(*t), conMuestra ? h.nombreMuestra : "");
    EXPECT_EQ(t->font().pixelSize(), fuenteComun(ventana, *t).pixelSize())
        << "the name does not fit: " << textoCelda(*t);

    EXPECT_EQ(listaCelda(*t), cuentas ? listaCuentas(h) : h.lista);

    if (cuentas) {
        EXPECT_FALSE(t->isEnabled()) << "chosen with the button alone";
        EXPECT_EQ(t->boton() && t->boton()->isEnabled(), h.vista == 1);
    } else {
        EXPECT_EQ(t->isEnabled() && !t->isReadOnly(), !h.tomadas.empty());
    }
    // Every key typed over the code: the byte becomes the key's code or keeps what it held. A code
    // taken reaches the window (0x403), which enables the row and, in a table, sends the focus to
    // the row's own first value cell.
    ASSERT_TRUE(ActivaVentana(*ventana.window()));
    for (const char k : kTeclas) {
        const unsigned char antes = byteCelda(*t);
        if (t->isEnabled())
            t->setFocus();
        QTest::keyClick(t, k);
        const auto i = h.tomadas.find(k);
        const bool tomada = i != h.tomadas.end() && !cuentas;
        EXPECT_EQ(byteCelda(*t), tomada ? i->second : antes) << "key " << k;
        if (!tomada)
            continue;
        EXPECT_EQ(textoCelda(*t), cp1252::aUtf8(CTitularEdit::TextoTitular(h.vista == 1 ? i->second : 2)))
            << "key " << k;
        if (QWidget* foco = celdaFocoPrimeraFila(ventana)) {
            EXPECT_TRUE(foco->isEnabled()) << "key " << k;
            EXPECT_EQ(ventana.window()->focusWidget(), foco) << "key " << k;
        }
    }
    // The accounts' holder: the declarant chosen in the button's list is taken, and the dialog hears
    // of it (0x403) and opens the row.
    if (cuentas && t->boton() && t->boton()->isEnabled()) {
        t->boton()->click();
        QApplication::processEvents();
        ASSERT_TRUE(t->ListaAbierta() && t->lista());
        const auto elegida = t->lista()->findItems(QStringLiteral("DECLARANTE"), Qt::MatchExactly);
        ASSERT_EQ(elegida.size(), 1);
        t->lista()->setCurrentItem(elegida.front());
        QTest::keyClick(t->lista(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(byteCelda(*t), 2) << "chosen in the list";
        EXPECT_EQ(textoCelda(*t), "DECLARANTE");
        if (QWidget* foco = celdaFocoPrimeraFila(ventana)) {
            EXPECT_TRUE(foco->isEnabled()) << "the accounts' row";
        }
    }
    // Delete clears the holder (0x401, then 0x403): the window empties the row and shuts its cells.
    if (!t->isEnabled() || t->isReadOnly())
        return;
    t->setFocus();
    QTest::keyClick(t, Qt::Key_Delete);
    EXPECT_EQ(byteCelda(*t), 0) << "Delete";
    EXPECT_EQ(textoCelda(*t), "") << "Delete";
    if (QWidget* foco = celdaFocoPrimeraFila(ventana)) {
        EXPECT_FALSE(foco->isEnabled()) << "the emptied row's cells";
    }
}

class TitularesDialogos : public ::testing::TestWithParam<Hogar> {};

TEST_P(TitularesDialogos, EveryHolderColumnOffersTheHoldersTheReturnHas)
{
    const Hogar& h = GetParam();
    ProgramaPrueba programa;
    std::vector<unsigned char> bloque = BloqueDemostracion(2);
    bloque[DP::Posicion.en(DP::CodigoConyuge)] = h.conyuge ? 1 : 0;
    bloque[DP::Posicion.en(DP::Hijos)] = static_cast<unsigned char>(h.hijos);
    GuardaDeclaraciones(programa.carpetaDatos(), {{"HOGAR", 2, bloque}});
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("HOGAR")));
    CKodalDoc* documento = programa.app().DameDocumento();
    ASSERT_NE(documento, nullptr);
    if (h.vista == 3) {
        ASSERT_TRUE(programa.Ejecuta(ID_CONYUGE));
    }
    ASSERT_EQ(documento->modalidad(), h.vista == 1 ? (h.conyuge || h.hijos ? 1 : 2) : h.vista);

    std::set<std::string> conTitular;
    for (const EntradaRegistro& e : RegistroDialogos()) {
        if (e.particulares & (PA_SIN_ABRIDOR | PA_SIN_PLANTILLA))
            continue;
        const int posicion = posicionTitular(e);
        if (posicion < 0)
            continue;
        std::vector<unsigned char> datos(static_cast<std::size_t>(e.bytes) + 64, 0);
        std::vector<unsigned char> extra(64, 0), extra2(64, 0);
        datos[static_cast<std::size_t>(posicion)] = static_cast<unsigned char>(h.muestra);
        void* punteros[3] = {datos.data(), extra.data(), extra2.data()};
        EnlaceFilaSeccion fila{datos.data(), 0};
        CeldaDetalle celda;
        celda.enlace = (e.particulares & PA_PUNTEROS)       ? static_cast<void*>(punteros)
                       : (e.particulares & PA_FILA_SECCION) ? static_cast<void*>(&fila)
                                                            : datos.data();
        celda.documento = documento;
        celda.nombre = e.nombre;
        celda.padre = programa.marco();
        celda.conjuntoTitulares = e.numero == 231 ? 3 : 0;
        const std::string nombre = std::to_string(e.numero);
        const bool conMuestra = posicion < e.bytes;
        const bool visto = ExaminaModal([&] { AbreDialogoDetalle(celda, AperturaDialogosNelvar()); },
                                        [&](QWidget& w) {
                                            // A sheet: the page the cell's block feeds, which it opens on.
                                            if (auto* hoja = dynamic_cast<CAsistente*>(&w))
                                                examinaTitular(nombre + "/p" + std::to_string(hoja->GetActiveIndex()),
                                                               *hoja->GetActivePage(), h, conMuestra, conTitular);
                                            else
                                                examinaTitular(nombre, w, h, conMuestra, conTitular);
                                        });
        EXPECT_TRUE(visto) << nombre << " did not show";
    }
    EXPECT_EQ(conTitular, kConTitular);
    programa.servicios.respuestasCaja = {IDNO};
}

// The hint line a declared dialog with a holder column writes into is one of its own controls.
TEST(TitularesDialogos, EveryHolderColumnsHintLineIsInItsDialog)
{
    ProgramaPrueba programa;
    for (const EntradaRegistro& e : RegistroDialogos()) {
        if (e.particulares & (PA_SIN_ABRIDOR | PA_SIN_PLANTILLA | PA_VIVIENDA) || posicionTitular(e) < 0)
            continue;
        const auto dialogo = AperturaDialogosNelvar().fabrica(e, nullptr, 0);
        const DefinicionDialogo& d = dialogo->definicion();
        if (!d.pista)
            continue;
        bool esta = false;
        for (const ControlDialogo& c : d.plantilla.controles)
            esta = esta || (c.id == d.pista && c.tipo == TipoControl::Estatico);
        EXPECT_TRUE(esta) << e.numero << " writes its hint into " << d.pista;
    }
}

INSTANTIATE_TEST_SUITE_P(CadaHogar, TitularesDialogos, ::testing::ValuesIn(kHogares),
                         [](const auto& i) { return std::string(i.param.nombre); });

}  // namespace
