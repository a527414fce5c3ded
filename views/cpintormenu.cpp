#include <views/cpintormenu.h>

#include <platform/ui/crecursos.h>
#include <views/recursosmarco.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

bool CPintorMenu::CargaBarraHerramientas(const std::vector<int>& botones)
{
    m_imagenes.clear();
    m_mapa.clear();
    return AnadeBarraHerramientas(botones);
}

bool CPintorMenu::AnadeBarraHerramientas(const std::vector<int>& botones)
{
    bool alguna = false;
    for (int id : botones) {
        if (id == 0)
            continue;
        m_mapa.emplace_back(static_cast<int>(m_imagenes.size()), id);
        m_imagenes.push_back(Recursos().Icono(BASE_IMAGEN_COMANDO + id));
        alguna = true;
    }
    return alguna;
}

int CPintorMenu::ImagenDe(int id) const
{
    for (auto [imagen, comando] : m_mapa)
        if (comando == id)
            return imagen;
    return -1;
}

bool CPintorMenu::EsElementoPintado(const QAction* accion) { return accion && accion->property("pintado").toBool(); }

void CPintorMenu::ConvierteMenu(QMenu* menu)
{
    for (QAction* a : menu->actions()) {
        if (a->menu()) {
            ConvierteMenu(a->menu());
            continue;
        }
        if (a->isSeparator() || EsElementoPintado(a))
            continue;
        bool ok = false;
        const int id = a->data().toInt(&ok);
        if (!ok)
            continue;
        const int imagen = ImagenDe(id);
        a->setIcon(imagen >= 0 ? m_imagenes[size_t(imagen)] : QIcon());
        a->setIconVisibleInMenu(imagen >= 0);
        a->setProperty("pintado", true);
    }
}

void CPintorMenu::ConvierteMenu(QMenuBar* barra)
{
    for (QAction* a : barra->actions())
        if (a->menu())
            ConvierteMenu(a->menu());
}
