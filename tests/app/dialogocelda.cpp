/*
 * Finds a page cell by the dialog name in its control's descriptor, moves the page's editor onto
 * it and has that editor open the dialog while a callback works inside; the typing and reading
 * helpers address a dialog's controls by id.
 */
#include "dialogocelda.h"

#include "programaprueba.h"

#include <tests/common/ventanaactiva.h>

#include <controls/cdetalleedit.h>
#include <controls/controldescriptor.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <pages/paginarenta.h>
#include <platform/base/campos.h>

#include <QApplication>
#include <QTest>

CDetalleEdit* CeldaDialogo(ProgramaPrueba& programa, int indice, const std::string& nombre)
{
    // Editing control 0 is how the page is obtained for the search, so the editor moves even when
    // no name matches.
    CPaginaRenta* vista = programa.editaCampo(indice, 0);
    if (!vista)
        return nullptr;
    for (int i = 0; i < vista->DameNumControles(); ++i)
        if (ControlDescriptor* d = vista->DameControl(i); d && nombre == d->NombreVent) {
            vista = programa.editaCampo(indice, i);
            // A cell closed to typing leaves the editor elsewhere, on another cell's dialog.
            if (!vista || vista->campoActual() != i)
                return nullptr;
            // Null too when the matching cell's editor is of another class.
            return dynamic_cast<CDetalleEdit*>(vista->editor());
        }
    return nullptr;
}

bool EnDialogoCelda(ProgramaPrueba& programa, int indice, const std::string& nombre,
                    const std::function<void(CDialogoDeclarado&)>& paso)
{
    CDetalleEdit* celda = CeldaDialogo(programa, indice, nombre);
    if (!celda)
        return false;
    bool abierto = false;
    // Registered before AbreDetalle so it is ready when the dialog shows; it captures locals by
    // reference, so it must not run after this function returns.
    programa.CuandoModal<CDialogoDeclarado>([&](CDialogoDeclarado& d) {
        abierto = true;
        ActivaVentana(d);
        paso(d);
        if (d.isVisible())
            d.OnCancel();
    });
    celda->AbreDetalle();
    QApplication::processEvents();
    return abierto;
}

std::string TextoEnDialogo(const CDialog& dialogo, int id) { return campos::recorta(dialogo.GetDlgItemText(id)); }

void TecleaEnDialogo(CDialog& dialogo, int id, const std::string& texto)
{
    QWidget* campo = dialogo.GetDlgItem(id);
    // An unknown id types nothing and reports nothing.
    if (!campo)
        return;
    campo->setFocus();
    // Lets pending focus events run before the first key arrives.
    QApplication::processEvents();
    QTest::keyClicks(campo, QString::fromStdString(texto));
    QApplication::processEvents();
}
