#pragma once

#include <platform/ui/crecursos.h>
#include <platform/ui/imagenesdibujadas.h>
#include <platform/ui/serviciosqt.h>

#include <QObject>
#include <QPointer>

class CCmdUI;
class CFrameWnd;
class CVentanaAyuda;
class CWinApp;
class QWidget;

/// What the windows of one program share for the run: its resources (texts and images), the
/// desktop's services (message boxes, file and printer dialogs, help, links, metrics), the help
/// window, the context-help mode, the keyboard's Insert toggle and the page images last drawn on
/// the screen. The application object starts one (or works with the one its caller built); a test
/// builds its own, so nothing is left behind from one test to the next.
///
/// Windows reach the newest context alive through Qt's one application object (`Actual()`), so a
/// test's context stands in for the program's while the test runs. Code that has its context at
/// hand (the application, the services, the help window) keeps it and uses it.
class CContextoVentanas {
public:
    CContextoVentanas();
    ~CContextoVentanas();
    CContextoVentanas(const CContextoVentanas&) = delete;
    CContextoVentanas& operator=(const CContextoVentanas&) = delete;

    /// The newest context alive; without one, one made now that lives as long as Qt's
    /// application object. Code that runs without Qt's application object (a text looked up by a
    /// calculation's test) gets a context of its own for the process, which no window reaches.
    static CContextoVentanas& Actual();
    /// True when a context is alive.
    static bool HayActual();

    CRecursos& recursos() { return m_recursos; }

    /// The services in use: the production ones unless a test installed its own.
    IDialogosSistema& dialogos() { return m_dialogos ? *m_dialogos : m_produccion; }
    IEscritorio& escritorio() { return m_escritorio ? *m_escritorio : m_produccion; }
    IMetricas& metricas() { return m_metricas ? *m_metricas : m_produccion; }
    /// Installs a service (null restores the production one); returns the previous one.
    IDialogosSistema* instala(IDialogosSistema* s);
    IEscritorio* instala(IEscritorio* s);
    IMetricas* instala(IMetricas* s);

    /// The application object that works with the context (null when there is none) and its main
    /// window. The application registers itself while it lives.
    CWinApp* aplicacion() const { return m_aplicacion; }
    void PonAplicacion(CWinApp* aplicacion) { m_aplicacion = aplicacion; }
    CFrameWnd* ventanaPrincipal() const;
    /// The application's help at topic `tema` (HELP_CONTEXT) or its contents (HELP_FINDER);
    /// nothing without an application.
    void AyudaAplicacion(unsigned tema, unsigned comando);
    /// Runs command `id` (ui null) or asks its state in the application's command table; true when
    /// the table has it.
    bool ComandoAplicacion(int id, CCmdUI* ui = nullptr);

    /// The help window, null before the first help request and after it was closed. The context
    /// closes it when it ends.
    CVentanaAyuda* ventanaAyuda() const;
    void PonVentanaAyuda(CVentanaAyuda* ventana);
    /// The event filter of the context-help mode while it runs, else null; deleted with the context.
    QObject* ayudaContextual() const { return m_ayudaContextual; }
    void PonAyudaContextual(QObject* filtro) { m_ayudaContextual = filtro; }

    /// The keyboard's Insert toggle: typed characters replace the one after the caret while it is
    /// on. It belongs to the keyboard, so every edit of the program shares it.
    bool Sobrescritura() const { return m_sobrescritura; }
    void CambiaSobrescritura() { m_sobrescritura = !m_sobrescritura; }
    void PonSobrescritura(bool activa) { m_sobrescritura = activa; }

    /// The page images last drawn on the screen, shared by every page window.
    CImagenesDibujadas& imagenesDibujadas() { return m_imagenesDibujadas; }

private:
    struct SinAplicacionQt {};
    explicit CContextoVentanas(SinAplicacionQt);

    bool m_registrado = true;
    CRecursos m_recursos;
    ServiciosQt m_produccion{*this};
    IDialogosSistema* m_dialogos = nullptr;
    IEscritorio* m_escritorio = nullptr;
    IMetricas* m_metricas = nullptr;
    CWinApp* m_aplicacion = nullptr;
    QPointer<CVentanaAyuda> m_ventanaAyuda;
    QPointer<QObject> m_ayudaContextual;
    bool m_sobrescritura = false;
    CImagenesDibujadas m_imagenesDibujadas;
};

/// The window that `ventana` is placed over: the main window of the newest context's application,
/// else the first window of the chain of owners `ventana` was opened from; null when it has
/// neither.
QWidget* VentanaPrincipalDe(const QWidget* ventana);
