/*
 * Lays out a message box at run time from an already resolved message. The template stacks its
 * buttons on one spot, hidden, and OnInitDialog works in a fixed order: it measures the text,
 * derives the new box and dialog sizes, shows and places the buttons whose results the message
 * lists, and then centres the window. OnCommand closes the dialog with the id of the extra
 * buttons, while the rest goes to the base class.
 */
#include <shell/cdlgmensaje.h>

#include <controls/choverbutton.h>
#include <platform/ui/cframewnd.h>
#include <platform/ui/texto.h>

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace {

// Ties a button's control id to its icon and to the value that must appear in the message's
// resultados for it to be shown.
struct EntradaBoton {
    int control;
    int icono;
    int resultado;
};
// The buttons the dialog places, in this order; the sixth (Borrar, 11) is never placed.
constexpr EntradaBoton BOTONES[] = {{1, 124, 1}, {2, 128, 2}, {3, 124, 3}, {8, 124, 8}, {10, 124, 10}};

QStyle::StandardPixmap iconoSistema(int icono)
{
    switch (icono) {
        case ICONO_ERROR:
            return QStyle::SP_MessageBoxCritical;
        case ICONO_PREGUNTA:
            return QStyle::SP_MessageBoxQuestion;
        case ICONO_AVISO:
            return QStyle::SP_MessageBoxWarning;
        default:
            return QStyle::SP_MessageBoxInformation;
    }
}

}  // namespace

PlantillaDialogo CDlgMensaje::Plantilla()
{
    PlantillaDialogo p{120, "ERROR", 306, 143, "MS Sans Serif", 8, {}};
    p.controles = {
        {TipoControl::Icono, 330, "", 11, 10, 21, 20},
        {TipoControl::Estatico, 336, "", 39, 13, 260, 96},
        {TipoControl::BotonDefecto, 1, "&Aceptar", 10, 116, 75, 20, true},
        {TipoControl::Boton, 2, "&Cancelar", 10, 116, 75, 20, true},
        {TipoControl::Boton, 3, "Con&tinuar", 10, 116, 75, 20, true},
        {TipoControl::Boton, 8, "C&orregir", 10, 116, 75, 20, true},
        {TipoControl::Boton, 10, "Con&firmar", 10, 116, 75, 20, true},
        {TipoControl::Boton, 11, "&Borrar", 10, 116, 75, 20, true},
    };
    return p;
}

CDlgMensaje::CDlgMensaje(const MensajeResuelto& mensaje, QWidget* padre)
    : CDialog(Plantilla(), padre), m_mensaje(mensaje)
{}

std::vector<int> CDlgMensaje::botonesVisibles() const
{
    std::vector<int> r;
    // Tests isHidden rather than isVisible, because a button already shown counts as not visible
    // while the dialog itself is still closed.
    for (const EntradaBoton& e : BOTONES)
        if (QWidget* w = GetDlgItem(e.control); w && !w->isHidden())
            r.push_back(e.control);
    return r;
}

bool CDlgMensaje::OnInitDialog()
{
    // 1. The severity icon.
    if (auto* icono = item<QLabel>(330)) {
        icono->setPixmap(style()->standardIcon(iconoSistema(m_mensaje.icono)).pixmap(32, 32));
        icono->resize(32, 32);
    }

    // 2. Size the text box and the dialog to the text.
    auto* caja = item<QLabel>(336);
    const QString texto = CortesDeRuta(aQt(m_mensaje.texto));
    const QString titulo = aQt(m_mensaje.titulo);
    const QFontMetrics fm(font());
    const int alto = fm.height();
    // The longer string by character count sets the width, so a long title also widens the dialog.
    const QString& mayor = texto.size() >= titulo.size() ? texto : titulo;
    const int w = std::max(1, fm.horizontalAdvance(mayor));
    const int b = caja->width();
    // A text 700 pixels wide in a box of 300 gives 700 / 300 + 1 = 3 lines, so a box 233 wide and
    // four line heights tall, one of them spare.
    const int lineas = w <= b ? 1 : w / b + 1;
    int nuevoAncho = w / lineas;
    int nuevoAlto = (lineas + 1) * alto;
    // Word wrapping may need a line more than the estimate: never cut the text.
    const QRect necesario = fm.boundingRect(QRect(0, 0, nuevoAncho, 100000), Qt::TextWordWrap, texto);
    nuevoAncho = std::max(nuevoAncho, necesario.width());
    nuevoAlto = std::max(nuevoAlto, necesario.height() + alto);
    // Negative when the box grows. A box 96 high that needs 120 gives -24, and subtracting it
    // makes the dialog 24 taller and moves the buttons 24 down.
    const int d = caja->height() - nuevoAlto;
    int anchoDialogo = width() + (nuevoAncho - b);
    const int altoDialogo = height() - d;
    caja->resize(nuevoAncho, nuevoAlto);

    // 3. The buttons of the mask, centred, 10 pixels apart.
    std::vector<CHoverButton*> mostrados;
    for (const EntradaBoton& e : BOTONES) {
        if (std::find(m_mensaje.resultados.begin(), m_mensaje.resultados.end(), e.resultado) ==
            m_mensaje.resultados.end())
            continue;
        auto* boton = Subclasifica<CHoverButton>(e.control);
        boton->PonIconos(e.icono, 0, 32, 32);
        boton->show();
        mostrados.push_back(boton);
    }
    // Starts at -10 to cancel the gap counted after the last button: three buttons of 75 give -10
    // + 3 * 85 = 245, which is 225 plus two gaps.
    int total = -10;
    for (CHoverButton* boton : mostrados)
        total += boton->width() + 10;
    // A dialog narrower than its row of buttons would hide some: widen it.
    anchoDialogo = std::max(anchoDialogo, total + 2 * MapDialogRect(11, 0, 0, 0).x());
    resize(anchoDialogo, altoDialogo);
    int x = (anchoDialogo - total) / 2;
    const int y = MapDialogRect(0, 116, 0, 0).y() - d;
    for (CHoverButton* boton : mostrados) {
        boton->move(x, y);
        x += boton->width() + 10;
    }
    // The template's default button is Aceptar, which may not be among those shown. If none of the
    // shown buttons is the default, the first one takes that role so that Enter still acts on a
    // visible button.
    if (!mostrados.empty() && !dynamic_cast<QPushButton*>(mostrados.front())->isDefault()) {
        bool hayDefecto = false;
        for (CHoverButton* boton : mostrados)
            hayDefecto = hayDefecto || boton->isDefault();
        if (!hayDefecto)
            mostrados.front()->setDefault(true);
    }
    if (!mostrados.empty())
        mostrados.front()->setFocus();

    // 4.
    caja->setText(texto);
    setWindowTitle(titulo);

    // 5. Centred over the window it belongs to (the main window), else over the screen.
    QWidget* principal = parentWidget();
    // Stays at -1 when there is no visible parent, which leads to the screen branch below. A
    // centred position at or beyond the left or top edge of the coordinates takes that branch too.
    QPoint pos(-1, -1);
    if (principal && principal->isVisible()) {
        const QRect g = principal->frameGeometry();
        pos = QPoint(g.left() + g.width() / 2 - anchoDialogo / 2, g.top() + g.height() / 2 - altoDialogo / 2);
    }
    if (pos.x() <= 0 || pos.y() <= 0) {
        const QRect pantalla =
            QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry() : QRect(0, 0, 800, 600);
        pos = pantalla.center() - QPoint(anchoDialogo / 2, altoDialogo / 2);
    }
    move(pos);
    return true;
}

bool CDlgMensaje::OnCommand(int id)
{
    // These ids are their own results, the same values BOTONES lists for them.
    if (id == 3 || id == 8 || id == 10) {
        EndDialog(id);
        return true;
    }
    return CDialog::OnCommand(id);
}
