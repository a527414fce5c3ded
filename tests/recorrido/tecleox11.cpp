/*
 * Types keys and moves the pointer on a real X display by running xdotool, and answers the
 * program's message dialogs the same way. Each Tecleo action starts a process and returns before
 * its keys have arrived, so a caller follows it with `esperaA`, which keeps the Qt event loop
 * turning until the process has ended and the condition holds. Before any typing, `sinX11` gives
 * the reason to skip and `marcoActivo` brings the window to the front. MensajesVistos records
 * messages as they show, answers the front one from a timer through a Tecleo, and hands the
 * records over in `toma`.
 */
#include "tecleox11.h"

#include <tests/app/programaprueba.h>

#include <shell/cdlgmensaje.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QString programaXdotool() { return QStandardPaths::findExecutable(QStringLiteral("xdotool")); }

// Only a negative x selects the centre; any other point is taken in the coordinates of `w` and
// mapped to the screen, so the window must already stand where it will stay.
QStringList alPunto(const QWidget* w, QPoint punto = {-1, -1})
{
    const QPoint donde = w->mapToGlobal(punto.x() < 0 ? w->rect().center() : punto);
    return {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(donde.x()),
            QString::number(donde.y())};
}

}  // namespace

void esperaA(const std::function<bool()>& hecho)
{
    // After 90 s the wait ends without a failure, so the caller has to check the outcome itself.
    const QDeadlineTimer plazo(90000);
    while (!hecho() && !plazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool Tecleo::disponible() { return !programaXdotool().isEmpty(); }

void Tecleo::ejecuta(const QStringList& argumentos)
{
    // One QProcess serves every action: the one before must end first, which also keeps the keys
    // in order. This wait blocks without processing the program's events.
    m_proceso.waitForFinished();
    m_proceso.start(programaXdotool(), argumentos);
    ASSERT_TRUE(m_proceso.waitForStarted());
}

void Tecleo::empieza(const char* texto, const char* pausa)
{
    ejecuta({QStringLiteral("type"), QStringLiteral("--delay"), QString::fromLatin1(pausa), QString::fromUtf8(texto)});
}

void Tecleo::pulsa(const char* teclas) { ejecuta({QStringLiteral("key"), QString::fromLatin1(teclas)}); }

void Tecleo::teclas(const char* secuencia, const char* pausa)
{
    // Each key becomes an argument of its own: "alt+a Tab 5" gives three, and doubled blanks add
    // no empty one.
    ejecuta(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QString::fromLatin1(pausa)} +
            QString::fromLatin1(secuencia).split(u' ', Qt::SkipEmptyParts));
}

void Tecleo::clic(const QWidget* w, QPoint punto)
{
    // Off the button first: a move that waits for the pointer does not come back while the pointer is
    // already where it goes.
    ejecuta({QStringLiteral("mousemove_relative"), QStringLiteral("--"), QStringLiteral("-4"), QStringLiteral("-4")});
    // Move and click go in one command, so the click cannot come before the pointer has arrived.
    ejecuta(alPunto(w, punto) + QStringList{QStringLiteral("click"), QStringLiteral("1")});
}

void Tecleo::dobleClic(const QWidget* w, QPoint punto)
{
    ejecuta({QStringLiteral("mousemove_relative"), QStringLiteral("--"), QStringLiteral("-4"), QStringLiteral("-4")});
    ejecuta(alPunto(w, punto) +
            QStringList{QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")});
}

void Tecleo::aprieta(const QWidget* w)
{
    ejecuta(alPunto(w) + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")});
}

void Tecleo::suelta() { ejecuta({QStringLiteral("mouseup"), QStringLiteral("1")}); }

void Tecleo::esperaA(const std::function<bool()>& hecho) const
{
    ::esperaA([&] { return terminado() && hecho(); });
}

void Tecleo::esperaA(const std::function<bool()>& hecho, int plazoMs) const
{
    // The clock starts at the first call of the inner condition, which the other overload makes
    // only once xdotool has ended. With `plazoMs` 600 and 2 s of typing, it gives up about 2.6 s
    // after the start.
    QElapsedTimer desde;
    esperaA([&] {
        if (!desde.isValid())
            desde.start();
        return hecho() || desde.elapsed() > plazoMs;
    });
}

std::string sinX11()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return "the program is not on an X display (QT_QPA_PLATFORM=xcb)";
    if (!Tecleo::disponible())
        return "xdotool, which types on the X display, is not installed";
    return {};
}

void marcoActivo(QWidget* foco)
{
    QWidget* marco = foco->window();
    marco->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(marco));
    // With no window manager the program itself stretches a maximised window over the screen a moment
    // after it shows: the user clicks where it stands once it has.
    if ((marco->windowState() & Qt::WindowMaximized) && marco->screen()) {
        const QRect pantalla = marco->screen()->availableGeometry();
        ::esperaA([&] {
            // Nine tenths is enough: on an available area of 1920 x 1080 the frame must reach 1728
            // x 972.
            const QRect r = marco->frameGeometry();
            return r.width() >= pantalla.width() * 9 / 10 && r.height() >= pantalla.height() * 9 / 10;
        });
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

MensajesVistos::MensajesVistos(ProgramaPrueba& programa, std::function<std::string(const std::string&)> respuesta)
    : m_programa(programa), m_respuesta(std::move(respuesta)), m_reloj(new QTimer)
{
    m_programa.respondeMensajes = false;
    // Kept as it shows: a look from time to time misses one shown and answered in between.
    m_alMostrarse = std::make_unique<MensajesAlMostrarse>([this](CDlgMensaje& m) {
        // Both lists share the record, so `atiende` can still set `esperaba` after it has been
        // queued.
        auto visto = std::make_shared<Visto>(Visto{m.mensaje().clave});
        m_vistos.push_back(visto);
        m_pendientes.push_back({&m, visto});
    });
    // Answered from a timer of its own (the program's does not fire while the test acts from it in a
    // dialog), once the message's own loop runs.
    m_reloj->setInterval(10);
    QObject::connect(m_reloj, &QTimer::timeout, [this] { atiendePendientes(); });
    m_reloj->start();
}

MensajesVistos::~MensajesVistos()
{
    // `toma` waits for pending messages to be answered, so it has to run while the hook and the
    // timer still work; they are taken down after it.
    std::vector<std::string> sinMirar;
    for (const Visto& v : toma())
        sinMirar.push_back(v.clave);
    EXPECT_EQ(sinMirar, std::vector<std::string>{}) << "messages came that no step of the test expected";
    m_alMostrarse.reset();
    delete m_reloj;
    m_programa.respondeMensajes = true;
}

void MensajesVistos::atiendePendientes()
{
    // `atiende` processes events while it waits, so the timer fires again inside it; without this
    // check a second answer would start within the first.
    if (m_atendiendo)
        return;
    // One gone before the test answered it keeps `esperaba` false.
    std::erase_if(m_pendientes, [](const Pendiente& p) { return !p.mensaje || !p.mensaje->isVisible(); });
    // The one in front: a message under another waits for it.
    QWidget* delante = QApplication::activeModalWidget();
    const auto p = std::find_if(m_pendientes.begin(), m_pendientes.end(),
                                [delante](const Pendiente& p) { return p.mensaje == delante; });
    if (p == m_pendientes.end())
        return;
    // Copied out first, because messages that show during the answer are added to `m_pendientes`,
    // and the copy keeps the record alive even if `toma` empties `m_vistos`.
    const Pendiente pendiente = *p;
    m_pendientes.erase(p);
    m_atendiendo = true;
    atiende(pendiente);
    m_atendiendo = false;
}

void MensajesVistos::atiende(const Pendiente& p)
{
    Visto& v = *p.visto;
    const QPointer<CDlgMensaje> mensaje = p.mensaje;
    const bool expuesto = QTest::qWaitForWindowExposed(mensaje);
    QTest::qWait(500);
    // Settled before the test's own key is sent, so a message that closed or was covered during
    // the wait stays false. The QPointer turns null if the dialog was destroyed meanwhile.
    v.esperaba = expuesto && mensaje && mensaje->isVisible() && QApplication::activeModalWidget() == mensaje;
    if (!mensaje || !mensaje->isVisible())
        return;
    [[maybe_unused]] const bool activo = QTest::qWaitForWindowActive(mensaje);
    const std::string tecla = m_respuesta ? m_respuesta(v.clave) : std::string("Return");
    Tecleo tecleo;
    tecleo.pulsa(tecla.c_str());
    tecleo.esperaA([&] { return !mensaje || !mensaje->isVisible(); });
    if (mensaje && mensaje->isVisible()) {
        ADD_FAILURE() << "the key " << tecla << " did not answer message " << v.clave;
        // Closed with its first result, or 1 when it lists none, so that its modal loop ends and
        // the test can go on after the failure.
        mensaje->EndDialog(mensaje->mensaje().resultados.empty() ? 1 : mensaje->mensaje().resultados.front());
    }
}

std::vector<MensajesVistos::Visto> MensajesVistos::toma()
{
    // Each message answered, or gone, first; not from inside an answer, which is still on its way.
    if (!m_atendiendo)
        ::esperaA([this] {
            std::erase_if(m_pendientes, [](const Pendiente& p) { return !p.mensaje || !p.mensaje->isVisible(); });
            return m_pendientes.empty();
        });
    std::vector<Visto> r;
    // The exchange empties the list, so each record is handed over once.
    for (const auto& v : std::exchange(m_vistos, {}))
        r.push_back(*v);
    return r;
}

// Takes the messages just as `toma` does: a later call does not return them, and their `esperaba`
// is dropped.
std::vector<std::string> MensajesVistos::claves()
{
    std::vector<std::string> r;
    for (const Visto& v : toma())
        r.push_back(v.clave);
    return r;
}
