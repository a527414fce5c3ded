#pragma once

class QKeyEvent;

// Virtual keys, as the edits and views of the program name them.
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_F1 = 0x70;
constexpr int VK_F2 = 0x71;
constexpr int VK_F5 = 0x74;
constexpr int VK_F7 = 0x76;
constexpr int VK_F9 = 0x78;
constexpr int VK_F12 = 0x7B;

namespace teclado {

/// One key press split as the program handles it: the key that went down and the character it
/// types, if any.
struct Pulsacion {
    int tecla = 0;      ///< virtual key; 0 for a key without one
    int caracter = -1;  ///< Windows-1252 code of the character typed; -1 when none
    bool mayusculas = false;
    bool control = false;
    bool alt = false;
    int repeticiones = 1;
    char32_t sinCp1252 = 0;  ///< the character typed when Windows-1252 has none for it (code 0 then)
};

/// The key and the character of a key event. Letters and digits give their upper-case letter or
/// digit as key; Shift+Tab gives Tab with Shift; a character outside Windows-1252 gives code 0.
Pulsacion Traduce(const QKeyEvent& evento);

/// The keyboard's Insert toggle: typed characters replace the one after the caret while it is on.
/// It belongs to the keyboard, so every edit of the program shares it: the newest windows context
/// keeps it.
bool Sobrescritura();
void CambiaSobrescritura();
void PonSobrescritura(bool activa);

}  // namespace teclado
