#pragma once

#include <core/cexportacion.h>

#include <platform/ui/cdialog.h>

class QListWidget;

/// Dialog 1749, the export list: every stored declaration (in-use ones marked), several may
/// be chosen; OK takes the chosen ones in list order.
class CDlgExportacion : public CDialog {
public:
    /// On the declarations of `contexto`; inert while its declarations database is closed.
    CDlgExportacion(CContexto& contexto, IEntornoTransferencia* entorno, QWidget* padre = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id) override;
    static PlantillaDialogo Plantilla();

    CExportacion& logica() { return m_logica; }
    QListWidget* lista() const { return m_lista; }

private:
    CContexto& m_contexto;
    CExportacion m_logica;
    QListWidget* m_lista = nullptr;
};
