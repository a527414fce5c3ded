#include <controls/textopegado.h>

#include <controls/ceditex.h>

#include <platform/ui/servicios.h>

bool CompruebaPegado(CEditEx& edit, bool (*admite)(int caracter))
{
    for (char c : edit.Texto()) {
        if (!admite(static_cast<unsigned char>(c))) {
            if (edit.isUndoAvailable())
                edit.undo();
            servicios::MessageBeep(0xFFFFFFFF);
            return false;
        }
    }
    return true;
}
