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
    const int bx =
        (fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) / 2;
    const int by = fm.height();
    return QRect(x * bx / 4, y * by / 8, cx * bx / 4, cy * by / 8);
}

std::string TextoControl(int dialogo, int id, const std::string& defecto)
{
    return CRecursos::Texto("dlg:" + std::to_string(dialogo) + "/" + std::to_string(id), defecto);
}

void CreaControlesFijos(QWidget* pagina, const PlantillaDialogo& plantilla)
{
    const std::string base = "dlg:" + std::to_string(plantilla.id);
    pagina->setMinimumSize(RectanguloDialogo(pagina, 0, 0, plantilla.cx, plantilla.cy).size());
    int indice = 0;
    for (const ControlDialogo& c : plantilla.controles) {
        const std::string clave = c.id > 0 ? base + "/" + std::to_string(c.id) : base + "/#" + std::to_string(indice);
        ++indice;
        const QString texto = aQt(CRecursos::Texto(clave, c.texto));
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
                continue;
        }
        w->setGeometry(RectanguloDialogo(pagina, c.x, c.y, c.cx, c.cy));
        w->setProperty("idControl", c.id);
        w->setVisible(!c.oculto);
        w->setEnabled(!c.inactivo);
    }
}
