/*
 * Builds four Canary Islands reserve dialogs from two shared makers, reserva2000 and dotacion,
 * which both take their layout from plantillaFilas. reserva2000 serves 260 and, with rates,
 * deductions and limits added, 236; dotacion serves 1846 and, with a shorter row, 257. In 236 the
 * hooks send the dialog's buffer through CalculaPartesCuota, take it back and clear the results
 * that do not apply. The others do no such calculation: 1846 adds a check per row, and 257 a test
 * on accepting that can empty both rows.
 */
#include <dialogs/especiales/reservacanarias.h>

#include <dialogs/especiales/rentasliquidacion.h>

#include <dialogs/base/bloquesdialogos.h>
#include <dialogs/base/cdialogodeclarado.h>

#include <controls/ceditex.h>
#include <core/ckodaldoc.h>
#include <platform/ui/constantes.h>

#include <QWidget>

#include <cstring>
#include <iterator>
#include <vector>

namespace {

using T = TipoControl;

namespace RC = BloqueReservaCanarias;
namespace FD = FilaDotacionReserva;

constexpr int kPistaCanarias = 1296;
// In these pairs the index is the row. 236, 260, 257 and 1846 share the ids, so one id can show
// different data: kSegunda is the returns in the first two and the amount invested in the others.
constexpr int kTitularesCanarias[2] = {1167, 1188};
constexpr int kDotacion[2] = {1370, 1379};
constexpr int kSegunda[2] = {1376, 1380};
constexpr int kClave[2] = {1384, 1387};
constexpr int kPendiente[2] = {1389, 1392};
// Results of 236: rates (joint, declarant, spouse), deductions and limits (joint declarant, joint
// spouse, declarant, spouse).
constexpr int kTiposCanarias[3] = {2148, 2149, 2150};
// The ids are not consecutive: the joint declarant's figure comes first with the highest one. The
// order must match the offsets listed in DefinicionReservaCanariasLimite.
constexpr int kDeducciones[4] = {2157, 2151, 2152, 2153};
constexpr int kLimites[4] = {2158, 2154, 2155, 2156};

bool otrosCanarias(const CDialogoDeclarado& d) { return d.situacion().otrosTitulares != 0; }

// Without a document the step is skipped, but the clearing below still applies. With other holders
// in view 1 all results stay; in another view all go to zero; with no other holders only the five
// joint figures do.
void calculaDeduccionCanarias(CDialogoDeclarado& d)
{
    if (d.Documento())
        CalculaPartesCuota(d.Documento()->Bloque(), RC::Inicio, d.Visible(0), RC::Tamano);
    if (otrosCanarias(d) && d.situacion().vistaPersona != 1) {
        std::memset(d.Visible(RC::Resultados), 0, RC::Tamano - RC::Resultados);
    } else if (!otrosCanarias(d)) {
        for (int o : {RC::TipoConjunta, RC::DeduccionConjuntaDeclarante, RC::DeduccionConjuntaConyuge,
                      RC::LimiteConjuntaDeclarante, RC::LimiteConjuntaConyuge})
            d.PonDoble(o, 0);
    }
}

// The controls with ids from place `desde` on take, in the places they hold, the order of `orden`,
// which Tab and Enter then follow; the statics between them keep their places (which name their
// texts).
void ordenaControles(std::vector<ControlDialogo>& c, std::size_t desde, const std::vector<int>& orden)
{
    // Places and copies are collected before anything is written, because writing straight into
    // `c` would overwrite controls still to be moved.
    std::vector<std::size_t> lugares;
    std::vector<ControlDialogo> conId;
    for (std::size_t i = desde; i < c.size(); ++i)
        if (c[i].id > 0) {
            lugares.push_back(i);
            conId.push_back(c[i]);
        }
    // Each id found takes the next free place; an id not present is skipped. `orden` must name
    // every id from `desde` on: leaving one out drops that control and leaves another one twice at
    // the end.
    std::size_t lugar = 0;
    for (int id : orden)
        for (const ControlDialogo& control : conId)
            if (control.id == id && lugar < lugares.size())
                c[lugares[lugar++]] = control;
}

// `columnas` may be at most 5, the number of id pairs, and `cabeceras` needs that many texts. The
// width grows by 96 per column: 328 for three, 520 for five.
PlantillaDialogo plantillaFilas(int numero, const char* titulo, int columnas, const char* const* cabeceras, int alto)
{
    PlantillaDialogo p{numero, titulo, 40 + 96 * columnas, alto, "MS Sans Serif", 8, {}};
    auto& c = p.controles;
    const int* ids[5] = {kTitularesCanarias, kDotacion, kSegunda, kClave, kPendiente};
    // Each heading over its column; the edits in the heading's places are listed row by row, the
    // order Tab and Enter take (the headings keep their places, which name their texts).
    std::vector<ControlDialogo> edits;
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < columnas; ++k)
            edits.push_back({T::Edicion, ids[k][r], "", 14 + 96 * k, 30 + 18 * r, k == 3 ? 40 : 90, 14});
    // Each edit carries its own coordinates, so its place in the list does not move it on screen.
    // With three columns the list runs heading, 1167, 1370, heading, 1376, 1188, heading, 1379,
    // 1380. Both loops count two edits per column, so the iterator never runs past the end.
    auto edit = edits.begin();
    for (int k = 0; k < columnas; ++k) {
        c.push_back({T::Estatico, -1, cabeceras[k], 14 + 96 * k, 6, 90, 20});
        for (int r = 0; r < 2; ++r)
            c.push_back(*edit++);
    }
    c.push_back({T::Estatico, kPistaCanarias, "", 10, alto - 50, 96 * columnas, 20});
    // Centres the buttons: three of width 56 at steps of 62 span 180, half of which is 90. With
    // three columns x is 74, leaving 74 on either side.
    const int x = (40 + 96 * columnas) / 2 - 90;
    c.push_back({T::BotonDefecto, 1, "&Aceptar", x, alto - 26, 56, 20});
    c.push_back({T::Boton, 2, "&Cancelar", x + 62, alto - 26, 56, 20});
    c.push_back({T::Boton, 372, "Ay&uda", x + 124, alto - 26, 56, 20});
    return p;
}

DefinicionDialogo reserva2000(int numero)
{
    const char* cab[3] = {"\nTitular", "Importe de la\ndotaci\xC3\xB3n", "Rendimientos\nen Canarias"};
    DefinicionDialogo d;
    // 236 is 76 units taller to make room for its results between the rows and the hint, which is
    // placed from the bottom edge like the buttons.
    d.plantilla = plantillaFilas(numero, "RESERVA INVERSION CANARIAS 2000", 3, cab, numero == 236 ? 196 : 120);
    d.pista = kPistaCanarias;
    d.pistaSoloTitular = true;
    d.tamano = RC::Tamano;
    d.filas.tamanoFila = RC::TamanoFila;
    d.filas.filas = RC::NumFilas;
    d.filas.columnas = {ColumnaFilas::Titular(RC::Titular, {kTitularesCanarias[0], kTitularesCanarias[1]}),
                        ColumnaFilas::Importe(RC::Dotacion, 10, 0, {kDotacion[0], kDotacion[1]}),
                        ColumnaFilas::Importe(RC::Rendimientos, 10, 0, {kSegunda[0], kSegunda[1]})};
    return d;
}

// With four columns the fifth heading and the kPendiente ids go unused.
DefinicionDialogo dotacion(int numero, bool conPendiente)
{
    const char* cab[5] = {"\nTitular", "Importe de\nla dotaci\xC3\xB3n", "Materializado\nen 2000", "\nClave",
                          "Pendiente de\nMaterializar"};
    DefinicionDialogo d;
    d.plantilla = plantillaFilas(numero,
                                 conPendiente ? "DOTACI\xC3\x93N RESERVA INVERSI\xC3\x93N CANARIAS 1998 Y 1999"
                                              : "DOTACI\xC3\x93N RESERVA INVERSI\xC3\x93N CANARIAS 1997",
                                 conPendiente ? 5 : 4, cab, 120);
    d.pista = kPistaCanarias;
    d.pistaSoloTitular = true;
    // The row size chosen here must be the one the callers step by: FD::Tamano in the checks of
    // 1846, FD::Tamano97 in the accept hook of 257.
    const int fila = conPendiente ? FD::Tamano : FD::Tamano97;
    d.tamano = 2 * fila;
    d.filas.tamanoFila = fila;
    d.filas.filas = 2;
    // The key is a column of the row: cleared, moved and enabled with it.
    d.filas.columnas = {ColumnaFilas::Titular(FD::Titular, {kTitularesCanarias[0], kTitularesCanarias[1]}),
                        ColumnaFilas::Importe(FD::Dotacion, 10, 0, {kDotacion[0], kDotacion[1]}),
                        ColumnaFilas::Importe(FD::Materializado, 10, 0, {kSegunda[0], kSegunda[1]}),
                        ColumnaFilas::Lista(FD::Clave, 1, "INVCANAE.DBF", {kClave[0], kClave[1]})};
    if (conPendiente)
        d.filas.columnas.push_back(ColumnaFilas::Importe(FD::Pendiente, 10, 0, {kPendiente[0], kPendiente[1]}));
    // In variant 3 the keys can be read but not typed. A caller that sets its own alIniciar
    // replaces this hook and loses that.
    d.ganchos.alIniciar = [](CDialogoDeclarado& dlg) {
        if (dlg.Variante != 3)
            return;
        for (int id : kClave)
            if (CEditEx* e = dlg.Edicion(id))
                e->setReadOnly(true);
    };
    return d;
}

}  // namespace

DefinicionDialogo DefinicionReservaCanarias(int) { return reserva2000(260); }

// Takes the rows of 236 from reserva2000 and adds the results. The new controls land after the
// buttons, so the list has to be reordered before it is finished.
DefinicionDialogo DefinicionReservaCanariasLimite(int)
{
    DefinicionDialogo d = reserva2000(236);
    auto& c = d.plantilla.controles;
    const int y = 72;
    const int x[4] = {136, 184, 232, 280};
    c.push_back({T::Estatico, -1, "Conjunta", x[0], y, 96, 10});
    c.push_back({T::Estatico, -1, "Individual", x[2], y, 96, 10});
    const char* columnas[4] = {"Declarante", "C\xC3\xB3nyuge", "Declarante", "C\xC3\xB3nyuge"};
    for (int k = 0; k < 4; ++k)
        c.push_back({T::Estatico, -1, columnas[k], x[k], y + 12, 48, 10});
    c.push_back({T::Estatico, -1, "Tipo medio de gravamen .............", 10, y + 28, 122, 10});
    // One joint rate serves both joint columns, so its box spans them: 48 + 46 = 94 wide, from x
    // 136 to 230.
    c.push_back({T::Edicion, kTiposCanarias[0], "", x[0], y + 26, x[1] - x[0] + 46, 13});
    c.push_back({T::Edicion, kTiposCanarias[1], "", x[2], y + 26, 46, 13});
    c.push_back({T::Edicion, kTiposCanarias[2], "", x[3], y + 26, 46, 13});
    c.push_back({T::Estatico, -1, "Deducci\xC3\xB3n antes del l\xC3\xADmite ...........", 10, y + 46, 122, 10});
    c.push_back(
        {T::Estatico, -1, "L\xC3\xADmite deducci\xC3\xB3n ..............................", 10, y + 64, 122, 10});
    for (int k = 0; k < 4; ++k) {
        c.push_back({T::Edicion, kDeducciones[k], "", x[k], y + 44, 46, 13});
        c.push_back({T::Edicion, kLimites[k], "", x[k], y + 62, 46, 13});
    }
    // The figures row by row, then the buttons.
    std::size_t botones = 0;
    // Reordering starts at the OK button because the hint before it also has a positive id and
    // would be taken for a control to move.
    while (botones < c.size() && c[botones].id != IDOK)
        ++botones;
    std::vector<int> orden(std::begin(kTiposCanarias), std::end(kTiposCanarias));
    orden.insert(orden.end(), std::begin(kDeducciones), std::end(kDeducciones));
    orden.insert(orden.end(), std::begin(kLimites), std::end(kLimites));
    // Fourteen ids in all, eleven figures and three buttons, as many as the places collected from
    // OK on. The first rate, 2148, thus takes the place OK held.
    orden.insert(orden.end(), {IDOK, IDCANCEL, 372});
    ordenaControles(c, botones, orden);
    const int tipos[3] = {RC::TipoConjunta, RC::TipoDeclarante, RC::TipoConyuge};
    const int deducciones[4] = {RC::DeduccionConjuntaDeclarante, RC::DeduccionConjuntaConyuge, RC::DeduccionDeclarante,
                                RC::DeduccionConyuge};
    const int limites[4] = {RC::LimiteConjuntaDeclarante, RC::LimiteConjuntaConyuge, RC::LimiteDeclarante,
                            RC::LimiteConyuge};
    for (int k = 0; k < 3; ++k)
        d.campos.push_back(CampoDeclarado::Importe(kTiposCanarias[k], tipos[k], 2, 2).SoloLectura());
    for (int k = 0; k < 4; ++k) {
        d.campos.push_back(CampoDeclarado::Importe(kDeducciones[k], deducciones[k], 10).SoloLectura());
        d.campos.push_back(CampoDeclarado::Importe(kLimites[k], limites[k], 10).SoloLectura());
    }
    d.ganchos.alIniciar = [](CDialogoDeclarado& dlg) {
        for (int id : kTiposCanarias)
            if (CEditEx* e = dlg.Edicion(id))
                e->PonDecimalesFijos(2);
        // Clears stored results first, so that without a document the dialog opens with zeros and
        // not with old figures.
        std::memset(dlg.Visible(RC::Resultados), 0, RC::Tamano - RC::Resultados);
        calculaDeduccionCanarias(dlg);
        dlg.ActualizaDatosHijos(0);
    };
    d.ganchos.alSalir = [](CDialogoDeclarado& dlg, int) {
        calculaDeduccionCanarias(dlg);
        dlg.ActualizaDatosHijos(0);
        return 1;
    };
    d.ganchos.alValorCambiado = [](CDialogoDeclarado& dlg, int) {
        calculaDeduccionCanarias(dlg);
        // The results just calculated are dropped, so they stay at zero until alSalir calculates
        // again; the bytes ahead of RC::Resultados keep what the step returned.
        std::memset(dlg.Visible(RC::Resultados), 0, RC::Tamano - RC::Resultados);
        return 1;
    };
    return d;
}

DefinicionDialogo DefinicionDotacionReserva9899(int)
{
    DefinicionDialogo d = dotacion(1846, true);
    // One check per row; `r` is captured by value because the check outlives the loop.
    for (int r = 0; r < 2; ++r)
        d.comprobaciones.push_back({[r](const CDialogoDeclarado& dlg) {
                                        const int f = FD::Tamano * r;
                                        // True means the row breaks the rule. For an allowance of
                                        // 1000, 700 invested and 400 pending give 1100 and fail,
                                        // while 700 and 300 pass, as an exact match is allowed.
                                        return dlg.Doble(f + FD::Materializado) + dlg.Doble(f + FD::Pendiente) >
                                               dlg.Doble(f + FD::Dotacion);
                                    },
                                    "100R214", ICONO_ERROR, kSegunda[r]});
    return d;
}

DefinicionDialogo DefinicionDotacionReserva97(int)
{
    DefinicionDialogo d = dotacion(257, false);
    // An amount invested beyond its allowance empties both rows, to be entered again.
    d.ganchos.alAceptar = [](CDialogoDeclarado& dlg) {
        // The first row in breach ends the loop and takes the other down with it: with 1000
        // allowed and 800 invested in row 0, but 500 and 600 in row 1, both are emptied. Equal
        // amounts pass.
        for (int r = 0; r < 2; ++r) {
            const int f = FD::Tamano97 * r;
            if (dlg.Doble(f + FD::Dotacion) >= dlg.Doble(f + FD::Materializado))
                continue;
            // Without a message service the rows are still emptied and the dialog still refuses to
            // accept.
            if (dlg.mensajes())
                dlg.mensajes()->Muestra("100R194", ICONO_INFORMACION);
            // Both rows without holder: every cell of theirs closes, the keys with them. The rows
            // become zeros whole, the keys too (closing a row blanks its key).
            std::memset(dlg.Visible(0), 0, 2 * FD::Tamano97);
            dlg.HabilitaFilas();
            std::memset(dlg.Visible(0), 0, 2 * FD::Tamano97);
            // Comes after the second clearing, so that the values shown are the final zeros and
            // not the blanked keys.
            dlg.MuestraValores();
            dlg.GetDlgItem(kTitularesCanarias[0])->setFocus();
            return false;
        }
        // Reached only when neither row invests more than its allowance.
        return true;
    };
    return d;
}
