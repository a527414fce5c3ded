#pragma once

#include <platform/ui/idialogossistema.h>
#include <platform/ui/iescritorio.h>
#include <platform/ui/imetricas.h>

/// The services in use: the production ones unless a test installed its own.
namespace servicios {
IDialogosSistema& dialogos();
IEscritorio& escritorio();
IMetricas& metricas();

/// Installs a service (null restores the production one); returns the previous one.
IDialogosSistema* instala(IDialogosSistema* s);
IEscritorio* instala(IEscritorio* s);
IMetricas* instala(IMetricas* s);

/// Shortcuts.
int MessageBox(const std::string& texto, const std::string& titulo = {}, unsigned tipo = 0);
void MessageBeep(unsigned tipo = 0);
}  // namespace servicios
