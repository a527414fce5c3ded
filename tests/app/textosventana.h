#pragma once

#include <string>
#include <vector>

class QWidget;

/// One text a window shows: which control shows it (its class, its id when it has one, else its
/// place among its parent's children), the text, whether it fits its control, and whether the
/// leader dots it ends with wrap onto a line of their own.
struct TextoVisible {
    std::string control;
    std::string texto;
    bool recortado = false;
    bool puntosAparte = false;
};

/// The caption and every text that `ventana` and its visible controls show (statics, buttons,
/// check marks, frames, tabs), in the order of the widget tree.
std::vector<TextoVisible> TextosVentana(QWidget& ventana);

/// Whether `texto` (UTF-8) went through a wrong conversion: a replacement character (bytes that were
/// not UTF-8), a C1 control (Windows-1252 bytes read as Latin-1) or a UTF-8 sequence read as
/// single-byte characters ("Ã³" for "ó").
bool TextoEstropeado(const std::string& texto);
