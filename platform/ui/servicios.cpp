#include <platform/ui/servicios.h>

#include <platform/ui/serviciosqt.h>

#include <QApplication>

namespace {
ServiciosQt& produccion()
{
    static ServiciosQt s;
    return s;
}
IDialogosSistema* g_dialogos = nullptr;
IEscritorio* g_escritorio = nullptr;
IMetricas* g_metricas = nullptr;
}  // namespace

namespace servicios {
IDialogosSistema& dialogos() { return g_dialogos ? *g_dialogos : produccion(); }
IEscritorio& escritorio() { return g_escritorio ? *g_escritorio : produccion(); }
IMetricas& metricas() { return g_metricas ? *g_metricas : produccion(); }

IDialogosSistema* instala(IDialogosSistema* s) { return std::exchange(g_dialogos, s); }
IEscritorio* instala(IEscritorio* s) { return std::exchange(g_escritorio, s); }
IMetricas* instala(IMetricas* s) { return std::exchange(g_metricas, s); }

int MessageBox(const std::string& texto, const std::string& titulo, unsigned tipo)
{
    return dialogos().MessageBox(QApplication::activeWindow(), texto, titulo, tipo);
}

void MessageBeep(unsigned tipo) { escritorio().Beep(tipo); }
}  // namespace servicios
