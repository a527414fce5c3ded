// Deductions by household member: study and custody expenses, training, donations, protected
// land, investment and research, payments on account, foreign tax.
#include <dialogs/celdas/dialogosceldas.h>

#include <dialogs/celdas/tablatitular.h>

#include <core/ckodaldoc.h>
#include <core/datosfamiliares.h>
#include <dialogs/base/bloquesdialogos.h>
#include <dialogs/base/cdialogodeclarado.h>

#include <algorithm>
#include <array>
#include <functional>

namespace {

// Code 1 is the one answer that counts as having a spouse. The null test comes first, so a dialog
// without the declaration's block is treated as a household with no spouse.
bool conConyuge(const CDialogoDeclarado& dlg)
{
    return dlg.BloqueDeclaracion && DameCodigoConyuge(dlg.BloqueDeclaracion) == 1;
}

// An id with no widget in the dialog is passed over, so the rules below can name a cell without
// first checking that it exists.
void habilita(CDialogoDeclarado& dlg, int id, bool si)
{
    if (QWidget* w = dlg.GetDlgItem(id))
        w->setEnabled(si);
}

/// Two rows, a holder and amounts, the deduction last and computed by `formula` (which answers the
/// stored value where it has none) each time the focus leaves a cell.
DefinicionDialogo dosFilasConDeduccion(int numero, std::string titulo, int tamanoFila,
                                       std::vector<ColumnaFilas> columnas, std::vector<TextoDiseno> encabezados,
                                       std::function<double(const CDialogoDeclarado&, int)> formula)
{
    // The variant is unknown while the definition is built, so the formula gets the dialog and the
    // row and reads Variante each time it runs.
    TablaTitular t;
    t.numero = numero;
    t.titulo = std::move(titulo);
    t.tamanoFila = tamanoFila;
    t.filas = 2;
    // The formula has to be attached before the next line moves the columns away. Callers must
    // pass at least one column, with the deduction last, because back() on an empty vector is
    // undefined and another order would overwrite a typed amount.
    columnas.back().Calculado(std::move(formula));
    t.columnas = std::move(columnas);
    t.encabezados = std::move(encabezados);
    t.pistaSoloTitular = true;
    t.ayuda = true;
    DefinicionDialogo d = DeclaraFilas(t);
    // This setting belongs to the finished definition and not to the table, so it can only be made
    // after DeclaraFilas.
    d.calculaSoloAlSalir = true;
    return d;
}

}  // namespace

// Five holder rows with one typed amount and no formula. The holder set is ignored here, as in the
// other definitions of this group.
DefinicionDialogo DefinicionGastosEstudios(int)
{
    TablaTitular t;
    t.numero = 275;
    t.titulo = "Gastos de estudios universitarios";
    namespace F = FilaTitularImporte;
    t.tamanoFila = F::Tamano;
    t.filas = 5;
    // The id lists run by row, top to bottom, and must be as long as filas: the third row pairs
    // holder cell 1342 with amount cell 1820.
    t.columnas = {ColumnaFilas::Titular(F::Titular, {1303, 1322, 1342, 1382, 1401}),
                  ColumnaFilas::Importe(F::Importe, 10, 0, {1809, 1811, 1820, 1953, 1956})};
    t.encabezados = {{"Titular"}, {"Importe"}};
    t.encabezadoEtiquetas = {"Hijo"};
    t.etiquetasFila = {{"1º"}, {"2º"}, {"3º"}, {"4º"}, {"5º"}};
    t.pistaSoloTitular = true;
    t.ayuda = true;
    return DeclaraFilas(t);
}

// Uses a plain grid in place of holder rows, because the three lines are fixed: common, declarant
// and spouse. No holder is chosen, so each amount has its own field at its own place in the block.
DefinicionDialogo DefinicionCustodiaHijos(int)
{
    DisenoRejilla r;
    r.numero = 1818;
    r.titulo = "GASTOS DE CUSTODIA DE HIJOS DE 3 A 6 AÑOS";
    r.encabezadoEtiquetas = {"\nTitular"};
    r.encabezados = {{"\nImporte"}};
    r.etiquetas = {{"Común"}, {"Declarante"}, {"Cónyuge"}};
    r.ids = {{1386}, {1388}, {1391}};
    r.anchos = {AnchoImporte(10)};
    namespace B = BloqueTerna;
    DefinicionDialogo d;
    d.plantilla = DisenaRejilla(r);
    d.tamano = B::Tamano;
    // The ids repeat those given to the grid above. Both lists must change together, or a field
    // would be tied to a control that the template does not have.
    d.campos = {CampoDeclarado::Importe(1386, B::Comun, 10), CampoDeclarado::Importe(1388, B::Declarante, 10),
                CampoDeclarado::Importe(1391, B::Conyuge, 10)};
    d.ganchos.alIniciar = [](CDialogoDeclarado& dlg) {
        // A dialog that cannot be edited keeps the state it has; going on could enable cells in a
        // read-only view.
        if (!dlg.Editable())
            return;
        // Without a spouse there is nothing to share or to assign to one, so only the declarant's
        // cell 1388 is left as it was.
        const bool conyuge = conConyuge(dlg);
        habilita(dlg, 1386, conyuge);
        habilita(dlg, 1391, conyuge);
    };
    return d;
}

// The deduction depends on how this year's expense compares with the average of the two years
// before. The average earns the lower rate and only the excess earns the higher one.
DefinicionDialogo DefinicionFormacionProfesional(int)
{
    namespace F = FilaFormacionProfesional;
    return dosFilasConDeduccion(
        316, "FORMACIÓN PROFESIONAL", F::Tamano,
        {ColumnaFilas::Titular(F::Titular, {1909, 1910}), ColumnaFilas::Importe(F::GastosAnio, 10, 0, {1911, 1912}),
         ColumnaFilas::Importe(F::MediaGastos, 10, 0, {1913, 1914}),
         ColumnaFilas::Importe(F::Deduccion, 10, 0, {1905, 1907})},
        {{"Titular"}, {"Gastos en el año"}, {"Media gastos 2 años anteriores"}, {"Deducción"}},
        [](const CDialogoDeclarado& dlg, int r) {
            const double e = Celda(dlg, r, F::GastosAnio), m = Celda(dlg, r, F::MediaGastos);
            switch (dlg.Variante) {
                // With an expense of 1000 and an average of 600, variant 1 gives 400 * 0.10 + 600
                // * 0.05 = 70. With 500 against 600 the whole expense takes the low rate: 25. When
                // both are equal the two branches agree, so there is no jump.
                case 1:
                    return R(e > m ? (e - m) * 0.10 + m * 0.05 : e * 0.05);
                // The same split at higher rates: 1000 against 600 gives 400 * 0.30 + 600 * 0.25 =
                // 270.
                case 2:
                    return R(e > m ? (e - m) * 0.30 + m * 0.25 : e * 0.25);
                // Any other variant has no rates here, so answering the stored deduction keeps the
                // figure already in the block.
                default:
                    return Celda(dlg, r, F::Deduccion);
            }
        });
}

// Three holder rows with three typed amounts. There is no computed column, so this one goes
// straight to DeclaraFilas and not through dosFilasConDeduccion.
DefinicionDialogo DefinicionFundaciones(int)
{
    TablaTitular t;
    t.numero = 179;
    t.titulo = "FUNDACIONES Y ASOCIACIONES DE UTILIDAD PÚBLICA";
    namespace F = FilaFundaciones;
    t.tamanoFila = F::Tamano;
    t.filas = 3;
    t.columnas = {ColumnaFilas::Titular(F::Titular, {1303, 1322, 1342}),
                  ColumnaFilas::Importe(F::Donaciones, 10, 0, {1267, 1270, 1273}),
                  ColumnaFilas::Importe(F::ProgramasPrioritarios, 10, 0, {1627, 1631, 1634}),
                  ColumnaFilas::Importe(F::OtrasEntidades, 10, 0, {1609, 1614, 1617})};
    t.encabezados = {{"Titular"}, {"Donaciones en general"}, {"Programas prioritarios"}, {"A otras entidades"}};
    // The shared heading spans columns 1 and 2, counted with the holder as column 0, so the
    // amounts for other entities stay outside it. Adding a column before them means moving this
    // range.
    t.grupos = {{1, 2, "A entidades ley fundaciones"}};
    t.ayuda = true;
    return DeclaraFilas(t);
}

// The record is still one row per holder, with expense, hectares and property tax. The captions
// are padded with dots because the transposed layout sets them as lines beside the cells and not
// as headings above them.
DefinicionDialogo DefinicionSueloRustico(int)
{
    TablaTitular t;
    t.numero = 1800;
    t.titulo = "GASTOS EN ÁREAS DE SUELO RÚSTICO PROTEGIDO";
    namespace F = FilaSueloRustico;
    t.tamanoFila = F::Tamano;
    t.filas = 2;
    t.traspuesta = true;
    t.columnas = {ColumnaFilas::Titular(F::Titular, {1303, 1322}), ColumnaFilas::Importe(F::Gasto, 10, 0, {1337, 1339}),
                  ColumnaFilas::Importe(F::Hectareas, 10, 2, {1343, 1344}),
                  ColumnaFilas::Importe(F::Ibi, 10, 0, {1333, 1335})};
    t.encabezados = {{"Titular"},
                     {"Importe del gasto .................................."},
                     {"Número de hectáreas .........................."},
                     {"Impuesto Bienes Inmuebles .............."}};
    t.pista = 1294;
    t.ayuda = true;
    return DeclaraFilas(t);
}

// Adds the producer's share to the co-producer's share, where the latter is capped by the income
// from the investment. The line breaks give each heading three lines, which keeps their last lines
// level.
DefinicionDialogo DefinicionInversionCinematografica(int)
{
    namespace F = FilaInversionCinematografica;
    DefinicionDialogo d = dosFilasConDeduccion(
        1842, "Inversión en producciones cinematográficas", F::Tamano,
        {ColumnaFilas::Titular(F::Titular, {1303, 1322}),
         ColumnaFilas::Importe(F::InversionProductor, 10, 0, {1204, 1210}),
         ColumnaFilas::Importe(F::InversionCoproductor, 10, 0, {1492, 1493}),
         ColumnaFilas::Importe(F::Renta, 10, 0, {1206, 1212}),
         ColumnaFilas::Importe(F::Deduccion, 10, 0, {1217, 1385})},
        {{"\n\nTitular"},
         {"\nInversión\ndel Productor"},
         {"Inversión\ncoproductor\nfinanciero"},
         {"\nRenta de la\nInversión"},
         {"\n\nDeducción"}},
        [](const CDialogoDeclarado& dlg, int r) {
            const double productor = Celda(dlg, r, F::InversionProductor),
                         coproductor = Celda(dlg, r, F::InversionCoproductor), renta = Celda(dlg, r, F::Renta);
            switch (dlg.Variante) {
                case 1:
                    // With 1000 from the producer, 400 from the co-producer and an income of 200,
                    // the result is 200 + min(20, 10) = 210. With no income the co-producer's part
                    // adds nothing, however large the investment.
                    return R(productor * 0.20 + std::min(coproductor * 0.05, renta * 0.05));
                case 2:
                    // Only the investment rates rise; the cap stays at 5% of the income. The same
                    // amounts give 400 + min(100, 10) = 410.
                    return R(productor * 0.40 + std::min(coproductor * 0.25, renta * 0.05));
                default:
                    return Celda(dlg, r, F::Deduccion);
            }
        });
    return d;
}

DefinicionDialogo DefinicionInversionProtMed(int)
{
    // The position in the list is the variant, counted from 0, so a rate put in the middle would
    // shift those after it. Variant 11 has 0.075, which turns 1000 into 75. Being static, the
    // table outlives this function and the formula can use it without a capture.
    static constexpr std::array<double, 14> kTipos = {0.25, 0.10, 0.05, 0.10, 0.15,  0.15, 0.45,
                                                      0.30, 0.25, 0.30, 0.25, 0.075, 0.05, 0.05};
    namespace F = FilaInversion;
    return dosFilasConDeduccion(
        89, "Inversiones con deducción", F::Tamano,
        {ColumnaFilas::Titular(F::Titular, {1303, 1322}), ColumnaFilas::Importe(F::Inversion, 10, 0, {1204, 1210}),
         ColumnaFilas::Importe(F::Deduccion, 10, 0, {1217, 1385})},
        {{"Titular"}, {"Inversión"}, {"Deducción"}}, [](const CDialogoDeclarado& dlg, int r) {
            // A variant without a rate leaves the stored deduction.
            if (dlg.Variante < 0 || dlg.Variante >= static_cast<int>(kTipos.size()))
                return Celda(dlg, r, F::Deduccion);
            return R(Celda(dlg, r, F::Inversion) * kTipos[static_cast<std::size_t>(dlg.Variante)]);
        });
}

namespace {

// Builds both research dialogs that have intangible expenses and fixed assets; they differ only in
// number and title, so a change to columns, ids or rates here reaches both.
DefinicionDialogo investigacion(int numero, std::string titulo)
{
    namespace F = FilaInvestigacion;
    return dosFilasConDeduccion(
        numero, std::move(titulo), F::Tamano,
        {ColumnaFilas::Titular(F::Titular, {1909, 1910}),
         ColumnaFilas::Importe(F::GastosIntangibles, 10, 0, {1911, 1912}),
         ColumnaFilas::Importe(F::ActivosFijos, 10, 0, {1913, 1914}),
         ColumnaFilas::Importe(F::Deduccion, 10, 0, {1905, 1907})},
        {{"Titular"}, {"Gastos en intangibles"}, {"Activos fijos"}, {"Deducción"}},
        [](const CDialogoDeclarado& dlg, int r) {
            // Rates exist for variant 1 alone: 1000 of intangibles and 200 of fixed assets give
            // 300 + 90 = 390. Other variants leave the stored deduction.
            if (dlg.Variante != 1)
                return Celda(dlg, r, F::Deduccion);
            return R(Celda(dlg, r, F::GastosIntangibles) * 0.30 + Celda(dlg, r, F::ActivosFijos) * 0.45);
        });
}

}  // namespace

DefinicionDialogo DefinicionInvestigacionDesarrollo(int)
{
    return investigacion(1810, "GASTOS EN INVESTIGACION Y DESARROLLO");
}

// Has its own number because the registry and the creator list find a dialog by it, though the
// form is the one of dialog 1810.
DefinicionDialogo DefinicionModalidadID(int) { return investigacion(1744, "MODALIDAD I+D. DEDUCCIONES DE 1999"); }

// Extends the comparison with the average by a part that earns an additional rate. That part is
// added in both branches, whether or not the total passes the average.
DefinicionDialogo DefinicionInvestigacionDesarrolloPlus(int)
{
    namespace F = FilaInvestigacionPlus;
    DefinicionDialogo d = dosFilasConDeduccion(
        302, "GASTOS EN INVESTIGACION Y DESARROLLO", F::Tamano,
        {ColumnaFilas::Titular(F::Titular, {1909, 1910}), ColumnaFilas::Importe(F::GastosTotales, 10, 0, {1911, 1912}),
         ColumnaFilas::Importe(F::MediaGastos, 10, 0, {1913, 1914}),
         ColumnaFilas::Importe(F::ParteAdicional, 10, 0, {1905, 1907}),
         ColumnaFilas::Importe(F::Deduccion, 10, 0, {1915, 1917})},
        {{"Titular"},
         {"Total \nGastos en I + D"},
         {"Media gastos 2 años anteriores"},
         {"Parte de gastos con\ndeducc. adicional 10%", 2182},
         {"Deducción"}},
        [](const CDialogoDeclarado& dlg, int r) {
            const double t = Celda(dlg, r, F::GastosTotales), m = Celda(dlg, r, F::MediaGastos),
                         p = Celda(dlg, r, F::ParteAdicional);
            switch (dlg.Variante) {
                case 1:
                    // With a total of 1000, an average of 600 and an additional part of 100,
                    // variant 1 gives 180 + 200 + 10 = 390. A total of 500 stays under the average
                    // and gives 150 + 10 = 160.
                    return R(t > m ? m * 0.30 + (t - m) * 0.50 + p * 0.10 : t * 0.30 + p * 0.10);
                case 2:
                    // The same amounts give 324 + 360 + 30 = 714 in variant 2, or 270 + 30 = 300
                    // for the total of 500.
                    return R(t > m ? m * 0.54 + (t - m) * 0.90 + p * 0.30 : t * 0.54 + p * 0.30);
                default:
                    return Celda(dlg, r, F::Deduccion);
            }
        });
    d.plantilla.textos = {{"adicional30", "Parte de gastos con\ndeducc. adicional 30%"}};
    // The heading is built with 10%, the additional rate of variant 1. Variant 2 applies 0.30, so
    // its caption is replaced once the dialog exists and its variant can be read. If either rate
    // changes, the captions must follow.
    d.ganchos.alIniciar = [](CDialogoDeclarado& dlg) {
        if (dlg.Variante == 2)
            dlg.SetDlgItemText(2182, dlg.TextoPropio("adicional30"));
    };
    return d;
}

namespace {

// The three lists are indexed by row and also supply the ids of the columns in the definition
// below, so the enabling rule and the form cannot drift apart. Each needs five entries, the bound
// of the loop.
const std::vector<int> kTitulares1832 = {1303, 1322, 1342, 1382, 1401};
const std::vector<int> kInmobiliario1832 = {1318, 1336, 1378, 1361, 1368};
const std::vector<int> kActividades1832 = {1321, 1341, 1381, 1371, 1377};

/// The property-income cells are shown only; a row with such an amount keeps its holder, and a
/// common one takes no business amount. A simplified return types nothing.
void reglaTipoDeclaracion(CDialogoDeclarado& dlg)
{
    // Without a document the dialog follows the rules of type 2.
    const int tipo = dlg.Documento() ? dlg.Documento()->tipo() : 2;
    for (int r = 0; r < 5; ++r) {
        const std::size_t i = static_cast<std::size_t>(r);
        habilita(dlg, kInmobiliario1832[i], false);
        if (tipo == 1) {
            habilita(dlg, kTitulares1832[i], false);
            habilita(dlg, kActividades1832[i], false);
        } else if (tipo == 2 && dlg.FilasEditables == 1 && Celda(dlg, r, FilaPagosArrendamientos::Inmobiliario) != 0) {
            habilita(dlg, kTitulares1832[i], false);
            if (dlg.DameTitularFila(r) == 1)
                habilita(dlg, kActividades1832[i], false);
        }
    }
}

}  // namespace

DefinicionDialogo DefinicionPagosCuentaArrendamientos(int)
{
    TablaTitular t;
    t.numero = 1832;
    t.titulo = "PAGOS A CUENTA ARRENDAM. INMUEBLES URBANOS";
    namespace F = FilaPagosArrendamientos;
    t.tamanoFila = F::Tamano;
    t.filas = 5;
    t.columnas = {ColumnaFilas::Titular(F::Titular, kTitulares1832),
                  ColumnaFilas::Importe(F::Inmobiliario, 10, 0, kInmobiliario1832),
                  ColumnaFilas::Importe(F::Actividades, 10, 0, kActividades1832)};
    t.encabezados = {{"\nTitular"}, {"Sobre rdtos.\nCapital Inmobiliario"}, {"Sobre rdtos.\nActividades Económicas"}};
    t.ayuda = true;
    DefinicionDialogo d = DeclaraFilas(t);
    // The property-income cells are never typed in: a chosen holder sends the focus to the row's
    // business-activity payment, the one amount the user types.
    d.filas.columnaFoco = 2;
    d.ganchos.alIniciar = reglaTipoDeclaracion;
    // The shared HabilitaFilas enables each cell after the holder in a row that has one, property
    // income included, so the rule has to be applied again after a selection.
    d.ganchos.alSeleccionar = [](CDialogoDeclarado& dlg, int) {
        reglaTipoDeclaracion(dlg);
        return 1;
    };
    return d;
}

// Three assets with two amounts each, checked against a limit that is in the block but has no
// field, so the user neither sees nor edits it.
DefinicionDialogo DefinicionImpuestosExtranjero(int)
{
    DisenoRejilla r;
    r.numero = 1840;
    r.titulo = "IMPUESTOS SATISFECHOS EN EL EXTRANJERO";
    r.encabezados = {{"Importe efectivo satisfecho en el extranjero"},
                     {"Valor neto de los bienes gravados en el extranjero"}};
    r.etiquetas = {{"ELEMENTO PATRIMONIAL 1"}, {"ELEMENTO PATRIMONIAL 2"}, {"ELEMENTO PATRIMONIAL 3"}};
    r.ids = {{1809, 1816}, {1811, 1827}, {1820, 1835}};
    r.anchos = {AnchoImporte(12), AnchoImporte(12)};
    r.ayuda = true;
    DefinicionDialogo d;
    d.plantilla = DisenaRejilla(r);
    // The three assets, then the limit the page hands over (copied in only).
    namespace B = BloqueImpuestosExtranjero;
    // The size takes in the limit so the checks can read it. The registry copies 48 bytes in and
    // back for 1840 and 8 more in only.
    d.tamano = B::Limite + TamanoImporte;
    // The ids come from the grid's own table, so each field lands on the control drawn for that
    // asset.
    for (int i = 0; i < B::NumElementos; ++i) {
        const std::vector<int>& ids = r.ids[static_cast<std::size_t>(i)];
        d.campos.push_back(CampoDeclarado::Importe(ids[0], B::elemento(i) + B::ImporteSatisfecho, 12));
        d.campos.push_back(CampoDeclarado::Importe(ids[1], B::elemento(i) + B::ValorNeto, 12));
    }
    const auto neto = [](const CDialogoDeclarado& dlg, int i) { return dlg.Doble(B::elemento(i) + B::ValorNeto); };
    const auto limite = [](const CDialogoDeclarado& dlg) { return dlg.Doble(B::Limite); };
    // Makes the check for one asset. The inner function holds copies of its helpers and the index,
    // because it runs long after this function has returned.
    const auto excede = [=](int i) {
        return [=](const CDialogoDeclarado& dlg) {
            const double n = neto(dlg, i);
            // The zero test matters when the limit is negative: an empty asset would be above
            // -100, yet it must not raise the error.
            return n > limite(dlg) && n != 0;
        };
    };
    Comprobacion c;
    c.clave = "100P001";
    c.icono = ICONO_ERROR;
    // One message at most: each step only when the ones before passed.
    c.foco = 1835;
    c.falla = excede(2);
    // The list takes a copy, so the same object can be refilled for the next check and keeps its
    // key and icon. Assets are tested from the third to the first.
    d.comprobaciones.push_back(c);
    c.foco = 1827;
    c.falla = excede(1);
    d.comprobaciones.push_back(c);
    c.foco = 1816;
    c.falla = excede(0);
    d.comprobaciones.push_back(c);
    // Catches what the single checks let through: three values of 400 under a limit of 1000 pass
    // one by one, but their sum of 1200 fails. The focus is still 1816 from the check before, so
    // the message leads to the first asset.
    c.falla = [=](const CDialogoDeclarado& dlg) {
        const double suma = neto(dlg, 0) + neto(dlg, 1) + neto(dlg, 2);
        return suma > limite(dlg) && suma != 0;
    };
    d.comprobaciones.push_back(c);
    return d;
}
