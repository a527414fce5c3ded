/*
 * Runs a calculator as a state machine over its display text. Pulsa sends each caption to Digito,
 * Coma or Operador, or handles it in place; Valor and Formatea turn the display into a number and
 * back. m_estado says whether the next digit extends the display ("DIGITO") or replaces it.
 * m_acumulador holds the left operand, m_pendiente the operator still to apply and m_cuenta the
 * operands so far. Operations run left to right without precedence: 2 + 3 X 4 = shows 20.
 */
#include <controls/ccalculadora.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

double CCalculadora::Valor(const std::string& texto)
{
    std::string t = texto;
    std::replace(t.begin(), t.end(), ',', '.');
    // strtod follows the C numeric locale, so this needs one with a decimal point. Text that does
    // not start as a number, such as "Error", gives 0.
    return std::strtod(t.c_str(), nullptr);
}

std::string CCalculadora::Formatea(double valor, const char* formato)
{
    char impreso[64];
    std::snprintf(impreso, sizeof impreso, formato, valor);
    std::string t = impreso;
    std::replace(t.begin(), t.end(), '.', ',');
    return t;
}

// Cuts the printed digits after decimal `n` and lets the first one cut decide: 2.375 at 2 decimals
// is cut to 2.37, and its 5 adds 0.01 to give 2.38.
double CCalculadora::Redondea(double valor, int n)
{
    if (valor == 0)
        return 0;
    char impreso[64];
    std::snprintf(impreso, sizeof impreso, "%.18g", valor);
    std::string t = impreso;
    const auto punto = t.find('.');
    // Numbers printed without a point or with an exponent come back unchanged.
    if (punto == std::string::npos || t.find('e') != std::string::npos)
        return valor;
    const std::size_t decide = punto + static_cast<std::size_t>(n) + 1;
    const bool arriba = decide < t.size() && t[decide] >= '5' && t[decide] <= '9';
    t = t.substr(0, std::min(t.size(), punto + static_cast<std::size_t>(n) + 1));
    double r = std::strtod(t.c_str(), nullptr);
    // `valor` is tested as well because -0.7 at 0 decimals is cut to -0.0, which passes r >= 0;
    // the result must be -1.
    if (arriba)
        r += (r >= 0 && valor >= 0 ? 1 : -1) * std::pow(10.0, -n);
    return r;
}

bool CCalculadora::Pulsa(const std::string& tecla)
{
    if (tecla.size() == 1 && tecla[0] >= '0' && tecla[0] <= '9') {
        Digito(tecla[0]);
    } else if (tecla == ",") {
        Coma();
    } else if (tecla == "+" || tecla == "-" || tecla == "/" || tecla == "X" || tecla == "=") {
        Operador(tecla);
    } else if (tecla == "%") {
        // 200 X 10 % leaves 20 in both display and accumulator. The state "OPERADOR" keeps the
        // next operator from counting that 20 as a second operand.
        if (m_estado == "DIGITO" && !m_error) {
            m_acumulador = Valor(m_display) * m_acumulador * 0.01;
            m_display = Formatea(m_acumulador);
            m_estado = "OPERADOR";
        }
        Refresca();
    } else if (tecla == "C") {
        m_display = "0.";
        m_estado = "NINGUNA";
        m_coma = false;
        m_acumulador = 0;
        m_cuenta = 0;
        m_pendiente.clear();
        m_error = false;
        Refresca();
    } else if (tecla == "CE") {
        // The accumulator, the count and the pending operator stay, so only the number being typed
        // is entered again.
        m_display = "0.";
        m_estado = "CE";
        m_coma = false;
        m_error = false;
        Refresca();
    } else if (tecla == "M+" || tecla == "M-") {
        if (!m_error) {
            m_memoria += (tecla == "M+" ? 1 : -1) * Valor(m_display);
            // The next digit then starts a new number instead of extending the one just stored.
            m_estado = "OPERADOR";
        }
        Refresca();
    } else if (tecla == "MR") {
        m_display = Formatea(m_memoria);
        m_error = false;
        Refresca();
    } else if (tecla == "MC") {
        m_memoria = 0;
        Refresca();
    } else if (tecla == "PESETAS") {
        if (!m_error) {
            // Pesetas have no decimals: 10 euros give 1663.86, shown as 1664.
            m_display = Formatea(Redondea(Valor(m_display) * kPesetasPorEuro, 0));
            m_enEuros = false;
            m_pesetasHabilitado = false;
        }
        Refresca();
    } else if (tecla == "EUROS") {
        if (!m_error) {
            // Always two decimals: 1000 pesetas show as "6,01".
            m_display = Formatea(Redondea(Valor(m_display) * (1 / kPesetasPorEuro), 2), "%.2f");
            m_enEuros = true;
            m_pesetasHabilitado = true;
        }
        Refresca();
    } else {
        return false;
    }
    return true;
}

void CCalculadora::Digito(char d)
{
    if (m_display == "0." && d == '0' && !m_coma)
        return;
    // The first digit after an operator or an error replaces the display; the length limit holds
    // only for digits that extend a number.
    if (m_estado != "DIGITO" || m_error) {
        m_display.clear();
        m_coma = false;
        m_error = false;
    } else if (static_cast<int>(m_display.size()) + 1 > kMaxCaracteres) {
        return;
    }
    m_display += d;
    m_estado = "DIGITO";
    Refresca();
}

void CCalculadora::Coma()
{
    // A number begun with the comma shows "0,"; a second comma in the same number is ignored.
    if (m_estado != "DIGITO" || m_error) {
        m_display = "0,";
        m_error = false;
    } else if (!m_coma) {
        m_display += ',';
    }
    m_coma = true;
    m_estado = "DIGITO";
    Refresca();
}

void CCalculadora::Operador(const std::string& op)
{
    if (m_error)
        return;
    const std::string t = m_display;
    // Lets a calculation start with a minus: the display counts as the first operand, so - 5 =
    // from zero gives -5.
    if (m_cuenta == 0 && op == "-")
        m_estado = "DIGITO";
    // Only a typed number counts as an operand. In 6 + - 2 = the second operator just replaces the
    // first, and the result is 4.
    if (m_estado == "DIGITO")
        ++m_cuenta;
    if (m_cuenta == 1) {
        m_acumulador = Valor(t);
    } else if (m_cuenta == 2) {
        const double x = Valor(t);
        if (m_pendiente == "+")
            m_acumulador = x + m_acumulador;
        else if (m_pendiente == "-")
            m_acumulador = m_acumulador - x;
        else if (m_pendiente == "X")
            m_acumulador = x * m_acumulador;
        else if (m_pendiente == "=")
            m_acumulador = x;
        else if (m_pendiente == "/") {
            if (x == 0) {
                // Nothing to show: the error stays until a new number or "C".
                m_error = true;
                m_display = "Error";
                m_acumulador = 0;
                // With the count and the pending operator cleared, the next number starts a new
                // calculation.
                m_cuenta = 0;
                m_pendiente.clear();
                m_estado = "NINGUNA";
                return;
            }
            m_acumulador = m_acumulador / x;
        }
        m_display = Formatea(m_acumulador);
        // The result becomes the first operand of the next operation.
        m_cuenta = 1;
    }
    m_estado = "OPERADOR";
    m_pendiente = op;
    Refresca();
}

void CCalculadora::Refresca()
{
    // In pesetas the button stays disabled, as "PESETAS" left it.
    if (!m_enEuros)
        return;
    const auto coma = m_display.find(',');
    const std::size_t decimales = coma == std::string::npos ? 0 : m_display.size() - coma - 1;
    if (coma != std::string::npos && decimales > 0)
        m_coma = true;
    // More than two decimals is no euro amount to convert: "12,34" enables the button, "12,345"
    // disables it.
    m_pesetasHabilitado = !m_error && decimales <= 2;
}
