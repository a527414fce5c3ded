/*
 * Declares the dialog for the amortisations of farming activities, with five amounts by kind of
 * asset. On opening, the activity's class and code, read from the data block, decide which boxes
 * are bound and which can be edited. On OK, each amortisation is set against the income of the
 * products it belongs to, held in the same block. An amount without such income raises a question,
 * and the user may go back to correct it or carry on.
 */
#include <dialogs/especiales/amortizacionesagrarias.h>

#include <dialogs/base/bloquesdialogos.h>
#include <dialogs/base/cdialogodeclarado.h>

#include <controls/ceditex.h>

#include <QWidget>

#include <initializer_list>
#include <vector>

namespace {

using T = TipoControl;

constexpr int kPropias = 1993, kArrendadas = 1985, kAvicola = 1987, kGanaderas = 1989, kAccesorios = 1996;
namespace B = BloqueAmortizacionesAgrarias;

/// Products `primero` to `ultimo` of product group `grupo` of the activity row.
struct Productos {
    // Both ends are included and products count from 0, so {1, 2, 5} means products 2, 3, 4 and 5
    // of group 1.
    int grupo, primero, ultimo;
};

/// No income in any of the products.
bool ceros(const CDialogoDeclarado& d, std::initializer_list<Productos> productos)
{
    // The first product with an income other than 0 settles the answer, whatever the sign of the
    // amount.
    for (const Productos& p : productos)
        for (int i = p.primero; i <= p.ultimo; ++i)
            if (d.Doble(B::ingreso(p.grupo, i)) != 0)
                return false;
    return true;
}

/// An amortisation of a kind whose products have no income: own land (the first three products
/// of groups 3, 6, 8 and 10), leased land (the other three), poultry and pigs, other livestock and
/// accessory works.
bool sinIngresos(const CDialogoDeclarado& d)
{
    // One unmatched kind is enough. With 50000 on own land and income just in product 4 of group
    // 3, the first line is true, because that product belongs to leased land. Group 12 counts both
    // for other livestock and for accessory works, so its income supports either.
    return (d.Doble(B::TierrasPropias) != 0 && ceros(d, {{3, 0, 2}, {6, 0, 2}, {8, 0, 2}, {10, 0, 2}})) ||
           (d.Doble(B::TierrasArrendadas) != 0 && ceros(d, {{3, 3, 5}, {6, 3, 5}, {8, 3, 5}, {10, 3, 5}})) ||
           (d.Doble(B::Avicola) != 0 && ceros(d, {{1, 2, 5}})) ||
           (d.Doble(B::Ganaderas) != 0 && ceros(d, {{1, 0, 1}, {4, 0, 1}, {7, 0, 2}, {9, 0, 2}, {12, 0, 2}})) ||
           (d.Doble(B::Accesorios) != 0 && ceros(d, {{12, 0, 2}, {13, 0, 2}}));
}

}  // namespace

DefinicionDialogo DefinicionAmortizacionesAgrarias(int)
{
    DefinicionDialogo d;
    d.plantilla = {289, "AMORTIZACIONES", 320, 150, "MS Sans Serif", 8, {}};
    auto& c = d.plantilla.controles;
    c.push_back({T::Estatico, -1,
                 "Elementos utilizados en actividades agr\xC3\xAD"
                 "colas:",
                 10, 8, 300, 10});
    c.push_back({T::Estatico, -1, ". en Tierras Propias", 20, 24, 190, 10});
    c.push_back({T::Edicion, kPropias, "", 220, 22, 86, 14});
    c.push_back({T::Estatico, -1, ". en Tierras Arrendadas", 20, 42, 190, 10});
    c.push_back({T::Edicion, kArrendadas, "", 220, 40, 86, 14});
    c.push_back({T::Estatico, -1, "Elementos utilizados en actividades ganaderas:", 10, 62, 300, 10});
    c.push_back({T::Estatico, -1, ". avicultura y porcino intensivo", 20, 78, 190, 10});
    c.push_back({T::Edicion, kAvicola, "", 220, 76, 86, 14});
    c.push_back({T::Estatico, -1, ". otras actividades ganaderas", 20, 96, 190, 10});
    c.push_back({T::Edicion, kGanaderas, "", 220, 94, 86, 14});
    c.push_back({T::Estatico, -1,
                 "Elementos utilizados en otros trabajos y servicios accesorios................................", 10,
                 112, 196, 20});
    c.push_back({T::Edicion, kAccesorios, "", 220, 114, 86, 14});
    c.push_back({T::BotonDefecto, 1, "&Aceptar", 96, 140, 56, 18});
    c.push_back({T::Boton, 2, "&Cancelar", 166, 140, 56, 18});
    // Replaces the height of 150 given above, which would cut the buttons: they reach 140 + 18 =
    // 158.
    d.plantilla.cy = 164;
    d.tamano = B::Tamano;
    d.campos = {CampoDeclarado::Importe(kPropias, B::TierrasPropias, 10),
                CampoDeclarado::Importe(kArrendadas, B::TierrasArrendadas, 10),
                CampoDeclarado::Importe(kAvicola, B::Avicola, 10),
                CampoDeclarado::Importe(kGanaderas, B::Ganaderas, 10),
                CampoDeclarado::Importe(kAccesorios, B::Accesorios, 10)};
    d.ganchos.alIniciar = [](CDialogoDeclarado& dlg) {
        const unsigned char clase = dlg.Byte(B::ClaseActividad), codigo = dlg.Byte(B::CodigoActividad);
        // The kinds that do not fit the activity are neither bound nor open.
        std::vector<int> sueltos;
        // Class 1 keeps the two livestock boxes, and class 2 adds both kinds of land. Any other
        // class keeps all five bound.
        if (clase == '1')
            sueltos = {kPropias, kArrendadas, kAccesorios};
        else if (clase == '2')
            sueltos = {kAccesorios};
        // Has to run before the boxes are opened below, since ligado consults the same list.
        for (int id : sueltos)
            if (CEditEx* e = dlg.Edicion(id)) {
                e->AsignaDato(nullptr);
                e->setText(QString());
            }
        // True for a box still tied to its amount. A short list makes a plain search enough.
        const auto ligado = [&](int id) {
            for (int s : sueltos)
                if (s == id)
                    return false;
            return true;
        };
        // Three conditions must hold together: the code allows the box, it is still bound, and the
        // dialog can be edited. With class 2 and code 1, accessory works stay closed although the
        // code would allow them.
        const auto habilita = [&](int id, bool si) {
            if (QWidget* w = dlg.GetDlgItem(id))
                w->setEnabled(si && ligado(id) && dlg.Editable());
        };
        // Own land is closed for code 3 alone, while leased land needs code 1 or 7 and accessory
        // works code 1.
        habilita(kPropias, codigo != '3');
        habilita(kArrendadas, codigo == '1' || codigo == '7');
        habilita(kAccesorios, codigo == '1');
        // The livestock boxes are never unbound, so they depend just on whether the dialog can be
        // edited.
        habilita(kAvicola, true);
        habilita(kGanaderas, true);
    };
    d.ganchos.alAceptar = [](CDialogoDeclarado& dlg) {
        // The order of the tests matters: the question is put when an amortisation lacks income
        // and there is a message source to ask with. Any answer but the one to correct accepts the
        // dialog.
        return !sinIngresos(dlg) || !dlg.mensajes() ||
               dlg.mensajes()->Muestra("100V197", ICONO_INFORMACION) != BOTON_CORREGIR;
    };
    return d;
}
