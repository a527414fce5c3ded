/*
 * Shows a message looked up by key in a modal dialog that adapts its size and buttons to it.
 * Muestra loads the message into m_mensaje, or builds a plain one from the key or the extra text
 * if loading fails, and then runs the dialog. OnInitDialog reads m_mensaje to set the text, has
 * AjustaTexto resize the box and the dialog, and passes the height lost to ColocaBotones. Centring
 * comes last because both steps can change the dialog's size.
 */
#include <portfolio/ui/cdlgmensaje.h>

#include <portfolio/cesquema.h>
#include <portfolio/cservicioscartera.h>
#include <portfolio/ui/comandospradel.h>

#include <platform/base/cp1252.h>
#include <platform/base/registro.h>
#include <platform/db/basedatos.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/texto.h>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace pradel {

namespace {

// Links a bit of the message's button mask with the button's text resource and its control id. A
// mask of 5 is 1 + 4, so it shows controls 1 and 3.
struct EntradaBoton {
    int bit;
    int cadena;
    int control;
};
// The buttons in the order they are laid out.
constexpr EntradaBoton BOTONES[] = {{1, 101, 1}, {2, 103, 2}, {4, 105, 3}, {8, 108, 5}, {16, 110, 6}, {32, 111, 7}};

QStyle::StandardPixmap iconoSistema(int icono)
{
    switch (icono) {
        case IDI_HAND:
            return QStyle::SP_MessageBoxCritical;
        case IDI_QUESTION:
            return QStyle::SP_MessageBoxQuestion;
        case IDI_EXCLAMATION:
            return QStyle::SP_MessageBoxWarning;
        // Any other icon value, known or not, is shown as information.
        default:
            return QStyle::SP_MessageBoxInformation;
    }
}

}  // namespace

PlantillaDialogo CDlgMensaje::Plantilla()
{
    PlantillaDialogo p{139, "ERROR", 302, 136, "MS Sans Serif", 8, {}};
    p.controles = {
        {TipoControl::Icono, 1000, "", 11, 10, 21, 20},
        {TipoControl::Estatico, 1002, "", 35, 13, 260, 96},
        {TipoControl::BotonDefecto, 1, "Aceptar", 20, 115, 50, 14, true},
        {TipoControl::Boton, 2, "Cancelar", 75, 115, 50, 14, true},
        {TipoControl::Boton, 3, "Continuar", 130, 115, 50, 14, true},
        {TipoControl::Boton, 5, "Corregir", 185, 115, 50, 14, true},
        {TipoControl::Boton, 6, "Confirmar", 240, 115, 50, 14, true},
        {TipoControl::Boton, 7, "Borrar", 240, 115, 50, 14, true},
    };
    return p;
}

CDlgMensaje::CDlgMensaje(std::string rutaReferencia, char idioma, QWidget* padre)
    : CDialog(Plantilla(), padre), m_rutaReferencia(std::move(rutaReferencia)), m_idioma(idioma)
{
    setProperty("contextoAyuda", AYUDA_MENSAJES);
}

CDlgMensaje::~CDlgMensaje() = default;

int CDlgMensaje::Muestra(const std::string& clave, int icono, const std::string& extra)
{
    // What is already waiting is drawn first; a button release that started this message is kept
    // for the window that had the mouse.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 200);
    // The window may be destroyed while the dialog is open; QPointer then becomes null and the
    // release below is skipped.
    QPointer<QWidget> conRaton = QWidget::mouseGrabber();
    const bool botonPulsado = conRaton && (QApplication::mouseButtons() & Qt::LeftButton);

    m_clave = clave;
    m_icono = icono;
    try {
        auto referencia = CEsquema::Abre(m_rutaReferencia, false);
        m_mensaje = CMensajePradel::Compone(*referencia, m_idioma, clave, extra);
    } catch (const std::exception& e) {
        // Without the message table the key (or the extra text) is still shown.
        if (m_registro)
            m_registro->Anota("mensaje " + clave + " de " + m_rutaReferencia, e.what());
        // Clears whatever an earlier message left, title included. The mask 1 leaves just the
        // Aceptar button, so the dialog can still be answered.
        m_mensaje = {};
        m_mensaje.texto = extra.empty() ? clave : extra;
        m_mensaje.botones = 1;
    }

    const int fin = DoModal();
    if (botonPulsado && conRaton) {
        const QPoint local = conRaton->mapFromGlobal(QCursor::pos());
        // The dialog took the real button release, so the window that held the mouse gets a
        // substitute, in its own coordinates, and does not stay in its pressed state. It is
        // posted, not sent, and so handled once control is back in the event loop; Qt then deletes
        // the event.
        QCoreApplication::postEvent(conRaton, new QMouseEvent(QEvent::MouseButtonRelease, local, QCursor::pos(),
                                                              Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    }
    if (m_resultado == -1)
        m_resultado = fin;
    if (parentWidget())
        parentWidget()->update();
    return m_resultado;
}

bool CDlgMensaje::OnInitDialog()
{
    if (auto* l = item<QLabel>(1000)) {
        l->setPixmap(style()->standardIcon(iconoSistema(m_icono)).pixmap(32, 32));
        // The label grows to at least 32 by 32 pixels so that the icon is not cropped.
        l->resize(std::max(l->width(), 32), std::max(l->height(), 32));
    }
    if (auto* l = item<QLabel>(1002))
        l->setText(CortesDeRuta(aQt(cp1252::aUtf8(m_mensaje.texto))));
    // AjustaTexto must run first: its return value tells how far the buttons move.
    ColocaBotones(AjustaTexto());
    setWindowTitle(aQt(cp1252::aUtf8(m_mensaje.titulo)));

    // Centred over the window it belongs to (the main window).
    if (QWidget* principal = parentWidget(); principal && principal->isVisible()) {
        // Half the parent's width minus half the dialog's: a parent at 100 and 800 wide puts a
        // dialog 300 wide at 350.
        const QRect g = principal->frameGeometry();
        move(g.left() + g.width() / 2 - width() / 2, g.top() + g.height() / 2 - height() / 2);
    } else if (QScreen* s = QApplication::primaryScreen()) {
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    return true;
}

// Estimates the lines from the text's width on a single line, then corrects the estimate with real
// word wrapping. With a text 900 wide, a box of 400 and a line height of 13, it gets 900 / 400 + 1
// = 3 lines, a width of 300 and a height of 4 * 13 = 52. The result is negative when the text
// needs more height than the box had, and the dialog then grows.
int CDlgMensaje::AjustaTexto()
{
    auto* caja = item<QLabel>(1002);
    if (!caja)
        return 0;
    // This must be the same text OnInitDialog puts in the label, or the measured size would not
    // fit it.
    const QString texto = CortesDeRuta(aQt(cp1252::aUtf8(m_mensaje.texto)));
    const QFontMetrics fm(font());
    const int alto = fm.height();
    // At least 1, so an empty text does not give the box a width of zero.
    const int w = std::max(1, fm.horizontalAdvance(texto));
    const int anchoCaja = caja->width();
    int lineas = w / anchoCaja + (anchoCaja < w ? 1 : 0);
    lineas = std::max(lineas, 1);
    int nuevoAncho = w / lineas;
    int nuevoAlto = (lineas + 1) * alto;
    // Word wrapping may need more room than the estimate: the text is never cut.
    const QRect necesario = fm.boundingRect(QRect(0, 0, nuevoAncho, 100000), Qt::TextWordWrap, texto);
    nuevoAncho = std::max(nuevoAncho, necesario.width());
    nuevoAlto = std::max(nuevoAlto, necesario.height() + alto);
    const int reduccion = caja->height() - nuevoAlto;
    // The dialog changes by the same amounts as the box, which keeps the margins around it.
    resize(width() + (nuevoAncho - anchoCaja), height() - reduccion);
    caja->resize(nuevoAncho, nuevoAlto);
    caja->show();
    return reduccion;
}

void CDlgMensaje::ColocaBotones(int reduccion)
{
    std::vector<QPushButton*> mostrados;
    for (const EntradaBoton& e : BOTONES) {
        if (!(m_mensaje.botones & e.bit))
            continue;
        auto* b = item<QPushButton>(e.control);
        if (!b)
            continue;
        b->setText(aQt(Recursos().LoadString(e.cadena)));
        b->show();
        mostrados.push_back(b);
    }
    if (mostrados.empty())
        return;
    // The first button's width is used for the whole row, which relies on the template giving all
    // buttons the same size.
    const int ancho = mostrados.front()->width();
    const int cuantos = static_cast<int>(mostrados.size());
    // A dialog narrower than its row of buttons would hide some: it widens.
    const int fila = cuantos * (ancho + 10) - 10;
    // Widening has to come before x is computed from width(). Three buttons of 100 make a row of
    // 320, so the dialog gets at least 340; at that width they start at 10, 120 and 230.
    if (width() < fila + 20)
        resize(fila + 20, height());
    // A negative reduction moves the row down, following a dialog that has grown.
    const int y = mostrados.front()->y() - reduccion;
    int x = (width() - cuantos * (ancho + 10) + 10) / 2;
    for (QPushButton* b : mostrados) {
        b->move(x, y);
        x += ancho + 10;
    }
    // The first button shown is the default one.
    for (QPushButton* b : mostrados)
        b->setDefault(b == mostrados.front());
    mostrados.front()->setFocus();
}

std::vector<int> CDlgMensaje::botonesVisibles() const
{
    std::vector<std::pair<int, int>> r;
    // isHidden looks at the button's own state, so the answer does not depend on the dialog being
    // on screen. The pairs start with x, and sorting them gives the order from left to right.
    for (const EntradaBoton& e : BOTONES)
        if (QWidget* w = GetDlgItem(e.control); w && !w->isHidden())
            r.emplace_back(w->x(), e.control);
    std::sort(r.begin(), r.end());
    std::vector<int> ids;
    for (auto& [x, id] : r)
        ids.push_back(id);
    return ids;
}

bool CDlgMensaje::OnCommand(int id)
{
    // These buttons close the dialog with their own id as the result; every other command is left
    // to CDialog.
    if (id == 3 || id == 5 || id == 6 || id == 7) {
        m_resultado = id;
        EndDialog(id);
        return true;
    }
    return CDialog::OnCommand(id);
}

}  // namespace pradel
