/*
 * Gives dialog and wizard pages their shared keyboard, help, colour and data-exchange behaviour.
 * Notifications from the edits enter through notify and leave as calls to virtual methods that a
 * page overrides. Enter and the arrows end in EnfocaCaja, reached from keyPressEvent or, for
 * option and check boxes, from eventFilter, which showEvent installs. initializePage leads to
 * OnInitDialog, which sets the page's position and colours. The two free functions work on a
 * window's direct children and need no page.
 */
#include <views/ctemplateproppg.h>

#include <controls/ceditex.h>
#include <controls/controldescriptor.h>
#include <platform/ui/ccaminobotones.h>
#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/cframewnd.h>
#include <platform/ui/constantes.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QWizard>

namespace {
const QColor AMARILLO_CLARO(255, 255, 192);
}  // namespace

void ActualizaDatosHijos(QWidget* ventana, int guardar)
{
    for (QObject* o : ventana->children()) {
        // The interface is tried first, so an edit that also implements it is exchanged once,
        // through the interface. An edit without a descriptor or a bound value has nothing to
        // exchange with and is passed over.
        if (auto* d = dynamic_cast<IIntercambioDatos*>(o))
            d->IntercambiaDatos(guardar);
        else if (auto* e = dynamic_cast<CEditEx*>(o); e && e->descriptor() && e->descriptor()->valor)
            e->DoDataExchange(guardar);
    }
}

void PermiteEdicion(QWidget* ventana, int permitir)
{
    for (QObject* o : ventana->children()) {
        auto* e = qobject_cast<QLineEdit*>(o);
        if (!e)
            continue;
        // An edit without the idControl property reads as 0 and is left alone.
        const int id = e->property("idControl").toInt();
        if (id <= 0 || id == IDCANCEL)
            continue;
        // Any value other than 1 locks the edit: 0 and 2 do the same.
        e->setEnabled(permitir == 1);
        e->setReadOnly(permitir != 1);
    }
}

CTemplatePropPg::CTemplatePropPg(int idPlantilla, QWidget* padre) : QWizardPage(padre), m_idPlantilla(idPlantilla)
{
    m_fuente = QFont(QStringLiteral("Liberation Sans"));
    m_fuente.setPixelSize(13);
    setFont(m_fuente);
}

CTemplatePropPg::~CTemplatePropPg() = default;

void CTemplatePropPg::MuestraAyuda()
{
    CContextoVentanas::Actual().AyudaAplicacion(static_cast<unsigned>(TemaAyuda()), HELP_CONTEXT);
}

// The handler's result is returned unchanged; a code not listed gives 0, as the base handlers do.
int CTemplatePropPg::notify(int id, int codigo)
{
    switch (codigo) {
        case EN_SETFOCUS:
            return OnEntradaCampo(id);
        case EN_KILLFOCUS:
            return OnSalidaCampo(id);
        case EN_CHANGE:
            return OnCambioTexto(id);
        case EN_VALORCAMBIADO:
            return OnValorCambiado(id);
        case EN_DETALLECAMBIADO:
            return OnDetalleCambiado(id);
        case EN_SELECCION:
            return OnSeleccionCampo(id);
        default:
            return 0;
    }
}

void CTemplatePropPg::CentraEnVentanaPrincipal()
{
    const QWidget* principal = VentanaPrincipalDe(this);
    // A page inside a sheet or a frame stays where its sheet puts it.
    if (!principal || !isWindow())
        return;
    move(principal->width() / 2 - width() / 2, principal->height() / 2 - height() / 2);
}

bool CTemplatePropPg::OnInitDialog()
{
    CentraEnVentanaPrincipal();
    aplicaColores();
    return true;
}

// A wizard calls this before it shows the page, and again when the page is reached anew after
// Back, so an override of OnInitDialog has to bear repetition.
void CTemplatePropPg::initializePage() { OnInitDialog(); }

void CTemplatePropPg::showEvent(QShowEvent* e)
{
    setProperty("contextoAyuda", TemaAyuda());
    // Push buttons keep their arrow keys. Showing the page again does not double the filter: Qt
    // keeps one entry per filter object.
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (!qobject_cast<QPushButton*>(b))
            b->installEventFilter(this);
    QWizardPage::showEvent(e);
}

int CTemplatePropPg::DireccionFlecha(const QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return 0;
    const auto* tecla = static_cast<const QKeyEvent*>(evento);
    if (tecla->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        return 0;
    switch (tecla->key()) {
        case Qt::Key_Down:
        case Qt::Key_Right:
            return 1;
        case Qt::Key_Up:
        case Qt::Key_Left:
            return -1;
        default:
            return 0;
    }
}

bool CTemplatePropPg::eventFilter(QObject* objeto, QEvent* evento)
{
    if (const int direccion = DireccionFlecha(evento); direccion != 0 && qobject_cast<QAbstractButton*>(objeto) &&
                                                       !qobject_cast<QPushButton*>(objeto) &&
                                                       isAncestorOf(static_cast<QWidget*>(objeto))) {
        EnfocaCaja(direccion > 0);
        // The key is consumed even when no other box can take the focus, so the option button does
        // not see the arrow and keeps its answer.
        return true;
    }
    return QWizardPage::eventFilter(objeto, evento);
}

void CTemplatePropPg::aplicaColores()
{
    // The search goes through all levels, unlike PermiteEdicion, and changes only the Disabled
    // group, so an enabled edit keeps its colours. Edits created later need another call.
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        QPalette p = e->palette();
        p.setColor(QPalette::Disabled, QPalette::Base, AMARILLO_CLARO);
        p.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
        e->setPalette(p);
    }
}

bool CTemplatePropPg::EnfocaCaja(bool adelante)
{
    const auto esCaja = [this](const QWidget* w) {
        // The focus chain runs through the whole window, the sheet's buttons included, so each
        // stop is tested. isVisibleTo asks about visibility within the page, and so can hold
        // before the page itself is shown.
        return w != this && isAncestorOf(w) && !qobject_cast<const QPushButton*>(w) && w->isEnabled() &&
               w->isVisibleTo(this) && (w->focusPolicy() & Qt::TabFocus);
    };
    QWidget* actual = QApplication::focusWidget();
    const bool dentro = actual && isAncestorOf(actual);
    // From outside the page the walk starts at the page itself: the first box after it, or the last
    // one before it going back round the chain.
    QWidget* w = dentro ? actual : this;
    for (int vueltas = 0; vueltas < 1000; ++vueltas) {
        w = adelante ? w->nextInFocusChain() : w->previousInFocusChain();
        // Back at the start. With boxes A, B and C and the focus on C, going forward passes
        // whatever lies outside the page and reaches A; with C alone the walk ends here, the focus
        // stays and the result is false.
        if (!w || w == (dentro ? actual : this))
            break;
        if (esCaja(w)) {
            w->setFocus(adelante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

bool CTemplatePropPg::event(QEvent* e)
{
    // A page on its own (a dialog's, not a sheet's tab) swallows the Tab that one of its edits hands
    // it; in a wizard's sheet Tab goes on to the next box and to the sheet's buttons.
    if (e->type() == QEvent::KeyPress) {
        // Caught at this level because QWidget::event would turn Tab into a focus move before
        // keyPressEvent saw it.
        const auto* k = static_cast<QKeyEvent*>(e);
        QWidget* foco = QApplication::focusWidget();
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && dynamic_cast<CEditEx*>(foco) &&
            isAncestorOf(foco)) {
            bool enHoja = false;
            for (const QWidget* w = parentWidget(); w && !enHoja; w = w->parentWidget())
                enHoja = qobject_cast<const QTabWidget*>(w) != nullptr;
            if (!enHoja) {
                e->accept();
                return true;
            }
        }
    }
    return QWizardPage::event(e);
}

void CTemplatePropPg::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
        case Qt::Key_F1:
            MuestraAyuda();
            return;
        // Enter and the arrows go round the page's boxes: the sheet's buttons are reached with Tab.
        // Enter on a button of the page presses it.
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (CCaminoBotones::IntroEnBoton(this, e))
                return;
            // Returning without ignore() leaves the key accepted, so Enter does not climb to the
            // wizard and press its default button.
            EnfocaCaja(true);
            return;
        case Qt::Key_Down:
            EnfocaCaja(true);
            return;
        case Qt::Key_Up:
            EnfocaCaja(false);
            return;
        case Qt::Key_Tab:
            return;
        case Qt::Key_Escape:
            if (QWizard* w = wizard()) {
                w->reject();
                w->close();
                return;
            }
            // A page of another kind of sheet: the sheet cancels.
            QWizardPage::keyPressEvent(e);
            return;
        // Left and Right come here too: the page moves the focus with them only from option and
        // check boxes, through eventFilter.
        default:
            QWizardPage::keyPressEvent(e);
    }
}
