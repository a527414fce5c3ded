#include <controls/textopegado.h>

#include <controls/ceditex.h>

#include <platform/ui/servicios.h>

bool CompruebaPegado(CEditEx& edit, bool (*admite)(int caracter))
{
    for (char c : edit.Texto()) {
        if (!admite(static_cast<unsigned char>(c))) {
            edit.DeshacePegado();
            servicios::MessageBeep(0xFFFFFFFF);
            return false;
        }
    }
    return true;
}
