/*
 * Turns a dialog template measured in dialog units into Qt widgets. CreaControlesFijos translates
 * the template, builds the fixed controls as children of the page and places them through
 * RectanguloDialogo, which scales by the font the page has at that moment, so a later font change
 * does not move them. TextoControl looks up one text by dialog and control id, with a default.
 */
#include <wizards/construccionpagina.h>

#include <platform/ui/crecursos.h>
#include <platform/ui/texto.h>

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

QRect RectanguloDialogo(const QWidget* ventana, int x, int y, int cx, int cy)
{
    const QFontMetrics fm(ventana->font());
    // Average letter width rounded to the nearest pixel: if the 52 letters take 338 pixels, 338 /
    // 26 = 13 and (13 + 1) / 2 = 7.
    const int bx =
        (fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) / 2;
    const int by = fm.height();
    // Integer division truncates: with a base of 6 by 13 pixels, a cell of 62 by 12 units becomes
    // 93 by 19.
    return QRect(x * bx / 4, y * by / 8, cx * bx / 4, cy * by / 8);
}

std::string TextoControl(int dialogo, int id, const std::string& defecto)
{
    return Recursos().Texto(ClaveControl(dialogo, id, 0), defecto);
}

void CreaControlesFijos(QWidget* pagina, const PlantillaDialogo& plantilla)
{
    pagina->setMinimumSize(RectanguloDialogo(pagina, 0, 0, plantilla.cx, plantilla.cy).size());
    for (const ControlDialogo& c : TraducePlantilla(plantilla).controles) {
        const QString texto = aQt(c.texto);
        QWidget* w = nullptr;
        switch (c.tipo) {
            case TipoControl::Estatico: {
                auto* l = new QLabel(texto, pagina);
                l->setWordWrap(true);
                l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                w = l;
                break;
            }
            case TipoControl::Grupo:
                w = new QGroupBox(texto, pagina);
                // Sent behind its siblings, so the frame does not cover controls created before
                // it.
                w->lower();
                break;
            case TipoControl::Boton:
            case TipoControl::BotonDefecto:
                w = new QPushButton(texto, pagina);
                break;
            case TipoControl::Icono:
            case TipoControl::Imagen:
                w = new QLabel(pagina);
                w->setProperty("recurso", aQt(c.texto));
                break;
            case TipoControl::Edicion:
            case TipoControl::Casilla:
            case TipoControl::Radio:
                // Leaves this control before w is used; the other cases set w, so it is not null
                // below.
                continue;
        }
        w->setGeometry(RectanguloDialogo(pagina, c.x, c.y, c.cx, c.cy));
        w->setProperty("idControl", c.id);
        w->setVisible(!c.oculto);
        w->setEnabled(!c.inactivo);
    }
}
