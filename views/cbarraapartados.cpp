/*
 * Stacks the sections tree above the quick-access tabs in one docking bar and answers the messages
 * that reach it. PonTipoDeclaracion stores the page base and fills both widgets from it. A later
 * tab change refills only the tree, for the new tab and the same stored base.
 */
#include <views/cbarraapartados.h>

#include <platform/ui/constantes.h>
#include <views/caccesotab.h>
#include <views/carbolapartados.h>

#include <QMainWindow>
#include <QVBoxLayout>

CBarraApartados::CBarraApartados(QMainWindow* marco) : CBarraPro(marco), m_propietario(marco)
{
    auto* cuerpo = new QWidget(this);
    auto* l = new QVBoxLayout(cuerpo);
    l->setContentsMargins(3, 3, 3, 3);
    l->setSpacing(0);
    m_arbol = new CArbolApartados(cuerpo);
    m_solapas = new CAccesoTab(cuerpo);
    QFont f = m_solapas->font();
    f.setWeight(QFont::Normal);
    m_solapas->setFont(f);
    l->addWidget(m_arbol, 1);
    l->addWidget(m_solapas);
    setWidget(cuerpo);
}

void CBarraApartados::PonEntorno(const CContexto* contexto, std::function<bool()> hayDeclaracion)
{
    m_solapas->PonEntorno(contexto, std::move(hayDeclaracion));
}

int CBarraApartados::PonTipoDeclaracion(int base)
{
    m_base = base;
    // The tabs and the tree of tab 0, expanded: the tree is read once.
    m_solapas->Llena(base, m_arbol);
    // Tabs added while the bar is hidden do not resize the tab row by themselves.
    m_solapas->updateGeometry();
    update();
    return 1;
}

int CBarraApartados::OnCambiaSolapa(int solapa)
{
    m_solapas->LlenaArbol(solapa, m_base, m_arbol);
    // The refilled tree may be empty, so its first item is asked for only when there is one.
    if (m_arbol->topLevelItemCount())
        m_arbol->topLevelItem(0)->setExpanded(true);
    return 1;
}

intptr_t CBarraApartados::WindowProc(unsigned mensaje, uintptr_t wParam, intptr_t lParam)
{
    if (mensaje == WM_USER + 10)
        return OnCambiaSolapa(int(wParam));
    // WM_USER is 1024, so this is 1035, passed on with both parameters unchanged; unknown messages
    // give 0.
    if (mensaje == WM_USER + 11) {
        SendMessage(m_propietario, mensaje, wParam, lParam);
        return 1;
    }
    return 0;
}
