// The holder dialogs whose rows feed the liquidation step on a scratch copy of the declaration.
#include <dialogs/especiales/rentasliquidacion.h>

#include <dialogs/base/bloquesdialogos.h>
#include <dialogs/base/cdialogodeclarado.h>

#include <calc/bloquedatos100.h>
#include <controls/ceditex.h>
#include <core/calcularenta.h>
#include <core/ckodaldoc.h>

#include <QWidget>

#include <cstring>
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace {

using T = TipoControl;

namespace BC = BloqueCanarias;
namespace CM = BloqueCeutaMelilla;
namespace BExtranjero = BloqueRentasExtranjero;

/// The hint line of the three dialogs.
constexpr int kPistaRentas = 1296;

bool otros(const CDialogoDeclarado& d) { return d.situacion().otrosTitulares != 0; }
// Tells whether the situation's view is the one numbered 1, where the joint amounts are filled
// from the rows; in other views the hooks leave them out.
bool unidad(const CDialogoDeclarado& d) { return d.situacion().vistaPersona == 1; }

/// The place of `id` in `ids`, -1 when it is not there.
int indice(std::span<const int> ids, int id)
{
    for (std::size_t k = 0; k < ids.size(); ++k)
        if (ids[k] == id)
            return static_cast<int>(k);
    // Callers use the result as an array index, so they must rule out -1 first.
    return -1;
}

/// The liquidation step `paso` with the dialog's display copy (`n` bytes) at record offset
/// `desplazamiento` of record `registro`.
void liquida(CDialogoDeclarado& d, const Registro& registro, std::size_t desplazamiento, std::size_t n, int paso)
{
    // With no document the display copy keeps its previous bytes, and the callers still apply
    // their own blanking afterwards. The copy is both input and output of the call.
    if (d.Documento())
        LiquidaEnCopia(d.Documento()->Bloque(), registro.en(desplazamiento), d.Visible(0), n, paso);
}

/// Works the dialog's results out with `calcula` and shows them; answers the hook as handled.
int calculaYMuestra(CDialogoDeclarado& d, void (*calcula)(CDialogoDeclarado&))
{
    // The refresh must come second, or the controls would show the figures of the previous
    // calculation.
    calcula(d);
    d.ActualizaDatosHijos(0);
    return 1;
}

/// Empties bytes `desde` to `hasta` of the dialog's working copy.
void vacia(CDialogoDeclarado& d, int desde, int hasta)
{
    // `hasta` is exclusive and must not be below `desde`: a negative difference would turn into a
    // huge size in the cast.
    std::memset(d.Visible(desde), 0, static_cast<std::size_t>(hasta - desde));
}

/// The hook of a cleared value: the results are worked out with `calcula`, then bytes `desde` to
/// `hasta` of the working copy are emptied.
std::function<int(CDialogoDeclarado&, int)> alVaciar(void (*calcula)(CDialogoDeclarado&), int desde, int hasta)
{
    // The three arguments are captured by value because the hook outlives this call. The
    // calculation may also rewrite the rows, which lie outside the emptied range, so its effect is
    // not wholly undone by the blanking.
    return [calcula, desde, hasta](CDialogoDeclarado& d, int) {
        calcula(d);
        vacia(d, desde, hasta);
        return 1;
    };
}

/// The definition the three dialogs start from: their template and hint, and the working copy of
/// `tamano` bytes that holds `filas` rows of `tamanoFila` bytes.
DefinicionDialogo definicionRentas(PlantillaDialogo plantilla, int tamano, int tamanoFila, int filas)
{
    // Callers add the columns, fields and hooks. `tamano` may exceed the rows' total size, since
    // the bytes after the rows hold amounts such as the computed parts.
    DefinicionDialogo d;
    d.plantilla = std::move(plantilla);
    d.pista = kPistaRentas;
    d.tamano = tamano;
    d.filas.tamanoFila = tamanoFila;
    d.filas.filas = filas;
    return d;
}

// Dialog 233.
constexpr int kTitulares233[2] = {1394, 1328};
// Entry r pairs with entry r of the holder table, as the row columns are bound by position.
constexpr int kImportes233[2] = {1318, 1336};
// In the order of the headings in the template: joint, declarant, spouse. The same index picks the
// amount within the record, so the first entry is the one cleared when there are no other holders.
constexpr int kPartes233[3] = {1319, 1320, 1321};

// Computes the three parts and then decides which may be seen. If the step gives 300, 200 and 100,
// view 1 with other holders keeps all three; another view with other holders empties them all;
// without other holders only the joint one goes, leaving 0, 200 and 100.
void partes233(CDialogoDeclarado& d)
{
    liquida(d, DatosApartadoM::Posicion, BC::Inicio, BC::Tamano, 2);
    if (!unidad(d) && otros(d))
        vacia(d, BC::Partes, BC::Tamano);
    else if (!otros(d))
        d.PonDoble(BC::Partes, 0);
}

// Dialog 1790.
constexpr int kTitulares1790[6] = {1303, 1322, 1342, 1382, 1401, 1408};
// Rows are matched by index across the holder, general and special tables; the exit hook relies on
// it when it turns a general id into a row number.
constexpr int kGenerales[6] = {1301, 1302, 1304, 1306, 1308, 1309};
constexpr int kEspeciales[6] = {1172, 1184, 1197, 1209, 1220, 1230};
// The joint amounts are single controls outside the rows, so they are declared as plain fields and
// not as row columns.
constexpr int kConjuntaGeneral = 1312, kConjuntaEspecial = 1233;

// Runs the same step as partes233 on another stretch of the same record. Only the joint pair is
// cleared here; the blanking of every part for views other than 1 is left to the opening hook.
void partes1790(CDialogoDeclarado& d)
{
    liquida(d, DatosApartadoM::Posicion, CM::Inicio, CM::Tamano, 2);
    if (!otros(d)) {
        d.PonDoble(CM::parteGeneral(0), 0);
        d.PonDoble(CM::parteEspecial(0), 0);
    }
}

// Adds one column over all the rows, whether or not they have a holder; `columna` is the amount's
// byte offset within a row. Amounts of 100, 250 and -50 add up to 300, so a sum of 0 does not
// prove that every row is empty.
double sumaTerritorio(const CDialogoDeclarado& d, int columna)
{
    double s = 0;
    for (int r = 0; r < CM::NumFilas; ++r)
        s += d.Doble(r * CM::TamanoFila + columna);
    return s;
}

// Dialog 1793.
constexpr int kTitularesExtranjero[3] = {1303, 1322, 1342};
// The amount tables follow the holder table row by row; exclusivas and the text hook cross from
// one part to the other through the shared index.
constexpr int kGeneral[3] = {1301, 1302, 1304};
constexpr int kEspecial[3] = {1172, 1184, 1197};
constexpr int kImpuesto[3] = {1175, 1186, 1201};
// By result (rows) and column (joint, declarant, spouse).
constexpr int kResultadosExtranjero[8][3] = {
    {1326, 1327, 1328}, {1329, 1330, 1331}, {2145, 2146, 2147}, {2148, 2149, 2150},
    {2151, 2152, 2153}, {1323, 1324, 1325}, {1332, 1333, 1334}, {1335, 1336, 1337},
};

// Uses step 4 on the liquidation record, where the other two dialogs use step 2 on the record of
// section M. The joint column is cleared after the step because the step writes it again each
// time.
void calculaResultados(CDialogoDeclarado& d)
{
    liquida(d, DatosLiquidacion::Posicion, BExtranjero::Inicio, BExtranjero::Tamano, 4);
    if (!otros(d))
        std::memset(d.Visible(BExtranjero::resultado(0, 0)), 0, BExtranjero::TamanoColumna);
}

/// A row's general and special parts exclude each other: each is open while the other is 0.
void exclusivas(CDialogoDeclarado& d)
{
    // A read-only dialog returns before any control is touched, as the lines below could otherwise
    // open one.
    if (!d.Editable())
        return;
    for (int r = 0; r < 3; ++r) {
        if (d.DameTitularFila(r) == 0)
            continue;
        // Both tests read the working copy, so a value still being typed does not count yet. If a
        // record arrives with both parts filled, both controls close.
        d.GetDlgItem(kEspecial[r])->setEnabled(d.Doble(r * BExtranjero::TamanoFila + BExtranjero::General) == 0);
        d.GetDlgItem(kGeneral[r])->setEnabled(d.Doble(r * BExtranjero::TamanoFila + BExtranjero::Especial) == 0);
    }
}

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
    c.push_back({T::Estatico, -1, "Parte de la cuota de rdtos. en Canarias ...", 10, 80, 106, 20});
    // The three boxes start at 120, 188 and 256, under their headings, and k is also the index of
    // the part shown.
    for (int k = 0; k < 3; ++k)
        c.push_back({T::Edicion, kPartes233[k], "", 120 + 68 * k, 82, 64, 14});
    c.push_back({T::Estatico, kPistaRentas, "", 10, 104, 310, 18});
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
    // The part ids are computed, not listed: 1234 to 1238 for the general parts and 1239 to 1243
    // for the special ones. The definition repeats this arithmetic when it binds the fields, so
    // both places must change together, and a sixth person would make the two ranges collide.
    for (int k = 0; k < 5; ++k) {
        c.push_back({T::Estatico, -1, personas[k], 14, 196 + 14 * k, 100, 10});
        c.push_back({T::Edicion, 1234 + k, "", 130, 194 + 14 * k, 90, 13});
        c.push_back({T::Edicion, 1239 + k, "", 270, 194 + 14 * k, 90, 13});
    }
    c.push_back({T::Estatico, kPistaRentas, "", 10, 266, 150, 20});
    c.push_back({T::BotonDefecto, 1, "&Aceptar", 180, 266, 56, 20});
    c.push_back({T::Boton, 2, "&Cancelar", 242, 266, 56, 20});
    c.push_back({T::Boton, 372, "Ay&uda", 304, 266, 56, 20});
    return p;
}

PlantillaDialogo plantilla1793()
{
    PlantillaDialogo p{1793, "RENTAS OBTENIDAS Y GRAVADAS EN EL EXTRANJERO", 430, 330, "MS Sans Serif", 8, {}};
    auto& c = p.controles;
    c.push_back({T::Estatico, -1, "Titular", 10, 18, 90, 10});
    c.push_back({T::Estatico, -1, "Rentas incluidas en\nla parte general de\nla base imponible", 110, 4, 96, 28});
    c.push_back({T::Estatico, -1, "Rentas incluidas en\nla parte especial de\nla base imponible", 214, 4, 96, 28});
    c.push_back({T::Estatico, -1, "Impuesto satisfecho\nen el extranjero", 318, 10, 96, 20});
    for (int r = 0; r < 3; ++r) {
        c.push_back({T::Edicion, kTitularesExtranjero[r], "", 10, 36 + 16 * r, 92, 14});
        c.push_back({T::Edicion, kGeneral[r], "", 110, 36 + 16 * r, 96, 14});
        c.push_back({T::Edicion, kEspecial[r], "", 214, 36 + 16 * r, 96, 14});
        c.push_back({T::Edicion, kImpuesto[r], "", 318, 36 + 16 * r, 96, 14});
    }
    c.push_back({T::Estatico, -1,
                 "Si las rentas obtenidas en el extranjero proceden del trabajo personal, el importe a consignar "
                 "puede ser distinto para las declaraciones individuales que para la declaraci\xC3\xB3n conjunta. Vea "
                 "la ayuda.",
                 10, 88, 410, 28});
    c.push_back({T::Grupo, -1, "Resultados", 6, 118, 418, 176});
    c.push_back({T::Estatico, -1, "Conjunta", 200, 130, 70, 10});
    c.push_back({T::Estatico, -1, "Declarante", 276, 130, 70, 10});
    c.push_back({T::Estatico, -1, "C\xC3\xB3nyuge", 352, 130, 66, 10});
    const char* etiquetas[8] = {"Tipo de gravamen base liquidable\ngeneral .............................",
                                "Tipo de gravamen base liquidable\nespecial ...........................",
                                "Parte base liquidable general (rdto. 1)",
                                "Parte base liquidable general (rdto. 2)",
                                "Parte base liquidable general (rdto. 3)",
                                "Parte base liquidable especial (rdto. 1)",
                                "Parte base liquidable especial (rdto. 2)",
                                "Parte base liquidable especial (rdto. 3)"};
    int y = 142;
    for (int k = 0; k < 8; ++k) {
        const int alto = k < 2 ? 20 : 10;
        c.push_back({T::Estatico, -1, etiquetas[k], 12, y, 184, alto});
        // Edits are centred on their label by its height: a 20-unit label at 142 puts them at 146,
        // a 10-unit label at 194 puts them at 193.
        for (int j = 0; j < 3; ++j)
            c.push_back({T::Edicion, kResultadosExtranjero[k][j], "", 200 + 76 * j, y + (alto - 14) / 2 + 1, 70, 13});
        y += alto + 6;
    }
    c.push_back({T::Estatico, kPistaRentas, "", 10, 300, 200, 24});
    c.push_back({T::BotonDefecto, 1, "&Aceptar", 220, 302, 60, 20});
    c.push_back({T::Boton, 2, "&Cancelar", 286, 302, 60, 20});
    c.push_back({T::Boton, 372, "Ay&uda", 352, 302, 60, 20});
    return p;
}

}  // namespace

// Treats `datos` as both input and output: n bytes go into the copy at `posicion`, the step runs,
// and the same n bytes return. `bloque` must hold a full declaration and posicion + n must stay
// inside it, as no bound is checked. A null `bloque` leaves `datos` as it was.
void LiquidaEnCopia(const unsigned char* bloque, std::size_t posicion, unsigned char* datos, std::size_t n, int paso)
{
    if (!bloque)
        return;
    // Every record the step writes is a scratch record: the declaration is not touched.
    std::vector<unsigned char> copia(bloque, bloque + BloqueDatos100::kTamanio);
    unsigned char* b = copia.data();
    std::memcpy(b + posicion, datos, n);
    // The pointers lead into the vector's storage, which stays valid because the vector is not
    // resized before the step ends.
    const auto r = [b](const Registro& x) { return static_cast<void*>(b + x.offset); };
    // All the records go as void*, so a wrong order would compile without complaint. Only `paso`
    // differs between callers.
    funcionesLiquidor().calculos100LI3(
        r(DatosLiquidacion::Posicion), r(DatosApartadoF1::Posicion), r(DatosApartadoM::Posicion),
        r(DatosApartadoI::Posicion), r(DatosApartadoL::Posicion), r(DatosApartadoJ::Posicion),
        r(DatosApartadoN::Posicion), r(DatosApartadoC::Posicion), r(DatosApartadoE1::Posicion),
        r(DatosApartadoE2::Posicion), r(DatosApartadoE4::Posicion), r(DatosApartadoE5::Posicion),
        r(DatosFamiliares::Posicion), r(DatosApartadoA::Posicion), r(DatosApartadoB::Posicion),
        r(DatosApartadoD::Posicion), r(DatosApartadoE3::Posicion), r(DatosApartadoF2::Posicion),
        r(DatosApartadoF3::Posicion), r(DatosApartadoF4::Posicion), r(DatosApartadoG3::Posicion), paso);
    // Only the caller's window is brought back; what the step wrote to other records is dropped
    // with the copy.
    std::memcpy(datos, b + posicion, n);
}

// Gives the quota parts without a dialog, for callers that hold just the declaration and the
// bytes. It fixes the same record and step as partes233 and partes1790 but does none of their
// blanking, so joint parts come back even without other holders.
void CalculaPartesCuota(const unsigned char* bloque, std::size_t desplazamiento, unsigned char* datos, std::size_t n)
{
    LiquidaEnCopia(bloque, DatosApartadoM::Posicion.en(desplazamiento), datos, n, 2);
}

DefinicionDialogo DefinicionBienesCorporalesCanarias(int)
{
    namespace F = FilaTitularImporte;
    // The row size comes from a layout of one holder and one amount, while the working copy also
    // has room for the three parts.
    DefinicionDialogo d = definicionRentas(plantilla233(), BC::Tamano, F::Tamano, BC::NumFilas);
    d.filas.columnas = {ColumnaFilas::Titular(F::Titular, {kTitulares233[0], kTitulares233[1]}),
                        ColumnaFilas::Importe(F::Importe, 10, 0, {kImportes233[0], kImportes233[1]})};
    // The parts lie one amount apart from BC::Partes on, and kPartes233 needs an id for each of
    // them, or the loop would read past its end.
    for (int k = 0; k < BC::NumPartes; ++k)
        d.campos.push_back(
            CampoDeclarado::Importe(kPartes233[k], bloques::elemento(BC::Partes, k, TamanoImporte), 10).SoloLectura());
    // This dialog calculates on opening, whereas the other two show the stored figures, blanked
    // where they do not apply.
    d.ganchos.alIniciar = [](CDialogoDeclarado& dlg) { calculaYMuestra(dlg, partes233); };
    d.ganchos.alSalir = [](CDialogoDeclarado& dlg, int) { return calculaYMuestra(dlg, partes233); };
    d.ganchos.alValorCambiado = alVaciar(partes233, BC::Partes, BC::Tamano);
    return d;
}

DefinicionDialogo DefinicionCeutaMelilla(int)
{
    // The working copy is larger than CM::Tamano, the length handed to the liquidation step, so
    // the bytes beyond that length stay private to the dialog.
    DefinicionDialogo d = definicionRentas(plantilla1790(), CM::TamanoTrabajo, CM::TamanoFila, CM::NumFilas);
    d.filas.columnas = {
        ColumnaFilas::Titular(CM::Titular, {std::begin(kTitulares1790), std::end(kTitulares1790)}),
        ColumnaFilas::Importe(CM::General, 10, 0, {std::begin(kGenerales), std::end(kGenerales)})
            .Negativos(0x80000000u),
        ColumnaFilas::Importe(CM::Especial, 10, 0, {std::begin(kEspeciales), std::end(kEspeciales)})
            .Negativos(0x80000000u),
    };
    // The joint general amount can be typed, since it may differ from the sum of the rows as the
    // template's note says; the special one is read-only and follows the rows.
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
        // Each row's general amount is remembered as loaded, so that leaving a row untouched does
        // not replace a joint amount the user typed.
        for (int r = 0; r < CM::NumFilas; ++r)
            dlg.PonDoble(CM::recordado(r), general(dlg, r));
        // Outside view 1 there is no joint amount to declare. Only the general control has to be
        // disabled, as the special one is read-only already.
        if (!unidad(dlg)) {
            dlg.PonDoble(CM::ConjuntaGeneral, 0);
            dlg.PonDoble(CM::ConjuntaEspecial, 0);
            dlg.GetDlgItem(kConjuntaGeneral)->setEnabled(false);
        }
        // The two branches exclude each other: every part goes when other holders exist outside
        // view 1, just the joint pair when there are none. In view 1 with other holders the stored
        // parts stay.
        if (!unidad(dlg) && otros(dlg))
            vacia(dlg, CM::Partes, CM::Tamano);
        // Without a joint return the joint parts are 0, as each computation leaves them; the
        // declaration's own calculation fills them all the same.
        else if (!otros(dlg)) {
            dlg.PonDoble(CM::parteGeneral(0), 0);
            dlg.PonDoble(CM::parteEspecial(0), 0);
        }
        dlg.ActualizaDatosHijos(0);
    };
    d.ganchos.alSalir = [general](CDialogoDeclarado& dlg, int id) {
        // A changed holder can leave joint amounts without a basis: the general one is dropped
        // when the first row has no holder, the special one when its column adds up to 0. The
        // calculation at the end then runs on the corrected amounts.
        if (indice(kTitulares1790, id) != -1) {
            partes1790(dlg);
            if (dlg.DameTitularFila(0) == 0)
                dlg.PonDoble(CM::ConjuntaGeneral, 0);
            if (sumaTerritorio(dlg, CM::Especial) == 0)
                dlg.PonDoble(CM::ConjuntaEspecial, 0);
        } else if (const int r = indice(kGenerales, id); r != -1) {
            // With rows of 1000 and 500 and a typed joint amount of 1200, leaving the first row
            // unchanged keeps 1200; changing it to 1100 sets the joint amount to 1600. Outside
            // view 1 neither the sum nor the remembered value is updated.
            if (general(dlg, r) != dlg.Doble(CM::recordado(r)) && unidad(dlg)) {
                dlg.PonDoble(CM::recordado(r), general(dlg, r));
                dlg.PonDoble(CM::ConjuntaGeneral, sumaTerritorio(dlg, CM::General));
            }
        } else if (indice(kEspeciales, id) != -1 && unidad(dlg)) {
            // No remembered value is needed here: the joint special amount cannot be typed, so
            // adding it up again at each exit loses nothing.
            dlg.PonDoble(CM::ConjuntaEspecial, sumaTerritorio(dlg, CM::Especial));
        }
        // Runs last for every control, so the parts are worked out from the joint amounts just set
        // above.
        return calculaYMuestra(dlg, partes1790);
    };
    d.ganchos.alValorCambiado = alVaciar(partes1790, CM::Partes, CM::Tamano);
    return d;
}

DefinicionDialogo DefinicionRentasExtranjero(int)
{
    DefinicionDialogo d =
        definicionRentas(plantilla1793(), BExtranjero::Tamano, BExtranjero::TamanoFila, BExtranjero::NumFilas);
    const unsigned todas = 0x80000000u;
    d.filas.columnas = {
        ColumnaFilas::Titular(BExtranjero::Titular,
                              {kTitularesExtranjero[0], kTitularesExtranjero[1], kTitularesExtranjero[2]}),
        ColumnaFilas::Importe(BExtranjero::General, 10, 0, {kGeneral[0], kGeneral[1], kGeneral[2]}).Negativos(todas),
        ColumnaFilas::Importe(BExtranjero::Especial, 10, 0, {kEspecial[0], kEspecial[1], kEspecial[2]})
            .Negativos(todas),
        ColumnaFilas::Importe(BExtranjero::Impuesto, 10, 0, {kImpuesto[0], kImpuesto[1], kImpuesto[2]})
            .Negativos(todas),
    };
    // Ids go by result and then person, record positions by person and then result, hence the
    // swapped indices. The two rates and the six base parts take different format arguments.
    for (int k = 0; k < 8; ++k)
        for (int j = 0; j < BExtranjero::NumColumnas; ++j)
            d.campos.push_back(CampoDeclarado::Importe(kResultadosExtranjero[k][j], BExtranjero::resultado(j, k),
                                                       k < 2 ? 2 : 10, k < 2 ? 2 : 0)
                                   .Negativos(todas)
                                   .SoloLectura());
    d.ganchos.alIniciar = [](CDialogoDeclarado& dlg) {
        // The two rates show a fixed two decimals; a control the dialog does not have is skipped.
        for (int k = 0; k < 2; ++k)
            for (int j = 0; j < 3; ++j)
                if (CEditEx* e = dlg.Edicion(kResultadosExtranjero[k][j]))
                    e->PonDecimalesFijos(2);
        if (dlg.situacion().vistaPersona != 1 && otros(dlg))
            vacia(dlg, BExtranjero::Resultados, BExtranjero::Tamano);
        // Without a joint return the joint results are 0, as each computation leaves them; the
        // declaration's own calculation fills them all the same.
        else if (!otros(dlg))
            std::memset(dlg.Visible(BExtranjero::resultado(0, 0)), 0, BExtranjero::TamanoColumna);
        dlg.ActualizaDatosHijos(0);
        // Comes after the blanking and the refresh, and sets which controls are open from the
        // amounts loaded in the rows.
        exclusivas(dlg);
    };
    d.ganchos.alSalir = [](CDialogoDeclarado& dlg, int id) {
        const int g = indice(kGeneral, id), e = indice(kEspecial, id);
        // Reopening hangs on empty text at exit: clearing 1301 frees 1172 in the same row. A part
        // that still holds text leaves its partner closed.
        if (g != -1 && dlg.GetDlgItemText(id).empty())
            dlg.GetDlgItem(kEspecial[g])->setEnabled(dlg.Editable());
        if (e != -1 && dlg.GetDlgItemText(id).empty())
            dlg.GetDlgItem(kGeneral[e])->setEnabled(dlg.Editable());
        return calculaYMuestra(dlg, calculaResultados);
    };
    // Typing an amount in one part of a row closes the row's other part.
    d.ganchos.alCambiarTexto = [](CDialogoDeclarado& dlg, int id) {
        const int g = indice(kGeneral, id), e = indice(kEspecial, id);
        if ((g == -1 && e == -1) || dlg.GetDlgItemText(id).empty())
            return 1;
        // Closing while the user types, before the value is stored, keeps the second part from
        // being filled in the meantime. Just one of g and e is valid here, because no id is in
        // both tables.
        dlg.GetDlgItem(g != -1 ? kEspecial[g] : kGeneral[e])->setEnabled(false);
        return 1;
    };
    // Clears from the first result to the end of the record, so the rows are outside the range.
    d.ganchos.alValorCambiado = alVaciar(calculaResultados, BExtranjero::Resultados, BExtranjero::Tamano);
    d.ganchos.alSeleccionar = [](CDialogoDeclarado& dlg, int id) {
        if (indice(kTitularesExtranjero, id) == -1)
            return 1;
        // A holder just assigned makes its row count, so the open and closed parts are set again
        // before the results are looked at.
        exclusivas(dlg);
        for (int r = 0; r < 3; ++r)
            if (dlg.DameTitularFila(r) == 0) {
                // The old results are emptied first so that none remain if the calculation has no
                // document to work on.
                vacia(dlg, BExtranjero::Resultados, BExtranjero::Tamano);
                calculaResultados(dlg);
                break;
            }
        return 1;
    };
    return d;
}
