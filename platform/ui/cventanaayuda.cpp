#include <platform/ui/cventanaayuda.h>

#include <platform/ui/texto.h>

#include <QFile>
#include <QPointer>

namespace {
QPointer<CVentanaAyuda> g_ventana;
}

CVentanaAyuda::CVentanaAyuda()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setOpenExternalLinks(false);
    setOpenLinks(true);
    resize(560, 480);
}

CVentanaAyuda* CVentanaAyuda::ventana() { return g_ventana; }

bool CVentanaAyuda::Muestra(const std::string& archivo, unsigned contexto)
{
    QFile f(aQt(archivo));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QString html = QString::fromUtf8(f.readAll());
    if (!g_ventana)
        g_ventana = new CVentanaAyuda;
    CVentanaAyuda* v = g_ventana;
    if (v->m_archivo != archivo) {
        v->setHtml(html);
        v->m_archivo = archivo;
    }
    QString ancla = QStringLiteral("c%1").arg(contexto);
    if (!html.contains(QStringLiteral("name=\"%1\"").arg(ancla))) {
        ancla = QStringLiteral("c1");
        contexto = 1;
    }
    v->m_contexto = contexto;
    v->scrollToAnchor(ancla);
    v->setWindowTitle(v->documentTitle());
    v->show();
    v->raise();
    return true;
}
