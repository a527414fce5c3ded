/*
 * Builds a dialog's widgets from a template table and runs it as a modal or modeless window on top
 * of QDialog. Both ways of opening keep one order: the widgets are made once, OnInitDialog sets
 * them up, then the first focus is chosen and the tab order laid. The widgets are held twice, by
 * id for lookups and in template order for focus and tabbing, and ReemplazaControl updates both.
 * Button clicks arrive at OnCommand, where ids 1 and 2 end in OnOK and OnCancel, and EndDialog
 * records the code that DoModal returns.
 */
#include <platform/ui/cdialog.h>

#include <platform/ui/ccaminobotones.h>
#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/cedit.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/reenvioteclas.h>
#include <platform/ui/texto.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <utility>
#include <vector>

namespace {

// A list that gets the focus picks no row of its own, as a list box does: a Qt view without a current
// row makes its first row current when the focus comes by the keyboard.
class ListasSinFilaAlEnfocar : public QObject {
public:
    using QObject::QObject;

    // Watches the lists of `dialogo`, with one filter however often the dialog runs.
    static void Vigila(QDialog* dialogo)
    {
        const QString nombre = QStringLiteral("listasSinFilaAlEnfocar");
        QObject* filtro = dialogo->findChild<QObject*>(nombre, Qt::FindDirectChildrenOnly);
        if (!filtro) {
            filtro = new ListasSinFilaAlEnfocar(dialogo);
            filtro->setObjectName(nombre);
        }
        // Lists added since the last run are picked up here; installing the same filter twice on a
        // view does not make it run twice.
        for (QAbstractItemView* v : dialogo->findChildren<QAbstractItemView*>())
            v->installEventFilter(filtro);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        // Setting an invalid index is not idle: Qt then takes the current index as already chosen
        // and skips its own choice of the first row. It must happen before the view handles the
        // event, hence a filter.
        if (e->type() == QEvent::FocusIn)
            if (auto* v = qobject_cast<QAbstractItemView*>(objeto); v && !v->currentIndex().isValid())
                v->setCurrentIndex(QModelIndex());
        return false;
    }
};

}  // namespace

// Turns points into pixels at 96 per inch, rounding up: 8 points give 768 / 72 = 10 remainder 48,
// so 11 pixels, while 9 points give exactly 12.
QFont FuenteDialogo(const std::string& nombre, int puntos)
{
    QString familia = aQt(nombre);
    if (nombre == "MS Sans Serif" || nombre == "Arial" || nombre.empty())
        familia = QStringLiteral("Liberation Sans");
    QFont f(familia);
    f.setPixelSize(puntos * 96 / 72 + (puntos * 96 % 72 ? 1 : 0));
    return f;
}

CDialog::CDialog(PlantillaDialogo plantilla, QWidget* padre) : QDialog(padre), m_plantilla(std::move(plantilla))
{
    CCaminoBotones::Marca(this);
    setFont(FuenteDialogo(m_plantilla.fuente, m_plantilla.puntos));
    const QFontMetrics fm(font());
    // The horizontal base unit is the mean width of the 52 letters, rounded to the nearest pixel:
    // a total of 338 gives 13, then (13 + 1) / 2 = 7.
    m_baseX =
        (fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) / 2;
    m_baseY = fm.height();
}

// Four horizontal units make one m_baseX and eight vertical ones one m_baseY. Each value is cut to
// whole pixels by itself: with a base of 6, x = 7 gives 42 / 4 = 10.
QRect CDialog::MapDialogRect(int x, int y, int cx, int cy) const
{
    return QRect(x * m_baseX / 4, y * m_baseY / 8, cx * m_baseX / 4, cy * m_baseY / 8);
}

// The call is virtual, so a derived dialog's OnCommand gets the click; its result is not used
// here.
void CDialog::conectaBoton(QAbstractButton* b, int id)
{
    connect(b, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
}

void CDialog::construye()
{
    // ReemplazaControl may come before DoModal or Create, and a dialog may run more than once, so
    // only the first call builds.
    if (m_construido)
        return;
    m_construido = true;
    m_plantilla = TraducePlantilla(std::move(m_plantilla));
    setWindowTitle(aQt(m_plantilla.titulo));
    const QRect tam = MapDialogRect(0, 0, m_plantilla.cx, m_plantilla.cy);
    resize(tam.size());
    // A static text with a mnemonic gives the focus to the control that follows it, as on Windows.
    QLabel* conMnemonico = nullptr;
    for (const ControlDialogo& c : m_plantilla.controles) {
        const QString texto = aQt(c.texto);
        QWidget* w = nullptr;
        switch (c.tipo) {
            case TipoControl::Estatico: {
                auto* l = new QLabel(texto, this);
                l->setWordWrap(true);
                l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                w = l;
                break;
            }
            case TipoControl::Edicion: {
                auto* e = new CEdit(texto, this);
                const int id = c.id;
                // textEdited comes from the user's typing and not from setText, so filling the
                // edit from code sends no notification. The id is copied because the lambda
                // outlives the loop.
                connect(e, &QLineEdit::textEdited, this, [this, id] { notify(id, 0x300); });
                w = e;
                break;
            }
            case TipoControl::Boton:
            case TipoControl::BotonDefecto: {
                auto* b = new QPushButton(texto, this);
                // Qt would otherwise let a focused button become the default one, and
                // keyPressEvent relies on isDefault to find the template's choice.
                b->setAutoDefault(false);
                b->setDefault(c.tipo == TipoControl::BotonDefecto);
                conectaBoton(b, c.id);
                w = b;
                break;
            }
            case TipoControl::Casilla: {
                auto* b = new QCheckBox(texto, this);
                conectaBoton(b, c.id);
                w = b;
                break;
            }
            case TipoControl::Radio: {
                // The radio buttons of a dialog form one group.
                auto* b = new QRadioButton(texto, this);
                // Qt makes radio buttons with the same parent exclusive, and the parent here is
                // the dialog even when a group box surrounds them.
                conectaBoton(b, c.id);
                w = b;
                break;
            }
            case TipoControl::Icono:
            case TipoControl::Imagen:
                w = new QLabel(this);
                w->setProperty("recurso", aQt(c.texto));  // the image's resource name
                break;
            case TipoControl::Grupo:
                w = new QGroupBox(texto, this);
                break;
        }
        if (c.tipo == TipoControl::Estatico && conMnemonico && c.id > 0 && LetraMnemonico(texto).isNull()) {
            // A numbered static is a place the dialog fills with its own control (ReemplazaControl).
            conMnemonico->setBuddy(w);
            // The id is kept besides the buddy because ordenaTabulacion may point the buddy
            // elsewhere; ReemplazaControl still finds the label by it.
            conMnemonico->setProperty("lugarDeLetra", c.id);
            conMnemonico = nullptr;
        } else if (c.tipo == TipoControl::Estatico) {
            // A static with a letter starts a new wait for a control; one without a letter ends
            // the wait. Group boxes and images leave it pending.
            conMnemonico = !LetraMnemonico(texto).isNull() ? static_cast<QLabel*>(w) : nullptr;
        } else if (conMnemonico && c.tipo != TipoControl::Grupo && c.tipo != TipoControl::Icono &&
                   c.tipo != TipoControl::Imagen) {
            conMnemonico->setBuddy(w);
            conMnemonico = nullptr;
        }
        w->setGeometry(MapDialogRect(c.x, c.y, c.cx, c.cy));
        w->setProperty("idControl", c.id);
        // The order number is the index the widget is about to take in m_enPlantilla, so it is set
        // before the widget is appended.
        w->setProperty(CCaminoBotones::kOrdenPlantilla, static_cast<int>(m_enPlantilla.size()));
        w->setVisible(!c.oculto);
        w->setEnabled(!c.inactivo);
        // Controls without a positive id cannot be looked up, though they keep their place in the
        // order. With a repeated id, the last control wins the lookup.
        if (c.id > 0)
            m_controles[c.id] = w;
        m_enPlantilla.emplace_back(w);
    }
}

int CDialog::DoModal()
{
    construye();
    // -1 means that EndDialog has not been called; resetting it lets the same dialog run again.
    m_codigoFin = -1;
    const bool focoDelSistema = OnInitDialog();
    // OnInitDialog may already have ended the dialog, which then never shows.
    if (m_codigoFin != -1)
        return m_codigoFin;
    ponFocoInicial(focoDelSistema);
    ordenaTabulacion();
    const ReenvioTeclasModal reenvio(this);
    const int r = exec();
    return m_codigoFin != -1 ? m_codigoFin : r;
}

bool CDialog::Create()
{
    construye();
    m_codigoFin = -1;
    ponFocoInicial(OnInitDialog());
    ordenaTabulacion();
    if (m_codigoFin == -1)
        show();
    return true;
}

// Gives the focus to the first stop at once and remembers it for showEvent, which gives it again.
// When the set-up placed the focus itself, nothing is remembered.
void CDialog::ponFocoInicial(bool delSistema)
{
    ListasSinFilaAlEnfocar::Vigila(this);
    m_focoInicial = nullptr;
    if (!delSistema)
        return;
    m_focoInicial = PrimeraParadaPlantilla(this, controlesPlantilla(), RegistrosTabulacion());
    if (m_focoInicial)
        m_focoInicial->setFocus(Qt::TabFocusReason);
}

// A control deleted meanwhile stays in the list as null, so positions still match the template;
// callers must test each entry.
std::vector<QWidget*> CDialog::controlesPlantilla() const
{
    std::vector<QWidget*> controles;
    for (const QPointer<QWidget>& w : m_enPlantilla)
        controles.push_back(w.data());
    return controles;
}

void CDialog::ordenaTabulacion()
{
    OrdenaTabulacionPlantilla(this, controlesPlantilla(), RegistrosTabulacion());
    // A numbered text was taken for a place the dialog fills with its own control; while it is left a
    // text, the letter of the text before it goes, as the dialog manager takes it, to the first stop
    // after that text in the template's order, round to it again (which stop that is, the key decides
    // when it comes).
    const std::vector<QWidget*> orden = controlesPlantilla();
    // With a lettered text at 0, a numbered text at 1 and an edit at 2, the search from 0 passes
    // over 1, which takes no Tab, and makes the edit the buddy. It never comes back to the text
    // itself.
    for (std::size_t i = 0; i < orden.size(); ++i) {
        auto* texto = qobject_cast<QLabel*>(orden[i]);
        if (!texto || !qobject_cast<QLabel*>(texto->buddy()))
            continue;
        QWidget* parada = nullptr;
        for (std::size_t k = 1; k < orden.size() && !parada; ++k)
            if (QWidget* w = orden[(i + k) % orden.size()]; w && (w->focusPolicy() & Qt::TabFocus))
                parada = w;
        if (parada)
            texto->setBuddy(parada);
    }
}

void CDialog::EndDialog(int codigo)
{
    // The code is stored before done, which makes exec return to DoModal. The base done is called
    // directly since accept and reject are redirected to OnOK and OnCancel.
    m_codigoFin = codigo;
    CedeTeclado(*this);
    QDialog::done(codigo);
}

// Qt's own ways out, such as Escape, pass through here, so the dialog stays open if an overridden
// OnCancel or OnOK does not call EndDialog.
void CDialog::reject() { OnCancel(); }
void CDialog::accept() { OnOK(); }

bool CDialog::OnCommand(int id)
{
    // Command handlers come first, so one that handles 1 or 2 replaces the default OnOK or
    // OnCancel.
    if (CCmdTarget::OnCmdMsg(id, nullptr))
        return true;
    if (id == 1) {
        OnOK();
        return true;
    }
    if (id == 2) {
        OnCancel();
        return true;
    }
    return false;
}

int CDialog::notify(int, int) { return 0; }

void CDialog::MuestraAyuda()
{
    if (const int tema = TemaAyuda(); tema > 0)
        CContextoVentanas::Actual().AyudaAplicacion(static_cast<unsigned>(tema), HELP_CONTEXT);
}

void CDialog::showEvent(QShowEvent* e)
{
    if (const int tema = TemaAyuda(); tema > 0)
        setProperty("contextoAyuda", tema);
    // The first stop gets the focus as the window shows, as a Tab would give it (an edit's value
    // selected).
    if (!e->spontaneous() && m_focoInicial && m_focoInicial->isEnabled() && m_focoInicial->isVisibleTo(this))
        m_focoInicial->setFocus(Qt::TabFocusReason);
    // Forgotten even if it could not take the focus, so a later show leaves the focus alone.
    m_focoInicial = nullptr;
    QDialog::showEvent(e);
}

void CDialog::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier && TemaAyuda() > 0) {
        MuestraAyuda();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter on a button presses it; anywhere else the default button comes as a click would: the
        // main Enter bare, the keypad's with Shift or Ctrl too.
        if (CCaminoBotones::IntroEnBoton(this, e))
            return;
        const bool teclado = e->key() == Qt::Key_Enter && (e->modifiers() & Qt::KeypadModifier);
        if (e->modifiers() != Qt::NoModifier && !teclado)
            return;
        for (QPushButton* b : findChildren<QPushButton*>())
            if (b->isDefault() && b->isVisible()) {
                CCaminoBotones::Pulsa(b);
                return;
            }
        // Enter stops here even without a visible default button, so QDialog does not apply its
        // own rule for it.
        return;
    }
    QDialog::keyPressEvent(e);
}

QWidget* CDialog::GetDlgItem(int id) const
{
    auto i = m_controles.find(id);
    return i != m_controles.end() ? i->second : nullptr;
}

// An unknown id is ignored. Widgets that are neither label, line edit nor button hold the text as
// their window title, where GetDlgItemText reads it back.
void CDialog::SetDlgItemText(int id, const std::string& texto)
{
    QWidget* w = GetDlgItem(id);
    if (auto* l = dynamic_cast<QLabel*>(w))
        l->setText(aQt(texto));
    else if (auto* e = dynamic_cast<QLineEdit*>(w))
        e->setText(aQt(texto));
    else if (auto* b = dynamic_cast<QAbstractButton*>(w))
        b->setText(aQt(texto));
    else if (w)
        w->setWindowTitle(aQt(texto));
}

std::string CDialog::GetDlgItemText(int id) const
{
    QWidget* w = GetDlgItem(id);
    if (auto* l = dynamic_cast<QLabel*>(w))
        return deQt(l->text());
    if (auto* e = dynamic_cast<QLineEdit*>(w))
        return deQt(e->text());
    if (auto* b = dynamic_cast<QAbstractButton*>(w))
        return deQt(b->text());
    return w ? deQt(w->windowTitle()) : std::string();
}

bool CDialog::IsDlgButtonChecked(int id) const
{
    auto* b = dynamic_cast<QAbstractButton*>(GetDlgItem(id));
    return b && b->isChecked();
}

// setChecked does not emit clicked, so OnCommand is not called.
void CDialog::CheckDlgButton(int id, bool marcado)
{
    if (auto* b = dynamic_cast<QAbstractButton*>(GetDlgItem(id)))
        b->setChecked(marcado);
}

QWidget* CDialog::ReemplazaControl(int id, QWidget* nuevo)
{
    construye();
    QWidget* viejo = GetDlgItem(id);
    if (!viejo)
        return nuevo;
    // setParent hides the widget, so visibility is set afterwards. It is taken from isHidden
    // because isVisible would be false for every control while the dialog itself is not shown.
    nuevo->setParent(this);
    nuevo->setGeometry(viejo->geometry());
    nuevo->setVisible(!viejo->isHidden());
    nuevo->setEnabled(viejo->isEnabled());
    nuevo->setProperty("idControl", id);
    nuevo->setProperty(CCaminoBotones::kOrdenPlantilla, viejo->property(CCaminoBotones::kOrdenPlantilla));
    // The new control takes the old one's place in the template, so in the tab order.
    for (QPointer<QWidget>& w : m_enPlantilla)
        if (w == viejo)
            w = nuevo;
    if (auto* l = dynamic_cast<QLabel*>(nuevo); l && dynamic_cast<QLabel*>(viejo))
        l->setText(static_cast<QLabel*>(viejo)->text());
    auto* bViejo = dynamic_cast<QAbstractButton*>(viejo);
    if (auto* b = dynamic_cast<QAbstractButton*>(nuevo)) {
        if (bViejo)
            b->setText(bViejo->text());
        if (auto* p = dynamic_cast<QPushButton*>(b)) {
            auto* pv = dynamic_cast<QPushButton*>(viejo);
            p->setAutoDefault(false);
            p->setDefault(pv && pv->isDefault());
        }
        conectaBoton(b, id);
    }
    // Labels are redirected while the old control still exists, since deleting it would lose the
    // match by buddy.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->buddy() == viejo || (id > 0 && l->property("lugarDeLetra").toInt() == id))
            l->setBuddy(nuevo);
    m_controles[id] = nuevo;
    // Pointers to the old control obtained earlier from GetDlgItem are dead from here on.
    delete viejo;
    return nuevo;
}
