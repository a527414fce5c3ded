#pragma once

#include <string>

namespace db {
class Conexion;
}

namespace pradel {

// What the message dialog shows for a key: title, text and the mask of its buttons
// (1 Aceptar, 2 Cancelar, 4 Continuar, 8 Corregir, 16 Confirmar, 32 Borrar). Texts are Windows-1252.
struct CMensajePradel {
    std::string titulo;
    std::string texto;
    int botones = 0;

    // Reads the key's row of the message table of language `letra` (only a letter of "ecgvECGV"
    // is taken; 'e' for any other); false when the key is empty or has no row. Database failures
    // throw CErrorBD.
    bool BuscaMensaje(db::Conexion& referencia, char letra, const std::string& clave, bool sinBotones);
    // Adds the bit of the button whose upper-cased label in language `letra` is the word
    // ("VERIFICAR" counts as "CORREGIR").
    void AnadeBoton(char letra, const std::string& palabra);
    // Text and buttons as the dialog shows them for a key and an extra text, in language `letra`.
    static CMensajePradel Compone(db::Conexion& referencia, char letra, const std::string& clave,
                                  const std::string& extra);

    // Label of a button bit in a language (Windows-1252); empty for an unknown bit.
    static std::string EtiquetaBoton(char letra, int bit);
};

}  // namespace pradel
