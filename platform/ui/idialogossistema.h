#pragma once

#include <string>

class QPrinter;
class QWidget;

/// System dialogs: message boxes, file choice and printer choice.
class IDialogosSistema {
public:
    virtual ~IDialogosSistema() = default;
    /// MB_* buttons and icon in `tipo`; returns IDOK, IDCANCEL, IDYES or IDNO.
    virtual int MessageBox(QWidget* padre, const std::string& texto, const std::string& titulo, unsigned tipo) = 0;
    /// A file to open or to write; empty when the user cancels. `filtro` as "Texto (*.ren)".
    virtual std::string ArchivoAbrir(QWidget* padre, const std::string& titulo, const std::string& carpeta,
                                     const std::string& filtro) = 0;
    virtual std::string ArchivoGuardar(QWidget* padre, const std::string& titulo, const std::string& propuesto,
                                       const std::string& filtro) = 0;
    /// Lets the user set up `impresora`; false when cancelled. A printer left writing to a file that
    /// is one of a database the program holds open is refused: the user is told, the file name is
    /// cleared, and the answer is false.
    bool EligeImpresora(QWidget* padre, QPrinter& impresora);

protected:
    /// The printer dialog itself.
    virtual bool eligeImpresora(QWidget* padre, QPrinter& impresora) = 0;
};
