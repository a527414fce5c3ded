/*
 * Narrows the base edit's typing filter to one character set, Admite, which the paste filter
 * shares.
 */
#include <controls/canumedit.h>

CANumEdit::CANumEdit(ControlDescriptor* descriptor, QWidget* padre) : CEditEx(descriptor, padre) {}

CANumEdit::CANumEdit(int ancho, QWidget* padre) : CEditEx(ancho, padre) {}

// ':' and ';' are the two codes that follow '9' in ASCII.
bool CANumEdit::Admite(int c) { return c == 8 || c == 27 || (c >= '0' && c <= '9') || c == ':' || c == ';'; }

int CANumEdit::FiltraCaracter(int c, int repeticiones, unsigned banderas, int desdeTeclado)
{
    // A refusal by the base stands, even for a character that Admite takes.
    if (CEditEx::FiltraCaracter(c, repeticiones, banderas, desdeTeclado) == 1)
        return 1;
    return Admite(c) ? 0 : 1;
}
