#pragma once

#include <memory>
#include <string>

class QTranslator;

/// Qt's own texts (system dialogs, edit menus) in an interface language: Catalan for 'c' and 'v',
/// Galician for 'g' where Qt has it, Castellano otherwise. The translation found is installed and
/// returned (destroying it removes it); null when there is none, or no application.
std::unique_ptr<QTranslator> InstalaTraduccionQt(char letra);
/// The folder where Qt's translations are sought.
std::string CarpetaTraduccionesQt();
