#pragma once

#include <platform/ui/cdialog.h>
#include <platform/ui/cimpresora.h>

#include <string>
#include <vector>

/// Dialog 1538 "Imprimir": the printer (or a PDF file), the page range (offered only for a reprint)
/// and "Copia Adicional para el interesado", which adds one copy of every page. OK and Cancel are
/// flat icon buttons; "Instalar..." opens the printer set-up of the printer chosen, for this print.
/// The PDF file prints on the paper and orientation set up for it when it is the program's printer.
class CDlgImprimir : public CDialog {
public:
    explicit CDlgImprimir(QWidget* padre = nullptr);

    static PlantillaDialogo Plantilla();

    bool OnInitDialog() override;
    bool OnCommand(int id) override;
    void OnOK() override;
    /// The printer set-up (paper, orientation, another printer) of the destination shown; a PDF
    /// file has none.
    void OnInstalar();

    /// Destinations offered: the PDF file (its file name from `FicheroPdf`) and the system's printers.
    std::vector<DescripcionImpresora> Impresoras;
    /// The destination: the application's printer when the dialog opens, which it offers with its
    /// settings in place of the list's entry of that name (none, or one the list lacks: the PDF
    /// file); the one chosen after OK.
    DescripcionImpresora Impresora;
    /// The PDF file proposed, then chosen.
    std::string FicheroPdf;
    int CopiaAdicional = 0;
    /// 1: the check box is enabled (not the paper copy of a telematic submission).
    int PermiteCopia = 1;
    /// 1: printed before; with `PermiteCopia` the page range is offered.
    int YaImpresa = 0;
    /// The form's first and last page; the range chosen (the whole form with "Todo").
    int Minimo = 1, Maximo = 14;
    int Desde = 1, Hasta = 14;
    /// 1 when "Páginas" was chosen.
    int RangoPaginas = 0;

    static constexpr int kImpresora = 1088;
    static constexpr int kFichero = 1090;
    static constexpr int kTodo = 1056;
    static constexpr int kPaginas = 1058;
    static constexpr int kDesde = 1152;
    static constexpr int kHasta = 1153;
    static constexpr int kCopia = 2007;
    static constexpr int kInstalar = 1024;

private:
    void actualizaFichero();
};
