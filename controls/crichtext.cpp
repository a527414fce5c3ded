#include <controls/crichtext.h>

#include <controls/lectorrtf.h>
#include <platform/ui/texto.h>

#include <QFile>

CRichText::CRichText(QWidget* padre) : QTextBrowser(padre)
{
    setReadOnly(true);
    setOpenLinks(false);
    // Read-only, the text still shows its caret while it has the focus, and the keys move it.
    setTextInteractionFlags(textInteractionFlags() | Qt::TextSelectableByKeyboard);
}

bool CRichText::AsignaFichero(const std::string& ruta)
{
    m_fichero = ruta;
    QFile f(aQt(ruta));
    if (!f.open(QIODevice::ReadOnly)) {
        clear();
        return false;
    }
    const QByteArray datos = f.readAll();
    setHtml(aQt(RtfAHtml(std::string_view(datos.constData(), size_t(datos.size())))));
    return true;
}
