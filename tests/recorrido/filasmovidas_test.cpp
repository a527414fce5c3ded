// A row of a cell dialog that moves up when the holder above it is erased, as a married couple made
// with Alta meets it in the housing accounts behind the housing wizard's columns: the column moves
// whole and the place it leaves is empty, so no amount is left behind to be counted twice.
#include "mecanografo.h"

#include <tests/app/programaprueba.h>

#include <controls/ctitularedit.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <platform/base/cp1252.h>
#include <platform/ui/constantes.h>
#include <shell/crentaapp.h>
#include <wizards/casistente.h>
#include <wizards/cpaginavivienda.h>
#include <wizards/cvivienda.h>

#include <QAbstractButton>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>

namespace {

using M = Mecanografo;

// Page 1 of the housing wizard: the holder of each column, and the acquisition with outside
// financing in the two years after it, of the same columns.
constexpr int kTitularColumna[2] = {1303, 1322};
constexpr int kAdquisicion[2] = {1286, 1287};
constexpr int kCuentas = 1265;  // the housing-account cell of column 1, whose "..." opens the accounts

std::string texto(QWidget* w) { return cp1252::aUtf8(dynamic_cast<CEditEx&>(*w).Texto()); }

}  // namespace

TEST(FilasMovidas, ErasingTheFirstAccountHolderMovesTheSpousesColumnWholeAndLeavesItsPlaceEmpty)
{
    ProgramaPrueba programa;
    Mecanografo usuario(programa);
    ASSERT_NO_FATAL_FAILURE(M::altaCasados(programa, "Casados vivienda"));
    ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(211));

    bool cuentas = false;
    usuario.abreDialogo(211, "DEDVIV", [&](QWidget& ventana) {
        auto& hoja = dynamic_cast<CVivienda&>(ventana);
        auto* p = dynamic_cast<CPaginaVivienda*>(hoja.GetPage(0));
        ASSERT_NE(p, nullptr);
        M::escribeEn(p->Celda(kTitularColumna[0]), "d");
        M::escribeEn(p->Celda(kAdquisicion[0]), "1000000");
        M::escribeEn(p->Celda(kTitularColumna[1]), "c");
        M::escribeEn(p->Celda(kAdquisicion[1]), "2000000");
        ASSERT_EQ(texto(p->Celda(kTitularColumna[1])), "CÓNYUGE");

        // In the accounts, the first row's holder (the declarant's column) is erased from its list.
        programa.CuandoModal<QDialog>([&cuentas](QDialog& d) {
            cuentas = d.windowTitle() == QStringLiteral("CUENTAS VIVIENDA");
            auto& dlg = dynamic_cast<CDialogoDeclarado&>(d);
            auto* titular = dynamic_cast<CTitularEdit*>(dlg.GetDlgItem(1303));
            ASSERT_NE(titular, nullptr);
            ASSERT_TRUE(titular->boton() && titular->boton()->isEnabled()) << "the holder's drop button";
            ASSERT_NO_FATAL_FAILURE(M::clic(titular->boton()));
            ASSERT_TRUE(titular->ListaAbierta());
            ASSERT_EQ(titular->lista()->item(0)->text(), QStringLiteral("<BORRAR>"));
            titular->lista()->setCurrentRow(0);
            ASSERT_NO_FATAL_FAILURE(M::tecla(Qt::Key_Return));
            EXPECT_EQ(dlg.DameTitularFila(0), 3) << "the spouse's row moved up";
            EXPECT_EQ(dlg.DameTitularFila(1), 0);
            ASSERT_NO_FATAL_FAILURE(M::clic(dlg.GetDlgItem(IDOK)));
        });
        QAbstractButton* boton = M::botonPuntos(*p, p->Celda(kCuentas));
        ASSERT_NE(boton, nullptr) << "the housing-account cell has no \"...\" button";
        M::clic(boton);

        // Column 1 is the spouse's with the spouse's acquisition; column 2 is empty whole.
        EXPECT_EQ(texto(p->Celda(kTitularColumna[0])), "CÓNYUGE");
        EXPECT_EQ(p->Celda(kAdquisicion[0])->text(), QStringLiteral("2.000.000"));
        EXPECT_EQ(texto(p->Celda(kTitularColumna[1])), "");
        EXPECT_EQ(p->Celda(kAdquisicion[1])->text(), QString());

        // The declarant chosen again in column 2 starts with nothing of the spouse's.
        M::escribeEn(p->Celda(kTitularColumna[1]), "d");
        EXPECT_EQ(texto(p->Celda(kTitularColumna[1])), "DECLARANTE");
        EXPECT_EQ(p->Celda(kAdquisicion[1])->text(), QString()) << "the spouse's amount counted twice";
        M::clic(hoja.BotonEstandar(IDCANCEL));
    });
    EXPECT_TRUE(cuentas) << "dialog 231 came up from the housing-account cell";
    programa.servicios.respuestasCaja = {IDNO};
}
