/*
 * Finds a readable path for a data file by trying looser matches in turn, from the exact path to
 * the embedded copy.
 */
#include <shell/rutasdatos.h>

#include <platform/ui/texto.h>

#include <QDir>
#include <QFileInfo>

std::string ResuelveArchivoDatos(const std::string& ruta)
{
    const QFileInfo info(aQt(ruta));
    if (info.exists())
        return ruta;
    const QDir carpeta = info.dir();
    if (carpeta.exists()) {
        // Lets "Ayuda.TXT" find "ayuda.txt" where file names are case-sensitive; subfolders are
        // not searched.
        for (const QString& nombre : carpeta.entryList(QDir::Files))
            if (nombre.compare(info.fileName(), Qt::CaseInsensitive) == 0)
                return deQt(carpeta.filePath(nombre));
    }
    // Only the file name counts here; the folder in `ruta` is dropped.
    const QString interno = QStringLiteral(":/nelvar/") + info.fileName().toLower();
    if (QFileInfo::exists(interno))
        return deQt(interno);
    return ruta;
}
