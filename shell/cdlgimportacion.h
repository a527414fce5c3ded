#pragma once

#include <core/cdeclaracionexistente.h>
#include <core/cimportacion.h>

#include <platform/ui/cdialog.h>

#include <memory>

class QListWidget;

/// Dialog 1751, the import list: the declarations of a transfer file; OK checks each chosen one
/// against the stored declarations, asking with dialog 174 on a name conflict.
class CDlgImportacion : public CDialog {
public:
    /// `pregunta` null: dialog 174 over this list. Inert while the declarations database of
    /// `contexto` is closed.
    CDlgImportacion(CContexto& contexto, const std::vector<NombreTransferencia>& nombres,
                    IEntornoTransferencia* entorno, IDlgDeclaracionExistente* pregunta = nullptr,
                    QWidget* padre = nullptr);
    ~CDlgImportacion() override;

    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id) override;
    static PlantillaDialogo Plantilla();

    CImportacion& logica() { return m_logica; }
    QListWidget* lista() const { return m_lista; }

private:
    CContexto& m_contexto;
    std::unique_ptr<IDlgDeclaracionExistente> m_preguntaPropia;
    CImportacion m_logica;
    QListWidget* m_lista = nullptr;
};
