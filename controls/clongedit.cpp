/*
 * Moves a 32-bit integer between the record and the edit's text: MuestraDato reads the four bytes
 * and sets the text, and GuardaDato parses the text back into them. Typing passes through
 * FiltraCaracter and pasting through AdaptaPegado, which both admit digits only.
 */
#include <controls/clongedit.h>

#include <controls/controldescriptor.h>
#include <controls/textopegado.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

CLongEdit::CLongEdit(ControlDescriptor* descriptor, QWidget* padre) : CEditEx(descriptor, padre) {}

CLongEdit::CLongEdit(int ancho, QWidget* padre) : CEditEx(ancho, padre)
{
    std::snprintf(m_pDescriptor->StrValidac, sizeof m_pDescriptor->StrValidac, "%s%d", "I", ancho);
}

int CLongEdit::AsignaDato(void* valor)
{
    CEditEx::AsignaDato(valor);
    return 4;
}

unsigned CLongEdit::DameEstilo() { return CEditEx::DameEstilo() | ES_RIGHT; }

int CLongEdit::FiltraCaracter(int c, int, unsigned, int) { return (c >= '0' && c <= '9') || c == 8 ? 0 : 1; }

bool CLongEdit::AdaptaPegado(std::string& texto)
{
    std::string tecleado;
    if (!NumeroPegado(texto, tecleado) || tecleado.find_first_not_of("0123456789") != std::string::npos)
        return false;
    texto = tecleado;
    return true;
}

int CLongEdit::GuardaDato()
{
    if (!m_pDescriptor || !m_pDescriptor->valor)
        return 0;
    if (isReadOnly())
        return 1;
    std::string t;
    // Points go before parsing because strtol stops at the first one: "1.200" is stored as 1200,
    // not 1.
    for (char c : Texto())
        if (c != '.')
            t += c;
    std::int32_t v = 0;
    // Empty text, or text that begins with a space, stores 0, which MuestraDato shows as an empty
    // edit.
    if (!t.empty() && t[0] != ' ')
        v = static_cast<std::int32_t>(std::strtol(t.c_str(), nullptr, 10));
    Escribe(m_pDescriptor->valor, &v, sizeof v);
    return 1;
}

void CLongEdit::LeeFormateado() { m_pDescriptor->ReadLongInteger(); }

void CLongEdit::MuestraDato(int modo)
{
    if (!m_pDescriptor || !m_pDescriptor->valor)
        return;
    // Copied as bytes, so valor need not be aligned for an integer.
    std::int32_t v;
    std::memcpy(&v, m_pDescriptor->valor, sizeof v);
    std::string texto;
    if (v != 0) {
        if (modo == 1) {
            LeeFormateado();
            texto = m_pDescriptor->texto;
        } else {
            texto = std::to_string(v);
        }
    }
    PonTexto(texto);
}
