#pragma once

#include <QIcon>
#include <QTreeWidget>

#include <functional>
#include <vector>

class QLineEdit;

/// A tree window: items with a normal and a selected image and an overlay image from one image
/// list, a selection change that the owner may refuse, label editing in place that the owner may
/// refuse when it starts and when it ends, and the tree's notifications (expanded, right click).
/// Texts are UTF-8 at this boundary, as everywhere in the window layer.
class CTreeCtrl : public QTreeWidget {
public:
    explicit CTreeCtrl(QWidget* padre = nullptr);

    /// The image list; overlay `overlay` (from 1) draws image `imagen` over an item's image.
    void SetImageList(std::vector<QIcon> imagenes);
    void SetOverlayImage(int imagen, int overlay);

    /// Appends an item under `padre` (top level when null).
    QTreeWidgetItem* InsertItem(const std::string& texto, int imagen, int imagenSeleccionada,
                                QTreeWidgetItem* padre = nullptr);
    void DeleteItem(QTreeWidgetItem* item);
    void SetItemText(QTreeWidgetItem* item, const std::string& texto);
    std::string GetItemText(const QTreeWidgetItem* item) const;
    void SetItemImage(QTreeWidgetItem* item, int imagen, int imagenSeleccionada);
    int GetItemImage(const QTreeWidgetItem* item) const;
    int GetItemSelectedImage(const QTreeWidgetItem* item) const;
    /// 0 removes the overlay.
    void SetItemOverlay(QTreeWidgetItem* item, int overlay);
    int GetItemOverlay(const QTreeWidgetItem* item) const;

    QTreeWidgetItem* GetRootItem() const { return topLevelItem(0); }
    QTreeWidgetItem* GetSelectedItem() const { return currentItem(); }
    /// Selects `item` (none: no selection). With `consultar` the owner may refuse; true when
    /// `item` is the selected item afterwards.
    bool SelectItem(QTreeWidgetItem* item, bool consultar = true);
    /// Expands or collapses `item` without the expanded notification.
    void Expand(QTreeWidgetItem* item, bool expandir);
    /// Starts editing the label of `item` (the owner may refuse); true when editing.
    bool EditLabel(QTreeWidgetItem* item);
    bool EstaEditando() const { return state() == QAbstractItemView::EditingState; }
    /// The item under a point of the window, or null.
    QTreeWidgetItem* HitTest(const QPoint& punto) const { return itemAt(punto); }
    /// The label's rectangle (its text, not the whole row) in screen coordinates, as far as the
    /// window shows it.
    QRect GetItemRectGlobal(QTreeWidgetItem* item) const;
    /// Sorts the children of `padre` (one level) by their texts with `menor`; the selection stays.
    void SortChildren(QTreeWidgetItem* padre, std::function<bool(const std::string&, const std::string&)> menor);

    // Notifications to the owner.
    /// Selection changing from `viejo` (possibly null) to `nuevo`: false refuses the change.
    std::function<bool(QTreeWidgetItem* viejo, QTreeWidgetItem* nuevo)> alCambiarSeleccion;
    /// Selection changed.
    std::function<void(QTreeWidgetItem* viejo, QTreeWidgetItem* nuevo)> alSeleccionar;
    /// Label editing starts: false refuses it.
    std::function<bool(QTreeWidgetItem* item)> alEmpezarEdicion;
    /// Label editing ends with `texto` (a cancelled edit does not come here): true gives the
    /// item the text, false keeps the old one.
    std::function<bool(QTreeWidgetItem* item, const std::string& texto)> alTerminarEdicion;
    /// The user expanded or collapsed `item`.
    std::function<void(QTreeWidgetItem* item, bool expandido)> alExpandir;
    /// Right click at a point of the window.
    std::function<void(const QPoint& punto)> alClicDerecho;

protected:
    bool edit(const QModelIndex& indice, EditTrigger disparador, QEvent* evento) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint pista) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    /// An item whose label does not fit shows its whole text as a tip.
    bool viewportEvent(QEvent* e) override;

private:
    friend class SeleccionConsentida;
    friend class DelegadoEtiquetas;
    friend class ElementoArbol;
    bool consiente(const QModelIndex& viejo, const QModelIndex& nuevo);
    /// The width the rename box of a label needs to show `texto` whole with the caret after it.
    static int anchoCaja(const QLineEdit& caja, const QString& texto);
    void componeIcono(QTreeWidgetItem* item);

    std::vector<QIcon> m_imagenes;
    std::vector<int> m_overlays;  // image of overlay n at n - 1
    std::function<bool(const std::string&, const std::string&)> m_menor;
    bool m_sinConsulta = false;
    bool m_sinAvisoExpansion = false;
};
