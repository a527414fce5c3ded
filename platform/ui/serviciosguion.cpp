/*
 * Stands in for the dialogs, desktop and metrics of a windows context, answering without showing
 * or opening anything. Construction swaps the object into the context's three slots and
 * destruction puts the former services back. In between, answers come from the public script
 * fields, which a test fills beforehand, and most calls leave a record to inspect afterwards.
 */
#include <platform/ui/serviciosguion.h>

#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/constantes.h>

#include <QPrinter>

ServiciosGuion::ServiciosGuion() : ServiciosGuion(CContextoVentanas::Actual()) {}

// The casts select which interface each `instala` call replaces. The context is kept by reference,
// so it must outlive this object.
ServiciosGuion::ServiciosGuion(CContextoVentanas& contexto)
    : m_contexto(contexto),
      m_dialogosAnterior(contexto.instala(static_cast<IDialogosSistema*>(this))),
      m_escritorioAnterior(contexto.instala(static_cast<IEscritorio*>(this))),
      m_metricasAnterior(contexto.instala(static_cast<IMetricas*>(this)))
{}

// Restores the saved pointers blindly, so objects nested on one context must die in reverse order
// of creation.
ServiciosGuion::~ServiciosGuion()
{
    m_contexto.instala(m_dialogosAnterior);
    m_contexto.instala(m_escritorioAnterior);
    m_contexto.instala(m_metricasAnterior);
}

int ServiciosGuion::MessageBox(QWidget*, const std::string& texto, const std::string& titulo, unsigned tipo)
{
    cajas.push_back({texto, titulo, tipo});
    // IDOK comes back whatever buttons `tipo` asks for, so a yes/no box needs its answer queued.
    if (respuestasCaja.empty())
        return IDOK;
    int r = respuestasCaja.front();
    respuestasCaja.pop_front();
    return r;
}

std::string ServiciosGuion::archivoAbrir(QWidget*, const std::string&, const std::string&, const std::string&,
                                         const Comprobacion& comprueba)
{
    // With "a" and "b" queued and "a" refused, both are consumed and the result is what
    // `comprueba` made of "b"; later names stay for the next dialog.
    while (!archivos.empty()) {
        const std::string nombre = archivos.front();
        archivos.pop_front();
        if (std::string r = comprueba(nullptr, nombre); !r.empty())
            return r;
    }
    return {};
}

std::string ServiciosGuion::archivoGuardar(QWidget* p, const std::string& t, const std::string& c, const std::string& f,
                                           const Comprobacion& comprueba)
{
    return archivoAbrir(p, t, c, f, comprueba);
}

bool ServiciosGuion::eligeImpresora(QWidget*, QPrinter& impresora, const PeticionImpresora& peticion,
                                    const Comprobacion&, const Comprobacion& fichero)
{
    peticionesImpresora.push_back(peticion);
    if (!respuestaImpresora)
        return false;
    // The file named, else the file a stand-in printer writes.
    std::string destino = archivoImpresion;
    if (destino.empty() && peticion.impresora && !peticion.impresora->destinoPdf)
        destino = peticion.impresora->ficheroPdf;
    if (!destino.empty()) {
        // Print to the file, once it passes the dialog's check; a refusal is then cancelled.
        if (fichero(nullptr, destino).empty())
            return false;
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(QString::fromStdString(destino));
    }
    // A request without pages ignores the scripted range, which is otherwise passed on unclamped.
    if (peticion.paginas > 0 && rangoImpresion) {
        impresora.setPrintRange(QPrinter::PageRange);
        impresora.setFromTo(rangoImpresion->first, rangoImpresion->second);
    }
    return true;
}

bool ServiciosGuion::ConfiguraImpresora(QWidget* padre, DescripcionImpresora& impresora)
{
    if (!configuracion)
        return IDialogosSistema::ConfiguraImpresora(padre, impresora);
    // A false `respuestaImpresora` cancels before `configuracion` runs, leaving `impresora`
    // untouched.
    return respuestaImpresora && configuracion(impresora);
}

void ServiciosGuion::Beep(unsigned tipo) { pitidos.push_back(tipo); }

void ServiciosGuion::Ayuda(const std::string& archivo, unsigned contexto, unsigned comando)
{
    ayudas.push_back({archivo, contexto, comando});
}

bool ServiciosGuion::AbreEnlace(const std::string& enlace)
{
    // Recorded before the check, so refused links appear too.
    enlaces.push_back(enlace);
    return EsEnlacePermitido(enlace);
}

bool ServiciosGuion::AbreArchivo(const std::string& ruta)
{
    archivosAbiertos.push_back(ruta);
    return respuestaAbrirArchivo;
}
