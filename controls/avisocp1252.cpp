/*
 * Warns through the message dialog, or with a beep when the dialog is null or answers with a
 * negative number.
 */
#include <controls/avisocp1252.h>

#include <core/cmensajedlg.h>
#include <platform/ui/servicios.h>

void AvisaSinCp1252(CMensajeDlg* mensajes, const std::string& caracteres)
{
    if (!mensajes || mensajes->MuestraTexto("WIN091", ICONO_AVISO, caracteres) < 0)
        servicios::MessageBeep(0);
}

std::function<void(const std::string&)> AvisoSinCp1252(CMensajeDlg* mensajes)
{
    // Holds the bare pointer, so the dialog must outlive the callback.
    return [mensajes](const std::string& caracteres) { AvisaSinCp1252(mensajes, caracteres); };
}
