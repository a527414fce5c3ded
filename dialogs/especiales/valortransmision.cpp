/*
 * Builds the four transfer-value dialogs from one description: `largo` picks the row layout and
 * `afectos` the kind of asset. `define` gets the controls from `plantilla`, binds them to row
 * offsets through `Campos` and adds the shared checks. The public functions pass their options
 * and, except for dialog 250, add hooks that close or couple controls according to the row. The
 * checks read the row rather than the controls, so they also cover amounts without an open edit.
 */
#include <dialogs/especiales/valortransmision.h>

#include <dialogs/base/cdialogodeclarado.h>

#include <calc/bloquedatos100.h>
#include <calc/camposregistro.h>
#include <controls/ceditex.h>

#include <QWidget>

#include <functional>

namespace {

namespace G2 = DatosApartadoG2;
namespace F1 = DatosApartadoG2::Fila1;

using T = TipoControl;

constexpr int kTaxi = 1363, kRustica = 1366, kImporteTransmision = 1117, kGastosTransmision = 1125, kCobrado = 1139,
              kReinvertido = 1133, kPrestamo = 1136, kPerdidas = 1369, kPerdidas2 = 1372;

/// The transfer fields of a row: the long row has each 16 bytes after the short row.
struct Campos {
    // 0 for a short row; for a long one, the distance that `define` works out between the two
    // layouts.
    int desfase;
    int taxi() const { return static_cast<int>(F1::ReduccionPermanencia) + desfase; }
    int importe() const { return static_cast<int>(F1::ValorTransmision) + desfase; }
    int gastos() const { return static_cast<int>(F1::DeduccionTransmision) + desfase; }
    int cobrado() const { return static_cast<int>(F1::Prorrata) + desfase; }
    int reinvertido() const { return static_cast<int>(F1::Exencion) + desfase; }
    int prestamo() const { return static_cast<int>(F1::DeduccionExencion) + desfase; }
    int perdidas() const { return static_cast<int>(F1::SinPerdida) + desfase; }
};

// Taken straight from the long-row layout, so it must not have desfase added.
constexpr int kRustica5 = static_cast<int>(G2::Fila5::ReduccionAnual);

// Valid for long rows alone, since the offset belongs to Fila5.
int tipoElemento(const CDialogoDeclarado& d) { return leeInt(d.visible().data(), G2::Fila5::TipoBien); }

struct Opciones {
    int numero;
    const char* titulo;
    bool largo;
    bool afectos;
};

// Controls are stacked with y as a running cursor, so a line can be added or left out without
// moving the rest by hand. The ids created here must match the fields bound in `define` for the
// same options.
PlantillaDialogo plantilla(const Opciones& o)
{
    PlantillaDialogo p{o.numero, o.titulo, 330, 10, "MS Sans Serif", 8, {}};
    auto& c = p.controles;
    int y = 10;
    // Adds a label and its amount edit, then moves on by the text height plus 10: 20 units for one
    // line of text, 30 for two.
    auto linea = [&](const char* texto, int id, int alto = 10) {
        c.push_back({T::Estatico, -1, texto, 14, y, 220, alto});
        c.push_back({T::Edicion, id, "", 240, y - 2, 76, 14});
        y += alto + 10;
    };
    // The box is 12 high and centred on the text: with a height of 20 it starts at y + 4, so both
    // middles fall at y + 10.
    auto marca = [&](const char* texto, int id, int alto) {
        c.push_back({T::Estatico, -1, texto, 14, y, 280, alto});
        c.push_back({T::Edicion, id, "", 300, y + alto / 2 - 6, 12, 12});
        y += alto + 8;
    };
    linea("Importe de la transmisi\xC3\xB3n", kImporteTransmision);
    linea("Gastos de la transmisi\xC3\xB3n", kGastosTransmision);
    c.push_back({T::Estatico, -1, "Operaciones a plazo:", 10, y, 200, 10});
    y += 14;
    linea("Importe cobrado en 2000", kCobrado);
    if (o.afectos) {
        c.push_back(
            {T::Estatico, -1, "Diferimiento por reinversi\xC3\xB3n de activos fijos empresariales:", 10, y, 300, 10});
        y += 14;
        linea("Importe reinvertido", kReinvertido);
    } else {
        c.push_back({T::Estatico, -1, "Exenci\xC3\xB3n por reinversi\xC3\xB3n (Vivienda habitual):", 10, y, 300, 10});
        y += 14;
        linea("Importe reinvertido", kReinvertido);
        linea("Pr\xC3\xA9stamo para la adquisici\xC3\xB3n de la vivienda\ntransmitida pendiente de amortizar",
              kPrestamo, 20);
    }
    if (o.afectos && !o.largo)
        marca(
            "Marque X si es la licencia de taxi y cumple los requisitos para tener derecho a la reducci\xC3\xB3n de "
            "la ganancia patrimonial (ver ayuda)",
            kTaxi, 20);
    if (o.afectos && o.largo) {
        c.push_back({T::Estatico, -1,
                     "Para el elemento transmitido, marque 'X' si se trata de alguno\nde los casos siguientes::", 10, y,
                     300, 20});
        y += 26;
        marca("Licencia de taxi con derecho a la reducci\xC3\xB3n de la ganancia patrimonial (ver ayuda)", kTaxi, 10);
        marca(
            "Transmisi\xC3\xB3n de fincas r\xC3\xBAsticas cumpliendo los requisitos\ndel Real Decreto 660/1996 (ver "
            "ayuda)",
            kRustica, 20);
    }
    // The long affected dialog uses another id for this mark; `define` repeats the same choice
    // when binding it.
    marca("P\xC3\xA9rdidas no imputables por recompra del elemento en los plazos establecidos",
          o.afectos && o.largo ? kPerdidas2 : kPerdidas, 10);
    c.push_back({T::BotonDefecto, 1, "&Aceptar", 80, y + 4, 56, 20});
    c.push_back({T::Boton, 2, "&Cancelar", 142, y + 4, 56, 20});
    c.push_back({T::Boton, 372, "Ay&uda", 204, y + 4, 56, 20});
    // Replaces the provisional height of 10 once the content is known: the buttons end at y + 24,
    // which leaves 8 units below.
    p.cy = y + 32;
    return p;
}

DefinicionDialogo define(const Opciones& o)
{
    // Measured from the transfer block of both layouts, so `Campos` follows if either one moves.
    const Campos f{o.largo ? static_cast<int>(G2::Fila5::DetalleTransmision - F1::DetalleTransmision) : 0};
    DefinicionDialogo def;
    def.plantilla = plantilla(o);
    def.tamano = static_cast<int>(o.largo ? G2::TamanoFila5 : G2::TamanoFila1);
    def.campos = {
        CampoDeclarado::Importe(kImporteTransmision, f.importe(), 10),
        CampoDeclarado::Importe(kGastosTransmision, f.gastos(), 10),
        CampoDeclarado::Importe(kCobrado, f.cobrado(), 10),
        CampoDeclarado::Importe(kReinvertido, f.reinvertido(), 10),
    };
    if (!o.afectos)
        def.campos.push_back(CampoDeclarado::Importe(kPrestamo, f.prestamo(), 10));
    if (o.afectos)
        def.campos.push_back(CampoDeclarado::Marca(kTaxi, f.taxi()));
    if (o.afectos && o.largo)
        def.campos.push_back(CampoDeclarado::Marca(kRustica, kRustica5));
    def.campos.push_back(CampoDeclarado::Marca(o.afectos && o.largo ? kPerdidas2 : kPerdidas, f.perdidas()));

    // The checks read the row as it holds it, also the pending loan of the dialogs without a field
    // for it and the reinvestment fields a long row of another type than 1 keeps detached; where
    // those fields are not open to the user, the focus goes to the transfer amount.
    const bool gastosConPrestamo = o.numero != 250;
    // Just this dialog can have its reinvestment and loan edits detached, depending on the type of
    // the element.
    const bool largoNoAfectos = o.largo && !o.afectos;
    const auto prestamo = [f](const CDialogoDeclarado& d) { return d.Doble(f.prestamo()); };
    const auto reinvertido = [f](const CDialogoDeclarado& d) { return d.Doble(f.reinvertido()); };
    // The type is read for the long non-affected row alone; in the other dialogs the first test
    // settles it, as a short row has no such field.
    const auto abierto = [largoNoAfectos](const CDialogoDeclarado& d) {
        return !largoNoAfectos || tipoElemento(d) == 1;
    };
    // Ties a check to one state of the edits. Each check wrapped here is listed twice, with true
    // and with false, so at most one of the pair fails and the same message comes with the focus
    // that suits the row.
    const auto enCampo = [abierto](std::function<bool(const CDialogoDeclarado&)> falla, bool campoAbierto) {
        return [falla, abierto, campoAbierto](const CDialogoDeclarado& d) {
            return abierto(d) == campoAbierto && falla(d);
        };
    };
    // Dialog 250 leaves the loan out of the sum. With an amount of 1000, expenses of 700 and a
    // loan of 400, this fails in the other three (1100) and passes in 250 (700).
    const auto gastosExcesivos = [f, prestamo, gastosConPrestamo](const CDialogoDeclarado& d) {
        return d.Doble(f.gastos()) + (gastosConPrestamo ? prestamo(d) : 0) > d.Doble(f.importe());
    };
    const auto reinvierteDeMas = [f, reinvertido](const CDialogoDeclarado& d) {
        return reinvertido(d) > d.Doble(f.importe());
    };
    // Both bytes are read at their short-row offsets without desfase, also for long rows.
    const auto comunReinvierte = [reinvertido](const CDialogoDeclarado& d) {
        return d.Byte(static_cast<int>(F1::Codigo)) == 1 && d.Byte(static_cast<int>(F1::Clase)) == 1 &&
               reinvertido(d) > 0;
    };
    // Unlike the checks above, equality fails too: a loan of 1000 on an amount of 1000 is reported
    // and 999 is not. A zero loan or amount skips the check.
    const auto prestamoExcesivo = [f, prestamo](const CDialogoDeclarado& d) {
        return prestamo(d) != 0 && d.Doble(f.importe()) != 0 && prestamo(d) >= d.Doble(f.importe());
    };
    // Affected dialogs have no loan edit, so the focus goes to the transfer amount.
    const int focoPrestamo = o.afectos ? kImporteTransmision : kPrestamo;
    def.comprobaciones = {
        {gastosExcesivos, "100V147", ICONO_INFORMACION, kGastosTransmision},
        {enCampo(reinvierteDeMas, true), "100V148", ICONO_INFORMACION, kReinvertido},
        {enCampo(reinvierteDeMas, false), "100V148", ICONO_INFORMACION, kImporteTransmision},
        {[f](const CDialogoDeclarado& d) { return d.Doble(f.cobrado()) > d.Doble(f.importe()); }, "100V149",
         ICONO_INFORMACION, kCobrado},
        {enCampo(comunReinvierte, true), "100V151", ICONO_INFORMACION, kReinvertido},
        {enCampo(comunReinvierte, false), "100V151", ICONO_INFORMACION, kImporteTransmision},
        {enCampo(prestamoExcesivo, true), "100V165", ICONO_INFORMACION, focoPrestamo},
        {enCampo(prestamoExcesivo, false), "100V165", ICONO_INFORMACION, kImporteTransmision},
    };
    return def;
}

}  // namespace

DefinicionDialogo DefinicionValorTransmisionAfectos(int)
{
    return define({250, "VALOR DE TRANSMISI\xC3\x93N  (BIENES AFECTOS)", false, true});
}

DefinicionDialogo DefinicionValorTransmisionNoAfectos(int)
{
    DefinicionDialogo def = define({303, "VALOR DE TRANSMISI\xC3\x93N (BIENES NO AFECTOS)", false, false});
    // With Clase at 1 the loss mark does not apply: the byte is cleared first, then the controls
    // are reloaded to show it, and the edit is closed. A dialog that is not editable keeps its
    // stored mark.
    def.ganchos.alIniciar = [](CDialogoDeclarado& d) {
        if (d.Editable() && d.Byte(static_cast<int>(F1::Clase)) == 1) {
            d.PonByte(static_cast<int>(F1::SinPerdida), 0);
            d.ActualizaDatosHijos(0);
            d.GetDlgItem(kPerdidas)->setEnabled(false);
        }
    };
    return def;
}

DefinicionDialogo DefinicionValorTransmisionAfectos2(int)
{
    DefinicionDialogo def = define({254, "VALOR DE TRANSMISI\xC3\x93N  (BIENES AFECTOS)", true, true});
    // Types 1 and 2 cannot claim the taxi licence, so its mark is closed; the hook below keeps to
    // the same two types.
    def.ganchos.alIniciar = [](CDialogoDeclarado& d) {
        const int t = tipoElemento(d);
        if (t == 1 || t == 2)
            d.GetDlgItem(kTaxi)->setEnabled(false);
    };
    // A mark changed gives the other one the opposite value, as far as the taxi licence is open to
    // the element; Delete clears a mark alone.
    def.ganchos.alSeleccionar = [](CDialogoDeclarado& d, int id) {
        const int taxi = static_cast<int>(G2::Fila5::ReduccionCoeficiente);
        if (id == kTaxi) {
            d.PonByte(kRustica5, d.Byte(taxi) == 1 ? 0 : 1);
        } else if (id == kRustica) {
            const int t = tipoElemento(d);
            // Setting the rural mark clears the taxi one. Removing it sets the taxi mark, except
            // for types 1 and 2, where that byte stays as it was.
            if (d.Byte(kRustica5) == 1)
                d.PonByte(taxi, 0);
            else if (t != 1 && t != 2)
                d.PonByte(taxi, 1);
        }
        return 1;
    };
    return def;
}

DefinicionDialogo DefinicionValorTransmisionNoAfectos2(int)
{
    DefinicionDialogo def = define({305, "VALOR DE TRANSMISI\xC3\x93N (BIENES NO AFECTOS)", true, false});
    def.ganchos.alIniciar = [](CDialogoDeclarado& d) {
        // Type 1 keeps both edits open, which matches the `abierto` test in `define`.
        if (tipoElemento(d) == 1)
            return;
        for (int id : {kReinvertido, kPrestamo}) {
            if (CEditEx* e = d.Edicion(id)) {
                // Detached before being emptied, so that blanking the edit leaves the amount in
                // the row, where the checks still read it.
                e->AsignaDato(nullptr);
                e->setText(QString());
                e->setEnabled(false);
            }
        }
    };
    return def;
}
