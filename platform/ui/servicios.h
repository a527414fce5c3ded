#pragma once

#include <platform/ui/idialogossistema.h>
#include <platform/ui/iescritorio.h>
#include <platform/ui/imetricas.h>

#include <string>

/// The services of the newest windows context (CContextoVentanas::Actual()): the production ones
/// unless a test installed its own there.
namespace servicios {
IDialogosSistema& dialogos();
IEscritorio& escritorio();
IMetricas& metricas();

/// Shortcuts.
int MessageBox(const std::string& texto, const std::string& titulo = {}, unsigned tipo = 0);
void MessageBeep(unsigned tipo = 0);
}  // namespace servicios
