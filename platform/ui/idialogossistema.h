#pragma once

#include <platform/ui/cimpresora.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPrinter;
class QWidget;

/// What a printer dialog is opened for.
struct PeticionImpresora {
    /// The printer it opens on, with its settings (none: the system's default printer).
    std::optional<DescripcionImpresora> impresora;
    /// Pages of the document, among which a range may be chosen (0: no range is offered).
    int paginas = 0;
    /// The printer set-up: a printer and its settings are chosen, nothing is printed.
    bool configuracion = false;
};

/// System dialogs: message boxes, file choice and printer choice, and the system's printers.
///
/// No file dialog hands back, and no printer dialog prints to, a file of a database the program
/// holds open: the name is checked when the user accepts it, before anything opens it, and refused
/// with a message that names it; the dialog then stays for another name.
class IDialogosSistema {
public:
    virtual ~IDialogosSistema() = default;
    /// MB_* buttons and icon in `tipo`; returns IDOK, IDCANCEL, IDYES or IDNO.
    virtual int MessageBox(QWidget* padre, const std::string& texto, const std::string& titulo, unsigned tipo) = 0;
    /// A file to read; empty when the user cancels. `filtro` as "Texto (*.ren)".
    std::string ArchivoAbrir(QWidget* padre, const std::string& titulo, const std::string& carpeta,
                             const std::string& filtro);
    /// How the name the user accepts becomes the file written (an extension added, say).
    using Completa = std::function<std::string(const std::string&)>;
    /// A file to write, as `completa` makes it from the name accepted (none: the name itself); empty
    /// when the user cancels. The name accepted and the file are both checked, and a file that exists
    /// is replaced only when the user says so to a question that names it.
    std::string ArchivoGuardar(QWidget* padre, const std::string& titulo, const std::string& propuesto,
                               const std::string& filtro, const Completa& completa = {});
    /// Lets the user set up `impresora` for a print; false when cancelled. The dialog opens on the
    /// application's printer with its settings (CWinApp::ImpresoraAplicacion), else on `impresora`
    /// as it is; `paginas` above 0 offers a range among them, else none is offered. The print keeps
    /// the application's printer's paper and orientation, whatever destination is chosen. A file to print
    /// to is checked as the user accepts the dialog, and one that exists is replaced only when the
    /// user says so. A printer still left writing to a held file is refused: the user is told, the
    /// file name is cleared, and the answer is false.
    bool EligeImpresora(QWidget* padre, QPrinter& impresora, int paginas = 0);
    /// The printer set-up: lets the user choose a printer or the PDF file destination, its paper and
    /// orientation, starting from `impresora`, which then holds the choice; false when cancelled. No
    /// range, copies or page order, nothing printed. By default the printer dialog as a set-up.
    virtual bool ConfiguraImpresora(QWidget* padre, DescripcionImpresora& impresora);
    /// The system's printers, each with its own settings (none where the system has none).
    virtual std::vector<DescripcionImpresora> Impresoras() = 0;
    /// The name of the system's default printer; empty when it has none.
    virtual std::string ImpresoraPredeterminada() = 0;

    /// What a dialog does with the name the user accepts in it (`dialogo` parents any message):
    /// the file to use, or empty once the user has been told why it cannot be (the dialog then
    /// stays for another name).
    using Comprobacion = std::function<std::string(QWidget* dialogo, const std::string& elegido)>;

protected:
    /// The dialogs themselves, which run `comprueba` on each name the user accepts.
    virtual std::string archivoAbrir(QWidget* padre, const std::string& titulo, const std::string& carpeta,
                                     const std::string& filtro, const Comprobacion& comprueba) = 0;
    virtual std::string archivoGuardar(QWidget* padre, const std::string& titulo, const std::string& propuesto,
                                       const std::string& filtro, const Comprobacion& comprueba) = 0;
    /// `impresora` is already set up on the printer of `peticion`; `elegido` checks a file picked with
    /// the dialog's chooser of the output file, `fichero` the file to print to when the user prints
    /// to one.
    virtual bool eligeImpresora(QWidget* padre, QPrinter& impresora, const PeticionImpresora& peticion,
                                const Comprobacion& elegido, const Comprobacion& fichero) = 0;

private:
    bool eligeImpresora(QWidget* padre, QPrinter& impresora, const PeticionImpresora& peticion);
    /// Whether `ruta` reaches a held file; if so the user was told, in a box parented to `dialogo`.
    bool rechazaRetenido(QWidget* dialogo, const std::string& ruta);
    /// The check that refuses a held file (rechazaRetenido) and takes any other name as it is.
    Comprobacion sinRetenidos();
};
