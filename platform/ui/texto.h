#pragma once

#include <QChar>
#include <QString>

#include <string>

class QFont;

/// UTF-8 std::string <-> QString at the screen boundary.
inline QString aQt(const std::string& texto) { return QString::fromStdString(texto); }
inline std::string deQt(const QString& texto) { return texto.toStdString(); }

/// The text with each path in it (a word that begins with "/") marked to break only after one of its
/// folders' names: the line breaking of text would also break it after its leading "/" or inside a
/// name (after a "-"), and never before a name that begins with "." or a digit. The marks are
/// invisible (a word joiner and a zero-width space).
QString CortesDeRuta(const QString& texto);

/// The character after the single '&' of a caption ("&&" is a plain '&'), lower-cased; null when
/// the caption has no mnemonic.
inline QChar LetraMnemonico(const QString& texto)
{
    for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
        if (texto.at(i) != QLatin1Char('&'))
            continue;
        if (texto.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return texto.at(i + 1).toLower();
    }
    return {};
}

/// The last line of `texto` wrapped at its words in lines of `ancho` pixels of `fuente` (empty for an
/// empty text).
QString UltimaLineaEnvuelta(const QString& texto, const QFont& fuente, int ancho);
