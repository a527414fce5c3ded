#pragma once

class CEditEx;

/// After a paste into `edit`: when a character of its text fails `admite`, the paste is undone
/// with a beep (the clipboard is left alone). True when the text passed.
bool CompruebaPegado(CEditEx& edit, bool (*admite)(int caracter));
