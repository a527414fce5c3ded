/*
 * Builds a tree control on QTreeWidget whose owner decides, through callbacks, whether the
 * selection may move, an edit may start and a new label may stand. Its own selection model asks
 * before the current item changes and refuses to select other items. Images are kept as numbers in
 * the item data and composed into icons, and a delegate handles the rename box. Selection and
 * expansion by the program can skip the callbacks, through flags raised for the length of the
 * call.
 */
#include <platform/ui/ctreectrl.h>

#include <platform/ui/texto.h>

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>

namespace {
// These roles lie above Qt::UserRole, clear of the ones Qt uses itself, so the image numbers can
// sit beside the text in each item.
constexpr int ROL_IMAGEN = Qt::UserRole + 1;
constexpr int ROL_IMAGEN_SELECCIONADA = Qt::UserRole + 2;
constexpr int ROL_OVERLAY = Qt::UserRole + 3;
}  // namespace

/// The selection of the tree: the current item changes only with the owner's consent, and only
/// the current item can be selected.
class SeleccionConsentida : public QItemSelectionModel {
public:
    SeleccionConsentida(QAbstractItemModel* modelo, CTreeCtrl* arbol)
        : QItemSelectionModel(modelo, arbol), m_arbol(arbol)
    {}

    void setCurrentIndex(const QModelIndex& indice, SelectionFlags orden) override
    {
        // A refusal returns before anything changes, so both the current and the selected item
        // stay. Setting the index that is already current asks nothing.
        if (indice != currentIndex() && !m_arbol->consiente(currentIndex(), indice))
            return;
        // The base class calls select() for the new index before it makes that index current.
        // Keeping the index here lets select() accept it; without it the new item would become
        // current but not selected.
        m_enCambio = indice;
        QItemSelectionModel::setCurrentIndex(indice, orden);
        m_enCambio = QPersistentModelIndex();
    }

    void select(const QModelIndex& indice, SelectionFlags orden) override
    {
        // Passed on to the other overload, so that both ways of selecting meet the same test.
        select(QItemSelection(indice, indice), orden);
    }

    void select(const QItemSelection& seleccion, SelectionFlags orden) override
    {
        // Clearing and deselecting pass freely. With A current, selecting B is dropped unless
        // setCurrentIndex is moving to B at that moment. Comparing column 0 makes any cell of a
        // row stand for its item.
        if (orden & (Select | Toggle))
            for (const QModelIndex& i : seleccion.indexes())
                if (i.isValid() && i.siblingAtColumn(0) != currentIndex().siblingAtColumn(0) &&
                    i.siblingAtColumn(0) != QModelIndex(m_enCambio).siblingAtColumn(0))
                    return;
        QItemSelectionModel::select(seleccion, orden);
    }

private:
    CTreeCtrl* m_arbol;
    QPersistentModelIndex m_enCambio;
};

/// An item that sorts by the order its tree is given.
class ElementoArbol : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    bool operator<(const QTreeWidgetItem& otro) const override
    {
        auto* arbol = static_cast<CTreeCtrl*>(treeWidget());
        // m_menor is set only while SortChildren runs; any other sort uses the comparison of the
        // base class.
        if (arbol && arbol->m_menor)
            return arbol->m_menor(deQt(text(0)), deQt(otro.text(0)));
        return QTreeWidgetItem::operator<(otro);
    }
};

/// Label editing: the owner accepts or refuses the text when the edit ends.
class DelegadoEtiquetas : public QStyledItemDelegate {
public:
    explicit DelegadoEtiquetas(CTreeCtrl* arbol) : QStyledItemDelegate(arbol), m_arbol(arbol) {}

    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override
    {
        auto* linea = qobject_cast<QLineEdit*>(editor);
        QTreeWidgetItem* item = m_arbol->itemFromIndex(indice);
        if (!linea || !item)
            return;
        const std::string texto = deQt(linea->text());
        // The owner is asked while the item still holds its old label. A refusal leaves before
        // setData, so that label stays.
        if (m_arbol->alTerminarEdicion && !m_arbol->alTerminarEdicion(item, texto))
            return;
        modelo->setData(indice, linea->text(), Qt::DisplayRole);
    }

    /// The rename box shows the label whole, from its first letter to the caret after its last,
    /// as far as the pane reaches.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& o, const QModelIndex& indice) const override
    {
        QStyledItemDelegate::updateEditorGeometry(editor, o, indice);
        auto* linea = qobject_cast<QLineEdit*>(editor);
        if (!linea || !editor->parentWidget())
            return;
        const int necesario = CTreeCtrl::anchoCaja(*linea, linea->displayText());
        const int cabe = editor->parentWidget()->width() - editor->x();
        // The box only grows. One 80 wide that needs 120, at x = 30 in a pane 130 wide, has room
        // for 100 and becomes 100 wide.
        if (necesario > editor->width())
            editor->resize(std::max(editor->width(), std::min(necesario, cabe)), editor->height());
    }

    /// Where the item's text is drawn with the view's options `o`, as wide as the text (the cell
    /// runs to the widest label).
    QRect rectEtiqueta(QStyleOptionViewItem o, const QModelIndex& indice) const
    {
        // The option is taken by value because this call fills it with the item's own text, font
        // and icon.
        initStyleOption(&o, indice);
        QStyle* estilo = m_arbol->style();
        QRect r = estilo->subElementRect(QStyle::SE_ItemViewItemText, &o, m_arbol);
        const int margen = estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_arbol) + 1;
        // The margin counts on both sides: a text 50 wide with a margin of 3 gives at most 56, or
        // the cell's width if that is smaller.
        r.setWidth(std::min(r.width(), o.fontMetrics.horizontalAdvance(o.text) + 2 * margen));
        return r;
    }

private:
    CTreeCtrl* m_arbol;
};

CTreeCtrl::CTreeCtrl(QWidget* padre) : QTreeWidget(padre)
{
    setHeaderHidden(true);
    setColumnCount(1);
    // As a tree control: a long label is shown whole and the tree scrolls sideways.
    setTextElideMode(Qt::ElideNone);
    header()->setStretchLastSection(false);
    // The column takes the width of its widest label, which can exceed the pane and so bring the
    // horizontal scroll bar.
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    auto* seleccion = new SeleccionConsentida(model(), this);
    setSelectionModel(seleccion);
    setItemDelegate(new DelegadoEtiquetas(this));
    // The tree widget follows only the selection model it was built with: its items' selected
    // state and its item signals are kept here for this one.
    connect(seleccion, &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& elegidos, const QItemSelection& dejados) {
                // Column 0 stands for the item; an index without an item gives null and is passed
                // over.
                for (const QModelIndex& i : dejados.indexes())
                    if (QTreeWidgetItem* item = i.column() == 0 ? itemFromIndex(i) : nullptr)
                        item->setSelected(false);
                for (const QModelIndex& i : elegidos.indexes())
                    if (QTreeWidgetItem* item = i.column() == 0 ? itemFromIndex(i) : nullptr)
                        item->setSelected(true);
                emit itemSelectionChanged();
            });
    connect(seleccion, &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& actual, const QModelIndex& anterior) {
                // The signal passes the new item first, alSeleccionar the old one first. Both run
                // after the change, too late to refuse it; alCambiarSeleccion is the callback that
                // can.
                emit currentItemChanged(itemFromIndex(actual), itemFromIndex(anterior));
                if (alSeleccionar)
                    alSeleccionar(itemFromIndex(anterior), itemFromIndex(actual));
            });
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        if (!m_sinAvisoExpansion && alExpandir)
            alExpandir(item, true);
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (!m_sinAvisoExpansion && alExpandir)
            alExpandir(item, false);
    });
}

bool CTreeCtrl::consiente(const QModelIndex& viejo, const QModelIndex& nuevo)
{
    // Without a callback, or while SelectItem has switched the asking off, every change is
    // allowed. Otherwise the callback must accept null on either side, for no item before or no
    // item after.
    if (m_sinConsulta || !alCambiarSeleccion)
        return true;
    return alCambiarSeleccion(itemFromIndex(viejo), itemFromIndex(nuevo));
}

void CTreeCtrl::SetImageList(std::vector<QIcon> imagenes)
{
    m_imagenes = std::move(imagenes);
    if (!m_imagenes.empty()) {
        // The first image sets the icon size for the whole tree, 16 by 16 if it lists no size.
        // Items that already exist keep the icons composed earlier until their image or overlay is
        // set again.
        const QSize tam = m_imagenes.front().availableSizes().value(0, QSize(16, 16));
        setIconSize(tam);
    }
}

void CTreeCtrl::SetOverlayImage(int imagen, int overlay)
{
    if (overlay < 1)
        return;
    // Overlays count from 1, and gaps are filled with -1, meaning no image. Setting overlay 3
    // first gives the table {-1, -1, imagen}.
    if (static_cast<int>(m_overlays.size()) < overlay)
        m_overlays.resize(static_cast<size_t>(overlay), -1);
    m_overlays[static_cast<size_t>(overlay - 1)] = imagen;
}

QTreeWidgetItem* CTreeCtrl::InsertItem(const std::string& texto, int imagen, int imagenSeleccionada,
                                       QTreeWidgetItem* padre)
{
    auto* item = padre ? new ElementoArbol(padre) : new ElementoArbol(this);
    item->setText(0, aQt(texto));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    item->setData(0, ROL_IMAGEN, imagen);
    item->setData(0, ROL_IMAGEN_SELECCIONADA, imagenSeleccionada);
    item->setData(0, ROL_OVERLAY, 0);
    // Composed last, since it reads the image and overlay numbers back from the item data.
    componeIcono(item);
    return item;
}

void CTreeCtrl::DeleteItem(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // The selection leaves the item first, so that it never lands on a neighbour unasked.
    for (QTreeWidgetItem* i = currentItem(); i; i = i->parent())
        if (i == item) {
            // The walk climbs from the current item, so deleting one of its ancestors counts too.
            // The parent takes the selection without the owner being asked; for a top-level item
            // it is null, which leaves no current item.
            SelectItem(item->parent(), false);
            break;
        }
    delete item;
}

void CTreeCtrl::SetItemText(QTreeWidgetItem* item, const std::string& texto)
{
    if (item)
        item->setText(0, aQt(texto));
}

std::string CTreeCtrl::GetItemText(const QTreeWidgetItem* item) const
{
    return item ? deQt(item->text(0)) : std::string();
}

void CTreeCtrl::SetItemImage(QTreeWidgetItem* item, int imagen, int imagenSeleccionada)
{
    if (!item)
        return;
    item->setData(0, ROL_IMAGEN, imagen);
    item->setData(0, ROL_IMAGEN_SELECCIONADA, imagenSeleccionada);
    componeIcono(item);
}

int CTreeCtrl::GetItemImage(const QTreeWidgetItem* item) const { return item ? item->data(0, ROL_IMAGEN).toInt() : -1; }

int CTreeCtrl::GetItemSelectedImage(const QTreeWidgetItem* item) const
{
    return item ? item->data(0, ROL_IMAGEN_SELECCIONADA).toInt() : -1;
}

void CTreeCtrl::SetItemOverlay(QTreeWidgetItem* item, int overlay)
{
    if (!item)
        return;
    item->setData(0, ROL_OVERLAY, overlay);
    componeIcono(item);
}

int CTreeCtrl::GetItemOverlay(const QTreeWidgetItem* item) const
{
    return item ? item->data(0, ROL_OVERLAY).toInt() : 0;
}

void CTreeCtrl::componeIcono(QTreeWidgetItem* item)
{
    const QSize tam = iconSize().isValid() ? iconSize() : QSize(16, 16);
    auto imagen = [&](int i) -> QPixmap {
        // A number outside the list gives a null pixmap, and the icon then gets no picture for
        // that state.
        if (i < 0 || i >= static_cast<int>(m_imagenes.size()))
            return {};
        QPixmap pm = m_imagenes[static_cast<size_t>(i)].pixmap(tam);
        const int overlay = item->data(0, ROL_OVERLAY).toInt();
        // Overlay 2 reads m_overlays[1]; if that holds 5, image 5 is painted over the item's own.
        // Overlay 0 means none.
        if (overlay >= 1 && overlay <= static_cast<int>(m_overlays.size())) {
            const int o = m_overlays[static_cast<size_t>(overlay - 1)];
            if (o >= 0 && o < static_cast<int>(m_imagenes.size())) {
                // Painting changes only this copy; the pixmap in the image list stays as it was.
                QPainter p(&pm);
                p.drawPixmap(0, 0, m_imagenes[static_cast<size_t>(o)].pixmap(tam));
            }
        }
        return pm;
    };
    QIcon icono;
    const QPixmap normal = imagen(item->data(0, ROL_IMAGEN).toInt());
    const QPixmap seleccionada = imagen(item->data(0, ROL_IMAGEN_SELECCIONADA).toInt());
    if (!normal.isNull())
        icono.addPixmap(normal, QIcon::Normal);
    if (!seleccionada.isNull())
        icono.addPixmap(seleccionada, QIcon::Selected);
    // Set even when both pictures are missing, so that an earlier icon does not linger.
    item->setIcon(0, icono);
}

bool CTreeCtrl::SelectItem(QTreeWidgetItem* item, bool consultar)
{
    // The earlier value is restored rather than reset, so a call made from inside a callback does
    // not change the asking for the outer one.
    const bool antes = m_sinConsulta;
    m_sinConsulta = !consultar;
    if (item)
        setCurrentItem(item);
    else
        setCurrentIndex(QModelIndex());
    m_sinConsulta = antes;
    // With asking on, a refusal by the owner shows here as false, because the current item did not
    // move.
    return currentItem() == item;
}

void CTreeCtrl::Expand(QTreeWidgetItem* item, bool expandir)
{
    if (!item)
        return;
    // The handlers connected in the constructor see this flag while setExpanded emits its signal,
    // so alExpandir is not called for changes made here.
    m_sinAvisoExpansion = true;
    item->setExpanded(expandir);
    m_sinAvisoExpansion = false;
}

bool CTreeCtrl::EditLabel(QTreeWidgetItem* item)
{
    if (!item)
        return false;
    scrollToItem(item);
    editItem(item, 0);
    // The owner may refuse in edit(), so the result is read from the tree's state after the
    // attempt.
    return EstaEditando();
}

bool CTreeCtrl::edit(const QModelIndex& indice, EditTrigger disparador, QEvent* evento)
{
    // Qt calls edit for events that might start an edit, so the owner is asked only when the
    // trigger is enabled and no edit is open. AllEditTriggers is what editItem passes, which is
    // how EditLabel gets here.
    if (disparador != QAbstractItemView::NoEditTriggers && state() != QAbstractItemView::EditingState &&
        (editTriggers() & disparador || disparador == QAbstractItemView::AllEditTriggers)) {
        QTreeWidgetItem* item = itemFromIndex(indice);
        if (item && alEmpezarEdicion && !alEmpezarEdicion(item))
            return false;
        if (!QTreeWidget::edit(indice, disparador, evento))
            return false;
        // A label that runs past the pane: the tree scrolls sideways until its rename box fits.
        if (auto* caja = qobject_cast<QLineEdit*>(indexWidget(indice))) {
            // A box at x = 150 that needs 120 in a pane 200 wide overruns by 70, and the tree
            // scrolls by 70. If it needed 400 the overrun would be 350, but the scroll stops at
            // 150, so that the start of the label stays in view.
            const int sobra = caja->x() + anchoCaja(*caja, caja->displayText()) - viewport()->width();
            if (sobra > 0)
                horizontalScrollBar()->setValue(horizontalScrollBar()->value() + std::min(sobra, caja->x()));
        }
        return true;
    }
    return QTreeWidget::edit(indice, disparador, evento);
}

int CTreeCtrl::anchoCaja(const QLineEdit& caja, const QString& texto)
{
    // The box's own minimum is its frame and margins; the caret takes a pixel after the text.
    return caja.minimumWidth() + caja.fontMetrics().horizontalAdvance(texto) + 1;
}

void CTreeCtrl::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint pista)
{
    // Tab ends the label's editing and leaves the tree as Tab does elsewhere; it never starts
    // editing the next label, where the keys typed after it would rename another item.
    const bool tab = pista == QAbstractItemDelegate::EditNextItem || pista == QAbstractItemDelegate::EditPreviousItem;
    QTreeWidget::closeEditor(editor, tab ? QAbstractItemDelegate::NoHint : pista);
    // The focus moves only once the base class has closed the editor; the hint gives the
    // direction, forwards for the next item and backwards for the previous one.
    if (tab)
        focusNextPrevChild(pista == QAbstractItemDelegate::EditNextItem);
}

QRect CTreeCtrl::GetItemRectGlobal(QTreeWidgetItem* item) const
{
    const QModelIndex i = indexFromItem(item);
    if (!i.isValid())
        return {};
    QStyleOptionViewItem o;
    initViewItemOption(&o);
    o.rect = visualRect(i);
    // The cast relies on the delegate installed in the constructor; putting in one of another type
    // would break it.
    const QRect etiqueta = static_cast<DelegadoEtiquetas*>(itemDelegate())->rectEtiqueta(o, i);
    // The part the pane shows: a label that runs past the pane's edge ends there on screen.
    QRect visible = etiqueta & viewport()->rect();
    if (visible.isEmpty()) {
        // A label wholly outside the pane gives a strip one pixel wide at the nearer side edge. In
        // a pane 200 wide, a right end at 320 gives x = 199 and one at -5 gives x = 0; top and
        // height stay the label's.
        const int x = std::clamp(etiqueta.right(), 0, std::max(0, viewport()->width() - 1));
        visible = QRect(x, etiqueta.top(), 1, etiqueta.height());
    }
    return QRect(viewport()->mapToGlobal(visible.topLeft()), visible.size());
}

void CTreeCtrl::contextMenuEvent(QContextMenuEvent* e)
{
    if (alClicDerecho)
        alClicDerecho(viewport()->mapFromGlobal(e->globalPos()));
    // Accepted even without a callback, so the event does not go on to the parent widget.
    e->accept();
}

void CTreeCtrl::SortChildren(QTreeWidgetItem* padre, std::function<bool(const std::string&, const std::string&)> menor)
{
    if (!padre)
        return;
    // ElementoArbol's comparison reads the order from this member, so it has to be set before the
    // sort. Clearing it afterwards keeps later sorts from using it. `menor` must be a strict
    // order, false for equal texts.
    m_menor = std::move(menor);
    padre->sortChildren(0, Qt::AscendingOrder);
    m_menor = nullptr;
}

bool CTreeCtrl::viewportEvent(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* ayuda = static_cast<QHelpEvent*>(e);
        QTreeWidgetItem* item = itemAt(ayuda->pos());
        const QRect r = item ? visualItemRect(item) : QRect();
        const int necesario = item ? iconSize().width() + 8 + fontMetrics().horizontalAdvance(item->text(0)) : 0;
        // The tip shows only for a label cut off at the right. With the item at 40, an icon 16
        // wide and a text of 150, the need is 174 and the end 214, past a pane of 200. Passing r
        // makes the tip vanish when the mouse leaves the item.
        if (item && r.left() + necesario > viewport()->width())
            QToolTip::showText(ayuda->globalPos(), item->text(0), viewport(), r);
        else
            QToolTip::hideText();
        // Returning here keeps the base class from handling the tip as well.
        return true;
    }
    return QTreeWidget::viewportEvent(e);
}
