#pragma once

#include <QDockWidget>
#include <QIcon>
#include <QSize>

#include <array>

class CCJButton;
class QMainWindow;

/// Docking bar that docks on any side of the main frame or floats; while docked it shows a
/// gripper and two caption buttons (1000 close, 1001 dock/float toggle). Its docked thickness
/// follows the user's drag of the dock separator, never below the minimum size.
class CBarraPro : public QDockWidget {
public:
    explicit CBarraPro(QMainWindow* marco);

    /// Creates the bar in `marco` with control id `id`, docked size cx x cy.
    bool Create(QMainWindow* marco, int id, const QString& titulo, int cx, int cy);
    bool EsFlotante() const;
    bool EsHorizontal() const;
    bool EsVertical() const;
    /// Caption-button images: 0 close, 1 toggle of a vertical bar, 2 toggle of a horizontal bar.
    void PonListaImagenes(const std::array<QIcon, 3>& imagenes);

    /// Command 1000: hides the bar. Command 1001: docks a floating bar, floats a docked one.
    void Cierra();
    void AlternaAnclaje();
    /// Floats the bar at `posicion` (screen pixels).
    void Flota(QPoint posicion);

    CCJButton* botonCerrar() const { return m_cerrar; }
    CCJButton* botonAnclar() const { return m_anclar; }
    QSize tamanoMinimo() const { return m_minimo; }
    QSize tamanoHorizontal() const { return m_horizontal; }
    QSize tamanoVertical() const { return m_vertical; }
    QSize tamanoFlotante() const { return m_flotante; }

protected:
    /// Dock side changes: orientation, caption buttons and layout follow.
    virtual void OnCambioPosicion();
    void resizeEvent(QResizeEvent* e) override;

private:
    void colocaBotones();

    QMainWindow* m_marco;
    QWidget* m_titulo;
    CCJButton* m_cerrar;
    CCJButton* m_anclar;
    std::array<QIcon, 3> m_imagenes;
    QSize m_minimo{32, 32};
    QSize m_horizontal{200, 200};
    QSize m_vertical{200, 200};
    QSize m_flotante{400, 200};
    /// Set once a floating bar has taken its floating size: only then does a resize change that size.
    bool m_recuerdaFlotante = false;
    Qt::DockWidgetArea m_lado = Qt::BottomDockWidgetArea;
};
