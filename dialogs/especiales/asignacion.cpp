/*
 * Describes two dialogs that differ in ids, title and data offsets, through one builder that takes
 * a flag. Template and fields are fixed when the definition is built; the two hooks run later, on
 * the open dialog. The start hook opens the marks that the household in the declaration allows,
 * and the accept hook clears five further bytes of the working copy.
 */
#include <dialogs/especiales/asignacion.h>

#include <dialogs/base/bloquesdialogos.h>
#include <dialogs/base/cdialogodeclarado.h>

#include <calc/bloquedatos100.h>
#include <controls/ceditex.h>
#include <core/ckodaldoc.h>
#include <core/datosfamiliares.h>

#include <QWidget>

#include <cstring>

namespace {

using T = TipoControl;

DefinicionDialogo asignacion(bool social)
{
    // Index 0 is the joint mark, 1 the declarant, 2 the spouse, 3 and 4 the children. Layout,
    // fields and start hook all share this order, so a swapped id would tie a cell to another
    // person's mark.
    const int ids168[5] = {1499, 1503, 1509, 1517, 1523};
    const int ids240[5] = {1501, 1506, 1513, 1520, 1526};
    const int* ids = social ? ids240 : ids168;
    DefinicionDialogo d;
    d.plantilla = {
        social ? 240 : 168,
        social ? "ASIGNACION DE CANTIDADES A FINES SOCIALES" : "ASIGNACION TRIBUTARIA A LA IGLESIA CAT\xC3\x93LICA",
        250,
        150,
        "MS Sans Serif",
        8,
        {}};
    auto& c = d.plantilla.controles;
    c.push_back({T::Estatico, -1, "DECLARACI\xC3\x93N CONJUNTA", 20, 14, 150, 10});
    c.push_back({T::Edicion, ids[0], "", 190, 12, 12, 12});
    c.push_back({T::Estatico, -1, "DECLARACIONES INDIVIDUALES", 20, 36, 200, 10});
    const char* miembros[4] = {"Declarante.............", "C\xC3\xB3nyuge................",
                               "Hijo 1....................", "Hijo 2...................."};
    for (int k = 0; k < 4; ++k) {
        c.push_back({T::Estatico, -1, miembros[k], 30, 52 + 16 * k, 150, 10});
        c.push_back({T::Edicion, ids[k + 1], "", 190, 50 + 16 * k, 12, 12});
    }
    c.push_back({T::BotonDefecto, 1, "&Aceptar", 56, 122, 56, 20});
    c.push_back({T::Boton, 2, "&Cancelar", 132, 122, 56, 20});
    namespace B = BloqueAsignacion;
    d.tamano = social ? B::Tamano : B::TamanoIglesia;
    for (int k = 0; k < B::NumPersonas; ++k)
        d.campos.push_back(CampoDeclarado::Marca(ids[k], B::marca(k)).EnVistaPersona());
    // Both id arrays are captured by value because the hook outlives this function; capturing the
    // pointer `ids` would leave it dangling.
    d.ganchos.alIniciar = [ids168, ids240, social](CDialogoDeclarado& dlg) {
        const int* m = social ? ids240 : ids168;
        const unsigned char* bloque = dlg.BloqueDeclaracion ? dlg.BloqueDeclaracion
                                      : dlg.Documento()     ? dlg.Documento()->Bloque()
                                                            : nullptr;
        const unsigned char* p = bloque ? bloque + DatosPersonales::Posicion.offset : nullptr;
        const bool conyuge = p && DameCodigoConyuge(p) == 1;
        const bool hijos = p && p[DatosPersonales::CopiaHijos] == 1;
        const bool puede = dlg.Editable();
        // A spouse without children gives open, open, open, closed, closed. With no declaration
        // block, both flags are false and just the declarant's mark can open.
        const bool abiertos[5] = {conyuge || hijos, true, conyuge, hijos, hijos};
        for (int k = 0; k < 5; ++k)
            dlg.GetDlgItem(m[k])->setEnabled(abiertos[k] && puede);
    };
    // Accepting either assignment withdraws the household's does-not-opt marks.
    d.ganchos.alAceptar = [social](CDialogoDeclarado& dlg) {
        // One memset covers the five marks, so they must stay consecutive, one byte each, and
        // inside `d.tamano`.
        std::memset(dlg.Visible(social ? B::NoOpta : B::NoOptaIglesia), 0, B::NumPersonas);
        return true;
    };
    return d;
}

}  // namespace

DefinicionDialogo DefinicionAsignacionIglesia(int) { return asignacion(false); }

DefinicionDialogo DefinicionFinesSociales(int) { return asignacion(true); }
