#pragma once

#include <platform/ui/cimpresora.h>

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QRadioButton;

/// The printer set-up (Archivo > Configurar impresora, and Instalar... of the print dialog): the
/// printer, or the PDF file destination, with its paper and orientation. It prints nothing and
/// offers no range, copies or page order.
class DlgConfiguraImpresora : public QDialog {
public:
    /// The texts of the interface language, by key, with their Castellano default.
    using Textos = std::function<std::string(const std::string& clave, const std::string& defecto)>;

    /// Offers the PDF file destination and `impresoras`, opening on `inicial` (the PDF file when it
    /// names none of them) with its paper and orientation.
    DlgConfiguraImpresora(const Textos& textos, std::vector<DescripcionImpresora> impresoras,
                          const DescripcionImpresora& inicial, QWidget* padre = nullptr);

    /// The destination chosen with the paper and orientation chosen; the rest of its settings are
    /// the printer's own, or the ones it opened with when it is the printer it opened on.
    DescripcionImpresora Elegida() const;

private:
    std::vector<DescripcionImpresora> m_destinos;
    QComboBox* m_impresora = nullptr;
    QComboBox* m_papel = nullptr;
    QRadioButton* m_vertical = nullptr;
    QRadioButton* m_horizontal = nullptr;
};
