#pragma once

#include <QStatusBar>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

class IEstadoTeclas;
class QLabel;

/// Status bar with panes by id: pane 0 (id 0) is the message pane, the others size to their string.
/// The key panes (ID_INDICATOR_CAPS, _NUM, _SCRL) show their string while the lock key's toggle is
/// on, as the window system tells it on every key and twice a second; blank where it tells nothing.
class CStatusBar : public QStatusBar {
public:
    explicit CStatusBar(QWidget* padre = nullptr);
    ~CStatusBar() override;

    bool SetIndicators(const std::vector<int>& ids);
    int CommandToIndex(int id) const;
    void SetPaneText(int indice, const std::string& texto);
    std::string GetPaneText(int indice) const;
    int panes() const { return static_cast<int>(m_panes.size()); }

    /// Where the lock keys' state comes from (the window system's by default); null for nowhere.
    void PonEstadoTeclas(std::unique_ptr<IEstadoTeclas> fuente);
    /// Reads the lock keys' state and shows it in the key panes.
    void ActualizaTeclas();

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void siguePulsaciones();

    std::vector<int> m_ids;
    std::vector<QLabel*> m_panes;
    std::unique_ptr<IEstadoTeclas> m_estadoTeclas;
    QTimer m_reloj;
    bool m_escuchando = false;
    bool m_tras = false;
};
