/*
 * Narrows the base edit's typing filter to one character set, Admite, which the paste filter
 * shares.
 */
#include <controls/calfaedit.h>

CAlfaEdit::CAlfaEdit(ControlDescriptor* descriptor, QWidget* padre) : CEditEx(descriptor, padre) {}

CAlfaEdit::CAlfaEdit(int ancho, QWidget* padre) : CEditEx(ancho, padre) {}

bool CAlfaEdit::Admite(int c)
{
    // Accented vowels are refused: beyond ASCII only the four listed codes pass.
    return c == 8 || c == 27 || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' || c == '-' || c == 0xC7 ||
           c == 0xE7 || c == 0xD1 || c == 0xF1;
}

int CAlfaEdit::FiltraCaracter(int c, int repeticiones, unsigned banderas, int desdeTeclado)
{
    // The base can only refuse here; its other results give way to Admite's 0 or 1.
    if (CEditEx::FiltraCaracter(c, repeticiones, banderas, desdeTeclado) == 1)
        return 1;
    return Admite(c) ? 0 : 1;
}
