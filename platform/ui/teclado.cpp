/*
 * Turns Qt key events into the virtual keys and Windows-1252 characters that the program's edits
 * and views work with. Traduce first gets the key from teclaVirtual, then decides the character:
 * fixed for the editing keys, none for Insert and Delete, and otherwise taken from the text Qt
 * attached to the event. The overwrite toggle has no state here; its three functions pass through
 * to the current CContextoVentanas, so every caller sees the same setting.
 */
#include <platform/ui/teclado.h>

#include <platform/base/cp1252.h>
#include <platform/ui/ccontextoventanas.h>

#include <QKeyEvent>

namespace {

int teclaVirtual(int clave)
{
    if (clave >= Qt::Key_A && clave <= Qt::Key_Z)
        return 'A' + (clave - Qt::Key_A);
    if (clave >= Qt::Key_0 && clave <= Qt::Key_9)
        return '0' + (clave - Qt::Key_0);
    // Both key ranges run without gaps, so an offset is enough: Key_F5 is Key_F1 + 4 and gives
    // 0x70 + 4 = 0x74, VK_F5.
    if (clave >= Qt::Key_F1 && clave <= Qt::Key_F12)
        return VK_F1 + (clave - Qt::Key_F1);
    switch (clave) {
        case Qt::Key_Backspace:
            return VK_BACK;
        case Qt::Key_Tab:
        // Qt reports Shift+Tab as a key of its own; folding it into Tab leaves the Shift modifier
        // to tell the two apart.
        case Qt::Key_Backtab:
            return VK_TAB;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Space:
            return VK_SPACE;
        case Qt::Key_PageUp:
            return VK_PRIOR;
        case Qt::Key_PageDown:
            return VK_NEXT;
        case Qt::Key_End:
            return VK_END;
        case Qt::Key_Home:
            return VK_HOME;
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Down:
            return VK_DOWN;
        case Qt::Key_Insert:
            return VK_INSERT;
        case Qt::Key_Delete:
            return VK_DELETE;
        case Qt::Key_Shift:
            return VK_SHIFT;
        case Qt::Key_Control:
            return VK_CONTROL;
        case Qt::Key_Alt:
            return VK_MENU;
        default:
            return 0;
    }
}

}  // namespace

namespace teclado {

Pulsacion Traduce(const QKeyEvent& evento)
{
    Pulsacion p;
    p.tecla = teclaVirtual(evento.key());
    p.mayusculas = evento.modifiers() & Qt::ShiftModifier;
    p.control = evento.modifiers() & Qt::ControlModifier;
    p.alt = evento.modifiers() & Qt::AltModifier;
    // At least one repetition is reported, so a caller can loop on the count without losing the
    // press.
    p.repeticiones = evento.count() > 0 ? evento.count() : 1;
    switch (p.tecla) {
        case VK_BACK:
        case VK_TAB:
        case VK_RETURN:
        case VK_ESCAPE:
            // These virtual keys equal their control codes (Tab is 9 in both), so the event's text
            // is not consulted.
            p.caracter = p.tecla;
            return p;
        case VK_DELETE:
        case VK_INSERT:
            return p;
        default:
            break;
    }
    const QString texto = evento.text();
    if (texto.isEmpty())
        return p;
    // Counted in code points, not UTF-16 units, so a character stored as a surrogate pair still
    // counts as one.
    const QList<uint> puntos = texto.toUcs4();
    if (puntos.size() != 1)
        return p;
    // Control characters other than those above come from Ctrl and a letter; Delete types none.
    if (puntos[0] == 0x7F)
        return p;
    // A negative byte means no Windows-1252 form: Ω leaves caracter at 0 and 0x3A9 in sinCp1252.
    const int byte = cp1252::byteDe(puntos[0]);
    p.caracter = byte < 0 ? 0 : byte;
    if (byte < 0)
        p.sinCp1252 = puntos[0];
    return p;
}

bool Sobrescritura() { return CContextoVentanas::Actual().Sobrescritura(); }

void CambiaSobrescritura() { CContextoVentanas::Actual().CambiaSobrescritura(); }

void PonSobrescritura(bool activa) { CContextoVentanas::Actual().PonSobrescritura(activa); }

}  // namespace teclado
