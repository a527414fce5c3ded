#pragma once

#include <portfolio/ccartera.h>

#include <platform/ui/ctreeview.h>

#include <map>
#include <string>

class QKeyEvent;
class QMenu;
class QTreeWidgetItem;

namespace pradel {

class CDocumentoCartera;

// The left pane of the main frame: a tree with the root "Titulares" and one item per holder.
// Selecting a holder locks it for this copy and loads its operations; the tree also creates,
// renames in place, deletes and sorts holders, and marks the holders another computer uses.
// Item texts are UTF-8; the document's names are Windows-1252.
class CLeftView : public CTreeView {
public:
    // Images of the tree's image list and its overlays.
    enum Imagen { RAIZ = 0, RAIZ_ABIERTA = 1, TITULAR = 2, TITULAR_SELECCIONADO = 3, EN_USO = 4, LIBRE = 5 };
    enum Overlay { OVERLAY_EN_USO = 1, OVERLAY_LIBRE = 2 };

    explicit CLeftView(QWidget* padre = nullptr);

    void OnInitialUpdate() override;
    void OnUpdate(CView* emisor, long hint, void* datos) override;

    // Command 57601 is enabled: the tree has the focus and a holder is selected.
    bool PuedeBorrarTitular() const;
    // The holder item named `texto` (whole texts, case-sensitive), or null.
    QTreeWidgetItem* BuscaTitular(const std::string& texto) const;
    void MarcaBloqueo(QTreeWidgetItem* item, bool bloqueado);
    void RefrescaBloqueos();
    // False for the no-holder text, a name in use, or a name that cannot be stored; `fallo`, when
    // given, says that the holders table could not be read (the user was told).
    bool NombreValido(const std::string& texto, bool* fallo = nullptr);
    void RecargaTitulares(const std::map<std::string, CCartera>& titulares);

    // Confirms and deletes a holder (57601 with the selected item, 32794 with the right-clicked one).
    void BorraTitular(QTreeWidgetItem* item);
    void OnBorrarTitular();
    // The context menu of an item (menu 178: the root's pop-up or a holder's), its items enabled
    // as they are at this moment; the caller owns it.
    QMenu* MenuContextual(QTreeWidgetItem* item);
    void OnClicDerecho(const QPoint& punto);
    QTreeWidgetItem* itemDerecho() const { return m_itemDerecho; }
    void OrdenaTitulares();

    CDocumentoCartera* documento() const;
    QTreeWidgetItem* raiz() const;

protected:
    // A right click only shows the menu: it neither selects nor locks the holder under it.
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    bool alCambiarSeleccion(QTreeWidgetItem* viejo, QTreeWidgetItem* nuevo);
    void alSeleccionar(QTreeWidgetItem* nuevo);
    bool alTerminarEdicion(QTreeWidgetItem* item, const std::string& texto);
    // Opens the label of holder `viejo` again with `texto` in it, once the current edit has closed.
    void sigueEditando(const std::string& viejo, const std::string& texto);
    void alExpandir(QTreeWidgetItem* item, bool expandido);
    void Muestra(const char* clave);
    void ComandoMenu(int id);
    bool esTitular(const QTreeWidgetItem* item) const;

    QTreeWidgetItem* m_itemDerecho = nullptr;
    // While a selection change or a label edit is being decided, reloads wait for it to end.
    int m_ocupado = 0;
    bool m_recargaPendiente = false;
};

}  // namespace pradel
