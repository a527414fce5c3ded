#include <platform/ui/servicios.h>

#include <platform/ui/ccontextoventanas.h>

#include <QApplication>

namespace servicios {
IDialogosSistema& dialogos() { return CContextoVentanas::Actual().dialogos(); }
IEscritorio& escritorio() { return CContextoVentanas::Actual().escritorio(); }
IMetricas& metricas() { return CContextoVentanas::Actual().metricas(); }

int MessageBox(const std::string& texto, const std::string& titulo, unsigned tipo)
{
    return dialogos().MessageBox(QApplication::activeWindow(), texto, titulo, tipo);
}

void MessageBeep(unsigned tipo) { escritorio().Beep(tipo); }
}  // namespace servicios
