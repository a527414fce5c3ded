/*
 * Checks the dialogs whose data are a table of rows, each with a holder and an amount: how rows
 * close up, how a view filters them, and when they are stored. CuatroFilas describes the dialog,
 * Bloque lays out its 64 bytes and Lee reads a row back. The rows on screen are in visible() and
 * the stored ones in datos(); edits and filtered views show in the first, and only OK on editable
 * rows carries them to the second. Data and household are given before Create().
 */
#include "entornodialogos.h"

#include <dialogs/base/cdialogodeclarado.h>

#include <controls/ceditex.h>
#include <controls/ctitularedit.h>
#include <platform/ui/constantes.h>
#include <platform/ui/teclado.h>

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Four rows of 16 bytes: holder byte at 0, amount at 8.
constexpr int kTitulares[4] = {101, 102, 103, 104};
// The same index in both arrays is the same row, so cell 203 is the amount of the holder in cell
// 103.
constexpr int kImportes[4] = {201, 202, 203, 204};
// The static that shows the holder hint. The definition of the rows does not mention it: the
// dialog finds it by this id, so the number cannot be changed here alone.
constexpr int kPista = 1294;

// The controls are added row by row, holder first, so that an amount follows its own holder in the
// template.
DefinicionDialogo CuatroFilas()
{
    using T = TipoControl;
    DefinicionDialogo d;
    d.plantilla = {901, "Filas", 200, 140, "MS Sans Serif", 8, {}};
    for (int r = 0; r < 4; ++r) {
        d.plantilla.controles.push_back({T::Edicion, kTitulares[r], "", 10, 10 + r * 18, 20, 13});
        d.plantilla.controles.push_back({T::Edicion, kImportes[r], "", 40, 10 + r * 18, 80, 13});
    }
    d.plantilla.controles.push_back({T::Estatico, kPista, "", 10, 90, 180, 10});
    d.plantilla.controles.push_back({T::Boton, 1, "&Aceptar", 10, 104, 60, 30});
    d.plantilla.controles.push_back({T::Boton, 2, "&Cancelar", 80, 104, 60, 30});
    // Four rows of 16 bytes; it must change together with tamanoFila and the number of rows.
    d.tamano = 64;
    d.filas.tamanoFila = 16;
    d.filas.filas = 4;
    // Each column gives its offset within the row and its cells from the first row to the last.
    // The amount in row 2, counting from 0, is at 2 * 16 + 8 = 40.
    d.filas.columnas = {
        ColumnaFilas::Titular(0, {kTitulares, kTitulares + 4}),
        ColumnaFilas::Importe(8, 10, 0, {kImportes, kImportes + 4}),
    };
    return d;
}

// In these tests holder 1 is common, 2 the declarant, 3 the spouse and 5 the second child; 0 is an
// empty row.
struct Fila {
    int titular;
    double importe;
};

// Takes at most four rows, the size of the block. The bytes not written stay zero, so rows left
// out are empty and whole blocks can be compared.
std::vector<unsigned char> Bloque(std::initializer_list<Fila> filas)
{
    std::vector<unsigned char> b(64, 0);
    int r = 0;
    for (const Fila& f : filas) {
        b[static_cast<std::size_t>(r * 16)] = static_cast<unsigned char>(f.titular);
        std::memcpy(b.data() + r * 16 + 8, &f.importe, sizeof f.importe);
        ++r;
    }
    return b;
}

// The reverse of Bloque, for r from 0 to 3; it reads visible() and datos() alike.
Fila Lee(const std::vector<unsigned char>& b, int r)
{
    Fila f{b[static_cast<std::size_t>(r * 16)], 0};
    std::memcpy(&f.importe, b.data() + r * 16 + 8, sizeof f.importe);
    return f;
}

}  // namespace

// Row {3, 40} takes the place of the erased one and leaves zeros behind. An amount cell is enabled
// only while its row has a holder, so the cell in row 3 is shut after the move.
TEST(CTemplateRowsDlg, ErasingTheHolderOfRowThreeMovesRowFourUp)
{
    EntornoDialogos e;
    CDialogoDeclarado dlg(CuatroFilas());
    const auto b = Bloque({{2, 10}, {3, 20}, {2, 30}, {3, 40}});
    dlg.PonDatos(b.data(), b.size());
    dlg.Create();

    // The key goes straight to the cell's filter, so no focus is needed. The cast holds only for
    // ids of the holder column.
    static_cast<CTitularEdit*>(dlg.Edicion(kTitulares[2]))->FiltraTecla(VK_DELETE, 1, 0);

    EXPECT_EQ(Lee(dlg.visible(), 2).titular, 3);
    EXPECT_EQ(Lee(dlg.visible(), 2).importe, 40);
    EXPECT_EQ(Lee(dlg.visible(), 3).titular, 0);
    EXPECT_EQ(Lee(dlg.visible(), 3).importe, 0);
    EXPECT_EQ(dlg.Edicion(kImportes[2])->Texto(), "40");
    EXPECT_TRUE(dlg.GetDlgItem(kImportes[2])->isEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(kImportes[3])->isEnabled());
    dlg.OnOK();
    EXPECT_EQ(Lee(dlg.datos(), 2).importe, 40) << "stored on OK";
}

// The common row {1, 1000} becomes {2, 500}, the declarant's {2, 700} drops out and the spouse's
// {3, 60} moves up as {2, 60}. Those figures are for display only: stored, they would overwrite
// the full 1000.
TEST(CTemplateRowsDlg, SpouseViewHalvesCommonRowsAndStoresNothing)
{
    EntornoDialogos e;
    e.Hogar(true, false, 3);
    CDialogoDeclarado dlg(CuatroFilas());
    const auto b = Bloque({{1, 1000}, {2, 700}, {3, 60}});
    dlg.PonDatos(b.data(), b.size());
    dlg.PonDocumento(&e.documento);
    dlg.Create();

    EXPECT_EQ(Lee(dlg.visible(), 0).titular, 2);
    EXPECT_EQ(Lee(dlg.visible(), 0).importe, 500);
    EXPECT_EQ(Lee(dlg.visible(), 1).titular, 2) << "the spouse's row, shown as the person's own";
    EXPECT_EQ(Lee(dlg.visible(), 1).importe, 60);
    EXPECT_EQ(Lee(dlg.visible(), 2).titular, 0) << "the declarant's row is gone";
    dlg.OnOK();
    EXPECT_EQ(dlg.codigoFin(), IDCANCEL);
    EXPECT_EQ(dlg.datos(), b);
}

// A double cannot be blank, so the difference has to come from the text of the cell. The blanked
// row is the last one filled, so no row below can move up and put a holder back there.
TEST(CTemplateRowsDlg, ZeroKeepsTheHolderBlankLosesIt)
{
    EntornoDialogos e;
    CDialogoDeclarado dlg(CuatroFilas());
    const auto b = Bloque({{2, 10}, {3, 20}});
    dlg.PonDatos(b.data(), b.size());
    dlg.Create();

    dlg.Edicion(kImportes[0])->PonTexto("0");
    dlg.Edicion(kImportes[1])->PonTexto("");
    dlg.OnOK();

    EXPECT_EQ(dlg.codigoFin(), IDOK);
    EXPECT_EQ(Lee(dlg.datos(), 0).titular, 2);
    EXPECT_EQ(Lee(dlg.datos(), 1).titular, 0);
}

// Ending with OK and storing rows are separate rules. FilasEditables decides the second, so a
// caller may get IDOK with the block unchanged.
TEST(CTemplateRowsDlg, TheDeclarantsViewOfAReturnWithAChildIsFilteredThoughOkIsAllowed)
{
    // Declarant view of a return with a second child only: the dialog may end with OK, but its rows
    // are the declarant's share, shown and never stored.
    EntornoDialogos e;
    CDialogoDeclarado dlg(CuatroFilas());
    const auto b = Bloque({{1, 1000}, {5, 30}});
    dlg.PonDatos(b.data(), b.size());
    dlg.PonSituacion({2, 0, false, false, true});
    dlg.Create();

    EXPECT_EQ(dlg.FilasEditables, 0);
    EXPECT_EQ(Lee(dlg.visible(), 0).titular, 2);
    EXPECT_EQ(Lee(dlg.visible(), 0).importe, 500) << "the common row halved";
    EXPECT_EQ(Lee(dlg.visible(), 1).titular, 0) << "the child's row is not the declarant's";
    EXPECT_FALSE(dlg.GetDlgItem(kImportes[0])->isEnabled());
    dlg.OnOK();

    EXPECT_EQ(dlg.codigoFin(), IDOK);
    EXPECT_EQ(dlg.datos(), b) << "nothing of the filtered rows goes back";
}

// The same view as with the child, but with nobody else in the return: nothing is filtered, and
// the 35 replaces the 1000.
TEST(CTemplateRowsDlg, TheDeclarantAloneKeepsEditableRows)
{
    EntornoDialogos e;
    CDialogoDeclarado dlg(CuatroFilas());
    const auto b = Bloque({{2, 1000}});
    dlg.PonDatos(b.data(), b.size());
    dlg.PonSituacion({2, 0, false, false, false});
    dlg.Create();

    dlg.Edicion(kImportes[0])->PonTexto("35");
    dlg.OnOK();

    EXPECT_EQ(dlg.FilasEditables, 1);
    EXPECT_EQ(dlg.codigoFin(), IDOK);
    EXPECT_EQ(Lee(dlg.datos(), 0).importe, 35);
}

TEST(CTemplateRowsDlg, HolderHintOnlyForHolderCells)
{
    EntornoDialogos e;
    CDialogoDeclarado dlg(CuatroFilas());
    dlg.PonSituacion({1, 1, true, false, false});
    dlg.Create();
    // The dialog opens on its first holder cell, which shows the hint.
    EXPECT_EQ(dlg.GetDlgItemText(kPista), "C(o)m\xC3\xBAn (D)eclarante (C)\xC3\xB3nyuge");

    // Blanked by the test, so that a hint seen afterwards can only come from the entry just
    // notified.
    dlg.SetDlgItemText(kPista, "");
    dlg.OnEntradaCampo(kImportes[0]);
    EXPECT_EQ(dlg.GetDlgItemText(kPista), "");
    dlg.OnEntradaCampo(kTitulares[1]);
    EXPECT_EQ(dlg.GetDlgItemText(kPista), "C(o)m\xC3\xBAn (D)eclarante (C)\xC3\xB3nyuge");
    // The qualified name calls the base class's own operation, passing by any override in the
    // derived dialog.
    EXPECT_EQ(dlg.CTemplateRowsDlg::OnSeleccionCampo(999), 0) << "an id outside the table";
}

// View 1 of a household with a spouse is an editable one, so the holder cells take the letters:
// 'o' gives holder 1 and 'd' holder 2.
TEST(CTemplateRowsDlg, AChosenHolderTakesTheFocusToItsOwnRowWhereverTheRowGoes)
{
    EntornoDialogos e;
    e.Hogar(true, false, 1);
    CDialogoDeclarado dlg(CuatroFilas());
    const auto b = Bloque({{2, 10}, {3, 20}});
    dlg.PonDatos(b.data(), b.size());
    dlg.PonDocumento(&e.documento);
    dlg.Create();
    // The focus is read from QApplication, which has one only in an active window.
    dlg.show();
    QApplication::setActiveWindow(&dlg);

    // The first row's holder changed while a later row is filled: the focus stays in the first row.
    dlg.GetDlgItem(kTitulares[0])->setFocus();
    QTest::keyClick(dlg.GetDlgItem(kTitulares[0]), 'o');
    EXPECT_EQ(Lee(dlg.visible(), 0).titular, 1);
    EXPECT_EQ(QApplication::focusWidget(), dlg.GetDlgItem(kImportes[0]));

    // A holder typed in the last row moves up to the first free row, and the focus with it.
    dlg.GetDlgItem(kTitulares[3])->setFocus();
    // Rows 0 and 1 are filled, so the holder typed in row 3 lands in row 2. The focus must go to
    // amount 203, not to 204 beside the cell where the key was pressed.
    QTest::keyClick(dlg.GetDlgItem(kTitulares[3]), 'd');
    EXPECT_EQ(Lee(dlg.visible(), 2).titular, 2);
    EXPECT_EQ(QApplication::focusWidget(), dlg.GetDlgItem(kImportes[2]));
}
