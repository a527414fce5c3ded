#pragma once

#include <platform/ui/cdialog.h>

#include <string>

class QComboBox;

namespace pradel {

class CDoc;
class CDTPicker;

// Dialog 179 "Buscar una operacion": a description (chosen from the current holder's or typed)
// and a date, typed or picked on a calendar; a text that is no date is refused with the date
// field's message.
class CDlgBuscarOp : public CDialog {
public:
    explicit CDlgBuscarOp(CDoc& documento, QWidget* padre = nullptr);

    // Database failures while filling the list pass to the caller.
    bool OnInitDialog() override;
    void OnOK() override;
    static PlantillaDialogo Plantilla();

    // The chosen date as DD/MM/YYYY after OK.
    const std::string& DameFecha() const { return m_fecha; }
    QComboBox* lista() const { return m_lista; }
    CDTPicker* selectorFecha() const { return m_selector; }
    // The description after OK (UTF-8).
    std::string m_descripcion;

private:
    CDoc& m_documento;
    QComboBox* m_lista = nullptr;
    CDTPicker* m_selector = nullptr;
    std::string m_fecha;
};

}  // namespace pradel
