// The labels of pages 210 to 215 against the fields their boxes bind: for every field, the words the
// page's design draws by its box (on its row, or heading its column) and the place of the
// declaration the box shows, pinned in one table. A label moved to another box, a box bound
// elsewhere or a field added without its line fails. The same for the results of the activity rows
// of pages 205 and 206.
#include <tests/pages/entornopaginas.h>

#include <tools/mkpaginas/disenopagina.h>

#include <calc/bloquedatos100.h>
#include <pages/clasespagina.h>
#include <views/controldescriptor.h>
#include <views/pagecontrollist.h>

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

/// One box: its page, its field number, the place it binds (record and offset, as the block's
/// layout names them, or "documento" for what the document holds outside the block) and its label.
struct Casilla {
    // The page number from 210 to 215, which also picks the design read from
    // "/data/pages/<pagina>.pag". Together with `campo` it is the key of the row: the test puts
    // each pair in a map and reports a pair that comes twice, so a new row needs a number not yet
    // taken on its page.
    int pagina;
    // Counts from 1 in the order of the page's own list, and the same number picks the field in
    // the design. Both are read at position `campo - 1`, so field 1 is entry 0. A field put in the
    // middle of a page shifts those after it, and their rows here have to be renumbered too.
    int campo;
    // Compared as text with what Enlace() returns, so the spelling counts: record name, a space,
    // "+", and the decimal offset from the start of that record, not of the block. "-" stands for
    // a field with no value behind it, or one that lies in no named record. Two boxes may share a
    // place: fields 9 and 19 of page 210 both show "DatosApartadoI +0".
    const char* enlace;
    // Compared as text with what Etiqueta() returns, accents included. "Deducción 1 / Importe" is
    // a row text and a column heading joined; a single text means that just one of the two was
    // found. "-" means that neither was, and the row is still needed, because it pins the field's
    // binding.
    const char* etiqueta;
};

// clang-format off
const Casilla kCasillas[] = {
    // Page 210.
    {210, 1, "DatosFamiliares +506", "NIF"},
    {210, 2, "DatosFamiliares +626", "Apellidos y nombre"},
    {210, 3, "DatosApartadoG2 +15928", "Importe 1"},
    {210, 4, "DatosApartadoG2 +15936", "Importe 2"},
    {210, 5, "DatosApartadoG2 +15944", "Importe 3"},
    {210, 6, "DatosApartadoG2 +15952", "Importe 4"},
    {210, 7, "DatosApartadoG3 +0", "Ganancias patrimoniales de la parte general"},
    {210, 8, "DatosApartadoG3 +40", "Pérdidas patrimoniales de la parte general"},
    {210, 9, "DatosApartadoI +0", "Saldo de las ganancias y pérdidas de la parte general"},
    {210, 10, "DatosApartadoG3 +80", "Saldo negativo de la parte general"},
    {210, 11, "DatosApartadoG3 +120", "Ganancias patrimoniales de la parte especial"},
    {210, 12, "DatosApartadoG3 +160", "Pérdidas patrimoniales de la parte especial"},
    {210, 13, "DatosApartadoJ +0", "Saldo de la parte especial"},
    {210, 14, "DatosApartadoG3 +240", "Saldo negativo de la parte especial"},
    {210, 15, "DatosApartadoH +0", "Mínimo personal"},
    {210, 16, "DatosApartadoH +40", "Mínimo por descendientes"},
    {210, 17, "DatosApartadoH +80", "Mínimo por ascendientes"},
    {210, 18, "DatosApartadoH +120", "Mínimo personal y familiar"},
    {210, 19, "DatosApartadoI +0", "Saldo de ganancias de la parte general"},
    {210, 20, "DatosApartadoI +40", "Pérdidas compensadas (detalle por titulares)"},
    {210, 21, "DatosApartadoI +80", "Saldo de los rendimientos e imputaciones"},
    {210, 22, "DatosApartadoI +152", "Saldos negativos compensados (detalle por titulares)"},
    {210, 23, "DatosApartadoI +224", "Pérdidas compensadas con rendimientos"},
    {210, 24, "DatosApartadoI +264", "Saldo negativo compensado"},
    {210, 25, "DatosApartadoI +304", "Base imponible antes del mínimo"},
    {210, 26, "DatosApartadoI +344", "Mínimo personal y familiar aplicado"},
    {210, 27, "DatosApartadoI +384", "Base imponible general menos mínimo"},
    {210, 28, "DatosApartadoI +424", "Titular"},
    {210, 29, "DatosApartadoI +432", "Exceso de 1998 y 1999 no reducido"},
    {210, 30, "DatosApartadoI +464", "Aportaciones del ejercicio"},
    {210, 31, "DatosApartadoI +472", "-"},
    {210, 32, "DatosApartadoI +480", "-"},
    {210, 33, "DatosApartadoI +512", "-"},
    {210, 34, "DatosApartadoI +520", "Reducción por aportaciones"},
    {210, 35, "DatosApartadoI +560", "Aportaciones no reducidas"},
    {210, 36, "DatosApartadoI +600", "Reducción por aportaciones a favor del cónyuge"},
    {210, 37, "DatosApartadoI +656", "Titular"},
    {210, 38, "DatosApartadoI +657", "NIF"},
    {210, 39, "DatosApartadoI +712", "Aportaciones propias y del promotor"},
    {210, 40, "DatosApartadoI +720", "Aportaciones de parientes"},
    {210, 41, "DatosApartadoI +728", "-"},
    {210, 42, "DatosApartadoI +729", "-"},
    {210, 43, "DatosApartadoI +784", "-"},
    {210, 44, "DatosApartadoI +792", "-"},
    {210, 45, "DatosApartadoI +800", "Reducción por aportaciones con límite propio"},
    {210, 46, "DatosApartadoI +840", "Aportaciones con límite propio no reducidas"},
    {210, 47, "DatosApartadoI +880", "Titular"},
    {210, 48, "DatosApartadoI +901", "NIF del perceptor"},
    {210, 49, "DatosApartadoI +912", "Importe"},
    {210, 50, "DatosApartadoI +920", "-"},
    {210, 51, "DatosApartadoI +941", "-"},
    {210, 52, "DatosApartadoI +952", "-"},
    {210, 53, "DatosApartadoI +960", "Total de otras reducciones"},
    {210, 54, "DatosApartadoI +1000", "Base tras las reducciones"},
    {210, 55, "DatosApartadoI +1040", "Primera reducción (detalle por titulares)"},
    {210, 56, "DatosApartadoI +1112", "Segunda reducción (detalle por titulares)"},
    {210, 57, "DatosApartadoI +1184", "Base liquidable general"},
    {210, 58, "-", "-"},

    // Page 211.
    {211, 1, "DatosFamiliares +506", "NIF"},
    {211, 2, "DatosFamiliares +626", "Apellidos y nombre"},
    {211, 3, "DatosApartadoJ +0", "Saldo de la parte especial"},
    {211, 4, "DatosApartadoJ +40", "Primera reducción de la parte especial (detalle)"},
    {211, 5, "DatosApartadoJ +112", "Segunda reducción de la parte especial (detalle)"},
    {211, 6, "DatosApartadoJ +184", "Base imponible especial"},
    {211, 7, "DatosApartadoJ +224", "Mínimo personal y familiar sobrante"},
    {211, 8, "DatosApartadoJ +264", "Base liquidable especial"},
    {211, 9, "DatosApartadoL +0", "Importes sujetos a tipo (detalle)"},
    {211, 10, "DatosApartadoI +1184", "Base liquidable general"},
    {211, 11, "DatosApartadoL +88", "Importes gravados por separado (detalle)"},
    {211, 12, "DatosApartadoL +160", "Resto de la base liquidable"},
    {211, 13, "DatosApartadoL +200", "Cuota estatal de la base general"},
    {211, 14, "DatosApartadoL +240", "Cuota autonómica de la base general"},
    {211, 15, "DatosApartadoL +280", "Tipo medio de gravamen estatal (%)"},
    {211, 16, "DatosApartadoL +320", "Tipo medio de gravamen autonómico (%)"},
    {211, 17, "DatosApartadoL +360", "Cuota estatal de la base especial"},
    {211, 18, "DatosApartadoL +400", "Cuota autonómica de la base especial"},
    {211, 19, "DatosApartadoL +440", "Cuota íntegra estatal"},
    {211, 20, "DatosApartadoL +480", "Cuota íntegra autonómica"},
    {211, 21, "DatosApartadoL +520", "Cuota íntegra"},
    {211, 22, "DatosApartadoM +0", "Importes con deducción del 15 % (detalle)"},
    {211, 23, "DatosApartadoM +88", "Base de la deducción del 15 %"},
    {211, 24, "DatosApartadoM +128", "Deducción del 15 %"},
    {211, 25, "DatosApartadoM +168", "Importes con deducción del 20, 25 y 10 % (detalle)"},
    {211, 26, "DatosApartadoM +304", "Bases de las deducciones del 20, 25 y 10 %"},
    {211, 27, "DatosApartadoM +344", "Deducciones del 20, 25 y 10 %"},
    {211, 28, "DatosApartadoM +384", "Total de los importes con deducción"},
    {211, 29, "DatosApartadoM +424", "Límite conjunto de las deducciones"},
    {211, 30, "DatosApartadoM +584", "Deducción por adquisición con financiación ajena (detalle)"},
    {211, 31, "DatosApartadoM +864", "Deducción por adquisición sin financiación ajena"},
    {211, 32, "DatosApartadoM +904", "Deducción por construcción o ampliación"},
    {211, 33, "DatosApartadoM +944", "Deducción por cuentas vivienda"},
    {211, 34, "DatosApartadoM +1309", "Entidad"},
    {211, 35, "DatosApartadoM +1329", "Oficina"},
    {211, 36, "DatosApartadoM +1349", "DC"},
    {211, 37, "DatosApartadoM +1359", "Número de cuenta"},
    {211, 38, "DatosApartadoM +1304", "Titular"},
    {211, 39, "DatosApartadoM +1409", "Fecha de apertura"},
    {211, 40, "DatosApartadoM +1454", "Entidad"},
    {211, 41, "DatosApartadoM +1474", "Oficina"},
    {211, 42, "DatosApartadoM +1494", "DC"},
    {211, 43, "DatosApartadoM +1504", "Número de cuenta"},
    {211, 44, "DatosApartadoM +1449", "Titular"},
    {211, 45, "DatosApartadoM +1554", "Fecha de apertura"},
    {211, 46, "DatosApartadoM +1600", "Deducción por obras de adecuación con financiación ajena (detalle)"},
    {211, 47, "DatosApartadoM +1832", "Deducción por obras de adecuación sin financiación ajena (detalle)"},
    {211, 48, "DatosApartadoM +1872", "Total aplicado de las deducciones con límite por miembro"},
    {211, 49, "DatosApartadoM +1912", "Deducción por bienes corporales producidos en Canarias (detalle)"},
    {211, 50, "DatosApartadoM +2008", "Deducción por la reserva para inversiones (detalle)"},
    {211, 51, "-", "-"},

    // Page 212.
    {212, 1, "DatosFamiliares +506", "NIF"},
    {212, 2, "DatosFamiliares +626", "Apellidos y nombre"},
    {212, 3, "DatosApartadoM +2184", "Deducción por rentas de Ceuta y Melilla (detalle)"},
    {212, 4, "DatosApartadoM +2464", "Total de las deducciones de la cuota"},
    {212, 5, "DatosApartadoN +2680", "Deducciones autonómicas (primer grupo)"},
    {212, 6, "DatosApartadoN +2720", "Deducciones autonómicas (segundo grupo)"},
    {212, 7, "DatosLiquidacion +0", "Cuota líquida estatal"},
    {212, 8, "DatosLiquidacion +40", "Cuota líquida autonómica"},
    {212, 9, "DatosLiquidacion +80", "Cuota líquida"},
    {212, 10, "DatosLiquidacion +120", "Incremento estatal: deducciones indebidas (detalle)"},
    {212, 11, "DatosLiquidacion +208", "Incremento estatal: intereses de demora (detalle)"},
    {212, 12, "DatosLiquidacion +1496", "Incremento compartido: deducciones indebidas (detalle)"},
    {212, 13, "DatosLiquidacion +1584", "Incremento compartido: intereses de demora (detalle)"},
    {212, 14, "DatosLiquidacion +2872", "Incremento autonómico: deducciones indebidas (detalle)"},
    {212, 15, "DatosLiquidacion +2960", "Incremento autonómico: intereses de demora (detalle)"},
    {212, 16, "DatosLiquidacion +4248", "Cuota estatal incrementada"},
    {212, 17, "DatosLiquidacion +4288", "Cuota autonómica incrementada"},
    {212, 18, "DatosLiquidacion +4328", "Cuota líquida incrementada"},
    {212, 19, "DatosLiquidacion +4368", "Deducciones pendientes por doble imposición de dividendos (detalle)"},
    {212, 20, "DatosLiquidacion +4504", "Deducciones aplicadas"},
    {212, 21, "DatosLiquidacion +4544", "Deducciones no aplicadas"},
    {212, 22, "DatosLiquidacion +4584", "Deducción por dividendos"},
    {212, 23, "DatosLiquidacion +4624", "Deducción por dividendos aplicada"},
    {212, 24, "DatosLiquidacion +4664", "Deducción por dividendos no aplicada"},
    {212, 25, "DatosLiquidacion +4704", "Total de deducciones aplicadas"},
    {212, 26, "DatosLiquidacion +4744", "Deducción por doble imposición internacional (detalle)"},
    {212, 27, "DatosLiquidacion +5072", "Deducción por transparencia fiscal internacional (detalle)"},
    {212, 28, "DatosLiquidacion +5152", "Deducción por la cesión de derechos de imagen"},
    {212, 29, "DatosLiquidacion +5208", "Deducción por alquiler de la vivienda habitual (detalle)"},
    {212, 30, "DatosLiquidacion +5296", "Compensación por adquisición de vivienda (detalle)"},
    {212, 31, "DatosLiquidacion +5568", "Cuota resultante de la autoliquidación"},
    {212, 32, "DatosLiquidacion +5608", "Retenciones de rendimientos del trabajo"},
    {212, 33, "DatosLiquidacion +5648", "Retenciones del capital mobiliario"},
    {212, 34, "DatosLiquidacion +5688", "Pagos a cuenta por arrendamientos de inmuebles (detalle)"},
    {212, 35, "DatosLiquidacion +5848", "Retenciones e ingresos a cuenta de actividades (detalle)"},
    {212, 36, "DatosLiquidacion +5952", "Pagos fraccionados de actividades (detalle)"},
    {212, 37, "DatosLiquidacion +6056", "Retenciones sobre ganancias patrimoniales"},
    {212, 38, "DatosLiquidacion +6096", "Imputación de retenciones de sociedades transparentes"},
    {212, 39, "DatosLiquidacion +6136", "Imputación de otras retenciones de sociedades"},
    {212, 40, "DatosLiquidacion +6176", "Ingresos a cuenta por la cesión de derechos de imagen"},
    {212, 41, "DatosLiquidacion +6232", "Otros pagos a cuenta (detalle)"},
    {212, 42, "DatosLiquidacion +6304", "Total de retenciones y pagos a cuenta"},
    {212, 43, "DatosLiquidacion +6344", "Cuota diferencial"},
    {212, 44, "DatosLiquidacion +6384", "Primer importe del resultado (persona con marca)"},
    {212, 45, "DatosLiquidacion +6496", "Segundo importe del resultado (persona con marca)"},
    {212, 46, "DatosLiquidacion +6608", "Resultado de la declaración"},
    {212, 47, "DatosFamiliares +105", "Referencia"},
    {212, 48, "documento", "-"},

    // Page 213.
    {213, 1, "DatosFamiliares +506", "NIF"},
    {213, 2, "DatosFamiliares +626", "Apellidos y nombre"},
    {213, 3, "DatosApartadoN +0", "Mayores de 65 años"},
    {213, 4, "DatosApartadoN +40", "Discapacitados (detalle)"},
    {213, 5, "DatosApartadoN +128", "Jóvenes (detalle)"},
    {213, 6, "DatosApartadoN +216", "Importes con deducción del 15 % (detalle)"},
    {213, 7, "DatosApartadoN +280", "Gastos de fincas (detalle)"},
    {213, 8, "DatosApartadoN +384", "Total de la comunidad"},
    {213, 9, "DatosApartadoN +424", "Familia numerosa (detalle)"},
    {213, 10, "DatosApartadoN +488", "Nacimientos (detalle)"},
    {213, 11, "DatosApartadoN +648", "Total de los apartados anteriores"},
    {213, 12, "DatosApartadoN +688", "Deducción del 15 % (detalle)"},
    {213, 13, "DatosApartadoN +776", "Otra deducción del 15 % (detalle)"},
    {213, 14, "DatosApartadoN +864", "Total de las deducciones del 15 %"},
    {213, 15, "DatosApartadoN +904", "Nacimientos (detalle)"},
    {213, 16, "DatosApartadoN +968", "Nacimientos (detalle)"},
    {213, 17, "DatosApartadoN +1136", "Familia numerosa (detalle)"},
    {213, 18, "DatosApartadoN +1184", "Total de la comunidad"},
    {213, 19, "DatosApartadoN +1224", "Nacimientos (detalle)"},
    {213, 20, "DatosApartadoN +1288", "Acogimiento de mayores de 65 años (detalle)"},
    {213, 21, "DatosApartadoN +1352", "Total de los apartados anteriores"},
    {213, 22, "DatosApartadoN +1392", "Deducción del 10 % (detalle)"},
    {213, 23, "DatosApartadoN +1480", "Deducción del 2 % o del 3 % (detalle)"},
    {213, 24, "DatosApartadoN +1568", "Deducción del 10 % (detalle)"},
    {213, 25, "DatosApartadoN +1656", "Total de los apartados anteriores"},
    {213, 26, "DatosApartadoN +1696", "Deducción del 20 % (detalle)"},
    {213, 27, "DatosApartadoN +1784", "Jóvenes (detalle)"},
    {213, 28, "DatosApartadoN +1872", "Deducción del 7 % (detalle)"},
    {213, 29, "DatosApartadoN +1960", "Total de la comunidad"},
    {213, 30, "DatosApartadoN +2000", "Nacimientos (detalle)"},
    {213, 31, "DatosApartadoN +2064", "Mayores de 65 años con minusvalía (detalle)"},
    {213, 32, "DatosApartadoN +2112", "Jóvenes (detalle)"},
    {213, 33, "DatosApartadoN +2200", "Ayudas públicas a la vivienda (detalle)"},
    {213, 34, "DatosApartadoN +2248", "Deducción del 20 % (detalle)"},
    {213, 35, "DatosApartadoN +2336", "Deducción del 10 % (detalle)"},
    {213, 36, "DatosApartadoN +2424", "Deducción del 5 % (detalle)"},
    {213, 37, "DatosApartadoN +2512", "Deducción por familia"},
    {213, 38, "DatosApartadoN +2552", "Total de los apartados anteriores"},
    {213, 39, "DatosApartadoN +2592", "Deducción del 5 % con límite sobre la base (detalle)"},
    {213, 40, "DatosFamiliares +105", "Referencia"},
    {213, 41, "documento", "-"},

    // Page 214.
    {214, 1, "DatosFamiliares +506", "NIF"},
    {214, 2, "DatosFamiliares +626", "Apellidos y nombre"},
    {214, 3, "DatosApartadoM4 +0", "Deducción 1 / Importe"},
    {214, 4, "DatosApartadoM4 +4032", "Deducción 1 / Aplicado"},
    {214, 5, "DatosApartadoM4 +104", "Deducción 2"},
    {214, 6, "DatosApartadoM4 +4072", "Deducción 2"},
    {214, 7, "DatosApartadoM4 +5656", "Deducción 2 / Pendiente"},
    {214, 8, "DatosApartadoM4 +176", "Deducción 3"},
    {214, 9, "DatosApartadoM4 +4112", "Deducción 3"},
    {214, 10, "DatosApartadoM4 +5696", "Deducción 3"},
    {214, 11, "DatosApartadoM4 +248", "Deducción 4"},
    {214, 12, "DatosApartadoM4 +4152", "Deducción 4"},
    {214, 13, "DatosApartadoM4 +5736", "Deducción 4"},
    {214, 14, "DatosApartadoM4 +352", "Deducción 5"},
    {214, 15, "DatosApartadoM4 +4192", "Deducción 5"},
    {214, 16, "DatosApartadoM4 +5776", "Deducción 5"},
    {214, 17, "DatosApartadoM4 +424", "Deducción 6"},
    {214, 18, "DatosApartadoM4 +4232", "Deducción 6"},
    {214, 19, "DatosApartadoM4 +5816", "Deducción 6"},
    {214, 20, "DatosApartadoM4 +496", "Deducción 7"},
    {214, 21, "DatosApartadoM4 +4272", "Deducción 7"},
    {214, 22, "DatosApartadoM4 +5856", "Deducción 7"},
    {214, 23, "DatosApartadoM4 +616", "Deducción 8"},
    {214, 24, "DatosApartadoM4 +4312", "Deducción 8"},
    {214, 25, "DatosApartadoM4 +5896", "Deducción 8"},
    {214, 26, "DatosApartadoM4 +720", "Deducción 9"},
    {214, 27, "DatosApartadoM4 +4352", "Deducción 9"},
    {214, 28, "DatosApartadoM4 +5936", "Deducción 9"},
    {214, 29, "DatosApartadoM4 +808", "Deducción 10"},
    {214, 30, "DatosApartadoM4 +4392", "Deducción 10"},
    {214, 31, "DatosApartadoM4 +5976", "Deducción 10"},
    {214, 32, "DatosApartadoM4 +896", "Deducción 11"},
    {214, 33, "DatosApartadoM4 +4432", "Deducción 11"},
    {214, 34, "DatosApartadoM4 +6016", "Deducción 11"},
    {214, 35, "DatosApartadoM4 +1016", "Deducción 12"},
    {214, 36, "DatosApartadoM4 +4472", "Deducción 12"},
    {214, 37, "DatosApartadoM4 +6056", "Deducción 12"},
    {214, 38, "DatosApartadoM4 +1104", "Deducción 13"},
    {214, 39, "DatosApartadoM4 +4512", "Deducción 13"},
    {214, 40, "DatosApartadoM4 +6096", "Deducción 13"},
    {214, 41, "DatosApartadoM4 +1192", "Deducción 14"},
    {214, 42, "DatosApartadoM4 +4552", "Deducción 14"},
    {214, 43, "DatosApartadoM4 +6136", "Deducción 14"},
    {214, 44, "DatosApartadoM4 +1296", "Deducción 15"},
    {214, 45, "DatosApartadoM4 +4592", "Deducción 15"},
    {214, 46, "DatosApartadoM4 +6176", "Deducción 15"},
    {214, 47, "DatosApartadoM4 +1368", "Deducción 16"},
    {214, 48, "DatosApartadoM4 +4632", "Deducción 16"},
    {214, 49, "DatosApartadoM4 +6216", "Deducción 16"},
    {214, 50, "DatosApartadoM4 +1456", "Deducción 17"},
    {214, 51, "DatosApartadoM4 +4672", "Deducción 17"},
    {214, 52, "DatosApartadoM4 +6256", "Deducción 17"},
    {214, 53, "DatosApartadoM4 +1544", "Deducción 18"},
    {214, 54, "DatosApartadoM4 +4712", "Deducción 18"},
    {214, 55, "DatosApartadoM4 +1648", "Deducción 19"},
    {214, 56, "DatosApartadoM4 +4752", "Deducción 19"},
    {214, 57, "DatosApartadoM4 +6296", "Deducción 19"},
    {214, 58, "DatosApartadoM4 +1768", "Deducción 20"},
    {214, 59, "DatosApartadoM4 +4792", "Deducción 20"},
    {214, 60, "DatosApartadoM4 +6336", "Deducción 20"},
    {214, 61, "DatosApartadoM4 +1888", "Deducción 21"},
    {214, 62, "DatosApartadoM4 +4832", "Deducción 21"},
    {214, 63, "DatosApartadoM4 +6376", "Deducción 21"},
    {214, 64, "DatosApartadoM4 +2008", "Deducción 22"},
    {214, 65, "DatosApartadoM4 +4872", "Deducción 22"},
    {214, 66, "DatosApartadoM4 +6416", "Deducción 22"},
    {214, 67, "DatosApartadoM4 +2112", "Deducción 23"},
    {214, 68, "DatosApartadoM4 +4912", "Deducción 23"},
    {214, 69, "DatosApartadoM4 +6456", "Deducción 23"},
    {214, 70, "DatosApartadoM4 +2200", "Deducción 24"},
    {214, 71, "DatosApartadoM4 +4952", "Deducción 24"},
    {214, 72, "DatosApartadoM4 +6496", "Deducción 24"},
    {214, 73, "DatosApartadoM4 +2288", "Deducción 25"},
    {214, 74, "DatosApartadoM4 +4992", "Deducción 25"},
    {214, 75, "DatosApartadoM4 +6536", "Deducción 25"},
    {214, 76, "DatosApartadoM4 +2408", "Deducción 26"},
    {214, 77, "DatosApartadoM4 +5032", "Deducción 26"},
    {214, 78, "DatosApartadoM4 +6576", "Deducción 26"},
    {214, 79, "DatosApartadoM4 +2496", "Deducción 27"},
    {214, 80, "DatosApartadoM4 +5072", "Deducción 27"},
    {214, 81, "DatosApartadoM4 +6616", "Deducción 27"},
    {214, 82, "DatosApartadoM4 +2584", "Deducción 28"},
    {214, 83, "DatosApartadoM4 +5112", "Deducción 28"},
    {214, 84, "DatosApartadoM4 +6656", "Deducción 28"},
    {214, 85, "DatosApartadoM4 +2688", "Deducción 29"},
    {214, 86, "DatosApartadoM4 +5152", "Deducción 29"},
    {214, 87, "DatosApartadoM4 +6696", "Deducción 29"},
    {214, 88, "DatosApartadoM4 +2776", "Deducción 30"},
    {214, 89, "DatosApartadoM4 +5192", "Deducción 30"},
    {214, 90, "DatosApartadoM4 +2848", "Deducción 31"},
    {214, 91, "DatosApartadoM4 +5232", "Deducción 31"},
    {214, 92, "DatosApartadoM4 +6736", "Deducción 31"},
    {214, 93, "DatosApartadoM4 +2968", "Deducción 32"},
    {214, 94, "DatosApartadoM4 +5272", "Deducción 32"},
    {214, 95, "DatosApartadoM4 +6776", "Deducción 32"},
    {214, 96, "DatosApartadoM4 +3072", "Deducción 33"},
    {214, 97, "DatosApartadoM4 +5312", "Deducción 33"},
    {214, 98, "DatosApartadoM4 +3144", "Deducción 34"},
    {214, 99, "DatosApartadoM4 +5352", "Deducción 34"},
    {214, 100, "DatosApartadoM4 +6816", "Deducción 34"},
    {214, 101, "DatosApartadoM4 +3264", "Deducción 35"},
    {214, 102, "DatosApartadoM4 +5392", "Deducción 35"},
    {214, 103, "DatosApartadoM4 +6856", "Deducción 35"},
    {214, 104, "DatosApartadoM4 +3352", "Deducción 36"},
    {214, 105, "DatosApartadoM4 +5432", "Deducción 36"},
    {214, 106, "DatosApartadoM4 +6896", "Deducción 36"},
    {214, 107, "DatosApartadoM4 +3440", "Deducción 37"},
    {214, 108, "DatosApartadoM4 +5472", "Deducción 37"},
    {214, 109, "DatosApartadoM4 +6936", "Deducción 37"},
    {214, 110, "DatosApartadoM4 +3528", "Deducción 38"},
    {214, 111, "DatosApartadoM +1872", "Total aplicado de las deducciones con límite por miembro"},
    {214, 112, "DatosApartadoM4 +3600", "Dotación del ejercicio 1997 / Dotación"},
    {214, 113, "DatosApartadoM4 +5512", "Dotación del ejercicio 1997 / Materializado"},
    {214, 114, "DatosApartadoM4 +5552", "Dotación del ejercicio 1997 / Clave"},
    {214, 115, "DatosApartadoM4 +3704", "Dotaciones de 1998 y 1999, primera línea"},
    {214, 116, "DatosApartadoM4 +5560", "Dotaciones de 1998 y 1999, primera línea"},
    {214, 117, "DatosApartadoM4 +5600", "Dotaciones de 1998 y 1999, primera línea"},
    {214, 118, "DatosApartadoM4 +7016", "Dotaciones de 1998 y 1999, primera línea / Pendiente"},
    {214, 119, "DatosApartadoM4 +3824", "Dotaciones de 1998 y 1999, segunda línea"},
    {214, 120, "DatosApartadoM4 +5608", "Dotaciones de 1998 y 1999, segunda línea"},
    {214, 121, "DatosApartadoM4 +5648", "Dotaciones de 1998 y 1999, segunda línea"},
    {214, 122, "DatosApartadoM4 +7056", "Dotaciones de 1998 y 1999, segunda línea"},
    {214, 123, "DatosApartadoM4 +3944", "Dotación del ejercicio 2000 (detalle)"},
    {214, 124, "-", "-"},
    {214, 125, "documento", "-"},

    // Page 215.
    {215, 1, "DatosFamiliares +447", "Delegación"},
    {215, 2, "DatosFamiliares +468", "Administración"},
    {215, 3, "DatosFamiliares +445", "Código"},
    {215, 4, "DatosFamiliares +465", "Código"},
    {215, 5, "DatosFamiliares +5", "Número de justificante"},
    {215, 6, "DatosFamiliares +506", "NIF"},
    {215, 7, "DatosFamiliares +626", "Apellidos y nombre"},
    {215, 8, "DatosFamiliares +776", "Tipo de vía"},
    {215, 9, "DatosFamiliares +791", "Nombre de la vía pública"},
    {215, 10, "DatosFamiliares +921", "Número"},
    {215, 11, "DatosFamiliares +941", "Esc."},
    {215, 12, "DatosFamiliares +951", "Piso"},
    {215, 13, "DatosFamiliares +961", "Puerta"},
    {215, 14, "DatosFamiliares +1200", "Teléfono"},
    {215, 15, "DatosFamiliares +971", "Municipio"},
    {215, 16, "DatosFamiliares +1046", "Provincia"},
    {215, 17, "DatosFamiliares +1111", "Código postal"},
    {215, 18, "DatosFamiliares +1255", "NIF del cónyuge"},
    {215, 19, "documento", "Apellidos y nombre del cónyuge"},
    {215, 20, "DatosLiquidacion +6344", "Cuota diferencial"},
    {215, 21, "DatosLiquidacion +6608", "Resultado de la declaración (personas con marca)"},
    {215, 22, "DatosLiquidacion +6648", "Ingreso en un solo pago"},
    {215, 23, "DatosLiquidacion +6653", "Ingreso fraccionado en dos plazos (60 % y 40 %)"},
    {215, 24, "DatosLiquidacion +6768", "Importe del primer plazo o del pago único"},
    {215, 25, "DatosLiquidacion +6658", "Primer pago sin domiciliación"},
    {215, 26, "DatosLiquidacion +6663", "Primer pago con cargo en la cuenta"},
    {215, 27, "DatosLiquidacion +6668", "Cuenta del primer pago / Entidad"},
    {215, 28, "DatosLiquidacion +6688", "Cuenta del primer pago / Oficina"},
    {215, 29, "DatosLiquidacion +6708", "Cuenta del primer pago / DC"},
    {215, 30, "DatosLiquidacion +6718", "Cuenta del primer pago / Número de cuenta"},
    {215, 31, "DatosLiquidacion +6808", "Segundo plazo sin domiciliación"},
    {215, 32, "DatosLiquidacion +6813", "Segundo plazo con cargo en la cuenta"},
    {215, 33, "DatosLiquidacion +6920", "Importe del segundo plazo"},
    {215, 34, "DatosLiquidacion +6818", "Cuenta del segundo plazo / Entidad"},
    {215, 35, "DatosLiquidacion +6838", "Cuenta del segundo plazo / Oficina"},
    {215, 36, "DatosLiquidacion +6858", "Cuenta del segundo plazo / DC"},
    {215, 37, "DatosLiquidacion +6868", "Cuenta del segundo plazo / Número de cuenta"},
    {215, 38, "DatosLiquidacion +6960", "Devolución sin cuenta"},
    {215, 39, "DatosLiquidacion +6965", "Devolución por transferencia a la cuenta"},
    {215, 40, "DatosLiquidacion +7072", "Importe a devolver"},
    {215, 41, "DatosLiquidacion +6970", "Cuenta de la devolución / Entidad"},
    {215, 42, "DatosLiquidacion +6990", "Cuenta de la devolución / Oficina"},
    {215, 43, "DatosLiquidacion +7010", "Cuenta de la devolución / DC"},
    {215, 44, "DatosLiquidacion +7020", "Cuenta de la devolución / Número de cuenta"},
    {215, 45, "DatosFamiliares +3776", "Lugar"},
    {215, 46, "DatosFamiliares +3796", "Día"},
    {215, 47, "DatosFamiliares +3798", "Mes"},
    {215, 48, "DatosFamiliares +3808", "Año"},
    {215, 49, "DatosFamiliares +105", "Referencia"},
    {215, 50, "documento", "-"},
};
// clang-format on

bool TieneLetras(const std::string& t)
{
    // The text is decoded from UTF-8 before it is looked at, so an accented letter such as the "Í"
    // of "Índice" is one character that counts as a letter. Going through the bytes of the
    // std::string would show its two halves instead, and neither is a letter by itself.
    for (const QChar c : QString::fromStdString(t))
        if (c.isLetter())
            return true;
    // Reached by an empty text too, and by one made of digits, signs or spaces: "60 %" gives
    // false. Etiqueta() drops such texts, so a number or a rule of dots drawn close to a box
    // cannot win over the words that lie a little farther away.
    return false;
}

/// The Castellano words the design draws by field `c`: the text on its row (to its left; for a mark,
/// to its right, and then no column) and the heading of its column (the nearest text above it with
/// no other box in between), joined by " / "; "-" when it has none.
std::string Etiqueta(const diseno::Pagina& p, const diseno::Campo& c)
{
    // A drawn text reduced to what the search needs: its words and the point where the design
    // places it. The width of the text is not known here, so the comparisons below are made with
    // that point alone, and a long label may well run up to the box or past its edge.
    struct Texto {
        // The first two numbers of the drawing order, in the same units as the x1, y1, x2 and y2
        // of the fields. The vertical one grows downwards: a smaller `y` lies higher on the page,
        // which is how the search for a heading above the box reads it.
        double x, y;
        std::string texto;
    };
    // Filled completely before the searches start. `fila` and `columna` point at elements of this
    // vector, so adding a text after them could move the storage and leave both pointers dangling.
    std::vector<Texto> textos;
    // Keeps the texts marked 'e' or '*' and leaves out those whose `destino` is 'i', so the same
    // label in another language cannot be taken for a neighbour. The coordinates are read with
    // at(), which throws std::out_of_range if a text order carries fewer than two numbers, so a
    // malformed design stops the test instead of giving a false position.
    for (const diseno::Dibujo& d : p.dibujo)
        if (d.orden == "texto" && (d.idioma == 'e' || d.idioma == '*') && d.destino != 'i' && TieneLetras(d.texto))
            textos.push_back({double(d.numeros.at(0)), double(d.numeros.at(1)), d.texto});

    // A field counts as a mark by its width alone: 30 units or less. One from x 100 to 130 is a
    // mark and takes the words at its right; one from 100 to 131 is a box and takes those at its
    // left. Changing a field's width across this limit therefore changes the label expected in the
    // table, even if no text moves.
    const bool marca = c.x2 - c.x1 <= 30;
    // Stays null until a text on the row qualifies, and then holds the closest found so far. The
    // null case matters in the comparison below, where the first candidate is accepted without
    // anything to measure it against.
    const Texto* fila = nullptr;
    for (const Texto& t : textos) {
        // The row reaches from 4 units above the top of the field to its bottom, both ends
        // included. For a field from y 100 to 112, texts at 96 and at 112 are on the row, while 95
        // and 113 are not. The margin above lets in a text placed slightly higher than its box.
        if (t.y < c.y1 - 4 || t.y > c.y2)
            continue;
        // The conditional binds more loosely than `&&`, so each branch is a whole test: side
        // first, then nearness. A mark takes the smallest `x` from its right edge on; a box takes
        // the largest `x` left of its left edge. With a box starting at 300 and texts at 40 and
        // 200, the one at 200 wins. Boxes in between do not matter here, so several boxes of one
        // row share a label, as fields 5, 6 and 7 of page 214 share "Deducción 2". On a tie the
        // text drawn first stays.
        if (marca ? t.x >= c.x2 && (!fila || t.x < fila->x) : t.x < c.x1 && (!fila || t.x > fila->x))
            fila = &t;
    }
    // Searched apart from the row text, since a box may have both, one of them or neither. It
    // stays null for a mark, because the first condition of the loop skips each text in that case.
    const Texto* columna = nullptr;
    for (const Texto& t : textos) {
        // A heading must start above the box, at most 60 units up, and between 10 units left of
        // the box and its right edge. For a box whose top is at 200, a text at 140 is still in
        // reach and one at 139 is not. A text higher than the heading already held is skipped, so
        // the lowest one wins; at equal height the later one drawn replaces the earlier.
        if (marca || t.y >= c.y1 || c.y1 - t.y > 60 || t.x < c.x1 - 10 || t.x > c.x2 || (columna && t.y < columna->y))
            continue;
        // Tells whether another box lies between the text and this one. Without it a heading would
        // be given to the lower boxes of a column as well, as far as the 60 units reach, and their
        // labels would change with the spacing of the rows.
        bool tapado = false;
        // A box is in the way if it overlaps this one horizontally, starts below the text and ends
        // no lower than this one's top. With a text at 100 and this box starting at 130, another
        // from 110 to 122 in the same column hides the text. The field itself is told apart by
        // address, so `c` has to be an element of `p.campos` and not a copy. Where the text stands
        // sideways plays no part, so a box that hides one text also hides those above it.
        for (const diseno::Campo& otro : p.campos)
            tapado = tapado || (&otro != &c && otro.x1 < c.x2 && otro.x2 > c.x1 && otro.y1 > t.y && otro.y2 <= c.y1);
        if (!tapado)
            columna = &t;
    }
    // The row text always comes before the heading, so the table can be read as "row / column". A
    // table row such as "Cuenta del primer pago / Entidad" depends on this order and on the exact
    // separator.
    if (fila && columna)
        return fila->texto + " / " + columna->texto;
    // One text at most is left here: the row's if there is one, otherwise the heading's. The "-"
    // for neither is a value like any other to the tests, so a box that gains a label fails
    // against a table row that says "-".
    return fila ? fila->texto : columna ? columna->texto : "-";
}

/// Where field `n` of the page's list shows its value from: "DatosApartadoI +432". A cell of a row
/// list shows the list's copy of a section row: it is found by its bytes, the block being filled
/// with bytes at random; "documento" is what the document holds outside the block.
std::string Enlace(EntornoPaginas& e, const PageControlList& lista, int n)
{
    // `n` counts from 1 like the field numbers of the table, and the list from 0. `valor` is the
    // address from which the control takes its value, and it is that address, not what it holds,
    // that tells where the field is bound.
    const auto* valor = static_cast<const unsigned char*>(lista.GetAt(n - 1)->valor);
    const unsigned char* bloque = e.bloque();
    const unsigned char* fin = bloque + BloqueDatos100::kTamanio;
    // Has to come before the comparisons and the search, which would otherwise take a null address
    // for one outside the block and read eight bytes from it.
    if (!valor)
        return "-";
    // An address inside the block is already the answer and goes straight to the offset. The rest
    // is for values kept elsewhere, either copies of block bytes or data of the document itself,
    // which are told apart by their content.
    if (valor < bloque || valor >= fin) {
        // Looks in the block for the first run equal to the eight bytes at `valor`, the size of a
        // double on the usual platforms. A value outside the block must thus have at least eight
        // readable bytes from its address on, even if the field itself is shorter. std::search
        // returns `fin` when there is no such run.
        const unsigned char* copia = std::search(bloque, fin, valor, valor + 8);
        // A place is accepted when it is the one match in the block. The second search starts one
        // byte after the first match, so overlapping runs are found too. With none, or with two or
        // more, the origin cannot be told and the field is reported as "documento". This is why
        // the block is filled at random: in a block of zeros nearly each position would match a
        // zero value.
        if (copia == fin || std::search(copia + 1, fin, valor, valor + 8) != fin)
            return "documento";
        // From here on the copy is treated as if the control were bound to the original bytes, so
        // a cell of a row list and a directly bound box are named in the same way.
        valor = copia;
    }
    const std::size_t offset = static_cast<std::size_t>(valor - bloque);
    // The ranges are half open: an offset equal to the end of a record belongs to the one after
    // it. For a record that starts at 1000, a value at block offset 1432 gives "+432". The first
    // record that contains the offset decides.
    for (const RegistroNombrado& r : Registros100)
        if (offset >= r.posicion.offset && offset < r.posicion.fin())
            return std::string(r.nombre) + " +" + std::to_string(offset - r.posicion.offset);
    // Reached when the bytes are in the block but in none of the records of the table of names. It
    // gives the same "-" as a null value, so the two cases cannot be told apart in a failure
    // message.
    return "-";
}

/// The page's list bound over the declaration's block filled at random (so that each box's value
/// is found by its bytes), every row of a row list held by the declarant.
std::unique_ptr<PageControlList> listaAlAzar(EntornoPaginas& e, int pagina)
{
    // The seed is fixed, and the C++ standard fixes the sequence of mt19937, so each run fills the
    // block with the same bytes. A failure can be repeated, and a chance repetition of eight bytes
    // could not come and go between runs.
    std::mt19937 azar(2000);
    // Covers the whole block, one generator value per byte, of which the conversion keeps the low
    // eight bits. A part left out would keep repeated contents, and copies of values from it could
    // no longer be traced by Enlace().
    for (std::size_t i = 0; i < BloqueDatos100::kTamanio; ++i)
        e.bloque()[i] = static_cast<unsigned char>(azar());
    // Must follow the random fill, which would overwrite it. Left at random, a row's code would be
    // 2 about once in 256 times, and which rows belong to the declarant would depend on the seed.
    // The rest of the row stays random, so the results of two rows still differ and can be told
    // apart.
    for (int r = 0; r < DatosApartadoE4::NumFilas; ++r)
        e.bloque()[DatosApartadoE4::Posicion.offset + DatosApartadoE4::fila(r) + DatosApartadoE4::Codigo] = 2;
    // The same for the rows of the other activity record, whose number and layout are its own.
    // Both records are prepared for any page asked for, so the function needs no case per page.
    for (int r = 0; r < DatosApartadoE5::NumFilas; ++r)
        e.bloque()[DatosApartadoE5::Posicion.offset + DatosApartadoE5::fila(r) + DatosApartadoE5::Codigo] = 2;
    e.documento.PonVistaPersona(1);
    auto lista = CreaListaPagina(pagina);
    // The list gets the plain address of the environment's document, not a share in it. The caller
    // must keep `e` alive as long as the list; both tests declare `e` first, so the list is
    // destroyed before it.
    lista->m_pDocumento = &e.documento;
    // Any result but 1 is taken as a failure to load, and the null pointer returned then stops the
    // calling test at its ASSERT_TRUE, before a half-built list is compared with the design.
    if (lista->LoadControls(pagina, 1.0, &e.contexto.baseDatosLocal()) != 1)
        return nullptr;
    // Comes after the block has its final contents and the controls are loaded. The cells of a row
    // list are traced by comparing their copy with the block, so writing to the block after this
    // point, without refreshing the rows, would make Enlace() answer "documento" for them.
    lista->ResetRows();
    return lista;
}

}  // namespace

// Works in both directions: each field of the six designs is looked up in the table, and the count
// at the end shows table rows that no field asked for. Wrong bindings and labels are reported
// without stopping, so one run lists them together; a page that does not load ends the test.
TEST(EtiquetasPaginas, EveryBoxOfPages210To215ShowsWhatItsLabelSays)
{
    // Points at the rows of the constant table, which outlives the test, instead of copying them.
    // Keyed by page and field, it makes the order of the rows in the table irrelevant.
    std::map<std::pair<int, int>, const Casilla*> tabla;
    // emplace() does not replace an existing key, so for a repeated pair the first row stays and
    // `second` is false. Being an EXPECT, it goes on and reports further repetitions in the same
    // run.
    for (const Casilla& c : kCasillas)
        EXPECT_TRUE(tabla.emplace(std::make_pair(c.pagina, c.campo), &c).second)
            << c.pagina << " field " << c.campo << " twice in the table";

    // Counts fields that have a row in the table. As the keys are unique and each field is visited
    // once, the count can reach the size of the map only if each row was found.
    std::size_t vistas = 0;
    for (int pagina = 210; pagina <= 215; ++pagina) {
        const diseno::Pagina p = diseno::lee(NV_SOURCE_DIR "/data/pages/" + std::to_string(pagina) + ".pag");
        // A new environment for each page, so nothing that loading one page leaves in the document
        // or the block can reach the next. Declared before the list, which refers to it.
        EntornoPaginas e;
        auto lista = listaAlAzar(e, pagina);
        ASSERT_TRUE(lista) << pagina;
        // The loop below uses one number for the list and for the design, so both must have the
        // same length. It is an ASSERT because with different lengths the index could run past the
        // end of the list.
        ASSERT_EQ(lista->GetSize(), static_cast<int>(p.campos.size())) << pagina;

        for (int n = 1; n <= static_cast<int>(p.campos.size()); ++n) {
            const std::string enlace = Enlace(e, *lista, n);
            const std::string etiqueta = Etiqueta(p, p.campos[static_cast<std::size_t>(n - 1)]);
            // Written in the form of a table row, quotes and final comma included, so that the row
            // for a new field can be copied from the failure message. What it says is what the
            // page does now; the words still have to be compared with the meaning of the place
            // before they are pinned.
            const std::string linea = "{" + std::to_string(pagina) + ", " + std::to_string(n) + ", \"" + enlace +
                                      "\", \"" + etiqueta + "\"},";
            const auto t = tabla.find({pagina, n});
            if (t == tabla.end()) {
                // An unknown field is a failure by itself, and the loop goes on so that a page
                // with several new fields reports them at once. It is not counted in `vistas`, as
                // it matches no row.
                ADD_FAILURE() << "a box the table does not know: " << linea;
                continue;
            }
            // Counted before the comparisons, because a row whose binding or label is wrong does
            // have its field. It fails below with its own message and must not also appear as a
            // row without a box.
            ++vistas;
            EXPECT_EQ(enlace, t->second->enlace) << pagina << " field " << n << " (" << etiqueta << ") binds elsewhere";
            EXPECT_EQ(etiqueta, t->second->etiqueta)
                << pagina << " field " << n << " (" << enlace << ") is labelled otherwise";
        }
    }
    // Catches rows left behind when a page loses a field. If page 215 still has its 50 fields and
    // the table gained a row for field 51, the map would be one larger than the count. A row for a
    // page outside 210 to 215 shows up here as well.
    EXPECT_EQ(vistas, tabla.size()) << "the table names boxes the pages do not have";
}

// The results of each activity row of pages 205 (modules) and 206 (farming): the boxes of the first
// row and those of the second, each labelled by what the calculation stores in it.
TEST(EtiquetasPaginas, TheResultsOfEachActivityRowOfPages205And206ShowWhatTheirLabelsSay)
{
    // A result as it appears in the first row of its page. The place and the field number in the
    // second row are derived from it, so each result is written once and checked twice.
    struct Resultado {
        int pagina;
        int campo;
        // Offset inside one activity row, not inside the record: the start of the row is added
        // when the expected binding is built. The constants come from the layout that the
        // calculation uses, so the test follows a change of layout and still notices a box bound
        // to another result.
        std::size_t byte;
        const char* etiqueta;
    };
    namespace E4 = DatosApartadoE4;
    namespace E5 = DatosApartadoE5;
    // The accents are written as UTF-8 bytes. A hexadecimal escape goes on for as long as
    // hexadecimal digits follow, so a plain "d" or "a" after one would be read as part of it. That
    // is why "módulos" continues with \x64 and "pequeña" with \x61, while the "n" of "Minoración"
    // can follow directly.
    const Resultado kResultados[] = {
        {205, 29, E4::SumaModulos, "Suma de los rendimientos de los m\xC3\xB3\x64ulos"},
        {205, 30, E4::ReduccionEmpleo, "Minoraci\xC3\xB3n por incentivos al empleo"},
        {205, 31, E4::SegundaReduccion, "Minoraci\xC3\xB3n por incentivos a la inversi\xC3\xB3n"},
        {205, 32, E4::RendimientoPrevio, "Rendimiento neto previo"},
        {205, 33, E4::IndiceEspecial, "\xC3\x8Dndice corrector especial"},
        {205, 34, E4::IndicePequena, "\xC3\x8Dndice de peque\xC3\xB1\x61 empresa"},
        {205, 35, E4::IndiceTemporada, "\xC3\x8Dndice de temporada"},
        {205, 36, E4::IndiceExceso, "\xC3\x8Dndice de exceso"},
        {205, 37, E4::IndiceInicio, "\xC3\x8Dndice de inicio de la actividad"},
        {205, 38, E4::RendimientoIndices, "Rendimiento neto de m\xC3\xB3\x64ulos"},
        {205, 39, E4::Minoracion, "Reducci\xC3\xB3n por circunstancias excepcionales"},
        {205, 40, E4::RendimientoMinorado, "Rendimiento neto minorado"},
        {205, 41, E4::ReduccionGeneral, "Reducci\xC3\xB3n general"},
        // Added to the result.
        {205, 42, E4::Incremento, "Otras percepciones empresariales"},
        {205, 43, E4::RendimientoPropio, "Rendimiento neto de la actividad"},
        // Taken from the result.
        {205, 44, E4::MinoracionFinal, "Gastos extraordinarios por siniestros"},
        {205, 45, E4::ResultadoPropio, "Rendimiento neto reducido de la actividad"},

        {206, 46, E5::VolumenIngresos, "Volumen total de ingresos"},
        {206, 47, E5::RendimientoPrevio, "Rendimiento neto previo"},
        {206, 48, E5::Amortizacion, "Amortizaci\xC3\xB3n del inmovilizado"},
        {206, 49, E5::RendimientoNetoPrevio, "Rendimiento neto previo minorado"},
        {206, 50, E5::IndiceOpcionA, "\xC3\x8Dndice de medios de producci\xC3\xB3n ajenos"},
        {206, 51, E5::IndicePersonal, "\xC3\x8Dndice de personal asalariado"},
        {206, 52, E5::IndiceCategoriaB, "\xC3\x8Dndice de cultivos en tierras arrendadas"},
        {206, 53, E5::IndiceOpcionB, "\xC3\x8Dndice de piensos adquiridos"},
        {206, 54, E5::IndiceOpcionC, "\xC3\x8Dndice de agricultura ecol\xC3\xB3gica"},
        // The 0.9 of the rows whose holder's yields stay within 1,500,000.
        {206, 55, E5::IndiceSegundaPasada, "\xC3\x8Dndice por rendimientos hasta 1.500.000"},
        // The 0.8 of the forestry kinds.
        {206, 56, E5::IndiceOpcionE, "\xC3\x8Dndice de actividades forestales"},
        {206, 57, E5::RendimientoIndices, "Rendimiento neto de m\xC3\xB3\x64ulos"},
        {206, 58, E5::Reduccion8, "Reducci\xC3\xB3n general"},
        {206, 59, E5::Minoracion, "Reducci\xC3\xB3n por circunstancias excepcionales"},
        {206, 60, E5::RendimientoMinorado, "Rendimiento neto minorado"},
        // 12 % with the staff increased, else 7 %.
        {206, 61, E5::ReduccionGeneral, "Reducci\xC3\xB3n del 7 % o del 12 %"},
        // 25 % for the first installation on a priority farm.
        {206, 62, E5::Reduccion25, "Reducci\xC3\xB3n por j\xC3\xB3venes agricultores"},
        {206, 63, E5::RendimientoPropio, "Rendimiento neto de la actividad"},
        {206, 64, E5::MinoracionFinal, "Gastos extraordinarios por siniestros"},
        {206, 65, E5::ResultadoPropio, "Rendimiento neto reducido de la actividad"},
    };
    // Each page's record, the size of its rows and how many fields on its second row's boxes are.
    struct Pagina {
        // Must be spelled as in the table of named records, since it is the first part of the text
        // that Enlace() returns.
        const char* registro;
        std::size_t tamanoFila;
        // The distance in field numbers between a result of the first row and the same one of the
        // second, so it counts the fields of a whole row, not just the results listed above. If a
        // field is added to the rows of a page, this number has to grow with it.
        int camposFila;
    };
    // On page 205 the sum of the modules is field 29 in the first row and 29 + 41 = 70 in the
    // second. On page 206 the total income is field 46 and then 46 + 62 = 108.
    const std::map<int, Pagina> kPaginas = {{205, {"DatosApartadoE4", E4::TamanoFila, 41}},
                                            {206, {"DatosApartadoE5", E5::TamanoFila, 62}}};

    for (const auto& [pagina, datos] : kPaginas) {
        const diseno::Pagina p = diseno::lee(NV_SOURCE_DIR "/data/pages/" + std::to_string(pagina) + ".pag");
        EntornoPaginas e;
        auto lista = listaAlAzar(e, pagina);
        ASSERT_TRUE(lista) << pagina;
        ASSERT_EQ(lista->GetSize(), static_cast<int>(p.campos.size())) << pagina;
        for (int fila = 0; fila < 2; ++fila)
            for (const Resultado& r : kResultados) {
                // The results of both pages are in one array, so those of the other page are
                // passed over; their field numbers would point at unrelated boxes here.
                if (r.pagina != pagina)
                    continue;
                // `fila` is 0 or 1, so the first pass leaves the number as listed and the second
                // moves it by one row of fields.
                const int n = r.campo + fila * datos.camposFila;
                // The rows are expected one after another from the start of the record, so the
                // second begins at `tamanoFila`. The random contents differ from row to row, which
                // lets Enlace() tell a cell that shows the second row from one that wrongly
                // repeats the first.
                EXPECT_EQ(Enlace(e, *lista, n),
                          std::string(datos.registro) + " +" + std::to_string(fila * datos.tamanoFila + r.byte))
                    << pagina << " field " << n << " (" << r.etiqueta << ") binds elsewhere";
                // The same words are expected in both rows, so the design has to draw the labels
                // again beside the second row's boxes. A failure here with a correct binding means
                // that the text or its position is what differs.
                EXPECT_EQ(Etiqueta(p, p.campos[static_cast<std::size_t>(n - 1)]), r.etiqueta)
                    << pagina << " field " << n << " is labelled otherwise";
            }
    }
}
