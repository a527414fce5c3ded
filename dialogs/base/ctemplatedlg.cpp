/*
 * Gives the form-cell dialogs their shared start-up, edit notifications, keyboard and holder
 * hints. PonDocumento turns the open declaration into m_situacion; Editable() is worked out from
 * it, and OnInitDialog and OnOK act on the result, so the document has to be set before the dialog
 * starts. While it is up, notify passes the edits' codes to virtual methods that derived dialogs
 * can override, and event and keyPressEvent decide where the focus goes. An edit's exit rule can
 * change which controls are open, so notify also repairs the focus afterwards.
 */
#include <dialogs/base/ctemplatedlg.h>

#include <controls/ceditex.h>
#include <controls/choverbutton.h>
#include <controls/controldescriptor.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/temasayuda.h>
#include <platform/ui/ccaminobotones.h>
#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/cframewnd.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/texto.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>

namespace {

const QColor kAmarilloClaro(255, 255, 192);

bool abierta(const QWidget* w) { return w && w->isEnabled() && w->isVisible(); }

// The exit rule of the box left shut the control the focus was going to, which gave the focus up:
// the dialog had none. The focus goes on to that control when the rule opened it again, else it
// stays in the box left.
void recuperaFoco(QWidget* destino, QWidget* caja)
{
    if (abierta(destino))
        destino->setFocus(Qt::OtherFocusReason);
    else if (abierta(caja))
        caja->setFocus(Qt::OtherFocusReason);
}

}  // namespace

SituacionDialogo SituacionDialogo::De(const CKodalDoc* documento)
{
    SituacionDialogo s;
    if (!documento)
        return s;
    const int vista = DameModalidadDeclaracion(documento);
    // A view of 0 or less counts as view 1, which EsEditable accepts.
    s.vistaPersona = vista > 0 ? vista : 1;
    s.otrosTitulares = HayOtrosTitulares(documento);
    // The array holds unit, declarant, spouse, child 1 and child 2, in that order; without it the
    // flags stay false.
    if (const std::int32_t* sujetos = documento->sujetosDeclaracion()) {
        s.conyuge = sujetos[2] != 0;
        s.hijo1 = sujetos[3] != 0;
        s.hijo2 = sujetos[4] != 0;
        s.unidad = sujetos[0] != 0;
        s.declarante = sujetos[1] != 0;
    }
    return s;
}

HogarTitular SituacionDialogo::Hogar() const
{
    HogarTitular h;
    h.vista = vistaPersona;
    // Same order as the array De() reads; the flags are all plain bools, so a swapped pair would
    // still compile.
    h.sujetos = {unidad, declarante, conyuge, hijo1, hijo2};
    return h;
}

bool EsEditable(int vistaPersona, int otrosTitulares) { return vistaPersona == 1 || otrosTitulares == 0; }

CTemplateDlg::CTemplateDlg(PlantillaDialogo plantilla, QWidget* padre) : CDialog(std::move(plantilla), padre)
{
    Fuente = QFont(QStringLiteral("Liberation Sans"));
    Fuente.setPixelSize(13);
}

CTemplateDlg::~CTemplateDlg() = default;

void CTemplateDlg::PonDocumento(const CKodalDoc* documento)
{
    m_documento = documento;
    // The household is copied at this moment: a later change in the document shows only after
    // another call. The document itself is just pointed to, so it must outlive the dialog's use of
    // it.
    m_situacion = SituacionDialogo::De(documento);
}

int CTemplateDlg::notify(int id, int codigo)
{
    switch (codigo) {
        case EN_SETFOCUS:
            return OnEntradaCampo(id);
        case EN_KILLFOCUS: {
            // A dialog that is ending leaves no box for another: its boxes check nothing as it goes.
            if (codigoFin() != -1)
                return 0;
            // Where the focus is going (a click's box, the next stop), before the rule runs.
            const QPointer<QWidget> destino = focusWidget();
            // QPointer goes null if the rule deletes the widget, so the checks after it don't
            // touch a dead one.
            const QPointer<QWidget> caja = GetDlgItem(id);
            const int r = OnSalidaCampo(id);
            // Repaired only when the focus was on its way to another control, the rule didn't end
            // the dialog, and nothing holds the focus now; a rule that placed the focus itself is
            // left alone.
            if (destino && destino != caja && codigoFin() == -1 && !focusWidget())
                recuperaFoco(destino, caja);
            return r;
        }
        case EN_CHANGE:
            return OnCambioTexto(id);
        case EN_VALORCAMBIADO:
            return OnValorCambiado(id);
        case EN_DETALLECAMBIADO:
            return OnDetalleCambiado(id);
        case EN_SELECCION:
            return OnSeleccionCampo(id);
        case EN_TABULADOR:
            return OnCampoConfirmado(id);
        default:
            return CDialog::notify(id, codigo);
    }
}

bool CTemplateDlg::OnInitDialog()
{
    struct Decorado {
        int bit, id, icono;
    };
    for (const Decorado& d : {Decorado{0x1, IDOK, 124}, Decorado{0x2, IDCANCEL, 141}, Decorado{0x4, ID_AYUDA, 161}}) {
        // Skips a button that already is a CHoverButton, so one a derived dialog has dressed
        // before this call keeps its own icon. With the default flags 0x307 the three bits and the
        // flat style (0x100) are all on.
        if (!(FlagsBotones & d.bit) || !GetDlgItem(d.id) || dynamic_cast<CHoverButton*>(GetDlgItem(d.id)))
            continue;
        auto* b = Subclasifica<CHoverButton>(d.id);
        b->PonIconos(d.icono, 0, 32, 32);
        b->PonPlano((FlagsBotones & 0x100) != 0);
    }
    if (!Titulo.empty())
        setWindowTitle(aQt(Titulo));
    // Covers the edits that exist now and are direct children; one added after this call gets
    // neither this look nor the lock below. Black on pale yellow in the disabled state keeps
    // locked values readable.
    for (QLineEdit* e : findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
        e->setFont(Fuente);
        QPalette p = e->palette();
        p.setColor(QPalette::Disabled, QPalette::Base, kAmarilloClaro);
        p.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
        e->setPalette(p);
    }
    CentraDialogo();
    if (!Editable())
        PermiteEdicion(0);
    return true;
}

bool CTemplateDlg::OnCommand(int id)
{
    if (id == ID_AYUDA) {
        MuestraAyuda();
        return true;
    }
    return CDialog::OnCommand(id);
}

CMensajeDlg* CTemplateDlg::MensajesEdicion() const
{
    return m_documento ? &m_documento->contexto().mensajes() : nullptr;
}

int CTemplateDlg::TemaAyuda() const
{
    const int tema = TemaAyudaDialogo(plantilla().id);
    return tema > 0 ? tema : 1;
}

void CTemplateDlg::OnOK()
{
    if (Editable())
        CDialog::OnOK();
    else
        EndDialog(IDCANCEL);
}

void CTemplateDlg::PermiteEdicion(int permitir)
{
    for (QLineEdit* e : findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
        const int id = e->property("idControl").toInt();
        if (id <= 0 || id == IDCANCEL)
            continue;
        // Both states are set: an edit such as CeldaTitular looks at isReadOnly() to refuse keys
        // and storing. A value other than 1 locks.
        e->setEnabled(permitir == 1);
        e->setReadOnly(permitir != 1);
    }
}

void CTemplateDlg::ActualizaDatosHijos(int guardar)
{
    for (CEditEx* e : findChildren<CEditEx*>(Qt::FindDirectChildrenOnly))
        if (e->descriptor() && e->descriptor()->valor)
            e->DoDataExchange(guardar);
}

std::string CTemplateDlg::TextoTitulares(int conjuntoTitulares, const SituacionDialogo& s)
{
    // Strings 34-47 by holder-set selector and household.
    static const char* const kTextos[] = {
        "C(o)m\xC3\xBAn (D)eclarante (C)\xC3\xB3nyuge Hijo(1) Hijo(2)",  // 34
        "C(o)m\xC3\xBAn (D)eclarante (C)\xC3\xB3nyuge Hijo(1)",          // 35
        "C(o)m\xC3\xBAn (D)eclarante (C)\xC3\xB3nyuge",                  // 36
        "(D)eclarante Hijo(1) Hijo(2)",                                  // 40
        "(D)eclarante Hijo(1)",                                          // 41
        "(D)eclarante",                                                  // 42
        "(D)eclarante (C)\xC3\xB3nyuge",                                 // 43
        "(D)eclarante Hijo(1) Hijo(2)",                                  // 44
        "(D)eclarante (C)\xC3\xB3nyuge Hijo(1) Hijo(2)",                 // 46
        "(D)eclarante (C)\xC3\xB3nyuge Hijo(1)",                         // 47
    };
    // Runs parallel to kTextos: a new string needs its number at the same position here.
    static const int kNumeros[] = {34, 35, 36, 40, 41, 42, 43, 44, 46, 47};
    const bool conConyuge = s.otrosTitulares != 0 && s.conyuge;
    // The second child is tested first, so hijo2 alone gives the two-child text. Set 4 with
    // otrosTitulares 1, a spouse and only child 1 gives porHijos(46, 47, 43) = 47, the text with
    // declarant, spouse and child 1.
    const auto porHijos = [&s](int dos, int uno, int ninguno) { return s.hijo2 ? dos : s.hijo1 ? uno : ninguno; };
    int numero = 0;
    switch (conjuntoTitulares) {
        case 0:
        case 5:
            numero = conConyuge ? porHijos(34, 35, 36) : porHijos(40, 41, 42);
            break;
        case 1:
            numero = 42;
            break;
        case 2:
            numero = conConyuge ? 43 : 42;
            break;
        case 3:
            numero = conConyuge ? 36 : 42;
            break;
        case 4:
            numero = conConyuge ? porHijos(46, 47, 43) : porHijos(44, 41, 42);
            break;
        case 6:
            numero = porHijos(40, 41, 42);
            break;
        default:
            return {};
    }
    for (std::size_t i = 0; i < std::size(kNumeros); ++i)
        if (kNumeros[i] == numero)
            return Recursos().Texto(std::to_string(numero), kTextos[i]);
    return {};
}

QPoint CTemplateDlg::PosicionCentrada(const QRect& principal, QSize dialogo, QSize pantalla)
{
    const int x = principal.left() + principal.width() / 2 - dialogo.width() / 2;
    const int y = principal.top() + principal.height() / 2 - dialogo.height() / 2;
    const auto dentro = [&pantalla](int px, int py) {
        return px >= 0 && py >= 0 && px < pantalla.width() && py < pantalla.height();
    };
    // Two opposite corners inside mean the whole dialog is. Main window at x 100, 800 wide, dialog
    // 400 wide: x = 100 + 400 - 200 = 300. On a 1920-wide screen, a window at 1700, 400 wide, with
    // a 600-wide dialog gives 1600, whose right edge 2200 falls outside, so the dialog goes to 960
    // - 300 = 660.
    if (dentro(x, y) && dentro(x + dialogo.width(), y + dialogo.height()))
        return {x, y};
    return {pantalla.width() / 2 - dialogo.width() / 2, pantalla.height() / 2 - dialogo.height() / 2};
}

void CTemplateDlg::CentraDialogo()
{
    const QWidget* principal = VentanaPrincipalDe(this);
    QScreen* pantalla = QGuiApplication::primaryScreen();
    if (!pantalla)
        return;
    // Without a main window the screen's own rectangle is used, which centres the dialog on the
    // screen.
    const QRect marco = principal ? principal->frameGeometry() : pantalla->geometry();
    move(PosicionCentrada(marco, frameGeometry().size(), pantalla->geometry().size()));
}

bool CTemplateDlg::event(QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool tabulador = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
        // Caught here because QWidget::event moves the focus on Tab before keyPressEvent is
        // called. From a button or other control Tab goes on to the base.
        if (tabulador && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            dynamic_cast<CEditEx*>(focusWidget())) {
            e->accept();
            return true;
        }
    }
    return CDialog::event(e);
}

void CTemplateDlg::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter on a button presses it; anywhere else it moves on, as Down does.
            if (CCaminoBotones::IntroEnBoton(this, e))
                return;
            focusNextChild();
            return;
        case Qt::Key_Down:
            focusNextChild();
            return;
        case Qt::Key_Up:
            focusPreviousChild();
            return;
        // Tab with Ctrl or Alt isn't stopped by event(); if it arrives here it is dropped.
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return;
        case Qt::Key_Escape:
            // Cancel decides alone: a Cancel that refuses leaves the dialog open with one message.
            OnCancel();
            return;
        default:
            CDialog::keyPressEvent(e);
    }
}
