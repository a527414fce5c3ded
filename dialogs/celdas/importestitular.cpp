// Pending balances, one amount per holder, refunds and housing accounts.
#include <dialogs/celdas/dialogosceldas.h>

#include <dialogs/celdas/tablatitular.h>

#include <controls/ctitularedit.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/cvalidador.h>
#include <dialogs/base/bloquesdialogos.h>
#include <dialogs/base/cdialogodeclarado.h>

#include <memory>

namespace {

// Mask with the single bit `v` set, to be joined with `|`: bits 0, 1 and 9 together give 1 + 2 +
// 512 = 515.
constexpr unsigned bit(int v) { return 1u << v; }

// Works on whatever control `id` names, amounts as well as holders: the joint amounts 1378 and
// 1215 go through it too. An id without a control is skipped.
void habilitaTitular(CDialogoDeclarado& dlg, int id, bool si)
{
    if (QWidget* w = dlg.GetDlgItem(id))
        w->setEnabled(si);
}

/// Two holders side by side, their balances one under the other.
DefinicionDialogo saldos(int numero, std::string titulo, int tamanoFila, std::vector<int> titulares,
                         std::vector<std::vector<int>> importes, std::vector<TextoDiseno> etiquetas)
{
    TablaTitular t;
    t.numero = numero;
    t.titulo = std::move(titulo);
    t.tamanoFila = tamanoFila;
    // The table's rows are the holders, although the dialog shows them as columns; so `titulares`
    // and each list inside `importes` carry two ids, first holder first.
    t.filas = 2;
    t.traspuesta = true;
    t.columnas = {ColumnaFilas::Titular(FilaSaldos::Titular, std::move(titulares))};
    // The position in `importes` decides where a balance is stored: list k goes to `saldo(k)` of
    // the row. Reordering the lists would attach controls to other stored balances, and the
    // headings must follow the same order, with the holder's heading first.
    for (std::size_t k = 0; k < importes.size(); ++k)
        t.columnas.push_back(
            ColumnaFilas::Importe(FilaSaldos::saldo(static_cast<int>(k)), 10, 0, std::move(importes[k])));
    t.encabezados = std::move(etiquetas);
    t.pistaSoloTitular = true;
    return DeclaraFilas(t);
}

/// Rows of a holder and an amount.
TablaTitular titularImporte(int numero, std::string titulo, std::vector<int> titulares, std::vector<int> importes)
{
    // Gives back the table rather than the finished definition, so each caller can still set
    // headings, block size or negative amounts before passing it to `DeclaraFilas`.
    TablaTitular t;
    t.numero = numero;
    t.titulo = std::move(titulo);
    t.tamanoFila = FilaTitularImporte::Tamano;
    // Counted before the next statement moves `titulares` away; afterwards its size could no
    // longer be relied on. `importes` needs the same number of ids, one per row.
    t.filas = static_cast<int>(titulares.size());
    t.columnas = {ColumnaFilas::Titular(FilaTitularImporte::Titular, std::move(titulares)),
                  ColumnaFilas::Importe(FilaTitularImporte::Importe, 10, 0, std::move(importes))};
    return t;
}

}  // namespace

DefinicionDialogo DefinicionSaldosCartuja(int)
{
    // Four balances per holder. The pair 1582 and 1590 is the second balance here but the first
    // one in `DefinicionSaldosEmpleo`, so the stored position comes from the place in the list and
    // not from the control id.
    return saldos(309, "SALDOS PENDIENTES DE 1996 A 1999 (CARTUJA)", FilaSaldos::TamanoCartuja, {1901, 1903},
                  {{1894, 1896}, {1582, 1590}, {1584, 1591}, {1587, 1593}},
                  {{"Titular"},
                   {"Deducción pendiente 1996"},
                   {"Deducción pendiente 1997"},
                   {"Deducción pendiente 1998"},
                   {"Deducción pendiente 1999"}});
}

DefinicionDialogo DefinicionSaldosEmpleo(int)
{
    // Three balances per holder in a row of its own size, `TamanoEmpleo`; the first list starts at
    // `saldo(0)`, which leaves no gap for a year that this dialog lacks.
    return saldos(
        314, "SALDOS PENDIENTES DE 1997 A 1999", FilaSaldos::TamanoEmpleo, {1901, 1903},
        {{1582, 1590}, {1584, 1591}, {1587, 1593}},
        {{"Titular"}, {"Deducción pendiente 1997"}, {"Deducción pendiente 1998"}, {"Deducción pendiente 1999"}});
}

DefinicionDialogo DefinicionSaldosPendientes95(int)
{
    return saldos(85, "Saldos pendientes de 1995", FilaSaldos::Tamano95, {1303, 1322},
                  {{1169, 1182}, {1192, 1207}, {1215, 1224}},
                  {{"Titular "},
                   {"- Formación profesional ..."},
                   {"- Actividades exportadoras ..."},
                   {"- Otras deducciones ..."}});
}

DefinicionDialogo DefinicionTitularImporte(int)
{
    // A single row: one id in each list makes `filas` 1.
    TablaTitular t = titularImporte(129, "Importe por titular", {1303}, {1169});
    t.encabezados = {{"Titular"}, {"Importe"}};
    return DeclaraFilas(t);
}

DefinicionDialogo DefinicionTransparenciaFiscal(int)
{
    TablaTitular t = titularImporte(172, "TRANSPARENCIA FISCAL INTERNACIONAL", {1394, 1328}, {1318, 1336});
    // The leading line break makes each heading two lines tall, which matches the two-line text
    // that can replace the second one. That heading carries the id 1120 so that `alIniciar` can
    // reach it.
    t.encabezados = {{"\nTitular"}, {"\nImporte", 1120}};
    DefinicionDialogo d = DeclaraFilas(t);
    // The key must be the one `alIniciar` passes to `TextoPropio`; the text is kept with the
    // template and not written in the hook.
    d.plantilla.textos = {{"canarias", "Rendimientos\nen Canarias"}};
    d.ganchos.alIniciar = [](CDialogoDeclarado& dlg) {
        if (dlg.Variante == 20)
            dlg.SetDlgItemText(1120, dlg.TextoPropio("canarias"));
    };
    Comprobacion c;
    c.clave = "100V158";
    c.icono = ICONO_INFORMACION;
    c.aviso = true;
    // True for `Variante` 30 when either row has a nonzero amount: 0 and 150 give true, 0 and 0
    // give false. It names rows 0 and 1 one by one, so a row added to the table would need its own
    // term here.
    c.falla = [](const CDialogoDeclarado& dlg) {
        return dlg.Variante == 30 &&
               (Celda(dlg, 0, FilaTitularImporte::Importe) != 0 || Celda(dlg, 1, FilaTitularImporte::Importe) != 0);
    };
    d.comprobaciones = {c};
    return d;
}

DefinicionDialogo DefinicionPatrimonioCultural(int)
{
    TablaTitular t = titularImporte(170, "CONSER. DEL PATR. CULTURAL VALENCIANO POR SUS TITULARES", {1394, 1328, 1354},
                                    {1318, 1336, 1378});
    // The heading of the amounts needs its id 1124 because `alIniciar` rewrites it for `Variante`
    // 9; both texts take two lines, so the replacement has the same number of lines.
    t.encabezados = {{"\nTitular", 1120}, {"\nImporte", 1124}};
    t.pistaSoloTitular = true;
    DefinicionDialogo d = DeclaraFilas(t);
    d.plantilla.textos = {{"satisfechas", "Cantidades\nSatisfechas"}};
    d.ganchos.alIniciar = [](CDialogoDeclarado& dlg) {
        if (dlg.Variante == 9)
            dlg.SetDlgItemText(1124, dlg.TextoPropio("satisfechas"));
    };
    return d;
}

DefinicionDialogo DefinicionTitularCantidad(int)
{
    // The two lists pair up by position: 1394 with 1318, 1328 with 1336, 1354 with 1378 and 1359
    // with 1361. Swapping ids in one list alone would pair a holder with another row's amount.
    TablaTitular t = titularImporte(1814, "Cantidad por titular", {1394, 1328, 1354, 1359}, {1318, 1336, 1378, 1361});
    t.encabezados = {{"Titular"}, {"Cantidad"}};
    t.tamano = BloqueTitularCantidad::Tamano;  // the bytes after the rows go back as they came
    t.pistaSoloTitular = true;
    return DeclaraFilas(t);
}

DefinicionDialogo DefinicionReduccionesTransitorias(int)
{
    TablaTitular t = titularImporte(255, "(C1) REDUCCIONES DISPOSICIÓN TRANSITORIA LEY 40/1998",
                                    {1303, 1322, 1342, 1382, 1401, 1408}, {1169, 1182, 1192, 1207, 1215, 1224});
    // Index 1 is the amount column, because `titularImporte` puts the holder column first. This
    // must come before `DeclaraFilas` reads the table.
    t.columnas[1].Negativos(bit(0) | bit(1) | bit(9));
    t.encabezados = {{"Titular", 1120}, {"Importe", 1124}};
    return DeclaraFilas(t);
}

DefinicionDialogo DefinicionDeduccionTransparencia(int)
{
    // Laid out and declared by hand because the joint amount is a single field outside the rows,
    // which a plain table of holder and amount can't hold. The layout `r` places the controls and
    // `d` ties the same ids to the block, so an id changed in one must change in the other.
    DisenoRejilla r;
    r.numero = 1833;
    r.titulo = "TRANSPARENCIA FISCAL INTERNACIONAL";
    r.grupos = {{0, 1, "Para declaraciones individuales"}, {2, 2, "Para la declaración conjunta"}};
    r.encabezados = {{"\nTitular"}, {"Importe\nDeducción", 1120}, {"Importe\nDeducción", 1124}};
    // Each inner list is one line of the grid: holder, individual amount, joint amount. The 0
    // leaves the third cell of the second line empty, since there is just one joint amount.
    r.ids = {{1394, 1318, 1378}, {1328, 1336, 0}};
    // `AnchoImporte(10)` counts 10 digits, 3 separators and 1 spare character, 14 in all, and
    // gives 8 + 14 * 5 = 78 dialog units.
    r.anchos = {kAnchoTitular, AnchoImporte(10), AnchoImporte(10)};
    // Creates the static for the hint line in the template; `d.pista` below must name the same id.
    r.pista = 1296;
    namespace B = BloqueDeduccionTransparencia;
    namespace F = FilaTitularImporte;
    DefinicionDialogo d;
    d.plantilla = DisenaRejilla(r);
    d.tamano = B::Tamano;
    d.filas.tamanoFila = F::Tamano;
    d.filas.filas = B::NumFilas;
    d.filas.columnas = {ColumnaFilas::Titular(F::Titular, {1394, 1328}),
                        ColumnaFilas::Importe(F::Importe, 10, 0, {1318, 1336})};
    d.campos = {CampoDeclarado::Importe(1378, B::Conjunta, 10)};
    d.pista = 1296;
    // The last seen amounts: the joint amount follows the sum of the individual ones each time one
    // of them changes, and keeps what the user typed over it until then.
    struct Vistos {
        double fila[2] = {0, 0};
        double conjunta = 0;
        bool disponible = false;
    };
    // Both hooks capture this pointer by value, so they work on one `Vistos` that lives on after
    // this function returns. `alIniciar` has to fill it before `alSalir` compares against it.
    auto vistos = std::make_shared<Vistos>();
    const auto suma = [](const CDialogoDeclarado& dlg) {
        return Celda(dlg, 0, F::Importe) + Celda(dlg, 1, F::Importe);
    };
    // Takes the stored amounts as the starting point, so that passing through an unchanged cell
    // does not replace a joint amount that differs from the sum.
    d.ganchos.alIniciar = [vistos](CDialogoDeclarado& dlg) {
        vistos->fila[0] = Celda(dlg, 0, F::Importe);
        vistos->fila[1] = Celda(dlg, 1, F::Importe);
        vistos->disponible = dlg.situacion().vistaPersona == 1;
        // Without the joint option the amount is set to 0 in the block first and shown afterwards,
        // so that an earlier value neither stays stored nor remains on screen.
        if (!vistos->disponible) {
            dlg.PonDoble(B::Conjunta, 0);
            habilitaTitular(dlg, 1378, false);
            dlg.MuestraValores();
        }
        vistos->conjunta = dlg.Doble(B::Conjunta);
    };
    d.ganchos.alSalir = [vistos, suma](CDialogoDeclarado& dlg, int id) {
        // Row of the amount being left, or -1 for any other control, which the branches further
        // down sort out.
        const int fila = id == 1318 ? 0 : id == 1336 ? 1 : -1;
        if (fila >= 0) {
            const double importe = Celda(dlg, fila, F::Importe);
            // Compares with the last seen amount, not with the sum. With 100 and 50 stored,
            // changing the first to 120 sets the joint amount to 170; if the user then types 160
            // over it, leaving the second cell at 50 keeps the 160.
            if (importe != vistos->fila[fila] && vistos->disponible) {
                vistos->fila[fila] = importe;
                dlg.PonDoble(B::Conjunta, suma(dlg));
                vistos->conjunta = dlg.Doble(B::Conjunta);
                dlg.MuestraValores();
            } else {
                vistos->conjunta = dlg.Doble(B::Conjunta);
            }
        } else if (id == 1394 || id == 1328) {
            // Leaving a holder cell clears the joint amount when the individual ones add up to 0,
            // even if it was typed by hand; with any other sum it stays as it is.
            if (suma(dlg) == 0)
                dlg.PonDoble(B::Conjunta, 0);
            dlg.MuestraValores();
        } else if (id == 1378) {
            vistos->conjunta = dlg.Doble(B::Conjunta);
        }
        // Every path accepts the exit; this hook adjusts amounts and never holds the user in a
        // cell.
        return 1;
    };
    return d;
}

DefinicionDialogo DefinicionDobleImposicionDividendos(int)
{
    TablaTitular t;
    t.numero = 1785;
    t.titulo = "DEDUCCIÓN DOBLE IMPOSICIÓN DIVIDENDOS";
    namespace F = FilaTitularImporte;
    t.tamanoFila = F::Tamano;
    // The row count comes from the block, so both id lists below must have one id for each of its
    // rows, in row order.
    t.filas = BloqueDobleImposicionDividendos::NumFilas;
    t.tamano = BloqueDobleImposicionDividendos::Tamano;  // the bytes after the rows go back as they came
    t.columnas = {ColumnaFilas::Titular(F::Titular, {1259, 1261, 1264, 1357, 1364}),
                  ColumnaFilas::Importe(F::Importe, 10, 0, {1886, 1887, 1624, 1362, 1373})};
    t.encabezados = {{"Titular"}, {"Deducción pendiente\nde 1998/1999"}};
    t.pista = 1294;
    t.ayuda = true;
    return DeclaraFilas(t);
}

namespace {

// In row order. The column definition and `reglaConjunta` both use this list, so the cells being
// switched are the ones that hold the holders.
const std::vector<int> kTitulares1834 = {1394, 1328, 1354, 1359};

/// Refunds go per person or to the joint return, never both.
void reglaConjunta(CDialogoDeclarado& dlg)
{
    // A dialog that can't be edited is left as it is; going on would enable cells again through
    // `habilitaTitular`.
    if (!dlg.Editable())
        return;
    bool conTitular = false;
    for (int r = 0; r < 4; ++r)
        conTitular = conTitular || dlg.DameTitularFila(r) != 0;
    // Each side locks the other: a holder in any of the four rows disables the joint amount, and a
    // joint amount of, say, 300 disables the four holder cells. Removing the holders or setting
    // the joint amount to 0 opens the other side again. The individual amounts are not touched.
    habilitaTitular(dlg, 1215, !conTitular);
    const bool sinConjunta = dlg.Doble(BloqueDevolucionesAcordadas::Conjunta) == 0;
    for (int id : kTitulares1834)
        habilitaTitular(dlg, id, sinConjunta);
}

}  // namespace

DefinicionDialogo DefinicionDevolucionesAcordadas(int)
{
    DisenoRejilla r;
    r.numero = 1834;
    r.titulo = "DEVOLUCIONES ACORDADAS POR LA ADMON. DE 1999";
    r.grupos = {{0, 1, "Para declaraciones individuales"}, {2, 2, "Para la declaración conjunta"}};
    r.encabezados = {{"Titular"}, {"Importe"}, {"Importe"}};
    // The joint amount 1215 takes the third cell of the first line only. Here 1378 is the
    // individual amount of the third row, whereas in `DefinicionDeduccionTransparencia` it is the
    // joint one.
    r.ids = {{1394, 1318, 1215}, {1328, 1336, 0}, {1354, 1378, 0}, {1359, 1361, 0}};
    r.anchos = {kAnchoTitular, AnchoImporte(10), AnchoImporte(10)};
    r.pista = 1296;
    r.ayuda = true;
    namespace B = BloqueDevolucionesAcordadas;
    namespace F = FilaTitularImporte;
    DefinicionDialogo d;
    d.plantilla = DisenaRejilla(r);
    d.tamano = B::Tamano;
    d.filas.tamanoFila = F::Tamano;
    d.filas.filas = B::NumFilas;
    d.filas.columnas = {ColumnaFilas::Titular(F::Titular, kTitulares1834),
                        ColumnaFilas::Importe(F::Importe, 10, 0, {1318, 1336, 1378, 1361})};
    d.campos = {CampoDeclarado::Importe(1215, B::Conjunta, 10)};
    d.pista = 1296;
    // The same rule runs at the start, on leaving a control and on a selection, so the enabled
    // cells follow the stored values after each of these events.
    d.ganchos.alIniciar = reglaConjunta;
    d.ganchos.alSalir = [](CDialogoDeclarado& dlg, int) {
        reglaConjunta(dlg);
        return 1;
    };
    // A holder another row already has is taken back; the row keeps its amount.
    d.ganchos.rechazaTitular = [](CDialogoDeclarado& dlg, int id) {
        // A control outside the rows gives a negative row and therefore code 0, which skips the
        // search. Code 0 means no holder, so several empty rows don't count as duplicates.
        const int fila = dlg.DameFilaControl(id);
        const int codigo = fila >= 0 ? dlg.DameTitularFila(fila) : 0;
        for (int r = 0; r < B::NumFilas && codigo != 0; ++r)
            if (r != fila && dlg.DameTitularFila(r) == codigo) {
                dlg.BorraTitularFila(fila);
                return true;
            }
        return false;
    };
    // Picking a holder changes the row at once, so the joint amount is switched here without
    // waiting for the cell to be left.
    d.ganchos.alSeleccionar = [](CDialogoDeclarado& dlg, int) {
        reglaConjunta(dlg);
        return 1;
    };
    return d;
}

namespace {

namespace FC = FilaCuentaVivienda;
// One id per row, in the same row order as the other columns of the table.
const std::vector<int> kFechas231 = {1792, 1802, 1807};
// Entity, office, control digits and number: their offsets in the row and their widths.
constexpr int kParteCuenta[4][2] = {{FC::Entidad, FC::AnchoEntidad},
                                    {FC::Oficina, FC::AnchoOficina},
                                    {FC::Control, FC::AnchoControl},
                                    {FC::Numero, FC::AnchoNumero}};

/// Where field `desplazamiento` of row `r` lies in the block.
int enFila(int r, int desplazamiento) { return r * FC::Tamano + desplazamiento; }
// Indexed by part and then by row, with the parts in the order of `kParteCuenta`:
// `kPartes231[2][0]`, 1855, is the control digits of the first row.
const std::vector<std::vector<int>> kPartes231 = {
    {1813, 1825, 1855}, {1817, 1828, 1858}, {1822, 1841, 1862}, {1847, 1854, 1863}};

// Copies the fixed-width code of row `r` from the visible block. The length is given explicitly,
// so blanks and zero bytes inside the code are kept and offsets into it stay valid.
std::string cuenta(const CDialogoDeclarado& dlg, int r)
{
    return std::string(reinterpret_cast<const char*>(dlg.visible().data()) + enFila(r, FC::CodigoCuenta),
                       FC::AnchoCodigoCuenta);
}

// Does nothing when the dialog has no control with that id.
void enfoca(CDialogoDeclarado& dlg, int id)
{
    if (QWidget* w = dlg.GetDlgItem(id))
        w->setFocus();
}

}  // namespace

DefinicionDialogo DefinicionCuentasVivienda(int)
{
    TablaTitular t;
    t.numero = 231;
    t.titulo = "CUENTAS VIVIENDA";
    t.tamanoFila = FC::Tamano;
    t.filas = FC::NumFilas;
    t.columnas = {ColumnaFilas::Titular(FC::Titular, {1303, 1322, 1342}),
                  ColumnaFilas::Importe(FC::Importe, 10, 0, {1556, 1568, 1577}),
                  ColumnaFilas::Fecha(FC::FechaApertura, kFechas231)};
    // The parts become columns 3 to 6, after holder, amount and date. The heading group and the
    // `columna - 3` in `alSalir` both count on this order.
    for (int k = 0; k < 4; ++k)
        t.columnas.push_back(ColumnaFilas::Digitos(kParteCuenta[k][0], kParteCuenta[k][1], kPartes231[k]));
    t.encabezados = {{"Titular"}, {"Importe"}, {"Fecha apertura"},  {"Entidad"},
                     {"Oficina"}, {"D.C."},    {"Número de cuenta"}};
    t.grupos = {{3, 6, "Código Cuenta Cliente"}};
    t.notas = {{"Debe estar comprendida entre 02/01/1995 y  31/12/2000", 1310}};
    t.pista = 0;
    DefinicionDialogo d = DeclaraFilas(t);
    // The holder is never typed: it is chosen from the list of the cell's button.
    d.ganchos.alIniciar = [](CDialogoDeclarado& dlg) {
        for (int id : {1303, 1322, 1342})
            if (auto* titular = dynamic_cast<CTitularEdit*>(dlg.GetDlgItem(id))) {
                // Read before the edit is disabled, so that the button inherits the state the cell
                // had: a cell that was already disabled keeps its button disabled too.
                const bool libre = titular->isEnabled();
                titular->setEnabled(false);
                if (QWidget* boton = titular->boton())
                    boton->setEnabled(libre);
            }
    };
    // Marks a check in progress. Showing values or moving the focus during a check can bring
    // `alSalir` up again, and the nested call then returns 1 at once. It is shared so that copies
    // of the hook see the same flag.
    auto comprobando = std::make_shared<bool>(false);
    d.ganchos.alSalir = [comprobando](CDialogoDeclarado& dlg, int id) {
        // The document is required because the validator is built on its context; without one the
        // exit is accepted unchecked.
        if (*comprobando || !dlg.Documento())
            return 1;
        const int fila = dlg.DameFilaControl(id);
        const int columna = dlg.DameColumnaControl(id);
        // Controls outside the rows, and the holder and amount columns (0 and 1), have nothing to
        // check here.
        if (fila < 0 || columna < 2)
            return 1;
        *comprobando = true;
        CValidador validador(dlg.Documento()->contexto());
        int ok = 1;
        if (columna == 2) {
            std::string fecha(reinterpret_cast<const char*>(dlg.visible().data()) + enFila(fila, FC::FechaApertura),
                              AnchoFecha);
            // An all-blank date is accepted. Otherwise both checks must pass, and the second runs
            // only if the first succeeded.
            if (fecha.find_first_not_of(' ') != std::string::npos)
                ok = validador.Valida(5, fecha.data()) && validador.Valida(11, fecha.data());
            if (!ok) {
                // The rejected date is blanked in the block, not just on screen. As a blank date
                // passes, the user can leave the cell next time without typing another.
                for (int k = 0; k < static_cast<int>(AnchoFecha); ++k)
                    dlg.PonByte(enFila(fila, FC::FechaApertura) + k, ' ');
            }
        } else {
            // Whichever part is left, the code is checked as a whole, on a copy of the stored
            // bytes.
            std::string codigo = cuenta(dlg, fila);
            ok = validador.Valida(10, codigo.data());
            if (!ok) {
                // Only the part just left is erased, so the other three survive: column 5 gives
                // part 2, the control digits.
                const int parte = columna - 3;
                for (int k = 0; k < kParteCuenta[parte][1]; ++k)
                    dlg.PonByte(enFila(fila, kParteCuenta[parte][0]) + k, ' ');
            }
        }
        // The block has been blanked by now, so the refresh shows the empty cell before the focus
        // goes back to it. The flag is cleared only after this, which keeps the focus change from
        // starting another check.
        if (!ok) {
            dlg.MuestraValores();
            enfoca(dlg, id);
        }
        *comprobando = false;
        // 0 refuses the exit, 1 allows it.
        return ok;
    };
    d.ganchos.alAceptar = [](CDialogoDeclarado& dlg) {
        bool bien = true;
        // Goes through all the rows even after a failure, so each incomplete account gets its own
        // message. Rows without a holder or with amount 0 are not checked.
        for (int r = 0; r < FC::NumFilas; ++r) {
            if (dlg.DameTitularFila(r) == 0 || Celda(dlg, r, FC::Importe) == 0)
                continue;
            std::string codigo = cuenta(dlg, r);
            bool vacia = false;
            for (const auto& parte : kParteCuenta) {
                // The offsets in `kParteCuenta` count from the start of the row while `codigo`
                // starts at `CodigoCuenta`, hence the subtraction. Only the first character of
                // each part is looked at: a blank or zero byte there makes the part count as
                // empty.
                const char c = codigo[static_cast<std::size_t>(parte[0] - FC::CodigoCuenta)];
                vacia = vacia || c == ' ' || c == 0;
            }
            if (vacia) {
                // The row is refused even when there is no message box to say so.
                if (CMensajeDlg* m = dlg.mensajes())
                    m->Muestra("CUEN007", ICONO_ERROR);
                bien = false;
            } else if (dlg.Documento() && !CValidador(dlg.Documento()->contexto()).Valida(10, codigo.data())) {
                bien = false;
            }
        }
        return bien;
    };
    return d;
}
