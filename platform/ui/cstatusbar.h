#pragma once

#include <QStatusBar>

#include <string>
#include <vector>

class QLabel;

/// Status bar with panes by id: pane 0 (id 0) is the message pane, the others size to their string.
class CStatusBar : public QStatusBar {
public:
    explicit CStatusBar(QWidget* padre = nullptr);

    bool SetIndicators(const std::vector<int>& ids);
    int CommandToIndex(int id) const;
    void SetPaneText(int indice, const std::string& texto);
    std::string GetPaneText(int indice) const;
    int panes() const { return static_cast<int>(m_panes.size()); }

private:
    std::vector<int> m_ids;
    std::vector<QLabel*> m_panes;
};
