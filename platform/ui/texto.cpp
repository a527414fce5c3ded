/*
 * Lays a text out with Qt's own line breaking and keeps only the last line.
 */
#include <platform/ui/texto.h>

#include <QFont>
#include <QTextLayout>
#include <QTextOption>

QString UltimaLineaEnvuelta(const QString& texto, const QFont& fuente, int ancho)
{
    QTextLayout disposicion(texto, fuente);
    QTextOption opcion;
    opcion.setWrapMode(QTextOption::WordWrap);
    disposicion.setTextOption(opcion);
    QString ultima;
    disposicion.beginLayout();
    for (QTextLine linea = disposicion.createLine(); linea.isValid(); linea = disposicion.createLine()) {
        // The width has to be set before reading the length, since it decides where this line ends
        // and the next starts.
        linea.setLineWidth(ancho);
        ultima = texto.mid(linea.textStart(), linea.textLength());
    }
    disposicion.endLayout();
    return ultima;
}
