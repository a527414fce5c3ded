#pragma once

#include <QIcon>

#include <utility>
#include <vector>

class QMenu;
class QMenuBar;

/// Gives menu items the image of the tool bar button that carries the same command.
/// Menus stay native: Qt draws images, check marks, disabled texts and the tab-split accelerator.
class CPintorMenu {
public:
    /// The first tool bar: starts the image list and the image map (separators skipped).
    bool CargaBarraHerramientas(const std::vector<int>& botones);
    /// Later tool bars append their images.
    bool AnadeBarraHerramientas(const std::vector<int>& botones);

    /// Gives every command item of the menu (and its pop-ups) its image; items without one get none.
    void ConvierteMenu(QMenuBar* menu);
    void ConvierteMenu(QMenu* menu);

    /// Index in the image list of command `id`, or -1.
    int ImagenDe(int id) const;
    int imagenes() const { return static_cast<int>(m_imagenes.size()); }
    /// True when the item was converted (it carries the painter's mark).
    static bool EsElementoPintado(const class QAction* accion);

private:
    std::vector<QIcon> m_imagenes;
    std::vector<std::pair<int, int>> m_mapa;  // (image index, command)
};
