#include <dialogs/especiales/amortizacionesagrarias.h>

#include <dialogs/base/cdialogodeclarado.h>

#include <controls/ceditex.h>

#include <QWidget>

#include <initializer_list>
#include <vector>

namespace {

using T = TipoControl;

constexpr int kPropias = 1993, kArrendadas = 1985, kAvicola = 1987, kGanaderas = 1989, kAccesorios = 1996;
constexpr int kCodigo = 1, kClase = 1848;
constexpr int dPropias = 1856, dArrendadas = 1864, dAvicola = 1872, dGanaderas = 1880, dAccesorios = 1888;

bool ceros(const CDialogoDeclarado& d, std::initializer_list<int> ingresos)
{
    for (int o : ingresos)
        if (d.Doble(o) != 0)
            return false;
    return true;
}

bool sinIngresos(const CDialogoDeclarado& d)
{
    return (d.Doble(dPropias) != 0 && ceros(d, {336, 360, 384, 736, 760, 784, 1032, 1056, 1080, 1328, 1352, 1376})) ||
           (d.Doble(dArrendadas) != 0 &&
            ceros(d, {416, 440, 464, 816, 840, 864, 1112, 1136, 1160, 1408, 1432, 1456})) ||
           (d.Doble(dAvicola) != 0 && ceros(d, {112, 136, 160, 184})) ||
           (d.Doble(dGanaderas) != 0 &&
            ceros(d, {64, 88, 528, 552, 928, 952, 976, 1224, 1248, 1272, 1624, 1648, 1672})) ||
           (d.Doble(dAccesorios) != 0 && ceros(d, {1624, 1648, 1672, 1728, 1752, 1776}));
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
    d.plantilla.cy = 164;
    d.tamano = 2072;
    d.campos = {CampoDeclarado::Importe(kPropias, dPropias, 10), CampoDeclarado::Importe(kArrendadas, dArrendadas, 10),
                CampoDeclarado::Importe(kAvicola, dAvicola, 10), CampoDeclarado::Importe(kGanaderas, dGanaderas, 10),
                CampoDeclarado::Importe(kAccesorios, dAccesorios, 10)};
    d.ganchos.alIniciar = [](CDialogoDeclarado& dlg) {
        const unsigned char clase = dlg.Byte(kClase), codigo = dlg.Byte(kCodigo);
        // The kinds that do not fit the activity are neither bound nor open.
        std::vector<int> sueltos;
        if (clase == '1')
            sueltos = {kPropias, kArrendadas, kAccesorios};
        else if (clase == '2')
            sueltos = {kAccesorios};
        for (int id : sueltos)
            if (CEditEx* e = dlg.Edicion(id)) {
                e->AsignaDato(nullptr);
                e->setText(QString());
            }
        const auto ligado = [&](int id) {
            for (int s : sueltos)
                if (s == id)
                    return false;
            return true;
        };
        const auto habilita = [&](int id, bool si) {
            if (QWidget* w = dlg.GetDlgItem(id))
                w->setEnabled(si && ligado(id) && dlg.Editable());
        };
        habilita(kPropias, codigo != '3');
        habilita(kArrendadas, codigo == '1' || codigo == '7');
        habilita(kAccesorios, codigo == '1');
        habilita(kAvicola, true);
        habilita(kGanaderas, true);
    };
    d.ganchos.alAceptar = [](CDialogoDeclarado& dlg) {
        return !sinIngresos(dlg) || !dlg.mensajes() ||
               dlg.mensajes()->Muestra("100V197", ICONO_INFORMACION) != BOTON_CORREGIR;
    };
    return d;
}
