/*
 * Lays out labels by id and keeps those of the lock keys up to date. SetIndicators builds m_panes
 * in step with m_ids, so one index serves both, and ActualizaTeclas relies on that. While the bar
 * is visible and has a state source, an application-wide event filter and a timer run, and both
 * lead to ActualizaTeclas.
 */
#include <platform/ui/cstatusbar.h>

#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/estadoteclas.h>
#include <platform/ui/texto.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>

namespace {

constexpr int kIntervaloTeclasMs = 500;

bool EsPanelTecla(int id) { return id == ID_INDICATOR_CAPS || id == ID_INDICATOR_NUM || id == ID_INDICATOR_SCRL; }

// A key pane's text: its string, in Castellano when the program has none.
std::string TextoTecla(int id)
{
    const char* defecto = id == ID_INDICATOR_CAPS ? "MAY" : id == ID_INDICATOR_NUM ? "NUM" : "DESP";
    return Recursos().Texto(std::to_string(id), defecto);
}

}  // namespace

CStatusBar::CStatusBar(QWidget* padre) : QStatusBar(padre), m_estadoTeclas(EstadoTeclasSistema())
{
    setSizeGripEnabled(true);
    m_reloj.setInterval(kIntervaloTeclasMs);
    connect(&m_reloj, &QTimer::timeout, this, [this] { ActualizaTeclas(); });
}

// Defined here because unique_ptr needs the complete IEstadoTeclas to delete it, and the header
// only declares that class.
CStatusBar::~CStatusBar() = default;

bool CStatusBar::SetIndicators(const std::vector<int>& ids)
{
    // removeWidget only takes a label out of the bar; the label itself still has to be deleted.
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
            // The first pane takes the spare width; the others are added as permanent widgets,
            // which temporary messages do not cover.
            addWidget(l, 1);
        } else {
            const std::string muestra = EsPanelTecla(ids[i]) ? TextoTecla(ids[i]) : Recursos().LoadString(ids[i]);
            l->setFrameShape(QFrame::Panel);
            l->setFrameShadow(QFrame::Sunken);
            // The width comes from the pane's string, so a key pane keeps its room while it is
            // blank. A string 24 pixels wide gives a minimum of 32; a pane without a string is
            // measured with "MMM".
            l->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(aQt(muestra.empty() ? "MMM" : muestra)) + 8);
            addPermanentWidget(l);
        }
        m_panes.push_back(l);
    }
    ActualizaTeclas();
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

void CStatusBar::PonEstadoTeclas(std::unique_ptr<IEstadoTeclas> fuente)
{
    m_estadoTeclas = std::move(fuente);
    // A source that appears or goes away starts or stops the listening; the reading that follows
    // brings the panes in line with the new source at once.
    siguePulsaciones();
    ActualizaTeclas();
}

void CStatusBar::ActualizaTeclas()
{
    const EstadoBloqueos estado = m_estadoTeclas ? m_estadoTeclas->Lee() : EstadoBloqueos{};
    for (size_t i = 0; i < m_ids.size(); ++i) {
        const int id = m_ids[i];
        if (!EsPanelTecla(id))
            continue;
        const std::optional<bool>& activa = id == ID_INDICATOR_CAPS  ? estado.mayusculas
                                            : id == ID_INDICATOR_NUM ? estado.numerico
                                                                     : estado.desplazamiento;
        // A state that is not known counts as off, so its pane is blank.
        const QString texto = activa.value_or(false) ? aQt(TextoTecla(id)) : QString();
        if (m_panes[i]->text() != texto)
            m_panes[i]->setText(texto);
    }
}

// Only while the bar shows and there is a state to read: every key press or release anywhere in the
// program, and the clock for the keys pressed while another program has the keyboard.
void CStatusBar::siguePulsaciones()
{
    const bool escuchar = m_estadoTeclas && isVisible();
    // Runs on each show, hide and change of source; leaving when nothing changed pairs each filter
    // installation with one removal.
    if (escuchar == m_escuchando)
        return;
    m_escuchando = escuchar;
    if (escuchar) {
        QCoreApplication::instance()->installEventFilter(this);
        m_reloj.start();
    } else {
        QCoreApplication::instance()->removeEventFilter(this);
        m_reloj.stop();
    }
}

bool CStatusBar::eventFilter(QObject* objeto, QEvent* e)
{
    // Once per key, after its own handling, which may change the state.
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && !m_tras) {
        // An application-wide filter can see one key event several times as it passes from a
        // widget to its parents; m_tras folds these into one reading.
        m_tras = true;
        QTimer::singleShot(0, this, [this] {
            m_tras = false;
            ActualizaTeclas();
        });
    }
    return QStatusBar::eventFilter(objeto, e);
}

void CStatusBar::showEvent(QShowEvent* e)
{
    QStatusBar::showEvent(e);
    siguePulsaciones();
    // Keys pressed while the bar was hidden were not followed, so the panes are read afresh.
    ActualizaTeclas();
}

void CStatusBar::hideEvent(QHideEvent* e)
{
    QStatusBar::hideEvent(e);
    siguePulsaciones();
}
