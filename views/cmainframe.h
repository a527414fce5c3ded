#pragma once

#include <controls/icalculadora.h>

#include <views/cspawnmdiframewnd.h>
#include <views/imarconelvar.h>

#include <QPoint>
#include <QRect>

#include <functional>
#include <string>

class CBarraApartados;
class CContexto;
class CToolBar;
class IGestorDeclaraciones;

/// The main frame: tool bar, status bar, sections bar, menu 118, the program settings
/// (NELVARW.INI) read into the context at creation and written back at destruction, message 1035
/// and F1. The open declaration is reached through the declarations manager.
class CMainFrame : public CSpawnMDIFrameWnd, public IMarcoNelvar, public IServicioCalculadora {
public:
    explicit CMainFrame(CContexto& contexto, IGestorDeclaraciones* gestor = nullptr);
    /// Builds bars and menu after reading the settings; false when a bar cannot be made.
    bool Crea();

    void LoadFrameSettings();
    void SaveFrameSettings();
    void OcultaBarraApartados() override;
    /// A declaration was opened: the bar takes its page base and shows as its state says.
    void MuestraBarraApartados(int base) override;
    intptr_t OnIrAPaginaCampo(uintptr_t wParam, intptr_t lParam);
    bool OnSetMessageString(int id) override;
    intptr_t WindowProc(unsigned mensaje, uintptr_t wParam, intptr_t lParam) override;
    bool OnClose() override;
    /// The active child first, then the open declaration (also while none of its pages is shown),
    /// then the frame and the application.
    bool OnCmdMsg(int id, CCmdUI* ui) override;

    /// Shows the frame as the settings placed it. Maximised needs a window manager: without one
    /// the frame is given the screen's available area, keeping its normal rectangle for the settings.
    bool Muestra() override;
    /// The part of Muestra that runs once the window manager has had its say.
    void AjustaMaximizada();

    // IMarcoNelvar
    void RestauraMenu() override;
    void VaciaPanelesEstado() override;
    int ContextoAyuda() override;
    void Activa() override;
    bool BarraApartadosVisible() const override;
    // IServicioCalculadora
    int EjecutaCalculadora(QWidget* padre, int numerico, std::string* resultado) override;

    CToolBar* barraHerramientas() const { return m_barraHerramientas; }
    CBarraApartados* barraApartados() const { return m_barraApartados; }
    QPoint posicionFlotante() const { return m_posicionFlotante; }
    bool cerrando() const { return m_cerrando; }
    CContexto& contexto() const { return m_contexto; }
    /// A print preview in the frame closes itself here (true) instead of the frame closing.
    std::function<bool()> m_cierraVistaPrevia;

protected:
    void OnDestroy() override;

private:
    void registraComandos();
    bool hayDeclaracion() const;
    static QString tituloApartados();
    /// Where a floating bar of rectangle `flotante` goes: its own place while that lies on a screen.
    QPoint enPantalla(const QRect& flotante) const;

    CContexto& m_contexto;
    IGestorDeclaraciones* m_gestor;
    CToolBar* m_barraHerramientas = nullptr;
    CBarraApartados* m_barraApartados = nullptr;
    QPoint m_posicionFlotante{50, 425};
    bool m_primerFlotado = true;
    bool m_cerrando = false;
    bool m_barTool = true;
    bool m_barStat = true;
    bool m_creado = false;
    /// The normal rectangle while the frame stands in for a maximised window without a window manager.
    QRect m_normalSinGestor;
    /// Set while the sections bar serves an open declaration: only then does hiding it record its state.
    bool m_barraEnUso = false;
};
