#pragma once

#include <QPoint>
#include <QPointer>
#include <QProcess>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDlgMensaje;
class MensajesAlMostrarse;
class ProgramaPrueba;
class QTimer;
class QWidget;

/// Events are processed until `hecho` holds, or long past the time it takes.
void esperaA(const std::function<bool()>& hecho);

/// The user's own keys and clicks on the X display, through xdotool; a test that needs them is skipped
/// where the program is not on X (QT_QPA_PLATFORM=xcb, as scripts/prueba-x11 runs it) or xdotool is not
/// installed.
class Tecleo {
public:
    static bool disponible();
    /// `texto` typed, one key every `pausa` ms.
    void empieza(const char* texto, const char* pausa = "0");
    /// The keys `teclas` ("alt+a") pressed together.
    void pulsa(const char* teclas);
    /// The keys of `secuencia` ("alt+a Tab 5") typed one after another, one every `pausa` ms.
    void teclas(const char* secuencia, const char* pausa = "0");
    /// The pointer moved to `punto` of `w` (its centre when none is given) and the left button pressed
    /// and released there.
    void clic(const QWidget* w, QPoint punto = {-1, -1});
    /// The same, clicked twice as a double click.
    void dobleClic(const QWidget* w, QPoint punto = {-1, -1});
    /// The pointer moved to the centre of `w` and the left button pressed there; `suelta` releases it.
    void aprieta(const QWidget* w);
    void suelta();
    bool terminado() const { return m_proceso.state() == QProcess::NotRunning; }
    /// Events are processed until `hecho` holds with every key typed.
    void esperaA(const std::function<bool()>& hecho) const;
    /// As esperaA, giving up `plazoMs` after the last key was typed (the program stood still).
    void esperaA(const std::function<bool()>& hecho, int plazoMs) const;
    ~Tecleo() { m_proceso.waitForFinished(); }

private:
    void ejecuta(const QStringList& argumentos);
    QProcess m_proceso;
};

/// Why the X tests cannot run here; empty when they can.
std::string sinX11();

/// The window of `foco` active, as the user leaves it when typing there, and where it stays.
void marcoActivo(QWidget* foco);

/// The keyed messages that come up while it lives are each kept as it shows, and seen as the user sees
/// them: each must be on the screen and still waiting 500 ms after it came (no key typed before it
/// answers it), and only then is it answered, by the test's own key on the X display (`respuesta` gives
/// it from the message's key: "Return" for its first button, "Escape"...). Nothing answers a message
/// from a timer; one gone before the test answered it is kept as not waiting. A message still kept when
/// it ends fails the test: every message is taken and checked.
class MensajesVistos {
public:
    struct Visto {
        std::string clave;
        bool esperaba = false;  ///< on the screen, in front, 500 ms after it came
    };
    MensajesVistos(ProgramaPrueba& programa, std::function<std::string(const std::string&)> respuesta = {});
    ~MensajesVistos();
    MensajesVistos(const MensajesVistos&) = delete;
    MensajesVistos& operator=(const MensajesVistos&) = delete;

    /// The messages seen since the last call, once each has been answered or has gone.
    std::vector<Visto> toma();
    /// Their keys.
    std::vector<std::string> claves();

private:
    struct Pendiente {
        QPointer<CDlgMensaje> mensaje;
        std::shared_ptr<Visto> visto;
    };
    void atiende(const Pendiente& p);
    void atiendePendientes();
    ProgramaPrueba& m_programa;
    std::function<std::string(const std::string&)> m_respuesta;
    std::vector<std::shared_ptr<Visto>> m_vistos;
    std::deque<Pendiente> m_pendientes;
    bool m_atendiendo = false;
    std::unique_ptr<MensajesAlMostrarse> m_alMostrarse;
    QTimer* m_reloj;
};
