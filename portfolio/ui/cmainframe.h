#pragma once

#include <platform/ui/cframewnd.h>

#include <memory>
#include <string>

class CTemporizadores;
class CToolBar;
class QSplitter;

namespace pradel {

class CCarteraApp;
class CCarteraVw;
class CDocumentoCartera;
class CLeftView;

// The one top-level window of pradel: the holder tree and the operations grid side by side in a
// splitter, the tool bar, the status bar with the operation counter, menu 128 and its
// accelerators in the interface language, the enabling of the frame's commands, the language and
// help commands, and the timer that reloads the holder list.
class CMainFrame : public CFrameWnd {
public:
    explicit CMainFrame(CCarteraApp& app);
    ~CMainFrame() override;

    // Bars and both views; false when one of them cannot be built.
    bool Crea();
    // Menu 128 and accelerators 128 from the current resources, and the frame's title (57344).
    void CargaMenu();

    CLeftView* vistaTitulares() const { return m_izquierda; }
    CCarteraVw* vistaOperaciones() const { return m_derecha; }
    CView* GetActiveView() const override;
    CToolBar* barraHerramientas() const { return m_barraHerramientas; }
    QSplitter* divisor() const { return m_divisor; }
    CTemporizadores& temporizadores() { return *m_temporizadores; }

    // The caption: the document's title, a dash and the frame's title.
    void ActualizaTitulo();
    // Pane 124: "Operación n de m" while a holder is current, empty otherwise.
    void OnUpdateIndicadorOperacion();
    // The text of the message pane, shown at once; false when there is no status bar.
    bool ShowStatusText(const std::string& texto);
    // A later copy of the program asked this one to come forward.
    void Activa();

    void OnTimer(int id);
    int activaciones() const { return m_activaciones; }

protected:
    void OnDestroy() override;

private:
    void registraComandos();
    void cambiaPanel(bool siguiente);
    // The document while it is open.
    CDocumentoCartera* documento() const;

    CCarteraApp& m_app;
    QSplitter* m_divisor = nullptr;
    CLeftView* m_izquierda = nullptr;
    CCarteraVw* m_derecha = nullptr;
    CToolBar* m_barraHerramientas = nullptr;
    std::unique_ptr<CTemporizadores> m_temporizadores;
    QTimer* m_ocioso = nullptr;
    std::string m_tituloMarco = "Pradel";
    int m_activaciones = 0;
};

}  // namespace pradel
