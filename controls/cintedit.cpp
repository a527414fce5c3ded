/*
 * Lets digits through to the base edit, takes Backspace over itself and refuses other characters;
 * the descriptor's integer reader parses the text.
 */
#include <controls/cintedit.h>

#include <controls/controldescriptor.h>

#include <cstdio>

CIntEdit::CIntEdit(ControlDescriptor* descriptor, QWidget* padre) : CLongEdit(descriptor, padre) {}

CIntEdit::CIntEdit(int ancho, QWidget* padre) : CLongEdit(ancho, padre)
{
    std::snprintf(m_pDescriptor->StrValidac, sizeof m_pDescriptor->StrValidac, "%s%d", "C", ancho);
}

int CIntEdit::FiltraCaracter(int c, int, unsigned, int)
{
    if (c >= '0' && c <= '9')
        return 0;
    if (c != 8)
        return 1;
    const std::string t = Texto();
    if (t.empty())
        return 0;
    int inicio = 0, fin = 0;
    Seleccion(&inicio, &fin);
    PonTexto(t.substr(0, t.size() - 1));
    // With "123" and the caret after the 1, the text becomes "12" and the 2 is left selected.
    PonSeleccion(std::min(inicio, static_cast<int>(t.size()) - 1), static_cast<int>(t.size()) - 1);
    m_modificado = 1;
    return 2;
}

void CIntEdit::LeeFormateado() { m_pDescriptor->ReadInteger(); }
