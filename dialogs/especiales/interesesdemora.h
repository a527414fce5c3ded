#pragma once

#include <dialogs/base/bloquesdialogos.h>

#include <string>

/// One tax year: the interest start of an amount to pay and the earliest start of a refund.
struct PlazoEjercicio {
    int ejercicio;
    const char* inicio;
    const char* minimo;
};

/// The plazo of `ejercicio`, or null for a year the table does not hold.
const PlazoEjercicio* BuscaPlazoEjercicio(int ejercicio);

/// Interest and days of one line from `inicio` to `fechaCalculo` (both DDMMYYYY) on `importe`,
/// period by period at the period's yearly rate; nothing is rounded.
struct InteresLinea {
    double dias = 0;
    double intereses = 0;
};
InteresLinea CalculaInteresLinea(const std::string& inicio, double importe, const std::string& fechaCalculo);

/// State of line `i` of a record: 0 counts nothing, 1 an amount to pay (start from the table),
/// 2 a refund with a valid start date of its own.
int EstadoLineaIntereses(const unsigned char* registro, int i);

/// Recomputes every line and the total of the record.
void RecalculaIntereses(unsigned char* registro);

/// The tax year of a line of the record (its 4 digits); 0 when they are not all digits.
int EjercicioLinea(const unsigned char* linea);
