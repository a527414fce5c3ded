#pragma once

#include <string>

/// The late-payment interest record of one holder row (400 bytes): calculation date, eight lines
/// and the total. Offsets inside the record.
namespace DatosCalculoIntereses {
inline constexpr int Tamano = 400;
inline constexpr int FechaCalculo = 0;  ///< DDMMYYYY
inline constexpr int Lineas = 8;
inline constexpr int NumLineas = 8;
inline constexpr int TamanoLinea = 48;
constexpr int linea(int i) { return Lineas + TamanoLinea * i; }
inline constexpr int Total = 392;  ///< double, never rounded

/// Fields of a line, from the line's start.
inline constexpr int Ejercicio = 0;   ///< 4 digit characters
inline constexpr int Importe = 8;     ///< double
inline constexpr int Clase = 16;      ///< 'I' to pay, 'D' or 'T' to return
inline constexpr int Inicio = 17;     ///< DDMMYYYY
inline constexpr int Dias = 32;       ///< double
inline constexpr int Intereses = 40;  ///< double
}  // namespace DatosCalculoIntereses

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
