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

/// The notice, in the interface language, that the file `ruta` the user chose is one of the
/// database `base`, which the program holds open, so that nothing was read or written there.
std::string TextoFicheroRetenido(const std::string& ruta, const std::string& base);
/// Shows that notice in a message box.
void AvisoFicheroRetenido(const std::string& ruta, const std::string& base);
}  // namespace servicios
