#pragma once

#include <QToolBar>

#include <vector>

class CFrameWnd;

/// Tool bar of command buttons (0 = separator) sharing the frame's command actions.
class CToolBar : public QToolBar {
public:
    explicit CToolBar(CFrameWnd* marco);

    /// Fills the bar with the buttons `ids`; their images come from the frame's command actions.
    bool LoadToolBar(const std::vector<int>& ids);
    const std::vector<int>& botones() const { return m_ids; }

private:
    CFrameWnd* m_marco;
    std::vector<int> m_ids;
};
