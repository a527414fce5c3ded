#pragma once

#include <string>

/// The calculator's arithmetic: a four-function calculator with a memory, a percentage key and a
/// one-key conversion between pesetas and euros. Keys are named by their captions; the display is
/// text with a decimal comma. Division by zero leaves the calculator in an error state until a
/// new number or "C".
class CCalculadora {
public:
    static constexpr double kPesetasPorEuro = 166.386;
    /// A display of at most this many characters.
    static constexpr int kMaxCaracteres = 14;

    /// A key by its caption: "0".."9", ",", "+", "-", "/", "X", "=", "%", "C", "CE", "M+", "M-", "MR",
    /// "MC", "PESETAS", "EUROS". False for an unknown caption.
    bool Pulsa(const std::string& tecla);

    const std::string& display() const { return m_display; }
    double memoria() const { return m_memoria; }
    void PonMemoria(double m) { m_memoria = m; }
    bool error() const { return m_error; }
    /// The display is in euros (after "EUROS"): "EUROS" disabled.
    bool enEuros() const { return m_enEuros; }
    bool pesetasHabilitado() const { return m_pesetasHabilitado; }
    bool eurosHabilitado() const { return !m_enEuros; }

    /// Half away from zero at `n` decimals, through the printed digits.
    static double Redondea(double valor, int n);
    /// "%.15g" (or `formato`) with a decimal comma.
    static std::string Formatea(double valor, const char* formato = "%.15g");
    /// A display text as a number (',' the decimal point).
    static double Valor(const std::string& texto);

private:
    void Digito(char d);
    void Coma();
    void Operador(const std::string& op);
    void Refresca();

    std::string m_display = "0,";
    std::string m_estado = "NINGUNA";
    bool m_coma = false;
    int m_cuenta = 0;
    double m_acumulador = 0;
    std::string m_pendiente;
    double m_memoria = 0;
    bool m_enEuros = false;
    bool m_pesetasHabilitado = false;
    bool m_error = false;
};
