#include "tecleox11.h"

#include <tests/app/programaprueba.h>

#include <shell/cdlgmensaje.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPointer>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QString programaXdotool() { return QStandardPaths::findExecutable(QStringLiteral("xdotool")); }

QStringList alCentro(const QWidget* w)
{
    const QPoint centro = w->mapToGlobal(w->rect().center());
    return {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(centro.x()),
            QString::number(centro.y())};
}

}  // namespace

void esperaA(const std::function<bool()>& hecho)
{
    const QDeadlineTimer plazo(90000);
    while (!hecho() && !plazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool Tecleo::disponible() { return !programaXdotool().isEmpty(); }

void Tecleo::ejecuta(const QStringList& argumentos)
{
    m_proceso.waitForFinished();
    m_proceso.start(programaXdotool(), argumentos);
    ASSERT_TRUE(m_proceso.waitForStarted());
}

void Tecleo::empieza(const char* texto, const char* pausa)
{
    ejecuta({QStringLiteral("type"), QStringLiteral("--delay"), QString::fromLatin1(pausa), QString::fromUtf8(texto)});
}

void Tecleo::pulsa(const char* teclas) { ejecuta({QStringLiteral("key"), QString::fromLatin1(teclas)}); }

void Tecleo::clic(const QWidget* w)
{
    // Off the button first: a move that waits for the pointer does not come back while the pointer is
    // already where it goes.
    ejecuta({QStringLiteral("mousemove_relative"), QStringLiteral("--"), QStringLiteral("-4"), QStringLiteral("-4")});
    ejecuta(alCentro(w) + QStringList{QStringLiteral("click"), QStringLiteral("1")});
}

void Tecleo::aprieta(const QWidget* w)
{
    ejecuta(alCentro(w) + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")});
}

void Tecleo::suelta() { ejecuta({QStringLiteral("mouseup"), QStringLiteral("1")}); }

void Tecleo::esperaA(const std::function<bool()>& hecho) const
{
    ::esperaA([&] { return terminado() && hecho(); });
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
}

MensajesVistos::MensajesVistos(ProgramaPrueba& programa, std::function<std::string(const std::string&)> respuesta)
    : m_programa(programa), m_respuesta(std::move(respuesta)), m_reloj(new QTimer)
{
    m_programa.respondeMensajes = false;
    // A timer of its own: the program's does not fire while the test acts from it in a dialog.
    m_reloj->setInterval(10);
    QObject::connect(m_reloj, &QTimer::timeout, [this] {
        if (auto* m = dynamic_cast<CDlgMensaje*>(QApplication::activeModalWidget()))
            atiende(*m);
    });
    m_reloj->start();
}

MensajesVistos::~MensajesVistos()
{
    delete m_reloj;
    m_programa.respondeMensajes = true;
}

void MensajesVistos::atiende(CDlgMensaje& m)
{
    Visto v{m.mensaje().clave};
    QPointer<CDlgMensaje> mensaje = &m;
    const bool expuesto = QTest::qWaitForWindowExposed(&m);
    QTest::qWait(500);
    v.esperaba = expuesto && mensaje && mensaje->isVisible() && QApplication::activeModalWidget() == mensaje;
    m_vistos.push_back(v);
    if (!mensaje || !mensaje->isVisible())
        return;
    [[maybe_unused]] const bool activo = QTest::qWaitForWindowActive(mensaje);
    const std::string tecla = m_respuesta ? m_respuesta(v.clave) : std::string("Return");
    Tecleo tecleo;
    tecleo.pulsa(tecla.c_str());
    tecleo.esperaA([&] { return !mensaje || !mensaje->isVisible(); });
    if (mensaje && mensaje->isVisible()) {
        ADD_FAILURE() << "the key " << tecla << " did not answer message " << v.clave;
        mensaje->EndDialog(mensaje->mensaje().resultados.empty() ? 1 : mensaje->mensaje().resultados.front());
    }
}

std::vector<MensajesVistos::Visto> MensajesVistos::toma() { return std::exchange(m_vistos, {}); }

std::vector<std::string> MensajesVistos::claves()
{
    std::vector<std::string> r;
    for (const Visto& v : toma())
        r.push_back(v.clave);
    return r;
}
