// Every mnemonic of the main program's windows reaches its control: in every dialog and sheet page the
// program opens, a label's underlined letter typed with Alt moves the focus to the control the label
// leads to, and a button's underlined letter is its shortcut. Letters that two items of one window share
// are left out: Alt then goes from one to the other.
// And every button's letter presses it, in every window and in the states of the declarations index
// that change its buttons: a letter that two controls of a window share goes as the dialog manager
// resolves it (the controls searched in the window's order from the one after the focus, the first that
// is shown and enabled taken: a button takes the focus and only the default button is pressed, a text
// gives the focus to the control it leads to); a greyed button's letter does nothing and types
// nothing. The findings list's instruction and its "&Revisar" button share R: Alt+R from each focus
// the user can give there goes as the letter resolves, and Enter on Revisar then presses it.
#include <tests/app/catalogoventanas.h>
#include <tests/app/programaprueba.h>
#include <tests/common/ventanaactiva.h>

#include <core/cbasedatos.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <platform/base/campos.h>
#include <platform/ui/cdialog.h>
#include <platform/ui/cgridctrl.h>
#include <platform/ui/constantes.h>
#include <platform/ui/texto.h>
#include <shell/cdlgavisoserrores.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/crentaapp.h>
#include <views/ckodalview.h>
#include <views/cmainframe.h>
#include <views/comandos.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

bool alcanzable(const QWidget* w) { return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus; }

// What goes wrong with the mnemonics of `ventana`, each as "window: text (what)".
void examina(const std::string& nombre, QWidget& ventana, std::vector<std::string>& mal, int& pulsadas)
{
    ActivaVentana(ventana);
    std::map<QChar, int> veces;
    std::vector<QLabel*> etiquetas;
    for (QLabel* l : ventana.findChildren<QLabel*>())
        if (l->isVisible() && !LetraMnemonico(l->text()).isNull()) {
            ++veces[LetraMnemonico(l->text())];
            etiquetas.push_back(l);
        }
    for (QAbstractButton* b : ventana.findChildren<QAbstractButton*>())
        if (b->isVisible() && !LetraMnemonico(b->text()).isNull()) {
            ++veces[LetraMnemonico(b->text())];
            if (b->shortcut() != QKeySequence::mnemonic(b->text()))
                mal.push_back(nombre + ": " + b->text().toStdString() + " (no shortcut)");
        }
    for (QLabel* l : etiquetas) {
        const QChar c = LetraMnemonico(l->text());
        QWidget* destino = l->buddy();
        if (qobject_cast<QLabel*>(destino))
            mal.push_back(nombre + ": " + l->text().toStdString() + " (leads to a text, which takes no focus)");
        if (veces[c] > 1)
            continue;
        if (!destino) {
            mal.push_back(nombre + ": " + l->text().toStdString() + " (leads nowhere)");
            continue;
        }
        if (!alcanzable(destino))
            continue;
        QWidget* desde = ventana.focusWidget() ? ventana.focusWidget() : &ventana;
        QTest::keyClick(desde, c.toLatin1(), Qt::AltModifier);
        ++pulsadas;
        QApplication::processEvents();
        if (ventana.focusWidget() != destino && !destino->isAncestorOf(ventana.focusWidget()))
            mal.push_back(nombre + ": " + l->text().toStdString() + " (the focus went elsewhere)");
    }
}

}  // namespace

TEST(MnemonicosAlcance, EveryLabelsLetterTakesTheFocusToItsControlAndEveryButtonsIsItsShortcut)
{
    ProgramaPrueba programa;
    ASSERT_TRUE(ArrancaEnDemostracion(programa));
    std::vector<std::string> mal;
    int ventanas = 0, pulsadas = 0;
    for (const VentanaCatalogo& v : CatalogoVentanas())
        v.abre(programa, [&](const std::string& nombre, QWidget& w) {
            ++ventanas;
            examina(nombre, w, mal, pulsadas);
        });
    EXPECT_GT(ventanas, 100);
    EXPECT_GT(pulsadas, 0) << "labels whose letter was typed";
    EXPECT_EQ(mal, std::vector<std::string>{});
    programa.servicios.respuestasCaja = {IDNO};
}

namespace {

QChar letraDe(const QWidget* w)
{
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return LetraMnemonico(b->text());
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return LetraMnemonico(l->text());
    if (const auto* g = qobject_cast<const QGroupBox*>(w))
        return LetraMnemonico(g->title());
    return {};
}

// The window's controls in its order: a dialog's as its template lists them, any other's as made.
std::vector<QWidget*> enOrden(QWidget& ventana)
{
    std::vector<QWidget*> r;
    std::set<QWidget*> puestos;
    if (auto* d = dynamic_cast<CDialog*>(&ventana))
        for (const ControlDialogo& c : d->plantilla().controles) {
            QWidget* w = c.id > 0 ? d->GetDlgItem(c.id) : nullptr;
            if (!w)
                for (QLabel* l : ventana.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                    if (!puestos.count(l) && l->text() == aQt(c.texto)) {
                        w = l;
                        break;
                    }
            if (w && puestos.insert(w).second)
                r.push_back(w);
        }
    for (QWidget* w : ventana.findChildren<QWidget*>())
        if (puestos.insert(w).second)
            r.push_back(w);
    return r;
}

// What Alt+`letra` reaches from `foco` as the dialog manager searches: the controls in the window's
// order from the one after the focused one, round to it, the first shown and enabled one that bears
// the letter. Null when none does.
QWidget* alcanzado(const std::vector<QWidget*>& orden, QWidget* foco, QChar letra)
{
    std::size_t desde = 0;
    for (QWidget* w = foco; w; w = w->parentWidget())
        if (auto i = std::find(orden.begin(), orden.end(), w); i != orden.end()) {
            desde = std::size_t(i - orden.begin());
            break;
        }
    for (std::size_t k = 1; k <= orden.size(); ++k) {
        QWidget* w = orden[(desde + k) % orden.size()];
        if (letraDe(w) == letra && w->isVisible() && w->isEnabled())
            return w;
    }
    return nullptr;
}

// Whether another shown, enabled control of the window bears `w`'s letter.
bool compartida(const std::vector<QWidget*>& orden, const QWidget* w)
{
    return std::any_of(orden.begin(), orden.end(), [w](const QWidget* otro) {
        return otro != w && letraDe(otro) == letraDe(w) && otro->isVisible() && otro->isEnabled();
    });
}

bool esDefecto(const QWidget* w)
{
    const auto* p = qobject_cast<const QPushButton*>(w);
    return p && p->isDefault();
}

std::string nombreDe(const QWidget* w)
{
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    const auto* l = qobject_cast<const QLabel*>(w);
    return b ? b->text().toStdString() : l ? l->text().toStdString() : std::string("?");
}

/// Presses the letters of the buttons of a dialog from the focus it has when it comes: their commands
/// are taken from them (each counted, none run) so that a press changes nothing.
class Pulsador {
public:
    explicit Pulsador(ProgramaPrueba& programa) : m_programa(programa) {}

    void examina(const std::string& nombre, QWidget& ventana)
    {
        if (!dynamic_cast<QDialog*>(&ventana))
            return;  // a view's bar closes through its own button
        ActivaVentana(ventana);
        QWidget* desde = ventana.focusWidget() ? ventana.focusWidget() : &ventana;
        for (QAbstractButton* b : ventana.findChildren<QAbstractButton*>())
            if (!b->property("pulsacionContada").toBool()) {
                b->setProperty("pulsacionContada", true);
                QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
                QObject::connect(b, &QAbstractButton::clicked, [this, b] { ++m_veces[b]; });
            }
        const std::vector<QWidget*> orden = enOrden(ventana);
        for (QAbstractButton* b : ventana.findChildren<QAbstractButton*>()) {
            const QChar c = LetraMnemonico(b->text());
            if (!b->isVisible() || c.isNull() || c.unicode() > 0x7f || !c.isLetterOrNumber())
                continue;
            desde->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            QWidget* primero = alcanzado(orden, desde, c);
            if (!b->isEnabled() && primero)
                continue;  // the letter is another control's
            auto* caja = qobject_cast<QLineEdit*>(desde);
            const QString texto = caja ? caja->text() : QString();
            const std::size_t mensajes = m_programa.mensajes().size();
            m_veces[b] = 0;
            QTest::keyClick(desde, c.toLatin1(), Qt::AltModifier);
            ++pulsadas;
            if (primero == b && m_veces[b] == 0)
                (void)QTest::qWaitFor([&] { return m_veces[b] > 0; }, 300);  // a window of Qt's own animates it
            QApplication::processEvents();
            const std::string que = nombre + ": " + b->text().toStdString();
            const bool soloFoco = compartida(orden, b) && !esDefecto(b);
            if (m_programa.mensajes().size() != mensajes)
                mal.push_back(que + " (a message on the way: " + m_programa.mensajes().back() + ")");
            else if (primero == b && soloFoco && (m_veces[b] != 0 || ventana.focusWidget() != b))
                mal.push_back(que + " (a shared letter: pressed, or no focus)");
            else if (primero == b && !soloFoco && m_veces[b] != 1)
                mal.push_back(que + " (not pressed)");
            else if (primero != b && m_veces[b] != 0)
                mal.push_back(que + " (pressed, where " + nombreDe(primero) + " comes first)");
            if (!b->isEnabled() && ventana.focusWidget() != desde)
                mal.push_back(que + " (greyed, and the focus moved)");
            if (caja && caja->text() != texto)
                mal.push_back(que + " (typed into the box)");
        }
    }

    std::vector<std::string> mal;
    int pulsadas = 0;

private:
    ProgramaPrueba& m_programa;
    std::map<QAbstractButton*, int> m_veces;
};

/// The declarations index with a new name typed (Alta enabled, Baja and Seleccionar greyed), on
/// `red` (the context's database when null).
void indiceConNombre(ProgramaPrueba& programa, CBaseDatos* red, const std::string& nombre, Pulsador& pulsador)
{
    CDlgIndiceDeclaraciones indice(programa.app().contexto(), programa.marco());
    if (red)
        indice.m_red = red;
    const bool visto = ExaminaModal([&] { indice.DoModal(); },
                                    [&](QWidget& w) {
                                        ActivaVentana(w);
                                        indice.cajaNombre()->setFocus();
                                        QTest::keyClicks(indice.cajaNombre(), QStringLiteral("Nueva"));
                                        EXPECT_TRUE(indice.GetDlgItem(355)->isEnabled()) << nombre;
                                        pulsador.examina(nombre, w);
                                    });
    EXPECT_TRUE(visto) << nombre;
}

}  // namespace

TEST(MnemonicosAlcance, EveryButtonsLetterPressesItAndAGreyedOnesDoesNothing)
{
    ProgramaPrueba programa;
    ASSERT_TRUE(ArrancaEnDemostracion(programa));
    Pulsador pulsador(programa);
    for (const VentanaCatalogo& v : CatalogoVentanas())
        v.abre(programa, [&](const std::string& nombre, QWidget& w) { pulsador.examina(nombre, w); });
    indiceConNombre(programa, nullptr, "91 (a new name typed)", pulsador);
    // The declarations database that may not be written: the index opens on it, to export from.
    CBaseDatos soloLectura;
    ASSERT_EQ(soloLectura.Abre(programa.carpetaDatos() + "DatRed.mdb", 0, 1, "", ""), 1);
    soloLectura.PonAvisos(&programa.app().contexto().mensajes(), nullptr);
    indiceConNombre(programa, &soloLectura, "91 (read-only, a new name typed)", pulsador);
    EXPECT_GT(pulsador.pulsadas, 100);
    EXPECT_EQ(pulsador.mal, std::vector<std::string>{});
    programa.servicios.respuestasCaja = {IDNO};
}

namespace {

// The id of the dialog's control that holds the focus (the grid's for its viewport); -1 for none.
int idFoco(const QWidget& ventana)
{
    for (const QWidget* w = ventana.focusWidget(); w && w != &ventana; w = w->parentWidget())
        if (const QVariant id = w->property("idControl"); id.isValid())
            return id.toInt();
    return -1;
}

constexpr int kLista = 345, kRevisar = 8, kImprimir = 332, kCancelar = 2, kImprimirErrores = 335;

/// Alt+R in the findings list of "Estado de la Declaración", its finding of page 1's field 22 chosen.
struct CasoRevisar {
    bool error;              ///< an error listed ("&Imprimir" greyed) or warnings only
    int desde;               ///< the control the user gives the focus to
    std::vector<int> focos;  ///< the focus after each Alt+R (Enter then presses Revisar)
};

// The instruction under the list, "...pulse el botón "&Revisar".", bears the button's letter. Each
// case's Alt+R go as the letter resolves, and Revisar, pressed once, opens the finding's page on its
// field.
void pulsaRevisar(const std::vector<CasoRevisar>& casos)
{
    ProgramaPrueba programa;
    ASSERT_TRUE(ArrancaEnDemostracion(programa));
    CKodalDoc* doc = programa.app().DameDocumento();
    for (const CasoRevisar& c : casos) {
        SCOPED_TRACE(testing::Message() << (c.error ? "an error listed" : "warnings only") << ", from " << c.desde);
        const FaltasDeclaracion faltas(programa, c.error);
        ASSERT_NE(programa.editaCampo(4, 0), nullptr);  // away from page 1
        std::vector<int> focos;
        int pulsado = 0, resultado = -1;
        const std::size_t cajas = programa.servicios.cajas.size();
        programa.CuandoModal<CDlgAvisosErrores>([&](CDlgAvisosErrores& d) {
            EXPECT_TRUE(ActivaVentana(d));
            QObject::connect(static_cast<QAbstractButton*>(d.GetDlgItem(kRevisar)), &QAbstractButton::clicked,
                             [&] { ++pulsado; });
            QObject::connect(&d, &QDialog::finished, [&](int r) { resultado = r; });
            EXPECT_TRUE(d.GetDlgItem(1504)->isVisible());
            EXPECT_EQ(LetraMnemonico(aQt(d.GetDlgItemText(1504))), QChar(u'r'));
            EXPECT_EQ(d.GetDlgItem(kImprimir)->isEnabled(), !c.error);
            CGridCtrl* lista = d.rejilla();
            int fila = 0;
            for (int f = 1; f < lista->GetRowCount() && !fila; ++f)
                if (campos::recorta(lista->GetItemText(f, 0)) == "100V139")
                    fila = f;
            if (fila == 0) {
                ADD_FAILURE() << "the blank field 22 is not listed";
                d.EndDialog(IDCANCEL);
                return;
            }
            const QRect celda = lista->visualRect(
                lista->model()->index(fila - lista->GetFixedRowCount(), 1 - lista->GetFixedColumnCount()));
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, celda.center());
            d.GetDlgItem(c.desde)->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            EXPECT_EQ(idFoco(d), c.desde);
            for (std::size_t i = 0; i < c.focos.size() && d.isVisible(); ++i) {
                QTest::keyClick(d.focusWidget(), Qt::Key_R, Qt::AltModifier);
                QApplication::processEvents();
                focos.push_back(d.isVisible() ? idFoco(d) : 0);
            }
            if (d.isVisible() && idFoco(d) == kRevisar)
                QTest::keyClick(d.focusWidget(), Qt::Key_Return);
            if (d.isVisible())
                d.EndDialog(IDCANCEL);
        });
        ASSERT_TRUE(programa.Ejecuta(ID_ESTADO_DECLARACION));
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();

        EXPECT_EQ(focos, c.focos);
        EXPECT_EQ(pulsado, 1) << "Revisar's presses";
        EXPECT_EQ(resultado, IDOK);
        EXPECT_EQ(programa.servicios.cajas.size(), cajas) << "a message box on the way";
        EXPECT_EQ(doc->paginaActual(), 0) << "the finding's page";
        auto* vista = dynamic_cast<CKodalView*>(doc->vistaActual());
        ASSERT_NE(vista, nullptr);
        EXPECT_EQ(vista->campoActual(), 22) << "the finding's field";
    }
    programa.servicios.respuestasCaja = {IDNO};
}

}  // namespace

// Alt+R in the findings list, whose instruction text and Revisar share the letter. From the list
// Revisar comes first: Alt+R gives it the focus, and presses nothing. From Revisar or a button after it
// the instruction comes first: it hands the focus to the next stop, which is the list (the texts after
// it take no focus), and Alt+R from there goes to Revisar. Enter on Revisar presses it.
TEST(MnemonicosAlcance, InTheFindingsListAltRGoesToRevisarOrThroughTheInstructionToTheList)
{
    pulsaRevisar({
        {false, kLista, {kRevisar}},
        {false, kRevisar, {kLista, kRevisar}},
        {true, kLista, {kRevisar}},
        {true, kRevisar, {kLista, kRevisar}},
        {false, kImprimir, {kLista, kRevisar}},
        {false, kCancelar, {kLista, kRevisar}},
        {false, kImprimirErrores, {kLista, kRevisar}},
        {true, kCancelar, {kLista, kRevisar}},
        {true, kImprimirErrores, {kLista, kRevisar}},
    });
}
