#include <platform/ui/cstatusbar.h>

#include <platform/ui/crecursos.h>
#include <platform/ui/texto.h>

#include <QFontMetrics>
#include <QLabel>

CStatusBar::CStatusBar(QWidget* padre) : QStatusBar(padre) { setSizeGripEnabled(true); }

bool CStatusBar::SetIndicators(const std::vector<int>& ids)
{
    for (QLabel* l : m_panes) {
        removeWidget(l);
        delete l;
    }
    m_panes.clear();
    m_ids = ids;
    for (size_t i = 0; i < ids.size(); ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("pane%1").arg(ids[i]));
        if (i == 0) {
            addWidget(l, 1);
        } else {
            const std::string muestra = Recursos().LoadString(ids[i]);
            l->setFrameShape(QFrame::Panel);
            l->setFrameShadow(QFrame::Sunken);
            l->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(aQt(muestra.empty() ? "MMM" : muestra)) + 8);
            addPermanentWidget(l);
        }
        m_panes.push_back(l);
    }
    return true;
}

int CStatusBar::CommandToIndex(int id) const
{
    for (size_t i = 0; i < m_ids.size(); ++i)
        if (m_ids[i] == id)
            return static_cast<int>(i);
    return -1;
}

void CStatusBar::SetPaneText(int indice, const std::string& texto)
{
    if (indice >= 0 && indice < panes())
        m_panes[indice]->setText(aQt(texto));
}

std::string CStatusBar::GetPaneText(int indice) const
{
    return indice >= 0 && indice < panes() ? deQt(m_panes[indice]->text()) : std::string();
}
