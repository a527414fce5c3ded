/*
 * Shows the sections as a tree whose entries carry a page and a number packed in one integer.
 * InsertaElemento relies on rows arriving in reading order, because it hangs each one from the
 * latest entry of its parent level. A double click posts the packed pair to the nearest ancestor
 * that receives messages, and mouse events keep the frame's status text up to date.
 */
#include <views/carbolapartados.h>

#include <platform/ui/cframewnd.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/mensajes.h>
#include <views/recursosmarco.h>

#include <QMouseEvent>

namespace {
constexpr int ROL_DATOS = Qt::UserRole;
constexpr int ROL_CERRADA = Qt::UserRole + 1;
constexpr int ROL_ABIERTA = Qt::UserRole + 2;

// The prompt goes to the status bar of the main frame the tree is docked in.
void textoEstado(const QWidget* arbol, const QString& texto)
{
    if (CFrameWnd* m = MarcoDe(arbol))
        m->SetMessageText(texto.toStdString());
}
}  // namespace

CArbolApartados::CArbolApartados(QWidget* padre) : QTreeWidget(padre)
{
    setProperty("idControl", 2185);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    // Without tracking, move events arrive only while a button is held, and the hover prompt would
    // not appear.
    setMouseTracking(true);
    setIconSize(QSize(16, 16));
    connect(this, &QTreeWidget::currentItemChanged, this, [](QTreeWidgetItem* actual, QTreeWidgetItem* anterior) {
        // Level 1 entries store no image numbers, so these checks leave their icon unchanged.
        if (anterior && anterior->data(0, ROL_CERRADA).isValid())
            anterior->setIcon(0, Recursos().Icono(BASE_IMAGEN_ARBOL + anterior->data(0, ROL_CERRADA).toInt()));
        if (actual && actual->data(0, ROL_ABIERTA).isValid())
            actual->setIcon(0, Recursos().Icono(BASE_IMAGEN_ARBOL + actual->data(0, ROL_ABIERTA).toInt()));
    });
}

int CArbolApartados::DatosDe(const QTreeWidgetItem* item) { return item ? item->data(0, ROL_DATOS).toInt() : 0; }

void CArbolApartados::Vacia()
{
    clear();
    // clear() deletes the items, so the remembered parents would point at freed memory.
    for (auto& u : m_ultimo)
        u = nullptr;
}

QTreeWidgetItem* CArbolApartados::InsertaElemento(const FilaAcceso& f)
{
    // Parent of each level; a row whose parent level has not appeared goes to the root.
    static constexpr int PADRE[7] = {0, 0, 1, 1, 3, 3, 5};
    if (f.nivel < 1 || f.nivel > 6)
        return nullptr;
    // Level 4 hangs from the last level 3 entry and level 6 from the last level 5; a 0 in the
    // table means the root.
    QTreeWidgetItem* padre = PADRE[f.nivel] ? m_ultimo[PADRE[f.nivel]] : nullptr;
    auto* item = padre ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(this);
    item->setText(0, QString::fromStdString(f.texto));
    // Page in the high half, number in the low 16 bits: page 201 with number 5 gives 13172741.
    item->setData(0, ROL_DATOS, (f.pagina << 16) | (f.numero & 0xFFFF));
    if (f.nivel == 1) {
        item->setIcon(0, Recursos().Icono(BASE_IMAGEN_ARBOL));
    } else {
        item->setData(0, ROL_CERRADA, f.imagenCer);
        item->setData(0, ROL_ABIERTA, f.imagenAbi);
        item->setIcon(0, Recursos().Icono(BASE_IMAGEN_ARBOL + f.imagenCer));
    }
    if (f.nivel == 3) {
        QFont negrita = font();
        negrita.setBold(true);
        item->setFont(0, negrita);
    }
    m_ultimo[f.nivel] = item;
    return item;
}

void CArbolApartados::Activa(QTreeWidgetItem* item)
{
    textoEstado(this, item ? item->text(0) : QString());
    const int datos = DatosDe(item);
    // Above 0xFFFF means a page of at least 1; entries without a page only show their text.
    if (item && datos > 0xFFFF) {
        QObject* barra = parent();
        while (barra && !dynamic_cast<CReceptorMensajes*>(barra))
            barra = barra->parent();
        // Posted, not sent, so the receiver acts after the current mouse event has finished.
        PostMessage(barra, WM_USER + 11, uintptr_t(datos >> 16), intptr_t(datos & 0xFFFF));
    }
    raise();
}

void CArbolApartados::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The base class goes first so that currentItem() reflects this click.
    QTreeWidget::mouseDoubleClickEvent(e);
    Activa(currentItem());
}

void CArbolApartados::mousePressEvent(QMouseEvent* e)
{
    QTreeWidget::mousePressEvent(e);
    raise();
    if (QTreeWidgetItem* item = currentItem())
        textoEstado(this, item->text(0));
}

void CArbolApartados::mouseMoveEvent(QMouseEvent* e)
{
    QTreeWidget::mouseMoveEvent(e);
    textoEstado(this, QString::fromStdString(Recursos().LoadString(2185)));
}
