#pragma once

#include <QTextBrowser>

#include <string>

/// Read-only rich-text box showing one RTF file of ours.
class CRichText : public QTextBrowser {
public:
    explicit CRichText(QWidget* padre = nullptr);

    /// Shows the RTF file `ruta`; a missing file leaves the box empty. False when it cannot be read.
    bool AsignaFichero(const std::string& ruta);
    const std::string& fichero() const { return m_fichero; }

private:
    std::string m_fichero;
};
