#pragma once

#include <span>

/// A dialog (or wizard page, by its template number) and the help topic that its Help button and
/// F1 open. Topic 1 is the help index.
struct TemaDialogo {
    int dialogo;
    int tema;
};

/// Every dialog of the program that has a help topic, by dialog number.
std::span<const TemaDialogo> TemasDialogos();

/// The help topic of dialog `dialogo`; 0 when it has none.
int TemaAyudaDialogo(int dialogo);
