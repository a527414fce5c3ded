// Dividends, real-estate capital income and the movable capital income of section (C1).
#include <dialogs/celdas/dialogosceldas.h>

#include <dialogs/celdas/tablatitular.h>

#include <dialogs/base/bloquesdialogos.h>
#include <dialogs/base/cdialogodeclarado.h>

#include <algorithm>
#include <functional>

namespace {

// The top bit, kept apart from the bits of the variants. It is passed to Negativos in columns that
// take negative amounts whatever the variant.
constexpr unsigned kSiempre = 0x80000000u;
// One bit for each variant, to be joined with |: variants 1 and 2 give 2 | 4 = 6. The variant must
// lie between 0 and 30, since 31 would give the same bit as kSiempre and larger numbers shift out
// of range.
constexpr unsigned bitCapital(int v) { return 1u << v; }

/// a > b for amounts in pesetas (products of rates are not exact in binary).
bool supera(double a, double b) { return a > b + 1e-6; }

// Each of these lists holds six cell ids in row order, so entry n is the cell of row n. Several
// tables share them, and their length has to match the six rows those tables declare.
const std::vector<int> kTitulares6 = {1303, 1322, 1342, 1382, 1401, 1408};
const std::vector<int> kIngresos6 = {1471, 1475, 1481, 1488, 1497, 1502};
const std::vector<int> kRetenciones6 = {1432, 1439, 1446, 1455, 1464, 1508};
const std::vector<int> kReducciones6 = {1436, 1443, 1450, 1460, 1468, 1515};
const std::vector<int> kGastos6 = {1434, 1441, 1448, 1457, 1466, 1511};
const std::vector<int> kTransitorias6 = {1437, 1444, 1451, 1461, 1469, 1516};

// Variant-bound checks of a row.
using Prueba = std::function<bool(double ingresos, double retencion, double tercera, double cuarta)>;

/// The row fields a check reads: income, withholding and the third and fourth amounts.
struct Columnas {
    // These are offsets within a row, not column numbers. A dialog with fewer amounts repeats one
    // of them.
    int ingresos, retencion, tercera, cuarta;
};

// Turns a test on four amounts into a row check: it reads the offsets in `c` from the row and
// passes them to `p` in the order income, withholding, third, fourth. `aviso` chooses between a
// notice and an error. A negative `variante` applies the check in every variant.
Comprobacion enVariante(bool aviso, std::string clave, int variante, Columnas c, Prueba p)
{
    auto f = [variante, c, p = std::move(p)](const CDialogoDeclarado& d, int r) {
        // In another variant the check reports no failure. That lets one list hold the rules of
        // all variants, even with the same key at different rates.
        if (variante >= 0 && d.Variante != variante)
            return false;
        // What the third and fourth amounts mean depends on the table, so a test can't be moved to
        // another table without looking at its Columnas.
        return p(Celda(d, r, c.ingresos), Celda(d, r, c.retencion), Celda(d, r, c.tercera), Celda(d, r, c.cuarta));
    };
    return aviso ? Comprobacion::AvisoFila(std::move(clave), f) : Comprobacion::ErrorFila(std::move(clave), f);
}

}  // namespace

DefinicionDialogo DefinicionDividendos(int)
{
    TablaTitular t;
    t.numero = 1752;
    t.titulo = "(C1) DIVIDENDOS Y SIMILARES";
    namespace F = FilaDividendos;
    t.tamanoFila = F::Tamano;
    t.filas = 6;
    t.columnas = {
        ColumnaFilas::Titular(F::Titular, kTitulares6),
        ColumnaFilas::Importe(F::Integro, 10, 0, {1525, 1532, 1535, 1537, 1539, 1541}),
        ColumnaFilas::Importe(F::Importe, 10, 0, {1543, 1545, 1547, 1549, 1551, 1601}),
        ColumnaFilas::Importe(F::Retenciones, 10, 0, kRetenciones6),
        ColumnaFilas::Importe(F::Gastos, 10, 0, {1555, 1567, 1576, 1585, 1594, 1605}),
        ColumnaFilas::Importe(F::Deduccion, 10, 0, {1553, 1565, 1574, 1583, 1592, 1603}),
    };
    t.encabezados = {{"Titular"},     {"Íntegro percibido"},          {"Importe a computar"},
                     {"Retenciones"}, {"Gastos Admón. \ny Depósito"}, {"Deducción en cuota"}};
    t.ayuda = true;
    DefinicionDialogo d = DeclaraFilas(t);
    // I gross, C to include, R withholding, D deduction; every check on a row before the next row.
    const auto fila = [](bool aviso, const char* clave, std::function<bool(double, double, double, double)> p) {
        // The test is captured by copy, because the finished check is kept in the definition after
        // the helper lambda is gone.
        auto f = [p](const CDialogoDeclarado& dlg, int r) {
            return p(Celda(dlg, r, F::Integro), Celda(dlg, r, F::Importe), Celda(dlg, r, F::Retenciones),
                     Celda(dlg, r, F::Deduccion));
        };
        return aviso ? Comprobacion::AvisoFila(clave, f) : Comprobacion::ErrorFila(clave, f);
    };
    d.comprobacionesPorFila = true;
    // For a gross of 100,000 the amount to include must lie between 100,000 and 140,010, and the
    // deduction may reach 40,010; the 10 pesetas absorb rounding. The notices are softer: a
    // deduction above the difference between both amounts plus 10, a difference with no deduction
    // at all, a gross without withholding, or a withholding above R(18,010). With 140,000
    // included, a deduction of 0 or of 40,011 is noticed. A gross of 0 with an amount to include
    // is an error of its own.
    d.comprobaciones = {
        fila(false, "100R144", [](double i, double c, double, double) { return i == 0 && c != 0; }),
        fila(false, "100R145", [](double i, double c, double, double) { return i > c; }),
        fila(false, "100R146", [](double i, double c, double, double) { return supera(c, i * 1.4 + 10); }),
        fila(false, "100V144", [](double i, double, double, double dd) { return supera(dd, i * 0.4 + 10); }),
        fila(true, "100V128",
             [](double i, double c, double, double dd) { return supera(dd, c - i + 10) || (i < c && dd == 0); }),
        fila(true, "100V129", [](double i, double, double r, double) { return i != 0 && r == 0; }),
        fila(true, "100V130", [](double i, double, double r, double) { return r > R(i * 0.18 + 10); }),
    };
    return d;
}

DefinicionDialogo DefinicionCapitalInmobiliario(int)
{
    TablaTitular t;
    t.numero = 1762;
    t.titulo = "(B) RENDIMIENTOS DEL CAPITAL INMOBILIARIO";
    namespace F = FilaCapitalInmobiliario;
    t.tamanoFila = F::Tamano;
    t.filas = 6;
    // The table is turned round: each holder is a column on screen and each amount a line, which
    // is why the headings below read like line labels. The stored rows and the checks don't
    // change.
    t.traspuesta = true;
    // The reduction is the only amount given a mask for negative values, and the check 100R155
    // depends on that. The six ids of each entry follow the holders, not the lines.
    t.columnas = {
        ColumnaFilas::Titular(F::Titular, {1135, 1138, 1140, 1142, 1144, 1146}),
        ColumnaFilas::Importe(F::Arrendamientos, 10, 0, {1148, 1150, 1151, 1154, 1155, 1157}),
        ColumnaFilas::Importe(F::Subarriendos, 10, 0, {1158, 1160, 1161, 1162, 1163, 1164}),
        ColumnaFilas::Importe(F::Intereses, 10, 0, {479, 1933, 1166, 1178, 1187, 1202}),
        ColumnaFilas::Importe(F::Amortizacion, 10, 0, {531, 1943, 1170, 1193, 1195, 1211}),
        ColumnaFilas::Importe(F::Compensacion, 10, 0, {539, 1946, 1173, 1213, 1216, 1219}),
        ColumnaFilas::Importe(F::OtrosGastos, 10, 0, {547, 1948, 1171, 1221, 1222, 1225}),
        ColumnaFilas::Importe(F::Reduccion, 10, 0, {555, 1949, 1177, 1228, 1232, 1234}).Negativos(kSiempre),
        ColumnaFilas::Importe(F::Retencion, 10, 0, {565, 1951, 1180, 1236, 1237, 1239}),
    };
    t.encabezados = {{"Titular"},
                     {"Ingresos íntegros por arrendamientos y por la constitución o cesión de derechos de uso (*)"},
                     {"Parte del precio de subarriendo o cesión"},
                     {"- Intereses de capitales ajenos"},
                     {"- Amortización"},
                     {"- Compensación fiscal (contratos anteriores al 9/5/85)"},
                     {"Otros gastos deducibles."},
                     {"Reducción art. 21.2 Ley 40/1998"},
                     {"Retenciones"}};
    // Counting the holder as 0, position 3 is the interest, the first of the deductible costs, so
    // this title introduces that group.
    t.titulosFilas = {{3, {"Gastos deducibles"}}};
    t.notas = {{"(*) Para arrendamientos a familiares, vea la Ayuda"}};
    t.pista = 1294;
    t.pistaSoloTitular = true;
    t.ayuda = true;
    DefinicionDialogo d = DeclaraFilas(t);
    // The same ids as in the reduction column above. Both lists must change together, or the hint
    // won't appear when a reduction cell is entered.
    const std::vector<int> reducciones = {555, 1949, 1177, 1228, 1232, 1234};
    // Entering a reduction cell puts the text on irregular income in the hint line, 1294. For
    // other cells the hook does nothing, so it doesn't clear the line itself. The ids are copied
    // into the hook because it outlives this function.
    d.ganchos.alEntrar = [reducciones](CDialogoDeclarado& dlg, int id) {
        if (std::find(reducciones.begin(), reducciones.end(), id) != reducciones.end())
            dlg.SetDlgItemText(1294, TextoIrregular());
    };
    // Gathers a row under names, since the tests here need up to seven of its amounts and four
    // positional arguments wouldn't do.
    struct Fila {
        double i, p, intereses, amortizacion, compensacion, otros, reduccion, retencion;
    };
    const auto lee = [](const CDialogoDeclarado& dlg, int r) {
        // The values fill Fila by position. All its members are doubles, so a swapped pair would
        // compile and quietly break the checks.
        return Fila{Celda(dlg, r, F::Arrendamientos), Celda(dlg, r, F::Subarriendos), Celda(dlg, r, F::Intereses),
                    Celda(dlg, r, F::Amortizacion),   Celda(dlg, r, F::Compensacion), Celda(dlg, r, F::OtrosGastos),
                    Celda(dlg, r, F::Reduccion),      Celda(dlg, r, F::Retencion)};
    };
    const auto fila = [lee](bool aviso, const char* clave, std::function<bool(const Fila&)> p) {
        // The row is read afresh on each call, so a check sees the amounts as they stand when it
        // runs.
        auto f = [lee, p](const CDialogoDeclarado& dlg, int r) { return p(lee(dlg, r)); };
        return aviso ? Comprobacion::AvisoFila(clave, f) : Comprobacion::ErrorFila(clave, f);
    };
    d.comprobacionesPorFila = true;
    // Income is rent plus the share of sublets. With 1,000,000 the interest may reach 1,000,000, a
    // positive reduction R(300,010), and the withholding R(180,010) before a notice appears. Only
    // the interest is capped by income, so the other costs can turn the net result negative.
    // Fiscal compensation above amortization is noticed only if some amortization was entered.
    d.comprobaciones = {
        fila(false, "100R142", [](const Fila& f) { return f.i + f.p < f.intereses; }),
        fila(false, "100R143",
             [](const Fila& f) { return R(0.3 * (f.i + f.p) + 10) < f.reduccion && f.reduccion > 0; }),
        fila(false, "100R155",
             [](const Fila& f) {
                 // A negative reduction is accepted only when the net result isn't positive. An
                 // income of 500,000 less 300,000 interest and 100,000 amortization leaves
                 // 100,000, so a reduction of -1 is an error; with 200,000 amortization the net is
                 // 0 and it passes.
                 return f.reduccion < 0 && f.i + f.p - f.intereses - f.amortizacion - f.compensacion - f.otros > 0;
             }),
        fila(true, "100V130", [](const Fila& f) { return R(0.18 * (f.i + f.p) + 10) < f.retencion; }),
        fila(true, "100V200", [](const Fila& f) { return f.amortizacion > 0 && f.compensacion > f.amortizacion; }),
    };
    return d;
}

DefinicionDialogo DefinicionSegurosVida(int)
{
    TablaTitular t;
    t.numero = 1754;
    t.titulo = "(C1) RDTOS. DE SEG.DE VIDA O INVALID. Y OP. DE CAPITALIZ.";
    namespace F = FilaSeguroVida;
    t.tamanoFila = F::Tamano;
    t.filas = 6;
    // The income mask names variant 2 alone, the one whose checks below deal with negative income.
    t.columnas = {
        ColumnaFilas::Titular(F::Titular, kTitulares6),
        ColumnaFilas::Importe(F::Ingresos, 10, 0, kIngresos6).Negativos(bitCapital(2)),
        ColumnaFilas::Importe(F::Retenciones, 10, 0, kRetenciones6),
        ColumnaFilas::Importe(F::Reduccion, 10, 0, kReducciones6),
    };
    // The row has no fourth amount: the checks read the reduction there too and never use it.
    const Columnas c{F::Ingresos, F::Retenciones, F::Reduccion, F::Reduccion};
    t.encabezados = {{"Titular"}, {"Ingresos"}, {"Retenciones"}, {"Reducción\n(rdtos. irregulares)"}};
    t.pistaSoloTitular = true;
    DefinicionDialogo d = DeclaraFilas(t);
    // Only variants 1 and 2 have checks. For an income of 100,000, variant 1 gives a notice above
    // R(18,010) withheld or R(30,010) reduced, and variant 2 above R(25,010) withheld. The extra w
    // != 0 matters for a loss: with -100,000 the limit itself is negative, and a row without
    // withholding would otherwise be noticed. A loss with withholding is an error in variant 2.
    d.comprobaciones = {
        enVariante(true, "100V130", 1, c, [](double i, double w, double, double) { return R(0.18 * i + 10) < w; }),
        enVariante(true, "100V137", 1, c, [](double i, double, double r, double) { return R(0.3 * i + 10) < r; }),
        enVariante(true, "100V130", 2, c,
                   [](double i, double w, double, double) { return R(0.25 * i + 10) < w && w != 0; }),
        enVariante(false, "100R156", 2, c, [](double i, double w, double, double) { return i < 0 && w > 0; }),
    };
    return d;
}

DefinicionDialogo DefinicionCesionCapitales(int)
{
    TablaTitular t;
    t.numero = 1755;
    t.titulo = "(C1) OTROS RDTOS.DERIVADOS DE CESIÓN A TERCEROS DE CAPITALES";
    namespace F = FilaCesionCapitales;
    t.tamanoFila = F::Tamano;
    t.filas = 6;
    // Which amounts may be negative varies with the variant: income in 1 and 2, the reduction in
    // 1, 2 and 3. Withholdings and expenses get no mask.
    t.columnas = {
        ColumnaFilas::Titular(F::Titular, kTitulares6),
        ColumnaFilas::Importe(F::Ingresos, 10, 0, kIngresos6).Negativos(bitCapital(1) | bitCapital(2)),
        ColumnaFilas::Importe(F::Retenciones, 10, 0, kRetenciones6),
        ColumnaFilas::Importe(F::Gastos, 10, 0, kGastos6),
        ColumnaFilas::Importe(F::Reduccion, 10, 0, kReducciones6)
            .Negativos(bitCapital(1) | bitCapital(2) | bitCapital(3)),
    };
    // The expenses heading has an id, 1132, because its wording changes in variant 2.
    t.encabezados = {{"Titular"},
                     {"Ingresos"},
                     {"Retenciones"},
                     {"Gastos Admón. y\nDepósito", 1132},
                     {"Reducción\nArt. 24.2 Ley 40/1998"}};
    // One text serves twice: as the note that fixes the size of the hint line and as the hint
    // shown in variant 2.
    const char* const gastosDeducibles =
        "Sólo puede haber gastos fiscalmente deducibles cuando los rendimientos deriven de la prestación de "
        "asistencia\ntécnica, del arrendamiento de bienes muebles, negocios o minas o de subarrendamientos";
    // The second hint line is sized for its longest text.
    t.notas = {{gastosDeducibles, 1298}};
    t.pistaSoloTitular = true;
    DefinicionDialogo d = DeclaraFilas(t);
    // Texts that the hooks fetch by key. They are added after DeclaraFilas, which returns the
    // definition with its template already built.
    d.plantilla.textos = {{"deducibles", "Gastos\nDeducibles"},
                          {"gastos", gastosDeducibles},
                          {"intereses", "Sólo para intereses de activos financieros"}};
    // The hint line was laid out with its longest text, so it has to be emptied before the user
    // sees it. Variant 2 then gets its own expenses heading.
    d.ganchos.alIniciar = [](CDialogoDeclarado& dlg) {
        dlg.SetDlgItemText(1298, "");
        if (dlg.Variante == 2)
            dlg.SetDlgItemText(1132, dlg.TextoPropio("deducibles"));
    };
    // Chooses the hint for the cell just entered. The ids are looked up in the shared lists, which
    // also supply the columns above, so hook and table can't disagree.
    d.ganchos.alEntrar = [](CDialogoDeclarado& dlg, int id) {
        const bool reduccion = std::find(kReducciones6.begin(), kReducciones6.end(), id) != kReducciones6.end();
        const bool gastos = std::find(kGastos6.begin(), kGastos6.end(), id) != kGastos6.end();
        std::string texto;
        switch (dlg.Variante) {
            // Variant 1 has a hint for the reduction only; entering an expenses cell blanks the
            // line.
            case 1:
                texto = reduccion ? TextoIrregular() : "";
                break;
            // Variants 2 and 3 explain the expenses as well, each with its own text, because they
            // admit them in different cases.
            case 2:
            case 3:
                if (gastos)
                    texto = dlg.TextoPropio(dlg.Variante == 2 ? "gastos" : "intereses");
                else if (reduccion)
                    texto = TextoIrregular();
                break;
            // Other variants return before the text is set, so the line keeps what it had.
            default:
                return;
        }
        // Cells without a hint arrive here with an empty text, and that removes the hint of the
        // cell left before.
        dlg.SetDlgItemText(1298, texto);
    };
    // I income, W withholding, G expenses, R reduction.
    using P = Prueba;
    // Expenses come third and the reduction fourth, whereas in the two life insurance tables the
    // reduction is third. A test copied between them must have its arguments rearranged.
    const Columnas c{F::Ingresos, F::Retenciones, F::Gastos, F::Reduccion};
    // The same key stands for different limits: for an income of 100,000, 100V130 is noticed above
    // R(30,000) in variant 1, R(20,010) in variant 2 and R(18,010) in variant 3. The reduction is
    // an error above R(30,010) in all three. Withholding on a loss is a notice in variant 1 and an
    // error in variant 2. Expenses in variant 2 need a positive income, so even 1 peseta against
    // an income of 0 is an error.
    d.comprobaciones = {
        enVariante(true, "100V130", 1, c,
                   P([](double i, double w, double, double) { return i > 0 && R(0.3 * i) < w; })),
        enVariante(true, "100V204", 1, c,
                   P([](double i, double, double, double r) { return (i < 0 && r > 0) || (i > 0 && r < 0); })),
        enVariante(true, "100R156", 1, c, P([](double i, double w, double, double) { return i < 0 && w > 0; })),
        enVariante(false, "100R205", 1, c,
                   P([](double i, double, double, double r) { return i > 0 && R(0.3 * i + 10) < r; })),
        enVariante(true, "100V130", 2, c,
                   P([](double i, double w, double, double) { return i > 0 && R(0.2 * i + 10) < w; })),
        enVariante(true, "100V205", 2, c, P([](double i, double, double g, double r) {
                       // In variant 2 the reduction must have the sign of income less expenses,
                       // not of income alone. With 100,000 and 120,000 the net is -20,000, so a
                       // positive reduction is noticed; a net of 0 accepts either sign.
                       return (i - g > 0 && r < 0) || (i - g < 0 && r > 0);
                   })),
        enVariante(false, "100R205", 2, c,
                   P([](double i, double, double, double r) { return i > 0 && R(0.3 * i + 10) < r; })),
        enVariante(false, "100R156", 2, c, P([](double i, double w, double, double) { return i < 0 && w > 0; })),
        enVariante(false, "100R208", 2, c, P([](double i, double, double g, double) { return i <= 0 && g > 0; })),
        enVariante(true, "100V130", 3, c, P([](double i, double w, double, double) { return R(0.18 * i + 10) < w; })),
        enVariante(false, "100R205", 3, c, P([](double i, double, double, double r) { return R(0.3 * i + 10) < r; })),
    };
    return d;
}

DefinicionDialogo DefinicionSegurosVidaReducciones(int)
{
    TablaTitular t;
    t.numero = 232;
    t.titulo = "(C1) RDTOS. DE SEG.DE VIDA O INVALID. Y OP. DE CAPITALIZ.";
    namespace F = FilaSeguroVidaReducciones;
    t.tamanoFila = F::Tamano;
    t.filas = 6;
    // Income and reduction take negative amounts in every variant; the transitional reduction has
    // no such mask, and 100R206 rejects it beside a loss.
    t.columnas = {
        ColumnaFilas::Titular(F::Titular, kTitulares6),
        ColumnaFilas::Importe(F::Ingresos, 10, 0, kIngresos6).Negativos(kSiempre),
        ColumnaFilas::Importe(F::Retenciones, 10, 0, kRetenciones6),
        ColumnaFilas::Importe(F::Reduccion, 10, 0, kReducciones6).Negativos(kSiempre),
        ColumnaFilas::Importe(F::ReduccionTransitoria, 10, 0, kTransitorias6),
    };
    t.encabezados = {{"Titular"},
                     {"Ingresos"},
                     {"Retenciones"},
                     {"Reducción\nArt. 24.2 Ley 40/1998"},
                     {"Reducción\nD.T.6ª Ley 40/1998"}};
    t.pistaSoloTitular = true;
    DefinicionDialogo d = DeclaraFilas(t);
    d.ganchos.alEntrar = [](CDialogoDeclarado& dlg, int id) {
        // This table writes its hint to control 1296, not to 1294 or 1298 as the others do, and
        // leaves it in place when another kind of cell is entered.
        if (std::find(kReducciones6.begin(), kReducciones6.end(), id) != kReducciones6.end())
            dlg.SetDlgItemText(1296, TextoIrregular());
    };
    using P = Prueba;
    // All four amounts are distinct here: the third is the ordinary reduction and the fourth the
    // transitional one.
    const Columnas c{F::Ingresos, F::Retenciones, F::Reduccion, F::ReduccionTransitoria};
    // The -1 makes these checks run in every variant. For an income of 1,000,000 the withholding
    // is noticed above R(180,010), while a reduction above R(750,010) or a transitional one above
    // 1,000,000 is an error. For a loss, a withholding or a transitional reduction is an error and
    // a positive reduction only a notice. An income of 0 triggers none of them.
    d.comprobaciones = {
        enVariante(true, "100V130", -1, c,
                   P([](double i, double w, double, double) { return i > 0 && R(0.18 * i + 10) < w; })),
        enVariante(true, "100V204", -1, c,
                   P([](double i, double, double r, double) { return (i > 0 && r < 0) || (i < 0 && r > 0); })),
        enVariante(false, "100R205", -1, c,
                   P([](double i, double, double r, double) { return i > 0 && R(0.75 * i + 10) < r; })),
        enVariante(false, "100R156", -1, c, P([](double i, double w, double, double) { return i < 0 && w > 0; })),
        enVariante(false, "100R206", -1, c, P([](double i, double, double, double tt) { return i < 0 && tt > 0; })),
        enVariante(false, "100R207", -1, c, P([](double i, double, double, double tt) { return i > 0 && tt > i; })),
    };
    return d;
}
