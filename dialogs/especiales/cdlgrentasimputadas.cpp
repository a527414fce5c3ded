/*
 * Works out the imputed income of each property from its cadastral values and the days they apply.
 * Definicion binds six columns to the row offsets and hangs the free functions on the dialog's
 * hooks. While the user types, actualizaPares opens or closes the unrevised and revised pairs; on
 * leaving a box, ajustaPar settles the day count and calculaIngresos writes the income. The
 * longest day count comes from the holder's period, which a date of death in the declaration can
 * shorten.
 */
#include <dialogs/especiales/cdlgrentasimputadas.h>

#include <calc/bloquedatos100.h>
#include <core/ckodaldoc.h>
#include <core/fechas.h>
#include <core/textos.h>
#include <dialogs/base/bloquesdialogos.h>

#include <QWidget>

#include <cstdio>
#include <string>

namespace {

namespace FImputadas = FilaRentaImputada;

constexpr int kTamanoFila = FImputadas::Tamano;
constexpr int kFilasImputadas = FImputadas::NumFilas;
constexpr int kPistaImputadas = 1294;
// Column-major: holder, unrevised value, its days, revised value, its days, income.
constexpr int kIdsImputadas[6][6] = {
    {1167, 1188, 1214, 1238, 1256, 1300}, {1168, 1190, 1218, 1240, 1263, 1307}, {1174, 1196, 1223, 1242, 1272, 1316},
    {1179, 1203, 1227, 1245, 1277, 1326}, {1181, 1205, 1231, 1248, 1285, 1334}, {1183, 1208, 1235, 1253, 1288, 1351},
};
constexpr int kValor1 = FImputadas::ValorSinRevisar, kDias1 = FImputadas::DiasSinRevisar,
              kValor2 = FImputadas::ValorRevisado, kDias2 = FImputadas::DiasRevisado, kIngresos = FImputadas::Ingresos;

int inicio(int fila) { return fila * kTamanoFila; }

void calculaIngresos(CDialogoDeclarado& d, int fila)
{
    // Each value earns its yearly rate in proportion to its days over 366. An unrevised 100000 for
    // 366 days gives 2000; a revised 100000 for 183 days gives 550. The sum is rounded to no
    // decimals and goes to the copy, so the caller must refresh the boxes.
    const int f = inicio(fila);
    const double v = d.Doble(f + kValor1) * d.Doble(f + kDias1) * (0.02 / 366) +
                     d.Doble(f + kValor2) * d.Doble(f + kDias2) * (0.011 / 366);
    d.PonDoble(f + kIngresos, RedondeaDecimales(v, 0));
}

bool editable(const CDialogoDeclarado& d) { return d.Editable(); }

void actualizaPares(CDialogoDeclarado& d)
{
    if (!editable(d))
        return;
    for (int r = 0; r < kFilasImputadas; ++r) {
        if (d.DameTitularFila(r) == 0)
            continue;
        // The text of the box is tested and not the copy, so the pairs react during typing. Any
        // text counts, even a 0.
        const auto conTexto = [&](int columna) { return !d.GetDlgItemText(kIdsImputadas[columna][r]).empty(); };
        bool a = conTexto(1) || conTexto(2);
        bool b = conTexto(3) || conTexto(4);
        // With both pairs empty, both stay open so that the user can pick either one.
        if (!a && !b)
            a = b = true;
        for (int c : {1, 2})
            d.GetDlgItem(kIdsImputadas[c][r])->setEnabled(a);
        for (int c : {3, 4})
            d.GetDlgItem(kIdsImputadas[c][r])->setEnabled(b);
    }
}

// The hooks serve the imputed-income dialog alone, which warns of an unusable date of death once.
int diasPeriodo(CDialogoDeclarado& d, int fila) { return dynamic_cast<CDlgRentasImputadas&>(d).DiasPeriodoFila(fila); }

/// The pair of columns `cv` (value) and `cv + 1` (days) of `fila` after a change.
void ajustaPar(CDialogoDeclarado& d, int fila, int cv, bool desdeValor)
{
    const int f = inicio(fila);
    const int dv = f + (cv == 1 ? kValor1 : kValor2);
    const int dd = f + (cv == 1 ? kDias1 : kDias2);
    // The period is worked out only when a count needs it.
    int limite = -1;
    // Asking for the period may show the date warning, hence the delay. A negative limite means
    // not asked yet, which works because DiasPeriodoFila does not return negative numbers.
    const auto periodo = [&] { return limite < 0 ? (limite = diasPeriodo(d, fila)) : limite; };
    if (desdeValor) {
        // A value without days receives the whole period, and a value of zero takes its days with
        // it.
        if (d.Doble(dd) == 0 && d.Doble(dv) != 0)
            d.PonDoble(dd, periodo());
        if (d.Doble(dv) == 0)
            d.PonDoble(dd, 0);
        // The other pair opens again once both the value and the days of this one are zero.
        const bool ocupado = d.Doble(dv) != 0 || d.Doble(dd) != 0;
        const int otro = cv == 1 ? 3 : 1;
        for (int c : {otro, otro + 1})
            d.GetDlgItem(kIdsImputadas[c][fila])->setEnabled(!ocupado);
    }
    // If the holder died on 30 June 2000 the period is 182 days, so an entry of 200 becomes 182
    // and the message carries that number. The condition has already called periodo, so limite is
    // set inside the branch.
    if (d.Doble(dd) > 0 && d.Doble(dd) > periodo()) {
        d.PonDoble(dd, limite);
        calculaIngresos(d, fila);
        // The boxes show the corrected count and income before the message appears.
        d.MuestraValores();
        if (d.mensajes()) {
            char extra[32];
            std::snprintf(extra, sizeof extra, " %d", limite);
            d.mensajes()->Muestra("WIN077", ICONO_AVISO, extra);
        }
    } else {
        calculaIngresos(d, fila);
    }
}

int alSalirImputadas(CDialogoDeclarado& d, int id)
{
    const int fila = d.DameFilaControl(id);
    const int columna = d.DameColumnaControl(id);
    if (fila == -1 || columna < 1 || columna > 4)
        return 1;
    // Columns 1 and 2 form the unrevised pair, 3 and 4 the revised one; 1 and 3 hold the values.
    // The holder and the income have returned above.
    ajustaPar(d, fila, columna <= 2 ? 1 : 3, columna == 1 || columna == 3);
    d.MuestraValores();
    return 1;
}

int alValorCambiadoImputadas(CDialogoDeclarado& d, int id)
{
    const int fila = d.DameFilaControl(id);
    // A new unrevised value drops its old day count, so ajustaPar finds zero days when the value
    // box is left and fills in the whole period.
    if (fila != -1 && d.DameColumnaControl(id) == 1)
        d.PonDoble(inicio(fila) + kDias1, 0);
    return 1;
}

PlantillaDialogo plantillaPropiaImputadas()
{
    using T = TipoControl;
    PlantillaDialogo p{167, "RENTAS IMPUTADAS POR INMUEBLES, EXCEPTO VIVIENDA HABITUAL", 416, 206, "MS Sans Serif", 8,
                       {}};
    auto& c = p.controles;
    const int xs[6] = {8, 100, 176, 222, 298, 344};
    const int ws[6] = {88, 72, 42, 72, 42, 64};
    // The literals are split after \xAD because the next letter, a, is also a hexadecimal digit
    // and would be read as part of the escape.
    const char* cab[6] = {"\nTitular",
                          "Valor catastral sin revisar",
                          "N\xC2\xBA de D\xC3\xAD"
                          "as",
                          "Valor catastral revisado",
                          "N\xC2\xBA de D\xC3\xAD"
                          "as",
                          "\nIngresos Integros"};
    for (int k = 0; k < 6; ++k)
        c.push_back({T::Estatico, -1, cab[k], xs[k], 8, ws[k], 20});
    // Rows are 18 units apart: the sixth starts at 122 and ends at 136, just above the hint at
    // 144.
    for (int r = 0; r < kFilasImputadas; ++r)
        for (int k = 0; k < 6; ++k)
            c.push_back({T::Edicion, kIdsImputadas[k][r], "", xs[k], 32 + 18 * r, ws[k], 14});
    c.push_back({T::Estatico, kPistaImputadas, "", 8, 144, 400, 18});
    c.push_back({T::Estatico, -1, "Nota .- Si carece de valor catastral, consulte la ayuda.", 8, 164, 300, 10});
    c.push_back({T::BotonDefecto, 1, "&Aceptar", 150, 180, 56, 20});
    c.push_back({T::Boton, 2, "&Cancelar", 212, 180, 56, 20});
    c.push_back({T::Boton, 372, "Ay&uda", 274, 180, 56, 20});
    return p;
}

}  // namespace

int CDlgRentasImputadas::DiasPeriodo(const unsigned char* bloque, int titular)
{
    namespace DP = DatosPersonales;
    // Dates are text, day and month before the year. Counting from 31 December 1999 makes 1
    // January day 1 and the full year 366.
    std::string fin = "31122000";
    if (bloque && (titular == 2 || titular == 3)) {
        const unsigned char* f =
            bloque + DP::Posicion.en(titular == 2 ? DP::FechaFallecimientoDeclarante : DP::FechaFallecimientoConyuge);
        // A first byte of blank or zero means no date of death. The length of 8 is given because
        // the field is not read as a terminated string.
        if (f[0] != ' ' && f[0] != 0)
            fin.assign(reinterpret_cast<const char*>(f), 8);
    }
    const int dias = DiasEntreFechasTexto("31121999", fin);
    // A death after 2000 would give more than 366 days and becomes -1. DiasPeriodoFila treats
    // every negative result as unusable.
    return dias > 366 ? -1 : dias;
}

DefinicionDialogo CDlgRentasImputadas::Definicion(int)
{
    DefinicionDialogo d;
    d.plantilla = plantillaPropiaImputadas();
    d.tamano = kFilasImputadas * kTamanoFila;
    d.filas.tamanoFila = kTamanoFila;
    d.filas.filas = kFilasImputadas;
    d.filas.columnas.push_back(
        ColumnaFilas::Titular(FImputadas::Titular, {std::begin(kIdsImputadas[0]), std::end(kIdsImputadas[0])}));
    // These offsets must follow the column order of kIdsImputadas, since the hooks use the number
    // from DameColumnaControl as an index into that table.
    const int desp[5] = {kValor1, kDias1, kValor2, kDias2, kIngresos};
    for (int k = 1; k <= 5; ++k)
        d.filas.columnas.push_back(
            ColumnaFilas::Importe(desp[k - 1], 10, 0, {std::begin(kIdsImputadas[k]), std::end(kIdsImputadas[k])}));
    d.filas.columnas.back().soloLectura = true;
    // The income boxes are closed here and again after a selection; actualizaPares handles columns
    // 1 to 4 and does not touch them.
    d.ganchos.alIniciar = [](CDialogoDeclarado& dlg) {
        for (int r = 0; r < kFilasImputadas; ++r)
            dlg.GetDlgItem(kIdsImputadas[5][r])->setEnabled(false);
        actualizaPares(dlg);
    };
    d.ganchos.alSalir = alSalirImputadas;
    d.ganchos.alValorCambiado = alValorCambiadoImputadas;
    d.ganchos.alSeleccionar = [](CDialogoDeclarado& dlg, int) {
        for (int r = 0; r < kFilasImputadas; ++r)
            dlg.GetDlgItem(kIdsImputadas[5][r])->setEnabled(false);
        actualizaPares(dlg);
        return 1;
    };
    return d;
}

CDlgRentasImputadas::CDlgRentasImputadas(int conjuntoTitulares, QWidget* padre)
    : CDialogoDeclarado(Definicion(conjuntoTitulares), padre)
{
    ConjuntoTitulares = conjuntoTitulares;
}

void CDlgRentasImputadas::ReparteFilaComun(int fila)
{
    // Halving the values but not the days keeps the income in line with calculaIngresos: 100000
    // for a full year gives 2000 unrevised, and 50000 gives 1000.
    for (int d : {kValor1, kValor2, kIngresos})
        PonDoble(inicio(fila) + d, Doble(inicio(fila) + d) / 2);
}

int CDlgRentasImputadas::DiasPeriodoFila(int fila)
{
    // Without a document there is no date of death to read, and the holder gets the full year.
    const int dias = DiasPeriodo(Documento() ? Documento()->Bloque() : nullptr, DameTitularFila(fila));
    if (dias >= 0)
        return dias;
    if (!m_avisoFecha && mensajes())
        mensajes()->Muestra("FECHAM", ICONO_AVISO);
    // The flag lasts as long as the dialog object, so later rows with the same problem use 366
    // days without another message.
    m_avisoFecha = true;
    return 366;
}

int CDlgRentasImputadas::OnEntradaCampo(int id)
{
    // The list of holders shows while the holder column has the focus; entering another field
    // clears it.
    SetDlgItemText(kPistaImputadas, DameColumnaControl(id) == 0 ? DameTextoTitulares() : std::string());
    return 1;
}

int CDlgRentasImputadas::OnCambioTexto(int id)
{
    const int c = DameColumnaControl(id);
    if (c >= 1 && c <= 4)
        actualizaPares(*this);
    return 1;
}
