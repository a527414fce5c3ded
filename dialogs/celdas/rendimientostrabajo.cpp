// Work-income payers and prizes.
#include <dialogs/celdas/dialogosceldas.h>

#include <dialogs/celdas/tablatitular.h>

#include <calc/bloquedatos100.h>
#include <dialogs/base/bloquesdialogos.h>
#include <dialogs/base/cdialogodeclarado.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

namespace DP = DatosPersonales;
namespace A = DatosApartadoA;

/// Where the disability key of payer row r lies in the block.
int clavePagador(int r) { return r * static_cast<int>(A::TamanoPagador) + static_cast<int>(A::PagadorClaveMinusvalia); }
/// Amount column k (A::Columna...) of a payer row.
int columna(int k) { return static_cast<int>(A::columnaPagador(k)); }
// One control id per payer, in row order: entry r of this list and of the five below belongs to
// row r. habilitaPagadores indexes three of them by row, and the hooks search them to tell which
// column an id belongs to, so every list needs its six entries in the same order.
const std::vector<int> kClaves = {1048, 1051, 1056, 1061, 1076, 1081};
const std::vector<int> kPlanes = {1926, 1927, 1928, 1929, 1930, 1931};
const std::vector<int> kPlanesMinusvalidos = {1934, 1935, 1937, 1939, 1941, 1944};
const std::vector<int> kSeguridadSocial = {909, 912, 922, 936, 948, 957};
const std::vector<int> kReducciones = {954, 967, 978, 986, 991, 999};
const std::vector<int> kTitulares = {1135, 1138, 1140, 1142, 1144, 1146};

bool esta(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

/// Disability degree of holder 2-5 from the declaration's personal data (0 without one).
double gradoTrabajo(const CDialogoDeclarado& dlg, int titular)
{
    // Holders outside 2 to 5 have no degree here, so they count as 0 and can never open the key
    // cell.
    if (titular < 2 || titular > 5 || !dlg.BloqueDeclaracion)
        return 0;
    // The personal data counts one lower than the holder code: holder 2 reads entry 1, holder 5
    // entry 4.
    return leeDouble(dlg.BloqueDeclaracion, DP::Posicion.en(DP::minusvalia(titular - 1)));
}

/// The key of row r as a number: blank or NUL 0, "2" counts as 1.
int clave(const CDialogoDeclarado& dlg, int r)
{
    // The byte holds a character, not a number. Any character outside '1' to '9' counts as no key.
    const unsigned char c = dlg.Byte(clavePagador(r));
    if (c < '1' || c > '9')
        return 0;
    // Key 2 is key 1 with reduced mobility, and the degree alone cannot tell the two apart.
    // Folding it into 1 lets the result be compared with claseGrado, which never gives 2.
    return c == '2' ? 1 : c - '0';
}

// The key a degree calls for: 0 below 33, 1 from 33 up to 65, 3 from 65 on. Decimals are cut
// first, so 64.9 becomes 64 and gives 1, and 32.9 gives 0. A whole negative degree falls in with
// 3.
int claseGrado(double g)
{
    const double t = std::trunc(g);
    if (t < 0 || t >= 65)
        return 3;
    return t >= 33 ? 1 : 0;
}

/// A prize dialog's field left: a holder cell empties the hint, an amount shows every value again.
int salePremio(CDialogoDeclarado& dlg, int id)
{
    if (dlg.DameColumnaControl(id) == 0)
        dlg.SetDlgItemText(dlg.definicion().pista, "");
    else
        dlg.MuestraValores();
    return 1;
}

// The index in the table's column list where the focus goes after the holder: 1 is the key, 2 the
// cash amount. The key is chosen for holders 2 to 5 with a degree of 33 or more; habilitaPagadores
// uses the same answer to open the key cell, so the two cannot disagree.
int columnaFoco(const CDialogoDeclarado& dlg, int r)
{
    const int t = dlg.DameTitularFila(r);
    return t >= 2 && t <= 5 && gradoTrabajo(dlg, t) >= 33 ? 1 : 2;
}

/// The key cells by the degree and the pension-plan cells by the holder.
void habilitaPagadores(CDialogoDeclarado& dlg)
{
    const bool editable = dlg.Editable();
    for (int r = 0; r < 6; ++r) {
        const int t = dlg.DameTitularFila(r);
        const bool conClave = editable && t != 0 && columnaFoco(dlg, r) == 1;
        // A key that no longer fits the row's holder is wiped from the data, not just greyed out.
        // In a dialog that cannot be edited the stored key stays as it is.
        if (editable && !conClave)
            dlg.PonByte(clavePagador(r), 0);
        if (QWidget* w = dlg.GetDlgItem(kClaves[static_cast<std::size_t>(r)]))
            w->setEnabled(conClave);
        // Holders 1 to 3 may have plan contributions; for an empty row or for holders 4 and 5 both
        // plan cells are closed. The amounts themselves are zeroed in alSeleccionar, not here.
        const bool planes = editable && t >= 1 && t <= 3;
        for (const auto* ids : {&kPlanes, &kPlanesMinusvalidos})
            if (QWidget* w = dlg.GetDlgItem((*ids)[static_cast<std::size_t>(r)]))
                w->setEnabled(planes);
    }
    // Comes after the loop so that the keys just wiped also leave the screen.
    dlg.MuestraValores();
}

// The twelve amounts of one payer row. lee fills them by position, so the fields must keep the
// order of the column numbers 0 to 11; a field moved here would silently take another column's
// amount.
struct Pagador {
    double bruto, retencion, especie, ingresoCuenta, repercutido, planes, planesMinusvalidos, reduccion, seguridad,
        sindicatos, colegios, defensa;
};

// Reads a whole row afresh for each check, so a check sees the amounts as they stand when it runs.
Pagador lee(const CDialogoDeclarado& dlg, int r)
{
    double v[12];
    for (int k = 0; k < 12; ++k)
        v[k] = Celda(dlg, r, columna(k));
    return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]};
}

// Turns a test on the amounts of one payer into a row check, a warning when aviso is true and an
// error otherwise. The test returns true when the row is wrong. It is captured by value because
// the check outlives this call.
Comprobacion pagador(bool aviso, const char* clave, std::function<bool(const Pagador&)> p)
{
    auto f = [p](const CDialogoDeclarado& dlg, int r) { return p(lee(dlg, r)); };
    return aviso ? Comprobacion::AvisoFila(clave, f) : Comprobacion::ErrorFila(clave, f);
}

}  // namespace

DefinicionDialogo DefinicionRendimientosTrabajo(int)
{
    TablaTitular t;
    t.numero = 1748;
    t.titulo = "(A)   RENDIMIENTOS DEL TRABAJO";
    // The table's offset stays 0, and clavePagador relies on it: it counts from the start of the
    // block, while Celda adds the table's offset. Giving the table an offset would part the keys
    // from the amounts.
    t.tamanoFila = A::TamanoPagador;
    t.filas = A::NumPagadores;
    t.traspuesta = true;
    // The position in this list matters: 0 is the holder and 1 the key, as columnaFoco and the
    // leaving hook assume. The headings further down follow the same order, one for each column.
    t.columnas = {
        ColumnaFilas::Titular(A::PagadorCodigo, kTitulares),
        ColumnaFilas::Lista(A::PagadorClaveMinusvalia, 1, "TRACMINE.TAB", kClaves),
        ColumnaFilas::Importe(columna(A::ColumnaDineraria), 10, 0, {463, 1932, 1165, 1176, 1185, 1200}),
        ColumnaFilas::Importe(columna(A::ColumnaRetencion), 10, 0, {1918, 1269, 1292, 1324, 1390, 1412}),
        ColumnaFilas::Importe(columna(A::ColumnaEspecie), 10, 0, {674, 1451, 1477, 1505, 1522, 711}),
        ColumnaFilas::Importe(columna(A::ColumnaIngresoCuenta), 10, 0, {725, 730, 740, 759, 773, 788}),
        ColumnaFilas::Importe(columna(A::ColumnaIngresoRepercutido), 10, 0, {808, 797, 812, 836, 884, 896}),
        ColumnaFilas::Importe(columna(A::ColumnaPlanes), 10, 0, kPlanes),
        ColumnaFilas::Importe(columna(A::ColumnaPlanesMinusvalidos), 10, 0, kPlanesMinusvalidos),
        ColumnaFilas::Importe(columna(A::ColumnaIrregular), 10, 0, kReducciones),
        ColumnaFilas::Importe(columna(A::ColumnaSeguridadSocial), 10, 0, kSeguridadSocial),
        ColumnaFilas::Importe(columna(A::ColumnaSindicatos), 10, 0, {994, 1012, 1021, 1027, 1030, 1919}),
        ColumnaFilas::Importe(columna(A::ColumnaColegios), 10, 0, {1004, 1016, 1024, 1033, 1035, 1920}),
        ColumnaFilas::Importe(columna(A::ColumnaDefensa), 10, 0, {1009, 1037, 1039, 1042, 1044, 1921}),
    };
    t.encabezados = {{"Perceptor"},
                     {"Trabajador en activo minusválido: Marque la clave que corresponda"},
                     {"RETRIBUCIONES DINERARIAS\n- Importe íntegro ........."},
                     {"- Retención ................"},
                     {"RETRIBUCIONES EN ESPECIE\n- Valoración ................"},
                     {"- Ingreso a cuenta ......"},
                     {"- Ingreso a cuenta que\n  le ha sido repercutido."},
                     {"CONTRIBUCIONES DEL PROMOTOR A\nPLANES DE PENSIONES\nRégimen General ........."},
                     {"En favor de minusválidos (grado >=65%) ..............."},
                     {"Reducción art. 17.2"},
                     {"Seguridad Social y\notros ............................"},
                     {"Cuotas satisfechas a Sindicatos...................."},
                     {"Cuotas a colegios profesionales..............."},
                     {"Gastos de defensa jurídica........................"}};
    t.etiquetasFila = {{"Pagador 1"}, {"Pagador 2"}, {"Pagador 3"}, {"Pagador 4"}, {"Pagador 5"}, {"Pagador 6"}};
    t.explicacion =
        "Claves de minusvalía del trabajador: 1 grado igual o superior al 33% e inferior al 65%; "
        "2 igual que 1 con movilidad reducida; 3 grado igual o superior al 65%.";
    t.pista = 1294;
    t.pistaSoloTitular = true;
    t.ayuda = true;
    // The table is read here once. Whatever is set from now on must go into the definition, since
    // later changes to the table would have no effect.
    DefinicionDialogo d = DeclaraFilas(t);
    d.filas.reparteComun = false;
    d.ganchos.columnaFoco = columnaFoco;
    d.ganchos.alIniciar = habilitaPagadores;
    d.plantilla.textos = {
        {"seguridad-social",
         "Seg. Social, Mutualid. Grles. de Funcionarios, derechos pasivos , cotiz. a Colegios de Huérfanos o "
         "entidades similares."},
        {"planes",
         "Las contribuciones imputadas al trabajador deben reflejarse también en el apdo. \"Reducción por "
         "aportaciones a planes de pensiones...\""}};
    // Three columns bring their own hint; entering any other cell leaves the hint line as it was.
    d.ganchos.alEntrar = [](CDialogoDeclarado& dlg, int id) {
        if (esta(kSeguridadSocial, id))
            dlg.SetDlgItemText(1294, dlg.TextoPropio("seguridad-social"));
        else if (esta(kReducciones, id))
            dlg.SetDlgItemText(1294, TextoIrregular());
        else if (esta(kPlanes, id))
            dlg.SetDlgItemText(1294, dlg.TextoPropio("planes"));
    };
    // A holder cell left takes its hint with it.
    d.ganchos.alSalir = [](CDialogoDeclarado& dlg, int id) {
        if (dlg.DameColumnaControl(id) == 0)
            dlg.SetDlgItemText(1294, "");
        return 1;
    };
    // Runs on a choice in a list. A key just chosen must leave at once, because the code below is
    // meant for a change of holder and would wipe that key again.
    d.ganchos.alSeleccionar = [](CDialogoDeclarado& dlg, int id) {
        if (esta(kClaves, id))
            return 1;
        // The row the chosen perceptor lies in now; after a clearing, the row that moved up into
        // the cleared one keeps its own key and plans.
        const int r = dlg.FilaElegida();
        // Without a chosen row nothing is reset, but the cells are still opened and closed below.
        if (r >= 0) {
            const int titular = dlg.DameTitularFila(r);
            // These holders have their plan cells closed, so an amount left from the previous
            // holder could no longer be corrected by hand. For instance, 50000 entered for holder
            // 2 goes to 0 when the row passes to holder 5.
            if (titular == 4 || titular == 5) {
                PonCelda(dlg, r, columna(A::ColumnaPlanes), 0);
                PonCelda(dlg, r, columna(A::ColumnaPlanesMinusvalidos), 0);
            }
            // The key described the previous holder, so the new one starts without any.
            dlg.PonByte(clavePagador(r), 0);
        }
        // Has to follow the resets: it opens the cells for the new holder and shows the zeroed
        // amounts.
        habilitaPagadores(dlg);
        return 1;
    };
    d.comprobaciones = {
        Comprobacion::AvisoFila("100V136",
                                [](const CDialogoDeclarado& dlg, int r) {
                                    const int t = dlg.DameTitularFila(r);
                                    const int k = clave(dlg, r);
                                    // Warns when a key is given that does not match the degree in
                                    // the personal data. With a degree of 40, keys 1 and 2 pass
                                    // and 3 warns. A missing key is not reported here.
                                    return t >= 2 && t <= 5 && k != 0 && k != claseGrado(gradoTrabajo(dlg, t));
                                }),
        pagador(true, "100V123", [](const Pagador& p) { return p.retencion > R(p.bruto * 0.48) + 10; }),
        pagador(true, "100V124", [](const Pagador& p) { return p.ingresoCuenta > R(p.especie * 0.48) + 10; }),
        pagador(false, "100R135", [](const Pagador& p) { return p.repercutido > p.ingresoCuenta; }),
        Comprobacion::ErrorFila("100R136",
                                [](const CDialogoDeclarado& dlg, int r) {
                                    const int t = dlg.DameTitularFila(r);
                                    // Contributions in favour of disabled persons need a degree of
                                    // 65 or more. The degree is compared uncut, so 64.9 is
                                    // refused; holder 1 is not tested, having no degree in
                                    // gradoTrabajo.
                                    return Celda(dlg, r, columna(A::ColumnaPlanesMinusvalidos)) != 0 && t >= 2 &&
                                           t <= 5 && gradoTrabajo(dlg, t) < 65;
                                }),
        pagador(true, "100R137",
                [](const Pagador& p) {
                    // The reduction may reach 75% of the net pay plus a margin of 10. With 1000000
                    // in cash and nothing else the limit is 750010, so 750011 warns.
                    return p.reduccion > R((p.bruto + p.especie + p.ingresoCuenta - p.repercutido) * 0.75 + 10);
                }),
        pagador(true, "100V126", [](const Pagador& p) { return p.seguridad > R(p.bruto * 0.1); }),
        pagador(true, "100V125",
                [](const Pagador& p) {
                    // Warns when the four kinds of expenses together exceed cash pay plus pay in
                    // kind, where the latter includes the payment on account less the part charged
                    // to the worker. Equal amounts pass.
                    return p.seguridad + p.sindicatos + p.colegios + p.defensa >
                           p.bruto + p.especie + p.ingresoCuenta - p.repercutido;
                }),
    };
    // One key per person.
    Comprobacion claves;
    // Unlike the row checks above, this one looks at the whole table, because it compares rows of
    // the same person with each other.
    claves.clave = "100R163";
    claves.icono = ICONO_ERROR;
    claves.falla = [](const CDialogoDeclarado& dlg) {
        for (int persona = 2; persona <= 5; ++persona) {
            // -1 means that no row of this person has been met yet; 0 cannot serve for that, as it
            // stands for a row without a key.
            int vista = -1;
            for (int r = 0; r < 6; ++r) {
                if (dlg.DameTitularFila(r) != persona)
                    continue;
                const unsigned char c = dlg.Byte(clavePagador(r));
                // Takes the digit as it is instead of calling clave, so keys 1 and 2 count as
                // different. A person with 1 in the first row and 2 in the fifth fails, and so
                // does one with 1 in one row and a blank in another.
                const int k = c >= '1' && c <= '9' ? c - '0' : 0;
                if (vista != -1 && vista != k)
                    return true;
                vista = k;
            }
        }
        return false;
    };
    d.comprobaciones.push_back(claves);
    // On OK, a row with neither cash pay nor pay in kind loses its key, even if other amounts are
    // filled in.
    d.ganchos.alAceptar = [](CDialogoDeclarado& dlg) {
        for (int r = 0; r < 6; ++r)
            if (Celda(dlg, r, columna(A::ColumnaDineraria)) + Celda(dlg, r, columna(A::ColumnaEspecie)) == 0)
                dlg.PonByte(clavePagador(r), 0);
        dlg.MuestraValores();
        return true;
    };
    return d;
}

// Two rows of prizes in kind, one per holder cell. The table is not transposed, so each row is a
// line on screen.
DefinicionDialogo DefinicionPremiosEspecie(int)
{
    TablaTitular t;
    t.numero = 1777;
    t.titulo = "PREMIOS EN ESPECIE";
    namespace F = FilaPremiosEspecie;
    t.tamanoFila = F::Tamano;
    t.filas = 2;
    t.columnas = {
        ColumnaFilas::Titular(F::Titular, {1297, 1299}),
        ColumnaFilas::Importe(F::Valoracion, 10, 0, {1618, 1621}),
        ColumnaFilas::Importe(F::IngresoCuenta, 10, 0, {1990, 1994}),
        ColumnaFilas::Importe(F::IngresoRepercutido, 10, 0, {1997, 2000}),
    };
    t.encabezados = {{"Titular"}, {"Valoración"}, {"Ingresos a cuenta"}, {"Ingreso a cuenta\nrepercutido"}};
    DefinicionDialogo d = DeclaraFilas(t);
    d.ganchos.alSalir = salePremio;
    d.comprobaciones = {
        Comprobacion::ErrorFila("100R135",
                                [](const CDialogoDeclarado& dlg, int r) {
                                    // The part charged to the winner cannot exceed the payment on
                                    // account it comes from; equal amounts pass.
                                    return Celda(dlg, r, F::IngresoRepercutido) > Celda(dlg, r, F::IngresoCuenta);
                                }),
        Comprobacion::AvisoFila("100V127",
                                [](const CDialogoDeclarado& dlg, int r) {
                                    // Warns above 18% of the value plus a margin of 10: a prize
                                    // valued at 100000 allows up to 18010 on account.
                                    return R(Celda(dlg, r, F::Valoracion) * 0.18 + 10) <
                                           Celda(dlg, r, F::IngresoCuenta);
                                }),
    };
    return d;
}

// Cash prizes follow the same pattern as those in kind, with a single check on the withholding.
DefinicionDialogo DefinicionPremiosMetalico(int)
{
    TablaTitular t;
    t.numero = 1774;
    t.titulo = "PREMIOS EN METÁLICO";
    namespace F = FilaPremiosMetalico;
    t.tamanoFila = F::Tamano;
    t.filas = 2;
    t.columnas = {
        ColumnaFilas::Titular(F::Titular, {1167, 1188}),
        ColumnaFilas::Importe(F::Importe, 10, 0, {1869, 1871}),
        ColumnaFilas::Importe(F::Retencion, 10, 0, {1873, 1875}),
    };
    t.encabezados = {{"Titular"}, {"Importe íntegro"}, {"Retención"}};
    DefinicionDialogo d = DeclaraFilas(t);
    d.filas.reparteComun = false;
    d.ganchos.alSalir = salePremio;
    d.comprobaciones = {
        Comprobacion::AvisoFila("100V127",
                                [](const CDialogoDeclarado& dlg, int r) {
                                    // The same 18% plus 10 as for prizes in kind, here on the
                                    // gross amount: 50000 allows a withholding of 9010.
                                    return R(Celda(dlg, r, F::Importe) * 0.18 + 10) < Celda(dlg, r, F::Retencion);
                                }),
    };
    return d;
}
