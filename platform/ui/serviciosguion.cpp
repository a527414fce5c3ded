#include <platform/ui/serviciosguion.h>

#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/constantes.h>

#include <QPrinter>

ServiciosGuion::ServiciosGuion() : ServiciosGuion(CContextoVentanas::Actual()) {}

ServiciosGuion::ServiciosGuion(CContextoVentanas& contexto)
    : m_contexto(contexto),
      m_dialogosAnterior(contexto.instala(static_cast<IDialogosSistema*>(this))),
      m_escritorioAnterior(contexto.instala(static_cast<IEscritorio*>(this))),
      m_metricasAnterior(contexto.instala(static_cast<IMetricas*>(this)))
{}

ServiciosGuion::~ServiciosGuion()
{
    m_contexto.instala(m_dialogosAnterior);
    m_contexto.instala(m_escritorioAnterior);
    m_contexto.instala(m_metricasAnterior);
}

int ServiciosGuion::MessageBox(QWidget*, const std::string& texto, const std::string& titulo, unsigned tipo)
{
    cajas.push_back({texto, titulo, tipo});
    if (respuestasCaja.empty())
        return IDOK;
    int r = respuestasCaja.front();
    respuestasCaja.pop_front();
    return r;
}

std::string ServiciosGuion::ArchivoAbrir(QWidget*, const std::string&, const std::string&, const std::string&)
{
    if (archivos.empty())
        return {};
    std::string r = archivos.front();
    archivos.pop_front();
    return r;
}

std::string ServiciosGuion::ArchivoGuardar(QWidget* p, const std::string& t, const std::string& c, const std::string& f)
{
    return ArchivoAbrir(p, t, c, f);
}

bool ServiciosGuion::eligeImpresora(QWidget*, QPrinter& impresora)
{
    if (respuestaImpresora && !archivoImpresion.empty()) {
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(QString::fromStdString(archivoImpresion));
    }
    return respuestaImpresora;
}

void ServiciosGuion::Beep(unsigned tipo) { pitidos.push_back(tipo); }

void ServiciosGuion::Ayuda(const std::string& archivo, unsigned contexto, unsigned comando)
{
    ayudas.push_back({archivo, contexto, comando});
}

bool ServiciosGuion::AbreEnlace(const std::string& enlace)
{
    enlaces.push_back(enlace);
    return EsEnlacePermitido(enlace);
}

bool ServiciosGuion::AbreArchivo(const std::string& ruta)
{
    archivosAbiertos.push_back(ruta);
    return respuestaAbrirArchivo;
}
