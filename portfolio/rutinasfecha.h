#pragma once

#include <string>

// Date and text routines shared with the declaration program. Dates are DDMMYYYY texts.
namespace pradel {

// -2 when either text is not a valid date of eight characters; else -1, 0, 1.
int ComparaFechasTexto(const std::string& a, const std::string& b);
// Days from a to b; -1 when a date is invalid or b precedes a.
int DiasEntreFechasTexto(const std::string& a, const std::string& b);
// False unless the text has eight characters; each part is read as a signed decimal
// number (leading white space skipped) and not validated.
bool SeparaFechaDDMMAAAA(const std::string& texto, int& dia, int& mes, int& anio);
bool EsTextoBlanco(const std::string& texto);
// Blanks before the last non-blank move to the end.
void CompactaBlancos(std::string& texto);
// Trailing blanks move to the front.
void AlineaDerecha(std::string& texto);
// Integer part plus one when the fraction is 0.5 or more; negatives lose their fraction.
double Redondea(double valor);

}  // namespace pradel
