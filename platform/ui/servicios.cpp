#include <platform/ui/servicios.h>

#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/constantes.h>
#include <platform/ui/texto.h>

#include <platform/base/ficherosretenidos.h>

#include <QApplication>
#include <QPrinter>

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
    MessageBox(padre, servicios::TextoFicheroRetenido(fichero, base), {}, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

namespace servicios {
IDialogosSistema& dialogos() { return CContextoVentanas::Actual().dialogos(); }
IEscritorio& escritorio() { return CContextoVentanas::Actual().escritorio(); }
IMetricas& metricas() { return CContextoVentanas::Actual().metricas(); }

int MessageBox(const std::string& texto, const std::string& titulo, unsigned tipo)
{
    return dialogos().MessageBox(QApplication::activeWindow(), texto, titulo, tipo);
}

void MessageBeep(unsigned tipo) { escritorio().Beep(tipo); }

std::string TextoFicheroRetenido(const std::string& ruta, const std::string& base)
{
    std::string texto = CContextoVentanas::Actual().recursos().Texto(
        "texto:fichero-retenido",
        "El fichero %1 forma parte de la base de datos %2, que el programa tiene abierta: "
        "no se ha le\xC3\xAD"
        "do ni escrito nada en \xC3\xA9l. Elija otro fichero.");
    // One pass: a path may itself hold "%2".
    std::string r;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] == '%' && i + 1 < texto.size() && (texto[i + 1] == '1' || texto[i + 1] == '2')) {
            r += texto[++i] == '1' ? ruta : base;
            continue;
        }
        r += texto[i];
    }
    return r;
}

void AvisoFicheroRetenido(const std::string& ruta, const std::string& base)
{
    MessageBox(TextoFicheroRetenido(ruta, base), {}, MB_OK | MB_ICONEXCLAMATION);
}
}  // namespace servicios
