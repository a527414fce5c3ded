// The grid window: cells and fixed cells, selection, messages to the parent, printing.
#include "fixturaindice.h"

#include <platform/ui/cdc.h>
#include <platform/ui/cgridctrl.h>
#include <platform/ui/mensajes.h>

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A parent that keeps each message sent to it, as message number, row and column in the double
// click test, so that tests can compare them whole.
class Padre : public QWidget, public CReceptorMensajes {
public:
    std::vector<std::array<intptr_t, 3>> recibidos;
    intptr_t WindowProc(unsigned m, uintptr_t w, intptr_t l) override
    {
        recibidos.push_back({intptr_t(m), intptr_t(w), l});
        return 0;
    }
};

// The counts include the fixed cells: the default 6 by 3 leaves 5 rows and 2 columns of data. The
// grid is a child of padre, which deletes it.
struct Rejilla {
    Padre padre;
    CGridCtrl* grid = new CGridCtrl(&padre);
    std::vector<std::array<int, 3>> avisos;
    explicit Rejilla(int filas = 6, int columnas = 3)
    {
        padre.resize(400, 300);
        grid->setGeometry(0, 0, 400, 300);
        grid->SetRowCount(filas);
        grid->SetColumnCount(columnas);
        grid->SetFixedRowCount(1);
        grid->SetFixedColumnCount(1);
        grid->PonNotificacion([this](int c, int f, int col) { avisos.push_back({c, f, col}); });
        // Shown so that the cells have a real layout; the clicks and the scrolling depend on their
        // positions.
        padre.show();
    }
    // Turns a grid address into a point to click. The model leaves out the fixed row and column,
    // so cell (2, 1) is its index (1, 0).
    QPoint centro(int fila, int columna) const
    {
        return grid->visualRect(grid->model()->index(fila - 1, columna - 1)).center();
    }
};

}  // namespace

TEST(GridCtrl, FixedRowAndColumnAreTheHeadersAndCountInTheAddresses)
{
    Rejilla r;
    r.grid->SetItemText(0, 1, "Declaraciones");
    r.grid->SetItemText(2, 0, "    2");
    r.grid->SetItemText(2, 1, "Ana");
    r.grid->SetItemFormat(0, 1, DT_CENTER | DT_WORDBREAK);

    const QAbstractItemModel* m = r.grid->model();
    // Six rows less the fixed one, and below three columns less the fixed one.
    EXPECT_EQ(m->rowCount(), 5);
    EXPECT_EQ(m->columnCount(), 2);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Declaraciones"));
    EXPECT_EQ(m->headerData(1, Qt::Vertical).toString(), QStringLiteral("    2"));
    EXPECT_EQ(m->data(m->index(1, 0)).toString(), QStringLiteral("Ana"));
    EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHCenter,
              Qt::AlignHCenter);
    EXPECT_EQ(r.grid->GetItemText(2, 1), "Ana");
    // Valid rows are 0 to 5 and columns 0 to 2. Writing outside them is refused with false, and
    // reading outside gives an empty text.
    EXPECT_FALSE(r.grid->SetItemText(6, 1, "fuera"));
    EXPECT_FALSE(r.grid->SetItemText(1, 3, "fuera"));
    EXPECT_EQ(r.grid->GetItemText(6, 1), "");
    // The fixed row is the horizontal header, so there cannot be a second one.
    EXPECT_FALSE(r.grid->SetFixedRowCount(2));
}

TEST(GridCtrl, ColoursImagesAndReadOnlyCells)
{
    Rejilla r;
    r.grid->SetTextBkColor(QColor(255, 255, 224));
    r.grid->SetItemBkColour(3, 2, Qt::red);
    // Two images of 16 by 16 side by side, a blue square in the first and a green one in the
    // second, on white.
    QPixmap tira(32, 16);
    tira.fill(Qt::white);
    {
        // The painter must end before the strip is used as the image list, hence the block.
        QPainter p(&tira);
        p.fillRect(2, 2, 4, 4, Qt::blue);
        p.fillRect(18, 2, 4, 4, Qt::green);
    }
    // The width cuts the strip into 32 / 16 = 2 images, and white becomes the transparent colour.
    r.grid->SetImageList(tira, 16, Qt::white);
    r.grid->SetItemImage(2, 1, 1);
    r.grid->SetEditable(true);
    r.grid->SetItemReadOnly(3, 1, true);

    const QAbstractItemModel* m = r.grid->model();
    // A cell without a colour of its own takes the general one; the red of (3, 2) goes before it.
    EXPECT_EQ(r.grid->GetItemBkColour(1, 1), QColor(255, 255, 224));
    EXPECT_EQ(r.grid->GetItemBkColour(3, 2), QColor(Qt::red));
    ASSERT_EQ(r.grid->GetImageCount(), 2);
    const QImage imagen = m->data(m->index(1, 0), Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage();
    // Point (10, 10) lies outside the square, where the white must have become transparent.
    EXPECT_EQ(qAlpha(imagen.pixel(10, 10)), 0);
    // Green and not blue, since image numbers start at 0 and the cell has number 1.
    EXPECT_EQ(QColor(imagen.pixel(3, 3)), QColor(Qt::green));
    EXPECT_TRUE(m->flags(m->index(1, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->flags(m->index(2, 0)) & Qt::ItemIsEditable);
    // The flag alone does not stop a program from writing through the model, so setData must
    // refuse as well.
    EXPECT_FALSE(const_cast<QAbstractItemModel*>(m)->setData(m->index(2, 0), QStringLiteral("x")));
    EXPECT_EQ(r.grid->GetItemText(3, 1), "");

    r.grid->SetEditable(false);
    EXPECT_FALSE(m->flags(m->index(1, 0)) & Qt::ItemIsEditable);
    // This cell was never marked itself: with editing off for the grid, each cell counts as
    // read-only.
    EXPECT_TRUE(r.grid->IsItemReadOnly(2, 1));
}

TEST(GridCtrl, OneCellSelectionFocusAndNotifications)
{
    Rejilla r;
    r.grid->SetFocusCell(3, 2);
    // The range covers rows 3 to 5, but only one cell can be selected, and that is the first.
    r.grid->SetSelectedRange(3, 2, 5, 2);
    EXPECT_EQ(r.grid->GetFocusCell(), (CCellID{3, 2}));
    EXPECT_EQ(r.grid->GetSelectedCell(), (CCellID{3, 2}));
    EXPECT_TRUE(r.avisos.empty());  // set by the program: no notification

    // A click by the user, unlike the calls above, does notify.
    QTest::mouseClick(r.grid->viewport(), Qt::LeftButton, {}, r.centro(2, 1));

    EXPECT_EQ(r.grid->GetFocusCell(), (CCellID{2, 1}));
    EXPECT_EQ(r.grid->GetSelectedCell(), (CCellID{2, 1}));
    // Only the first notice is compared, so others may follow it.
    ASSERT_FALSE(r.avisos.empty());
    EXPECT_EQ(r.avisos.front(), (std::array<int, 3>{GVN_SELCHANGED, 2, 1}));

    r.grid->SetFocusCell(0, 1);  // a fixed cell never takes the focus
    EXPECT_EQ(r.grid->GetFocusCell(), (CCellID{2, 1}));
}

TEST(GridCtrl, DoubleClickSendsMessage1036WithRowAndColumnToTheParent)
{
    Rejilla r;
    // With editing on, a double click could open the cell editor instead.
    r.grid->SetEditable(false);

    QTest::mouseDClick(r.grid->viewport(), Qt::LeftButton, {}, r.centro(4, 2));
    // Header section 0 is the first data column, so the parent gets row 0 and column 1.
    emit r.grid->horizontalHeader()->sectionDoubleClicked(0);

    ASSERT_EQ(r.padre.recibidos.size(), 2u);
    EXPECT_EQ(r.padre.recibidos[0], (std::array<intptr_t, 3>{0x40C, 4, 2}));
    EXPECT_EQ(r.padre.recibidos[1], (std::array<intptr_t, 3>{0x40C, 0, 1}));
}

TEST(GridCtrl, EnsureVisibleExpandToFitAndInsertRow)
{
    // More rows than fit in the 300 pixels of height, so that there is something to scroll.
    Rejilla r(51, 3);
    r.grid->SetColumnWidth(1, 50);
    r.grid->SetColumnWidth(2, 50);
    EXPECT_EQ(r.grid->GetColumnWidth(1), 50);

    r.grid->EnsureVisible(45, 1);
    EXPECT_GT(r.grid->verticalScrollBar()->value(), 0);
    // Row 45 has model index 44. The whole cell must be in view, not just a part of it.
    const QRect celda = r.grid->visualRect(r.grid->model()->index(44, 0));
    EXPECT_TRUE(r.grid->viewport()->rect().contains(celda));

    r.grid->ExpandToFit();
    // One pixel of tolerance, for the rounding when the width is shared out.
    EXPECT_GE(r.grid->GetColumnWidth(1) + r.grid->GetColumnWidth(2), r.grid->viewport()->width() - 1);

    r.grid->SetItemText(2, 1, "segunda");
    r.grid->SetFocusCell(2, 1);
    // Inserted as row 1, with its text in column 0. The rows from there on move down by one, so
    // "segunda" goes from row 2 to 3 and the focus goes with it.
    EXPECT_EQ(r.grid->InsertRow("nueva", 1), 1);
    EXPECT_EQ(r.grid->GetRowCount(), 52);
    EXPECT_EQ(r.grid->GetItemText(1, 0), "nueva");
    EXPECT_EQ(r.grid->GetItemText(3, 1), "segunda");
    EXPECT_EQ(r.grid->GetFocusCell(), (CCellID{3, 1}));

    r.grid->SetRowHeight(0, 40);
    EXPECT_EQ(r.grid->GetRowHeight(0), 40);
}

TEST(GridCtrl, PrintingPaginatesWithTheHeaderRowOnEveryPage)
{
    // The heading and 120 rows of data.
    Rejilla r(121, 3);
    r.grid->SetItemText(0, 1, "Declaraciones");
    r.grid->SetItemText(0, 2, "Modelo");
    for (int f = 1; f <= 120; ++f) {
        r.grid->SetItemText(f, 0, std::to_string(f));
        r.grid->SetItemText(f, 1, "Fila " + std::to_string(f));
    }
    // A page of 1000 holds ten rows of 100, one of them the heading. 13 full pages take 117 rows,
    // and the fourteenth has 118 to 120.
    const auto paginas = r.grid->PaginasImpresion(1000, 100);
    ASSERT_EQ(paginas.size(), 14u);  // 9 rows under the header on each page
    EXPECT_EQ(paginas.front(), (std::pair<int, int>{1, 9}));
    EXPECT_EQ(paginas.back(), (std::pair<int, int>{118, 120}));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("rejilla.pdf"));
    int impresas = 0;
    {
        // The PDF is complete only when the writer is destroyed, so the block must end before
        // pdftotext reads the file.
        QPdfWriter escritor(pdf);
        escritor.setPageSize(QPageSize(QPageSize::A4));
        impresas = r.grid->Print(escritor, "Indice");
    }
    // The rest of the test reads page 2, so there must be one. The real number depends on the
    // printer's measures, not on the 14 above.
    EXPECT_GE(impresas, 2);
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"), QStringLiteral("2"),
                 QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(10000) && texto.exitStatus() == QProcess::NormalExit && texto.exitCode() == 0)
        << "pdftotext (package poppler-utils, which scripts/setup installs) did not run";
    const QString pagina2 = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(pagina2.contains(QStringLiteral("Indice")));
    EXPECT_TRUE(pagina2.contains(QStringLiteral("Declaraciones")));
    EXPECT_TRUE(pagina2.contains(QStringLiteral("P\u00e1gina 2 de %1").arg(impresas)));
    // The blank after the 1 keeps "Fila 10" and the like from matching; row 1 belongs to the first
    // page only.
    EXPECT_FALSE(pagina2.contains(QStringLiteral("Fila 1 ")));
}

TEST(GridCtrl, APrintedTextOfSeveralLinesTakesAsManyLinesOfItsRow)
{
    Rejilla r(3, 2);
    r.grid->SetItemText(0, 1, "Descripcion");
    r.grid->SetItemText(1, 1, "Primera linea del aviso\nSegunda linea del aviso\nTercera linea del aviso");
    r.grid->SetItemText(2, 1, "Siguiente aviso");

    // Paging counts each row's own height.
    const auto paginas = r.grid->PaginasImpresion(90, std::vector<int>{10, 60, 30});
    EXPECT_EQ(paginas, (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}}));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("avisos.pdf"));
    {
        QPdfWriter escritor(pdf);
        escritor.setPageSize(QPageSize(QPageSize::A4));
        ASSERT_EQ(r.grid->Print(escritor, "Avisos"), 1);
    }
    QProcess cajas;
    // The -bbox option gives each word with its coordinates, which plain text would not show.
    cajas.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(cajas.waitForFinished(10000) && cajas.exitStatus() == QProcess::NormalExit && cajas.exitCode() == 0);
    const QString html = QString::fromUtf8(cajas.readAllStandardOutput());
    // The vertical extent of a word in the page.
    const auto alto = [&html](const QString& palabra) {
        // Gives the top and bottom of the first word that matches exactly, or -1 for both when
        // there is none.
        const QRegularExpression re(QStringLiteral("yMin=\"([0-9.]+)\"[^>]*yMax=\"([0-9.]+)\">%1<").arg(palabra));
        const QRegularExpressionMatch m = re.match(html);
        return m.hasMatch() ? std::pair<double, double>{m.captured(1).toDouble(), m.captured(2).toDouble()}
                            : std::pair<double, double>{-1, -1};
    };
    const auto tercera = alto(QStringLiteral("Tercera")), siguiente = alto(QStringLiteral("Siguiente"));
    // A word that was not found would have -1 and could pass the comparisons below, so it is ruled
    // out first.
    ASSERT_GE(tercera.first, 0) << html.toStdString();
    ASSERT_GE(siguiente.first, 0);
    // The coordinates grow downwards, so the bottom of one line must come before the top of the
    // next.
    EXPECT_LT(alto(QStringLiteral("Primera")).second, alto(QStringLiteral("Segunda")).first);
    EXPECT_LT(tercera.second, siguiente.first) << "the next row starts below the last line of the one before";
}
