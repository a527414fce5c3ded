/*
 * Fills the quick-access tabs and the sections tree from the same rows: level 0 rows become tabs,
 * and levels 1 to 6 become tree entries of the tab they name. A tab picked by the user is
 * announced by message to the nearest ancestor that can receive one.
 */
#include <views/caccesotab.h>

#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/mensajes.h>
#include <platform/ui/servicios.h>
#include <views/carbolapartados.h>

CAccesoTab::CAccesoTab(QWidget* padre) : QTabBar(padre)
{
    setShape(QTabBar::RoundedSouth);
    setProperty("idControl", 1000);
    connect(this, &QTabBar::currentChanged, this, [this](int indice) {
        // Filling and emptying the bar also change the current tab; the flag keeps those changes
        // from being sent as choices, and -1 means no tab is left.
        if (!m_llenando && indice >= 0) {
            QObject* barra = parent();
            while (barra && !dynamic_cast<CReceptorMensajes*>(barra))
                barra = barra->parent();
            SendMessage(barra, WM_USER + 10, uintptr_t(indice), 0);
        }
    });
}

// True only when the rows were read. Without a context it fails silently; codes 128 and 129 show a
// message first.
bool CAccesoTab::lee(int base, std::vector<FilaAcceso>& filas)
{
    filas.clear();
    if (!m_contexto)
        return false;
    std::string ruta;
    const int r = LeeFilasAcceso(*m_contexto, base, filas, ruta);
    if (r == 129)
        servicios::MessageBox(Recursos().LoadString(129) + ruta, Recursos().LoadString(2090), MB_OK);
    else if (r == 128)
        servicios::MessageBox(Recursos().LoadString(128), Recursos().LoadString(2090), MB_OK);
    return r == 0;
}

void CAccesoTab::Llena(int base, CArbolApartados* arbol)
{
    LlenaSolapas(base);
    LlenaArbol(0, base, arbol);
    if (arbol->topLevelItemCount())
        arbol->topLevelItem(0)->setExpanded(true);
}

void CAccesoTab::LlenaSolapas(int base)
{
    m_base = base;
    m_llenando = true;
    while (count())
        removeTab(0);
    m_solapas = 0;
    std::vector<FilaAcceso> filas;
    if (lee(base, filas) && m_hayDeclaracion && m_hayDeclaracion()) {
        for (const FilaAcceso& f : filas) {
            if (f.nivel != 0)
                continue;
            addTab(QString::fromStdString(f.texto));
            ++m_solapas;
        }
    }
    m_llenando = false;
}

void CAccesoTab::LlenaArbol(int solapa, int base, CArbolApartados* arbol)
{
    // Emptied before reading, so a failed read leaves no old entries.
    arbol->Vacia();
    std::vector<FilaAcceso> filas;
    if (!lee(base, filas))
        return;
    for (const FilaAcceso& f : filas)
        if (f.solapa == solapa && f.nivel >= 1 && f.nivel <= 6)
            arbol->InsertaElemento(f);
}
