#pragma once

#include "entornodialogos.h"

#include <dialogs/base/cdialogodeclarado.h>

#include <memory>
#include <string>
#include <vector>

/// A block of `n` bytes written field by field.
struct Datos {
    explicit Datos(int n) : bytes(static_cast<std::size_t>(n), 0) {}
    Datos& byte(int desplazamiento, int valor);
    Datos& doble(int desplazamiento, double valor);
    Datos& texto(int desplazamiento, const std::string& t);
    std::vector<unsigned char> bytes;
};

double LeeDoble(const std::vector<unsigned char>& b, int desplazamiento);

/// A cell dialog of the table over a new income-tax declaration, opened as its opener would:
/// working copy, person view, variant, messages.
struct PruebaCeldas {
    CDialogoDeclarado& Abre(int numero, const Datos& datos, int variante = -1, int conjuntoTitulares = 0);
    /// Presses OK: true when the dialog ended with IDOK.
    bool Acepta();
    /// Shows the dialog and makes it the active window, so that focus moves as the user's do.
    void Muestra();
    /// Types `texto` into `id` over what it shows and leaves it for `siguiente`.
    void Escribe(int id, const std::string& texto, int siguiente);
    /// A disability degree of holder 2-5 in the declaration's personal data.
    void PonGrado(int titular, double grado);

    EntornoDialogos e;
    std::unique_ptr<CDialogoDeclarado> dlg;
};
