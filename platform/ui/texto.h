#pragma once

#include <QString>

#include <string>

/// UTF-8 std::string <-> QString at the screen boundary.
inline QString aQt(const std::string& texto) { return QString::fromStdString(texto); }
inline std::string deQt(const QString& texto) { return texto.toStdString(); }
