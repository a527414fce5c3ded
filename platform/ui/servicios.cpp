#include <platform/ui/servicios.h>

#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/texto.h>

#include <platform/base/ficherosretenidos.h>

#include <QApplication>
#include <QPrinter>

namespace {
// A box without a title of its own carries the application's title (string 57344).
std::string tituloDeCaja(const std::string& titulo)
{
    return titulo.empty() && Recursos().Existe("57344") ? Recursos().LoadString(57344) : titulo;
}
}  // namespace

bool IDialogosSistema::EligeImpresora(QWidget* padre, QPrinter& impresora)
{
    if (!eligeImpresora(padre, impresora))
        return false;
    // A printer of the system may print to a file too, not only the PDF destination.
    const std::string fichero = deQt(impresora.outputFileName());
    const std::string base = fichero.empty() ? "" : retenidos::BaseRetenida(fichero);
    if (base.empty())
        return true;
    impresora.setOutputFileName({});
    MessageBox(padre, servicios::TextoFicheroRetenido(fichero, base), tituloDeCaja({}), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

namespace servicios {
IDialogosSistema& dialogos() { return CContextoVentanas::Actual().dialogos(); }
IEscritorio& escritorio() { return CContextoVentanas::Actual().escritorio(); }
IMetricas& metricas() { return CContextoVentanas::Actual().metricas(); }

int MessageBox(const std::string& texto, const std::string& titulo, unsigned tipo)
{
    return dialogos().MessageBox(QApplication::activeWindow(), texto, tituloDeCaja(titulo), tipo);
}

void MessageBeep(unsigned tipo) { escritorio().Beep(tipo); }

std::string TextoFicheroRetenido(const std::string& ruta, const std::string& base)
{
    return CContextoVentanas::Actual().recursos().Texto(
        "texto:fichero-retenido",
        "El fichero %1 forma parte de la base de datos %2, que el programa tiene abierta: "
        "no se ha le\xC3\xAD"
        "do ni escrito nada en \xC3\xA9l. Elija otro fichero.",
        {ruta, base});
}

void AvisoFicheroRetenido(const std::string& ruta, const std::string& base)
{
    MessageBox(TextoFicheroRetenido(ruta, base), {}, MB_OK | MB_ICONEXCLAMATION);
}
}  // namespace servicios
