/*
 * Shows the holders as children of one root item and turns the user's clicks and edits into calls
 * on the document. Every selection change is first put to alCambiarSeleccion, which moves the lock
 * from the old holder to the new one and can refuse; alSeleccionar passes the chosen holder on to
 * the document. The document answers through OnUpdate, whose hints add, remove, select or reload
 * items. While a selection or a rename is being decided m_ocupado is above zero, and a reload that
 * arrives then is put off to the event loop.
 */
#include <portfolio/ui/cleftview.h>

#include <portfolio/ui/ccarteraapp.h>
#include <portfolio/ui/ccarteravw.h>
#include <portfolio/ui/cdocumentocartera.h>
#include <portfolio/ui/comandospradel.h>
#include <portfolio/ui/cvsflexgrid.h>
#include <portfolio/ui/recursospradel.h>

#include <portfolio/cobservadordoc.h>
#include <portfolio/cservicioscartera.h>

#include <platform/base/cp1252.h>
#include <platform/base/pliegue.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/ctreectrl.h>
#include <platform/ui/menucontextual.h>
#include <platform/ui/servicios.h>
#include <platform/ui/texto.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

namespace pradel {

namespace {

// Longest name the holders table keeps.
constexpr size_t LONGITUD_NOMBRE = 255;

// Tree text passes through here before it is given to the document or looked up in its list.
// Characters outside Windows-1252 do not survive it, which NombreValido uses as a test.
std::string a1252(const std::string& utf8) { return cp1252::desdeUtf8(utf8); }

// The text is looked up by menu and command, for instance "menu:178/32794" for deleting the
// right-clicked holder. The id also travels in the action's data, so the command can be told from
// the action alone.
QAction* anade(QMenu* menu, int id, const char* texto)
{
    QAction* a = menu->addAction(aQt(Recursos().Texto("menu:178/" + std::to_string(id), texto)));
    a->setData(id);
    return a;
}

}  // namespace

CLeftView::CLeftView(QWidget* padre) : CTreeView(padre)
{
    CTreeCtrl& arbol = GetTreeCtrl();
    arbol.setObjectName(QStringLiteral("arbolTitulares"));
    arbol.alCambiarSeleccion = [this](QTreeWidgetItem* viejo, QTreeWidgetItem* nuevo) {
        return alCambiarSeleccion(viejo, nuevo);
    };
    arbol.alSeleccionar = [this](QTreeWidgetItem*, QTreeWidgetItem* nuevo) { alSeleccionar(nuevo); };
    // The root keeps its text; a holder's name changes only where the database may be written.
    arbol.alEmpezarEdicion = [this](QTreeWidgetItem* item) {
        CDocumentoCartera* d = documento();
        // With no document the label may open, but alTerminarEdicion then turns the text down.
        return item != raiz() && (!d || d->PuedeEscribir());
    };
    arbol.alTerminarEdicion = [this](QTreeWidgetItem* item, const std::string& texto) {
        return alTerminarEdicion(item, texto);
    };
    arbol.alExpandir = [this](QTreeWidgetItem* item, bool expandido) { alExpandir(item, expandido); };
    arbol.alClicDerecho = [this](const QPoint& punto) { OnClicDerecho(punto); };
    // In a Qt scroll area the mouse events go to the viewport, so a filter on the tree itself
    // would not see them.
    arbol.viewport()->installEventFilter(this);
    setProperty("contextoAyuda", AYUDA_TITULARES);
}

bool CLeftView::eventFilter(QObject* objeto, QEvent* e)
{
    // The type is tested before the cast, as just these three are mouse events here. Swallowing
    // them keeps the tree from selecting, and so from locking, the holder; the context-menu event
    // has another type and goes through.
    if (objeto == GetTreeCtrl().viewport() &&
        (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease ||
         e->type() == QEvent::MouseButtonDblClick) &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton)
        return true;
    return CTreeView::eventFilter(objeto, e);
}

CDocumentoCartera* CLeftView::documento() const { return dynamic_cast<CDocumentoCartera*>(GetDocument()); }

QTreeWidgetItem* CLeftView::raiz() const { return GetTreeCtrl().GetRootItem(); }

// Compares pointers among the root's direct children, so null, the root itself and an item already
// taken out of the tree all give false.
bool CLeftView::esTitular(const QTreeWidgetItem* item) const
{
    QTreeWidgetItem* r = raiz();
    return item && r && item != r && r->indexOfChild(const_cast<QTreeWidgetItem*>(item)) >= 0;
}

void CLeftView::Muestra(const char* clave)
{
    // The message service is reached through the document's application: without a document
    // nothing is shown.
    if (CDocumentoCartera* d = documento())
        d->app().servicios().Muestra(clave, kIconoInformacion, "");
}

void CLeftView::OnInitialUpdate()
{
    CTreeCtrl& arbol = GetTreeCtrl();
    arbol.setIndentation(16);
    arbol.setExpandsOnDoubleClick(true);
    // The images come from the program's own resources: the language is not loaded yet.
    arbol.SetImageList({Recursos().Icono(IDI_RAIZ), Recursos().Icono(IDI_RAIZ_ABIERTA), Recursos().Icono(IDI_TITULAR),
                        Recursos().Icono(IDI_TITULAR_SELECCIONADO), Recursos().Icono(IDI_EN_USO),
                        Recursos().Icono(IDI_LIBRE)});
    // EN_USO and LIBRE are positions in the list just set, 4 and 5, so that list must keep the
    // order of the enum Imagen.
    arbol.SetOverlayImage(EN_USO, OVERLAY_EN_USO);
    arbol.SetOverlayImage(LIBRE, OVERLAY_LIBRE);
    // The root has to exist before the holders are loaded: the hints that add a holder do nothing
    // while raiz() is null.
    QTreeWidgetItem* r = arbol.InsertItem("Titulares", RAIZ, RAIZ);
    r->setFlags(r->flags() & ~Qt::ItemIsEditable);
    if (CDocumentoCartera* d = documento()) {
        d->doc().CargaTitulares(false);
        d->app().IniciaIdioma();
    }
}

void CLeftView::OnUpdate(CView*, long hint, void* datos)
{
    CTreeCtrl& arbol = GetTreeCtrl();
    // The cast from void* checks nothing: whoever sends one of these hints must pass a
    // CObjetoAviso or null.
    const auto* objeto = static_cast<const CObjetoAviso*>(datos);
    const CCartera* cartera = objeto ? objeto->cartera : nullptr;
    switch (hint) {
        case -1:
            // Hint -1 adds a holder, selects it and opens its label so that the user can name it;
            // hint -2 just adds one.
            if (cartera && raiz()) {
                QTreeWidgetItem* item =
                    arbol.InsertItem(cp1252::aUtf8(cartera->Nombre), TITULAR, TITULAR_SELECCIONADO, raiz());
                arbol.SelectItem(item);
                arbol.EditLabel(item);
            }
            break;
        case -2:
            if (cartera && raiz())
                arbol.InsertItem(cp1252::aUtf8(cartera->Nombre), TITULAR, TITULAR_SELECCIONADO, raiz());
            break;
        case -5:
            if (cartera) {
                if (QTreeWidgetItem* item = BuscaTitular(cp1252::aUtf8(cartera->Nombre)))
                    arbol.DeleteItem(item);
                // With the last holder gone there is nothing left to show open, so the root takes
                // its closed image again.
                if (raiz() && raiz()->childCount() == 0)
                    arbol.SetItemImage(raiz(), RAIZ, RAIZ);
            }
            break;
        case -7:
            if (m_ocupado > 0) {
                // Decided after the change or edit under way; the list is then read again.
                if (!m_recargaPendiente) {
                    // Several reloads asked for during one edit share a single timer: the first
                    // sets the flag, the others find it set. The list is read from the document
                    // when the timer fires, not kept from `datos`.
                    m_recargaPendiente = true;
                    QTimer::singleShot(0, this, [this] {
                        m_recargaPendiente = false;
                        if (CDocumentoCartera* d = documento())
                            RecargaTitulares(d->doc().Titulares());
                    });
                }
            } else if (objeto && objeto->titulares) {
                RecargaTitulares(*objeto->titulares);
            }
            break;
        case -9:
            if (cartera)
                if (QTreeWidgetItem* item = BuscaTitular(cp1252::aUtf8(cartera->Nombre)))
                    arbol.SelectItem(item);
            break;
        case -11:
            // The root is created with a fixed text before the language is loaded; this hint
            // replaces it with the text from the resources.
            if (raiz())
                arbol.SetItemText(raiz(), Recursos().LoadString(IDS_RAIZ_TITULARES));
            break;
        default:
            break;
    }
}

QTreeWidgetItem* CLeftView::BuscaTitular(const std::string& texto) const
{
    // Holders are the root's children; the root's own text is no holder's name.
    QTreeWidgetItem* r = raiz();
    // There is no root until OnInitialUpdate has run.
    if (!r)
        return nullptr;
    const QString buscado = aQt(texto);
    for (int i = 0; i < r->childCount(); ++i)
        if (r->child(i)->text(0) == buscado)
            return r->child(i);
    return nullptr;
}

bool CLeftView::PuedeBorrarTitular() const
{
    const CTreeCtrl& arbol = GetTreeCtrl();
    QWidget* foco = QApplication::focusWidget();
    // The focus may also be in a child of the tree, such as the line edit of an open label, and
    // that counts as the tree having it.
    const bool conFoco = foco && (foco == &arbol || arbol.isAncestorOf(foco));
    return conFoco && esTitular(arbol.GetSelectedItem());
}

void CLeftView::MarcaBloqueo(QTreeWidgetItem* item, bool bloqueado)
{
    GetTreeCtrl().SetItemOverlay(item, bloqueado ? OVERLAY_EN_USO : OVERLAY_LIBRE);
}

void CLeftView::RefrescaBloqueos()
{
    CDocumentoCartera* d = documento();
    QTreeWidgetItem* r = raiz();
    if (!d || !r)
        return;
    // Each holder costs one question to the document, and both answers set a mark, so an old "in
    // use" overlay is replaced once the holder is free.
    for (int i = 0; i < r->childCount(); ++i)
        MarcaBloqueo(r->child(i), d->doc().BloqueadoPorOtro(a1252(GetTreeCtrl().GetItemText(r->child(i)))) != 0);
}

bool CLeftView::NombreValido(const std::string& texto, bool* fallo)
{
    // Cleared first, so that an early return below with false means the name was refused and not
    // that the table failed.
    if (fallo)
        *fallo = false;
    CDocumentoCartera* d = documento();
    if (!d)
        return false;
    // The length is measured after conversion, where each character takes one byte: 255 times "ñ"
    // fits, although it is 510 bytes in UTF-8. A name such as "Łukasz" fails the way back, because
    // Windows-1252 has no "Ł".
    const std::string nombre = a1252(texto);
    // A name the holders table cannot keep as written is not valid either.
    if (cp1252::aUtf8(nombre) != texto || nombre.size() > LONGITUD_NOMBRE)
        return false;
    if (nombre == cp1252::desdeUtf8(Recursos().LoadString(IDS_SIN_TITULAR)))
        return false;
    return !d->doc().ExisteTitular(nombre, fallo);
}

// Brings the tree in line with the map by removing and adding just what differs. Items that stay
// are the same objects, so their selection and lock marks are kept.
void CLeftView::RecargaTitulares(const std::map<std::string, CCartera>& titulares)
{
    CTreeCtrl& arbol = GetTreeCtrl();
    QTreeWidgetItem* r = raiz();
    if (!r)
        return;
    arbol.setUpdatesEnabled(false);
    QTreeWidgetItem* seleccionado = arbol.GetSelectedItem();
    const bool editando = arbol.EstaEditando();
    // Goes backwards because a deletion shifts the items after it: with three holders, deleting
    // number 1 moves number 2 into its place, and that one has been looked at already.
    for (int i = r->childCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* item = r->child(i);
        if (!titulares.count(a1252(arbol.GetItemText(item)))) {
            if (item == seleccionado)
                seleccionado = nullptr;
            // The pointer is dropped before its item is deleted, or a menu command chosen later
            // would work on a holder that is gone.
            if (item == m_itemDerecho)
                m_itemDerecho = nullptr;
            arbol.DeleteItem(item);
        }
    }
    for (const auto& [nombre, cartera] : titulares)
        if (!BuscaTitular(cp1252::aUtf8(nombre)))
            arbol.InsertItem(cp1252::aUtf8(nombre), TITULAR, TITULAR_SELECCIONADO, r);
    arbol.setUpdatesEnabled(true);
    // A label that was open before the changes is opened again, provided its holder is still
    // listed. The selection is put back first, as deletions may have moved it.
    if (editando && seleccionado) {
        if (arbol.GetSelectedItem() != seleccionado)
            arbol.SelectItem(seleccionado);
        arbol.EditLabel(seleccionado);
    }
}

// Decides whether the selection may move: false leaves the tree on the old item. Nothing is loaded
// here; this step settles the pending row and the locks.
bool CLeftView::alCambiarSeleccion(QTreeWidgetItem* viejo, QTreeWidgetItem* nuevo)
{
    CDocumentoCartera* d = documento();
    if (!d || !nuevo)
        return true;
    CDoc& doc = d->doc();
    // The row being typed for the holder that is left is stored first (or the user stays).
    if (CCarteraVw* operaciones = d->DameVistaOperaciones(); operaciones && !operaciones->TerminaFilaPendiente())
        return false;
    // Stays empty when the selection comes from the root or from nothing, which means there is no
    // old lock to free.
    const std::string nombreViejo = viejo && viejo != raiz() ? a1252(GetTreeCtrl().GetItemText(viejo)) : std::string();
    if (nuevo == raiz())
        return doc.DesbloqueaTitular(nombreViejo) != 0;
    // A reload in the middle could delete the items `viejo` and `nuevo` point at, so OnUpdate puts
    // it off while this is above zero. From here on there must be no return that skips the
    // decrement.
    ++m_ocupado;
    const std::string nombreNuevo = a1252(GetTreeCtrl().GetItemText(nuevo));
    bool fallo = false;
    // The new lock is taken before the old one is freed, so a refusal leaves the user with the
    // holder they had. Going from "Ana" to "Luis" locks Luis, then frees Ana; if freeing Ana
    // fails, Luis is freed again and the answer is false.
    bool ok = doc.BloqueaTitular(nombreNuevo, &fallo) != 0;
    // With equal names, freeing the old one would release the lock just taken.
    if (ok && !nombreViejo.empty() && nombreViejo != nombreNuevo) {
        ok = doc.DesbloqueaTitular(nombreViejo, &fallo) != 0;
        // The old holder stays current: the new one is not kept locked for nothing.
        if (!ok)
            doc.DesbloqueaTitular(nombreNuevo);
    }
    if (ok) {
        // The lock is now this copy's own, which the tree shows as free: the other mark stands for
        // use by another computer.
        MarcaBloqueo(nuevo, false);
    } else if (fallo) {
        // The database failed and the user was told why: no one else is using the holder.
    } else if (doc.Titulares().count(nombreNuevo)) {
        // The holder is still listed and the database did not fail, so the refusal is taken to
        // mean that another computer has it.
        Muestra("PL00004");
        MarcaBloqueo(nuevo, true);
    } else {
        // The holder is no longer in the document's list. The list is read again from the event
        // loop, once this change has been refused and the tree has finished with both items.
        Muestra("PL00002");
        QTimer::singleShot(0, this, [this] {
            if (CDocumentoCartera* d = documento())
                d->doc().ActualizaTitulares();
        });
    }
    --m_ocupado;
    return ok;
}

void CLeftView::alSeleccionar(QTreeWidgetItem* nuevo)
{
    CDocumentoCartera* d = documento();
    if (!d || !nuevo)
        return;
    // The root goes as an empty name, so its visible text is not mistaken for a holder's name.
    d->doc().SeleccionaTitular(nuevo == raiz() ? std::string() : a1252(GetTreeCtrl().GetItemText(nuevo)), true);
}

// The result tells the tree whether to keep the typed text. On refusal the old name stays, and in
// two cases sigueEditando opens the label again so that the typing is not lost.
bool CLeftView::alTerminarEdicion(QTreeWidgetItem* item, const std::string& texto)
{
    CDocumentoCartera* d = documento();
    if (!d || !esTitular(item))
        return false;
    const std::string viejo = GetTreeCtrl().GetItemText(item);
    // An empty name leaves everything as it was, silently; the unchanged name is in use.
    if (texto.empty())
        return false;
    ++m_ocupado;
    bool aceptado = false;
    bool fallo = false;
    // Asked before the branches because each of them depends on it; `fallo` is tested ahead of
    // `valido`, as a failed read also gives false without the name being wrong.
    const bool valido = NombreValido(texto, &fallo);
    if (!isVisible() || window()->isHidden()) {
        // The edit ends because the window goes: a valid new name is kept, without a word.
        if (valido)
            aceptado = d->doc().CambiaNombreTitular(a1252(viejo), a1252(texto));
    } else if (fallo) {
        // The table could not be read (the user was told): the name typed waits for another try.
        sigueEditando(viejo, texto);
    } else if (!valido) {
        Muestra("PL00005");
    } else {
        // The operations shown are read again under the new name: the row being typed goes first.
        CCarteraVw* operaciones = d->DameVistaOperaciones();
        // If the pending row cannot be finished the rename is dropped and the old name stays,
        // without opening the label again.
        if (!operaciones || operaciones->TerminaFilaPendiente()) {
            aceptado = d->doc().CambiaNombreTitular(a1252(viejo), a1252(texto));
            // Not stored (the user was told why): the name typed waits for another try.
            if (!aceptado && d->doc().Titulares().count(a1252(viejo)))
                sigueEditando(viejo, texto);
        }
    }
    --m_ocupado;
    return aceptado;
}

// Takes the holder by name and not by item, because a reload may delete the item before the timer
// fires.
void CLeftView::sigueEditando(const std::string& viejo, const std::string& texto)
{
    // Once this edit has closed: the holder's label opens again holding the name typed.
    QTimer::singleShot(0, this, [this, viejo, texto] {
        CTreeCtrl& arbol = GetTreeCtrl();
        QTreeWidgetItem* item = BuscaTitular(viejo);
        // Gives up if the holder has gone, another label is being edited or this one may not be
        // opened.
        if (!item || arbol.EstaEditando() || !arbol.EditLabel(item))
            return;
        if (auto* caja = qobject_cast<QLineEdit*>(arbol.indexWidget(arbol.indexFromItem(item))))
            caja->setText(aQt(texto));
    });
}

// Keeps the root's image in step with its state, and asks for the lock marks at the moment the
// holders come into view.
void CLeftView::alExpandir(QTreeWidgetItem* item, bool expandido)
{
    if (item != raiz())
        return;
    GetTreeCtrl().SetItemImage(item, expandido ? RAIZ_ABIERTA : RAIZ, expandido ? RAIZ_ABIERTA : RAIZ);
    if (expandido)
        RefrescaBloqueos();
}

void CLeftView::BorraTitular(QTreeWidgetItem* item)
{
    CDocumentoCartera* d = documento();
    if (!d || !esTitular(item))
        return;
    if (!d->PuedeEscribir())
        return;
    // The name is copied because the item may be deleted before the last check: hint -5 removes it
    // from the tree, not this method.
    const std::string nombre = GetTreeCtrl().GetItemText(item);
    // A holder another computer works on is not offered for deletion.
    if (d->doc().BloqueadoPorOtro(a1252(nombre))) {
        Muestra("PL00004");
        MarcaBloqueo(item, true);
        return;
    }
    const std::string pregunta = ConTexto(Recursos().LoadString(IDS_BORRAR_TITULAR), nombre);
    if (servicios::MessageBox(pregunta, {}, MB_YESNO | MB_ICONQUESTION) == IDNO)
        return;
    // The selection leaves the holder first, which also frees its lock.
    if (GetTreeCtrl().GetSelectedItem() == item && !GetTreeCtrl().SelectItem(raiz()))
        return;
    bool fallo = false;
    // `item` is touched again just when the name is still listed. A failed database (`fallo`) gets
    // no second message, and a holder that has vanished from the list is left to the reload.
    if (!d->doc().BorraTitular(a1252(nombre), &fallo) && !fallo && d->doc().Titulares().count(a1252(nombre))) {
        Muestra("PL00004");
        MarcaBloqueo(item, true);
    }
}

void CLeftView::OnBorrarTitular()
{
    CDocumentoCartera* d = documento();
    if (!d || !d->HayTitular())
        return;
    // The selected item may be the root or null; BorraTitular turns both away.
    BorraTitular(GetTreeCtrl().GetSelectedItem());
}

QMenu* CLeftView::MenuContextual(QTreeWidgetItem* item)
{
    CDocumentoCartera* d = documento();
    if (!item || !d)
        return nullptr;
    auto* menu = new QMenu(this);
    if (item == raiz()) {
        QAction* nuevo = anade(menu, ID_NUEVO_TITULAR, "&Nuevo titular");
        QAction* expandir = anade(menu, ID_EXPANDIR, "Expandir");
        QAction* contraer = anade(menu, ID_CONTRAER, "Contraer");
        QAction* ordenar = anade(menu, ID_ORDENAR_TITULARES, "&Ordenar titulares");
        // Run once now and again each time the menu is about to show, since the root may open or
        // close and holders may come or go in between. With a maximum of 5, a new holder is
        // offered at 4 and no longer at 5.
        auto estado = [this, d, item, nuevo, expandir, contraer, ordenar] {
            nuevo->setEnabled(d->NumeroTitulares() < d->app().DameMaxTitulares());
            const bool abierta = item->isExpanded();
            expandir->setEnabled(!abierta);
            contraer->setEnabled(abierta);
            ordenar->setEnabled(abierta);
        };
        estado();
        connect(menu, &QMenu::aboutToShow, menu, estado);
    } else {
        anade(menu, ID_SELECCIONAR, "&Seleccionar");
        anade(menu, ID_BORRAR_TITULAR_MENU, "&Borrar titular");
        anade(menu, ID_CAMBIAR_NOMBRE, "&Cambiar nombre");
    }
    // Set here as well as in OnClicDerecho, so that a menu obtained directly also has its commands
    // act on the right item.
    m_itemDerecho = item;
    AlElegirComando(menu, this, [this](int id) { ComandoMenu(id); });
    return menu;
}

void CLeftView::OnClicDerecho(const QPoint& punto)
{
    CTreeCtrl& arbol = GetTreeCtrl();
    QTreeWidgetItem* item = arbol.HitTest(punto);
    // A click on empty space stores null, which forgets the item of an earlier menu.
    m_itemDerecho = item;
    if (!item)
        return;
    QMenu* menu = MenuContextual(item);
    if (!menu)
        return;
    MuestraMenuContextual(menu, arbol.GetItemRectGlobal(item).topRight());
}

void CLeftView::ComandoMenu(int id)
{
    CTreeCtrl& arbol = GetTreeCtrl();
    QTreeWidgetItem* item = m_itemDerecho;
    QTreeWidgetItem* r = raiz();
    // The item is checked again because a reload between showing the menu and choosing from it may
    // have cleared it.
    if (item != r && !esTitular(item))
        return;
    switch (id) {
        case ID_SELECCIONAR:
            arbol.SelectItem(item);
            break;
        case ID_BORRAR_TITULAR_MENU:
            BorraTitular(item);
            break;
        case ID_CAMBIAR_NOMBRE:
            // Only a holder this copy could select (and lock) is renamed.
            if (arbol.SelectItem(item))
                arbol.EditLabel(item);
            break;
        case ID_NUEVO_TITULAR:
            if (CDocumentoCartera* d = documento())
                d->OnNuevoTitular();
            break;
        case ID_EXPANDIR:
            arbol.SetItemImage(r, RAIZ_ABIERTA, RAIZ_ABIERTA);
            arbol.Expand(r, true);
            break;
        case ID_CONTRAER:
            // Selecting the root first lets go of the current holder and its lock before its item
            // is hidden.
            arbol.SelectItem(r);
            arbol.SetItemImage(r, RAIZ, RAIZ);
            arbol.Expand(r, false);
            break;
        case ID_ORDENAR_TITULARES:
            OrdenaTitulares();
            break;
        default:
            break;
    }
}

void CLeftView::OrdenaTitulares()
{
    // Names the folded comparison finds equal are ordered by their bytes, so the result does not
    // depend on their earlier order. If "Ana" and "ANA" compare as 0, "ANA" goes first, because
    // "N" is 78 and "n" is 110.
    GetTreeCtrl().SortChildren(raiz(), [](const std::string& a, const std::string& b) {
        const int c = pliegue::compara(a, b, true);
        return c != 0 ? c < 0 : a < b;
    });
}

}  // namespace pradel
