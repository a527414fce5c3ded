/*
 * Describes printers as plain data, sets Qt printers up from those descriptions, and prints
 * documents on a device or into a PDF file. A caller either hands ImprimeDocumento a configured
 * QPrinter and a drawing callback, or drives CImpresora through StartDoc, then StartPage and
 * EndPage for each page, then EndDoc. Both routes draw file output into a TemporalJunto and call
 * coloca only after drawing has succeeded, so the target name is not touched by a failed job.
 * CImpresora keeps the device, painter and temporary as shared state, and a null painter means
 * that no document is open.
 */
#include <platform/ui/cimpresora.h>

#include <platform/ui/crecursos.h>
#include <platform/ui/errorsistema.h>
#include <platform/ui/servicios.h>

#include <platform/base/temporaljunto.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A printer's printable area: 5 mm short of the paper on every side.
QPageLayout disposicion(const DescripcionImpresora& d)
{
    // Any code but DMPAPER_LETTER gives A4, including the 0 that DescribeImpresora reports for
    // other sizes: a printer on Legal paper is described as 0 and laid out here as A4.
    const QPageSize papel(d.papel == DMPAPER_LETTER ? QPageSize::Letter : QPageSize::A4);
    const auto orientacion = d.orientacion == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(papel, orientacion, QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
}

// Reads the temporary to choose the message, so call it before that object is destroyed; StartDoc
// resets its temporary only afterwards.
std::string errorTemporal(const std::string& fichero, const TemporalJunto& temporal)
{
    return !temporal.retenida().empty()
               ? servicios::TextoFicheroRetenido(fichero, temporal.retenida())
               : Recursos().Texto("texto:imprimir-no-crea",
                                  "No se puede crear el fichero %1: compruebe que la carpeta existe y que puede "
                                  "escribir en ella.",
                                  {fichero});
}

std::string errorEscritura(const std::string& fichero)
{
    return Recursos().Texto("texto:imprimir-no-escribe", "No se puede escribir el fichero %1.", {fichero});
}

std::string errorColocado(const std::string& fichero, const Fallo& fallo)
{
    return Recursos().Texto("texto:imprimir-no-queda",
                            "No se puede escribir el fichero %1: %2. Compruebe el disco y vuelva a imprimir.",
                            {fichero, TextoFallo(fallo)});
}

}  // namespace

bool ImprimeDocumento(QPrinter& impresora, const std::string& documento, const std::function<bool(QPrinter&)>& dibuja,
                      std::string& error)
{
    impresora.setDocName(QString::fromStdString(documento));
    // An empty output name means the job goes to a device: there is no file to put in place and
    // the callback's result decides alone.
    const QString destino = impresora.outputFileName();
    if (destino.isEmpty()) {
        if (dibuja(impresora))
            return true;
        error = Recursos().Texto("texto:imprimir-no-imprime", "No se puede imprimir en %1.",
                                 {impresora.printerName().toStdString()});
        return false;
    }
    const std::string fichero = destino.toStdString();
    TemporalJunto temporal(fichero);
    if (!temporal.valido()) {
        error = errorTemporal(fichero, temporal);
        return false;
    }
    // Redirect before the callback runs, because the output file is opened when a painter begins
    // on the printer. The callback must also end its painter before returning, since the PDF is
    // completed only then.
    impresora.setOutputFileName(QString::fromStdString(temporal.ruta()));
    const bool dibujado = dibuja(impresora);
    // Restored before the result is checked, so the caller's printer names its real target again
    // after success and failure alike.
    impresora.setOutputFileName(destino);
    if (!dibujado) {
        error = errorEscritura(fichero);
        return false;
    }
    // As the user's new file, and only once it is on the disk under its name.
    const Resultado<void> colocado = temporal.coloca(ModoFicheroUsuario());
    if (!colocado) {
        error = errorColocado(fichero, colocado.fallo());
        return false;
    }
    return true;
}

// Paper, orientation and duplex keep the struct's defaults: A4, portrait, simplex.
DescripcionImpresora ImpresoraPdf(const std::string& fichero, int ppp)
{
    DescripcionImpresora d;
    d.nombre = "Fichero PDF";
    d.puerto = fichero;
    d.resolucionY = d.calidad = ppp;
    d.ficheroPdf = fichero;
    d.destinoPdf = true;
    return d;
}

DescripcionImpresora DescribeImpresora(const QPrinter& impresora)
{
    // Both tests count: a printer in PDF format with no file name yet is described as a device
    // below.
    if (impresora.outputFormat() == QPrinter::PdfFormat && !impresora.outputFileName().isEmpty())
        return ImpresoraPdf(impresora.outputFileName().toStdString(), impresora.resolution());
    DescripcionImpresora d;
    d.nombre = impresora.printerName().toStdString();
    d.puerto = QPrinterInfo::printerInfo(impresora.printerName()).location().toStdString();
    const QPageLayout l = impresora.pageLayout();
    // 0 stands for a paper that is neither A4 nor Letter, so a check comparing against either
    // constant fails for it.
    d.papel = l.pageSize().id() == QPageSize::A4       ? DMPAPER_A4
              : l.pageSize().id() == QPageSize::Letter ? DMPAPER_LETTER
                                                       : 0;
    d.orientacion = l.orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    // Every mode other than long or short side, automatic duplex included, is reported as simplex.
    d.duplex = impresora.duplex() == QPrinter::DuplexLongSide    ? DMDUP_VERTICAL
               : impresora.duplex() == QPrinter::DuplexShortSide ? DMDUP_HORIZONTAL
                                                                 : DMDUP_SIMPLEX;
    d.resolucionY = d.calidad = impresora.resolution();
    return d;
}

void AplicaImpresora(const DescripcionImpresora& descripcion, QPrinter& impresora)
{
    // A PDF destination leaves here with its page layout and duplex untouched; AplicaPapel sets
    // the paper for that case.
    if (descripcion.destinoPdf) {
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(QString::fromStdString(descripcion.ficheroPdf));
        return;
    }
    // An empty name keeps the printer already selected in the object.
    if (!descripcion.nombre.empty())
        impresora.setPrinterName(QString::fromStdString(descripcion.nombre));
    impresora.setPageLayout(disposicion(descripcion));
    impresora.setDuplex(descripcion.duplex == DMDUP_VERTICAL     ? QPrinter::DuplexLongSide
                        : descripcion.duplex == DMDUP_HORIZONTAL ? QPrinter::DuplexShortSide
                                                                 : QPrinter::DuplexNone);
}

void AplicaPapel(const DescripcionImpresora& descripcion, QPrinter& impresora)
{
    impresora.setPageLayout(disposicion(descripcion));
}

std::vector<DescripcionImpresora> ImpresorasSustitutas(const std::string& carpeta)
{
    auto una = [&](const char* nombre, int papel, int orientacion, int duplex, int ppp, int calidad) {
        DescripcionImpresora d;
        d.nombre = nombre;
        d.puerto = "FILE:";
        d.papel = papel;
        d.orientacion = orientacion;
        d.duplex = duplex;
        d.resolucionY = ppp;
        d.calidad = calidad;
        // With carpeta "/tmp/p", "Laser A4" writes to "/tmp/p/Laser A4.pdf". destinoPdf stays
        // false, so esPdf() is true and CImpresora writes a file, while the entry still counts as
        // a printer and not as the dialog's PDF choice.
        d.ficheroPdf = (fs::path(carpeta) / (std::string(nombre) + ".pdf")).string();
        return d;
    };
    return {
        una("Laser A4", DMPAPER_A4, DMORIENT_PORTRAIT, DMDUP_SIMPLEX, 300, 300),
        una("Carta", DMPAPER_LETTER, DMORIENT_PORTRAIT, DMDUP_SIMPLEX, 300, 300),
        una("Apaisada", DMPAPER_A4, DMORIENT_LANDSCAPE, DMDUP_SIMPLEX, 300, 300),
        una("Doble cara", DMPAPER_A4, DMORIENT_PORTRAIT, DMDUP_VERTICAL, 300, 300),
        una("Matricial 200", DMPAPER_A4, DMORIENT_PORTRAIT, DMDUP_SIMPLEX, 200, 200),
        una("Borrador 200", DMPAPER_A4, DMORIENT_PORTRAIT, DMDUP_SIMPLEX, 200, -3),
    };
}

std::vector<DescripcionImpresora> ImpresorasSistema()
{
    std::vector<DescripcionImpresora> r;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        // The same mode that StartDoc uses, so the resolution described is that of the device
        // later printed on.
        const QPrinter impresora(info, QPrinter::HighResolution);
        r.push_back(DescribeImpresora(impresora));
    }
    return r;
}

CImpresora::CImpresora(DescripcionImpresora descripcion) : m_descripcion(std::move(descripcion)) {}

CImpresora::~CImpresora()
{
    // After EndDoc both pointers are null and nothing is aborted; an unfinished document still
    // holds at least one of them.
    if (m_pintor || m_temporal)
        AbortDoc();
}

bool CImpresora::StartDoc(const std::string& documento)
{
    // Starting from zero lets one object print several documents in turn, and StartPage relies on
    // it to recognise the first page.
    m_paginas = 0;
    m_paginaAbierta = false;
    if (m_descripcion.esPdf()) {
        // The pages hold taxpayer data: a private file (0600) beside the target until it is complete.
        m_temporal = std::make_unique<TemporalJunto>(m_descripcion.ficheroPdf);
        if (!m_temporal->valido()) {
            m_error = errorTemporal(m_descripcion.ficheroPdf, *m_temporal);
            m_temporal.reset();
            return false;
        }
        auto escritor = std::make_unique<QPdfWriter>(QString::fromStdString(m_temporal->ruta()));
        // Zero or a negative resolution falls back to 300 dots per inch. Resolution and layout are
        // set before the painter begins, because that already opens the first page.
        escritor->setResolution(m_descripcion.resolucionY > 0 ? m_descripcion.resolucionY : 300);
        escritor->setPageLayout(disposicion(m_descripcion));
        escritor->setTitle(QString::fromStdString(documento));
        escritor->setCreator(QStringLiteral("Nelvar"));
        m_dispositivo = std::move(escritor);
    } else {
        auto impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
        AplicaImpresora(m_descripcion, *impresora);
        impresora->setDocName(QString::fromStdString(documento));
        // The printer is still a local here, so returning leaves no device, painter or temporary
        // behind.
        if (!impresora->isValid()) {
            m_error = Recursos().Texto("texto:imprimir-no-abre", "No se puede abrir la impresora %1.",
                                       {m_descripcion.nombre});
            return false;
        }
        m_dispositivo = std::move(impresora);
    }
    m_pintor = std::make_unique<QPainter>();
    // On failure AbortDoc drops the device and the temporary but leaves m_error alone, so the
    // message set first survives.
    if (!m_pintor->begin(m_dispositivo.get())) {
        m_error = Recursos().Texto("texto:imprimir-no-empieza", "No se puede empezar a imprimir en %1.",
                                   {m_descripcion.nombre});
        AbortDoc();
        return false;
    }
    return true;
}

bool CImpresora::StartPage()
{
    if (!m_pintor)
        return false;
    // The painter's begin has already opened page one, so newPage is asked for only from the
    // second page on: with m_paginas 0 it is skipped, with 1 it is called. The count rises in
    // EndPage, so the two calls must alternate.
    if (m_paginas > 0 && !m_dispositivo->newPage())
        return false;
    m_paginaAbierta = true;
    return true;
}

bool CImpresora::EndPage()
{
    // Refusing when no page is open keeps one page from being counted twice.
    if (!m_pintor || !m_paginaAbierta)
        return false;
    m_paginaAbierta = false;
    ++m_paginas;
    return true;
}

bool CImpresora::EndDoc()
{
    if (!m_pintor)
        return false;
    // Ending the painter completes the output. The painter goes before the device it paints on,
    // and the device before coloca, so that the PDF writer has closed its file when it is put in
    // place.
    const bool bien = m_pintor->end();
    m_pintor.reset();
    m_dispositivo.reset();
    // No temporary means a real printer, whose job is finished at this point.
    if (!m_temporal)
        return bien;
    if (!bien) {
        m_error = errorEscritura(m_descripcion.ficheroPdf);
        m_temporal.reset();
        return false;
    }
    // The printed file is done only once it is on the disk under its name, as the user's new file.
    const Resultado<void> colocado = m_temporal->coloca(ModoFicheroUsuario());
    m_temporal.reset();
    if (!colocado) {
        m_error = errorColocado(m_descripcion.ficheroPdf, colocado.fallo());
        return false;
    }
    return true;
}

void CImpresora::AbortDoc()
{
    // The painter exists but is inactive when its begin failed in StartDoc, and then there is
    // nothing to end.
    if (m_pintor && m_pintor->isActive())
        m_pintor->end();
    m_pintor.reset();
    // Only a QPrinter has a job to abort; a PDF writer is simply destroyed, ahead of the temporary
    // it writes to.
    if (auto* impresora = dynamic_cast<QPrinter*>(m_dispositivo.get()))
        impresora->abort();
    m_dispositivo.reset();
    m_temporal.reset();
}

QPainter& CImpresora::painter() { return *m_pintor; }

QSize CImpresora::areaImprimible() const
{
    // Without a device the result is a default QSize, -1 by -1. Otherwise the margins are already
    // taken off: portrait A4 at 300 dots per inch loses 59 dots on each side, 2480 by 3508
    // becoming about 2362 by 3390.
    if (!m_dispositivo)
        return {};
    return {m_dispositivo->width(), m_dispositivo->height()};
}
