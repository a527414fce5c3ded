#pragma once

#include <memory>
#include <string>

class QTranslator;

/// Qt's own texts (system dialogs, edit menus) in an interface language: Catalan for 'c' and 'v',
/// Galician for 'g' where Qt has it, over Qt's Castellano; with `propias` (a folder holding
/// "qt_<letter>.tsv" files, see CTraduccionPropia), the texts Qt's translations lack, the
/// language's own file first and the Castellano one under Qt's translation of the language. The
/// translation is installed and returned (destroying it removes it); null when there is none, or no
/// application.
std::unique_ptr<QTranslator> InstalaTraduccionQt(char letra, const std::string& propias = {});
/// The folder where Qt's translations are sought.
std::string CarpetaTraduccionesQt();
