#pragma once

#include <string>

class QWidget;

/// The file dialog of the transfer commands: open (import) or save (export), with the title,
/// default extension and filter ("Name|*.ext|...||") given. A name typed without an extension
/// gets the default one.
class CDlgImportar {
public:
    CDlgImportar(bool abrir, std::string titulo, std::string extension, std::string filtro, QWidget* padre = nullptr);

    /// The chosen path (UTF-8), empty when the user cancelled.
    std::string DoModal();

    /// "Name|*.ext|Other|*.o||" as "Name (*.ext);;Other (*.o)".
    static std::string FiltroQt(const std::string& filtro);
    /// `ruta` with ".ext" appended when its file name has no extension.
    static std::string ConExtension(const std::string& ruta, const std::string& extension);

private:
    bool m_abrir;
    std::string m_titulo;
    std::string m_extension;
    std::string m_filtro;
    QWidget* m_padre;
};
