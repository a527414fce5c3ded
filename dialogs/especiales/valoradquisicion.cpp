/*
 * Builds the declarative dialogs for the acquisition value and amortisation of capital-gains rows:
 * controls, the row offset each one edits, checks and event hooks. Short rows need just a
 * template, fields and one check, while long rows also carry read-only updated amounts filled in
 * by the calculator. When a field of a long-row dialog is left, its hook corrects the row bytes
 * where needed, the row is recalculated on a scratch section, and the controls are reloaded from
 * it. The acquisition year held in the row decides which amortisation fields stay open.
 */
#include <dialogs/especiales/valoradquisicion.h>

#include <dialogs/base/cdialogodeclarado.h>

#include <calc/bloquedatos100.h>
#include <calc/camposregistro.h>
#include <core/calcularenta.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/cvalidador.h>
#include <core/fechas.h>

#include <QWidget>

#include <cstring>
#include <string>
#include <vector>

namespace {

namespace G2 = DatosApartadoG2;
namespace F1 = DatosApartadoG2::Fila1;
namespace F5 = DatosApartadoG2::Fila5;

using T = TipoControl;

// Ids repeat across templates, so one has meaning just within its dialog: 1977 is the expenses
// edit of a short row but the updated acquisition of a long one, and 1982 stands for 1984 in
// dialog 1837 and for 1994 in dialog 1839.
constexpr int kAdquisicion = 1976, kGastos = 1977, kAmortizaciones = 1982, kDiferimiento = 1998;
// Long rows.
constexpr int kActualizada = 1977;
constexpr int kFecha1 = 1866, kImporte1 = 1978, kActualizado1 = 1979;
constexpr int kFecha2 = 1867, kImporte2 = 1980, kActualizado2 = 1981;
constexpr int kTotal93Adquisicion = 1982, kTotal93Act = 1983, kTotal9495Adquisicion = 1991, kTotal9495Act = 1986;
// Three parallel arrays: position k gives the year, amount and updated amount of yearly line k.
// Reordering one alone would tie controls to the wrong line.
constexpr int kAnios[5] = {2001, 1096, 1058, 1087, 1104};
constexpr int kImportesAnio[5] = {1995, 1091, 1063, 1078, 2006};
constexpr int kActualizadosAnio[5] = {1988, 1100, 1070, 1083, 2008};

int d(std::size_t campo) { return static_cast<int>(campo); }

// Digits are gathered and blanks or zero bytes skipped, so "199 " gives 199 and an empty field 0.
// Any other character makes the whole year 0, which callers take as no usable year.
int anioDe(const unsigned char* p)
{
    int v = 0;
    bool alguno = false;
    for (int k = 0; k < static_cast<int>(AnchoAnio); ++k) {
        if (p[k] >= '0' && p[k] <= '9') {
            v = v * 10 + (p[k] - '0');
            alguno = true;
        } else if (p[k] != ' ' && p[k] != 0) {
            return 0;
        }
    }
    return alguno ? v : 0;
}

// An empty date gives 0, which lies below the limits it is compared with, so a missing date closes
// no amortisation year.
int anioAdquisicionAdquisicion(const CDialogoDeclarado& dlg)
{
    unsigned char a[AnchoAnio];
    for (int k = 0; k < static_cast<int>(AnchoAnio); ++k)
        a[k] = dlg.Byte(d(F5::FechaAdquisicion + AnioEnFecha) + k);
    return anioDe(a);
}

// A dialog that is not editable cannot be opened through here, and an id absent from the template
// is passed over.
void habilitaAdquisicion(CDialogoDeclarado& dlg, int id, bool si)
{
    if (QWidget* w = dlg.GetDlgItem(id))
        w->setEnabled(si && dlg.Editable());
}

void muestraAdquisicion(CDialogoDeclarado& dlg, const char* clave, int icono)
{
    if (dlg.mensajes())
        dlg.mensajes()->Muestra(clave, icono);
}

// 1 means accepted, also when there is no document to give the validator its context. The value
// goes in as a writable buffer, so callers read it again after the call.
int validaAdquisicion(CDialogoDeclarado& dlg, unsigned tipo, unsigned char* valor)
{
    if (!dlg.Documento())
        return 1;
    CValidador v(dlg.Documento()->contexto());
    return v.Valida(tipo, valor);
}

PlantillaDialogo plantillaCorta(int numero, const char* titulo, bool afectos)
{
    // The affected dialog is 24 units taller, the same step by which y moves from 80 to 104, so 12
    // units remain below the buttons in both.
    PlantillaDialogo p{numero, titulo, 300, afectos ? 142 : 118, "MS Sans Serif", 8, {}};
    auto& c = p.controles;
    c.push_back({T::Estatico, -1, "Importe de la adquisici\xC3\xB3n", 10, 12, 190, 10});
    c.push_back({T::Edicion, kAdquisicion, "", 210, 10, 80, 14});
    c.push_back({T::Estatico, -1, "Gastos y tributos inherentes a la adquisici\xC3\xB3n", 10, 34, 190, 10});
    c.push_back({T::Edicion, kGastos, "", 210, 32, 80, 14});
    c.push_back({T::Estatico, -1, "Amortizaciones", 10, 56, 190, 10});
    c.push_back({T::Edicion, kAmortizaciones, "", 210, 54, 80, 14});
    int y = 80;
    if (afectos) {
        c.push_back({T::Estatico, -1,
                     "Diferimiento por reinversi\xC3\xB3n: exceso de las amortizaciones\ndeducidas sobre la "
                     "depreciaci\xC3\xB3n efectiva",
                     10, 74, 196, 20});
        c.push_back({T::Edicion, kDiferimiento, "", 210, 78, 80, 14});
        y = 104;
    }
    c.push_back({T::BotonDefecto, 1, "&Aceptar", 58, y + 6, 56, 20});
    c.push_back({T::Boton, 2, "&Cancelar", 120, y + 6, 56, 20});
    c.push_back({T::Boton, 372, "Ay&uda", 182, y + 6, 56, 20});
    return p;
}

DefinicionDialogo corta(int numero, const char* titulo, bool afectos)
{
    DefinicionDialogo def;
    def.plantilla = plantillaCorta(numero, titulo, afectos);
    def.tamano = static_cast<int>(G2::TamanoFila1);
    def.campos = {CampoDeclarado::Importe(kAdquisicion, d(F1::Adquisicion1), 10),
                  CampoDeclarado::Importe(kGastos, d(F1::Adquisicion2), 10),
                  CampoDeclarado::Importe(kAmortizaciones, d(F1::DeduccionAdquisicion), 10)};
    // Must follow the same condition as plantillaCorta, which creates this edit for affected
    // assets alone.
    if (afectos)
        def.campos.push_back(CampoDeclarado::Importe(kDiferimiento, d(F1::DeduccionAntesExencion), 10));
    Comprobacion c;
    c.clave = "100R179";
    c.icono = ICONO_INFORMACION;
    c.foco = kAmortizaciones;
    // Expenses raise the ceiling just for non-affected assets. With an acquisition of 1000,
    // expenses of 100 and amortisation of 1050, the ceiling is 1000 for affected assets and the
    // check fails, but 1100 for the others and it passes. The flag is captured by value because
    // the lambda outlives this call.
    c.falla = [afectos](const CDialogoDeclarado& dlg) {
        const double tope = dlg.Doble(d(F1::Adquisicion1)) + (afectos ? 0 : dlg.Doble(d(F1::Adquisicion2)));
        return dlg.Doble(d(F1::DeduccionAdquisicion)) > tope;
    };
    def.comprobaciones.push_back(c);
    return def;
}

/// Index of `id` in `ids`, -1 when absent.
int indiceAdquisicion(const int (&ids)[5], int id)
{
    for (int k = 0; k < 5; ++k)
        if (ids[k] == id)
            return k;
    return -1;
}

// Dialogs 1837 (up to 1993) and 1839 (1994 and 1995).
constexpr int kAnuales[11] = {1999, 1982, 1991, 1995, 1091, 1063, 1078, 2006, 2009, 2011, 2013};
// Position k pairs with kAnuales[k] and stands for the year 1983 + k, so 10 is 1993; position 0
// also takes in the earlier years.
constexpr int kAnualesAct[11] = {2002, 1983, 1986, 1988, 1100, 1070, 1083, 2008, 2010, 2012, 2015};

// The calculation writes the updated amounts into the row first and the controls are reloaded
// afterwards; the other way round they would show the previous figures.
void recalculaYMuestra(CDialogoDeclarado& dlg)
{
    RecalculaFilaLarga(dlg.Visible(0), dlg.FilaSeccion);
    dlg.ActualizaDatosHijos(0);
}

}  // namespace

// The calculator takes a whole G2 section, so the row is placed in one where the other rows are
// zero. `fila` must have TamanoFila5 bytes, which are both read and overwritten.
void RecalculaFilaLarga(unsigned char* fila, int indiceAdquisicion)
{
    // An index outside the group falls back to row 0, which keeps both copies within the scratch
    // buffer.
    if (indiceAdquisicion < 0 || indiceAdquisicion >= G2::FilasGrupo)
        indiceAdquisicion = 0;
    std::vector<unsigned char> seccion(G2::Posicion.tamano, 0);
    // Rows lie one after another: index 2 starts two rows, 1344 bytes, past Grupo5.
    const std::size_t donde = G2::Grupo5 + G2::TamanoFila5 * static_cast<std::size_t>(indiceAdquisicion);
    std::memcpy(seccion.data() + donde, fila, G2::TamanoFila5);
    funcionesLiquidor().calculos100G2(seccion.data(), 4);
    // Just this row comes back; anything else the calculation wrote in the section is dropped with
    // the buffer.
    std::memcpy(fila, seccion.data() + donde, G2::TamanoFila5);
}

DefinicionDialogo DefinicionValorAdquisicionNoAfectos(int)
{
    return corta(304, "VALOR DE ADQUISICI\xC3\x93N (BIENES NO AFECTOS)", false);
}

DefinicionDialogo DefinicionValorAdquisicionAfectos(int)
{
    return corta(1773, "VALOR DE ADQUISICI\xC3\x93N (BIENES AFECTOS)", true);
}

PlantillaDialogo PlantillaValorAdquisicion2(bool afectos)
{
    PlantillaDialogo p{
        afectos ? 319 : 306,
        afectos ? "VALOR DE ADQUISICI\xC3\x93N (BIENES AFECTOS)" : "VALOR DE ADQUISICI\xC3\x93N (BIENES NO AFECTOS)",
        360,
        afectos ? 300 : 276,
        "MS Sans Serif",
        8,
        {}};
    auto& c = p.controles;
    c.push_back({T::Estatico, -1, "Importe", 170, 6, 80, 10});
    c.push_back({T::Estatico, -1, "Importe actualizado", 260, 6, 90, 10});
    c.push_back({T::Estatico, -1, "Importe de la adquisici\xC3\xB3n", 10, 22, 150, 10});
    c.push_back({T::Edicion, kAdquisicion, "", 170, 20, 80, 14});
    c.push_back({T::Edicion, kActualizada, "", 260, 20, 80, 14});
    c.push_back({T::Grupo, -1, "Gastos y tributos inherentes a la adquisici\xC3\xB3n", 6, 40, 348, 52});
    c.push_back({T::Estatico, -1, "Fecha", 14, 56, 40, 10});
    c.push_back({T::Edicion, kFecha1, "", 60, 54, 70, 14});
    c.push_back({T::Edicion, kImporte1, "", 170, 54, 80, 14});
    c.push_back({T::Edicion, kActualizado1, "", 260, 54, 80, 14});
    c.push_back({T::Estatico, -1, "Fecha", 14, 74, 40, 10});
    c.push_back({T::Edicion, kFecha2, "", 60, 72, 70, 14});
    c.push_back({T::Edicion, kImporte2, "", 170, 72, 80, 14});
    c.push_back({T::Edicion, kActualizado2, "", 260, 72, 80, 14});
    c.push_back({T::Grupo, -1, "Amortizaciones", 6, 98, 348, 146});
    c.push_back({T::Estatico, -1, "1993 y anteriores", 14, 114, 140, 10});
    c.push_back({T::Edicion, kTotal93Adquisicion, "", 170, 112, 80, 14});
    c.push_back({T::Edicion, kTotal93Act, "", 260, 112, 80, 14});
    c.push_back({T::Estatico, -1, "1994  y 1995", 14, 132, 140, 10});
    c.push_back({T::Edicion, kTotal9495Adquisicion, "", 170, 130, 80, 14});
    c.push_back({T::Edicion, kTotal9495Act, "", 260, 130, 80, 14});
    c.push_back({T::Estatico, -1, "Ejercicio", 14, 148, 60, 10});
    // The five lines go from 160 to 224 in steps of 16; the last ends at 238, inside the group box
    // that closes at 244.
    for (int k = 0; k < 5; ++k) {
        c.push_back({T::Edicion, kAnios[k], "", 60, 160 + 16 * k, 40, 14});
        c.push_back({T::Edicion, kImportesAnio[k], "", 170, 160 + 16 * k, 80, 14});
        c.push_back({T::Edicion, kActualizadosAnio[k], "", 260, 160 + 16 * k, 80, 14});
    }
    int y = 250;
    if (afectos) {
        c.push_back({T::Estatico, -1,
                     "Diferimiento por reinversi\xC3\xB3n: exceso actualizado de las amortizaciones\ndeducidas "
                     "sobre la depreciaci\xC3\xB3n efectiva",
                     10, 248, 240, 20});
        c.push_back({T::Edicion, kDiferimiento, "", 260, 250, 80, 14});
        y = 274;
    }
    c.push_back({T::BotonDefecto, 1, "&Aceptar", 100, y, 56, 20});
    c.push_back({T::Boton, 2, "&Cancelar", 162, y, 56, 20});
    c.push_back({T::Boton, 372, "Ay&uda", 224, y, 56, 20});
    return p;
}

// The SoloLectura amounts are results of the recalculation, so they are shown but not typed.
// Offsets count from the start of a long row.
std::vector<CampoDeclarado> CamposValorAdquisicion2(bool afectos, bool sinTotales)
{
    using C = CampoDeclarado;
    std::vector<C> v = {
        C::Importe(kAdquisicion, d(F5::Adquisicion), 10),
        C::Importe(kActualizada, d(F5::AdquisicionActualizada), 10).SoloLectura(),
        C::Fecha(kFecha1, d(F5::FechaSegunda)),
        C::Importe(kImporte1, d(F5::Segunda), 10),
        C::Importe(kActualizado1, d(F5::SegundaActualizada), 10).SoloLectura(),
        C::Fecha(kFecha2, d(F5::FechaTercera)),
        C::Importe(kImporte2, d(F5::Tercera), 10),
        C::Importe(kActualizado2, d(F5::TerceraActualizada), 10).SoloLectura(),
        C::Importe(kTotal93Act, d(F5::AmortizacionActualizada), 10).SoloLectura(),
        C::Importe(kTotal9495Act, d(F5::Amortizacion2Actualizada), 10).SoloLectura(),
    };
    // The template still creates both total edits when they are left out here; they then have no
    // field from this list.
    if (!sinTotales) {
        v.push_back(C::Importe(kTotal93Adquisicion, d(F5::Amortizacion), 10));
        v.push_back(C::Importe(kTotal9495Adquisicion, d(F5::Amortizacion2), 10));
    }
    for (int k = 0; k < 5; ++k) {
        // Start of line k within the row; the year, the amount and the updated amount are offsets
        // inside that line.
        const int l = d(F5::amortizacionPorAnio(k));
        v.push_back(C::Digitos(kAnios[k], l + d(F5::AnioAmortizacion), AnchoAnio));
        v.push_back(C::Importe(kImportesAnio[k], l + d(F5::ImporteAmortizacion), 10));
        v.push_back(C::Importe(kActualizadosAnio[k], l + d(F5::ImporteAmortizacionActualizado), 10).SoloLectura());
    }
    if (afectos)
        v.push_back(C::Importe(kDiferimiento, d(F5::DeduccionAntesExencion), 10));
    return v;
}

// Reads the row bytes, so the row must be loaded first. The totals are closed here but not opened
// again, which makes this a step for setting up a dialog rather than a full refresh.
void HabilitaFilaLarga(CDialogoDeclarado& dlg, bool porTipo)
{
    if (!dlg.Editable())
        return;
    const int tipo = leeInt(dlg.visible().data(), F5::TipoBien);
    // Type 3 closes the year lines and both totals, and returns before the test by year could open
    // an amount again.
    if (porTipo && tipo == 3) {
        for (int k = 0; k < 5; ++k) {
            habilitaAdquisicion(dlg, kAnios[k], false);
            habilitaAdquisicion(dlg, kImportesAnio[k], false);
        }
        habilitaAdquisicion(dlg, kTotal93Adquisicion, false);
        habilitaAdquisicion(dlg, kTotal9495Adquisicion, false);
        return;
    }
    for (int k = 0; k < 5; ++k)
        habilitaAdquisicion(dlg, kImportesAnio[k], anioDe(dlg.Visible(d(F5::amortizacionPorAnio(k)))) != 0);
    const int y = anioAdquisicionAdquisicion(dlg);
    // Amortisation cannot precede the purchase: an asset of 1994 closes the total up to 1993 and
    // keeps 1994-1995 open, while one of 1996 closes both.
    if (y > 1993)
        habilitaAdquisicion(dlg, kTotal93Adquisicion, false);
    if (y > 1995)
        habilitaAdquisicion(dlg, kTotal9495Adquisicion, false);
}

// The result starts at 1, takes the validator's answer for a year and becomes 0 for a date that is
// not accepted. The row is corrected in place and recalculated whatever the result.
int SalidaFilaLarga(CDialogoDeclarado& dlg, int id)
{
    int resultado = 1;
    const int y = anioAdquisicionAdquisicion(dlg);
    if (const int k = indiceAdquisicion(kAnios, id); k != -1) {
        unsigned char* anio = dlg.Visible(d(F5::amortizacionPorAnio(k)) + d(F5::AnioAmortizacion));
        // Zero bytes after the first character become blanks, so that a partly typed year can be
        // compared at full width below.
        if (anio[0] != 0)
            for (int i = 0; i < static_cast<int>(AnchoAnio); ++i)
                if (anio[i] == 0)
                    anio[i] = ' ';
        const std::string t(reinterpret_cast<const char*>(anio), AnchoAnio);
        // A typed 00 or 000 is completed to 2000; otherwise it would read as year 0 and be turned
        // down by the range test.
        if (t == "00  " || t == "000 ")
            std::memcpy(anio, "2000", AnchoAnio);
        if (anio[0] != ' ' && anio[0] != 0) {
            if (anioDe(anio) != 2000)
                resultado = validaAdquisicion(dlg, 17, anio);
        }
        const int a = anioDe(anio);
        // Accepted years run from 1996 to 2000 and not before the acquisition: for an asset of
        // 1998, 1997 is turned down and 1998 stands. An empty year reads as 0 and is turned down
        // too, but leaves the result at 1.
        const bool vale = a >= 1996 && a <= 2000 && a >= y;
        if (!vale) {
            anio[0] = 0;
            // The amount goes with its year, because AmortizacionExcesiva adds up the line amounts
            // without looking at their years.
            dlg.PonDoble(d(F5::amortizacionPorAnio(k)) + d(F5::ImporteAmortizacion), 0);
            dlg.ActualizaDatosHijos(0);
        }
        habilitaAdquisicion(dlg, kImportesAnio[k], vale);
    } else if (id == kFecha1 || id == kFecha2) {
        const int campo = d(id == kFecha1 ? F5::FechaSegunda : F5::FechaTercera);
        const int importe = d(id == kFecha1 ? F5::Segunda : F5::Tercera);
        unsigned char* fecha = dlg.Visible(campo);
        const bool vacia = fecha[0] == ' ' || fecha[0] == 0;
        // The first character is tested again because the validator can write to the date. An
        // empty date ends like a refused one: blanks, amount 0 and result 0.
        const bool valida5 = !vacia && validaAdquisicion(dlg, 5, fecha) == 1 && fecha[0] != ' ' && fecha[0] != 0;
        if (!valida5) {
            resultado = 0;
            std::memset(fecha, ' ', AnchoFecha);
            dlg.PonDoble(importe, 0);
        } else {
            // Both dates are fixed-width text, hence the explicit length. The copy is taken after
            // validation, so it holds whatever the validator left in the field.
            const std::string f(reinterpret_cast<const char*>(fecha), AnchoFecha);
            const std::string transmision(reinterpret_cast<const char*>(dlg.Visible(d(F5::FechaTransmision))),
                                          AnchoFecha);
            if (ComparaFechasTexto(f, transmision) == 1) {
                muestraAdquisicion(dlg, "100V150", ICONO_INFORMACION);
                std::memset(fecha, ' ', AnchoFecha);
                dlg.PonDoble(importe, 0);
                resultado = 0;
            }
        }
        dlg.ActualizaDatosHijos(0);
    }
    // Reached for any id, so a changed amount is recalculated too, and placed after the
    // corrections so that the updated values come from the corrected row.
    recalculaYMuestra(dlg);
    return resultado;
}

// Works on the entered amounts, not the updated ones. Totals of 400 and 300 plus five lines of 80
// make 1100; against an acquisition of 1000 and expenses of 100 that still passes, while 1101 does
// not.
bool AmortizacionExcesiva(const CDialogoDeclarado& dlg)
{
    double amortizaciones = dlg.Doble(d(F5::Amortizacion)) + dlg.Doble(d(F5::Amortizacion2));
    for (int k = 0; k < 5; ++k)
        amortizaciones += dlg.Doble(d(F5::amortizacionPorAnio(k)) + d(F5::ImporteAmortizacion));
    return dlg.Doble(d(F5::Adquisicion)) + dlg.Doble(d(F5::Segunda)) + dlg.Doble(d(F5::Tercera)) < amortizaciones;
}

// Passes porTipo as true, so an asset of type 3 opens with its amortisation closed.
DefinicionDialogo DefinicionValorAdquisicionNoAfectos2(int)
{
    DefinicionDialogo def;
    def.plantilla = PlantillaValorAdquisicion2(false);
    def.tamano = static_cast<int>(G2::TamanoFila5);
    def.campos = CamposValorAdquisicion2(false, false);
    def.ganchos.alIniciar = [](CDialogoDeclarado& dlg) { HabilitaFilaLarga(dlg, true); };
    def.ganchos.alSalir = SalidaFilaLarga;
    def.salidaHaciaCancelar = true;
    def.comprobaciones.push_back({AmortizacionExcesiva, "100R179", ICONO_ERROR, kTotal93Adquisicion});
    return def;
}

DefinicionDialogo DefinicionAmortizacionesAfectos2(int)
{
    DefinicionDialogo def;
    def.plantilla = {1837, "AMORTIZACIONES BIENES AFECTOS", 270, 232, "MS Sans Serif", 8, {}};
    auto& c = def.plantilla.controles;
    c.push_back({T::Estatico, -1, "Importe", 90, 6, 80, 10});
    c.push_back({T::Estatico, -1, "Importe actualizado", 180, 6, 84, 10});
    def.tamano = static_cast<int>(G2::TamanoFila5);
    // Each pass adds the label, the two edits and their two fields for one year, which keeps ids
    // and offsets paired. With k = 10 the label is 1993 and the edits sit at 180, above the
    // buttons at 204.
    for (int k = 0; k < 11; ++k) {
        const std::string etiqueta = k == 0 ? "1983 y anteriores" : std::to_string(1983 + k);
        c.push_back({T::Estatico, -1, etiqueta, 10, 22 + 16 * k, 76, 10});
        c.push_back({T::Edicion, kAnuales[k], "", 90, 20 + 16 * k, 80, 14});
        c.push_back({T::Edicion, kAnualesAct[k], "", 180, 20 + 16 * k, 80, 14});
        const int a = d(F5::amortizacionAnual(k));
        def.campos.push_back(CampoDeclarado::Importe(kAnuales[k], a, 10));
        def.campos.push_back(CampoDeclarado::Importe(kAnualesAct[k], a + d(F5::Actualizada), 10).SoloLectura());
    }
    c.push_back({T::BotonDefecto, 1, "&Aceptar", 74, 204, 56, 20});
    c.push_back({T::Boton, 2, "&Cancelar", 140, 204, 56, 20});
    def.ganchos.alIniciar = [](CDialogoDeclarado& dlg) {
        const int y = anioAdquisicionAdquisicion(dlg);
        // For an asset acquired in 1990, rows 0 to 6 (1983 to 1989) close and 1990 stays open.
        for (int k = 0; k < 11; ++k)
            if (y > 1983 + k)
                habilitaAdquisicion(dlg, kAnuales[k], false);
    };
    def.salidaHaciaCancelar = true;
    // No field is validated on its own here: leaving one recalculates the row and returns 1.
    def.ganchos.alSalir = [](CDialogoDeclarado& dlg, int) {
        recalculaYMuestra(dlg);
        return 1;
    };
    return def;
}

DefinicionDialogo DefinicionAmortizacionesAfectos(int)
{
    DefinicionDialogo def;
    def.plantilla = {1839, "AMORTIZACIONES BIENES AFECTOS", 270, 86, "MS Sans Serif", 8, {}};
    auto& c = def.plantilla.controles;
    c.push_back({T::Estatico, -1, "Importe", 90, 6, 80, 10});
    c.push_back({T::Estatico, -1, "Importe actualizado", 180, 6, 84, 10});
    const int ids[2] = {1982, 1991};
    const int act[2] = {1983, 1986};
    // Offsets in the same order as ids and act: position 0 is 1994 and position 1 is 1995.
    const std::size_t campos[2] = {F5::Amortizacion1994, F5::Amortizacion1995};
    const std::size_t actualizados[2] = {F5::Amortizacion1994Actualizada, F5::Amortizacion1995Actualizada};
    for (int k = 0; k < 2; ++k) {
        c.push_back({T::Estatico, -1, k == 0 ? "1994" : "1995", 10, 22 + 16 * k, 76, 10});
        c.push_back({T::Edicion, ids[k], "", 90, 20 + 16 * k, 80, 14});
        c.push_back({T::Edicion, act[k], "", 180, 20 + 16 * k, 80, 14});
        def.campos.push_back(CampoDeclarado::Importe(ids[k], d(campos[k]), 10));
        def.campos.push_back(CampoDeclarado::Importe(act[k], d(actualizados[k]), 10).SoloLectura());
    }
    c.push_back({T::BotonDefecto, 1, "&Aceptar", 74, 60, 56, 20});
    c.push_back({T::Boton, 2, "&Cancelar", 140, 60, 56, 20});
    def.tamano = static_cast<int>(G2::TamanoFila5);
    def.ganchos.alIniciar = [](CDialogoDeclarado& dlg) {
        // An asset acquired in 1995 or later has no amortisation for 1994, so that edit closes.
        if (anioAdquisicionAdquisicion(dlg) > 1994)
            habilitaAdquisicion(dlg, 1982, false);
    };
    def.salidaHaciaCancelar = true;
    def.ganchos.alSalir = [](CDialogoDeclarado& dlg, int) {
        recalculaYMuestra(dlg);
        return 1;
    };
    return def;
}
