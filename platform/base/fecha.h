#pragma once

#include <chrono>
#include <climits>
#include <string_view>

/// Calendar dates of the stored texts DDMMYYYY, on the civil calendar of std::chrono.
///
/// Header only, so that the calculation library compiles it in without linking anything of
/// ours or exporting a symbol (inline functions have hidden visibility in every target).
namespace fecha {

/// Leap-year rules in use. `Gregoriana`: divisible by 4 and not by 100, or by 400.
/// `Hasta2000`: divisible by 4 and not by 100, or the year 2000 (1600 and 2400 are common
/// years), the rule of the date routines of the forms and of the portfolio's date counts.
enum class Regla { Gregoriana, Hasta2000 };

/// Day, month and year as a text gives them; not necessarily a real date.
struct Fecha {
    int dia = 0;
    int mes = 0;
    int anio = 0;
};

constexpr bool esBlancoC(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

/// A field read as a signed decimal number: leading white space, an optional sign, then the
/// digits up to the first other character or the field's end. No digits give 0; a value
/// beyond the range of int stops at its limit.
constexpr int leeNumero(std::string_view campo)
{
    std::size_t i = 0;
    while (i < campo.size() && esBlancoC(campo[i]))
        ++i;
    bool negativo = false;
    if (i < campo.size() && (campo[i] == '-' || campo[i] == '+')) {
        negativo = campo[i] == '-';
        ++i;
    }
    long long valor = 0;
    for (; i < campo.size() && campo[i] >= '0' && campo[i] <= '9'; ++i)
        if (valor <= INT_MAX)
            valor = valor * 10 + (campo[i] - '0');
    if (valor > INT_MAX)
        valor = negativo ? static_cast<long long>(INT_MAX) + 1 : INT_MAX;
    return static_cast<int>(negativo ? -valor : valor);
}

/// Splits a text of exactly 8 characters: day 1-2, month 3-4, year 5-8. False (f untouched)
/// for any other length.
constexpr bool separa(std::string_view texto, Fecha& f)
{
    if (texto.size() != 8)
        return false;
    f = {leeNumero(texto.substr(0, 2)), leeNumero(texto.substr(2, 2)), leeNumero(texto.substr(4, 4))};
    return true;
}

constexpr bool esBisiesto(int anio, Regla regla)
{
    const bool cuatro = anio % 4 == 0 && anio % 100 != 0;
    return cuatro || (regla == Regla::Gregoriana ? anio % 400 == 0 : anio == 2000);
}

/// Length of month `mes` (1-12) in `anio`; 0 for a month outside 1-12.
constexpr int diasDelMes(int mes, int anio, Regla regla)
{
    if (mes < 1 || mes > 12)
        return 0;
    if (mes == 2)
        return esBisiesto(anio, regla) ? 29 : 28;
    using namespace std::chrono;
    // Only February depends on the year.
    const year_month_day_last ultimo{year{2001}, month_day_last{month{static_cast<unsigned>(mes)}}};
    return static_cast<int>(static_cast<unsigned>(ultimo.day()));
}

/// A real date: year 0 or later, month 1-12, day from 1 to the month's length.
constexpr bool esValida(const Fecha& f, Regla regla)
{
    return f.anio >= 0 && f.mes >= 1 && f.mes <= 12 && f.dia >= 1 && f.dia <= diasDelMes(f.mes, f.anio, regla);
}

/// -1, 0 or 1 as a is earlier than, equal to or later than b (year, then month, then day).
constexpr int compara(const Fecha& a, const Fecha& b)
{
    if (a.anio != b.anio)
        return a.anio < b.anio ? -1 : 1;
    if (a.mes != b.mes)
        return a.mes < b.mes ? -1 : 1;
    if (a.dia != b.dia)
        return a.dia < b.dia ? -1 : 1;
    return 0;
}

namespace detalle {

constexpr long divideAbajo(long a, long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace detalle

/// Day number of a date of a month 1-12 and a year from 0 to 9999, counted so that the
/// difference of two numbers is the days between them under the rule. The day enters
/// linearly (day 0 is the month's eve), as the month-by-month counts of the forms do.
constexpr long numeroDia(const Fecha& f, Regla regla)
{
    using namespace std::chrono;
    const sys_days primero{year{f.anio} / month{static_cast<unsigned>(f.mes)} / day{1}};
    long n = static_cast<long>(primero.time_since_epoch().count()) + f.dia - 1;
    if (regla == Regla::Hasta2000) {
        // The century years divisible by 400 other than 2000 have no 29 February under this rule.
        long sinBisiesto = detalle::divideAbajo(f.anio - 1, 400) + 1 + (f.anio % 400 == 0 && f.mes > 2 ? 1 : 0);
        if (f.anio > 2000 || (f.anio == 2000 && f.mes > 2))
            --sinBisiesto;
        n -= sinBisiesto;
    }
    return n;
}

/// Days from a to b under the rule (negative when b is earlier).
constexpr long diasEntre(const Fecha& a, const Fecha& b, Regla regla)
{
    return numeroDia(b, regla) - numeroDia(a, regla);
}

/// The day after a real date.
constexpr Fecha siguiente(const Fecha& f, Regla regla)
{
    if (f.dia < diasDelMes(f.mes, f.anio, regla))
        return {f.dia + 1, f.mes, f.anio};
    const std::chrono::year_month proximo =
        std::chrono::year{f.anio} / std::chrono::month{static_cast<unsigned>(f.mes)} + std::chrono::months{1};
    return {1, static_cast<int>(static_cast<unsigned>(proximo.month())), static_cast<int>(proximo.year())};
}

/// Whole years from `desde` to `hasta` and whether they are not exact: -1 when desde's year is
/// after hasta's (nothing written); 0 when both years are equal (anios 0, noExacto untouched);
/// otherwise 1. A year counts when hasta reaches desde's day and month; from the 29th of
/// February of a leap year to the 28th of a common year is an exact year, and from the 28th to
/// the 28th of February is never exact unless hasta's year is a leap year (leap years by
/// `Hasta2000`).
constexpr int aniosEntre(const Fecha& desde, const Fecha& hasta, int& anios, int& noExacto)
{
    if (desde.anio == hasta.anio) {
        anios = 0;
        return 0;
    }
    if (desde.anio > hasta.anio)
        return -1;
    const int diferencia = hasta.anio - desde.anio;
    if (desde.mes == 2 && hasta.mes == 2 && desde.dia > 27 && hasta.dia > 27) {
        const bool desdeBisiesto = esBisiesto(desde.anio, Regla::Hasta2000);
        const bool hastaBisiesto = esBisiesto(hasta.anio, Regla::Hasta2000);
        const bool veintiocho = desde.dia == 28 && hasta.dia == 28;
        if (!hastaBisiesto && (veintiocho || (desdeBisiesto && desde.dia == 29 && hasta.dia == 28))) {
            anios = diferencia;
            noExacto = desde.dia == 29 ? 0 : 1;
            return 1;
        }
    }
    const bool antes = hasta.mes < desde.mes || (hasta.mes == desde.mes && hasta.dia < desde.dia);
    anios = antes ? diferencia - 1 : diferencia;
    noExacto = hasta.dia == desde.dia && hasta.mes == desde.mes ? 0 : 1;
    return 1;
}

}  // namespace fecha
