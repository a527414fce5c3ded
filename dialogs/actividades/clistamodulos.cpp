/*
 * Builds the fixed-width rows of a module list and draws them as plain text. Filling the list
 * formats one row per module and hands it to the method that adds rows, which rewrites the amount
 * with the shared formatter. Each item keeps its row twice: as Unicode for drawing and as
 * Windows-1252 bytes for reading back. Both steps must agree on the column where the amount
 * starts.
 */
#include <dialogs/actividades/clistamodulos.h>

#include <dialogs/actividades/formatoimporte.h>

#include <core/cdatosmod.h>
#include <platform/base/cp1252.h>

#include <QFontDatabase>
#include <QPainter>
#include <QStyledItemDelegate>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kRolTexto = Qt::UserRole + 1;
constexpr std::size_t kColumnaImporte = 40;
constexpr std::size_t kAnchoImporte = 15;
constexpr std::size_t kAnchoFila = 125;

/// Draws the row's text at the item's left and top, nothing else.
class DelegadoTexto : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override
    {
        const QString texto = indice.data(Qt::DisplayRole).toString();
        if (texto.isEmpty())
            return;
        // Painter state is put back because the view draws its other items with the same painter.
        p->save();
        p->setFont(opcion.font);
        p->setPen(opcion.palette.color(QPalette::Text));
        p->drawText(opcion.rect, Qt::AlignLeft | Qt::AlignTop, texto);
        p->restore();
    }
};

}  // namespace

CListaModulos::CListaModulos(QWidget* padre) : QListWidget(padre)
{
    QFont fija = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fija.setPixelSize(12);
    setFont(fija);
    // A view does not own its delegate; the parent given here deletes it.
    setItemDelegate(new DelegadoTexto(this));
    setSelectionMode(QAbstractItemView::NoSelection);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

int CListaModulos::LlenaModulos(const CDatosMod& datos, int tipo)
{
    if (!datos.TieneModulos(tipo))
        return 0;
    // Rows are appended and numbered from 1 on each call; earlier rows stay.
    for (int i = 0; i < datos.DameNumModulos(tipo); ++i) {
        const CModulo* m = datos.DameModulo(tipo, i);
        char importe[48];
        std::snprintf(importe, sizeof importe, "%10.2f", m->importe);
        char fila[kAnchoFila + 64];
        // 2 + 1 + 25 + 1 + 10 + 1 puts the amount at column 40, as kColumnaImporte says.
        std::snprintf(fila, sizeof fila, "%2d %*.*s %*.*s %*.*s", i + 1, 25, 25, m->des_corta, 10, 10, m->uni_corta, 15,
                      15, importe);
        AnadeFila(fila);
    }
    return 1;
}

int CListaModulos::AnadeFila(const std::string& fila)
{
    std::string texto = fila.substr(0, kAnchoFila - 1);
    if (texto.size() >= kColumnaImporte + kAnchoImporte) {
        const std::string columna = texto.substr(kColumnaImporte, kAnchoImporte);
        // "1234.50" becomes "1.234,5"; a zero amount gives an empty text, which the padding turns
        // into 15 blanks.
        std::string importe = FormateaImporte(std::strtod(columna.c_str(), nullptr), m_contexto);
        AlineaImporte(importe);
        // Exactly 15 characters go back, so whatever follows the amount keeps its column.
        importe.resize(kAnchoImporte, ' ');
        texto.replace(kColumnaImporte, kAnchoImporte, importe);
    }
    auto* item = new QListWidgetItem(QString::fromStdString(cp1252::aUtf8(texto)));
    item->setData(kRolTexto, QByteArray::fromStdString(texto));
    addItem(item);
    return row(item);
}

std::string CListaModulos::TextoFila(int i) const
{
    const QListWidgetItem* it = item(i);
    return it ? it->data(kRolTexto).toByteArray().toStdString() : std::string();
}
