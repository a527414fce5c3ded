/*
 * Builds the definitions of dialogs 233 and 1790 and runs the tax calculation that fills their
 * read-only quota parts. Each definition joins a template, row columns bound to buffer offsets,
 * single fields and hooks that work on the dialog's buffer. A hook hands that buffer to
 * CalculaPartesCuota, which lays it over a copy of the document's block, runs calculos100LI3 and
 * copies the same bytes back. Parts that do not apply to the current situation are zeroed
 * afterwards; that order matters, because each run copies back over the whole range, parts
 * included.
 */
#include <dialogs/especiales/rentasterritorio.h>

#include <dialogs/base/bloquesdialogos.h>
#include <dialogs/base/cdialogodeclarado.h>

#include <calc/bloquedatos100.h>
#include <core/calcularenta.h>
#include <core/ckodaldoc.h>

#include <QWidget>

#include <cstring>
#include <vector>

namespace {

using T = TipoControl;

namespace BC = BloqueCanarias;
namespace CM = BloqueCeutaMelilla;

constexpr int kPistaTerritorio = 1296;

bool otrosTerritorio(const CDialogoDeclarado& d) { return d.situacion().otrosTitulares != 0; }
// Gates the joint figures: when false, 1790 zeroes its joint totals and disables the editable one,
// and 233 clears all its parts if otrosTerritorio holds.
bool unidad(const CDialogoDeclarado& d) { return d.situacion().vistaPersona == 1; }

// The buffer from byte 0 is both input and output, so all n bytes must lie in it. Without a
// document nothing is calculated and the buffer keeps what it held.
void partes(CDialogoDeclarado& d, std::size_t desplazamiento, std::size_t n)
{
    if (d.Documento())
        CalculaPartesCuota(d.Documento()->Bloque(), desplazamiento, d.Visible(0), n);
}

// Dialog 233.
constexpr int kTitulares233[2] = {1394, 1328};
constexpr int kImportes233[2] = {1318, 1336};
// Joint, declarant, spouse, as headed in plantilla233; the index is also the element of BC::Partes
// shown in the box.
constexpr int kPartes233[3] = {1319, 1320, 1321};

// Three cases follow the calculation. With other holders and a view other than 1, all parts go to
// zero; with no other holders, only the first, the joint one, does; with other holders in view 1,
// they stay as the step returned them.
void partes233(CDialogoDeclarado& d)
{
    partes(d, BC::Inicio, BC::Tamano);
    if (!unidad(d) && otrosTerritorio(d))
        std::memset(d.Visible(BC::Partes), 0, BC::Tamano - BC::Partes);
    else if (!otrosTerritorio(d))
        d.PonDoble(BC::Partes, 0);
}

// Dialog 1790.
constexpr int kTitulares1790[6] = {1303, 1322, 1342, 1382, 1401, 1408};
// The same index means the same row in kTitulares1790, kGenerales and kEspeciales. alSalir uses
// the index of a general box as its row number in the buffer, so the ids must stay in row order.
constexpr int kGenerales[6] = {1301, 1302, 1304, 1306, 1308, 1309};
constexpr int kEspeciales[6] = {1172, 1184, 1197, 1209, 1220, 1230};
constexpr int kConjuntaGeneral = 1312, kConjuntaEspecial = 1233;

void partes1790(CDialogoDeclarado& d)
{
    partes(d, CM::Inicio, CM::Tamano);
    // Has to come after the step, which would otherwise bring the joint parts (person 0) back.
    if (!otrosTerritorio(d)) {
        d.PonDoble(CM::parteGeneral(0), 0);
        d.PonDoble(CM::parteEspecial(0), 0);
    }
}

// `columna` is a byte offset inside a row, such as CM::General, not a column number. Rows without
// a holder are added too.
double sumaTerritorio(const CDialogoDeclarado& d, int columna)
{
    double s = 0;
    for (int r = 0; r < CM::NumFilas; ++r)
        s += d.Doble(r * CM::TamanoFila + columna);
    return s;
}

// Tells both whether an id belongs to a group and at which place: 1304 in kGenerales gives 2.
// Place 0 is a valid answer, so callers compare with -1.
int indiceTerritorio(const int (&ids)[6], int id)
{
    for (int k = 0; k < 6; ++k)
        if (ids[k] == id)
            return k;
    return -1;
}

// Positions come from row and column: the holder rows fall at y 24 and 42, the part boxes at x
// 120, 188 and 256, under their headings.
PlantillaDialogo plantilla233()
{
    PlantillaDialogo p{233, "RDTOS. DE BIENES CORPORALES PRODUCIDOS EN CANARIAS", 330, 150, "MS Sans Serif", 8, {}};
    auto& c = p.controles;
    c.push_back({T::Estatico, -1, "Titular", 20, 10, 100, 10});
    c.push_back({T::Estatico, -1, "Rendimientos en Canarias", 130, 10, 120, 10});
    for (int r = 0; r < 2; ++r) {
        c.push_back({T::Edicion, kTitulares233[r], "", 20, 24 + 18 * r, 100, 14});
        c.push_back({T::Edicion, kImportes233[r], "", 130, 24 + 18 * r, 80, 14});
    }
    c.push_back({T::Estatico, -1, "Conjunta", 120, 68, 64, 10});
    c.push_back({T::Estatico, -1, "Declarante", 188, 68, 64, 10});
    c.push_back({T::Estatico, -1, "C\xC3\xB3nyuge", 256, 68, 64, 10});
    c.push_back({T::Estatico, -1, "Parte de la cuota de\nrdtos. en Canarias ...", 10, 80, 106, 20});
    for (int k = 0; k < 3; ++k)
        c.push_back({T::Edicion, kPartes233[k], "", 120 + 68 * k, 82, 64, 14});
    c.push_back({T::Estatico, kPistaTerritorio, "", 10, 104, 310, 18});
    c.push_back({T::BotonDefecto, 1, "&Aceptar", 74, 124, 56, 20});
    c.push_back({T::Boton, 2, "&Cancelar", 136, 124, 56, 20});
    c.push_back({T::Boton, 372, "Ay&uda", 198, 124, 56, 20});
    return p;
}

PlantillaDialogo plantilla1790()
{
    PlantillaDialogo p{1790, "RENTAS OBTENIDAS EN CEUTA Y MELILLA", 420, 292, "MS Sans Serif", 8, {}};
    auto& c = p.controles;
    c.push_back({T::Estatico, -1, "Titular", 14, 6, 100, 10});
    c.push_back({T::Estatico, -1, "Rentas en la parte general\nde la base imponible", 130, 6, 120, 20});
    c.push_back({T::Estatico, -1, "Rentas en la parte especial\nde la base imponible", 270, 6, 120, 20});
    for (int r = 0; r < 6; ++r) {
        c.push_back({T::Edicion, kTitulares1790[r], "", 14, 30 + 16 * r, 100, 14});
        c.push_back({T::Edicion, kGenerales[r], "", 130, 30 + 16 * r, 90, 14});
        c.push_back({T::Edicion, kEspeciales[r], "", 270, 30 + 16 * r, 90, 14});
    }
    c.push_back({T::Estatico, -1, "Declaraci\xC3\xB3n conjunta", 14, 132, 110, 10});
    c.push_back({T::Edicion, kConjuntaGeneral, "", 130, 130, 90, 14});
    c.push_back({T::Edicion, kConjuntaEspecial, "", 270, 130, 90, 14});
    c.push_back({T::Estatico, -1,
                 "Con rendimientos del trabajo, el importe de la declaraci\xC3\xB3n conjunta puede no coincidir con la "
                 "suma de los individuales.",
                 14, 148, 392, 18});
    c.push_back({T::Estatico, -1, "Parte de la cuota correspondiente:", 14, 170, 200, 10});
    c.push_back({T::Estatico, -1, "Parte general", 130, 182, 90, 10});
    c.push_back({T::Estatico, -1, "Parte especial", 270, 182, 90, 10});
    const char* personas[5] = {"Conjunta", "Declarante", "C\xC3\xB3nyuge", "Hijo 1", "Hijo 2"};
    for (int k = 0; k < 5; ++k) {
        c.push_back({T::Estatico, -1, personas[k], 14, 196 + 14 * k, 100, 10});
        // Ids run from 1234 to 1238 for the general part and from 1239 to 1243 for the special
        // one; DefinicionCeutaMelilla binds them with the same sums. A sixth person's general box
        // would get 1239, already the first special box.
        c.push_back({T::Edicion, 1234 + k, "", 130, 194 + 14 * k, 90, 13});
        c.push_back({T::Edicion, 1239 + k, "", 270, 194 + 14 * k, 90, 13});
    }
    c.push_back({T::Estatico, kPistaTerritorio, "", 10, 266, 150, 20});
    c.push_back({T::BotonDefecto, 1, "&Aceptar", 180, 266, 56, 20});
    c.push_back({T::Boton, 2, "&Cancelar", 242, 266, 56, 20});
    c.push_back({T::Boton, 372, "Ay&uda", 304, 266, 56, 20});
    return p;
}

}  // namespace

// A null `bloque` returns with `datos` untouched. Otherwise it must have kTamanio readable bytes,
// and `desplazamiento` plus `n` must stay inside the record, since both copies take the sizes as
// given.
void CalculaPartesCuota(const unsigned char* bloque, std::size_t desplazamiento, unsigned char* datos, std::size_t n)
{
    if (!bloque)
        return;
    // Every record the step writes is a scratch record: the declaration is not touched.
    std::vector<unsigned char> copia(bloque, bloque + BloqueDatos100::kTamanio);
    unsigned char* b = copia.data();
    const std::size_t donde = DatosApartadoM::Posicion.en(desplazamiento);
    std::memcpy(b + donde, datos, n);
    // These pointers lead into `copia`, which must not be resized before the step returns. Records
    // are passed by position and as void*, so the compiler cannot catch two swapped ones.
    const auto r = [b](const Registro& x) { return static_cast<void*>(b + x.offset); };
    funcionesLiquidor().calculos100LI3(
        r(DatosLiquidacion::Posicion), r(DatosApartadoF1::Posicion), r(DatosApartadoM::Posicion),
        r(DatosApartadoI::Posicion), r(DatosApartadoL::Posicion), r(DatosApartadoJ::Posicion),
        r(DatosApartadoN::Posicion), r(DatosApartadoC::Posicion), r(DatosApartadoE1::Posicion),
        r(DatosApartadoE2::Posicion), r(DatosApartadoE4::Posicion), r(DatosApartadoE5::Posicion),
        r(DatosFamiliares::Posicion), r(DatosApartadoA::Posicion), r(DatosApartadoB::Posicion),
        r(DatosApartadoD::Posicion), r(DatosApartadoE3::Posicion), r(DatosApartadoF2::Posicion),
        r(DatosApartadoF3::Posicion), r(DatosApartadoF4::Posicion), r(DatosApartadoG3::Posicion), 2);
    // The whole range comes back, not just the results: the holder rows take whatever the step
    // left in them.
    std::memcpy(datos, b + donde, n);
}

DefinicionDialogo DefinicionBienesCorporalesCanarias(int)
{
    DefinicionDialogo d;
    d.plantilla = plantilla233();
    namespace F = FilaTitularImporte;
    d.tamano = BC::Tamano;
    d.filas.tamanoFila = F::Tamano;
    d.filas.filas = BC::NumFilas;
    d.filas.columnas = {ColumnaFilas::Titular(F::Titular, {kTitulares233[0], kTitulares233[1]}),
                        ColumnaFilas::Importe(F::Importe, 10, 0, {kImportes233[0], kImportes233[1]})};
    for (int k = 0; k < BC::NumPartes; ++k)
        d.campos.push_back(
            CampoDeclarado::Importe(kPartes233[k], bloques::elemento(BC::Partes, k, TamanoImporte), 10).SoloLectura());
    d.ganchos.alIniciar = [](CDialogoDeclarado& dlg) {
        partes233(dlg);
        dlg.ActualizaDatosHijos(0);
    };
    d.ganchos.alSalir = [](CDialogoDeclarado& dlg, int) {
        partes233(dlg);
        dlg.ActualizaDatosHijos(0);
        return 1;
    };
    d.ganchos.alValorCambiado = [](CDialogoDeclarado& dlg, int) {
        partes233(dlg);
        // Wipes the parts just calculated, so they stay zero until alSalir works them out again.
        // Only what the step wrote ahead of BC::Partes is kept.
        std::memset(dlg.Visible(BC::Partes), 0, BC::Tamano - BC::Partes);
        return 1;
    };
    return d;
}

DefinicionDialogo DefinicionCeutaMelilla(int)
{
    DefinicionDialogo d;
    d.plantilla = plantilla1790();
    // The buffer is sized by TamanoTrabajo, but partes1790 sends just its first CM::Tamano bytes
    // to the step.
    d.tamano = CM::TamanoTrabajo;
    d.filas.tamanoFila = CM::TamanoFila;
    d.filas.filas = CM::NumFilas;
    d.filas.columnas = {
        ColumnaFilas::Titular(CM::Titular, {std::begin(kTitulares1790), std::end(kTitulares1790)}),
        ColumnaFilas::Importe(CM::General, 10, 0, {std::begin(kGenerales), std::end(kGenerales)})
            .Negativos(0x80000000u),
        ColumnaFilas::Importe(CM::Especial, 10, 0, {std::begin(kEspeciales), std::end(kEspeciales)})
            .Negativos(0x80000000u),
    };
    // Left editable, unlike the joint special total: with employment income the joint amount may
    // differ from the sum of the rows, so another figure can be typed over the sum.
    d.campos.push_back(CampoDeclarado::Importe(kConjuntaGeneral, CM::ConjuntaGeneral, 10).Negativos(0x80000000u));
    d.campos.push_back(
        CampoDeclarado::Importe(kConjuntaEspecial, CM::ConjuntaEspecial, 10).Negativos(0x80000000u).SoloLectura());
    for (int k = 0; k < CM::NumPersonas; ++k) {
        d.campos.push_back(
            CampoDeclarado::Importe(1234 + k, CM::parteGeneral(k), 10).Negativos(0x80000000u).SoloLectura());
        d.campos.push_back(
            CampoDeclarado::Importe(1239 + k, CM::parteEspecial(k), 10).Negativos(0x80000000u).SoloLectura());
    }
    const auto general = [](const CDialogoDeclarado& dlg, int r) {
        return dlg.Doble(r * CM::TamanoFila + CM::General);
    };
    d.ganchos.alIniciar = [general](CDialogoDeclarado& dlg) {
        // The opening amounts become the reference against which alSalir decides whether a row has
        // changed.
        for (int r = 0; r < CM::NumFilas; ++r)
            dlg.PonDoble(CM::recordado(r), general(dlg, r));
        if (!unidad(dlg)) {
            dlg.PonDoble(CM::ConjuntaGeneral, 0);
            dlg.PonDoble(CM::ConjuntaEspecial, 0);
            dlg.GetDlgItem(kConjuntaGeneral)->setEnabled(false);
        }
        // The step is not run on opening, so parts already in the buffer are kept except in this
        // case.
        if (!unidad(dlg) && otrosTerritorio(dlg))
            std::memset(dlg.Visible(CM::Partes), 0, CM::Tamano - CM::Partes);
        dlg.ActualizaDatosHijos(0);
    };
    d.ganchos.alSalir = [general](CDialogoDeclarado& dlg, int id) {
        if (indiceTerritorio(kTitulares1790, id) != -1) {
            partes1790(dlg);
            if (dlg.DameTitularFila(0) == 0)
                dlg.PonDoble(CM::ConjuntaGeneral, 0);
            if (sumaTerritorio(dlg, CM::Especial) == 0)
                dlg.PonDoble(CM::ConjuntaEspecial, 0);
        } else if (const int r = indiceTerritorio(kGenerales, id); r != -1) {
            // Only a real change renews the joint total, which protects a typed one. With rows of
            // 1000 and 500 and 1400 typed as joint, leaving an unchanged row keeps 1400; changing
            // 500 to 600 sets 1600.
            if (general(dlg, r) != dlg.Doble(CM::recordado(r)) && unidad(dlg)) {
                dlg.PonDoble(CM::recordado(r), general(dlg, r));
                dlg.PonDoble(CM::ConjuntaGeneral, sumaTerritorio(dlg, CM::General));
            }
        } else if (indiceTerritorio(kEspeciales, id) != -1 && unidad(dlg)) {
            // Summed without comparing, since this total is read-only and holds no typed figure to
            // protect.
            dlg.PonDoble(CM::ConjuntaEspecial, sumaTerritorio(dlg, CM::Especial));
        }
        // Needed even after the holder branch has run the step, because the joint totals may have
        // been changed since.
        partes1790(dlg);
        dlg.ActualizaDatosHijos(0);
        return 1;
    };
    d.ganchos.alValorCambiado = [](CDialogoDeclarado& dlg, int) {
        partes1790(dlg);
        std::memset(dlg.Visible(CM::Partes), 0, CM::Tamano - CM::Partes);
        return 1;
    };
    return d;
}
