#pragma once

#include <platform/ui/cdialog.h>

#include <string>

class QComboBox;

namespace pradel {

class CDoc;

// Dialog 181 "Buscar un titular": a sorted list of the holders in which a name is chosen or typed.
class CDlgBuscarTit : public CDialog {
public:
    explicit CDlgBuscarTit(const CDoc& documento, QWidget* padre = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;
    static PlantillaDialogo Plantilla();

    QComboBox* lista() const { return m_lista; }
    // The chosen or typed name after OK (UTF-8).
    std::string m_titular;

private:
    const CDoc& m_documento;
    QComboBox* m_lista = nullptr;
};

// Fills an editable combo box with `textos` in Spanish order (ñ after n, accents and case aside).
void LlenaListaOrdenada(QComboBox* lista, std::vector<std::string> textos);

}  // namespace pradel
