/*
 * Declares two dialogs, one for the innovation deduction of two holder rows and one for the
 * details of a farming activity. Each function places the controls, ties them to offsets in the
 * data block and installs hooks that the dialog calls later. In the first, leaving a field
 * recomputes the deduction from the two amounts at the rates of the dialog's variant. In the
 * second, the activity kind stored in the block closes the answers that do not apply, and the
 * entity's tax number depends on the participation percentage. The hooks keep no state of their
 * own; they work on the dialog passed to them.
 */
#include <dialogs/especiales/actividadesespeciales.h>

#include <dialogs/base/bloquesdialogos.h>
#include <dialogs/base/cdialogodeclarado.h>

#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/cvalidador.h>
#include <core/textos.h>

#include <QWidget>

#include <cstring>
#include <vector>

namespace {

using T = TipoControl;

// In these four pairs the first id belongs to row 0 and the second to row 1.
constexpr int kTitulares[2] = {1557, 1562};
constexpr int kProyectos[2] = {1544, 1548};
constexpr int kRestantes[2] = {1546, 1550};
constexpr int kDeduccion[2] = {1552, 1554};
constexpr int kPista = 1296;

namespace FI = FilaInnovacion;

// Works out both rows whichever field was left. The result replaces the stored deduction under
// variants 1 and 2; any other variant leaves it untouched.
void calculaDeduccion(CDialogoDeclarado& d)
{
    for (int r = 0; r < 2; ++r) {
        const int f = r * FI::Tamano;
        const double proyectos = d.Doble(f + FI::Proyectos), restantes = d.Doble(f + FI::Restantes);
        // Projects of 100000 and other items of 50000 give 15000 + 5000 = 20000 here, and 35000 +
        // 15000 = 50000 under variant 2.
        if (d.Variante == 1)
            d.PonDoble(f + FI::Deduccion, RedondeaDecimales(0.10 * restantes + 0.15 * proyectos, 0));
        else if (d.Variante == 2)
            d.PonDoble(f + FI::Deduccion, RedondeaDecimales(0.30 * restantes + 0.35 * proyectos, 0));
    }
    // The deduction is a result and must not be typed over, so its cells are closed again after
    // each calculation.
    for (int id : kDeduccion)
        d.GetDlgItem(id)->setEnabled(false);
    d.ActualizaDatosHijos(0);
}

}  // namespace

DefinicionDialogo DefinicionInnovacionTecnologica(int)
{
    DefinicionDialogo d;
    d.plantilla = {301, "ACTIVIDADES DE INNOVACION TECNOLOGICA", 366, 144, "MS Sans Serif", 8, {}};
    d.pista = kPista;
    auto& c = d.plantilla.controles;
    const char* etiquetas[4] = {"Titular",
                                "Proyectos encargados a universidades, organismos p\xC3\xBA"
                                "blicos de investigaci\xC3\xB3n o centros de innovaci\xC3\xB3n y "
                                "tecnolog\xC3\xAD"
                                "a",
                                "Restantes conceptos", "Total deducci\xC3\xB3n "};
    // Labels, ids and heights share the index k, so a new line needs an entry in all three, in the
    // same place.
    const int* ids[4] = {kTitulares, kProyectos, kRestantes, kDeduccion};
    const int ys[4] = {10, 28, 62, 82};
    for (int k = 0; k < 4; ++k) {
        c.push_back({T::Estatico, -1, etiquetas[k], 10, ys[k], 180, k == 1 ? 28 : 10});
        // The second row's edits stand 84 units to the right of the first. The tall label at k = 1
        // has its edits lowered by 8, to y = 28 - 2 + 8 = 34, to sit beside its middle.
        for (int r = 0; r < 2; ++r)
            c.push_back({T::Edicion, ids[k][r], "", 196 + 84 * r, ys[k] - 2 + (k == 1 ? 8 : 0), 80, 14});
    }
    c.push_back({T::Estatico, kPista, "", 10, 100, 346, 14});
    c.push_back({T::BotonDefecto, 1, "&Aceptar", 118, 118, 56, 20});
    c.push_back({T::Boton, 2, "&Cancelar", 188, 118, 56, 20});
    d.tamano = 2 * FI::Tamano;
    d.filas.tamanoFila = FI::Tamano;
    d.filas.filas = 2;
    d.filas.columnas = {
        ColumnaFilas::Titular(FI::Titular, {kTitulares[0], kTitulares[1]}),
        ColumnaFilas::Importe(FI::Proyectos, 10, 0, {kProyectos[0], kProyectos[1]}),
        ColumnaFilas::Importe(FI::Restantes, 10, 0, {kRestantes[0], kRestantes[1]}),
        ColumnaFilas::Importe(FI::Deduccion, 10, 0, {kDeduccion[0], kDeduccion[1]}),
    };
    // Relies on the deduction being the last column; a column added after it would become
    // read-only in its place.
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
    // Choosing a holder closes the deduction cells but does not recompute them.
    d.ganchos.alSeleccionar = [](CDialogoDeclarado& dlg, int) {
        for (int id : kDeduccion)
            dlg.GetDlgItem(id)->setEnabled(false);
        return 1;
    };
    return d;
}

namespace {

constexpr int kParticipacion = 1845, kNif = 1848, kPlantilla = 1852, kMediosAjenos = 1843, kPiensos = 1850,
              kCoste = 1064, kEcologica = 1861, kInstalacion = 1860, kForestal = 1600;

namespace AA = DatosActividadAgraria;

// Closes the answers that do not fit the activity kind and settles the entity's number. It runs at
// the start and after each field left, so it must give the same result when repeated.
void aplicaClaseActividad(CDialogoDeclarado& d)
{
    std::vector<int> fuera;
    // Staff increase, staff cost and first installation are not closed for any kind. A kind not
    // listed keeps every answer open.
    switch (d.Byte(AA::ClaseActividad)) {
        case '1':
            fuera = {kForestal};
            break;
        case '2':
        case '8':
            fuera = {kMediosAjenos, kPiensos, kEcologica};
            break;
        case '3':
        case '7':
            fuera = {kMediosAjenos, kForestal};
            break;
        case '4':
        case '5':
        case '6':
            fuera = {kMediosAjenos, kPiensos, kEcologica, kForestal};
            break;
        case '9':
            fuera = {kMediosAjenos, kPiensos, kForestal};
            break;
        default:
            break;
    }
    // Cells are closed but their stored answers are not cleared. Each id must have a control in
    // the template, as the pointer is used unchecked.
    for (int id : fuera)
        d.GetDlgItem(id)->setEnabled(false);
    const bool comunidad = d.Doble(AA::Participacion) != 0;
    // Without a participation there is no entity, so its number is wiped: entering 50, then a
    // number, then 0 loses the number.
    if (!comunidad)
        std::memset(d.Visible(AA::Nif), 0, AA::AnchoNif);
    // The cell opens for a nonzero participation, but not in a dialog that cannot be edited.
    d.GetDlgItem(kNif)->setEnabled(comunidad && d.Editable());
    d.ActualizaDatosHijos(0);
}

}  // namespace

DefinicionDialogo DefinicionActividadAgraria(int)
{
    DefinicionDialogo d;
    d.plantilla = {235, "INFORMACION RELATIVA A LA ACTIVIDAD", 340, 234, "MS Sans Serif", 8, {}};
    auto& c = d.plantilla.controles;
    struct Linea {
        const char* texto;
        int id;
        int ancho;
    };
    const Linea lineas[] = {
        {"COMUNIDAD DE BIENES, sociedad civil o similar: porcentaje de participaci\xC3\xB3n", kParticipacion, 30},
        {"N.I.F. de la entidad en r\xC3\xA9gimen de atribuci\xC3\xB3n de rentas", kNif, 50},
        {"Incremento de plantilla de al menos 0,75 personas/a\xC3\xB1o en 2000 respecto a 1999 (S/N)", kPlantilla, 24},
        {"Utilizaci\xC3\xB3n exclusiva de medios de producci\xC3\xB3n ajenos (S/N)", kMediosAjenos, 24},
        {"Piensos adquiridos a terceros en m\xC3\xA1s del 50% de los consumidos  (S/N)", kPiensos, 24},
        {"Coste del personal asalariado", kCoste, 60},
        {"Agricultura ecol\xC3\xB3gica (ver ayuda) (S/N)", kEcologica, 24},
        {"1\xC2\xAA INSTALACION EXPLOTACION PRIORITARIA: Red.25% Ley 19/95 (S/N)", kInstalacion, 24},
        {"Explotaci\xC3\xB3n forestal con periodo medio de producci\xC3\xB3n de 20 a\xC3\xB1os o m\xC3\xA1s "
         "seg\xC3\xBAn "
         "planes aprobados (S/N)",
         kForestal, 24},
    };
    // Each line takes 22 units, so after the nine lines y is 8 + 198 = 206, and the note and
    // buttons are placed from there.
    int y = 8;
    for (const Linea& l : lineas) {
        c.push_back({T::Estatico, -1, l.texto, 10, y, 250, 18});
        c.push_back({T::Edicion, l.id, "", 268, y + 2, l.ancho, 14});
        y += 22;
    }
    c.push_back({T::Estatico, 1296,
                 "Las retenciones por I.R.P.F.  y los pagos fraccionados se consignan en la p\xC3\xA1gina 12.", 10, y,
                 320, 10});
    c.push_back({T::BotonDefecto, 1, "&Aceptar", 80, y + 16, 56, 20});
    c.push_back({T::Boton, 2, "&Cancelar", 142, y + 16, 56, 20});
    c.push_back({T::Boton, 372, "Ay&uda", 204, y + 16, 56, 20});
    // Replaces the height given above with one that follows the lines: 206 + 42 = 248, below the
    // buttons, which end at 242.
    d.plantilla.cy = y + 42;
    d.tamano = AA::Tamano;
    d.campos = {
        CampoDeclarado::Importe(kParticipacion, AA::Participacion, 2, 2),
        CampoDeclarado::Texto(kNif, AA::Nif, AA::AnchoNif),
        CampoDeclarado::SiNo(kPlantilla, AA::IncrementoPlantilla),
        CampoDeclarado::SiNo(kMediosAjenos, AA::MediosAjenos),
        CampoDeclarado::SiNo(kPiensos, AA::Piensos),
        CampoDeclarado::Importe(kCoste, AA::CostePersonal, 10),
        CampoDeclarado::SiNo(kEcologica, AA::Ecologica),
        CampoDeclarado::SiNo(kInstalacion, AA::Instalacion),
        CampoDeclarado::SiNo(kForestal, AA::Forestal),
    };
    d.ganchos.alIniciar = aplicaClaseActividad;
    d.salidaHaciaCancelar = true;
    d.ganchos.alSalir = [](CDialogoDeclarado& dlg, int id) {
        // Checks the number when its own cell is left with something in it and a document is there
        // to supply the context. This goes before aplicaClaseActividad, which may wipe the number.
        if (id == kNif && dlg.Documento() && dlg.Byte(AA::Nif) != 0 && dlg.Byte(AA::Nif) != ' ') {
            CValidador v(dlg.Documento()->contexto());
            v.Valida(23, dlg.Visible(AA::Nif));
        }
        aplicaClaseActividad(dlg);
        // Must come after aplicaClaseActividad: a disabled widget does not take the focus, and the
        // number's cell has just been opened there.
        if (id == kParticipacion && dlg.Doble(AA::Participacion) > 0)
            dlg.GetDlgItem(kNif)->setFocus();
        return 1;
    };
    // A participation without the entity's number is an error. A first byte of 0 or a blank counts
    // as no number.
    d.comprobaciones.push_back({[](const CDialogoDeclarado& dlg) {
                                    return dlg.Doble(AA::Participacion) != 0 &&
                                           (dlg.Byte(AA::Nif) == 0 || dlg.Byte(AA::Nif) == ' ');
                                },
                                "100M009", ICONO_ERROR, kNif});
    // Every refusal of OK puts the focus on the entity's number.
    d.ganchos.alAceptar = [](CDialogoDeclarado& dlg) {
        const unsigned char clase = dlg.Byte(AA::ClaseActividad);
        // Asks about bought feed for kinds 1 and 7 alone. OK goes through unless the user chooses
        // to correct, and also when there is no message source to ask with.
        if (dlg.Byte(AA::Piensos) == 1 && (clase == '1' || clase == '7') && dlg.mensajes() &&
            dlg.mensajes()->Muestra("100I004", ICONO_INFORMACION) == BOTON_CORREGIR) {
            dlg.GetDlgItem(kNif)->setFocus();
            return false;
        }
        return true;
    };
    return d;
}
