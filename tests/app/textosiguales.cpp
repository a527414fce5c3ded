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
};

// Words Catalan and Valencian write as Castellano does.
const std::set<std::string> kCatalan = {
    "&Anterior", "Anterior", "Con&tinuar", "Con&firmar", "C&orregir", "&Alta", "&No", "Avisos", "Conjunta",
    "CONJUNTA", " CONJUNTA", "BASE LIQUIDABLE\nESPECIAL", "BASE LIQUIDABLE\nGENERAL", "1  Madrid o Barcelona.",
};

}  // namespace

bool TieneLetras(const std::string& texto)
{
    for (const QChar c : QString::fromStdString(texto))
        if (c.isLetter())
            return true;
    return false;
}

bool IgualAProposito(char idioma, const std::string& texto)
{
    // A date the program adds to a word ("Compilado 2000-12-15") does not change it.
    const std::string t = QString::fromStdString(texto)
                              .remove(QRegularExpression(QStringLiteral(" \\d{4}-\\d{2}-\\d{2}$")))
                              .toStdString();
    if (kTodos.count(t))
        return true;
    return (idioma == 'g' ? kGallego : kCatalan).count(t) != 0;
}
