#pragma once

#include <dialogs/base/ctemplatedlg.h>
#include <dialogs/base/iprogresointernet.h>

/// Dialog 272 "Generando el fichero de internet": the progress of a data-file writer, shown
/// without blocking the writer's loop (which lets it breathe between pages), over the main window
/// and holding the rest of the program's windows while it is up. Cancel hides it and tells the
/// writer at its next page.
class CDlgProgresoInternet : public CTemplateDlg, public IProgresoInternet {
public:
    explicit CDlgProgresoInternet(QWidget* padre = nullptr);

    static PlantillaDialogo Plantilla();

    bool OnInitDialog() override;
    void OnCancel() override;

    void PonTextos(const std::string& documento, const std::string& tipo, const std::string& pagina,
                   bool imprimiendo) override;
    void Atiende() override;
    bool Cancelado() const override { return m_cancelado != 0; }

    /// 1 when the file is written for printing.
    int Imprimiendo = 0;

private:
    int m_cancelado = 0;
};
