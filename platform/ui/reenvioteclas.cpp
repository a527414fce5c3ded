#include <platform/ui/reenvioteclas.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <optional>
#include <utility>
#include <vector>

#ifdef NV_CON_XCB
#include <xcb/xcb.h>

QT_BEGIN_NAMESPACE
// Qt's own delivery of a key to a window, shortcuts first, as the window system's keys go.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);
QT_END_NAMESPACE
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
    // `k`, which reached a window, is no longer a key read and not delivered.
    void entregada(const QKeyEvent& k)
    {
        const int t = k.type() == QEvent::KeyRelease ? XCB_KEY_RELEASE : XCB_KEY_PRESS;
        for (auto i = m_leidas.begin(); i != m_leidas.end(); ++i)
            if ((i->response_type & 0x7f) == t && i->detail == k.nativeScanCode() && i->time == k.timestamp()) {
                m_leidas.erase(m_leidas.begin(), i + 1);
                return;
            }
    }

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

// The keys typed at once behind the key that closes a modal window: Qt has read them with it, and
// delivers them to the window that closed (which drops them), or to the window below before its focus
// is back. From the moment a modal window hides, the keys that reach a window wait; once a window
// takes the keyboard again (the one below, or one a held key opens) they go to it, one by one in the
// order typed, with its shortcuts, as the window system would have sent them there. The keys typed
// meanwhile wait behind them.
class TeclasTrasCierreX11 : public QObject, public QAbstractNativeEventFilter {
public:
    static void instala()
    {
        if (!s_instalado)
            s_instalado = new TeclasTrasCierreX11;
    }

    // A key the server sent to a window gone since (Qt would drop it) goes to the window below.
    bool nativeEventFilter(const QByteArray& tipo, void* mensaje, qintptr*) override
    {
        if (tipo != "xcb_generic_event_t" || !retiene())
            return false;
        auto* e = static_cast<xcb_generic_event_t*>(mensaje);
        const int t = e->response_type & 0x7f;
        if (t != XCB_KEY_PRESS && t != XCB_KEY_RELEASE)
            return false;
        auto* k = reinterpret_cast<xcb_key_press_event_t*>(e);
        const QWidget* ventana = QWidget::find(static_cast<WId>(k->event));
        if (ventana && ventana->isVisible())
            return false;
        const QWidget* activa = QApplication::activeWindow();
        const QWidget* destino = activa && activa->isVisible() ? activa : m_debajo.data();
        if (destino && destino->isVisible() && destino->windowHandle())
            k->event = static_cast<xcb_window_t>(destino->winId());
        return false;
    }

    static TeclasTrasCierreX11* instalado() { return s_instalado; }

    // `cerrada`, a modal window about to go, hands the keyboard to the window below: the server gives
    // the keyboard of a window taken away to no window of the program, and the keys typed until the
    // program asks for it again would be lost.
    void cede(const QWidget& cerrada)
    {
        if (!cerrada.isWindow() || !cerrada.isModal() || !cerrada.isActiveWindow() || m_cedida == &cerrada)
            return;
        m_cedida = &cerrada;
        m_debajo = cerrada.parentWidget() ? cerrada.parentWidget()->window() : nullptr;
        const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* conexion = x11 ? x11->connection() : nullptr;
        if (!m_debajo || !m_debajo->isVisible() || !m_debajo->windowHandle() || !conexion)
            return;
        xcb_set_input_focus(conexion, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(m_debajo->winId()),
                            XCB_CURRENT_TIME);
        xcb_flush(conexion);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        const QEvent::Type tipo = e->type();
        if (tipo == QEvent::Hide) {
            const auto* w = qobject_cast<QWidget*>(objeto);
            if (w && w->isWindow() && w->isModal() && !e->spontaneous()) {
                // One that went without handing the keyboard on hands it now.
                cede(*w);
                m_cedida = nullptr;
                m_cerrada = true;
                m_desde.start();
                m_reloj.start();
            }
            return false;
        }
        if ((tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease && tipo != QEvent::ShortcutOverride) ||
            !e->spontaneous() || !objeto->isWindowType() || !retiene())
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // The key handed on here comes without a code of the window system's.
        if (m_entregando > 0 && k->nativeScanCode() == 0)
            return false;
        // A press waits with its shortcut.
        if (tipo == QEvent::ShortcutOverride) {
            k->accept();
            return true;
        }
        TeclasLeidasX11::instancia().entregada(*k);
        m_cola.push_back(
            {tipo, k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), static_cast<ushort>(k->count())});
        m_reloj.start();
        return true;
    }

private:
    struct Tecla {
        QEvent::Type tipo;
        int clave;
        Qt::KeyboardModifiers modificadores;
        QString texto;
        bool repetida;
        ushort cuenta;
    };

    TeclasTrasCierreX11()
    {
        m_reloj.setInterval(5);
        connect(&m_reloj, &QTimer::timeout, this, [this] { entrega(); });
        qApp->installEventFilter(this);
        qApp->installNativeEventFilter(this);
    }

    bool retiene() const { return m_cerrada || !m_cola.empty(); }

    // The window that has the keyboard now, when one has it.
    static QWidget* conTeclado()
    {
        if (QWidget* lista = QApplication::activePopupWidget())
            return lista;
        QWidget* activa = QApplication::activeWindow();
        const QWidget* modal = QApplication::activeModalWidget();
        if (!activa || !activa->isVisible() || !activa->windowHandle() || (modal && modal != activa))
            return nullptr;
        return activa;
    }

    // Runs from the event loop, so that the code that closed the window has ended.
    void entrega()
    {
        while (retiene()) {
            QWidget* destino = conTeclado();
            // No window took the keyboard: the keys go to the modal window in front, if any.
            if (!destino && m_desde.elapsed() > 1000) {
                destino = QApplication::activeModalWidget();
                if (!destino || !destino->windowHandle()) {
                    m_cola.clear();
                    m_cerrada = false;
                    break;
                }
            }
            if (!destino)
                return;
            m_cerrada = false;
            if (m_cola.empty())
                break;
            // What the program posted to itself comes first, as the window system takes posted work
            // before keys (the page puts its editor back after a dialog that way).
            QCoreApplication::sendPostedEvents();
            const Tecla t = m_cola.front();
            m_cola.pop_front();
            // A key that opens a modal window runs it from here; this comes back with the keys after it.
            ++m_entregando;
            qt_handleKeyEvent(destino->windowHandle(), t.tipo, t.clave, t.modificadores, t.texto, t.repetida, t.cuenta);
            --m_entregando;
        }
        if (!retiene())
            m_reloj.stop();
    }

    std::deque<Tecla> m_cola;
    QPointer<const QWidget> m_cedida;  ///< the window that handed the keyboard on, until it hides
    QPointer<QWidget> m_debajo;        ///< the window below the one that closed last
    bool m_cerrada = false;            ///< a modal window hid, and no window has the keyboard yet
    QElapsedTimer m_desde;
    QTimer m_reloj;
    int m_entregando = 0;
    static inline TeclasTrasCierreX11* s_instalado = nullptr;
};

void registraTeclasX11()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        TeclasLeidasX11::instancia();
        TeclasTrasCierreX11::instala();
    }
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

void CedeTeclado(const QWidget& ventana)
{
#ifdef NV_CON_XCB
    if (TeclasTrasCierreX11* t = TeclasTrasCierreX11::instalado())
        t->cede(ventana);
#else
    (void)ventana;
#endif
}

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
