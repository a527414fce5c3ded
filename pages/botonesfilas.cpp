/*
 * Draws the arrow images and runs the pairs of buttons that scroll the row lists of a page. Crea
 * makes the widgets, places them and sets their enabled state; a click goes to the page as a
 * command, and Ejecuta carries out the scroll. The companion list decides whether rows can move
 * and moves them, while this class keeps the pairs and finds their widgets by identifier. Coloca
 * has to run again when zoom or scroll changes, and Habilita when the rows do.
 */
#include <pages/botonesfilas.h>

#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/cmensajedlg.h>
#include <platform/ui/cbitmapbutton.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/texto.h>
#include <views/ckodalview.h>
#include <views/controldescriptor.h>
#include <views/pagecontrollist.h>

#include <QCoreApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

#include <cmath>

namespace {

enum class Estado { Arriba, Abajo, Desactivado };

// One 20 x 20 image: a triangle pointing right (next) or left (previous) on the button face.
QIcon dibujaFlecha(bool siguiente, Estado estado)
{
    QPixmap pm(20, 20);
    pm.fill(estado == Estado::Abajo ? QColor(200, 200, 200) : QColor(236, 236, 236));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The pressed arrow is shifted one pixel right and down, so the button seems to sink.
    const double d = estado == Estado::Abajo ? 1.0 : 0.0;
    QPolygonF t;
    if (siguiente)
        t << QPointF(7 + d, 5 + d) << QPointF(14 + d, 10 + d) << QPointF(7 + d, 15 + d);
    else
        t << QPointF(13 + d, 5 + d) << QPointF(6 + d, 10 + d) << QPointF(13 + d, 15 + d);
    const QColor tinta = estado == Estado::Desactivado ? QColor(160, 160, 160) : QColor(30, 60, 130);
    p.setPen(Qt::NoPen);
    p.setBrush(tinta);
    p.drawPolygon(t);
    // Painting has to end before the pixmap is copied into the icon.
    p.end();
    QIcon i;
    i.addPixmap(pm);
    return i;
}

}  // namespace

QIcon ImagenBotonFila(int id)
{
    const struct {
        int id;
        bool siguiente;
        Estado estado;
    } imagenes[] = {
        {IDB_SIGU, true, Estado::Arriba},   {IDB_SIGD, true, Estado::Abajo},   {IDB_SIGX, true, Estado::Desactivado},
        {IDB_PREVU, false, Estado::Arriba}, {IDB_PREVD, false, Estado::Abajo}, {IDB_PREVX, false, Estado::Desactivado},
    };
    for (const auto& i : imagenes)
        if (i.id == id)
            return dibujaFlecha(i.siguiente, i.estado);
    return {};
}

BotonesFilas::BotonesFilas(CKodalView& vista) : m_vista(vista) {}

BotonesFilas::~BotonesFilas() = default;

PageControlList* BotonesFilas::lista() const { return m_vista.ListaControles(); }

// Call it once per object: the pairs are replaced, but the buttons are appended to those already
// there. After a failure the buttons made so far remain children of the page.
bool BotonesFilas::Crea(std::span<const Par> pares, bool conAyudas)
{
    m_pares.assign(pares.begin(), pares.end());
    for (const Par& par : m_pares) {
        for (const int id : {par.idSiguiente, par.idAnterior}) {
            auto* b = new CBitmapButton(&m_vista);
            const bool siguiente = id == par.idSiguiente;
            b->setText(QString::fromLatin1(siguiente ? ">" : "<"));
            b->resize(20, 20);
            const bool cargado = siguiente ? b->LoadBitmaps(IDB_SIGU, IDB_SIGD, 0, IDB_SIGX)
                                           : b->LoadBitmaps(IDB_PREVU, IDB_PREVD, 0, IDB_PREVX);
            if (!cargado) {
                if (CKodalDoc* d = m_vista.Documento())
                    d->contexto().mensajes().Muestra("WIN025", ICONO_AVISO);
                return false;
            }
            if (conAyudas)
                b->setToolTip(aQt(Recursos().Texto(siguiente ? "2134" : "2135", siguiente ? "Siguiente" : "Anterior")));
            // The handler reaches the page through this object, which must therefore live as long
            // as its buttons can be clicked.
            QObject::connect(b, &QPushButton::clicked, &m_vista, [this, id] { m_vista.OnCmdMsg(id, nullptr); });
            b->show();
            m_botones.push_back({id, b});
        }
    }
    Coloca();
    Habilita();
    return true;
}

CBitmapButton* BotonesFilas::boton(int id) const
{
    for (const Boton& b : m_botones)
        if (b.id == id)
            return b.widget;
    return nullptr;
}

const BotonesFilas::Par* BotonesFilas::ParDe(int id) const
{
    for (const Par& p : m_pares)
        if (p.idSiguiente == id || p.idAnterior == id)
            return &p;
    return nullptr;
}

void BotonesFilas::coloca(const Par& par)
{
    // campoAncla counts from 1 and DameControl from 0. Ejecuta's campoDestino is already an index
    // and is passed on unchanged.
    const ControlDescriptor* ancla = m_vista.DameControl(par.campoAncla - 1);
    if (!ancla)
        return;
    // The anchor's rectangle is in pixels of the page as drawn; the gap scales with it.
    const QPoint scroll = m_vista.posicionScroll();
    // With the anchor's left at 300, a gap of 5, scale 1.5 and no scroll, the gap rounds to 8 and
    // the pair's right edge is 292.
    const int derecha =
        ancla->rect.left - static_cast<int>(std::lround(par.separacion * m_vista.escalaCoordenadas())) - scroll.x();
    // Side by side, the pair takes 20 + 2 + 20 = 42 pixels, so from 292 "<" stands at 250 and ">"
    // at 272. Stacked, both stand at 272, with ">" 20 pixels higher.
    const QPoint anterior = par.enFila ? QPoint(derecha - 42, ancla->rect.top - scroll.y())
                                       : QPoint(derecha - 20, ancla->rect.bottom - 20 - scroll.y());
    const QPoint siguiente = par.enFila ? anterior + QPoint(22, 0) : anterior - QPoint(0, 20);
    if (CBitmapButton* b = boton(par.idAnterior)) {
        b->move(anterior);
        b->raise();
    }
    if (CBitmapButton* b = boton(par.idSiguiente)) {
        b->move(siguiente);
        b->raise();
    }
}

void BotonesFilas::Coloca()
{
    for (const Par& par : m_pares)
        coloca(par);
}

// The list is asked with command -2, where 0 means next and 1 previous. Without a list both
// buttons are disabled.
void BotonesFilas::Habilita(int seccion)
{
    PageControlList* l = lista();
    for (const Par& par : m_pares) {
        if (seccion != 0 && par.seccion != seccion)
            continue;
        if (CBitmapButton* b = boton(par.idSiguiente))
            b->setEnabled(l && l->RowCommand(par.seccion, 0, -2) != 0);
        if (CBitmapButton* b = boton(par.idAnterior))
            b->setEnabled(l && l->RowCommand(par.seccion, 1, -2) != 0);
    }
}

bool BotonesFilas::Ejecuta(int id, const std::function<void()>& antesDeMover, int campoDestino)
{
    const Par* par = ParDe(id);
    PageControlList* l = lista();
    if (!par || !l)
        return false;
    // A pending value is committed first, exactly like a change of field; a refusal stops here.
    if (m_vista.ConfirmaEditor() == 0)
        return false;
    // Runs after the value is committed and while the rows are still in their old position.
    if (antesDeMover)
        antesDeMover();
    l->RowCommand(par->seccion, id == par->idSiguiente ? 0 : 1, -1);
    // The move may have reached an end of the list, so this section's buttons are set again.
    Habilita(par->seccion);
    m_vista.RepintaValores();
    m_vista.setFocus();
    if (campoDestino >= 0)
        m_vista.IrACampo(campoDestino);
    // The current field is read again here because IrACampo may have changed it and the move may
    // have made it read-only. The key press is posted, not sent, so it is handled after this
    // method returns.
    const int actual = m_vista.campoActual();
    const ControlDescriptor* d = actual >= 0 ? m_vista.DameControl(actual) : nullptr;
    // A field shut by the move is left as Up would leave it, after the move of the editor above.
    if (d && d->SoloLectur)
        QCoreApplication::postEvent(&m_vista, new QKeyEvent(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier));
    return true;
}
