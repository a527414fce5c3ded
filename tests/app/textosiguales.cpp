/*
 * Decides whether a text that reads the same in Castellano and in another language may do so. Four
 * constant sets hold the accepted texts: one tried whatever the language, one for Galician, one
 * shared by Catalan and Valencian, and one for Valencian alone. IgualAProposito drops a date from
 * the end of its text, makes a second form with the numbers masked as '#', and looks both up by
 * exact match. TieneLetras uses none of the sets and looks only at the characters. Neither
 * function changes any state, so they can be called in any order.
 */
#include "textosiguales.h"

#include <QRegularExpression>
#include <QString>

#include <set>

namespace {

// Names, codes, abbreviations and units, alike in the four languages.
const std::set<std::string> kTodos = {
    "Nelvar", "DEMOSTRACION", "NIF", "\n\nNIF", "IRPF", "D.C.", "DC", "C", "CE", "MC", "MR", "M+", "M-", "X", "EUROS",
    "ERROR", "Total", "TOTAL", "Avicultura", "Calculadora", "Oficina", "Titular", "Titular ", "\nTitular",
    "\n\nTitular", "Individual", "Perceptor", "Prop.", "&Sector:", "Pagador 1", "Pagador 2", "Pagador 3",
    "Pagador 4", "Pagador 5", "Pagador 6", "Saldo", "Nelvar  -  INTRODUCCI\xC3\x93N",
    "Titular ................................................................................................",
    // The placeholder caption of a dialog that its cell's title replaces.
    "Dialog",
    // On the form pages.
    "% partic.", "Atribuc.", "Base imputada", "Base liquidable", "Base liquidable especial", "C. postal", "Control",
    "Conviv.", "Esc.", "Illes Balears (#)", "Madrid (#)", "Marca", "Marca (F#)", "Marca A", "Marca A (F#, fila #)",
    "Marca B", "Marca B (F#, fila #)", "Mes", "Minusv. %", "Minusv. % (fila #)", "NIF (fila #)", "Número", "Sucursal",
    "Titular (F#)", "Titular (F#, fila #)", "Total (F#, fila #)", "Valor", "act.", "de",
};

// Words and phrases Galician writes as Castellano does.
const std::set<std::string> kGallego = {
    "&Aceptar", "Aceptar", "&Cancelar", "Cancelar", "Con&tinuar", "Con&firmar", "&Borrar", "&Anterior", "Anterior",
    "&Alta", "&Baixa", "&Renda", "Renda", "&Patrimonio", "Patrimonio", "Avisos", "&Imprimir", "Imprimir",
    "&Validación detallada", "&Revisar", "Modelo", "&Buscar", "B&uscar...", "Buscar epígrafe ", "&Seleccionar",
    "Seleccionar todas", "&Si", "&Todo", "&Desde:", "&Impresora:", "&Ir a", "&Segundo", "C&uarto", "C&onsultar",
    "&Copiar resultado", "&Epígrafe:", "Epígrafe:", "Aplicar", "Acerca de Nelvar", "Versión 1.0 ", "Ver ",
    "Compilado", "Imprimir copia en papel", "ATENCIÓN", "Resultados", "Definición", "Días", "DÍAS", "MESAS",
    "UNIDADES", "pesetas", "PESETAS", "Casado/a", "Común", "(D)eclarante", " DECLARANTE", "Declarante",
    "&Declarante", "Declarante.........", "Declarante.............", "Importe", "\nImporte", "Importe por titular",
    "Importe íntegro", "Importe actualizado", "Importe cobrado en 2000", "Íntegro percibido", "Valoración",
    "Retención", "- Retención ................", "Ingresos", "INGRESOS", "Deducción", "Mutualidades", "Individual",
    "Familia numerosa", "FAMILIA NUMEROSA", "&Familia numerosa (S/N) ...................", "Descrición",
    "Partos múltiples (información adicional)", "PREMIOS EN METÁLICO", "PREMIOS EN ESPECIE",
    "TRANSPARENCIA FISCAL INTERNACIONAL", "Parte especial", "Programas prioritarios", "Declaración favorable",
    "FORMACIÓN PROFESIONAL", "CRITERIO DE IMPUTACIÓN TEMPORAL", "TIPO DE ELEMENTO PATRIMONIAL",
    "ELEMENTO PATRIMONIAL 1", "ELEMENTO PATRIMONIAL 2", "ELEMENTO PATRIMONIAL 3", "TOTAL (T. PROPIAS)",
    "TOTAL (T. ARRENDADAS)", "BASE LIQUIDABLE\nESPECIAL", "Valor catastral\nrevisado", "Materializado\nen 2000",
    "I=Ingresar\nD=Devolver", "\nClave", "\nConvi-\nvencia", "\nVincu-\nlación", "\n\nVincu-\nlación", "Gastos deducibles: amortización",
    "Incentivo teórico con normativa anterior a 1999", "Número de hectáreas ..........................",
    "Elementos utilizados en actividades agrícolas:", "De segunda categoría........",
    "- Actividades exportadoras ...", "- Formación profesional ...",
    "                MODELO = 714       LETRA =    I  ", "BORRADOR", "COMÚN", "<BORRAR>", "DECLARANTE",
    // On the form pages.
    "#. Exenta (parte especial)", "#. Ganancia", "#. Parte especial", "#. Reducida (parte especial)",
    "Actividades económicas", "Actividades económicas en estimación directa normal",
    "Actividades económicas en estimación directa simplificada", "Administración", "Afecto", "Aplicado",
    "Asignación tributaria", "Base deducible #", "Base deducible # (F#, fila #)", "Bonificación (# %)", "Casado",
    "Cataluña (#)", "Clave", "Clave #", "Consumos de explotación", "Cód.", "Código", "Código de control",
    "Código postal", "Código postal (declarante)", "Código postal (representante)", "Dato A", "Dato B", "Dato C",
    "Declaración complementaria", "Declaración individual", "Deducible / a trasladar", "Delegación", "Denominación",
    "Devolución", "Discapacitados (detalle)", "Divorciado/a", "Documento de ingreso", "Dotación", "Día",
    "Elemento afecto a actividades económicas (fila #)", "En", "Epígrafe", "Epígrafe / tipo", "Epígrafe IAE",
    "Epígrafe IAE (sección D)", "Epígrafe IAE (sección F)", "Esc. (declarante)", "Esc. (representante)",
    "Estado civil a #-#-#: Casado/a", "Estado civil a #-#-#: Divorciado/a", "Estado civil:", "Estado civil: casado",
    "Exenta (parte especial) (fila #)", "Familia numerosa (detalle)", "Galicia (#)", "Ganancia (fila #)",
    "Ganancias imputadas (segundo importe)", "Gastos", "Gastos (sección D)", "Gastos (sección E)",
    "Gastos (sección F)", "I. Seguros de vida", "Identificación", "identificación", "Importe #", "Importe # (F#, fila #)",
    "Importe compartido #", "Importe deducible (F#, fila #)", "Importes gravados por separado (detalle)",
    "Imputación de transparencia fiscal", "Incremento autonómico (#)", "Incremento compartido (#)", "Ingreso",
    "Ingresos (sección D)", "Ingresos (sección E)", "Ingresos (sección F)", "Ingresos de explotación",
    "Ingresos menos gastos deducibles", "Liquidación", "Lista C. Importes con clave", "Lugar", "Materializado",
    "Municipio", "Municipio (declarante)", "Municipio (representante)", "Mínimo exento", "Módulo",
    "Número (declarante)", "Número (representante)", "Parte especial (fila #)", "Parte exenta (como máximo #.#.#)",
    "Patrimonio neto", "Piso", "Provincia", "Provincia (declarante)", "Provincia (representante)", "REPRESENTANTE",
    "Reducida (parte especial) (fila #)", "Referencia", "Referencia catastral", "Relación", "Relación (fila #)",
    "Representante", "Resto de base liquidable", "Resultado", "Saldo negativo compensado",
    "Saldos negativos compensados (detalle por titulares)", "Segunda clave (lista C, fila #)", "Segundo importe",
    "Segundo importe (lista A, fila #)", "Segundo importe (lista B, fila #)", "Segundo importe (lista C, fila #)",
    "Segundo importe (lista E, fila #)", "Segundo importe (lista F, fila #)", "Situación", "Teléfono",
    "Teléfono (declarante)", "Teléfono (representante)", "Tipo", "Tipo de declaración:", "Tipo de vía",
    "Tipo medio efectivo (%)", "Titular (lista A, fila #)", "Titular (lista B, fila #)", "Titular (lista C, fila #)",
    "Titular (lista E, fila #)", "Titular (lista F, fila #)", "Total de bases imputadas", "Total gastos",
    "Total gastos deducibles", "Total gastos deducibles (# + # + # + #)", "Total importes compartidos",
    "Total ingresos", "Tributos fiscalmente deducibles", "Uso", "Valor de adquisición",
    "Valor de adquisición (detalle) (fila #)", "Valor de transmisión", "Valor de transmisión (detalle) (fila #)",
    "Vinculación", "Vinculación (fila #)", "Vía", "Vía (declarante)", "Vía (representante)", "Vía pública", "Índice",
    "Índice corrector especial", "Índice de exceso", "#. Reducida (afectos)", "#. Exenta (afectos)",
    "#. Resultado (afectos)", "Reducida (afectos) (fila #)", "Exenta (afectos) (fila #)",
    "Resultado de afectos (fila #)", "IMPORTES GRAVADOS POR SEPARADO", "Convenio de colaboración #",
    "Total convenios de colaboración", "Base deducible # (detalle) (F#, fila #)",
    "Contribución empresarial (fila #, detalle)", "Premios en especie: importe computable",
    "Premios en especie: valoración", "Premios en especie: valoración (detalle)", "Premios en metálico",
    "Premios en metálico (detalle)", "Valor liquidativo",
};

// Words Catalan and Valencian write as Castellano does.
const std::set<std::string> kCatalan = {
    "&Anterior", "Anterior", "Con&tinuar", "Con&firmar", "C&orregir", "&Alta", "&No", "Avisos", "Conjunta",
    "CONJUNTA", " CONJUNTA", "BASE LIQUIDABLE\nESPECIAL", "BASE LIQUIDABLE\nGENERAL", "1  Madrid o Barcelona.",
    // On the form pages.
    "Base liquidable general", "La Rioja (#)", "NIF de la persona mostrada", "NIF del perceptor",
    "NIF del perceptor (fila #)", "Persona mostrada", "Primera marca de la persona",
};

// Words Valencian alone writes as Castellano does.
const std::set<std::string> kValenciano = {
    "Mes de la firma", "Viudo", "Viudo/a",
};

}  // namespace

// Decodes the UTF-8 first so that an accented letter is tested as one character and not as two
// bytes, neither of which is a letter by itself. "1.234,56 %" and a row of dots give false, "Día
// 1" gives true at its 'D', and an empty text gives false.
bool TieneLetras(const std::string& texto)
{
    // QChar is a UTF-16 unit, so a character stored as a surrogate pair is seen as two halves, and
    // neither half counts as a letter. The accented letters of these languages each fit in one
    // unit.
    for (const QChar c : QString::fromStdString(texto))
        if (c.isLetter())
            return true;
    return false;
}

// The match is exact after the two substitutions: case, spaces, line breaks, accents and the
// mnemonic's '&' all count, which is why "Titular" and "Titular " are separate entries, as are
// "&Aceptar" and "Aceptar". A new caption that differs in any of these needs its own entry. The
// answer also depends on the language: "Compilado 2000-12-15" loses its date and is accepted for
// 'g', but for 'c' it is refused, since neither kTodos nor kCatalan has "Compilado".
bool IgualAProposito(char idioma, const std::string& texto)
{
    // A date the program adds to a word ("Compilado 2000-12-15") does not change it; the tables
    // write a row's or a year's number as '#' ("NIF (fila #)").
    const QString sinFecha =
        QString::fromStdString(texto).remove(QRegularExpression(QStringLiteral(" \\d{4}-\\d{2}-\\d{2}$")));
    // Each run of digits becomes a single '#', however long it is: "NIF (fila 12)" gives "NIF
    // (fila #)", and "Estado civil a 31-12-2000: Casado/a" gives "Estado civil a #-#-#: Casado/a".
    // That date stays in the text until this step because the pattern above takes only a
    // year-month-day date at the very end, after a space. The replacement works in place, so it is
    // done on a copy and sinFecha keeps its digits for the first lookup.
    const std::string numerado =
        QString(sinFecha).replace(QRegularExpression(QStringLiteral("\\d+")), QStringLiteral("#")).toStdString();
    // Both forms are needed because some entries keep their digits and others have them masked.
    // "Pagador 1" is found as it stands, while its masked form "Pagador #" is in no set, so
    // "Pagador 7" is refused. "Marca (F2)" is the opposite case and is found only as "Marca (F#)".
    // An entry with a literal number therefore accepts that number alone, and one with '#' accepts
    // any. For a text without digits the two forms are equal and the second pass changes nothing.
    for (const std::string& t : {sinFecha.toStdString(), numerado}) {
        if (kTodos.count(t) || (idioma == 'v' && kValenciano.count(t)))
            return true;
        // Any language other than 'g' falls to the Catalan set, so 'v' is checked against kTodos,
        // kValenciano and kCatalan, and 'c' against kTodos and kCatalan. An entry added to
        // kCatalan thus holds for Valencian too, whereas "Viudo" in kValenciano is accepted for
        // 'v' and refused for 'c'. A word that only Catalan shares with Castellano has no set of
        // its own here.
        if ((idioma == 'g' ? kGallego : kCatalan).count(t))
            return true;
    }
    // Reached when neither form is in a set that applies to the language. An empty text ends here
    // too, as no set has an empty entry.
    return false;
}
