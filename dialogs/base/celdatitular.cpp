/*
 * Edits a one-byte holder code as a single letter in a text box. A key is matched against the
 * letters, and Elige writes the text, stores it and notifies; GuardaDato turns the text into the
 * byte and MuestraDato does the reverse, both through Letra.
 */
#include <dialogs/base/celdatitular.h>

#include <controls/controldescriptor.h>
#include <platform/ui/constantes.h>
#include <platform/ui/teclado.h>

#include <cctype>

CeldaTitular::CeldaTitular(QWidget* padre) : CEditEx(1, padre) {}

char CeldaTitular::Letra(int codigo)
{
    // The position is the code: 'C' is at 3, so code 3 shows as 'C' and a typed 'c' stores 3.
    static const char kLetras[] = " ODC12";
    return codigo >= 0 && codigo <= 5 ? kLetras[codigo] : ' ';
}

void CeldaTitular::Elige(int codigo)
{
    // The text goes in first because GuardaDato works out the byte from the text, not from
    // `codigo`.
    PonTexto(codigo ? std::string(1, Letra(codigo)) : std::string());
    GuardaDato();
    m_modificado = 1;
    Notifica(EN_SELECCION);
}

int CeldaTitular::FiltraCaracter(int c, int, unsigned, int)
{
    if (isReadOnly())
        return 2;
    const int t = c < 0x80 ? std::toupper(c) : c;
    for (int codigo = 1; codigo <= 5; ++codigo)
        if (Letra(codigo) == t) {
            Elige(codigo);
            return 2;
        }
    return 1;
}

int CeldaTitular::FiltraTecla(int tecla, int repeticiones, unsigned banderas)
{
    if (tecla != VK_DELETE)
        return CEditEx::FiltraTecla(tecla, repeticiones, banderas);
    if (!isReadOnly())
        Elige(0);
    return 2;
}

int CeldaTitular::GuardaDato()
{
    if (isReadOnly())
        return 1;
    if (!m_pDescriptor || !m_pDescriptor->valor)
        return 0;
    const std::string t = Texto();
    // Text that matches no letter, or no text at all, stores 0.
    unsigned char codigo = 0;
    for (int k = 1; k <= 5; ++k)
        if (!t.empty() && std::toupper(static_cast<unsigned char>(t[0])) == Letra(k))
            codigo = static_cast<unsigned char>(k);
    Escribe(m_pDescriptor->valor, &codigo, 1);
    return 1;
}

void CeldaTitular::MuestraDato(int)
{
    if (!m_pDescriptor || !m_pDescriptor->valor)
        return;
    const int codigo = *static_cast<const unsigned char*>(m_pDescriptor->valor);
    PonTexto(codigo >= 1 && codigo <= 5 ? std::string(1, Letra(codigo)) : std::string());
}
