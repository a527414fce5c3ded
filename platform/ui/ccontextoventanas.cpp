#include <platform/ui/ccontextoventanas.h>

#include <platform/ui/cframewnd.h>
#include <platform/ui/cventanaayuda.h>
#include <platform/ui/cwinapp.h>

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The contexts alive, oldest first, kept by Qt's application object (one per process, as Qt
// requires); it also owns the context made for code that runs without one.
class Registro : public QObject {
public:
    explicit Registro(QObject* qt) : QObject(qt) {}
    ~Registro() override
    {
        // The context made here goes with Qt's application object; contexts built by their
        // owners outlive this list only by mistake: they then find no list and leave it alone.
        m_propio.reset();
    }

    std::vector<CContextoVentanas*> contextos;
    std::unique_ptr<CContextoVentanas> m_propio;
};

Registro* registro(bool crea)
{
    QCoreApplication* qt = QCoreApplication::instance();
    if (!qt) {
        if (crea)
            qFatal("A windows context is built after Qt's application object");
        return nullptr;
    }
    // Made at the first use, the list is among the first children.
    for (QObject* hijo : qt->children())
        if (auto* r = dynamic_cast<Registro*>(hijo))
            return r;
    return crea ? new Registro(qt) : nullptr;
}

}  // namespace

CContextoVentanas::CContextoVentanas() { registro(true)->contextos.push_back(this); }

CContextoVentanas::CContextoVentanas(SinAplicacionQt) : m_registrado(false) {}

CContextoVentanas::~CContextoVentanas()
{
    // Out of the list first: a window closing now reaches the previous context.
    if (Registro* r = m_registrado ? registro(false) : nullptr)
        std::erase(r->contextos, this);
    delete m_ventanaAyuda.data();
    delete m_ayudaContextual.data();
}

CContextoVentanas& CContextoVentanas::Actual()
{
    if (!QCoreApplication::instance()) {
        // Without Qt there are no windows: what is asked here are texts, which keep their defaults.
        static CContextoVentanas sinQt{SinAplicacionQt{}};
        return sinQt;
    }
    Registro* r = registro(true);
    if (r->contextos.empty())
        r->m_propio = std::make_unique<CContextoVentanas>();
    return *r->contextos.back();
}

bool CContextoVentanas::HayActual()
{
    const Registro* r = registro(false);
    return r && !r->contextos.empty();
}

IDialogosSistema* CContextoVentanas::instala(IDialogosSistema* s) { return std::exchange(m_dialogos, s); }
IEscritorio* CContextoVentanas::instala(IEscritorio* s) { return std::exchange(m_escritorio, s); }
IMetricas* CContextoVentanas::instala(IMetricas* s) { return std::exchange(m_metricas, s); }

CFrameWnd* CContextoVentanas::ventanaPrincipal() const { return m_aplicacion ? m_aplicacion->m_pMainWnd : nullptr; }

void CContextoVentanas::AyudaAplicacion(unsigned tema, unsigned comando)
{
    if (m_aplicacion)
        m_aplicacion->WinHelp(tema, comando);
}

bool CContextoVentanas::ComandoAplicacion(int id, CCmdUI* ui) { return m_aplicacion && m_aplicacion->OnCmdMsg(id, ui); }

CVentanaAyuda* CContextoVentanas::ventanaAyuda() const { return m_ventanaAyuda; }

void CContextoVentanas::PonVentanaAyuda(CVentanaAyuda* ventana) { m_ventanaAyuda = ventana; }

CRecursos& Recursos() { return CContextoVentanas::Actual().recursos(); }

QWidget* VentanaPrincipalDe(const QWidget* ventana)
{
    if (CFrameWnd* principal = CContextoVentanas::Actual().ventanaPrincipal())
        return principal;
    QWidget* raiz = ventana ? ventana->parentWidget() : nullptr;
    while (raiz && raiz->parentWidget())
        raiz = raiz->parentWidget();
    return raiz;
}
