#include <platform/ui/servicios.h>

#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/crecursos.h>

#include <QApplication>

namespace servicios {
IDialogosSistema& dialogos() { return CContextoVentanas::Actual().dialogos(); }
IEscritorio& escritorio() { return CContextoVentanas::Actual().escritorio(); }
IMetricas& metricas() { return CContextoVentanas::Actual().metricas(); }

int MessageBox(const std::string& texto, const std::string& titulo, unsigned tipo)
{
    // A box without a title of its own carries the application's title (string 57344).
    const std::string& conTitulo = titulo.empty() && Recursos().Existe("57344") ? Recursos().LoadString(57344) : titulo;
    return dialogos().MessageBox(QApplication::activeWindow(), texto, conTitulo, tipo);
}

void MessageBeep(unsigned tipo) { escritorio().Beep(tipo); }
}  // namespace servicios
