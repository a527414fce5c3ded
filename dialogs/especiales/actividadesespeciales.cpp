#include <dialogs/especiales/actividadesespeciales.h>

#include <dialogs/base/cdialogodeclarado.h>

#include <core/textos.h>

#include <QWidget>

namespace {

using T = TipoControl;

constexpr int kTitulares[2] = {1557, 1562};
constexpr int kProyectos[2] = {1544, 1548};
constexpr int kRestantes[2] = {1546, 1550};
constexpr int kDeduccion[2] = {1552, 1554};
constexpr int kPista = 1296;

void calculaDeduccion(CDialogoDeclarado& d)
{
    for (int r = 0; r < 2; ++r) {
        const double proyectos = d.Doble(32 * r + 8), restantes = d.Doble(32 * r + 16);
        if (d.Variante == 1)
            d.PonDoble(32 * r + 24, RedondeaDecimales(0.10 * restantes + 0.15 * proyectos, 0));
        else if (d.Variante == 2)
            d.PonDoble(32 * r + 24, RedondeaDecimales(0.30 * restantes + 0.35 * proyectos, 0));
    }
    for (int id : kDeduccion)
        d.GetDlgItem(id)->setEnabled(false);
    d.ActualizaDatosHijos(0);
}

}  // namespace

DefinicionDialogo DefinicionInnovacionTecnologica(int)
{
    DefinicionDialogo d;
    d.plantilla = {301, "ACTIVIDADES DE INNOVACION TECNOLOGICA", 330, 144, "MS Sans Serif", 8, {}};
    auto& c = d.plantilla.controles;
    const char* etiquetas[4] = {"Titular",
                                "Proyectos encargados a universidades, organismos p\xC3\xBA"
                                "blicos de\n"
                                "investigaci\xC3\xB3n o centros de innovaci\xC3\xB3n y tecnolog\xC3\xAD"
                                "a",
                                "Restantes conceptos", "Total deducci\xC3\xB3n "};
    const int* ids[4] = {kTitulares, kProyectos, kRestantes, kDeduccion};
    const int ys[4] = {10, 28, 62, 82};
    for (int k = 0; k < 4; ++k) {
        c.push_back({T::Estatico, -1, etiquetas[k], 10, ys[k], 180, k == 1 ? 28 : 10});
        for (int r = 0; r < 2; ++r)
            c.push_back({T::Edicion, ids[k][r], "", 196 + 66 * r, ys[k] - 2 + (k == 1 ? 8 : 0), 62, 14});
    }
    c.push_back({T::Estatico, kPista, "", 10, 100, 310, 14});
    c.push_back({T::BotonDefecto, 1, "&Aceptar", 100, 118, 56, 20});
    c.push_back({T::Boton, 2, "&Cancelar", 170, 118, 56, 20});
    d.tamano = 64;
    d.filas.tamanoFila = 32;
    d.filas.filas = 2;
    d.filas.columnas = {
        ColumnaFilas::Titular(0, {kTitulares[0], kTitulares[1]}),
        ColumnaFilas::Importe(8, 10, 0, {kProyectos[0], kProyectos[1]}),
        ColumnaFilas::Importe(16, 10, 0, {kRestantes[0], kRestantes[1]}),
        ColumnaFilas::Importe(24, 10, 0, {kDeduccion[0], kDeduccion[1]}),
    };
    d.filas.columnas.back().soloLectura = true;
    d.ganchos.alIniciar = [](CDialogoDeclarado& dlg) {
        for (int id : kDeduccion)
            dlg.GetDlgItem(id)->setEnabled(false);
    };
    // Only leaving a field recomputes: a deduction only loaded stays as stored.
    d.ganchos.alSalir = [](CDialogoDeclarado& dlg, int) {
        calculaDeduccion(dlg);
        return 1;
    };
    d.ganchos.alSeleccionar = [](CDialogoDeclarado& dlg, int) {
        for (int id : kDeduccion)
            dlg.GetDlgItem(id)->setEnabled(false);
        return 1;
    };
    return d;
}

DefinicionDialogo DefinicionNuevasActividades(int)
{
    DefinicionDialogo d;
    d.plantilla = {1808, "INFORMACI\xC3\x93N NUEVAS ACTIVIDADES", 330, 176, "MS Sans Serif", 8, {}};
    auto& c = d.plantilla.controles;
    c.push_back({T::Estatico, -1,
                 "Tendr\xC3\xA1 derecho a aplicar este \xC3\xADndice corrector cuando concurran las siguientes "
                 "circustancias:",
                 10, 8, 310, 18});
    c.push_back({T::Estatico, -1,
                 "a) Que se trate de nuevas actividades cuyo ejercicio se haya iniciado a partir del 1 de Enero de "
                 "1999.",
                 16, 30, 304, 18});
    c.push_back({T::Estatico, -1, "b) Que no se trate de actividades de temporada", 16, 52, 304, 10});
    c.push_back({T::Estatico, -1,
                 "c) Que no se hayan ejercido anteriormente bajo otra titularidad o calificaci\xC3\xB3n.", 16, 66, 304,
                 18});
    c.push_back({T::Estatico, -1,
                 "d) Que se realicen en local o establecimiento dedicados exclusivamente a dicha actividad, con total "
                 "separaci\xC3\xB3n del resto de las actividades empresariales o profesionales que, en su caso, "
                 "pudiera realizar el sujeto pasivo.",
                 16, 88, 304, 46});
    c.push_back({T::BotonDefecto, 1, "&Aceptar", 100, 146, 56, 20});
    c.push_back({T::Boton, 2, "&Corregir", 170, 146, 56, 20});
    return d;
}
