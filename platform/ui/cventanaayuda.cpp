/*
 * Reads a help file whole, cuts its HTML at the topic anchors into a map keyed by context number,
 * and shows one topic at a time. A request goes through Muestra, which loads the file only when
 * its path differs from the one held, picks the owner, shows the topic and places the window if it
 * is new. Link clicks use the same map without loading. An event filter on the owner passes the
 * window on when a dialog hides.
 */
#include <platform/ui/cventanaayuda.h>

#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/cframewnd.h>
#include <platform/ui/texto.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QTextDocument>

#include <algorithm>

namespace {

// Removes the tags first, then lets QTextDocument turn entities into characters, so that an &amp;
// in a heading reaches the window title as a plain &.
QString sinEtiquetas(QString html)
{
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    QTextDocument d;
    d.setHtml(html);
    return d.toPlainText().trimmed();
}

}  // namespace

CVentanaAyuda::CVentanaAyuda(CContextoVentanas& ventanas) : m_ventanas(ventanas)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window);
    setOpenExternalLinks(false);
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& enlace) {
        static const QRegularExpression tema(QStringLiteral("^c([0-9]+)$"));
        // Only the fragment counts: a link ending in #c12 shows topic 12 of the loaded file, and
        // other links do nothing.
        const QRegularExpressionMatch m = tema.match(enlace.fragment());
        if (m.hasMatch())
            muestraTema(m.captured(1).toUInt());
    });
}

CVentanaAyuda* CVentanaAyuda::ventana() { return CContextoVentanas::Actual().ventanaAyuda(); }

bool CVentanaAyuda::carga(const std::string& archivo)
{
    QFile f(aQt(archivo));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QString html = QString::fromUtf8(f.readAll());
    static const QRegularExpression titulo(QStringLiteral("<title>(.*)</title>"),
                                           QRegularExpression::InvertedGreedinessOption);
    static const QRegularExpression ancla(QStringLiteral("<a name=\"c([0-9]+)\"></a>"));
    decltype(m_temas) temas;
    const qsizetype fin = html.lastIndexOf(QStringLiteral("</body>"));
    QRegularExpressionMatchIterator i = ancla.globalMatch(html);
    QRegularExpressionMatch actual;
    // A topic's end is known only when the next anchor turns up, so the loop stores one topic
    // behind: anchors at 100 and 250 give 150 characters before trimming. A context number that
    // occurs twice keeps the later topic.
    auto guarda = [&](qsizetype hasta) {
        QString tema = html.mid(actual.capturedStart(), hasta - actual.capturedStart()).trimmed();
        for (const QLatin1String raya : {QLatin1String("<hr/>"), QLatin1String("<hr>")})
            if (tema.endsWith(raya))
                tema.chop(raya.size());
        temas[actual.captured(1).toUInt()] = tema;
    };
    while (i.hasNext()) {
        const QRegularExpressionMatch siguiente = i.next();
        if (actual.hasMatch())
            guarda(siguiente.capturedStart());
        actual = siguiente;
    }
    // The last topic ends at the closing body tag, or at the end of the text when that tag is
    // missing (`fin` is -1) or lies before the anchor.
    if (actual.hasMatch())
        guarda(fin > actual.capturedStart() ? fin : html.size());
    // A file without topics is no help file: the one shown stays.
    if (temas.empty())
        return false;
    m_temas = std::move(temas);
    m_tituloArchivo = titulo.match(html).captured(1);
    m_archivo = archivo;
    return true;
}

void CVentanaAyuda::muestraTema(unsigned contexto)
{
    auto t = m_temas.find(contexto);
    if (t == m_temas.end())
        t = m_temas.find(1);
    // Without a topic 1 either, the text, the titles and m_contexto stay as they were.
    if (t == m_temas.end())
        return;
    m_contexto = t->first;
    static const QRegularExpression encabezado(QStringLiteral("<h2>(.*)</h2>"),
                                               QRegularExpression::InvertedGreedinessOption);
    m_titulo = sinEtiquetas(encabezado.match(t->second).captured(1));
    setHtml(QStringLiteral("<html><head><meta charset=\"utf-8\"><title>") + m_tituloArchivo +
            QStringLiteral("</title></head><body>") + t->second + QStringLiteral("</body></html>"));
    setWindowTitle(m_titulo.isEmpty() ? m_tituloArchivo : m_tituloArchivo + QStringLiteral(" - ") + m_titulo);
}

bool CVentanaAyuda::Muestra(const std::string& archivo, unsigned contexto)
{
    return Muestra(CContextoVentanas::Actual(), archivo, contexto);
}

bool CVentanaAyuda::Muestra(CContextoVentanas& ventanas, const std::string& archivo, unsigned contexto)
{
    CVentanaAyuda* v = ventanas.ventanaAyuda();
    const bool nueva = !v;
    if (nueva)
        v = new CVentanaAyuda(ventanas);
    // The same path is not read again, so a file changed on disk shows its new text only after the
    // window was closed. On failure only a window made here is deleted; one already open keeps its
    // topic.
    if (v->m_archivo != archivo && !v->carga(archivo)) {
        if (nueva)
            delete v;
        return false;
    }
    ventanas.PonVentanaAyuda(v);
    // A modal dialog blocks every window but its own: the help of a dialog belongs to it.
    QWidget* propietario = QApplication::activeModalWidget();
    if (!propietario || propietario == v)
        propietario = ventanas.ventanaPrincipal();
    v->adopta(propietario);
    v->muestraTema(contexto);
    // Placed after adopta, whose owner decides the screen and the dialog to sit beside; an open
    // window stays where the user left it.
    if (nueva)
        v->coloca();
    v->show();
    v->raise();
    v->activateWindow();
    return true;
}

void CVentanaAyuda::adopta(QWidget* propietario)
{
    if (propietario == m_propietario && parentWidget() == propietario)
        return;
    if (m_propietario)
        m_propietario->removeEventFilter(this);
    const bool visible = isVisible();
    // setParent hides the window, so its place and visibility are taken before and put back after.
    // Without Qt::Window it would become a part inside its owner.
    const QRect donde = geometry();
    setParent(propietario, windowFlags() | Qt::Window);
    m_propietario = propietario;
    if (m_propietario)
        m_propietario->installEventFilter(this);
    if (visible) {
        setGeometry(donde);
        show();
    }
}

bool CVentanaAyuda::eventFilter(QObject* objeto, QEvent* e)
{
    // The dialog that owned the window ends: the main window keeps it open.
    if (objeto == m_propietario && e->type() == QEvent::Hide) {
        QWidget* principal = m_ventanas.ventanaPrincipal();
        if (principal != m_propietario)
            adopta(principal);
    }
    return QTextBrowser::eventFilter(objeto, e);
}

// With a zone of 1000 x 700 at 0,0 and 500 x 600 preferred, the minimum width is 300. A dialog at
// x 300, 300 wide, leaves 392 on the right and 292 on the left: the help goes to x 608, 392 wide.
// The same dialog at x 500 leaves 192 and 492: the help goes to x 0, 492 wide.
QRect CVentanaAyuda::Geometria(const QRect& zona, const QRect& junto, QSize preferido)
{
    int ancho = std::min(preferido.width(), zona.width());
    const int alto = std::min(preferido.height(), zona.height());
    constexpr int kSeparacion = 8;
    int x = zona.left() + zona.width() - ancho;
    int y = zona.top();
    if (junto.isValid()) {
        const int derecha = zona.left() + zona.width() - (junto.left() + junto.width() + kSeparacion);
        const int izquierda = junto.left() - kSeparacion - zona.left();
        // Narrower beside the dialog rather than over it, down to three fifths of its width.
        const int minimo = std::min(ancho, preferido.width() * 3 / 5);
        if (derecha >= ancho || (izquierda < ancho && derecha >= minimo && derecha >= izquierda)) {
            ancho = std::min(ancho, derecha);
            x = junto.left() + junto.width() + kSeparacion;
        } else if (izquierda >= minimo) {
            ancho = std::min(ancho, izquierda);
            x = junto.left() - kSeparacion - ancho;
        }
        // Level with the dialog's top, but moved up when the bottom would leave the zone: a dialog
        // at 500 with `alto` 600 in a zone 700 high gives 100.
        y = std::clamp(junto.top(), zona.top(), zona.top() + zona.height() - alto);
    }
    return {x, y, ancho, alto};
}

void CVentanaAyuda::coloca()
{
    QScreen* pantalla = m_propietario ? m_propietario->screen() : QGuiApplication::primaryScreen();
    const QRect disponible = pantalla ? pantalla->availableGeometry() : QRect(0, 0, 800, 600);
    QRect zona = disponible;
    QWidget* principal = m_ventanas.ventanaPrincipal();
    if (auto* marco = qobject_cast<QMainWindow*>(principal); marco && marco->isVisible()) {
        const QWidget* trabajo = marco->centralWidget() ? marco->centralWidget() : marco;
        const QRect area(trabajo->mapToGlobal(QPoint(0, 0)), trabajo->size());
        // A main window too small to hold the help leaves it the whole screen.
        if (const QRect dentro = area.intersected(disponible); dentro.width() >= 320 && dentro.height() >= 240)
            zona = dentro;
    }
    const QRect junto = m_propietario && m_propietario != principal ? m_propietario->frameGeometry() : QRect();
    const QFontMetrics m = fontMetrics();
    const QRect donde = Geometria(zona, junto, QSize(m.averageCharWidth() * 72, m.height() * 34));
    // The position is the frame's: a window manager's title bar stays inside the zone too.
    resize(donde.size());
    move(donde.topLeft());
}

void CVentanaAyuda::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // WA_DeleteOnClose deletes later, from the event loop, so m_propietario can still be read
        // after this call.
        close();
        // Without a window manager nothing gives the keyboard back to the window that asked.
        if (m_propietario)
            m_propietario->activateWindow();
        return;
    }
    QTextBrowser::keyPressEvent(e);
}
