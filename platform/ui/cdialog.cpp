#include <platform/ui/cdialog.h>

#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/texto.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractNativeEventFilter>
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

#ifdef NV_CON_XCB
#include <xcb/xcb.h>
#endif

namespace {

// An '&' that marks the next letter ("&&" is a plain ampersand).
bool tieneMnemonico(const QString& texto)
{
    for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
        if (texto[i] != QLatin1Char('&'))
            continue;
        if (texto[i + 1] != QLatin1Char('&'))
            return true;
        ++i;
    }
    return false;
}

// While a modal dialog runs, a key that reaches a window the dialog blocks was typed before the
// dialog took the keyboard (the one that opened it came with it): it goes to the dialog's focus, as
// the keys typed after it do.
class ReenvioTeclas : public QObject {
public:
    explicit ReenvioTeclas(QDialog* dialogo) : m_dialogo(dialogo) { qApp->installEventFilter(this); }
    ~ReenvioTeclas() override { qApp->removeEventFilter(this); }
    ReenvioTeclas(const ReenvioTeclas&) = delete;
    ReenvioTeclas& operator=(const ReenvioTeclas&) = delete;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease)
            return false;
        auto* w = qobject_cast<QWidget*>(objeto);
        if (!w || QApplication::activeModalWidget() != m_dialogo || QApplication::activePopupWidget() ||
            !m_dialogo->isVisible() || !bloqueada(w->window()))
            return false;
        QWidget* destino = m_dialogo->focusWidget() ? m_dialogo->focusWidget() : m_dialogo.data();
        const auto* k = static_cast<QKeyEvent*>(e);
        QKeyEvent copia(k->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(),
                        static_cast<quint16>(k->count()));
        QApplication::sendEvent(destino, &copia);
        return true;
    }

private:
    // A window below the dialog: neither the dialog nor one of its own.
    bool bloqueada(const QWidget* ventana) const
    {
        for (const QWidget* v = ventana; v; v = v->parentWidget())
            if (v == m_dialogo)
                return false;
        return true;
    }

    QPointer<QDialog> m_dialogo;
};

#ifdef NV_CON_XCB
// The keys read from the X server that Qt has not delivered yet. Qt reads a burst of keys at once and
// delivers them later: those behind the one that opens a modal dialog are delivered once it blocks
// their window, and dropped.
class TeclasLeidasX11 : public QObject, public QAbstractNativeEventFilter {
public:
    static TeclasLeidasX11& instancia()
    {
        static auto* registro = new TeclasLeidasX11;
        return *registro;
    }
    // Takes the keys read and not delivered: they will not be.
    std::vector<xcb_key_press_event_t> toma() { return std::exchange(m_leidas, {}); }

    bool nativeEventFilter(const QByteArray& tipo, void* mensaje, qintptr*) override
    {
        if (tipo != "xcb_generic_event_t")
            return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(mensaje);
        const int t = e->response_type & 0x7f;
        if ((t == XCB_KEY_PRESS || t == XCB_KEY_RELEASE) && !(e->response_type & 0x80)) {
            if (m_leidas.size() >= 256)
                m_leidas.erase(m_leidas.begin());
            m_leidas.push_back(*reinterpret_cast<const xcb_key_press_event_t*>(e));
        }
        return false;
    }

protected:
    // A key reaches its window once (the widgets that get it after are not counted).
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && e->spontaneous() &&
            objeto->isWindowType()) {
            const auto* k = static_cast<const QKeyEvent*>(e);
            const int t = e->type() == QEvent::KeyPress ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
            for (auto i = m_leidas.begin(); i != m_leidas.end(); ++i)
                if ((i->response_type & 0x7f) == t && i->detail == k->nativeScanCode() && i->time == k->timestamp()) {
                    m_leidas.erase(m_leidas.begin(), i + 1);
                    break;
                }
        }
        return false;
    }

private:
    TeclasLeidasX11()
    {
        qApp->installNativeEventFilter(this);
        qApp->installEventFilter(this);
    }
    std::vector<xcb_key_press_event_t> m_leidas;
};

void registraTeclasX11()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        TeclasLeidasX11::instancia();
}
Q_COREAPP_STARTUP_FUNCTION(registraTeclasX11)

// Under X11, Qt drops a key aimed at a window the dialog blocks before any filter sees it, and sends
// keys to the window that last had the X focus. The keys read before the dialog opened and those
// typed before it gets the focus are held; when the focus arrives the held keys go to the dialog's
// window through the server, and so do the keys typed until they are back, so that none is lost nor
// overtaken. Qt then translates each as any other key (layout, modifiers and input method with it).
class ReenvioTeclasX11 : public QAbstractNativeEventFilter {
public:
    explicit ReenvioTeclasX11(QDialog* dialogo) : m_dialogo(dialogo)
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        if (const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>())
            m_conexion = x11->connection();
        if (!m_conexion)
            return;
        qApp->installNativeEventFilter(this);
        // The keys typed behind the one that opens the dialog and already read.
        m_retenidas = TeclasLeidasX11::instancia().toma();
    }
    ~ReenvioTeclasX11() override
    {
        if (m_conexion)
            qApp->removeNativeEventFilter(this);
    }
    ReenvioTeclasX11(const ReenvioTeclasX11&) = delete;
    ReenvioTeclasX11& operator=(const ReenvioTeclasX11&) = delete;

    bool nativeEventFilter(const QByteArray& tipo, void* mensaje, qintptr*) override
    {
        if (tipo != "xcb_generic_event_t" || !m_dialogo || !m_dialogo->isVisible() ||
            QApplication::activeModalWidget() != m_dialogo || !m_dialogo->windowHandle())
            return false;
        auto* e = static_cast<xcb_generic_event_t*>(mensaje);
        const auto ventana = static_cast<xcb_window_t>(m_dialogo->winId());
        const bool enviado = (e->response_type & 0x80) != 0;
        switch (e->response_type & 0x7f) {
            case XCB_FOCUS_IN:
            case XCB_FOCUS_OUT: {
                const auto* f = reinterpret_cast<xcb_focus_in_event_t*>(e);
                if (f->event == ventana && f->detail != XCB_NOTIFY_DETAIL_POINTER) {
                    m_conFoco = (e->response_type & 0x7f) == XCB_FOCUS_IN;
                    if (m_conFoco)
                        envia();
                }
                return false;
            }
            case XCB_KEY_PRESS:
            case XCB_KEY_RELEASE: {
                auto* k = reinterpret_cast<xcb_key_press_event_t*>(e);
                if (enviado && k->event == ventana && m_enCamino > 0) {
                    --m_enCamino;
                    return false;
                }
                const bool retenida = !m_retenidas.empty() || m_enCamino > 0;
                if (enviado || QApplication::activePopupWidget() || (!retenida && (m_conFoco || !bloqueada(k->event))))
                    return false;
                k->event = ventana;
                m_retenidas.push_back(*k);
                if (m_conFoco)
                    envia();
                return true;
            }
            default:
                return false;
        }
    }

private:
    // A window of this program below the dialog.
    bool bloqueada(xcb_window_t id) const
    {
        const QWidget* w = QWidget::find(static_cast<WId>(id));
        if (!w)
            return false;
        for (const QWidget* v = w->window(); v; v = v->parentWidget())
            if (v == m_dialogo)
                return false;
        return true;
    }

    void envia()
    {
        const auto ventana = static_cast<xcb_window_t>(m_dialogo->winId());
        for (xcb_key_press_event_t& k : m_retenidas) {
            k.response_type &= 0x7f;
            k.event = ventana;
            xcb_send_event(m_conexion, 0, k.event, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&k));
            ++m_enCamino;
        }
        m_retenidas.clear();
        xcb_flush(m_conexion);
    }

    QPointer<QDialog> m_dialogo;
    xcb_connection_t* m_conexion = nullptr;
    std::vector<xcb_key_press_event_t> m_retenidas;
    int m_enCamino = 0;
    bool m_conFoco = false;
};
#endif

// A list that gets the focus picks no row of its own, as a list box does: a Qt view without a current
// row makes its first row current when the focus comes by the keyboard.
class ListasSinFilaAlEnfocar : public QObject {
public:
    using QObject::QObject;

    // Watches the lists of `dialogo`.
    static void Vigila(QDialog* dialogo)
    {
        auto* filtro = new ListasSinFilaAlEnfocar(dialogo);
        for (QAbstractItemView* v : dialogo->findChildren<QAbstractItemView*>())
            v->installEventFilter(filtro);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            if (auto* v = qobject_cast<QAbstractItemView*>(objeto); v && !v->currentIndex().isValid())
                v->setCurrentIndex(QModelIndex());
        return false;
    }
};

}  // namespace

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
    setFont(FuenteDialogo(m_plantilla.fuente, m_plantilla.puntos));
    const QFontMetrics fm(font());
    m_baseX =
        (fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) / 2;
    m_baseY = fm.height();
}

QRect CDialog::MapDialogRect(int x, int y, int cx, int cy) const
{
    return QRect(x * m_baseX / 4, y * m_baseY / 8, cx * m_baseX / 4, cy * m_baseY / 8);
}

void CDialog::conectaBoton(QAbstractButton* b, int id)
{
    connect(b, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
}

void CDialog::construye()
{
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
                auto* e = new QLineEdit(texto, this);
                const int id = c.id;
                connect(e, &QLineEdit::textEdited, this, [this, id] { notify(id, 0x300); });
                w = e;
                break;
            }
            case TipoControl::Boton:
            case TipoControl::BotonDefecto: {
                auto* b = new QPushButton(texto, this);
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
        if (c.tipo == TipoControl::Estatico && conMnemonico && c.id > 0 && !tieneMnemonico(texto)) {
            // A numbered static is a place the dialog fills with its own control (ReemplazaControl).
            conMnemonico->setBuddy(w);
            conMnemonico = nullptr;
        } else if (c.tipo == TipoControl::Estatico) {
            conMnemonico = tieneMnemonico(texto) ? static_cast<QLabel*>(w) : nullptr;
        } else if (conMnemonico && c.tipo != TipoControl::Grupo && c.tipo != TipoControl::Icono &&
                   c.tipo != TipoControl::Imagen) {
            conMnemonico->setBuddy(w);
            conMnemonico = nullptr;
        }
        w->setGeometry(MapDialogRect(c.x, c.y, c.cx, c.cy));
        w->setProperty("idControl", c.id);
        w->setVisible(!c.oculto);
        w->setEnabled(!c.inactivo);
        if (c.id > 0)
            m_controles[c.id] = w;
        m_enPlantilla.emplace_back(w);
    }
}

int CDialog::DoModal()
{
    construye();
    m_codigoFin = -1;
    const bool focoDelSistema = OnInitDialog();
    if (m_codigoFin != -1)
        return m_codigoFin;
    ponFocoInicial(focoDelSistema);
    ordenaTabulacion();
    const ReenvioTeclas reenvio(this);
#ifdef NV_CON_XCB
    const ReenvioTeclasX11 reenvioX11(this);
#endif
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

void CDialog::ponFocoInicial(bool delSistema)
{
    ListasSinFilaAlEnfocar::Vigila(this);
    m_focoInicial = nullptr;
    if (!delSistema)
        return;
    std::vector<QWidget*> controles;
    for (const QPointer<QWidget>& w : m_enPlantilla)
        controles.push_back(w.data());
    m_focoInicial = PrimeraParadaPlantilla(this, controles, RegistrosTabulacion());
    if (m_focoInicial)
        m_focoInicial->setFocus(Qt::TabFocusReason);
}

void CDialog::ordenaTabulacion()
{
    std::vector<QWidget*> controles;
    for (const QPointer<QWidget>& w : m_enPlantilla)
        controles.push_back(w.data());
    OrdenaTabulacionPlantilla(this, controles, RegistrosTabulacion());
}

void CDialog::EndDialog(int codigo)
{
    m_codigoFin = codigo;
    QDialog::done(codigo);
}

void CDialog::reject() { OnCancel(); }
void CDialog::accept() { OnOK(); }

bool CDialog::OnCommand(int id)
{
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
    m_focoInicial = nullptr;
    QDialog::showEvent(e);
}

void CDialog::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier && TemaAyuda() > 0) {
        MuestraAyuda();
        return;
    }
    QDialog::keyPressEvent(e);
}

QWidget* CDialog::GetDlgItem(int id) const
{
    auto i = m_controles.find(id);
    return i != m_controles.end() ? i->second : nullptr;
}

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
    nuevo->setParent(this);
    nuevo->setGeometry(viejo->geometry());
    nuevo->setVisible(!viejo->isHidden());
    nuevo->setEnabled(viejo->isEnabled());
    nuevo->setProperty("idControl", id);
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
    for (QLabel* l : findChildren<QLabel*>())
        if (l->buddy() == viejo)
            l->setBuddy(nuevo);
    m_controles[id] = nuevo;
    delete viejo;
    return nuevo;
}
