#pragma once

#include <dialogs/base/iprogresoimpresion.h>

#include <platform/ui/cdialog.h>

/// Dialog 96 "Imprimiendo": the document line, the page line and Cancel while a declaration prints.
/// Modal to the program's windows, so the declaration cannot change while it prints; the job lets it
/// breathe after each page and stops at Cancel.
class CDlgImprimiendo : public CDialog, public IProgresoImpresion {
public:
    explicit CDlgImprimiendo(QWidget* padre = nullptr);

    static PlantillaDialogo Plantilla();

    bool OnInitDialog() override;
    void OnCancel() override;

    void PonDocumento(const std::string& texto) override;
    void PonPagina(const std::string& texto) override;
    void Atiende() override;
    bool Cancelado() const override { return m_cancelado != 0; }

    static constexpr int kDocumento = 753;
    static constexpr int kPagina = 748;

private:
    int m_cancelado = 0;
};
