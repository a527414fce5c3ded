#include <platform/ui/reenvioteclas.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>

#include <optional>
#include <utility>
#include <vector>

#ifdef NV_CON_XCB
#include <xcb/xcb.h>
#endif

namespace {

// A window below the dialog: neither the dialog nor one of its own.
bool bloqueada(const QWidget* ventana, const QWidget* dialogo)
{
    for (const QWidget* v = ventana; v; v = v->parentWidget())
        if (v == dialogo)
            return false;
    return true;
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
            !m_dialogo->isVisible() || !bloqueada(w->window(), m_dialogo))
            return false;
        QWidget* destino = m_dialogo->focusWidget() ? m_dialogo->focusWidget() : m_dialogo.data();
        const auto* k = static_cast<QKeyEvent*>(e);
        QKeyEvent copia(k->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(),
                        static_cast<quint16>(k->count()));
        QApplication::sendEvent(destino, &copia);
        return true;
    }

private:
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
    // A key reaches its window once (the widgets that get it after are not counted). A press is
    // delivered when its shortcut override reaches the window: a shortcut (a button's Alt key) takes
    // it there, and it never comes as a key; when it does come, it is the press already counted, not
    // another one typed in the same millisecond.
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        const QEvent::Type tipo = e->type();
        if ((tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease && tipo != QEvent::ShortcutOverride) ||
            !e->spontaneous() || !objeto->isWindowType())
            return false;
        const auto* k = static_cast<const QKeyEvent*>(e);
        const int t = tipo == QEvent::KeyRelease ? XCB_KEY_RELEASE : XCB_KEY_PRESS;
        const bool contada = m_anunciada && t == XCB_KEY_PRESS && m_anunciada->detail == k->nativeScanCode() &&
                             m_anunciada->time == k->timestamp();
        m_anunciada.reset();
        if (contada)
            return false;
        for (auto i = m_leidas.begin(); i != m_leidas.end(); ++i)
            if ((i->response_type & 0x7f) == t && i->detail == k->nativeScanCode() && i->time == k->timestamp()) {
                if (tipo == QEvent::ShortcutOverride)
                    m_anunciada = *i;
                m_leidas.erase(m_leidas.begin(), i + 1);
                break;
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
    std::optional<xcb_key_press_event_t> m_anunciada;  ///< the press whose shortcut override came last
};

void registraTeclasX11()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        TeclasLeidasX11::instancia();
}
Q_COREAPP_STARTUP_FUNCTION(registraTeclasX11)

// Under X11, Qt drops a key aimed at a window the dialog blocks before any filter sees it, and sends
// keys to the window that last had the X focus; a key that reaches the dialog's window before then
// (the server sends keys to the window under the pointer while no window has the focus) goes to its
// focus before the focus has entered it, and the entry redraws the box over it. So the keys read
// before the dialog opened and those typed before it gets the focus are held, and the dialog asks
// the server for the focus with the time of the key held. When the focus arrives the held keys go to
// the dialog's window through the server, and so do the keys typed until they are back, so that none
// is lost nor overtaken. Qt then translates each as any other key (layout, modifiers and input method
// with it).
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
            case XCB_MAP_NOTIFY:
                if (reinterpret_cast<xcb_map_notify_event_t*>(e)->window == ventana) {
                    m_mapeada = true;
                    if (!m_conFoco && !m_retenidas.empty())
                        pideFoco(m_retenidas.back().time);
                }
                return false;
            case XCB_UNMAP_NOTIFY:
                if (reinterpret_cast<xcb_unmap_notify_event_t*>(e)->window == ventana)
                    m_mapeada = false;
                return false;
            case XCB_FOCUS_IN:
            case XCB_FOCUS_OUT: {
                const auto* f = reinterpret_cast<xcb_focus_in_event_t*>(e);
                // A grab of the keyboard (a pop-up list of the dialog's own) leaves the focus where it is.
                if (f->event == ventana && f->detail != XCB_NOTIFY_DETAIL_POINTER && f->mode != XCB_NOTIFY_MODE_GRAB &&
                    f->mode != XCB_NOTIFY_MODE_UNGRAB) {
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
                if (enviado)
                    return false;
                // Behind keys held or on their way every key waits its turn, a pop-up list open or
                // not (the dialog's window hands them to it): none overtakes another.
                const bool retenida = !m_retenidas.empty() || m_enCamino > 0;
                // A window of the dialog's own above it (help opened from it) keeps its keys.
                if (!retenida &&
                    (QApplication::activePopupWidget() || m_conFoco || (k->event != ventana && !bloqueada(k->event))))
                    return false;
                k->event = ventana;
                m_retenidas.push_back(*k);
                if (m_conFoco)
                    envia();
                else
                    pideFoco(k->time);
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
        return w && ::bloqueada(w->window(), m_dialogo);
    }

    // The focus, asked for with the time of a key typed: the server refuses a request older than the
    // last change of focus, so a newer one, the program's or the user's, is never undone.
    void pideFoco(xcb_timestamp_t tiempo)
    {
        if (!m_mapeada)
            return;
        xcb_set_input_focus(m_conexion, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(m_dialogo->winId()), tiempo);
        xcb_flush(m_conexion);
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
    bool m_mapeada = false;
};
#endif

}  // namespace

struct ReenvioTeclasModal::Estado {
    explicit Estado(QDialog* dialogo)
        : teclas(dialogo)
#ifdef NV_CON_XCB
          ,
          teclasX11(dialogo)
#endif
    {}
    ReenvioTeclas teclas;
#ifdef NV_CON_XCB
    ReenvioTeclasX11 teclasX11;
#endif
};

ReenvioTeclasModal::ReenvioTeclasModal(QDialog* dialogo) : m_estado(std::make_unique<Estado>(dialogo)) {}

ReenvioTeclasModal::~ReenvioTeclasModal() = default;
