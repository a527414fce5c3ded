#pragma once

#include <string>
#include <vector>

class QWidget;

/// One text a window shows: which control shows it (its class, its id when it has one, else its
/// place among its parent's children), the text, and whether it fits its control.
struct TextoVisible {
    std::string control;
    std::string texto;
    bool recortado = false;
};

/// The caption and every text that `ventana` and its visible controls show (statics, buttons,
/// check marks, frames, tabs), in the order of the widget tree.
std::vector<TextoVisible> TextosVentana(QWidget& ventana);
