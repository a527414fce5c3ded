/*
 * Converts between a text with a decimal comma and a stored double, under the digit limits of the
 * descriptor. Typed characters pass through `FiltraCaracter` one at a time, while a paste is
 * judged by the whole text it would leave, in `AdmiteTextoPegado`. `GuardaDato` writes the double
 * and `MuestraDato` turns it back into text for editing, both at the position that `elemento`
 * picks for the person view.
 */
#include <controls/cdoubleedit.h>

#include <controls/controldescriptor.h>

#include <cstdio>
#include <cstring>

CDoubleEdit::CDoubleEdit(ControlDescriptor* descriptor, QWidget* padre) : CEditEx(descriptor, padre)
{
    calculaLimite();
}

CDoubleEdit::CDoubleEdit(QWidget* padre) : CEditEx(padre) {}

// 8 digits and 2 decimals give a width of 11, the comma included; the base constructor creates the
// descriptor filled in below.
CDoubleEdit::CDoubleEdit(int digitos, int decimales, QWidget* padre)
    : CEditEx(decimales ? digitos + decimales + 1 : digitos, padre)
{
    m_pDescriptor->digitos = digitos;
    m_pDescriptor->decimales = decimales;
    std::snprintf(m_pDescriptor->StrValidac, sizeof m_pDescriptor->StrValidac, "%s%d.%d", "F", digitos, decimales);
}

void CDoubleEdit::calculaLimite()
{
    if (!m_pDescriptor)
        return;
    m_limiteTexto =
        m_pDescriptor->decimales ? m_pDescriptor->digitos + m_pDescriptor->decimales + 1 : m_pDescriptor->digitos;
}

int CDoubleEdit::AsignaDato(void* valor)
{
    CEditEx::AsignaDato(valor);
    return 8;
}

unsigned CDoubleEdit::DameEstilo() { return CEditEx::DameEstilo() | ES_RIGHT; }

bool CDoubleEdit::EsNumero(const std::string& t) const
{
    if (t.empty())
        return false;
    const char primero = t[0];
    const bool negativos = m_pDescriptor && m_pDescriptor->AdmitNega;
    if (!(primero == '+' || (primero == '-' && negativos) || (primero >= '0' && primero <= '9')))
        return false;
    int comas = 0;
    for (std::size_t i = 1; i < t.size(); ++i) {
        if (t[i] == ',')
            ++comas;
        else if (t[i] < '0' || t[i] > '9')
            return false;
    }
    // A lone "+" and "12," pass; ",5" has already failed on its first character.
    return comas <= 1;
}

bool CDoubleEdit::AdmiteCaracterPegado(int c) const
{
    return (c >= '0' && c <= '9') || c == ',' || c == '+' || c == '-';
}

bool CDoubleEdit::AdmiteTextoPegado(const std::string& t) const
{
    if (!EsNumero(t))
        return false;
    // As typing keeps them: the integer part (a '-' with it) and the decimals within the field's.
    const int digitos = m_pDescriptor ? m_pDescriptor->digitos : 0;
    const int decimales = m_pDescriptor ? m_pDescriptor->decimales : 0;
    const auto coma = t.find(',');
    const std::size_t entera = coma == std::string::npos ? t.size() : coma;
    // A '+' takes no digit place but a '-' does: with 3 digits "+123" fits and "-123" does not.
    const std::size_t signo = t[0] == '+' ? 1 : 0;
    if (digitos > 0 && static_cast<int>(entera - signo) > digitos)
        return false;
    if (coma == std::string::npos)
        return true;
    return decimales > 0 && static_cast<int>(t.size() - coma - 1) <= decimales;
}

// The result steers `OnChar`: 0 lets the character in, 1 beeps, 2 means it was dealt with here.
int CDoubleEdit::FiltraCaracter(int c, int repeticiones, unsigned banderas, int desdeTeclado)
{
    // '+' takes a leading '-' away; it never reaches the text.
    if (c != '+' && CEditEx::FiltraCaracter(c, repeticiones, banderas, desdeTeclado) == 1)
        return 1;
    const int digitos = m_pDescriptor ? m_pDescriptor->digitos : 0;
    const int decimales = m_pDescriptor ? m_pDescriptor->decimales : 0;
    const std::string t = Texto();
    int inicio = 0, fin = 0;
    Seleccion(&inicio, &fin);
    switch (c) {
        case 0xBA:
        case 0xB7:
        case 0xE7:
        case 0xC7:
        case 0xD1:
        case 0xF1:
        case 0xA1:
            return 1;
        case 8:
        case 27:
            return 0;
        case ',':
            return decimales && t.find(',') == std::string::npos ? 0 : 1;
        case '+': {
            if (!t.empty() && t[0] == '-') {
                PonTexto(t.substr(1));
                // `PonTexto` sends the caret to the start, so the selection is put back, one place
                // further left for the lost sign but not below 0.
                PonSeleccion(std::max(inicio - 1, 0), std::max(fin - 1, 0));
            } else {
                PonTexto(t);
                PonSeleccion(inicio, fin);
            }
            // `OnChar` returns on 2 before it marks the edit as modified, so the mark is set here.
            m_modificado = 1;
            return 2;
        }
        case '-': {
            if (!m_pDescriptor || !m_pDescriptor->AdmitNega)
                return 1;
            if (t.empty())
                return 0;
            if (t[0] == '-') {
                PonTexto(t.substr(1));
                PonSeleccion(std::max(inicio - 1, 0), std::max(fin - 1, 0));
            } else {
                PonTexto("-" + t);
                PonSeleccion(inicio + 1, fin + 1);
            }
            m_modificado = 1;
            return 2;
        }
        default:
            break;
    }
    if (c < '0' || c > '9')
        return 1;
    // Without decimals, or with a selection to replace, only the text limit in `EscribeCaracter`
    // bounds the digits.
    if (!decimales || inicio != fin)
        return 0;
    const auto coma = t.find(',');
    if (coma != std::string::npos) {
        const int k = static_cast<int>(coma);
        // With 3 digits and 2 decimals, "12,5" takes a digit on either side of the comma, "12,55"
        // only before it.
        if (inicio > k)
            return static_cast<int>(t.size()) - k - 1 >= decimales ? 1 : 0;
        return k >= digitos ? 1 : 0;
    }
    // With 3 digits, "123" takes no fourth one until a comma is typed.
    return static_cast<int>(t.size()) >= digitos ? 1 : 0;
}

int CDoubleEdit::elemento() const
{
    const int m = DameModalidadDeclaracion();
    const int n = m_pDescriptor ? m_pDescriptor->valoresPersona : 0;
    // With 3 values, view 2 gives element 1 and view 4 gives -1; view 0 or a single value gives
    // element 0.
    if (m != 0 && n > 1)
        return m - 1 < n ? m - 1 : -1;
    return 0;
}

int CDoubleEdit::GuardaDato()
{
    if (isReadOnly())
        return 1;
    if (!m_pDescriptor || !m_pDescriptor->valor)
        return 0;
    const std::string t = Texto();
    // An empty text stores zero; `TextoADouble` drops points, so "1.234,5" becomes 1234.5.
    const double v = t.empty() || t[0] == ' ' ? 0.0 : TextoADouble(t);
    const int i = elemento();
    if (i < 0)
        return 0;
    Escribe(static_cast<char*>(m_pDescriptor->valor) + static_cast<std::size_t>(i) * sizeof(double), &v, sizeof v);
    m_pDescriptor->ReadValue();
    return 1;
}

void CDoubleEdit::MuestraDato(int modo)
{
    if (!m_pDescriptor || !m_pDescriptor->valor)
        return;
    std::string texto;
    // Leaving an edit that owns its descriptor (`modo` 1) shows the text `ReadAmount` prepares;
    // entering it (`modo` 0) shows the plain number to edit.
    if (isReadOnly() || (m_poseeDescriptor && modo == 1)) {
        m_pDescriptor->ReadAmount();
        texto = m_pDescriptor->texto;
    } else if (const int i = elemento(); i >= 0) {
        double v;
        std::memcpy(&v, static_cast<const char*>(m_pDescriptor->valor) + static_cast<std::size_t>(i) * sizeof v,
                    sizeof v);
        // Zero shows as an empty text; 1234.5 with 2 decimals goes from "1234.50" through
        // "1234,50" to "1234,5".
        if (v != 0) {
            char impreso[400];
            std::snprintf(impreso, sizeof impreso, "%.*f", std::max(m_pDescriptor->decimales, 0), v);
            texto = impreso;
            const auto punto = texto.find('.');
            if (punto != std::string::npos)
                texto[punto] = ',';
            const auto coma = texto.find(',');
            if (m_pDescriptor->decimales == 0) {
                if (coma != std::string::npos)
                    texto.resize(coma);
            } else {
                texto = QuitaCerosDecimales(texto);
            }
        }
    }
    PonTexto(texto);
}
