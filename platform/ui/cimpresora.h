#pragma once

#include <QSize>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPainter;
class QPagedPaintDevice;
class QPrinter;
class TemporalJunto;

// Paper sizes, orientations and duplex modes of a printer description.
constexpr int DMPAPER_LETTER = 1;
constexpr int DMPAPER_A4 = 9;
constexpr int DMORIENT_PORTRAIT = 1;
constexpr int DMORIENT_LANDSCAPE = 2;
constexpr int DMDUP_SIMPLEX = 1;
constexpr int DMDUP_VERTICAL = 2;
constexpr int DMDUP_HORIZONTAL = 3;

/// What the print checks read of a printer: its name and port, paper, orientation, duplex, its
/// real vertical resolution and its print quality (negative: a device-independent quality class).
/// A printer with `ficheroPdf` set writes a PDF file there instead of going to a device.
struct DescripcionImpresora {
    std::string nombre;
    std::string puerto;
    int papel = DMPAPER_A4;
    int orientacion = DMORIENT_PORTRAIT;
    int duplex = DMDUP_SIMPLEX;
    int resolucionY = 300;
    int calidad = 300;
    std::string ficheroPdf;
    /// The print dialog's "Fichero PDF" entry: a PDF file the user names, not a printer.
    bool destinoPdf = false;

    bool esPdf() const { return !ficheroPdf.empty(); }
};

/// The PDF file destination offered by the print dialog, writing to `fichero` at `ppp` dots per inch.
DescripcionImpresora ImpresoraPdf(const std::string& fichero, int ppp = 300);

/// What the print checks read of a Qt printer as it is set up (a printer set to print to a file is
/// the PDF file destination).
DescripcionImpresora DescribeImpresora(const QPrinter& impresora);
/// Sets `impresora` up as `descripcion` says: the printer of that name (or the PDF file), its paper,
/// orientation and duplex.
void AplicaImpresora(const DescripcionImpresora& descripcion, QPrinter& impresora);

/// Puts the paper and orientation of `descripcion` on `impresora`, whatever it prints to.
void AplicaPapel(const DescripcionImpresora& descripcion, QPrinter& impresora);

/// Stand-in printers that write PDF files into `carpeta`: one sound A4 printer and one for each
/// setting the print checks refuse (Letter, landscape, duplex, 200 dpi) and one whose low
/// resolution is reported as a negative quality class.
std::vector<DescripcionImpresora> ImpresorasSustitutas(const std::string& carpeta);

/// The system's printers as the print dialog lists them (none where the system has none).
std::vector<DescripcionImpresora> ImpresorasSistema();

/// Prints a document on `impresora` as a printer dialog left it, the job titled `documento`:
/// `dibuja` draws its pages there (false: it could not). A file to print to is written under a
/// private temporary name beside it and takes its name only when whole, so a failure or a kill
/// leaves no partial file under the name. False, with `error` saying why, when the document was
/// not printed or written.
bool ImprimeDocumento(QPrinter& impresora, const std::string& documento, const std::function<bool(QPrinter&)>& dibuja,
                      std::string& error);

/// One printed document on a printer: pages are drawn with the painter between StartPage and
/// EndPage. A PDF destination is written under a private temporary name beside its target and put
/// in place by EndDoc only; AbortDoc (or destruction without EndDoc) leaves no file.
class CImpresora {
public:
    explicit CImpresora(DescripcionImpresora descripcion);
    ~CImpresora();
    CImpresora(const CImpresora&) = delete;
    CImpresora& operator=(const CImpresora&) = delete;

    const DescripcionImpresora& descripcion() const { return m_descripcion; }

    /// Starts the document: false (with `error()` saying why) when the device cannot be opened.
    bool StartDoc(const std::string& documento);
    bool StartPage();
    bool EndPage();
    /// Ends the document and puts the file in place: false when it cannot be written.
    bool EndDoc();
    /// Drops the document: nothing is printed, no file is left.
    void AbortDoc();

    /// The painter of the page being drawn (valid between StartDoc and EndDoc).
    QPainter& painter();
    /// The printable area in device units.
    QSize areaImprimible() const;
    int paginasImpresas() const { return m_paginas; }
    const std::string& error() const { return m_error; }

private:
    DescripcionImpresora m_descripcion;
    std::unique_ptr<QPagedPaintDevice> m_dispositivo;
    std::unique_ptr<QPainter> m_pintor;
    std::unique_ptr<TemporalJunto> m_temporal;
    std::string m_error;
    int m_paginas = 0;
    bool m_paginaAbierta = false;
};
