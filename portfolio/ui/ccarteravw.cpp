#include <portfolio/ui/ccarteravw.h>

#include <portfolio/ui/cdocumentocartera.h>

#include <portfolio/cobservadordoc.h>
#include <portfolio/cservicioscartera.h>
#include <portfolio/ui/ccarteraapp.h>

#include <platform/base/cp1252.h>
#include <platform/ui/cgridctrl.h>
#include <platform/ui/texto.h>

#include <QFontMetrics>
#include <QVBoxLayout>

#include <algorithm>

namespace pradel {

CCarteraVw::CCarteraVw(QWidget* padre) : CView(padre), m_grid(new CGridCtrl(this))
{
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(m_grid);
    setFocusProxy(m_grid);
    m_grid->SetEditable(false);
}

CDocumentoCartera* CCarteraVw::documento() const { return dynamic_cast<CDocumentoCartera*>(GetDocument()); }

void CCarteraVw::OnInitialUpdate()
{
    m_iniciada = true;
    construyeColumnas();
}

void CCarteraVw::construyeColumnas()
{
    CDocumentoCartera* d = documento();
    if (!d)
        return;
    std::vector<CDefinicionCampo> campos;
    d->doc().RecorreCamposGrid(2, [&campos](const CDefinicionCampo& c) { campos.push_back(c); });
    std::stable_sort(campos.begin(), campos.end(), [](const CDefinicionCampo& a, const CDefinicionCampo& b) {
        return a.NUMCAMPGRID < b.NUMCAMPGRID;
    });
    m_grid->SetFixedColumnCount(0);
    m_grid->SetFixedRowCount(1);
    m_grid->SetColumnCount(static_cast<int>(campos.size()));
    // The titles, then the blank row where a new operation goes.
    m_grid->SetRowCount(2);
    const QFontMetrics fm(m_grid->font());
    for (size_t i = 0; i < campos.size(); ++i) {
        const std::string titulo = cp1252::aUtf8(campos[i].DESCCORTA);
        const int columna = static_cast<int>(i);
        m_grid->SetItemText(0, columna, titulo);
        const int ancho = std::max(fm.horizontalAdvance(aQt(titulo)) + 3 * fm.horizontalAdvance(QLatin1Char('W')),
                                   (campos[i].TAMANO + 1) * fm.horizontalAdvance(QLatin1Char('9')));
        m_grid->SetColumnWidth(columna, ancho);
    }
    if (!campos.empty())
        m_grid->SetFocusCell(1, 0);
}

void CCarteraVw::OnUpdate(CView*, long hint, void* datos)
{
    CDocumentoCartera* d = documento();
    if (!d)
        return;
    switch (hint) {
        case -3:
        case -4:
        case -6:
        case -8:
            // A holder became current (or none is): its operations start at the blank row.
            if (m_grid->GetColumnCount() > 0) {
                m_grid->SetRowCount(2);
                m_grid->BorraTextos();
                construyeColumnas();
            }
            break;
        case -10:
            // No row matches what the find dialog asks for.
            if (datos && static_cast<const CObjetoAviso*>(datos)->busqueda)
                d->app().servicios().Muestra("PL00007", kIconoInformacion, "");
            break;
        case -11:
            if (m_iniciada)
                construyeColumnas();
            break;
        default:
            break;
    }
}

int CCarteraVw::FilaActual() const
{
    const CCellID c = m_grid->GetFocusCell();
    return c.IsValid() && c.row >= m_grid->GetFixedRowCount() ? c.row - m_grid->GetFixedRowCount() : -1;
}

std::vector<std::string> CCarteraVw::titulos() const
{
    std::vector<std::string> r;
    if (m_grid->GetFixedRowCount() == 0)
        return r;
    for (int c = 0; c < m_grid->GetColumnCount(); ++c)
        r.push_back(m_grid->GetItemText(0, c));
    return r;
}

}  // namespace pradel
