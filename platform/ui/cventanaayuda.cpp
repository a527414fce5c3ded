#include <platform/ui/cventanaayuda.h>

#include <platform/ui/texto.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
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

void CVentanaAyuda::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QTextBrowser::keyPressEvent(e);
}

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
    // Asked from a modal dialog, the help goes over it (a window the dialog blocks could not be
    // read); otherwise it stays beside the program.
    QWidget* modal = QApplication::activeModalWidget();
    const Qt::WindowModality modalidad = modal && modal != v ? Qt::ApplicationModal : Qt::NonModal;
    if (v->windowModality() != modalidad) {
        v->hide();
        v->setWindowModality(modalidad);
    }
    v->scrollToAnchor(ancla);
    v->setWindowTitle(v->documentTitle());
    v->show();
    v->raise();
    return true;
}
