/*
 * Makes a page's cell button and keeps it beside its cell as the page scrolls.
 */
#include <pages/botoncelda.h>

#include <controls/choverbutton.h>
#include <views/ckodalview.h>
#include <views/controldescriptor.h>

CHoverButton* CreaBotonCelda(CKodalView& pagina, int id, int icono, const QString& ayuda)
{
    // The page is the Qt parent and deletes the button.
    auto* b = new CHoverButton(&pagina);
    b->PonIconos(icono, 0, 32, 32);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(ayuda);
    b->setAccessibleName(ayuda);
    CKodalView* p = &pagina;
    QObject::connect(b, &QPushButton::clicked, p, [p, id] { p->OnCmdMsg(id, nullptr); });
    b->show();
    return b;
}

void ColocaBotonCelda(CHoverButton* boton, const ControlDescriptor* d, QPoint scroll)
{
    if (!boton || !d)
        return;
    const int h = d->rect.bottom - d->rect.top;
    // A cell with right 300, top 40 and bottom 60, scrolled down 10, gives a 20 x 20 button at
    // (300, 30).
    boton->setGeometry(d->rect.right - scroll.x(), d->rect.top - scroll.y(), h, h);
}
