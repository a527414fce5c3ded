#include <wizards/casistente.h>

#include <controls/choverbutton.h>
#include <platform/ui/ccaminobotones.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/ordentabulacion.h>
#include <platform/ui/reenvioteclas.h>
#include <platform/ui/texto.h>
#include <views/ctemplateproppg.h>

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

CAsistente::CAsistente(const std::string& titulo, QWidget* padre, int primeraPagina)
    : QDialog(padre), m_primeraPagina(primeraPagina)
{
    CCaminoBotones::Marca(this);
    setWindowTitle(aQt(titulo));
    auto* columna = new QVBoxLayout(this);
    m_pestanas = new QTabWidget(this);
    // Every tab shows its whole caption: the sheet is as wide as they need.
    m_pestanas->setUsesScrollButtons(false);
    m_pestanas->setElideMode(Qt::ElideNone);
    columna->addWidget(m_pestanas);
    m_filaBotones = new QHBoxLayout;
    m_filaBotones->addStretch(1);
    columna->addLayout(m_filaBotones);
    struct Estandar {
        int id;
        const char* clave;
        const char* texto;
    };
    for (const Estandar& e :
         {Estandar{IDOK, "59", "Aceptar"}, Estandar{IDCANCEL, "62", "Cancelar"},
          Estandar{ID_HOJA_APLICAR, "hoja:aplicar", "Aplicar"}, Estandar{ID_HOJA_AYUDA, "79", "Ayuda"}}) {
        auto* b = new QPushButton(aQt(Recursos().Texto(e.clave, e.texto)), this);
        b->setAutoDefault(false);
        b->setProperty("idControl", e.id);
        b->installEventFilter(this);
        m_filaBotones->addWidget(b);
        m_estandar.emplace_back(e.id, b);
        const int id = e.id;
        connect(b, &QPushButton::clicked, this, [this, id] {
            switch (id) {
                case IDOK:
                    OnFinalizar();
                    break;
                case IDCANCEL:
                    PressButton(PSBTN_CANCELAR);
                    break;
                case ID_HOJA_APLICAR:
                    OnSinUso();
                    break;
                default:
                    AyudaPagina();
            }
        });
    }
    connect(m_pestanas, &QTabWidget::currentChanged, this, [this](int i) {
        if (m_enMarcha)
            activa(i);
    });
}

CAsistente::~CAsistente() = default;

void CAsistente::BorraPaginas()
{
    m_enMarcha = false;
    m_iniciadas.clear();
    // A focused cell stores its text now, while every page is there (a page's checks may read
    // another's); disabled, no page takes the focus again as the others go.
    m_pestanas->setEnabled(false);
    while (QWidget* pagina = m_pestanas->widget(0)) {
        m_pestanas->removeTab(0);
        delete pagina;
    }
}

void CAsistente::AddPage(CTemplatePropPg* pagina) { m_pestanas->addTab(pagina, pagina->windowTitle()); }

void CAsistente::RemovePage(CTemplatePropPg* pagina)
{
    const int i = m_pestanas->indexOf(pagina);
    if (i < 0)
        return;
    const bool enMarcha = m_enMarcha;
    m_enMarcha = false;
    m_pestanas->removeTab(i);
    m_enMarcha = enMarcha;
    pagina->setParent(nullptr);
    m_iniciadas.erase(std::remove(m_iniciadas.begin(), m_iniciadas.end(), pagina), m_iniciadas.end());
}

int CAsistente::GetPageCount() const { return m_pestanas->count(); }

CTemplatePropPg* CAsistente::GetPage(int indice) const
{
    return dynamic_cast<CTemplatePropPg*>(m_pestanas->widget(indice));
}

int CAsistente::GetActiveIndex() const { return m_pestanas->currentIndex(); }

CTemplatePropPg* CAsistente::GetActivePage() const { return GetPage(GetActiveIndex()); }

bool CAsistente::SetActivePage(int indice)
{
    if (indice < 0 || indice >= GetPageCount())
        return false;
    if (m_pestanas->currentIndex() == indice) {
        if (m_enMarcha)
            activa(indice);
    } else {
        m_pestanas->setCurrentIndex(indice);
    }
    return true;
}

void CAsistente::activa(int indice)
{
    CTemplatePropPg* p = GetPage(indice);
    if (!p)
        return;
    if (m_activa && m_activa != p)
        m_activa->OnKillActive();
    m_activa = p;
    if (std::find(m_iniciadas.begin(), m_iniciadas.end(), p) == m_iniciadas.end()) {
        m_iniciadas.push_back(p);
        p->OnInitDialog();
        ordenaTabulacion(p);
    }
    p->OnSetActive();
}

void CAsistente::ordenaTabulacion(CTemplatePropPg* p)
{
    // Tab visits the cells the page has made in reading order, then the sheet's buttons.
    std::vector<QWidget*> botones;
    for (int i = 0; i < m_filaBotones->count(); ++i)
        if (QWidget* b = m_filaBotones->itemAt(i)->widget(); b && (b->focusPolicy() & Qt::TabFocus))
            botones.push_back(b);
    OrdenaTabulacion(p, p->RegistrosTabulacion(), botones);
}

void CAsistente::Arranca()
{
    m_codigoFin = -1;
    m_enMarcha = true;
    const int primera = std::clamp(m_primeraPagina, 0, std::max(GetPageCount() - 1, 0));
    {
        const QSignalBlocker bloqueo(m_pestanas);
        m_pestanas->setCurrentIndex(primera);
    }
    activa(primera);
}

int CAsistente::DoModal()
{
    Arranca();
    if (m_codigoFin != -1)
        return m_codigoFin;
    const int r = exec();
    m_enMarcha = false;
    return m_codigoFin != -1 ? m_codigoFin : r;
}

void CAsistente::EndDialog(int codigo)
{
    m_codigoFin = codigo;
    m_enMarcha = false;
    CedeTeclado(*this);
    QDialog::done(codigo);
}

void CAsistente::PressButton(BotonHoja boton)
{
    switch (boton) {
        case PSBTN_CANCELAR:
            EndDialog(IDCANCEL);
            break;
        case PSBTN_AYUDA:
        case PSBTN_APLICAR:
            break;
    }
}

void CAsistente::CreaBotonesFinal()
{
    if (m_botonesReemplazados)
        return;
    m_botonesReemplazados = 1;
    // No close box: the sheet ends through its own buttons.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint);
    struct Propio {
        unsigned bit;
        int id;
        int estandar;
        const char* clave;
        const char* texto;
        int icono;
    };
    for (const Propio& p : {Propio{0x1, ID_ASISTENTE_ACEPTAR, IDOK, "59", "Aceptar", 124},
                            Propio{0x8, ID_ASISTENTE_APLICAR, ID_HOJA_APLICAR, nullptr, nullptr, 233},
                            Propio{0x2, ID_ASISTENTE_CANCELAR, IDCANCEL, "62", "Cancelar", 141},
                            Propio{0x4, ID_ASISTENTE_AYUDA, ID_HOJA_AYUDA, "79", "Ayuda", 161}}) {
        QPushButton* estandar = BotonEstandar(p.estandar);
        if (!(static_cast<unsigned>(m_mascaraBotones) & p.bit) || !estandar)
            continue;
        auto* b = new CHoverButton(this);
        if (p.texto)
            b->setText(aQt(Recursos().Texto(p.clave, p.texto)));
        b->PonPlano((m_mascaraBotones & 0x100) != 0);
        b->PonFuenteSistema();
        b->PonIconos(p.icono, 0, 32, 32);
        b->setAutoDefault(false);
        // A tab stop, as the standard button had: the sheet can be ended from the keyboard.
        b->setFocusPolicy(Qt::StrongFocus);
        b->setProperty("idControl", p.id);
        b->setMinimumSize(b->sizeHint().width() + 56, 44);
        b->installEventFilter(this);
        const int id = p.id;
        connect(b, &QPushButton::clicked, this, [this, id] { OnBoton(id); });
        m_filaBotones->insertWidget(m_filaBotones->indexOf(estandar), b);
        m_propios.emplace_back(p.id, b);
        if (p.estandar != ID_HOJA_AYUDA)
            estandar->setFocusPolicy(Qt::NoFocus);
        estandar->hide();
    }
    if (!(m_mascaraBotones & 0x8))
        if (QPushButton* aplicar = BotonEstandar(ID_HOJA_APLICAR))
            aplicar->hide();
    for (CTemplatePropPg* p : m_iniciadas)
        ordenaTabulacion(p);
    if (isVisible())
        show();
}

void CAsistente::AyudaPagina()
{
    if (CTemplatePropPg* p = GetActivePage())
        p->MuestraAyuda();
}

void CAsistente::OnFinalizar() { EndDialog(IDOK); }

void CAsistente::OnBoton(int id)
{
    switch (id) {
        case ID_ASISTENTE_AYUDA:
            AyudaPagina();
            PressButton(PSBTN_AYUDA);
            break;
        case ID_ASISTENTE_ACEPTAR:
            EndDialog(IDOK);
            break;
        case ID_ASISTENTE_CANCELAR:
            PressButton(PSBTN_CANCELAR);
            break;
        case ID_ASISTENTE_APLICAR:
            PressButton(PSBTN_APLICAR);
            break;
        default:
            break;
    }
}

CHoverButton* CAsistente::BotonPropio(int id) const
{
    for (const auto& [i, b] : m_propios)
        if (i == id)
            return b;
    return nullptr;
}

QAbstractButton* CAsistente::BotonAceptar() const
{
    if (CHoverButton* propio = BotonPropio(ID_ASISTENTE_ACEPTAR); propio && propio->isVisible())
        return propio;
    QPushButton* estandar = BotonEstandar(IDOK);
    return estandar && estandar->isVisible() ? estandar : nullptr;
}

QPushButton* CAsistente::BotonEstandar(int id) const
{
    for (const auto& [i, b] : m_estandar)
        if (i == id)
            return b;
    return nullptr;
}

void CAsistente::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
        case Qt::Key_F1:
            // The focus on the sheet's own buttons: the help of the page shown.
            AyudaPagina();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter on one of the sheet's buttons presses it; anywhere else it is the OK command.
            if (CCaminoBotones::IntroEnBoton(this, e))
                return;
            // The box being left is checked first, as when Aceptar is clicked.
            if (QAbstractButton* aceptar = BotonAceptar(); aceptar && !CCaminoBotones::Enfoca(aceptar))
                return;
            OnFinalizar();
            return;
        case Qt::Key_Escape:
            reject();
            return;
        default:
            QDialog::keyPressEvent(e);
    }
}

bool CAsistente::eventFilter(QObject* objeto, QEvent* evento)
{
    // A button moves the focus to its neighbours with the arrows; here they lead into the page.
    if (const int direccion = CTemplatePropPg::DireccionFlecha(evento);
        direccion != 0 && qobject_cast<QAbstractButton*>(objeto)) {
        if (CTemplatePropPg* p = GetActivePage())
            p->EnfocaCaja(direccion > 0);
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void CAsistente::reject()
{
    // Escape and the window's close are the sheet's standard cancel, not its own Cancelar button:
    // the sheet ends with IDCANCEL. The focus stays where it is, so the box being typed in checks
    // nothing.
    PressButton(PSBTN_CANCELAR);
}

void CAsistente::accept() { OnFinalizar(); }
